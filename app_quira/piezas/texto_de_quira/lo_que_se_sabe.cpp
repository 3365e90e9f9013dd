#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"

#include "app_quira/proxy/normativa/normativa_api.h"
#include "app_services/runtime/errores.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace {

QString clave(const QString &norma, const QString &numero)
{
    return norma + u'|' + numero;
}

QHash<QString, bool> &existentes()
{
    static QHash<QString, bool> r;
    return r;
}

// Numbers asked and not answered yet: a second answer citing them does not ask again.
QSet<QString> &enCurso()
{
    static QSet<QString> r;
    return r;
}

QCoro::Task<> preguntar(QString norma, QString numero)
{
    const QString k = clave(norma, numero);
    bool hay = false;
    try {
        const auto respuesta = co_await LoQueSeSabe::normativa().articulo(norma, numero);
        hay = respuesta.data().has_value();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    existentes().insert(k, hay);
    enCurso().remove(k);
}

} // namespace

std::optional<bool> LoQueSeSabe::existe(const QString &norma, const QString &numero)
{
    const auto it = existentes().constFind(clave(norma, numero));
    return it == existentes().cend() ? std::nullopt : std::optional<bool>(*it);
}

QCoro::Task<> LoQueSeSabe::comprobar(QString norma, QStringList numeros)
{
    numeros.removeDuplicates();
    std::vector<QCoro::Task<>> pedidos;
    for (const QString &n : numeros) {
        const QString k = clave(norma, n);
        if (existe(norma, n) || enCurso().contains(k))
            continue;
        enCurso().insert(k);
        pedidos.push_back(preguntar(norma, n));
    }
    for (QCoro::Task<> &p : pedidos)
        co_await std::move(p);
}

const NormativaApi &LoQueSeSabe::normativa()
{
    static const NormativaApi api;
    return api;
}
