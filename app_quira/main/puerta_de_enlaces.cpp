/*
 * Lets one running instance take links from later starts over a local socket. A later start calls
 * `entregar` before its event loop and writes one line ended by a newline. It waits at most
 * kEsperaMs each to connect and to write. The running instance calls `escuchar`, and `atender`
 * takes each connection, limits how many wait, times out silent ones and emits `llego` with the
 * line.
 */
#include "app_quira/main/puerta_de_enlaces.h"

#include "app_services/utilities/plazos.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int kEsperaMs = 1000;

} // namespace

QString PuertaDeEnlaces::nombrePorDefecto()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("quira.enlaces"));
}

PuertaDeEnlaces::PuertaDeEnlaces(QString nombre, QObject *parent) : QObject(parent), nombre_(std::move(nombre)) {}

bool PuertaDeEnlaces::entregar(const QString &enlace) const
{
    QLocalSocket socket;
    socket.connectToServer(nombre_);
    if (!socket.waitForConnected(kEsperaMs))
        return false;
    // Cut to kLargoMaximo bytes, so the receiver's limit of kLargoMaximo + 1 fits the line and its
    // ending newline.
    socket.write(enlace.toUtf8().left(kLargoMaximo) + '\n');
    const bool escrito = socket.waitForBytesWritten(kEsperaMs);
    socket.disconnectFromServer();
    return escrito;
}

bool PuertaDeEnlaces::escuchar()
{
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(servidor_, &QLocalServer::newConnection, this, &PuertaDeEnlaces::atender);
    if (servidor_->listen(nombre_))
        return true;
    // A socket left behind by a Quira that ended badly: nobody answers on it.
    if (servidor_->serverError() == QAbstractSocket::AddressInUseError && !entregar(QString())) {
        QLocalServer::removeServer(nombre_);
        return servidor_->listen(nombre_);
    }
    return false;
}

void PuertaDeEnlaces::atender()
{
    while (QLocalSocket *socket = servidor_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A later start sends its line at once: a connection that says nothing is
        // closed after a while, and beyond a few waiting ones at once.
        if (servidor_->findChildren<QLocalSocket *>().size() > kAbiertasMaximas) {
            socket->abort();
            continue;
        }
        QTimer::singleShot(Plazos::actuales().lineaDeEnlace, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // More bytes buffered than one full line can take means the message is too long,
            // whether or not a newline has come.
            if (socket->bytesAvailable() > kLargoMaximo + 1) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            // `chopped(1)` drops the newline. Only the first line is read before the socket
            // closes.
            const QByteArray linea = socket->readLine().chopped(1);
            socket->disconnectFromServer();
            emit llego(QString::fromUtf8(linea));
        });
    }
}
