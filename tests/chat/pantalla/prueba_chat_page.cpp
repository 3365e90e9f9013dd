#include "app_quira/pantallas/chat/historial/fila_de_conversacion.h"
#include "app_quira/pantallas/chat/historial/historial_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/piezas_del_chat.h"
#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/chat/respuesta/piezas_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/preferencias_en_memoria.h"
#include "servicio/chat_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

using buscar::esperarQue;

namespace {

const QString kUsuario = QStringLiteral("ana.torres");

// Lets what was put on screen be laid out.
void despues()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

// The chat screen with its side panel and the history panel, offscreen against the
// stand-in assistant.
class PruebaChatPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    PreferenciasEnMemoria preferencias_;
    RitmoDelChat ritmo_;
    Valor<std::optional<QString>> deFuera_;
    Valor<int> vueltas_ {0};
    int cuentas_ = 0;

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    ChatDePrueba &asistente() { return *servicio().findChild<ChatDePrueba *>(); }

    ChatPage *pagina() { return new ChatPage(Chat(), deFuera_, vueltas_, [this] { ++cuentas_; }, QStringLiteral("Ana Torres")); }

    // A page in a window of `ancho` by 800, its history read.
    std::unique_ptr<VentanaDePrueba> ventana(ChatPage *&p, int ancho)
    {
        p = pagina();
        auto v = std::make_unique<VentanaDePrueba>(p, QSize(ancho, 800), true);
        ChatPage *q = p;
        esperarQue([q] { return !q->estado().conversaciones().isEmpty(); });
        return v;
    }

    // A window of `ancho` by 800 with the page above the tab bar's "Inicio", made before
    // the page as the app's bar is: a focus that falls off the page lands there.
    struct ConBarra
    {
        QWidget marco;
        Pulsable *inicio = nullptr;
    };
    std::unique_ptr<ConBarra> conBarra(ChatPage *&p, int ancho)
    {
        auto v = std::make_unique<ConBarra>();
        auto *capa = new QVBoxLayout(&v->marco);
        v->inicio = new Pulsable(nullptr, [] {}, QStringLiteral("Inicio"), 48);
        capa->addWidget(v->inicio);
        v->marco.resize(ancho, 800);
        v->marco.show();
        QApplication::setActiveWindow(&v->marco);
        p = pagina();
        capa->insertWidget(0, p, 1);
        ChatPage *q = p;
        esperarQue([q] { return !q->estado().conversaciones().isEmpty(); });
        despues();
        return v;
    }

private slots:
    void init()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 3, .esperaMs = 40};
        entorno_ = std::make_unique<Entorno>();
        Session::current().authToken = servicio().emitirToken({kUsuario, 11});
        Session::current().organization.id = 11;
        QCOMPARE(esperar(Chat().guardarPermiso(true)), true);
        preferencias_ = PreferenciasEnMemoria();
        Preferencias::usar(&preferencias_);
        cuentas_ = 0;
    }
    void cleanup()
    {
        Preferencias::usar(nullptr);
        entorno_.reset();
        RitmoDelChat::actual() = ritmo_;
    }

    void anchosDelLateral_data()
    {
        QTest::addColumn<int>("ventana");
        QTest::addColumn<bool>("ancha");
        QTest::addColumn<int>("panel"); // pinned, or opened over the screen
        QTest::newRow("300") << 300 << false << 258;
        QTest::newRow("700") << 700 << false << 320;
        QTest::newRow("767") << 767 << false << 320;
        QTest::newRow("768") << 768 << true << 210;
        QTest::newRow("1023") << 1023 << true << 210;
        QTest::newRow("1024") << 1024 << true << 250;
    }
    void anchosDelLateral()
    {
        QFETCH(int, ventana);
        QFETCH(bool, ancha);
        QFETCH(int, panel);
        ChatPage *p = nullptr;
        auto v = this->ventana(p, ventana);
        QCOMPARE(p->ancha(), ancha);
        QCOMPARE(p->lateralVisible(), ancha);
        Pulsable *boton = p->cabecera()->botonDelLateral();
        QCOMPARE(boton->etiqueta(), ancha ? QStringLiteral("Ocultar las conversaciones")
                                          : QStringLiteral("Mostrar las conversaciones"));
        if (!ancha) {
            boton->tocar();
            QVERIFY(p->cortina()->isVisible());
            QCOMPARE(p->cortina()->etiqueta(), QStringLiteral("Cerrar el historial"));
        }
        QCOMPARE(p->rectoDelLateral().width(), panel);
        QVERIFY(p->historial()->isVisible());
        QCOMPARE(p->tirador()->isVisible(), ancha);
        if (!ancha) {
            p->cortina()->tocar();
            QVERIFY(!p->lateralVisible());
            QVERIFY(!p->cortina()->isVisible());
        }
    }

    // The dragged width, its limits, its rounding, the double click and the stored values.
    void anchoArrastrado()
    {
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        QCOMPARE(p->rectoDelLateral().width(), 250);
        emit p->tirador()->arrastrar(-100);
        QCOMPARE(p->rectoDelLateral().width(), 200);
        emit p->tirador()->arrastrar(400);
        QCOMPARE(p->rectoDelLateral().width(), 480);
        emit p->tirador()->arrastrar(-146.5);
        QCOMPARE(*p->anchoDelLateral(), 333.5);
        emit p->tirador()->soltar();
        QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.lateral")), QVariant(334));
        emit p->tirador()->tocarDosVeces();
        QCOMPARE(p->rectoDelLateral().width(), 250);
        QVERIFY(!preferencias_.valores.contains(QStringLiteral("quira.chat.lateral")));
        // By keyboard: an arrow moves it and stores it, Home gives the default back.
        QTest::keyClick(p->tirador(), Qt::Key_Right);
        QCOMPARE(p->rectoDelLateral().width(), 260);
        QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.lateral")), QVariant(260));
        QTest::keyClick(p->tirador(), Qt::Key_Home);
        QCOMPARE(p->rectoDelLateral().width(), 250);
    }

    // Tab goes from the panel to the width handle, which shows the focus ring every
    // control shows, and on to the header and the composer, before the controls the
    // window holds below the page (the tab bar, made before the page).
    void elTiradorEnElTab()
    {
        ChatPage *p = nullptr;
        auto v = conBarra(p, 1100);
        Pulsable *pestana = v->inicio;

        buscar::boton(p->historial(), QStringLiteral("Mi cuenta"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p->tirador());
        const QImage imagen = p->tirador()->grab().toImage();
        const QColor acento = Colores::de().acento;
        int delAnillo = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                delAnillo += imagen.pixelColor(x, y) == acento;
        QVERIFY2(delAnillo >= 2 * imagen.height(), qPrintable(QString::number(delAnillo))); // both long sides
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p->cabecera()->botonDelLateral());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p->escribir()->campo());
        for (int i = 0; i < 5 && QApplication::focusWidget() != pestana; ++i) {
            QVERIFY(p->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), pestana);
        // And on round to the panel's first control.
        QTest::keyClick(pestana, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), buscar::boton(p->historial(), QStringLiteral("Nueva consulta")));
    }

    void anchoGuardado_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<int>("ancho");
        QTest::newRow("333") << QVariant(333) << 333;
        QTest::newRow("200") << QVariant(200) << 200;
        QTest::newRow("480 en texto") << QVariant(QStringLiteral("480")) << 480;
        QTest::newRow("199") << QVariant(199) << 210;
        QTest::newRow("481") << QVariant(481.0) << 210;
        QTest::newRow("texto") << QVariant(QStringLiteral("ancho")) << 210;
        QTest::newRow("nada") << QVariant() << 210;
    }
    void anchoGuardado()
    {
        QFETCH(QVariant, guardado);
        QFETCH(int, ancho);
        if (guardado.isValid())
            preferencias_.valores.insert(QStringLiteral("quira.chat.lateral"), guardado);
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        QCOMPARE(p->rectoDelLateral().width(), ancho);
        // A value out of range is ignored and left as it is.
        QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.lateral")), guardado);
        QVERIFY(preferencias_.operaciones.isEmpty());
    }

    void plegado()
    {
        {
            ChatPage *p = nullptr;
            auto v = ventana(p, 900);
            p->cabecera()->botonDelLateral()->tocar();
            QVERIFY(!p->lateralVisible());
            QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.lateral.plegado")), QVariant(true));
        }
        {
            // After a restart the wide screen shows without the panel; pinning removes the flag.
            ChatPage *p = nullptr;
            auto v = ventana(p, 900);
            QVERIFY(!p->fijo());
            QVERIFY(!p->historial()->isVisible());
            p->cabecera()->botonDelLateral()->tocar();
            QVERIFY(p->lateralVisible());
            QVERIFY(!preferencias_.valores.contains(QStringLiteral("quira.chat.lateral.plegado")));
        }
        // A store that fails leaves the defaults.
        preferencias_.fallar = true;
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        QVERIFY(p->fijo());
        QCOMPARE(p->rectoDelLateral().width(), 250);
    }

    // A question typed and sent from the composer: the bubbles, the composer's states
    // and the closing line.
    void preguntarDesdeElComposer()
    {
        RitmoDelChat::actual().loteMs = 30;
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        EscribirAlChat *e = p->escribir();
        QVERIFY(p->textoVacio()->isVisible());
        QVERIFY(!p->pie()->isVisible());
        QCOMPARE(p->cabecera()->titulo(), QStringLiteral("Consulta a Quira"));
        QVERIFY(!e->campo()->placeholderText().isEmpty());
        QCOMPARE(e->boton()->etiqueta(), QStringLiteral("Enviar la consulta"));
        QVERIFY(!e->boton()->isEnabled());
        QTest::keyClicks(e->campo(), QStringLiteral("Que indemnizacion corresponde por un despido?"));
        QVERIFY(e->boton()->isEnabled());
        QTest::keyClick(e->campo(), Qt::Key_Return);
        QVERIFY(esperarQue([&] { return p->estado().turnoEnCurso().has_value(); }));
        QCOMPARE(e->campo()->text(), QString());
        QCOMPARE(e->boton()->etiqueta(), QStringLiteral("Detener la respuesta"));
        QVERIFY(e->boton()->isEnabled());
        QVERIFY(e->nota()->isVisible());
        QVERIFY(!e->botonDeDictar()->isVisible());
        QVERIFY(!p->textoVacio()->isVisible());
        QVERIFY(esperarQue([&] { return !p->estado().ocupado(); }, 20000));
        const auto [c, t] = std::pair(*p->estado().idConversacion(),
                                      *p->estado().mensajes().last().idConversacionTurno());
        auto *pregunta = qobject_cast<BurbujaDePregunta *>(p->burbuja(chat::idDelMensaje(u"p", c, t)));
        QVERIFY(pregunta);
        QCOMPARE(pregunta->texto(), QStringLiteral("Que indemnizacion corresponde por un despido?"));
        auto *respuesta = qobject_cast<ChatRespuesta *>(p->burbuja(chat::idDelMensaje(u"r", c, t)));
        QVERIFY(respuesta);
        QCOMPARE(respuesta->mensaje().estado(), EstadoDelTurno::listo);
        QVERIFY(respuesta->opciones().conReintentar);
        QVERIFY(p->pie()->isVisible());
        QVERIFY(e->campo()->placeholderText().isEmpty());
        QCOMPARE(e->boton()->etiqueta(), QStringLiteral("Enviar la consulta"));
        QVERIFY(!e->nota()->isVisible());
        QVERIFY(esperarQue([&] { return p->cabecera()->titulo() != QStringLiteral("Consulta a Quira"); }));
        QVERIFY(p->historial()->fila(c));
        QVERIFY(p->historial()->fila(c)->actual());
    }

    // Text the field did not see typed key by key is what a press of send asks.
    void textoQueNoSeTecleo_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("por programa") << 0;
        QTest::newRow("por accesibilidad") << 1;
        QTest::newRow("por un metodo de entrada") << 2;
    }
    void textoQueNoSeTecleo()
    {
        QFETCH(int, via);
        const QString pregunta = QStringLiteral("¿Qué plazo tiene la apelación?");
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        QLineEdit *campo = p->escribir()->campo();
        if (via == 0) {
            campo->setText(pregunta);
        } else if (via == 1) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(campo);
            QVERIFY(a && a->editableTextInterface());
            a->editableTextInterface()->insertText(0, pregunta);
        } else {
            QInputMethodEvent e;
            e.setCommitString(pregunta);
            QCoreApplication::sendEvent(campo, &e);
        }
        QCOMPARE(campo->text(), pregunta);
        QVERIFY(p->escribir()->boton()->isEnabled());
        p->escribir()->boton()->tocar();
        QVERIFY(esperarQue([&] { return !p->estado().mensajes().isEmpty(); }));
        QCOMPARE(p->estado().mensajes().first().texto(), pregunta);
        QCOMPARE(campo->text(), QString());
    }

    // A refusal for lack of access locks the composer until another conversation.
    void accesoBloquea()
    {
        Percance p403 = Percance::conEstado(403);
        p403.cuerpo = R"({"Messages":[{"Type":1,"Text":"Tu plan no incluye el asistente."}]})";
        servicio().programar(QStringLiteral("/api/chat/consultas"), p403);
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        esperar(p->estado().enviar(QStringLiteral("Hola")));
        QVERIFY(!p->escribir()->campo()->isEnabled());
        QVERIFY(!p->escribir()->botonDeDictar()->isVisible());
        p->estado().nueva();
        QVERIFY(p->escribir()->campo()->isEnabled());
    }

    // A stop the service refuses: the composer says so, in its note and in the button's
    // spoken name, and the next press stops waiting for the answer here.
    void unaDetencionRechazada()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        EscribirAlChat *e = p->escribir();
        Errores::avisar(p->estado().enviar(QStringLiteral("¿Y si el despido fue verbal?")));
        QVERIFY(esperarQue([&] { return p->estado().turnoEnCurso().has_value(); }));
        const auto [c, t] = *p->estado().turnoEnCurso();
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t),
                             Percance::conEstado(500));
        e->boton()->tocar();
        QVERIFY(esperarQue([&] { return p->estado().noSeDetuvo(); }));
        QCOMPARE(e->nota()->texto(), QStringLiteral("No se pudo detener la respuesta. "
                                                    "Si vuelves a pulsar el botón, dejarás de esperarla aquí."));
        QCOMPARE(buscar::vozDe(e->boton()), QStringLiteral("No se pudo detener la respuesta: dejar de esperarla aquí"));
        QVERIFY(e->boton()->isEnabled());

        e->boton()->tocar();
        QVERIFY(!p->estado().ocupado());
        QCOMPARE(e->boton()->etiqueta(), QStringLiteral("Enviar la consulta"));
        QVERIFY(!e->nota()->isVisible());
        auto *vista = qobject_cast<ChatRespuesta *>(p->burbuja(chat::idDelMensaje(u"r", c, t)));
        QVERIFY(vista);
        QVERIFY(buscar::textosVistos(vista).contains(QStringLiteral("Respuesta detenida.")));
    }

    // The composer's button by the keyboard. Enter on "Enviar la consulta" puts the
    // focus back in the emptied field. Enter on "Detener la respuesta": however the
    // answer ends (stopped, ended by itself meanwhile, or a refused stop and a second
    // press), the stop button gives way to send and the focus goes straight to the
    // field, with what was drafted there whole and unselected, and the next Tab goes on
    // from the field: never the tab bar's "Inicio", where the next Enter would leave the
    // chat. While the stop is asked for, the focus stays on the button, whose name says
    // when it did not stop.
    void detenerConElTeclado_data()
    {
        const QString borrador = QStringLiteral("Y si el despido fue verbal?"); // keys of ASCII only
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("borrador"); // typed while the answer is written
        QTest::newRow("detenida") << "detenida" << QString();
        QTest::newRow("detenida con borrador") << "detenida" << borrador;
        QTest::newRow("terminada sola") << "terminada" << borrador;
        QTest::newRow("rechazada") << "rechazada" << borrador;
    }
    void detenerConElTeclado()
    {
        QFETCH(QString, como);
        QFETCH(QString, borrador);
        asistente().setSostener(true); // each answer waits after its first text
        ChatPage *p = nullptr;
        auto v = conBarra(p, 1100);
        QLineEdit *campo = p->escribir()->campo();
        Pulsable *boton = p->escribir()->boton();
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, QStringLiteral("Que indemnizacion corresponde por un despido?"));
        // Sent with its button, which goes inactive as the field empties: the focus goes
        // back to the field, and on from there to the stop button.
        QTest::keyClick(campo, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton);
        {
            FocosVistos focos;
            QTest::keyClick(boton, Qt::Key_Return);
            QVERIFY(esperarQue([&] { return !focos.enfocados().isEmpty(); }));
            QCOMPARE(focos.enfocados(), QWidgetList{campo});
        }
        // Its first text written, the answer waits.
        QVERIFY(esperarQue([&] { return p->estado().puedeDetener() && !p->estado().mensajes().last().texto().isEmpty(); }));
        QTest::keyClicks(campo, borrador);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), boton);
        QCOMPARE(boton->etiqueta(), QStringLiteral("Detener la respuesta"));
        const auto [c, t] = *p->estado().turnoEnCurso();
        if (como == u"rechazada")
            servicio().programar(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t),
                                 Percance::conEstado(500));

        FocosVistos focos;
        if (como == u"terminada")
            asistente().soltar();
        else
            QTest::keyClick(boton, Qt::Key_Return);
        if (como == u"rechazada") {
            QVERIFY(esperarQue([&] { return p->estado().noSeDetuvo(); }));
            QCOMPARE(QApplication::focusWidget(), boton);
            QVERIFY(focos.enfocados().isEmpty());
            QCOMPARE(buscar::vozDe(boton), QStringLiteral("No se pudo detener la respuesta: dejar de esperarla aquí"));
            QTest::keyClick(boton, Qt::Key_Return);
        }
        QVERIFY(esperarQue([&] { return !p->estado().ocupado(); }, 20000));
        QCOMPARE(boton->etiqueta(), QStringLiteral("Enviar la consulta"));
        QCOMPARE(focos.enfocados(), QWidgetList{campo});
        QCOMPARE(campo->text(), borrador);
        QVERIFY(!campo->hasSelectedText());
        // On from the field: dictation, then send when a draft makes it active, else the tab bar.
        QTest::keyClick(campo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p->escribir()->botonDeDictar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), borrador.isEmpty() ? static_cast<QWidget *>(v->inicio) : boton);
    }

    // The history's drawer at phone width by the keyboard: Enter on "Mostrar las
    // conversaciones" puts the focus straight on its "Nueva consulta", with its ring;
    // Tab and Shift+Tab go round the drawer, its scrim's "Cerrar el historial" and the
    // tab bar, never through the chat it covers. Closed without a choice (Escape, the
    // scrim by Enter or by a click) it gives the focus back to the button that opened
    // it; closed by a choice (a conversation, "Nueva consulta") it leaves the focus in
    // the composer, for the question. The next Tab goes on from there.
    void cajonConElTeclado_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Cerrar el historial") << "Cerrar el historial";
        QTest::newRow("cortina con el ratón") << "cortina";
        QTest::newRow("una conversación") << "conversación";
        QTest::newRow("Nueva consulta") << "Nueva consulta";
    }
    void cajonConElTeclado()
    {
        QFETCH(QString, como);
        ChatPage *p = nullptr;
        auto v = conBarra(p, 390);
        const QList<ChatConversacion> historial = p->estado().conversaciones();
        esperar(p->estado().abrir(historial.first().idConversacion()));
        despues();
        QLineEdit *campo = p->escribir()->campo();
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, QStringLiteral("Y el plazo?"));
        Pulsable *abridor = p->cabecera()->botonDelLateral();
        abridor->setFocus(Qt::TabFocusReason);

        FocosVistos focos;
        QTest::keyClick(abridor, Qt::Key_Return);
        QVERIFY(p->lateralVisible());
        Pulsable *nueva = buscar::boton(p->historial(), QStringLiteral("Nueva consulta"));
        QCOMPARE(focos.enfocados(), QWidgetList{nueva});
        QVERIFY(focos.conAnillo());

        // Round from "Nueva consulta" back to it, forwards and backwards.
        const auto vuelta = [&](Qt::KeyboardModifiers atras) {
            QWidgetList paradas;
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, atras);
                if (QApplication::focusWidget() == nueva)
                    break;
                paradas.append(QApplication::focusWidget());
            }
            return paradas;
        };
        const QWidgetList adelante = vuelta(Qt::NoModifier);
        QWidgetList atras = vuelta(Qt::ShiftModifier);
        std::reverse(atras.begin(), atras.end());
        QCOMPARE(atras, adelante);
        for (QWidget *w : adelante)
            QVERIFY2(w == v->inicio || w == p->cortina() || p->historial()->isAncestorOf(w),
                     qPrintable(buscar::vozDe(w)));
        QVERIFY(adelante.contains(v->inicio));
        QVERIFY(adelante.contains(p->cortina()));

        const auto tabHasta = [&](QWidget *destino) {
            for (int i = 0; i < 200 && QApplication::focusWidget() != destino; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == destino;
        };
        std::optional<qint64> otra;
        for (const ChatConversacion &c : historial)
            if (!otra && !c.enCurso() && c.idConversacion() != historial.first().idConversacion())
                otra = c.idConversacion();
        QVERIFY(otra);
        QWidget *destino = como == u"Cerrar el historial" ? p->cortina()
                         : como == u"conversación"        ? p->historial()->fila(*otra)->botonAbrir()
                                                          : static_cast<QWidget *>(nueva);
        QVERIFY(tabHasta(destino));
        focos.olvidar();
        if (como == u"Escape")
            QTest::keyClick(destino, Qt::Key_Escape);
        else if (como == u"cortina")
            QTest::mouseClick(p->cortina(), Qt::LeftButton, {}, QPoint(p->width() - 10, 400));
        else
            QTest::keyClick(destino, Qt::Key_Return);
        QVERIFY(!p->lateralVisible());
        if (como == u"conversación")
            QVERIFY(esperarQue([&] { return p->estado().idConversacion() == otra; }));
        const bool eligio = como == u"conversación" || como == u"Nueva consulta";
        QCOMPARE(focos.enfocados(), QWidgetList{eligio ? static_cast<QWidget *>(campo) : abridor});
        QVERIFY(focos.conAnillo());
        QCOMPARE(campo->text(), QStringLiteral("Y el plazo?"));
        // On from there: from the field to dictation; from the header into the conversation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (eligio)
            QCOMPARE(QApplication::focusWidget(), p->escribir()->botonDeDictar());
        else
            QVERIFY(p->lista()->isAncestorOf(QApplication::focusWidget()));
    }

    // The list follows the end only while the user keeps it within 48 px of it.
    void seguirElFinal()
    {
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        esperar(p->estado().abrir(p->estado().conversaciones().first().idConversacion()));
        QScrollBar *barra = p->lista()->verticalScrollBar();
        v->marco.resize(900, 300);
        QVERIFY(esperarQue([&] { return barra->maximum() > 100; }));
        QVERIFY(esperarQue([&] { return barra->value() == barra->maximum(); }));
        barra->setValue(barra->maximum() - 60); // the user's scroll
        QVERIFY(!p->estado().pegadoAlFinal());
        barra->setValue(barra->maximum() - 40);
        QVERIFY(p->estado().pegadoAlFinal());
    }

    // Only the user's own scroll takes the keyboard from the composer: not the screen's,
    // nor Qt's when the list gets shorter under a view scrolled up.
    void elComposerGuardaElFoco()
    {
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        esperar(p->estado().abrir(p->estado().conversaciones().first().idConversacion()));
        QScrollBar *barra = p->lista()->verticalScrollBar();
        v->marco.resize(900, 300);
        QVERIFY(esperarQue([&] { return barra->maximum() > 200 && barra->value() == barra->maximum(); }));
        barra->triggerAction(QAbstractSlider::SliderPageStepSub); // the user reads above
        QVERIFY(!p->estado().pegadoAlFinal());
        QLineEdit *campo = p->escribir()->campo();
        campo->setFocus();
        QVERIFY(campo->hasFocus());
        const int antes = barra->value();
        v->marco.resize(900, 800); // a shorter scroll: Qt moves the value
        QVERIFY(esperarQue([&] { return barra->maximum() < antes; }));
        QVERIFY(campo->hasFocus());
        barra->triggerAction(QAbstractSlider::SliderToMinimum);
        QVERIFY(!campo->hasFocus());
    }

    // The report's card opens its PDF by the keyboard, and back from the viewer the
    // focus is on the card again, straight: not first on the tab bar below the tab.
    void deVueltaDelInformeElFocoEnSuTarjeta()
    {
        auto *pestana = new QWidget;
        auto *pila = new Navegador(nullptr);
        ChatPage *p = pagina();
        pila->push(p);
        auto *capa = new QVBoxLayout(pestana);
        capa->addWidget(pila, 1);
        capa->addWidget(new Pulsable(new QWidget, [] {}, QStringLiteral("Inicio")));
        VentanaDePrueba v(pestana, QSize(1100, 800), true);
        QVERIFY(esperarQue([p] { return !p->estado().conversaciones().isEmpty(); }));
        QTest::keyClicks(p->escribir()->campo(), QStringLiteral("Prepara un informe sobre el despido de una trabajadora embarazada"));
        QTest::keyClick(p->escribir()->campo(), Qt::Key_Return);
        const auto tarjeta = [p] { return buscar::boton(p, QStringLiteral("Abrir el informe en PDF")); };
        QVERIFY(esperarQue([&] { return tarjeta() && tarjeta()->isEnabled(); }, 20000));
        tarjeta()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tarjeta(), Qt::Key_Return);
        QCOMPARE(pila->count(), 2);
        Pulsable *volver = buscar::boton(pila->cima(), QStringLiteral("Volver a Asistente IA"));
        QVERIFY(volver);
        volver->setFocus(Qt::TabFocusReason);
        FocosVistos focos;
        QTest::keyClick(volver, Qt::Key_Return);
        QCOMPARE(pila->count(), 1);
        QCOMPARE(focos.enfocados(), QWidgetList{tarjeta()});
    }

    void unaPreguntaDeFuera()
    {
        deFuera_.poner(QStringLiteral("¿Qué es el debido proceso?"));
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        QVERIFY(esperarQue([&] { return !p->estado().mensajes().isEmpty(); }));
        QCOMPARE(deFuera_.valor(), std::nullopt);
        QCOMPARE(p->estado().mensajes().first().texto(), QStringLiteral("¿Qué es el debido proceso?"));
        QVERIFY(esperarQue([&] { return !p->estado().ocupado(); }, 20000));
        // Coming back to the tab reads the history again.
        const qsizetype antes = servicio().peticionesA(QStringLiteral("/api/chat/conversaciones")).size();
        vueltas_.poner(vueltas_.valor() + 1);
        QVERIFY(esperarQue([&] { return servicio().peticionesA(QStringLiteral("/api/chat/conversaciones")).size() > antes; }));
    }

    // A question from the home screen that the consent sheet keeps back waits in the
    // composer, however the sheet is dismissed, before what was typed there. Enter on
    // the sheet gives the consent and the question goes; a held Enter presses nothing.
    void preguntaDeFueraSinPermiso_data()
    {
        const QString pregunta = QStringLiteral("¿Qué es el debido proceso?");
        const QString escrito = QStringLiteral("¿y la motivación?");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("escrito"); // in the composer before
        QTest::addColumn<QString>("queda");   // in the composer after
        QTest::newRow("Escape") << "Escape" << QString() << pregunta;
        QTest::newRow("Ahora no") << "Ahora no" << QString() << pregunta;
        QTest::newRow("cortina") << "cortina" << escrito << pregunta + u' ' + escrito;
        QTest::newRow("Enter") << "Enter" << escrito << escrito;
    }
    void preguntaDeFueraSinPermiso()
    {
        QFETCH(QString, como);
        QFETCH(QString, escrito);
        QFETCH(QString, queda);
        QCOMPARE(esperar(Chat().guardarPermiso(false)), false);
        PermisoDeIa::olvidar();
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        p->escribir()->campo()->setText(escrito);
        deFuera_.poner(QStringLiteral("¿Qué es el debido proceso?"));
        Hoja *h = nullptr;
        QVERIFY(esperarQue([&] { return (h = Hoja::sobre(&v->marco)) != nullptr; }));
        if (como == u"Escape") {
            QTest::keyClick(h, Qt::Key_Escape);
        } else if (como == u"Ahora no") {
            buscar::botonDe<BotonDeCuenta>(h, como)->tocar();
        } else if (como == u"cortina") {
            QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QKeyEvent sostenido(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QCoreApplication::sendEvent(h, &sostenido);
            QVERIFY(!h->cerrada());
            QTest::keyClick(h, Qt::Key_Return);
        }
        QVERIFY(h->cerrada());
        const bool enviada = como == u"Enter";
        QVERIFY(esperarQue([&] {
            return p->escribir()->campo()->text() == queda && p->estado().mensajes().isEmpty() != enviada;
        }));
        QCOMPARE(PermisoDeIa::sabidoDado(), enviada);
        if (enviada) {
            QCOMPARE(p->estado().mensajes().first().texto(), QStringLiteral("¿Qué es el debido proceso?"));
            QVERIFY(esperarQue([&] { return !p->estado().ocupado(); }, 20000));
        } else {
            QVERIFY(servicio().peticionesA(QStringLiteral("/api/chat/consultas")).isEmpty());
        }
    }

    // A long conversation: the answers far above the end wait until they come into view.
    void respuestasLejanasEsperan()
    {
        ChatDePrueba &chat = asistente();
        ChatDePrueba::Conversacion *c = nullptr;
        QList<qint64> turnos;
        for (int i = 0; i < 20; ++i) {
            const auto [idC, idT] = chat.preguntar(kUsuario, c, QStringLiteral("¿Qué cubre el despido intempestivo?"));
            c = chat.conversacion(kUsuario, idC);
            ChatDePrueba::Turno &t = *chat.turno(kUsuario, idC, idT);
            delete t.escritor;
            t.estado = QStringLiteral("LISTO");
            t.respuesta = t.guion->respuesta;
            turnos.append(idT);
        }
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        esperar(p->estado().abrir(c->id));
        const QString primera = chat::idDelMensaje(u"r", c->id, turnos.first());
        const QString ultima = chat::idDelMensaje(u"r", c->id, turnos.last());
        QVERIFY(qobject_cast<BurbujaDiferida *>(p->burbuja(primera)));
        QVERIFY(qobject_cast<ChatRespuesta *>(p->burbuja(ultima)));
        QScrollBar *barra = p->lista()->verticalScrollBar();
        QVERIFY(esperarQue([&] { return barra->maximum() > 0 && barra->value() == barra->maximum(); }));
        barra->setValue(0);
        QVERIFY(esperarQue([&] { return qobject_cast<ChatRespuesta *>(p->burbuja(primera)) != nullptr; }));
        QCOMPARE(qobject_cast<ChatRespuesta *>(p->burbuja(primera))->mensaje().texto(), chat.turno(turnos.first()).respuesta);
        QCOMPARE(barra->value(), 0);
    }

    // A turn that reports more steps than a bubble keeps: the thinking card shows the
    // latest as they come, also once the bubble holds its most.
    void laTarjetaSigueLosPasos()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        ChatPage *p = nullptr;
        auto v = ventana(p, 900);
        Errores::avisar(p->estado().enviar(QStringLiteral("¿Y si el despido fue verbal?")));
        QVERIFY(esperarQue([&] { return p->estado().turnoEnCurso().has_value(); }));
        const auto [c, t] = *p->estado().turnoEnCurso();
        auto *vista = qobject_cast<ChatRespuesta *>(p->burbuja(chat::idDelMensaje(u"r", c, t)));
        QVERIFY(vista);
        const auto ultimoPaso = [&] {
            auto *pensando = vista->findChild<respuesta::Pensando *>();
            const QStringList textos = pensando && pensando->isVisible() ? pensando->textos() : QStringList();
            return textos.isEmpty() ? QString() : textos.last();
        };
        // Each of three polls brings thirty steps more (the stand-in's first event is 1).
        for (const int hasta : {31, 61, 91}) {
            QByteArray pasos;
            for (int n = hasta - 29; n <= hasta; ++n)
                pasos += QStringLiteral("data: {\"n\":%1,\"tipo\":\"paso\",\"contenido\":\"Leyendo la fuente %1\"}\n\n")
                             .arg(n)
                             .toUtf8();
            servicio().programar(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos").arg(c).arg(t),
                                 Percance::conCuerpo(pasos));
            QVERIFY2(esperarQue([&] { return ultimoPaso() == QStringLiteral("Leyendo la fuente %1").arg(hasta); }),
                     qPrintable(ultimoPaso()));
        }
        const QStringList textos = vista->findChild<respuesta::Pensando *>()->textos();
        QCOMPARE(textos.size(), ChatMensaje::kPasosQueGuarda);
        QCOMPARE(textos.first(), QStringLiteral("Leyendo la fuente 42"));
        esperar(p->estado().detener());
        QVERIFY(esperarQue([&] { return !p->estado().ocupado(); }));
    }

    // --- The history panel ---

    void ordenYGrupos_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("agrupado");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("botonDeGrupo");
        QTest::newRow("por defecto") << QString() << QString() << QStringLiteral("Actividad") << QStringLiteral("Fecha");
        QTest::newRow("creación") << QStringLiteral("creacion") << QStringLiteral("ninguno") << QStringLiteral("Creación")
                                  << QStringLiteral("Sin agrupar");
        QTest::newRow("título") << QStringLiteral("titulo") << QStringLiteral("fecha") << QStringLiteral("Título")
                                << QStringLiteral("Fecha");
        QTest::newRow("desconocidos") << QStringLiteral("Titulo") << QStringLiteral("nada") << QStringLiteral("Actividad")
                                      << QStringLiteral("Fecha");
    }
    void ordenYGrupos()
    {
        QFETCH(QString, orden);
        QFETCH(QString, agrupado);
        QFETCH(QString, boton);
        QFETCH(QString, botonDeGrupo);
        if (!orden.isEmpty())
            preferencias_.valores.insert(QStringLiteral("quira.chat.orden"), orden);
        if (!agrupado.isEmpty())
            preferencias_.valores.insert(QStringLiteral("quira.chat.agrupado"), agrupado);
        HistorialDelChat h {Chat(), QString()};
        QCOMPARE(buscar::textos(h.botonDeOrden()), QStringList {boton});
        QCOMPARE(buscar::textos(h.botonDeAgrupar()), QStringList {botonDeGrupo});
    }

    void elegirOrdenSeGuarda()
    {
        auto *historial = new HistorialDelChat(Chat(), QStringLiteral("ana"));
        VentanaDePrueba v(historial, {300, 700}, true);
        HistorialDelChat &h = *historial;
        h.botonDeOrden()->tocar();
        Pulsable *titulo = buscar::boton(&h, QStringLiteral("Título"));
        QVERIFY(titulo);
        titulo->tocar();
        QCOMPARE(h.orden(), historial::Orden::titulo);
        QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.orden")), QVariant(QStringLiteral("titulo")));
        QVERIFY(!buscar::boton(&h, QStringLiteral("Fecha de creación")));
        h.botonDeAgrupar()->tocar();
        buscar::boton(&h, QStringLiteral("Sin agrupar"))->tocar();
        QCOMPARE(preferencias_.valores.value(QStringLiteral("quira.chat.agrupado")), QVariant(QStringLiteral("ninguno")));
        // The account row: the initial and the name.
        QVERIFY(buscar::boton(&h, QStringLiteral("Mi cuenta")));
        QVERIFY(buscar::textos(&h).contains(QStringLiteral("A")));
    }

    void sinNombre()
    {
        HistorialDelChat h {Chat(), QString()};
        QVERIFY(buscar::textos(&h).contains(QStringLiteral("?")));
    }

    void reglasDeGrupos()
    {
        const QDateTime ahora = QDateTime::currentDateTime();
        const auto conv = [&](qint64 id, const QString &titulo, ChatCuando cuando, bool fijada, int horas) {
            return ChatConversacion({.idConversacion = id, .titulo = titulo, .fecActividad = ahora.addSecs(-3600 * horas),
                                     .fecCreacion = ahora.addSecs(-3600 * (100 - horas)), .cuando = cuando, .fijada = fijada});
        };
        const QList<ChatConversacion> lista {conv(1, QStringLiteral("Bravo"), ChatCuando::hoy, false, 1),
                                             conv(2, QStringLiteral("alfa"), ChatCuando::antes, false, 300),
                                             conv(3, QStringLiteral("Ñandú"), ChatCuando::hoy, false, 2),
                                             conv(4, QStringLiteral("Zeta"), ChatCuando::semana, true, 50)};
        using namespace historial;
        auto g = grupos(lista, Orden::actividad, Agrupado::fecha);
        QCOMPARE(g.size(), 3); // "Esta semana" has only the pinned one: no heading
        QCOMPARE(g[0].titulo, QStringLiteral("Fijadas"));
        QVERIFY(g[0].primero && g[0].chincheta);
        QCOMPARE(g[1].titulo, QStringLiteral("Hoy"));
        QVERIFY(!g[1].primero);
        QCOMPARE(g[1].filas[0].idConversacion(), 1);
        QCOMPARE(g[2].titulo, QStringLiteral("Anteriores"));
        // Without pinned ones, the first date heading is the first.
        g = grupos(lista.mid(0, 3), Orden::titulo, Agrupado::fecha);
        QCOMPARE(g[0].titulo, QStringLiteral("Hoy"));
        QVERIFY(g[0].primero);
        QCOMPARE(g[0].filas[0].titulo(), QStringLiteral("Bravo")); // "Ñ" by its code, after every plain letter
        g = grupos(lista, Orden::titulo, Agrupado::ninguno);
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[1].titulo, QString());
        QStringList titulos;
        for (const ChatConversacion &c : g[1].filas)
            titulos.append(c.titulo());
        QCOMPARE(titulos, (QStringList {QStringLiteral("alfa"), QStringLiteral("Bravo"), QStringLiteral("Ñandú")}));
        g = grupos(lista.mid(0, 3), Orden::creacion, Agrupado::ninguno);
        QCOMPARE(g[0].filas.first().idConversacion(), 2);
        QCOMPARE(corto(etiqueta(Orden::creacion)), QStringLiteral("Creación"));
        QCOMPARE(corto(etiqueta(Orden::actividad)), QStringLiteral("Actividad"));
    }

    void tituloAGuardar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardado");
        const QString largo = QString(250, u'a');
        QTest::newRow("recortado") << QStringLiteral("  Despido  ") << QStringLiteral("Despido");
        QTest::newRow("espacios") << QStringLiteral("   ") << QString();
        QTest::newRow("largo") << QStringLiteral("   ") + largo << QString(200, u'a');
        const QString par = QString(199, u'a') + QStringLiteral("\U0001F600") + QStringLiteral("b");
        QTest::newRow("par partido") << par << QString(199, u'a');
    }
    void tituloAGuardar()
    {
        QFETCH(QString, texto);
        QFETCH(QString, guardado);
        QCOMPARE(historial::tituloAGuardar(texto), guardado);
    }

    // Renaming a pinned conversation: under "Fijadas" the field takes the row's place,
    // so the title shows once, and it holds 200 characters at most while typing.
    void renombrarUnaFijada()
    {
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        FilaDeConversacion *f = nullptr;
        for (const ChatConversacion &c : p->estado().conversaciones())
            if (c.fijada())
                f = p->historial()->fila(c.idConversacion());
        QVERIFY(f);
        f->botonOpciones()->tocar();
        buscar::boton(f, QStringLiteral("Renombrar"))->tocar();
        QVERIFY(esperarQue([&] { return f->campo()->hasFocus(); }));
        QVERIFY(!f->botonAbrir()->isVisible());
        QVERIFY(!f->botonOpciones()->isVisible());
        QTest::keyClicks(f->campo(), QString(250, u'a'));
        QCOMPARE(f->campo()->text(), QString(200, u'a'));
        QTest::keyClick(f->campo(), Qt::Key_Return);
        QVERIFY(!f->renombrando());
        QVERIFY(f->botonAbrir()->isVisible());
    }

    // Tab goes down the panel in the order it shows, whatever order its rows were made
    // in: a conversation that joins the list second under "Hoy" is reached second, and
    // the account row last; an opened menu's choices follow their button.
    void tabSigueElHistorial()
    {
        auto *historial = new HistorialDelChat(Chat(), QStringLiteral("ana"));
        VentanaDePrueba v(historial, {300, 800}, true);
        const QDateTime ahora = QDateTime::currentDateTime();
        const auto conv = [&](qint64 id, const QString &titulo, ChatCuando cuando, int horas) {
            return ChatConversacion({.idConversacion = id, .titulo = titulo, .fecActividad = ahora.addSecs(-3600 * horas),
                                     .fecCreacion = ahora.addSecs(-3600 * horas), .cuando = cuando});
        };
        QList<ChatConversacion> lista {conv(1, QStringLiteral("Despido"), ChatCuando::hoy, 1),
                                       conv(2, QStringLiteral("Casación"), ChatCuando::semana, 40),
                                       conv(3, QStringLiteral("Informe"), ChatCuando::antes, 300)};
        historial->poner(lista, 1);
        lista.append(conv(4, QStringLiteral("Nueva"), ChatCuando::hoy, 2));
        historial->poner(lista, 4);
        historial->botonDeOrden()->tocar();
        despues();

        Pulsable *nueva = buscar::boton(historial, QStringLiteral("Nueva consulta"));
        QApplication::setActiveWindow(&v.marco);
        nueva->setFocus(Qt::TabFocusReason);
        QList<QWidget *> paradas {nueva};
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == nueva)
                break;
            paradas.append(QApplication::focusWidget());
        }
        QList<QWidget *> enPantalla = paradas;
        std::stable_sort(enPantalla.begin(), enPantalla.end(), [historial](QWidget *a, QWidget *b) {
            const QPoint pa = a->mapTo(historial, QPoint()), pb = b->mapTo(historial, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QCOMPARE(paradas, enPantalla);
        QVERIFY(paradas.contains(historial->fila(4)->botonAbrir()));
        QVERIFY(paradas.contains(buscar::boton(historial, QStringLiteral("Título"))));
        QCOMPARE(paradas.indexOf(historial->fila(4)->botonAbrir()), paradas.indexOf(historial->fila(1)->botonOpciones()) + 1);
        QCOMPARE(paradas.last(), buscar::boton(historial, QStringLiteral("Mi cuenta")));
    }

    // A long history builds its rows as the view nears them: Tab from the top walks
    // every row in the order they show, through the rows built as it goes; the open
    // conversation's row, built late, shows as the open one, and a row's menu, built
    // when it opens, is reached from its button.
    void tabLlegaALasFilasHechasDespues()
    {
        auto *historial = new HistorialDelChat(Chat(), QStringLiteral("ana"));
        VentanaDePrueba v(historial, {300, 600}, true);
        const QDateTime ahora = QDateTime::currentDateTime();
        QList<ChatConversacion> lista;
        QList<qint64> ids;
        for (qint64 id = 1; id <= 60; ++id) {
            lista.prepend(ChatConversacion({.idConversacion = id, .titulo = QStringLiteral("Consulta %1").arg(id),
                                            .fecActividad = ahora.addSecs(-60 * id), .fecCreacion = ahora.addSecs(-60 * id),
                                            .cuando = ChatCuando::antes}));
            ids.append(id);
        }
        historial->poner(lista, 50);
        despues();
        QVERIFY(historial->fila(1));
        QVERIFY(!historial->fila(50)); // far below the view

        Pulsable *nueva = buscar::boton(historial, QStringLiteral("Nueva consulta"));
        QApplication::setActiveWindow(&v.marco);
        nueva->setFocus(Qt::TabFocusReason);
        Pulsable *cuenta = buscar::boton(historial, QStringLiteral("Mi cuenta"));
        QList<qint64> alcanzadas;
        for (int i = 0; i < 400 && !cuenta->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            QWidget *f = w;
            while (f && !qobject_cast<FilaDeConversacion *>(f))
                f = f->parentWidget();
            auto *fila = static_cast<FilaDeConversacion *>(f);
            if (!fila || w != fila->botonAbrir())
                continue;
            alcanzadas.append(fila->conversacion().idConversacion());
            QCOMPARE(fila->actual(), alcanzadas.last() == 50);
        }
        QCOMPARE(alcanzadas, ids);
        QVERIFY(cuenta->hasFocus());
        // A row's menu, made when it first opens, comes right after its button.
        FilaDeConversacion *ultima = historial->fila(60);
        QVERIFY(ultima);
        ultima->botonOpciones()->tocar();
        QCOMPARE(foco::siguiente(ultima->botonOpciones()), buscar::boton(ultima, QStringLiteral("Fijar")));
    }

    // Pin, rename and delete through a row's menu, against the stand-in.
    void menuDeLaFila()
    {
        ChatPage *p = nullptr;
        auto v = ventana(p, 1100);
        const ChatConversacion primera = p->estado().conversaciones().first();
        const qint64 id = primera.idConversacion();
        const QString ruta = QStringLiteral("/api/chat/conversaciones/%1").arg(id);
        FilaDeConversacion *f = p->historial()->fila(id);
        QVERIFY(f);
        // The demo history has a pinned conversation: its heading first, 8 above it, 12 above the others.
        const auto encabezados = p->historial()->encabezados();
        QCOMPARE(encabezados.first(), std::pair(QStringLiteral("Fijadas"), 8));
        for (qsizetype i = 1; i < encabezados.size(); ++i)
            QCOMPARE(encabezados[i].second, 12);
        QCOMPARE(f->botonOpciones()->etiqueta(), QStringLiteral("Opciones de «") + primera.titulo() + QStringLiteral("»"));

        // Pin: exactly {"Fijada":true}, then the history is read again.
        f->botonOpciones()->tocar();
        QVERIFY(f->menuAbierto());
        const bool fijada = primera.fijada();
        buscar::boton(f, fijada ? QStringLiteral("Desfijar") : QStringLiteral("Fijar"))->tocar();
        QVERIFY(!f->menuAbierto());
        QVERIFY(esperarQue([&] { return !servicio().peticionesA(ruta).isEmpty(); }));
        QCOMPARE(servicio().peticionesA(ruta).last().metodo, QByteArray("PATCH"));
        QCOMPARE(servicio().peticionesA(ruta).last().cuerpo,
                 fijada ? QByteArray(R"({"Fijada":false})") : QByteArray(R"({"Fijada":true})"));
        QVERIFY(esperarQue([&] { return p->historial()->fila(id)->conversacion().fijada() != fijada; }));
        QCOMPARE(p->historial()->fila(id), f); // the same row, kept by its id

        // Rename: blank or unchanged sends nothing; a new title is sent and read back.
        f->botonOpciones()->tocar();
        buscar::boton(f, QStringLiteral("Renombrar"))->tocar();
        QVERIFY(f->renombrando());
        QVERIFY(esperarQue([&] { return f->campo()->hasFocus(); }));
        f->campo()->setText(QStringLiteral("   "));
        QTest::keyClick(f->campo(), Qt::Key_Return);
        QVERIFY(!f->renombrando());
        QCOMPARE(f->campo()->text(), primera.titulo());
        const qsizetype pedidos = servicio().peticionesA(ruta).size();
        f->botonOpciones()->tocar();
        buscar::boton(f, QStringLiteral("Renombrar"))->tocar();
        QVERIFY(esperarQue([&] { return f->campo()->hasFocus(); }));
        f->campo()->setText(QStringLiteral("  Despido de Ana  "));
        QTest::keyClick(f->campo(), Qt::Key_Return);
        QVERIFY(esperarQue([&] { return servicio().peticionesA(ruta).size() > pedidos; }));
        QCOMPARE(servicio().peticionesA(ruta).last().cuerpo, QByteArray(R"({"Titulo":"Despido de Ana"})"));
        QVERIFY(esperarQue([&] { return p->historial()->fila(id)->conversacion().titulo() == u"Despido de Ana"; }));

        // Delete, with its confirmation: the open conversation empties the screen.
        esperar(p->estado().abrir(id));
        f->botonOpciones()->tocar();
        buscar::boton(f, QStringLiteral("Eliminar"))->tocar();
        QVERIFY(f->confirmando());
        QVERIFY(buscar::textos(f).contains(QStringLiteral("¿Eliminar «Despido de Ana»?")));
        buscar::boton(f, QStringLiteral("Cancelar"))->tocar();
        QVERIFY(!f->confirmando());
        f->botonOpciones()->tocar();
        buscar::boton(f, QStringLiteral("Eliminar"))->tocar();
        // Only the confirmation's button shows now.
        Pulsable *confirmar = buscar::boton(f, QStringLiteral("Eliminar"));
        QVERIFY(confirmar);
        confirmar->tocar();
        QVERIFY(esperarQue([&] { return !p->estado().idConversacion(); }));
        QVERIFY(p->estado().mensajes().isEmpty());
        QVERIFY(esperarQue([&] { return !p->historial()->fila(id); }));
        QCOMPARE(servicio().peticionesA(ruta).last().metodo, QByteArray("DELETE"));
    }

    // A row's menu by the keyboard: "Eliminar" puts the focus on the confirmation's
    // "Cancelar"; Escape or "Cancelar" closes the confirmation, Escape or "Fijar" the
    // menu, each giving the focus straight back to the row's "Opciones", never to the
    // next conversation's row.
    void menuDeLaFilaConElTeclado_data()
    {
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<int>("tecla"); // on the option, then on "Cancelar" when it shows
        QTest::newRow("Escape en el menú") << QStringLiteral("Renombrar") << int(Qt::Key_Escape);
        QTest::newRow("Fijar") << QStringLiteral("Fijar") << int(Qt::Key_Return);
        QTest::newRow("Eliminar y Escape") << QStringLiteral("Eliminar") << int(Qt::Key_Escape);
        QTest::newRow("Eliminar y Cancelar") << QStringLiteral("Eliminar") << int(Qt::Key_Return);
    }
    void menuDeLaFilaConElTeclado()
    {
        QFETCH(QString, opcion);
        QFETCH(int, tecla);
        auto *historial = new HistorialDelChat(Chat(), QStringLiteral("ana"));
        VentanaDePrueba v(historial, {300, 800}, true);
        const QDateTime ahora = QDateTime::currentDateTime();
        QList<ChatConversacion> lista;
        for (qint64 id : {1, 2})
            lista.append(ChatConversacion({.idConversacion = id, .titulo = QStringLiteral("Despido %1").arg(id),
                                           .fecActividad = ahora.addSecs(-60 * id), .fecCreacion = ahora,
                                           .cuando = ChatCuando::hoy}));
        historial->poner(lista, 1);
        despues();
        FilaDeConversacion *f = historial->fila(1);
        f->botonOpciones()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->botonOpciones(), Qt::Key_Return);
        QVERIFY(f->menuAbierto());
        Pulsable *enElMenu = buscar::boton(f, opcion);
        enElMenu->setFocus(Qt::TabFocusReason);
        FocosVistos focos;
        if (opcion == u"Eliminar") {
            QTest::keyClick(enElMenu, Qt::Key_Return);
            QVERIFY(f->confirmando());
            Pulsable *cancelar = buscar::boton(f, QStringLiteral("Cancelar"));
            QCOMPARE(focos.enfocados(), QWidgetList{cancelar});
            focos.olvidar();
            QTest::keyClick(cancelar, Qt::Key(tecla));
        } else {
            QTest::keyClick(enElMenu, Qt::Key(tecla));
        }
        QVERIFY(!f->menuAbierto());
        QVERIFY(!f->confirmando());
        QCOMPARE(focos.enfocados(), QWidgetList{f->botonOpciones()});
        QVERIFY(focos.conAnillo());
    }

    // The screen in both themes at three widths, as PNG files under QUIRA_CAPTURAS (a
    // folder), to look at; skipped without it.
    void capturas()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS names no folder");
        RitmoDelChat::actual().loteMs = 10;
        for (const bool oscuro : {false, true}) {
            Tema::actual().forzar(oscuro);
            for (const int ancho : {390, 900, 1280}) {
                ChatPage *p = nullptr;
                auto v = ventana(p, ancho);
                if (ancho == 900) {
                    QTest::qWait(100);
                    QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-900-nueva.png").arg(carpeta, oscuro ? u"oscuro" : u"claro")));
                }
                esperar(p->estado().abrir(p->estado().conversaciones().first().idConversacion()));
                p->estado().setCampo(QStringLiteral("¿Y si el despido fue verbal?"));
                if (ancho < 768)
                    p->cabecera()->botonDelLateral()->tocar();
                QTest::qWait(300);
                const QString nombre = QStringLiteral("%1/chat-%2-%3.png").arg(carpeta, oscuro ? u"oscuro" : u"claro").arg(ancho);
                QVERIFY(v->marco.grab().save(nombre));
                if (ancho == 1280) {
                    // The top of the conversation, with the sort menu and a row's menu open.
                    p->lista()->verticalScrollBar()->setValue(0);
                    p->historial()->botonDeOrden()->tocar();
                    FilaDeConversacion *fila = p->historial()->fila(p->estado().conversaciones().first().idConversacion());
                    fila->botonOpciones()->tocar();
                    QTest::qWait(300);
                    QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-1280-arriba.png").arg(carpeta, oscuro ? u"oscuro" : u"claro")));
                    // The same row being renamed: the field in the row's place.
                    buscar::boton(fila, QStringLiteral("Renombrar"))->tocar();
                    QTest::qWait(300);
                    QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-1280-renombrar.png").arg(carpeta, oscuro ? u"oscuro" : u"claro")));
                }
                if (ancho == 390) {
                    p->cortina()->tocar();
                    QTest::qWait(100);
                    QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-390-lista.png").arg(carpeta, oscuro ? u"oscuro" : u"claro")));
                    p->cortina()->tocar();
                }
                // A turn whose service reports sixty steps and then nothing: its latest steps.
                RitmoDelChat::actual().loteMs = 100000;
                Errores::avisar(p->estado().enviar(QStringLiteral("¿Y si el despido fue verbal?")));
                QVERIFY(esperarQue([&] { return p->estado().turnoEnCurso().has_value(); }));
                const auto [c, t] = *p->estado().turnoEnCurso();
                QByteArray pasos;
                for (int i = 1; i <= 60; ++i)
                    pasos += QStringLiteral("data: {\"n\":%1,\"tipo\":\"paso\",\"contenido\":\"Paso %1 de un servicio que no termina\"}\n\n").arg(1000 + i).toUtf8();
                servicio().programar(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos").arg(c).arg(t), Percance::conCuerpo(pasos));
                QVERIFY(esperarQue([&] { return p->estado().mensajes().last().pasos().size() == ChatMensaje::kPasosQueGuarda; }));
                QTest::qWait(300);
                QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-%3-pasos.png").arg(carpeta, oscuro ? u"oscuro" : u"claro").arg(ancho)));
                // The service refuses the stop; the next press stops waiting here.
                servicio().programar(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t),
                                     Percance::conEstado(500));
                esperar(p->estado().detener());
                QTest::qWait(300);
                QVERIFY(v->marco.grab().save(QStringLiteral("%1/chat-%2-%3-no-se-detuvo.png").arg(carpeta, oscuro ? u"oscuro" : u"claro").arg(ancho)));
                esperar(p->estado().detener());
                QVERIFY(!p->estado().ocupado());
                RitmoDelChat::actual().loteMs = 10;
            }
        }
        Tema::actual().forzar(std::nullopt);
    }
};

QTEST_MAIN(PruebaChatPage)
#include "prueba_chat_page.moc"
