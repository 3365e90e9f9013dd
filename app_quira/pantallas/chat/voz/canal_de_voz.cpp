#include "app_quira/pantallas/chat/voz/canal_de_voz.h"

#include "app_services/common/fallas.h"

#include <QCoro/QCoroFuture>

namespace en_voz_alta {

const QString CanalDeVoz::kNombre = QStringLiteral("quira/voz");

namespace {

// The two ways a call can fail, named as the error log knows them.
Falla noImplementado(const QString &metodo)
{
    return Falla(QStringLiteral("MissingPluginException"),
                 QStringLiteral("No implementation found for method %1 on channel %2").arg(metodo, CanalDeVoz::kNombre));
}

Falla sinRespuesta(const QString &metodo)
{
    return Falla(QStringLiteral("PlatformException"),
                 QStringLiteral("The channel %1 went before it replied to %2").arg(CanalDeVoz::kNombre, metodo));
}

} // namespace

CanalDeVoz::CanalDeVoz(QObject *canal, QObject *parent) : QObject(parent), canal_(canal)
{
    if (!canal_)
        return;
    // By name: the host's class is not known here.
    connect(canal_, SIGNAL(respondido(quint64, bool, QVariant)), this, SLOT(alResponder(quint64, bool, QVariant)));
    connect(canal_, SIGNAL(llamado(QString, QVariant)), this, SIGNAL(llamado(QString, QVariant)));
    connect(canal_, &QObject::destroyed, this, &CanalDeVoz::soltarTodas);
}

CanalDeVoz::~CanalDeVoz()
{
    soltarTodas();
}

QCoro::Task<QVariant> CanalDeVoz::llamar(QString metodo, QVariant argumento)
{
    const quint64 id = ++siguiente_;
    auto promesa = std::make_shared<Promesa>();
    promesa->start();
    const QFuture<std::optional<Respuesta>> futuro = promesa->future();
    pendientes_.insert(id, promesa);
    // The host may reply before the call returns; the promise is already waiting for it.
    const bool llamado = canal_ && QMetaObject::invokeMethod(canal_, "llamar", Qt::DirectConnection,
                                                              Q_ARG(quint64, id), Q_ARG(QString, metodo),
                                                              Q_ARG(QVariant, argumento));
    if (!llamado)
        completar(id, Respuesta {false, {}});

    // Nothing of this object is touched past this point: it may be gone by then.
    const std::optional<Respuesta> respuesta = co_await futuro;
    if (!respuesta)
        throw sinRespuesta(metodo);
    if (!respuesta->implementado)
        throw noImplementado(metodo);
    co_return respuesta->valor;
}

void CanalDeVoz::alResponder(quint64 id, bool implementado, const QVariant &valor)
{
    completar(id, Respuesta {implementado, valor});
}

void CanalDeVoz::completar(quint64 id, std::optional<Respuesta> respuesta)
{
    const std::shared_ptr<Promesa> promesa = pendientes_.take(id);
    if (!promesa) // a reply to no call of ours, or a second one
        return;
    promesa->addResult(std::move(respuesta));
    promesa->finish();
}

void CanalDeVoz::soltarTodas()
{
    for (const quint64 id : pendientes_.keys())
        completar(id, std::nullopt);
}

} // namespace en_voz_alta
