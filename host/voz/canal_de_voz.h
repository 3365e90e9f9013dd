#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

namespace anfitrion {

class LaVoz;

// The host's side of the speech channel "quira/voz". The app knows no host header: it
// finds `llamar`, `respondido` and `llamado` by name through the meta-object system.
// Everything the host says to the app (replies and its own calls) comes in order from
// the event loop, never from inside the app's call.
class CanalDeVoz : public QObject
{
    Q_OBJECT

public:
    explicit CanalDeVoz(LaVoz *voz, QObject *parent = nullptr);
    // What was not yet delivered is delivered now: an app that waits for a reply is
    // never left waiting by a host that is going away.
    ~CanalDeVoz() override;

    // Calls `metodo` of the host: "leer" (a map of "texto", "id" and "idioma"; replies
    // true) or "callar" (replies null). Any other method is not implemented.
    Q_INVOKABLE void llamar(quint64 id, const QString &metodo, const QVariant &argumento);

signals:
    // The reply to the `llamar` of `id`; `implementado` false: the host has no such method.
    void respondido(quint64 id, bool implementado, const QVariant &valor);
    // The host calls the app: "termino" with the id of a reading that ended.
    void llamado(const QString &metodo, const QVariant &argumento);

private:
    struct Mensaje
    {
        std::optional<quint64> respuestaA;  // none: a call of the host
        bool implementado = true;
        QString metodo;
        QVariant valor;
    };

    void enviar(Mensaje mensaje);
    void entregar();

    QPointer<LaVoz> voz_;
    QList<Mensaje> pendientes_;
};

} // namespace anfitrion
