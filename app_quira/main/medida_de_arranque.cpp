#include "app_quira/main/medida_de_arranque.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace medida_de_arranque {

namespace {

class Vigia : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !visto_) {
            visto_ = true;
            // Once this paint has reached the screen: the window's buffer is handed
            // over after the paint event, and on X11 the server takes it in its own
            // time. Asking it where the pointer is waits for its answer, which comes
            // after every request sent before it. Offscreen nothing is asked.
            QTimer::singleShot(0, [] {
                QCursor::pos();
                QFile estado(QStringLiteral("/proc/self/status"));
                QByteArray pico = "0";
                if (estado.open(QIODevice::ReadOnly))
                    for (const QByteArray &linea : estado.readAll().split('\n'))
                        if (linea.startsWith("VmHWM:"))
                            pico = linea.mid(6).trimmed().split(' ').first();
                std::printf("primer cuadro %s\n", pico.constData());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool visto_ = false;
};

} // namespace

void alPrimerCuadro(QWidget *pagina)
{
    if (qEnvironmentVariableIntValue("QUIRA_MEDIR_ARRANQUE") != 1)
        return;
    pagina->installEventFilter(new Vigia(pagina));
}

} // namespace medida_de_arranque
