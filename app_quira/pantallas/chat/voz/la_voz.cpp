#include "app_quira/pantallas/chat/voz/la_voz.h"

#include "app_quira/pantallas/chat/voz/canal_de_voz.h"
#include "app_quira/texto/texto_limpio.h"
#include "app_services/runtime/errores.h"

#include <QVariantMap>

#include <memory>

namespace en_voz_alta {

namespace {

// What lives for the process: the channel, the readings asked for and the current one.
struct Estado
{
    std::unique_ptr<CanalDeVoz> canal = std::make_unique<CanalDeVoz>(nullptr);
    qint64 contador = 0;
    std::optional<QString> actual; // the id of the current reading
    bool escuchando = false;       // the handler of the host's calls is installed
};

Estado &estado()
{
    static Estado *e = new Estado; // readings may end after the window
    return *e;
}

// The host reports the end of each reading with its id. A replaced reading ends with
// its own id, which is not the current one: only the current one clears `leyendo`.
void alLlamar(const QString &metodo, const QVariant &argumento)
{
    Estado &e = estado();
    if (metodo != QStringLiteral("termino") || !e.actual || argumento.typeId() != QMetaType::QString
        || argumento.toString() != *e.actual)
        return;
    e.actual.reset();
    LaVoz::leyendo().poner(std::nullopt);
}

void escuchar()
{
    Estado &e = estado();
    if (e.escuchando)
        return;
    e.escuchando = true;
    QObject::connect(e.canal.get(), &CanalDeVoz::llamado, e.canal.get(), &alLlamar);
}

} // namespace

void LaVoz::usarCanal(QObject *canal)
{
    Estado &e = estado();
    e.canal = std::make_unique<CanalDeVoz>(canal); // a call still waiting on the old one fails
    e.escuchando = false;
}

Valor<std::optional<QString>> &LaVoz::leyendo()
{
    static auto *valor = new Valor<std::optional<QString>>;
    return *valor;
}

QCoro::Task<> LaVoz::leer(QString texto)
{
    Estado &e = estado();
    escuchar();
    const QString id = QStringLiteral("v") + QString::number(++e.contador);
    e.actual = id;
    leyendo().poner(texto);
    const QVariantMap argumento {{QStringLiteral("texto"), texto_limpio::textoLimpio(texto)},
                                 {QStringLiteral("id"), id},
                                 {QStringLiteral("idioma"), QStringLiteral("es-EC")}};
    try {
        co_await e.canal->llamar(QStringLiteral("leer"), argumento);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (e.actual == id) {
            e.actual.reset();
            leyendo().poner(std::nullopt);
        }
    }
}

QCoro::Task<> LaVoz::callar()
{
    Estado &e = estado();
    e.actual.reset();
    leyendo().poner(std::nullopt);
    try {
        co_await e.canal->llamar(QStringLiteral("callar"));
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

} // namespace en_voz_alta
