#include "app_quira/pantallas/chat/respuesta/piezas_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/reporte.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/hoja.h"
#include "servicio/chat_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// One chat client shared by all the tests and helpers.
const Chat kChat;

// A finished turn of the stand-in assistant, with its conversation read again.
struct Turno
{
    qint64 conversacion = 0;
    qint64 turno = 0;
    std::optional<ChatMensaje> respuesta;
};

// Polls the conversation up to 1000 times, 5 ms apart. If a turn is still running after that,
// respuesta stays empty, which elInformeCuentaSusPaginasUnaVez checks.
Turno terminado(const QString &pregunta)
{
    const ChatAceptada a = esperar(kChat.preguntar(pregunta, std::nullopt));
    Turno t {*a.idConversacion, *a.idConversacionTurno, {}};
    for (int i = 0; i < 1000; ++i) {
        const auto abierta = esperar(kChat.conversacion(t.conversacion));
        if (!abierta->turnoEnCurso()) {
            t.respuesta = abierta->mensajes().last();
            return t;
        }
        QTest::qWait(5);
    }
    return t;
}

} // namespace

// Reporting an answer and the report's page count, against the stand-in.
class PruebaReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Holds the global pacing from before the test so cleanup can restore it.
    RitmoDelChat ritmo_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }

    // Filters the request log by HTTP method and path suffix.
    QList<Peticion> peticiones(const QByteArray &metodo, const QString &final)
    {
        QList<Peticion> r;
        for (const Peticion &p : servicio().registro())
            if (p.metodo == metodo && p.ruta.endsWith(final))
                r.append(p);
        return r;
    }

private slots:
    void init()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 1, .esperaMs = 20};
        entorno_ = std::make_unique<Entorno>();
        Session::current().authToken = servicio().emitirToken({QStringLiteral("ana.torres"), 11});
        Session::current().organization.id = 11;
        QCOMPARE(esperar(kChat.guardarPermiso(true)), true);
    }
    void cleanup()
    {
        entorno_.reset();
        RitmoDelChat::actual() = ritmo_;
    }

    void elInformeCuentaSusPaginasUnaVez()
    {
        const Turno t = terminado(QStringLiteral("Prepara un informe sobre el despido de una trabajadora embarazada"));
        QVERIFY(t.respuesta);
        const ChatMensaje &listo = *t.respuesta;
        // While it was written: no count asked.
        ChatRespuesta r(listo.con({.estado = EstadoDelTurno::curso}), {.idConversacion = t.conversacion});
        QCoreApplication::processEvents();
        QVERIFY(peticiones("HEAD", "/informe").isEmpty());

        // Done: the count is asked once, and shows on the card.
        r.actualizar(listo, {.idConversacion = t.conversacion, .conInforme = true});
        auto *tarjeta = r.findChild<respuesta::TarjetaDelInforme *>();
        // The stand-in makes a page of each of the report's seven headings.
        QTRY_COMPARE(tarjeta->detalle(), QStringLiteral("Con las citas, la tabla y los fundamentos. A4 · 7 páginas"));
        QCOMPARE(tarjeta->titulo(), QStringLiteral("Informe · Despido ineficaz de trabajadora embarazada"));
        // The same finished message given again must not trigger a second HEAD; the 20 ms wait
        // leaves time for one to be sent.
        r.actualizar(listo, {.idConversacion = t.conversacion, .conInforme = true});
        QTest::qWait(20);
        QCOMPARE(peticiones("HEAD", "/informe").size(), 1);

        // Without the conversation's id, no count is asked.
        servicio().limpiarRegistro();
        ChatRespuesta sinId(listo, {});
        QTest::qWait(20);
        QVERIFY(peticiones("HEAD", "/informe").isEmpty());
    }

    void reportarUnaRespuesta()
    {
        const Turno t = terminado(QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?"));
        VentanaDePrueba ventana(new QWidget);
        // The sheet opens over the frame. The returned task is awaited only after the sheet is
        // closed at the end of the test.
        auto abierta = reporte::reportarRespuesta(&ventana.marco, t.conversacion, t.turno);
        Hoja *hoja = Hoja::sobre(&ventana.marco);
        QVERIFY(hoja);
        QCOMPARE(hoja->titulo(), QStringLiteral("Reportar esta respuesta"));
        auto *form = hoja->findChild<reporte::Reporte *>();
        QVERIFY(form);

        // Nothing to send until a reason is chosen.
        QVERIFY(!form->boton()->isEnabled());
        QCOMPARE(form->textoDelBoton(), QStringLiteral("Enviar reporte"));
        buscar::boton(form, QStringLiteral("Ofensiva o inapropiada"))->tocar();
        QCOMPARE(form->motivo(), QStringLiteral("ofensiva"));
        QVERIFY(form->boton()->isEnabled());

        // A note of spaces goes as none; while sending, a second press does nothing.
        form->nota()->controlador()->setText(QStringLiteral("   "));
        form->boton()->tocar();
        QCOMPARE(form->textoDelBoton(), QStringLiteral("Enviando…"));
        QVERIFY(!form->boton()->isEnabled());
        // This second press happens while the first send is running, and exactly one POST is
        // logged.
        form->boton()->tocar();
        QTRY_VERIFY(form->enviado());
        QCOMPARE(form->gracias(), QStringLiteral("Gracias, lo revisaremos."));
        const QList<Peticion> enviados = peticiones("POST", "/reporte");
        QCOMPARE(enviados.size(), 1);
        QCOMPARE(enviados[0].cuerpo, QByteArray(R"({"Motivo":"ofensiva","Nota":null})"));
        hoja->cerrar();
        esperar(std::move(abierta));
    }

    void unaRespuestaYaReportadaYUnFallo()
    {
        const Turno t = terminado(QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?"));
        // The turn is reported once beforehand, so a successful send from the form would count as
        // a repeat.
        QVERIFY(esperar(kChat.reportar(t.conversacion, t.turno, QStringLiteral("otro"), QString())).hecho);

        reporte::Reporte form(t.conversacion, t.turno);
        form.elegir(QStringLiteral("incorrecta"));
        form.nota()->controlador()->setText(QStringLiteral("  Cita un artículo derogado.  "));

        // A failure keeps the reason and the note, and lets the user try again.
        const QString ruta = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/reporte").arg(t.conversacion).arg(t.turno);
        Percance sinCuerpo = Percance::conCuerpo(QByteArray());
        sinCuerpo.estado = 500;
        servicio().programar(ruta, sinCuerpo);
        esperar(form.enviar());
        QVERIFY(!form.enviado());
        QCOMPARE(form.error(), QStringLiteral("No se pudo enviar el reporte. Inténtalo otra vez."));
        servicio().programar(ruta, Percance::conEstado(500)); // with the service's message
        esperar(form.enviar());
        QCOMPARE(form.error(), QStringLiteral("Falla provocada."));
        QCOMPARE(form.motivo(), QStringLiteral("incorrecta"));
        QCOMPARE(form.nota()->texto(), QStringLiteral("  Cita un artículo derogado.  "));
        QVERIFY(form.boton()->isEnabled());
        // The note is trimmed in the request body, but the field keeps what the user typed.
        QCOMPARE(peticiones("POST", "/reporte").last().cuerpo,
                 QByteArray(R"({"Motivo":"incorrecta","Nota":"Cita un artículo derogado."})"));

        // Reported before: the service's message, as a thanks, not as an error.
        esperar(form.enviar());
        QVERIFY(form.enviado());
        QVERIFY(!form.error());
        QCOMPARE(form.gracias(), QStringLiteral("Ya reportaste esta respuesta."));
    }
};

QTEST_MAIN(PruebaReporte)
#include "prueba_reporte.moc"
