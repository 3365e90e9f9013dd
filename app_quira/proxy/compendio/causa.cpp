/*
 * Reads a court case from JSON and answers questions about its rulings by vuelta. Each query works
 * on resoluciones_ in record order and selects through cuales. Most start from ultimaVuelta, so a
 * case without rulings counts as vuelta 1 and gives empty lists. porVuelta orders each vuelta by
 * date, then by stage. deInstancia looks back to earlier vueltas when the current one has no
 * first-instance ruling.
 */
#include "app_quira/proxy/compendio/causa.h"

#include "app_services/common/campos.h"

#include <QDate>

#include <algorithm>

namespace {

// On one date the lower court's ruling comes before the appeal, and that before the cassation.
int rangoDeEtapa(const Resolucion &r)
{
    // Cassation is tested first, so a ruling that reported both cassation and appeal ranks 2.
    if (r.esCasacion())
        return 2;
    if (r.esApelacion())
        return 1;
    return 0;
}

QList<Resolucion> cuales(const QList<Resolucion> &todas, auto &&condicion)
{
    QList<Resolucion> r;
    // copy_if keeps the record order of the rulings that match.
    std::copy_if(todas.cbegin(), todas.cend(), std::back_inserter(r), condicion);
    return r;
}

} // namespace

Hito Hito::fromJson(const Json &j)
{
    Hito h;
    h.fecha_ = campos::fecha(j, u"Fecha");
    h.que_ = campos::texto(j, u"Que");
    h.idActuacion_ = j.entero(u"IdActuacion");
    h.esResolucion_ = j.logico(u"EsResolucion");
    return h;
}

Causa Causa::fromJson(const Json &j)
{
    Causa c;
    c.causa_ = campos::texto(j, u"Causa");
    // The caratula is optional; without it, actor and demandado stay none.
    if (const auto caratula = j.objeto(u"Caratula")) {
        c.actor_ = caratula->texto(u"Actor");
        c.demandado_ = caratula->texto(u"Demandado");
    }
    c.tribunal_ = j.texto(u"Tribunal");
    c.tribunalCorto_ = j.texto(u"TribunalCorto");
    c.categorias_ = campos::textos(j, u"Categorias");
    c.estadoDeCasacion_ = j.texto(u"EstadoDeCasacion");
    c.archivada_ = j.logico(u"Archivada");
    c.resultadoDelRecurso_ = j.texto(u"ResultadoDelRecurso");
    c.resultadoDeLaDemanda_ = j.texto(u"ResultadoDeLaDemanda");
    c.resultadoDeLaApelacion_ = j.texto(u"ResultadoDeLaApelacion");
    c.rotulos_ = Rotulos::fromJson(j.objeto(u"Rotulos"));
    c.fechaPrimera_ = campos::fecha(j, u"FechaPrimera");
    c.resoluciones_ = campos::registros<Resolucion>(j, u"Resoluciones");
    c.cronologia_ = campos::registros<Hito>(j, u"Cronologia");
    c.avisos_ = campos::textos(j, u"Avisos");
    c.tipoAccion_ = j.texto(u"TipoAccion");
    c.materia_ = j.texto(u"Materia");
    c.entidad_ = j.texto(u"Entidad");
    c.sinResoluciones_ = j.logico(u"SinResoluciones");
    c.expediente_ = campos::registro<ExpedienteDeLaCausa>(j, u"Expediente");
    return c;
}

qint64 Causa::ultimaVuelta() const
{
    // Starting at 1 means that no rulings, or only rulings of vuelta 0 or below, still give 1.
    qint64 ultima = 1;
    for (const Resolucion &r : resoluciones_)
        ultima = std::max(ultima, r.vuelta());
    return ultima;
}

QList<Resolucion> Causa::deLaVueltaActual() const
{
    const qint64 actual = ultimaVuelta();
    return cuales(resoluciones_, [actual](const Resolucion &r) { return r.vuelta() == actual; });
}

QList<Resolucion> Causa::deInstancia() const
{
    const QList<Resolucion> deEsta = cuales(deLaVueltaActual(), [](const Resolucion &r) { return r.esDeInstancia(); });
    // First-instance rulings of the current vuelta win even when a cassation annulled them.
    if (!deEsta.isEmpty())
        return deEsta;
    // A cassation that annulled the appeal sends the case back to the appeal, not to a
    // new trial: the lower court's ruling of the round before still stands, unless a
    // cassation annulled that one too.
    QList<Resolucion> enPie; // those of the latest round seen, in the record's order
    for (const Resolucion &r : resoluciones_) {
        // Skips rulings that are not first instance, those annulled, and those older than the
        // vuelta held. E.g. A (vuelta 1, instance), B (vuelta 2, instance, casadaPor set) and C
        // (vuelta 3, appeal): B is skipped, so A is returned.
        if (!r.esDeInstancia() || r.casadaPor() || (!enPie.isEmpty() && r.vuelta() < enPie.first().vuelta()))
            continue;
        // A ruling of a later vuelta replaces everything kept, so only the latest vuelta remains.
        if (!enPie.isEmpty() && r.vuelta() > enPie.first().vuelta())
            enPie.clear();
        enPie.append(r);
    }
    return enPie;
}

std::optional<Resolucion> Causa::laDeInstancia() const
{
    const QList<Resolucion> r = deInstancia();
    if (r.isEmpty())
        return std::nullopt;
    // The first one in record order.
    return r.first();
}

QList<Resolucion> Causa::deApelacion() const
{
    return cuales(deLaVueltaActual(), [](const Resolucion &r) { return r.esApelacion(); });
}

QList<Resolucion> Causa::deCasacion() const
{
    return cuales(deLaVueltaActual(), [](const Resolucion &r) { return r.esCasacion(); });
}

QList<Causa::Vuelta> Causa::porVuelta() const
{
    QList<qint64> vueltas;
    for (const Resolucion &r : resoluciones_)
        if (!vueltas.contains(r.vuelta()))
            vueltas.append(r.vuelta());
    // Distinct vueltas, ascending: e.g. rulings of vueltas 2, 1, 2 give [1, 2].
    std::sort(vueltas.begin(), vueltas.end());

    // An undated ruling counts as of the first of January of 9999: after every dated one.
    const QDateTime sinFecha(QDate(9999, 1, 1), QTime(0, 0));
    auto antes = [&sinFecha](const Resolucion &a, const Resolucion &b) {
        const QDateTime fa = a.fecha().value_or(sinFecha), fb = b.fecha().value_or(sinFecha);
        if (fa != fb)
            return fa < fb;
        // Equal dates are decided by stage; equal date and stage keep record order through
        // stable_sort.
        return rangoDeEtapa(a) < rangoDeEtapa(b);
    };
    QList<Vuelta> r;
    for (qint64 v : vueltas) {
        Vuelta vuelta {cuales(resoluciones_, [v](const Resolucion &x) { return x.vuelta() == v; }), v};
        std::stable_sort(vuelta.resoluciones.begin(), vuelta.resoluciones.end(), antes);
        r.append(std::move(vuelta));
    }
    return r;
}

std::optional<QDateTime> Causa::casacionQueAbrio(qint64 vuelta) const
{
    for (const Resolucion &r : resoluciones_)
        if (r.vuelta() == vuelta - 1 && r.casadaPor())
            return r.casadaPor()->fecha();
    return std::nullopt;
}

bool Causa::soloDeLaCorte() const
{
    // all_of is true on an empty list, so the emptiness test makes a case without rulings give
    // false.
    return !resoluciones_.isEmpty()
        && std::all_of(resoluciones_.cbegin(), resoluciones_.cend(),
                       [](const Resolucion &r) { return r.esConstitucional(); });
}
