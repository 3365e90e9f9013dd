/*
 * Builds a norm's article from JSON, together with its wording today, its wording at an asked
 * date, its neighbours and the other articles sharing its number. It also derives how an article
 * is cited and how a sentence names its unit. Nested records go through the campos helpers into
 * optional members, and all citing goes through articulo::comoSeCita.
 */
#include "app_quira/proxy/normativa/articulo.h"

#include "app_services/common/campos.h"

RedaccionDeHoy RedaccionDeHoy::fromJson(const Json &j)
{
    RedaccionDeHoy r;
    r.titular_ = j.texto(u"Titular");
    r.texto_ = j.texto(u"Texto");
    r.registro_ = j.texto(u"Registro");
    r.edicion_ = j.texto(u"Edicion");
    r.pagina_ = j.entero(u"Pagina");
    r.publicadaEn_ = j.texto(u"PublicadaEn");
    r.reformadaPor_ = j.texto(u"ReformadaPor");
    r.vigenciaCorta_ = j.texto(u"VigenciaCorta");
    r.sePuedeCitar_ = j.logico(u"SePuedeCitar");
    r.porque_ = j.texto(u"Porque");
    r.estadoCorto_ = j.texto(u"EstadoCorto");
    return r;
}

ALaFecha ALaFecha::fromJson(const Json &j)
{
    ALaFecha a;
    // Estado is kept as a plain string; encontrada() is true only for the exact lowercase value
    // "encontrada".
    a.estado_ = campos::texto(j, u"Estado");
    a.titular_ = j.texto(u"Titular");
    a.estadoCorto_ = j.texto(u"EstadoCorto");
    a.vigenciaCorta_ = j.texto(u"VigenciaCorta");
    a.avisoDeParecido_ = j.texto(u"AvisoDeParecido");
    a.porque_ = j.texto(u"Porque");
    a.registro_ = j.texto(u"Registro");
    a.edicion_ = j.texto(u"Edicion");
    a.pagina_ = j.entero(u"Pagina");
    a.publicadaEn_ = j.texto(u"PublicadaEn");
    a.texto_ = j.texto(u"Texto");
    return a;
}

Vecino Vecino::fromJson(const Json &j)
{
    Vecino v;
    v.numero_ = j.texto(u"Numero");
    v.epigrafe_ = j.texto(u"Epigrafe");
    v.etiqueta_ = j.texto(u"Etiqueta");
    v.texto_ = j.texto(u"Texto");
    v.id_ = j.entero(u"Id");
    v.lado_ = j.texto(u"Lado");
    return v;
}

QString Vecino::comoSeCita() const
{
    // With no label and no number, "Art. " is trimmed to "Art.".
    return articulo::comoSeCita(etiqueta_, numero_.value_or(QString()));
}

Hermano Hermano::fromJson(const Json &j)
{
    Hermano h;
    h.id_ = campos::entero(j, u"Id", 0);
    h.epigrafe_ = j.texto(u"Epigrafe");
    h.inicio_ = j.texto(u"Inicio");
    h.posicion_ = campos::entero(j, u"Posicion", 0);
    return h;
}

Articulo Articulo::fromJson(const Json &j)
{
    Articulo a;
    a.nombre_ = j.texto(u"Nombre");
    a.pronunciamientos_ = campos::registros<Pronunciamiento>(j, u"Pronunciamientos");
    a.etiqueta_ = j.texto(u"Etiqueta");
    a.unidad_ = j.texto(u"Unidad");
    a.norma_ = campos::texto(j, u"Norma");
    a.numero_ = campos::texto(j, u"Numero");
    a.epigrafe_ = j.texto(u"Epigrafe");
    a.texto_ = j.texto(u"Texto");
    // The fallback of 1 matches the member's initial value, so an article counts as the only one
    // with its number unless the answer says otherwise.
    a.cuantosConEseNumero_ = campos::entero(j, u"CuantosConEseNumero", 1);
    a.hermanos_ = campos::registros<Hermano>(j, u"Hermanos");
    a.vecinos_ = campos::registros<Vecino>(j, u"Vecinos");
    a.aLaFecha_ = campos::registro<ALaFecha>(j, u"ALaFecha");
    a.redaccionDeHoy_ = campos::registro<RedaccionDeHoy>(j, u"RedaccionDeHoy");
    return a;
}

QString Articulo::comoSeCita() const
{
    // Unlike the index row and the neighbour, numero_ is a plain string here, so no value_or is
    // needed.
    return articulo::comoSeCita(etiqueta_, numero_);
}

UnidadDelArticulo Articulo::laUnidad() const
{
    // The unit is lowercased before matching, so "Párrafo" and "párrafo" give the same wording.
    // Any other unit, or none, falls through to the article wording. For example, "Anexo" gives
    // "este anexo", "Anexo" and "el anexo".
    const QString unidad = unidad_.value_or(QString()).toLower();
    if (unidad == u"párrafo")
        return {QStringLiteral("este párrafo"), QStringLiteral("Párrafo"), QStringLiteral("el párrafo")};
    if (unidad == u"disposición")
        return {QStringLiteral("esta disposición"), QStringLiteral("Disposición"), QStringLiteral("la disposición")};
    if (unidad == u"anexo")
        return {QStringLiteral("este anexo"), QStringLiteral("Anexo"), QStringLiteral("el anexo")};
    if (unidad == u"texto")
        return {QStringLiteral("este texto"), QStringLiteral("Texto íntegro"), QStringLiteral("el texto")};
    return {QStringLiteral("este artículo"), QStringLiteral("Artículo"), QStringLiteral("el artículo")};
}

namespace articulo {

QString comoSeCita(const std::optional<QString> &etiqueta, const QString &numero)
{
    // Presence, not content, decides: an empty label returns an empty string rather than falling
    // back to the number.
    if (etiqueta)
        return *etiqueta;
    // trimmed drops the space left by an empty number and any spaces around the number, so "12 "
    // gives "Art. 12".
    return (QStringLiteral("Art. ") + numero).trimmed();
}

} // namespace articulo
