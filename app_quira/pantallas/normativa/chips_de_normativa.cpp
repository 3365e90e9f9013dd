/*
 * Builds the filter chips of the norms and consultations lists from the current filters and the
 * last result's facets. A set filter becomes a "puesto" chip that clears its field. An unset field
 * with choices becomes a dropdown that sets it. A mark becomes a simple chip that sets it, and
 * "Limpiar" clears every field at once. Fields are named by pointer-to-member, so one helper
 * serves each optional string of FiltrosDeNormativa. A null result is read as an empty one,
 * leaving only the chips of set filters and those not based on facets.
 */
#include "app_quira/pantallas/normativa/chips_de_normativa.h"

#include "app_quira/formato/formato.h"

namespace chips_de_normativa {

namespace {

using Clase = ChipDeNormativa::Clase;
using Campo = std::optional<QString> FiltrosDeNormativa::*;

// The fields are in the chip's order: class, text, change, options, chooser and filter name.
ChipDeNormativa puesto(const QString &texto, Campo campo, const QString &filtro)
{
    return {Clase::puesto, texto, [campo](FiltrosDeNormativa &f) { (f.*campo).reset(); }, {}, {}, filtro};
}

ChipDeNormativa desplegable(const QString &texto, QList<OpcionDeHoja> opciones, Campo campo, const QString &filtro)
{
    return {Clase::desplegable, texto, {}, std::move(opciones),
            [campo](FiltrosDeNormativa &f, const QString &valor) { f.*campo = valor; }, filtro};
}

ChipDeNormativa simple(const QString &texto, std::function<void(FiltrosDeNormativa &)> cambio,
                       const QString &filtro = QString())
{
    return {Clase::simple, texto, std::move(cambio), {}, {}, filtro};
}

// Narrows the count to int and always returns a value.
std::optional<int> cuenta(qint64 n)
{
    return int(n);
}

// The label of a value: the facet's `Rotulo` when asked and given, else the facet's
// value, or the value itself when no facet has it, with its first letter in capitals.
QString deFaceta(const QList<NormativaFaceta> &facetas, const QString &valor, bool rotulo = false)
{
    for (const NormativaFaceta &f : facetas)
        if (f.valor() == valor)
            return rotulo && f.rotulo() ? *f.rotulo() : formato::conMayuscula(f.valor());
    return formato::conMayuscula(valor);
}

// Falls back to the raw value when no option matches.
template <typename Opcion>
QString textoDe(const QList<Opcion> &opciones, const QString &valor)
{
    for (const Opcion &o : opciones)
        if (o.valor == valor)
            return o.texto;
    return valor;
}

} // namespace

QList<ChipDeNormativa> deNormas(const FiltrosDeNormativa &f, const NormativaResultado *r, const QString &division)
{
    static const NormativaResultado kNinguno;
    const NormativaResultado &res = r ? *r : kNinguno;
    QList<ChipDeNormativa> chips;
    if (f.entidadDeNormas)
        chips.append(puesto(textoDe(res.entidades(), *f.entidadDeNormas), &FiltrosDeNormativa::entidadDeNormas,
                            QStringLiteral("entidad")));
    if (f.materia)
        chips.append(
            puesto(deFaceta(res.materia(), *f.materia), &FiltrosDeNormativa::materia, QStringLiteral("materia")));
    if (f.tipo)
        chips.append(puesto(deFaceta(res.tipo(), *f.tipo), &FiltrosDeNormativa::tipo, QStringLiteral("tipo")));
    if (f.estado)
        chips.append(
            puesto(deFaceta(res.estado(), *f.estado, true), &FiltrosDeNormativa::estado, QStringLiteral("estado")));

    // The entity dropdown appears only in the "resoluciones" division, and only while no entity is
    // chosen.
    if (division == u"resoluciones" && !f.entidadDeNormas && !res.entidades().isEmpty()) {
        QList<OpcionDeHoja> opciones;
        for (const OpcionDeFiltro &e : res.entidades())
            opciones.append({e.valor, e.texto, std::nullopt});
        chips.append(desplegable(QStringLiteral("Entidad"), opciones, &FiltrosDeNormativa::entidadDeNormas,
                                 QStringLiteral("entidad")));
    }
    // A dropdown needs more than one value: a single one would filter nothing. Materia capitalizes
    // its values, tipo shows them raw, and estado prefers its Rotulo.
    if (!f.materia && res.materia().size() > 1) {
        QList<OpcionDeHoja> opciones;
        for (const NormativaFaceta &m : res.materia())
            opciones.append({m.valor(), formato::conMayuscula(m.valor()), cuenta(m.cuantas())});
        chips.append(
            desplegable(QStringLiteral("Materia"), opciones, &FiltrosDeNormativa::materia, QStringLiteral("materia")));
    }
    if (!f.tipo && res.tipo().size() > 1) {
        QList<OpcionDeHoja> opciones;
        for (const NormativaFaceta &t : res.tipo())
            opciones.append({t.valor(), t.valor(), cuenta(t.cuantas())});
        chips.append(desplegable(QStringLiteral("Tipo"), opciones, &FiltrosDeNormativa::tipo, QStringLiteral("tipo")));
    }
    if (!f.estado && res.estado().size() > 1) {
        QList<OpcionDeHoja> opciones;
        for (const NormativaFaceta &e : res.estado())
            opciones.append({e.valor(), e.rotulo().value_or(e.valor()), cuenta(e.cuantas())});
        chips.append(
            desplegable(QStringLiteral("Estado"), opciones, &FiltrosDeNormativa::estado, QStringLiteral("estado")));
    }

    // One mark at a time: choosing one replaces the other.
    auto marca = [&](const QString &clave, const QString &texto) {
        const QString filtro = QStringLiteral("marca ") + clave;
        if (f.marca == clave)
            chips.append(puesto(texto, &FiltrosDeNormativa::marca, filtro));
        else
            chips.append(simple(texto, [clave](FiltrosDeNormativa &g) { g.marca = clave; }, filtro));
    };
    // Each mark is offered when it applies, and also whenever it is already chosen, so an active
    // mark never loses its chip.
    if (res.totalDeEscaneo() > 0 || f.marca == u"escaneo")
        marca(QStringLiteral("escaneo"), QStringLiteral("De escaneo"));
    if (division == u"normas" || f.marca == u"troncal")
        marca(QStringLiteral("troncal"), QStringLiteral("Troncal"));

    // "Limpiar" appears only when some filter is set, marks included.
    if (f.entidadDeNormas || f.materia || f.tipo || f.estado || f.marca)
        chips.append(simple(QStringLiteral("Limpiar"), [](FiltrosDeNormativa &g) {
            g.entidadDeNormas.reset();
            g.materia.reset();
            g.tipo.reset();
            g.estado.reset();
            g.marca.reset();
        }));
    return chips;
}

QList<ChipDeNormativa> deConsultas(const FiltrosDeNormativa &f, const ConsultasResultado *r)
{
    static const ConsultasResultado kNinguno;
    const ConsultasResultado &res = r ? *r : kNinguno;
    // Years are listed without counts; entities and cited norms carry them.
    auto opciones = [](const QList<OpcionContada> &lista, bool conCuenta) {
        QList<OpcionDeHoja> o;
        for (const OpcionContada &e : lista)
            o.append({e.valor, e.texto, conCuenta ? cuenta(e.cuantas) : std::nullopt});
        return o;
    };
    QList<ChipDeNormativa> chips;
    if (f.entidadDeConsultas)
        chips.append(puesto(textoDe(res.entidades(), *f.entidadDeConsultas), &FiltrosDeNormativa::entidadDeConsultas,
                            QStringLiteral("entidad")));
    if (f.anio)
        chips.append(puesto(*f.anio, &FiltrosDeNormativa::anio, QStringLiteral("anio")));
    if (f.citada)
        chips.append(puesto(textoDe(res.normas(), *f.citada), &FiltrosDeNormativa::citada, QStringLiteral("citada")));
    // Unlike the norms' facets, one option is enough for a dropdown here.
    if (!f.entidadDeConsultas && !res.entidades().isEmpty())
        chips.append(desplegable(QStringLiteral("Entidad"), opciones(res.entidades(), true),
                                 &FiltrosDeNormativa::entidadDeConsultas, QStringLiteral("entidad")));
    if (!f.anio && !res.anios().isEmpty())
        chips.append(desplegable(QStringLiteral("Año"), opciones(res.anios(), false), &FiltrosDeNormativa::anio,
                                 QStringLiteral("anio")));
    if (!f.citada && !res.normas().isEmpty())
        chips.append(desplegable(QStringLiteral("Norma citada"), opciones(res.normas(), true),
                                 &FiltrosDeNormativa::citada, QStringLiteral("citada")));
    if (f.entidadDeConsultas || f.anio || f.citada)
        chips.append(simple(QStringLiteral("Limpiar"), [](FiltrosDeNormativa &g) {
            g.entidadDeConsultas.reset();
            g.anio.reset();
            g.citada.reset();
        }));
    return chips;
}

} // namespace chips_de_normativa
