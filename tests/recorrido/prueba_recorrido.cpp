#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/principal.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/preferencias_en_memoria.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/chat_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/recorrido.h"

#include <QAccessible>
#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace recorrido;

namespace {

// What a first look leaves for later on a case record is made: the whole record is
// checked.
void hacerLoDiferido(QWidget *raiz)
{
    for (auto *d : raiz->findChildren<ficha::Diferida *>())
        if (!d->hecha())
            d->hacer();
}

// Each view of the shown screen that carries "Volver al inicio", scrolled to its end
// (further content it loads there included), and what its button covers there, with a
// picture of that end to look through, saved as `final`; then back at its top, as the
// next picture wants it.
QStringList alFinalDeCadaVista(PrincipalPage &principal, const QString &final)
{
    QStringList fallos;
    for (ConIrArriba *con : principal.findChildren<ConIrArriba *>()) {
        if (!con->isVisible() || !con->hijo())
            continue;
        QScrollBar *barra = con->hijo()->verticalScrollBar();
        for (int vuelta = 0; vuelta < 20 && barra->value() != barra->maximum(); ++vuelta) {
            barra->setValue(barra->maximum());
            enReposo(&principal);
            buscar::esperarQue([&] { return esperas(principal).isEmpty(); }, 30000);
            enReposo(&principal);
        }
        if (barra->maximum() > 0 && !principal.grab().save(final))
            fallos.append(QStringLiteral("no se pudo guardar ") + final);
        fallos += lo_cortado::bajoElBoton(con);
        barra->setValue(0);
        enReposo(&principal);
    }
    return fallos;
}

// What a screen reader hears of the stop with the keyboard focus: of a widget that
// paints its controls, the one it has focused.
QString oidaEnElFoco(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (QAccessibleInterface *h = i ? i->focusChild() : nullptr)
        return h->text(QAccessible::Name);
    return i ? i->text(QAccessible::Name) : QString();
}

// Tab pressed from the first control of `pagina` round its window until a stop comes
// again: each stop a screen reader would say without a name, by its class and its
// parent's.
QStringList paradasSinNombre(QWidget *pagina)
{
    QWidget *w = foco::primero(pagina);
    if (!w)
        return {QStringLiteral("la pantalla no tiene controles")};
    w->setFocus(Qt::TabFocusReason);
    QList<std::pair<QWidget *, QAccessibleInterface *>> vistas;
    QStringList mudas;
    while ((w = QApplication::focusWidget())) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        const std::pair parada(w, i ? i->focusChild() : nullptr);
        if (vistas.contains(parada) || vistas.size() > 3000)
            break;
        vistas.append(parada);
        if (oidaEnElFoco(w).trimmed().isEmpty())
            mudas.append(QStringLiteral("una parada sin nombre: %1 en %2")
                             .arg(QString::fromLatin1(w->metaObject()->className()),
                                  QString::fromLatin1(w->parentWidget()->metaObject()->className())));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    return mudas;
}

} // namespace

// Every screen of the app on the stand-in's data, at a phone's and a desktop's width in
// both themes: a picture of each in the build folder, no text cut on any, no code of
// the service shown as though it were words, and, scrolled to the end, nothing left
// under its "Volver al inicio" button.
class PruebaRecorrido : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<Sesion> sesion_;
    PreferenciasEnMemoria preferencias_;
    RitmoDelChat ritmo_;
    std::unique_ptr<PrincipalPage> principal_;
    int ancho_ = 0;
    QString abierta_;
    QDir carpeta_ {QStringLiteral(QUIRA_CAPTURAS_DEL_RECORRIDO)};

    void abrir(const QString &nombre, int ancho)
    {
        if (ancho != ancho_) {
            principal_.reset();
            principal_ = std::make_unique<PrincipalPage>(*sesion_, Destino::inicio);
            principal_->resize(ancho, ancho < 768 ? 844 : 832);
            principal_->show();
            QApplication::setActiveWindow(principal_.get());
            // The bar's radar dot comes from a look of its own, which no screen waits
            // for: the demo's radar has something to review.
            QVERIFY(buscar::esperarQue([&] { return principal_->radarSinRevisar(); }, 30000));
            ancho_ = ancho;
        } else if (!abierta_.isEmpty()) {
            principal_->navegador(pantalla(abierta_).pestana)->popToRoot();
        }
        abierta_ = nombre;
        recorrido::abrir(*principal_, pantalla(nombre));
    }

private slots:
    void initTestCase()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 3, .esperaMs = 40};
        Preferencias::usar(&preferencias_);
        entorno_ = std::make_unique<Entorno>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
        QCOMPARE(esperar(sesion_->entrar(cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kClaveDeUsuaria, std::nullopt)),
                 std::nullopt);
        esperar(Compendio().guardarPreferencias(QStringLiteral("36")));
        materia_preferida::olvidarMateriaPreferida();
        QCOMPARE(esperar(Chat().guardarPermiso(true)), true);
        QVERIFY(carpeta_.mkpath(QStringLiteral(".")));
    }
    void cleanupTestCase()
    {
        principal_.reset();
        QTest::qWait(30); // the screens' last looks at the stand-in end before it goes
        sesion_.reset();
        entorno_.reset();
        materia_preferida::olvidarMateriaPreferida();
        Tema::actual().forzar(std::nullopt);
        Preferencias::usar(nullptr);
        RitmoDelChat::actual() = ritmo_;
    }

    // What the tour takes for a code, and what it leaves as words.
    void pareceCodigo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("código") << "Resultado: sin-fondo" << QStringList {"sin-fondo"};
        QTest::newRow("con mayúscula") << "No-casa" << QStringList {"No-casa"};
        QTest::newRow("con cifras") << "cc-365" << QStringList {"cc-365"};
        QTest::newRow("con puntos") << "(terminacion.visto-bueno)" << QStringList {"terminacion.visto-bueno"};
        QTest::newRow("causa") << "09359-2023-01473 · 420-19-EP" << QStringList();
        QTest::newRow("fecha") << "05/06/2023" << QStringList();
        QTest::newRow("artículo") << "Art. 195.1 del Código del Trabajo." << QStringList();
        QTest::newRow("correo") << "maria.salazar@salazarasociados.ec" << QStringList();
        QTest::newRow("con tilde") << "teórico-práctico" << QStringList();
        QTest::newRow("frase") << "No casa la sentencia." << QStringList();
    }
    void pareceCodigo()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, codigos);
        QCOMPARE(codigosEn(texto), codigos);
    }

    // Each screen is built once per width and shown in one theme, then the other.
    void pantallas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("oscuro");
        for (int ancho : {390, 1280})
            for (const auto &[nombre, p] : recorrido::pantallas())
                for (bool oscuro : {false, true})
                    QTest::addRow("%s-%d-%s", qPrintable(nombre), ancho, oscuro ? "oscuro" : "claro")
                        << nombre << ancho << oscuro;
    }
    void pantallas()
    {
        QFETCH(QString, nombre);
        QFETCH(int, ancho);
        QFETCH(bool, oscuro);
        Tema::actual().forzar(oscuro);
        if (nombre != abierta_ || ancho != ancho_)
            abrir(nombre, ancho);
        const Pantalla &p = pantalla(nombre);
        if (!buscar::esperarQue([&] {
                hacerLoDiferido(principal_.get());
                return cargada(*principal_, p);
            }, 30000)) {
            QStringList quedan;
            for (QWidget *w : esperas(*principal_))
                quedan.append(QString::fromLatin1(w->parentWidget()->metaObject()->className()));
            QFAIL(qPrintable(QStringLiteral("la pantalla no terminó de cargar: ") + quedan.join(u' ')));
        }
        // The layout settled, what is decided after the frame (a zero-time timer) decided,
        // and what slides into place at rest.
        enReposo(principal_.get());

        const QString etiqueta = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(principal_->grab().save(carpeta_.filePath(etiqueta + QStringLiteral(".png"))));
        const QStringList fallos = lo_cortado::en(principal_.get()) + codigosALaVista(principal_.get());
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        const QStringList alFinal = alFinalDeCadaVista(*principal_, carpeta_.filePath(etiqueta + QStringLiteral("-final.png")));
        QVERIFY2(alFinal.isEmpty(), qPrintable(alFinal.join(u'\n')));
    }

    // Tab round each screen, the theme aside: every stop has the name a screen reader
    // says, a container that holds controls takes no focus of its own.
    void paradasConNombre_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("ancho");
        for (int ancho : {390, 1280})
            for (const auto &[nombre, p] : recorrido::pantallas())
                QTest::addRow("%s-%d", qPrintable(nombre), ancho) << nombre << ancho;
    }
    void paradasConNombre()
    {
        QFETCH(QString, nombre);
        QFETCH(int, ancho);
        if (nombre != abierta_ || ancho != ancho_)
            abrir(nombre, ancho);
        const Pantalla &p = pantalla(nombre);
        QVERIFY(buscar::esperarQue([&] {
            hacerLoDiferido(principal_.get());
            return cargada(*principal_, p);
        }, 30000));
        enReposo(principal_.get());
        const QStringList mudas = paradasSinNombre(principal_->navegador(p.pestana)->cima());
        QVERIFY2(mudas.isEmpty(), qPrintable(mudas.join(u'\n')));
    }
};

QTEST_MAIN(PruebaRecorrido)
#include "prueba_recorrido.moc"
