/*
 * Parses a followed case and its court file from the service's JSON, reading nested objects
 * through campos::registro and lists through campos::registros. RadarFicha reads its RadarCausa
 * from the same object as its own fields, then adds the movements, the route and the judge of the
 * last draw. The porFecha helper gives date-ordered views without touching the stored lists.
 * conSilencio and conCausa make edited copies.
 */
#include "app_quira/proxy/radar/radar_ficha.h"

#include "app_services/common/campos.h"

#include <algorithm>

RadarJudicatura RadarJudicatura::fromJson(const Json &j)
{
    RadarJudicatura r;
    r.id_ = j.texto(u"Id");
    r.nombre_ = j.texto(u"Nombre");
    return r;
}

RadarParte RadarParte::fromJson(const Json &j)
{
    RadarParte p;
    p.tipo_ = j.texto(u"Tipo");
    p.nombre_ = j.texto(u"Nombre");
    p.representadoPor_ = j.texto(u"RepresentadoPor");
    p.esActor_ = campos::logicoOpcional(j, u"EsActor");
    return p;
}

RadarMovimiento RadarMovimiento::fromJson(const Json &j)
{
    RadarMovimiento m;
    m.id_ = j.entero(u"Id");
    m.fecha_ = campos::fecha(j, u"Fecha");
    m.detectadaEl_ = campos::fecha(j, u"DetectadaEl");
    m.tipo_ = j.texto(u"Tipo");
    m.detalle_ = j.texto(u"Detalle");
    m.tieneDocumento_ = j.logico(u"TieneDocumento");
    m.deLaPrimeraCarga_ = j.logico(u"DeLaPrimeraCarga");
    m.constanciaEs_ = j.texto(u"ConstanciaEs");
    return m;
}

RadarPaso RadarPaso::fromJson(const Json &j)
{
    RadarPaso p;
    p.judicatura_ = campos::registro<RadarJudicatura>(j, u"Judicatura");
    p.desde_ = campos::fecha(j, u"Desde");
    p.hasta_ = campos::fecha(j, u"Hasta");
    // A missing count reads as 0, while a missing DiasQuieta in RadarCausa stays absent.
    p.actuaciones_ = campos::entero(j, u"Actuaciones", 0);
    return p;
}

RadarCausa RadarCausa::fromJson(const Json &j)
{
    RadarCausa c;
    c.idJuicio_ = campos::texto(j, u"IdJuicio");
    c.materia_ = j.texto(u"Materia");
    c.tipoAccion_ = j.texto(u"TipoAccion");
    c.fechaIngreso_ = campos::fecha(j, u"FechaIngreso");
    c.judicatura_ = campos::registro<RadarJudicatura>(j, u"Judicatura");
    c.partes_ = campos::registros<RadarParte>(j, u"Partes");
    c.estado_ = j.texto(u"Estado");
    c.ultima_ = campos::registro<RadarMovimiento>(j, u"Ultima");
    c.cuantasActuaciones_ = campos::entero(j, u"CuantasActuaciones", 0);
    c.diasQuieta_ = j.entero(u"DiasQuieta");
    c.seSigueDesde_ = campos::fecha(j, u"SeSigueDesde");
    c.avisoDelSilencio_ = j.texto(u"AvisoDelSilencio");
    c.cargaEs_ = j.texto(u"CargaEs");
    c.vigilanciaEs_ = j.texto(u"VigilanciaEs");
    c.silencioEs_ = j.texto(u"SilencioEs");
    c.rondaEs_ = j.texto(u"RondaEs");
    c.sinRevisar_ = j.logico(u"SinRevisar");
    c.silenciadaDesde_ = campos::fecha(j, u"SilenciadaDesde");
    return c;
}

RadarCausa RadarCausa::conSilencio(const std::optional<QDateTime> &fecha) const
{
    RadarCausa c = *this;
    // An empty fecha clears the silence.
    c.silenciadaDesde_ = fecha;
    return c;
}

RadarFicha RadarFicha::conCausa(RadarCausa causa) const
{
    RadarFicha f = *this;
    f.causa_ = std::move(causa);
    return f;
}

RadarFicha RadarFicha::fromJson(const Json &j)
{
    RadarFicha f;
    // The case fields sit at the top level of the file's object, not under a key of their own.
    f.causa_ = RadarCausa::fromJson(j);
    f.movimientos_ = campos::registros<RadarMovimiento>(j, u"Movimientos");
    f.recorrido_ = campos::registros<RadarPaso>(j, u"Recorrido");
    f.juezEs_ = j.texto(u"JuezEs");
    f.ponente_ = radar_ficha::ponenteDelUltimoSorteo(j);
    f.comoSeRecoge_ = j.texto(u"ComoSeRecoge");
    f.constanciaEs_ = j.texto(u"ConstanciaEs");
    return f;
}

namespace {

// Sorts by a date that may be missing; the undated go last, in their order.
template <typename T, typename Fecha>
QList<T> porFecha(QList<T> lista, Fecha &&fecha, bool recientesPrimero)
{
    // stable_sort keeps the original order among equal dates and among undated items.
    std::stable_sort(lista.begin(), lista.end(), [&](const T &a, const T &b) {
        const std::optional<QDateTime> x = fecha(a), y = fecha(b);
        // When either date is missing, a goes first only if it is dated and b is not, so two
        // undated items compare equal. Newest first, [undated, day 3, day 1] becomes [day 3, day
        // 1, undated].
        if (!x || !y)
            return x.has_value() && !y.has_value();
        return recientesPrimero ? *x > *y : *x < *y;
    });
    return lista;
}

} // namespace

QList<RadarMovimiento> RadarFicha::movimientosPorFecha() const
{
    // A movement without its own date is placed by when it was detected, and goes last only when
    // it has neither.
    return porFecha(movimientos_, [](const RadarMovimiento &m) { return m.fecha() ? m.fecha() : m.detectadaEl(); },
                    true);
}

QList<RadarPaso> RadarFicha::recorridoPorFecha() const
{
    return porFecha(recorrido_, [](const RadarPaso &p) { return p.desde(); }, false);
}

namespace radar_ficha {

std::optional<QString> ponenteDelUltimoSorteo(const Json &j)
{
    const QList<Json> sorteos = j.lista(u"Sorteos");
    if (sorteos.isEmpty())
        return std::nullopt;
    // Only the last draw counts: if it has no Ponente the result is none, even when an earlier
    // draw named one.
    return sorteos.last().texto(u"Ponente");
}

} // namespace radar_ficha
