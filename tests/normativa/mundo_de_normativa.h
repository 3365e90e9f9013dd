#pragma once

#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tema.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/json_de_normativa.h"
#include "tests/comun/entorno.h"
#include "tests/comun/buscar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QDesktopServices>
#include <QTest>

#include <QLineEdit>

#include <memory>

// Takes the web addresses that the app opens outside.
class EscritorioDePrueba : public QObject
{
    Q_OBJECT

public:
    EscritorioDePrueba() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir"); }
    ~EscritorioDePrueba() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> abiertas;

public slots:
    void abrir(const QUrl &url) { abiertas.append(url); }
};

// The legislation screens' world: the stand-in, signed in, serving the documents as
// the public web host too, and a tab's stack at the given size holding the page.
class MundoDeNormativa
{
public:
    MundoDeNormativa()
    {
        Tema::actual();
        qputenv("QUIRA_WEB", entorno.servicio.direccion().toUtf8());
        Session::current().authToken = entorno.servicio.emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
    }
    ~MundoDeNormativa()
    {
        ventana.reset();
        qunsetenv("QUIRA_WEB");
    }

    ServicioDePrueba &servicio() { return entorno.servicio; }

    // Puts `pagina` at the bottom of a stack in a shown window of `tamano`.
    void mostrar(QWidget *pagina, QSize tamano = {1280, 900})
    {
        navegador = new Navegador(pagina);
        hoja::serAnfitrion(navegador);
        ventana = std::make_unique<VentanaDePrueba>(navegador, tamano, true);
    }

    // The requests to `ruta`, as the stand-in recorded them.
    QList<Peticion> a(const QString &ruta) { return servicio().peticionesA(ruta); }

    Entorno entorno;
    Navegador *navegador = nullptr;
    std::unique_ptr<VentanaDePrueba> ventana;
};

// The spoken names of the controls of `pagina` in the order it reads (the main column
// down, then the side one: a `ConLateral`'s second piece), and of those Tab reaches,
// pressed from the first one, in the order it reaches them.
struct LecturaYTab
{
    QStringList leidos;
    QStringList recorridos;
};
inline LecturaYTab lecturaYTab(QWidget *pagina)
{
    QCoreApplication::processEvents();
    const QWidget *lateral = nullptr;
    for (QWidget *w : pagina->findChildren<QWidget *>())
        if (auto *capa = dynamic_cast<ConLateral *>(w->layout()); capa && capa->count() > 1)
            lateral = capa->itemAt(1)->widget();
    QList<QWidget *> leidos;
    for (QWidget *w : pagina->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled())
            leidos.append(w);
    const auto lugar = [&](QWidget *w) {
        const QPoint en = w->mapTo(pagina, QPoint());
        return std::tuple(lateral && lateral->isAncestorOf(w), en.y(), en.x());
    };
    std::stable_sort(leidos.begin(), leidos.end(), [&](QWidget *a, QWidget *b) { return lugar(a) < lugar(b); });
    LecturaYTab r;
    for (QWidget *w : std::as_const(leidos))
        r.leidos.append(buscar::vozDe(w));
    if (leidos.isEmpty())
        return r;
    leidos.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget *> recorridos{leidos.first()};
    for (qsizetype i = 0; i < 4 * leidos.size() && recorridos.size() < leidos.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        if (!w || recorridos.contains(w))
            break;
        if (leidos.contains(w))
            recorridos.append(w);
    }
    for (QWidget *w : std::as_const(recorridos))
        r.recorridos.append(buscar::vozDe(w));
    return r;
}

// A reply body of the service: the envelope around `data`, with error messages.
inline QByteArray cuerpoDe(const ValorJson &data, const QStringList &mensajes = {})
{
    QList<Message> m;
    for (const QString &t : mensajes)
        m.append(Message(t, MessageType::error));
    return Respuesta::sobre(data, m).cuerpo;
}
