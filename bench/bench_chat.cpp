// Opens a stored conversation of 20 and of 200 finished turns on the chat screen, from
// the tap to the first frame of its end (the read from the stand-in, the bubbles made,
// the list laid out and the window painted), and prints both times and their ratio: a
// bubble far from the view is not laid out up front, so the ratio stays well under 10.
// Then follows for 20 seconds, on the same screen, a turn that has nothing new to tell,
// from a service that holds each poll until it answers empty and from one that answers
// empty at once, and prints the processor time the whole process (the stand-in in it
// too) took per second of each: the second may cost little more than the first, a few
// polls a second at most, then one every two seconds, not a loop that asks again and
// again. With --corto, 2 and 20 turns once, and each turn followed for 2 seconds.
#include "bench/medida.h"

#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/chat_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const QString kUsuario = QStringLiteral("ana.torres");
const QStringList kPreguntas = {QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?"),
                                QStringLiteral("¿Procede la casación por falta de motivación?"),
                                QStringLiteral("¿Qué exige el debido proceso en la motivación?")};

// A conversation of `turnos` finished turns, written at once.
qint64 conversacion(ChatDePrueba &chat, int turnos)
{
    ChatDePrueba::Conversacion *c = nullptr;
    for (int i = 0; i < turnos; ++i) {
        const auto [idC, idT] = chat.preguntar(kUsuario, c, kPreguntas[i % kPreguntas.size()]);
        c = chat.conversacion(kUsuario, idC);
        ChatDePrueba::Turno &t = *chat.turno(kUsuario, idC, idT);
        delete t.escritor;
        t.estado = QStringLiteral("LISTO");
        t.respuesta = t.guion->respuesta;
        t.fecRespuesta = t.fecPregunta;
    }
    return c->id;
}

// Runs the loop until `listo`.
void hasta(const std::function<bool()> &listo)
{
    while (!listo())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
}

// The chat screen in a window of 1280 by 900, shown, its history read.
struct Pantalla
{
    Valor<std::optional<QString>> deFuera;
    Valor<int> vueltas {0};
    QWidget marco;
    ChatPage *pagina = new ChatPage(Chat(), deFuera, vueltas, [] {}, QStringLiteral("Ana Torres"));

    Pantalla()
    {
        auto *capa = new QVBoxLayout(&marco);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(pagina);
        marco.resize(1280, 900);
        marco.show();
        hasta([this] { return !pagina->estado().conversaciones().isEmpty(); });
    }
};

double abrir(ServicioDePrueba &servicio, qint64 id, int turnos)
{
    Pantalla pantalla;
    ChatPage *pagina = pantalla.pagina;
    QWidget &marco = pantalla.marco;
    (void)servicio;

    QElapsedTimer reloj;
    reloj.start();
    bool abierta = false;
    // The coroutine reads its captures through the lambda after it resumes: the
    // lambda must outlive the wait, not end with the statement that starts it.
    const auto abrirla = [&]() -> QCoro::Task<> {
        co_await pagina->estado().abrir(id);
        abierta = true;
    };
    auto tarea = abrirla();
    hasta([&] { return abierta && pagina->estado().mensajes().size() == 2 * turnos; });
    // The first frame: what was asked laid out, the end in view, the window painted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QScrollBar *barra = pagina->lista()->verticalScrollBar();
    barra->setValue(barra->maximum());
    QPixmap cuadro = marco.grab();
    const double ms = reloj.nsecsElapsed() / 1e6;
    (void)cuadro;
    return ms;
}

// The processor time the process has taken so far, in milliseconds.
double procesadorMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Milliseconds of processor per second of following, for `segundos`, a turn whose
// service has nothing new to tell and answers each poll so.
double procesadorAlSeguir(ChatDePrueba &chat, ChatDePrueba::Desvios desvios, int segundos)
{
    const RitmoDelChat ritmo = RitmoDelChat::actual();
    RitmoDelChat::actual().loteMs = 3'600'000; // the assistant writes its first batch only
    chat.setDesvios(desvios);
    Pantalla pantalla;
    ChatPage *pagina = pantalla.pagina;
    Errores::avisar(pagina->estado().enviar(kPreguntas[0]));
    hasta([&] { return pagina->estado().turnoEnCurso().has_value(); });

    const double antes = procesadorMs();
    QEventLoop bucle;
    QTimer::singleShot(segundos * 1000, &bucle, &QEventLoop::quit);
    bucle.exec();
    const double ms = procesadorMs() - antes;
    pagina->estado().nueva(); // the follow stops at its next check
    chat.setDesvios({});
    RitmoDelChat::actual() = ritmo;
    return ms / segundos;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    ServicioDePrueba servicio;
    metas.exigir(servicio.escuchar(), "no se pudo abrir el servicio de prueba");
    HttpClientApi::setLinkedServer(servicio.direccion());
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
    Session::current().authToken = servicio.emitirToken({kUsuario, 11});
    Session::current().organization.id = 11;
    ChatDePrueba &chat = *servicio.findChild<ChatDePrueba *>();
    chat.setPermiso(kUsuario, true);
    const int pocos = metas.corto() ? 2 : 20, muchos = 10 * pocos;
    const qint64 conPocos = conversacion(chat, pocos);
    const qint64 conMuchos = conversacion(chat, muchos);

    QList<double> tPocos, tMuchos;
    for (int i = 0; i < (metas.corto() ? 1 : 5); ++i) {
        tPocos.append(abrir(servicio, conPocos, pocos));
        tMuchos.append(abrir(servicio, conMuchos, muchos));
    }
    const double a = mediana(tPocos), b = mediana(tMuchos);
    std::printf("abrir una conversación   %d turnos: %7.2f ms  %d turnos: %7.2f ms  (%.2fx, tope 10x)\n", pocos, a,
                muchos, b, b / a);
    metas.fila(QStringLiteral("abrir una conversación de %1 turnos frente a una de %2").arg(medida::cifra(muchos), medida::cifra(pocos)),
               medida::comoMucho(10), b / a);

    const int segundos = metas.corto() ? 2 : 20;
    const double retenidas = procesadorAlSeguir(chat, {}, segundos);
    const double porSegundo = procesadorAlSeguir(chat, {.vaciosAlInstante = true}, segundos);
    std::printf("seguir un turno, procesador por segundo: de un servicio que retiene la consulta %.1f ms; "
                "de uno que responde vacío al instante %.1f ms\n",
                retenidas, porSegundo);
    // The screen's own work while an answer runs (its clocks each second) is the same in
    // both: a loop that polled again and again would take a whole core, some 25 times it.
    metas.fila(QStringLiteral("procesador al seguir un turno de un servicio que responde vacío al instante "
                              "frente a uno que retiene la consulta"),
               medida::comoMucho(1.5), porSegundo / retenidas);
    return metas.estado();
}
