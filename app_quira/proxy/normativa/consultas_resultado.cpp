/*
 * Reads a page of tax-consultation search results from JSON: rows with their cited norms, paging,
 * the year range and the counted facet options offered as filters. Each facet list is read through
 * lista with its own reader function, and a type error in any facet is reported with that facet's
 * key.
 */
#include "app_quira/proxy/normativa/consultas_resultado.h"

#include "app_services/common/campos.h"

ConsultaNorma ConsultaNorma::fromJson(const Json &j)
{
    ConsultaNorma n;
    n.etiqueta_ = j.texto(u"Etiqueta");
    n.orden_ = campos::entero(j, u"Orden", 0);
    n.norma_ = j.texto(u"Norma");
    n.nombre_ = j.texto(u"Nombre");
    n.nombreCrudo_ = j.texto(u"NombreCrudo");
    n.articulo_ = j.texto(u"Articulo");
    return n;
}

std::optional<QString> ConsultaNorma::comoSeCita() const
{
    // Label first, then "Art. " plus the article, with no trimming. It gives none when neither
    // exists, unlike articulo::comoSeCita, which always returns a string.
    if (etiqueta_)
        return etiqueta_;
    if (articulo_)
        return QStringLiteral("Art. ") + *articulo_;
    return std::nullopt;
}

ConsultaFila ConsultaFila::fromJson(const Json &j)
{
    ConsultaFila f;
    f.consulta_ = campos::entero(j, u"Consulta", 0);
    f.oficio_ = j.texto(u"Oficio");
    f.fecha_ = campos::fecha(j, u"Fecha");
    f.consultante_ = j.texto(u"Consultante");
    f.referencia_ = j.texto(u"Referencia");
    f.normasCitadas_ = campos::entero(j, u"NormasCitadas", 0);
    f.normas_ = campos::registros<ConsultaNorma>(j, u"Normas");
    f.avisoDeLaFecha_ = j.texto(u"AvisoDeLaFecha");
    f.entidad_ = j.texto(u"Entidad");
    return f;
}

namespace {

// The year options: the year is both what shows and what is sent.
OpcionContada anio(const Json &j)
{
    // A Valor of 2019 gives the option {count, "2019", "2019"}. A missing Valor gives two empty
    // strings, and the count falls back to 0.
    const auto valor = j.entero(u"Valor");
    const QString texto = valor ? QString::number(*valor) : QString();
    return {campos::entero(j, u"Cantidad", 0), texto, texto};
}

OpcionContada nombrada(const Json &j)
{
    const OpcionDeFiltro o = opciones::nombrada(j);
    // Named options take their text and value from opciones::nombrada and add the count.
    return {campos::entero(j, u"Cantidad", 0), o.texto, o.valor};
}

template <typename Lector>
QList<OpcionContada> lista(const Json &facetas, QStringView clave, Lector &&lector)
{
    QList<OpcionContada> r;
    try {
        // Type errors raised by the list itself or by any reader call are passed to
        // campos::fallaDentroDe with the facet key.
        for (const Json &e : facetas.lista(clave))
            r.append(lector(e));
    } catch (const ErrorDeTipo &e) {
        campos::fallaDentroDe(clave, e);
    }
    return r;
}

} // namespace

ConsultasResultado ConsultasResultado::fromJson(const Json &j)
{
    ConsultasResultado r;
    r.filas_ = campos::registros<ConsultaFila>(j, u"Filas");
    r.total_ = campos::entero(j, u"Total", 0);
    r.siguiente_ = j.entero(u"Siguiente");
    r.desdeAnio_ = j.entero(u"DesdeAnio");
    r.hastaAnio_ = j.entero(u"HastaAnio");
    r.aviso_ = j.texto(u"Aviso");
    r.vacioEs_ = j.texto(u"VacioEs");
    // Without a Facetas object, the year, norm and body option lists stay empty.
    if (const auto facetas = j.objeto(u"Facetas")) {
        r.anios_ = lista(*facetas, u"Anios", anio);
        r.normas_ = lista(*facetas, u"Normas", nombrada);
        r.entidades_ = lista(*facetas, u"Entidades", nombrada);
        // An issuing body that sends no value cannot filter anything.
        r.entidades_.removeIf([](const OpcionContada &o) { return o.valor.isEmpty(); });
    }
    return r;
}
