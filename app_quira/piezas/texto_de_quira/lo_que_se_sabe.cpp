/*
 * Keeps what the normativa and compendio services say about articles, norms and names in one
 * process-wide Sabido, so that link targets can be filled in without asking twice. resolver first
 * learns what a turn's labels already tie together. It then requests, in parallel, the article ids
 * and names the targets still lack. conLoSabido rewrites targets from the cache without waiting.
 * Every fetch goes through una, which shares one request per key and forgets the key only when the
 * result is empty.
 */
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"

#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/normativa/normativa_api.h"
#include "app_quira/texto/lo_leido.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/pendiente.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

using lo_leido::Destino;

namespace {

// An article's norm slug and number, learned from its id.
struct ArticuloSabido
{
    QString norma;
    QString numero;
};

// The process-wide maps; only ever added to, except that a request that found
// nothing or failed leaves `pedidos`.
struct Sabido
{
    // The requests in flight and those that succeeded, by key; each holds a
    // PendienteDe<std::optional<T>> of the record its key names.
    QHash<QString, std::shared_ptr<void>> pedidos;
    QHash<qint64, ArticuloSabido> resueltos;
    // By the comparison key of a name: the slug, or none when no single norm has it.
    QHash<QString, std::optional<QString>> porNombre;
    // By "norma|numero": whether the article was found. A request that failed is also stored as
    // false.
    QHash<QString, bool> existentes;
    // The comparison keys already worked out: the cache is applied at every frame.
    QHash<QString, QString> claves;
};

Sabido &sabido()
{
    // A function-local static, created on first use and shared by every caller.
    static Sabido s;
    return s;
}

QString claveDelNombre(const QString &nombre)
{
    QHash<QString, QString> &claves = sabido().claves;
    auto it = claves.constFind(nombre);
    // Each name's key is computed once and then reused.
    if (it == claves.cend())
        it = claves.insert(nombre, lo_leido::igualQue(nombre));
    return *it;
}

QString existente(const QString &norma, const QString &numero)
{
    // For example, norm "abc" and number "5" give "abc|5".
    return norma + u'|' + numero;
}

// One request per key: a caller that arrives while it runs, or after it succeeded,
// shares its result. Nothing found or a failure (logged) gives none and frees the key.
template <typename T>
QCoro::Task<std::optional<T>> una(QString clave, std::function<QCoro::Task<std::optional<T>>()> pedir)
{
    using Comun = PendienteDe<std::optional<T>>;
    QHash<QString, std::shared_ptr<void>> &pedidos = sabido().pedidos;
    // An entry is either a request still running or one that succeeded. Both are awaited through
    // the shared PendienteDe.
    if (const auto it = pedidos.constFind(clave); it != pedidos.cend()) {
        typename Comun::Espera espera {std::static_pointer_cast<Comun>(*it)};
        co_return co_await espera;
    }
    auto comun = std::make_shared<Comun>();
    // The key is inserted before the first co_await, so a caller that arrives while the request
    // runs finds it.
    pedidos.insert(clave, comun);
    std::optional<T> r;
    try {
        auto tarea = pedir();
        r = co_await std::move(tarea);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    // An empty result frees the key, so the next call asks again. terminar still wakes every
    // waiter, and each gets none.
    if (!r)
        sabido().pedidos.remove(clave);
    comun->terminar(r);
    co_return r;
}

template <typename T>
QCoro::Task<std::optional<T>> datos(QCoro::Task<ResponseModel<T>> pedido)
{
    const ResponseModel<T> respuesta = co_await std::move(pedido);
    co_return respuesta.data();
}

// The one norm whose name has the key, among the first 20 the search finds; kept,
// none included. A failure reaches the caller, and nothing is kept.
QCoro::Task<std::optional<QString>> buscarSlug(QString nombre, QString clave)
{
    auto busqueda = LoQueSeSabe::normativa().buscar(nombre, 20);
    const ResponseModel<NormativaResultado> respuesta = co_await std::move(busqueda);
    std::optional<QString> slug;
    // `++iguales == 1` keeps only the first matching row's slug but keeps counting. If two of 20
    // rows match, iguales is 2 and the slug is dropped.
    int iguales = 0;
    if (respuesta.data())
        for (const NormativaFila &fila : respuesta.data()->filas())
            if (claveDelNombre(fila.nombre()) == clave && ++iguales == 1)
                slug = fila.norma();
    if (iguales != 1)
        slug.reset();
    // Stored even when empty, so the name is not searched again. This is reached only when the
    // search returned.
    sabido().porNombre.insert(clave, slug);
    co_return slug;
}

QCoro::Task<> aprenderArticulo(qint64 id)
{
    auto pedido = LoQueSeSabe::articuloPorId(id);
    const std::optional<Articulo> a = co_await std::move(pedido);
    // An article with an empty number does not go into resueltos.
    if (a && !a->numero().isEmpty())
        sabido().resueltos.insert(id, {a->norma(), a->numero()});
}

QCoro::Task<> aprenderNombre(QString nombre)
{
    auto pedido = LoQueSeSabe::slugDeLaNorma(std::move(nombre));
    // The result goes into porNombre inside buscarSlug; here only the wait matters.
    co_await std::move(pedido);
}

QCoro::Task<> saberSiExiste(QString norma, QString numero)
{
    auto pedido = LoQueSeSabe::articulo(norma, numero);
    const std::optional<Articulo> a = co_await std::move(pedido);
    sabido().existentes.insert(existente(norma, numero), a.has_value());
}

} // namespace

QCoro::Task<bool> LoQueSeSabe::resolver(QList<Destino> destinos, std::optional<RotulosDelTurno> rotulos)
{
    Sabido &s = sabido();
    bool cambio = false;
    if (rotulos) {
        for (const RotuloDeArticulo &a : rotulos->articulosPorId())
            if (a.idPedido() && !s.resueltos.contains(*a.idPedido())) {
                s.resueltos.insert(*a.idPedido(), {a.norma().norma(), a.numero()});
                cambio = true;
            }
        // A name is learned only when the labels tie it to one slug.
        QHash<QString, QSet<QString>> slugs;
        QStringList orden;
        const auto anotar = [&](const RotuloDeNorma &n) {
            const QString clave = claveDelNombre(n.nombre());
            if (clave.isEmpty())
                return;
            if (!slugs.contains(clave))
                orden.append(clave);
            slugs[clave].insert(n.norma());
        };
        for (const RotuloDeNorma &n : rotulos->normas())
            anotar(n);
        for (const RotuloDeArticulo &a : rotulos->articulos())
            anotar(a.norma());
        // Walking `orden` learns names in the order they were first seen. A key tied to two slugs
        // is skipped, and a known key is never replaced.
        for (const QString &clave : std::as_const(orden))
            if (slugs.value(clave).size() == 1 && !s.porNombre.contains(clave)) {
                s.porNombre.insert(clave, *slugs.value(clave).cbegin());
                cambio = true;
            }
    }

    QList<qint64> ids;
    QStringList nombres;
    QSet<qint64> idsVistos;
    QSet<QString> clavesVistas;
    for (const Destino &d : std::as_const(destinos)) {
        if (d.idArticulo && !s.resueltos.contains(*d.idArticulo) && !idsVistos.contains(*d.idArticulo)) {
            idsVistos.insert(*d.idArticulo);
            ids.append(*d.idArticulo);
        }
        // A name is looked up only for targets that still have no norm.
        if (d.nombreDeLaNorma && !d.norma) {
            const QString clave = claveDelNombre(*d.nombreDeLaNorma);
            if (!s.porNombre.contains(clave) && !clavesVistas.contains(clave)) {
                clavesVistas.insert(clave);
                nombres.append(*d.nombreDeLaNorma);
            }
        }
    }
    if (ids.isEmpty() && nombres.isEmpty())
        co_return cambio;

    // All at once, then waited for together.
    std::vector<QCoro::Task<>> pedidos;
    for (const qint64 id : std::as_const(ids))
        pedidos.push_back(aprenderArticulo(id));
    for (const QString &nombre : std::as_const(nombres))
        pedidos.push_back(aprenderNombre(nombre));
    for (QCoro::Task<> &p : pedidos)
        co_await std::move(p);
    // True once any request was made, even if none of them taught anything.
    co_return true;
}

QList<Destino> LoQueSeSabe::conLoSabido(const QList<Destino> &destinos)
{
    const Sabido &s = sabido();
    QList<Destino> r;
    r.reserve(destinos.size());
    for (const Destino &d : destinos) {
        // A resolved id wins over a name. Its label becomes "Art. " plus the number, so number 12
        // gives "Art. 12".
        if (d.idArticulo) {
            if (const auto it = s.resueltos.constFind(*d.idArticulo); it != s.resueltos.cend()) {
                Destino c = d;
                c.norma = it->norma;
                c.numero = it->numero;
                c.rotulo = QStringLiteral("Art. ") + it->numero;
                r.append(std::move(c));
                continue;
            }
        }
        // The empty check skips building the key when no name has been learned. A name stored with
        // no slug leaves the target unchanged.
        if (d.nombreDeLaNorma && !d.norma && !s.porNombre.isEmpty()) {
            const auto it = s.porNombre.constFind(claveDelNombre(*d.nombreDeLaNorma));
            if (it != s.porNombre.cend() && it->has_value()) {
                Destino c = d;
                c.norma = **it;
                r.append(std::move(c));
                continue;
            }
        }
        r.append(d);
    }
    return r;
}

QList<Destino> LoQueSeSabe::sinRepetir(const QList<Destino> &destinos)
{
    QList<Destino> r;
    QSet<QString> vistas;
    vistas.reserve(destinos.size());
    for (const Destino &d : destinos) {
        // Two targets with different claves that resolve to the same norm and number count as one;
        // the first is kept.
        const QString identidad = d.norma && d.numero ? *d.norma + u'|' + *d.numero : d.clave;
        if (!vistas.contains(identidad)) {
            vistas.insert(identidad);
            r.append(d);
        }
    }
    return r;
}

std::optional<bool> LoQueSeSabe::existe(const QString &norma, const QString &numero)
{
    const QHash<QString, bool> &existentes = sabido().existentes;
    const auto it = existentes.constFind(existente(norma, numero));
    // None means the article has not been checked yet.
    return it == existentes.cend() ? std::nullopt : std::optional<bool>(*it);
}

QCoro::Task<QList<bool>> LoQueSeSabe::comprobar(QString norma, QStringList numeros)
{
    // The answer follows the deduplicated list, so passing "3", "3", "4" gives two booleans.
    numeros.removeDuplicates();
    std::vector<QCoro::Task<>> pedidos;
    for (const QString &n : std::as_const(numeros))
        if (!existe(norma, n))
            pedidos.push_back(saberSiExiste(norma, n));
    for (QCoro::Task<> &p : pedidos)
        co_await std::move(p);
    QList<bool> r;
    for (const QString &n : std::as_const(numeros))
        r.append(existe(norma, n).value_or(false));
    co_return r;
}

QCoro::Task<std::optional<Articulo>> LoQueSeSabe::articulo(QString norma, QString numero)
{
    // Each kind of record has its own prefix, so records of different kinds never share a key in
    // pedidos.
    return una<Articulo>(QStringLiteral("art|") + norma + u'|' + numero,
                         [norma, numero] { return datos(normativa().articulo(norma, numero)); });
}

QCoro::Task<std::optional<Articulo>> LoQueSeSabe::articuloPorId(qint64 id)
{
    return una<Articulo>(QStringLiteral("art#") + QString::number(id),
                         [id] { return datos(normativa().articuloPorId(id)); });
}

QCoro::Task<std::optional<NormativaNorma>> LoQueSeSabe::norma(QString norma)
{
    return una<NormativaNorma>(QStringLiteral("norma|") + norma,
                               [norma] { return datos(normativa().norma(norma, true)); });
}

QCoro::Task<std::optional<FichaDeResolucion>> LoQueSeSabe::ficha(qint64 idActuacion)
{
    return una<FichaDeResolucion>(QStringLiteral("ficha|") + QString::number(idActuacion),
                                  [idActuacion] { return compendio().ficha(idActuacion); });
}

QCoro::Task<std::optional<ConsultaFicha>> LoQueSeSabe::consulta(qint64 idConsulta)
{
    return una<ConsultaFicha>(QStringLiteral("consulta|") + QString::number(idConsulta),
                              [idConsulta] { return datos(normativa().consulta(idConsulta)); });
}

QCoro::Task<std::optional<QString>> LoQueSeSabe::slugDeLaNorma(QString nombre)
{
    const QString clave = claveDelNombre(nombre);
    // A stored answer returns at once, including a stored none.
    if (const auto it = sabido().porNombre.constFind(clave); it != sabido().porNombre.cend())
        co_return *it;
    // One search per name at a time: every event of a turn being written resolves its
    // targets again, long before the first search is back.
    auto busqueda = una<QString>(QStringLiteral("nombre|") + clave, [nombre, clave] { return buscarSlug(nombre, clave); });
    co_return co_await std::move(busqueda);
}

const NormativaApi &LoQueSeSabe::normativa()
{
    // Created on the first call and shared by every request after it.
    static const NormativaApi api;
    return api;
}

const CompendioCausa &LoQueSeSabe::compendio()
{
    static const CompendioCausa api(false);
    return api;
}
