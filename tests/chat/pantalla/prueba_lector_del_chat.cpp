#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/piezas_del_chat.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/preferencias_en_memoria.h"
#include "servicio/chat_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using buscar::esperarQue;

namespace {

const QString kUsuario = QStringLiteral("ana.torres");
const QString kDespido = QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?");

QString rutaDeEventos(qint64 c, qint64 t)
{
    return QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos").arg(c).arg(t);
}

// What a screen reader asks of every object it meets: its name, role, state, bounds,
// text, actions, parent, focus and children, down the whole tree.
int recorrer(QAccessibleInterface *i, int hondo = 0)
{
    if (!i || !i->isValid() || hondo > 60)
        return 0;
    QAccessible::uniqueId(i);
    i->text(QAccessible::Name);
    i->text(QAccessible::Description);
    i->role();
    i->state();
    i->rect();
    if (QAccessibleInterface *padre = i->parent())
        QAccessible::uniqueId(padre);
    if (QAccessibleInterface *enfocado = i->focusChild())
        QAccessible::uniqueId(enfocado);
    if (QAccessibleTextInterface *t = i->textInterface())
        t->text(0, t->characterCount());
    if (QAccessibleActionInterface *a = i->actionInterface())
        a->actionNames();
    int vistos = 1;
    for (int k = 0; k < i->childCount(); ++k)
        vistos += recorrer(i->child(k), hondo + 1);
    return vistos;
}

// The bridge's side of each event: the object, the path up to the window, the object
// and its state as it is now.
void atender(QAccessibleEvent *evento)
{
    QAccessibleInterface *i = evento->accessibleInterface();
    for (int n = 0; i && i->isValid() && n < 80; ++n, i = i->parent()) {
        QAccessible::uniqueId(i);
        i->state();
        i->text(QAccessible::Name);
    }
}

} // namespace

// The chat screen walked by a screen reader while it changes: with accessibility on,
// every event is followed up to the window and the whole tree is walked again and
// again, as the accessibility bus does. An object asked for after it went is a crash
// (the sanitized build reports it at once).
class PruebaLectorDelChat : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    PreferenciasEnMemoria preferencias_;
    RitmoDelChat ritmo_;
    Valor<std::optional<QString>> deFuera_;
    Valor<int> vueltas_ {0};
    std::unique_ptr<VentanaDePrueba> ventana_;
    ChatPage *pagina_ = nullptr;
    QTimer lector_;
    int recorridos_ = 0;

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    ChatPageState &estado() { return pagina_->estado(); }

    void abrirLaPantalla()
    {
        pagina_ = new ChatPage(Chat(), deFuera_, vueltas_, [] {}, QStringLiteral("Ana Torres"));
        ventana_ = std::make_unique<VentanaDePrueba>(pagina_, QSize(1100, 700), true);
        connect(&lector_, &QTimer::timeout, this, [this] {
            recorrer(QAccessible::queryAccessibleInterface(&ventana_->marco));
            ++recorridos_;
        });
        lector_.start(0);
    }

    // Sends `pregunta` from the composer and returns the turn it started.
    std::pair<qint64, qint64> preguntar(const QString &pregunta)
    {
        estado().setCampo(pregunta);
        QTest::keyClick(pagina_->escribir()->campo(), Qt::Key_Return);
        std::pair<qint64, qint64> turno;
        esperarQue([&] {
            if (estado().turnoEnCurso())
                turno = *estado().turnoEnCurso();
            return turno.first != 0;
        });
        return turno;
    }

    bool hastaQueTermine() { return esperarQue([this] { return !estado().ocupado(); }, 30000); }

    // A stored conversation of `n` finished turns: its id and its turns'.
    std::pair<qint64, QList<qint64>> conversacion(int n)
    {
        ChatDePrueba &chat = *servicio().findChild<ChatDePrueba *>();
        ChatDePrueba::Conversacion *c = nullptr;
        QList<qint64> turnos;
        for (int i = 0; i < n; ++i) {
            const auto [idC, idT] = chat.preguntar(kUsuario, c, kDespido);
            c = chat.conversacion(kUsuario, idC);
            ChatDePrueba::Turno &t = *chat.turno(kUsuario, idC, idT);
            delete t.escritor;
            t.estado = QStringLiteral("LISTO");
            t.respuesta = t.guion->respuesta;
            t.fecRespuesta = t.fecPregunta;
            turnos.append(idT);
        }
        return {c->id, turnos};
    }

    // The texts a screen reader reads under `i`.
    static QString textosAccesibles(QAccessibleInterface *i)
    {
        if (!i)
            return {};
        QString r = i->text(QAccessible::Name);
        if (QAccessibleTextInterface *t = i->textInterface())
            r += u' ' + t->text(0, t->characterCount());
        for (int k = 0; k < i->childCount(); ++k)
            r += u' ' + textosAccesibles(i->child(k));
        return r;
    }

private slots:
    void initTestCase()
    {
        // On the accessibility bus its bridge follows the events; elsewhere this does.
        if (!QAccessible::isActive())
            QAccessible::installUpdateHandler(&atender);
    }

    void init()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 5, .esperaMs = 40};
        entorno_ = std::make_unique<Entorno>();
        Plazos::actuales().reintentoDelChat = std::chrono::milliseconds(5);
        Session::current().authToken = servicio().emitirToken({kUsuario, 11});
        Session::current().organization.id = 11;
        QCOMPARE(esperar(Chat().guardarPermiso(true)), true);
        preferencias_ = PreferenciasEnMemoria();
        Preferencias::usar(&preferencias_);
        recorridos_ = 0;
    }

    void cleanup()
    {
        lector_.stop();
        lector_.disconnect();
        ventana_.reset();
        Preferencias::usar(nullptr);
        entorno_.reset();
        RitmoDelChat::actual() = ritmo_;
    }

    // A turn that ends badly (its polls cut, failed by the service, or stopped while a
    // poll was held), then a new question from the composer or from the home screen.
    void unTurnoQueAcabaMalYOtraPregunta_data()
    {
        QTest::addColumn<QString>("turno");
        QTest::addColumn<bool>("deFuera");
        for (const char *turno : {"cortado", "fallido", "detenido"})
            for (const bool deFuera : {false, true})
                QTest::addRow("%s, %s", turno, deFuera ? "desde el inicio" : "desde el composer")
                    << QString::fromLatin1(turno) << deFuera;
    }
    void unTurnoQueAcabaMalYOtraPregunta()
    {
        QFETCH(QString, turno);
        QFETCH(bool, deFuera);
        abrirLaPantalla();
        if (turno == u"detenido")
            RitmoDelChat::actual() = {.loteMs = 300, .esperaMs = 5000};
        const auto [c, t] =
            preguntar(turno == u"fallido" ? QStringLiteral("¿Cómo se anula un laudo arbitral?") : kDespido);
        QVERIFY(c != 0);
        if (turno == u"cortado") {
            servicio().programar(rutaDeEventos(c, t), Percance::cuerpoCorto(4), 3);
            QVERIFY(esperarQue([this] { return estado().reconectando(); }));
        } else if (turno == u"detenido") {
            QVERIFY(esperarQue([&] { return !servicio().peticionesA(rutaDeEventos(c, t)).isEmpty(); }));
            pagina_->escribir()->boton()->tocar();
        }
        QVERIFY(hastaQueTermine());
        const EstadoDelTurno fin = estado().mensajes().last().estado();
        QCOMPARE(fin, turno == u"fallido" ? EstadoDelTurno::fallo
                      : turno == u"detenido" ? EstadoDelTurno::detenido
                                             : EstadoDelTurno::listo);

        RitmoDelChat::actual() = {.loteMs = 5, .esperaMs = 40};
        const int antes = recorridos_;
        const QString otra = QStringLiteral("¿Y si el trabajador tenía más de veinte años de servicio?");
        if (deFuera) {
            deFuera_.poner(otra);
            QVERIFY(esperarQue([&] { return estado().mensajes().size() == 2 && estado().ocupado(); }));
        } else {
            preguntar(otra);
        }
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::listo);
        QVERIFY(recorridos_ > antes);
    }

    // A long conversation opened at its end: the answers far above it, held at first,
    // soon are real text that a screen reader reads, and the end stays in view.
    void todasLasRespuestasSeLeen()
    {
        const auto [c, turnos] = conversacion(20);
        abrirLaPantalla();
        esperar(estado().abrir(c));
        const QString primera = chat::idDelMensaje(u"r", c, turnos.first());
        QVERIFY(qobject_cast<BurbujaDiferida *>(pagina_->burbuja(primera)));
        QVERIFY(esperarQue([this] { return pagina_->findChildren<BurbujaDiferida *>().isEmpty(); }, 60000));
        QScrollBar *barra = pagina_->lista()->verticalScrollBar();
        QVERIFY(esperarQue([&] { return barra->value() == barra->maximum(); }));
        QString leido;
        QVERIFY2(esperarQue([&] {
                     leido = textosAccesibles(QAccessible::queryAccessibleInterface(pagina_->burbuja(primera)));
                     return leido.contains(u"Despido intempestivo");
                 }),
                 qPrintable(leido.left(300)));
    }

    // Tab goes through the conversation in the order it shows, from the header to the
    // composer: a stored conversation, and an answer just written, whose links lie in
    // several text views built as the answer came. Each control it reaches is scrolled
    // into view, clear of the "Ir al final" button, which never lies over the list.
    void tabSigueLoQueSeVe_data()
    {
        QTest::addColumn<bool>("escrita");
        QTest::newRow("conversación guardada") << false;
        QTest::newRow("respuesta recién escrita") << true;
    }
    void tabSigueLoQueSeVe()
    {
        QFETCH(bool, escrita);
        abrirLaPantalla();
        ventana_->marco.resize(900, 560);
        if (escrita) {
            preguntar(kDespido);
            QVERIFY(hastaQueTermine());
            // Its sources shown and every view of its text built, as a moment after it ends.
            QVERIFY(esperarQue([this] {
                auto *r = qobject_cast<ChatRespuesta *>(pagina_->burbuja(estado().mensajes().last().id()));
                const QList<TextoDeQuira *> textos = r ? r->findChildren<TextoDeQuira *>() : QList<TextoDeQuira *>();
                return !textos.isEmpty()
                    && std::none_of(textos.cbegin(), textos.cend(), [](TextoDeQuira *t) { return t->pendiente(); })
                    && buscar::visible<Pulsable>(r, [](Pulsable *p) { return p->etiqueta().startsWith(u"Ver "); }, 0);
            }));
        } else {
            esperar(estado().abrir(conversacion(3).first));
        }
        QScrollBar *barra = pagina_->lista()->verticalScrollBar();
        QVERIFY(esperarQue([&] { return barra->maximum() > 0 && barra->value() == barra->maximum(); }));

        pagina_->cabecera()->botonDelLateral()->setFocus(Qt::TabFocusReason);
        QWidget *contenido = pagina_->lista()->widget();
        QWidget *vista = pagina_->lista()->viewport();
        Pulsable *irAlFinal = pagina_->conIrAbajo()->boton();
        int alcanzados = 0;
        QSet<QWidget *> vistasConEnlaces;
        QPoint anterior(-1, -1);
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            QVERIFY(w);
            if (w == pagina_->escribir()->campo())
                break;
            if (w == irAlFinal)
                continue;
            QVERIFY2(contenido->isAncestorOf(w), w->metaObject()->className());
            ++alcanzados;
            if (auto *p = qobject_cast<Pulsable *>(w); p && p->rol() == QAccessible::Link)
                vistasConEnlaces.insert(p->parentWidget());
            // Down the conversation, left to right along a line.
            const QPoint donde = w->mapTo(contenido, QPoint(0, w->height() / 2));
            QVERIFY2(donde.y() > anterior.y() + 4 || (qAbs(donde.y() - anterior.y()) <= 4 && donde.x() > anterior.x()),
                     qPrintable(QDebug::toString(donde) + QStringLiteral(" after ") + QDebug::toString(anterior) + u' '
                                + QDebug::toString(w)));
            anterior = donde;
            // Once the scroll and the button's band are laid out.
            QVERIFY2(esperarQue([&] {
                         return vista->rect().contains(QRect(w->mapTo(vista, QPoint()), w->size()))
                             && (!pagina_->conIrAbajo()->mostrado()
                                 || !irAlFinal->geometry().intersects(pagina_->lista()->geometry()));
                     }),
                     qPrintable(QDebug::toString(w)));
        }
        QCOMPARE(QApplication::focusWidget(), pagina_->escribir()->campo());
        if (escrita)
            QVERIFY2(vistasConEnlaces.size() >= 3, qPrintable(QString::number(vistasConEnlaces.size())));
        else
            QVERIFY(alcanzados >= 3 * 4); // each turn: the question's and the answer's actions, a link at least

        // At the top of the conversation the button shows below the list, not over it.
        barra->setValue(0);
        QVERIFY(esperarQue([&] { return pagina_->conIrAbajo()->mostrado(); }));
        QVERIFY(esperarQue([&] { return !irAlFinal->geometry().intersects(pagina_->lista()->geometry()); }));
        QVERIFY(pagina_->conIrAbajo()->rect().contains(irAlFinal->geometry()));
    }

    // A question handed in from the home screen, answered in full.
    void unaPreguntaDeFuera()
    {
        deFuera_.poner(kDespido);
        abrirLaPantalla();
        QVERIFY(esperarQue([this] { return !estado().mensajes().isEmpty(); }));
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::listo);
    }
};

QTEST_MAIN(PruebaLectorDelChat)
#include "prueba_lector_del_chat.moc"
