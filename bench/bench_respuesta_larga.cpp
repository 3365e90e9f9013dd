// An answer of 20,000 short paragraphs (about half a megabyte) in the chat: opened
// whole, as a stored conversation shows it, and then arriving in 400 pieces, each shown
// at once (reduced motion), until it is finished and its links are laid. Every turn of
// the window's work is timed by the work of its thread (a piece applied and the events
// it posted, what it asked for laid out, the chat kept at its end and the window's view
// painted, and every turn of the loop after it), and the memory the whole answer takes,
// opened and once arrived, is weighed against its text: each in a process of its own,
// less what the same window takes with an answer of one paragraph (its picture on the
// screen, its fonts); and so is the memory of an answer of one paragraph as long, with
// no blank line in it, opened whole. Prints the worst turn at 20,000 paragraphs against
// the goal of 100 ms and against the same answer of 2,000 paragraphs, and each memory
// against the goal of 10 times the text. --corto: 1,000 and 100 paragraphs in 20 pieces.
#include "bench/medida.h"

#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/tema/fuentes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kAncho = 700;
constexpr int kAltoVisible = 800;
int piezas = 400; // 20 in the short mode

QString respuestaDe(int parrafos)
{
    QString r;
    for (int i = 0; i < parrafos; ++i) {
        if (i % 500 == 0)
            r += QStringLiteral("## Parte %1\n\n").arg(i / 500 + 1);
        else if (i % 100 == 50)
            r += QStringLiteral("- Plazo de **tres** días.\n- Art. %1 del Código.\n\n").arg(100 + i % 300);
        else
            r += QStringLiteral("Punto %1: plazo corrido.\n\n").arg(i);
    }
    return r;
}

// One paragraph of `largo` characters or a sentence more, with no blank line: sentences
// with their bold marks and cited articles one after another.
QString parrafoDe(qsizetype largo)
{
    QString r;
    r.reserve(largo + 200);
    for (int i = 0; r.size() < largo; ++i)
        r += QStringLiteral("Punto %1: plazo de **tres** días según el Art. %2 del Código, corrido desde la "
                            "notificación. ")
                 .arg(i)
                 .arg(100 + i % 300);
    return r;
}

ChatMensaje burbuja(const QString &texto, EstadoDelTurno estado)
{
    return ChatMensaje({.id = QStringLiteral("r-1-1"), .quien = ChatQuien::quira, .estado = estado, .texto = texto,
                        .idConversacionTurno = 1});
}

// The time the window's thread has worked, in ms: a machine busy with other work does
// not lengthen it, as it would the time on the wall.
double msDeTrabajo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

qint64 kilobytesEnUso()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(1).toLongLong() * 4;
}

struct Medida
{
    double peorTurnoMs = 0;
    double totalMs = 0;
    qint64 memoriaKb = 0;
};

// Whether the loop handled anything but the busy indicator's turn: an animation
// that runs while the answer is being written, animations off or not (drawn upright
// then), and the repaint it asks for at each of its frames.
class Obra : public QObject
{
public:
    bool hubo = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const bool delGiro = (evento->type() == QEvent::Timer && objeto->inherits("QAnimationDriver"))
                             || evento->type() == QEvent::UpdateRequest || evento->type() == QEvent::Paint;
        hubo = hubo || !delGiro;
        return false;
    }
};

// The chat's scrolling page with one answer in it.
struct Chat
{
    Chat(const ChatMensaje &primera)
    {
        area.setAttribute(Qt::WA_DontShowOnScreen);
        area.setWidgetResizable(true);
        respuesta = new ChatRespuesta(primera, {});
        area.setWidget(respuesta);
        area.resize(kAncho, kAltoVisible);
        area.show();
    }

    // One turn of the window's work, timed: `trabajo`, the events it posted, what it
    // asked for laid out, the chat kept at its end and what the window shows of it painted.
    template <typename F>
    void turno(Medida &m, F trabajo)
    {
        const double desde = msDeTrabajo();
        trabajo();
        QCoreApplication::processEvents();
        // As the window's own loop does: views let go are deleted once the loop is back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        area.viewport()->grab();
        const double ms = msDeTrabajo() - desde;
        m.peorTurnoMs = std::max(m.peorTurnoMs, ms);
        m.totalMs += ms;
    }

    // The turns of the loop until the view has nothing left to do: three in a row
    // with no event to handle but the busy indicator's frames (a machine slower than
    // a frame a turn, as under the sanitizers, meets one at every turn).
    void hastaQueCalle(Medida &m)
    {
        Obra obra;
        for (int quietas = 0; quietas < 3;) {
            obra.hubo = false;
            turno(m, [&] {
                QCoreApplication::instance()->installEventFilter(&obra);
                QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
                QCoreApplication::instance()->removeEventFilter(&obra);
            });
            quietas = obra.hubo ? 0 : quietas + 1;
        }
    }

    QScrollArea area;
    ChatRespuesta *respuesta;
};

Medida entera(const QString &texto)
{
    const qint64 antes = kilobytesEnUso();
    Medida m;
    {
        // The answer made and its first frame: one turn.
        const double desde = msDeTrabajo();
        Chat chat(burbuja(texto, EstadoDelTurno::listo));
        chat.turno(m, [] {});
        m.peorTurnoMs = m.totalMs = msDeTrabajo() - desde;
        chat.hastaQueCalle(m);
        m.memoriaKb = kilobytesEnUso() - antes;
    }
    return m;
}

Medida entera(int parrafos)
{
    return entera(respuestaDe(parrafos));
}

Medida enPiezas(int parrafos)
{
    const QString texto = respuestaDe(parrafos);
    const qsizetype paso = (texto.size() + piezas - 1) / piezas;
    const qint64 antes = kilobytesEnUso();
    Medida m;
    Chat chat(burbuja(texto.left(paso), EstadoDelTurno::curso));
    chat.hastaQueCalle(m);
    m.peorTurnoMs = m.totalMs = 0;
    for (qsizetype hasta = 2 * paso; hasta < texto.size() + paso; hasta += paso)
        chat.turno(m, [&] { chat.respuesta->actualizar(burbuja(texto.left(hasta), EstadoDelTurno::curso), {}); });
    chat.turno(m, [&] { chat.respuesta->actualizar(burbuja(texto, EstadoDelTurno::listo), {}); });
    chat.hastaQueCalle(m);
    m.memoriaKb = kilobytesEnUso() - antes;
    return m;
}

// Runs this program for one way and size, and reads back the memory it took.
qint64 memoriaAparte(const medida::Metas &metas, const char *como, int cuanto)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList {QString::fromLatin1(como), QString::number(cuanto)}
                + (metas.corto() ? QStringList {QStringLiteral("--corto")} : QStringList()));
    p.waitForFinished(-1);
    bool leida = false;
    const qint64 kb = p.readAllStandardOutput().trimmed().toLongLong(&leida);
    metas.exigir(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && leida,
                 "la memoria no se midió en su proceso");
    return kb;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto())
        piezas = 20;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    fuentes::registrar();
    entera(200); // fonts and caches warm
    if (const QStringList args = app.arguments(); args.size() == 3) {
        const int cuanto = args[2].toInt(); // paragraphs, or the one paragraph's characters
        const Medida m = args[1] == u"entera"    ? entera(cuanto)
                         : args[1] == u"parrafo" ? entera(parrafoDe(cuanto))
                                                 : enPiezas(cuanto);
        std::printf("%lld\n", static_cast<long long>(m.memoriaKb));
        return 0;
    }

    const int kLarga = metas.corto() ? 1'000 : 20'000, kCorta = kLarga / 10;
    const double bytes = respuestaDe(kLarga).toUtf8().size();
    const Medida larga = entera(kLarga);
    const Medida corta = entera(kCorta);
    std::printf("Respuesta de %d párrafos (%.0f KB) abierta entera: peor turno %.0f ms (objetivo 100 ms, x%.2f; "
                "%.0f ms con %d párrafos, x%.2f), %.0f ms en total\n",
                kLarga, bytes / 1024, larga.peorTurnoMs, larga.peorTurnoMs / 100, corta.peorTurnoMs, kCorta,
                larga.peorTurnoMs / corta.peorTurnoMs, larga.totalMs);
    const qint64 ventana = memoriaAparte(metas, "entera", 1);
    const qint64 abierta = memoriaAparte(metas, "entera", kLarga) - ventana;
    const qint64 llegada = memoriaAparte(metas, "piezas", kLarga) - ventana;
    const int largo = respuestaDe(kLarga).size();
    const double bytesDelParrafo = parrafoDe(largo).toUtf8().size();
    const qint64 unParrafo = memoriaAparte(metas, "parrafo", largo) - ventana;
    std::printf("Memoria de la respuesta (la ventana con una respuesta de un párrafo, %lld KB, aparte): abierta "
                "entera %lld KB, x%.1f su texto; llegada en piezas %lld KB, x%.1f; la de un solo párrafo del mismo "
                "largo, abierta entera, %lld KB, x%.1f (objetivo x10)\n",
                static_cast<long long>(ventana), static_cast<long long>(abierta), abierta * 1024 / bytes,
                static_cast<long long>(llegada), llegada * 1024 / bytes, static_cast<long long>(unParrafo),
                unParrafo * 1024 / bytesDelParrafo);

    const Medida piezasLarga = enPiezas(kLarga), piezasCorta = enPiezas(kCorta);
    std::printf("La misma en %d piezas hasta terminar: peor turno %.0f ms (objetivo 100 ms, x%.2f; %.0f ms con %d "
                "párrafos, x%.2f), %.0f ms en total\n",
                piezas, piezasLarga.peorTurnoMs, piezasLarga.peorTurnoMs / 100, piezasCorta.peorTurnoMs, kCorta,
                piezasLarga.peorTurnoMs / piezasCorta.peorTurnoMs, piezasLarga.totalMs);
    const medida::Meta unTurno = medida::comoMucho(100, medida::Unidad::ms), diezVeces = medida::comoMucho(10);
    metas.fila(QStringLiteral("respuesta de %1 párrafos abierta entera: peor turno").arg(medida::cifra(kLarga)), unTurno,
               larga.peorTurnoMs);
    metas.fila(QStringLiteral("la misma llegando en %1 piezas: peor turno").arg(piezas), unTurno,
               piezasLarga.peorTurnoMs);
    metas.fila(QStringLiteral("memoria de la respuesta abierta entera frente a su texto"), diezVeces,
               abierta * 1024 / bytes);
    metas.fila(QStringLiteral("memoria de la respuesta llegada en piezas frente a su texto"), diezVeces,
               llegada * 1024 / bytes);
    metas.fila(QStringLiteral("memoria de una respuesta de un solo párrafo del mismo largo frente a su texto"),
               diezVeces, unParrafo * 1024 / bytesDelParrafo);
    return metas.estado();
}
