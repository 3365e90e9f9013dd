#include "voz/canal_de_voz.h"

#include "voz/la_voz.h"

namespace voz {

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
    Mensaje respuesta {.respuestaA = id};
    if (metodo == QLatin1String("leer")) {
        // Without its reader the host can no longer answer: the call completes empty.
        if (voz_)
            respuesta.valor = voz_->leer(argumento);
    } else if (metodo == QLatin1String("callar")) {
        if (voz_)
            voz_->callar();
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

} // namespace voz
