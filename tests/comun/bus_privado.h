/*
 * Starts a private dbus-daemon for one test, reads the address it prints and hands out named
 * connections to that bus. The destructor closes those connections by name before it kills the
 * daemon. When no services are wanted, a minimal configuration written into a temporary folder
 * makes the bus listen there and lets any peer send, own names and receive. A failed start leaves
 * the address empty, and listo reports that.
 */
#pragma once

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A session bus of its own for one test, so that no real desktop answers. Without
// services, nothing can be started on it either: a desktop without any keyring.
class BusPrivado
{
public:
    // deLaSesion runs the daemon with its stock session configuration, while ninguno uses the
    // minimal configuration written below.
    enum class Servicios { deLaSesion, ninguno };

    explicit BusPrivado(Servicios servicios = Servicios::deLaSesion)
    {
        QStringList argumentos {QStringLiteral("--nofork"), QStringLiteral("--print-address")};
        if (servicios == Servicios::ninguno) {
            const QString configuracion = carpeta_.filePath(QStringLiteral("bus.conf"));
            QFile f(configuracion);
            // If the configuration cannot be written, the daemon is never started and listo stays
            // false.
            if (!f.open(QIODevice::WriteOnly))
                return;
            f.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:tmpdir=" + carpeta_.path().toUtf8() + "</listen>"
                    "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                    "<allow own=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n");
            f.close();
            argumentos.append(QStringLiteral("--config-file=") + configuracion);
        } else {
            argumentos.append(QStringLiteral("--session"));
        }
        demonio_.start(QStringLiteral("dbus-daemon"), argumentos);
        // With --print-address the daemon writes its address as its first line of output, so once
        // output arrives the bus can take connections. Each wait has a 20-second ceiling.
        if (!demonio_.waitForStarted(20000) || !demonio_.waitForReadyRead(20000))
            return;
        direccion_ = QString::fromUtf8(demonio_.readLine()).trimmed();
    }
    ~BusPrivado()
    {
        for (const QString &n : nombres_)
            QDBusConnection::disconnectFromBus(n);
        demonio_.kill();
        demonio_.waitForFinished();
    }
    bool listo() const { return !direccion_.isEmpty(); }
    QString direccion() const { return direccion_; }
    QDBusConnection conexion(const QString &nombre)
    {
        // The name is recorded so that the destructor can disconnect it before the daemon dies.
        nombres_.append(nombre);
        return QDBusConnection::connectToBus(direccion_, nombre);
    }

private:
    QTemporaryDir carpeta_;
    QProcess demonio_;
    QString direccion_;
    QStringList nombres_;
};
