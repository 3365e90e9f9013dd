#include "voz/canal_de_voz.h"

#include "voz/la_voz.h"

namespace anfitrion {

CanalDeVoz::CanalDeVoz(LaVoz *voz, QObject *parent) : QObject(parent), voz_(voz)
{
    setObjectName(QStringLiteral("quira/voz"));
    connect(voz, &LaVoz::termino, this, [this](const QString &id) {
        enviar({.metodo = QStringLiteral("termino"), .valor = id});
    });
}

CanalDeVoz::~CanalDeVoz()
{
    entregar();
}

void CanalDeVoz::llamar(quint64 id, const QString &metodo, const QVariant &argumento)
{
    // The reader may work on a thread of its own: it is called there, and the reply,
    // which does not depend on it, goes at once. Without its reader the host can no
    // longer answer: the call completes empty.
    Mensaje respuesta {.respuestaA = id};
    if (metodo == QLatin1String("leer")) {
        if (LaVoz *voz = voz_) {
            QMetaObject::invokeMethod(voz, [voz, argumento] { voz->leer(argumento); });
            respuesta.valor = true;
        }
    } else if (metodo == QLatin1String("callar")) {
        if (LaVoz *voz = voz_)
            QMetaObject::invokeMethod(voz, [voz] { voz->callar(); });
    } else {
        respuesta.implementado = false;
    }
    enviar(std::move(respuesta));
}

void CanalDeVoz::enviar(Mensaje mensaje)
{
    pendientes_.append(std::move(mensaje));
    if (pendientes_.size() == 1)
        QMetaObject::invokeMethod(this, &CanalDeVoz::entregar, Qt::QueuedConnection);
}

void CanalDeVoz::entregar()
{
    // A receiver may call again while this runs: its messages join the same round.
    while (!pendientes_.isEmpty()) {
        const Mensaje m = pendientes_.takeFirst();
        if (m.respuestaA)
            emit respondido(*m.respuestaA, m.implementado, m.valor);
        else
            emit llamado(m.metodo, m.valor);
    }
}

} // namespace anfitrion
