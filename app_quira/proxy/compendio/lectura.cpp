/*
 * Turns the service's JSON for an analysed reading into the value types declared beside it. Each
 * fromJson reads its own keys and hands nested objects and lists of these types to
 * campos::registro and campos::registros. Required texts go through campos::texto into plain
 * QString fields, and optional ones go through j.texto into std::optional fields.
 * Lectura::fromJson sits at the top and builds the whole tree in one pass.
 */
#include "app_quira/proxy/compendio/lectura.h"

#include "app_services/common/campos.h"

Norma Norma::fromJson(const Json &j)
{
    Norma n;
    n.etiqueta_ = campos::texto(j, u"Etiqueta");
    n.cuerpo_ = j.texto(u"Cuerpo");
    n.articulo_ = j.texto(u"Articulo");
    n.slug_ = j.texto(u"Slug");
    n.aFecha_ = j.texto(u"AFecha");
    return n;
}

Tramo Tramo::fromJson(const Json &j)
{
    Tramo t;
    t.texto_ = campos::texto(j, u"Texto");
    t.slug_ = j.texto(u"Slug");
    t.articulo_ = j.texto(u"Articulo");
    t.aFecha_ = j.texto(u"AFecha");
    return t;
}

ArgumentoParte ArgumentoParte::fromJson(const Json &j)
{
    ArgumentoParte a;
    a.puntos_ = campos::textos(j, u"Puntos");
    a.normativa_ = campos::registros<Norma>(j, u"Normativa");
    return a;
}

Prueba Prueba::fromJson(const Json &j)
{
    Prueba p;
    p.prueba_ = campos::texto(j, u"Prueba");
    p.motivo_ = j.texto(u"Motivo");
    p.practicada_ = j.texto(u"Practicada");
    return p;
}

Cita Cita::fromJson(const Json &j)
{
    Cita c;
    c.cita_ = campos::texto(j, u"Cita");
    c.motivo_ = j.texto(u"Motivo");
    return c;
}

Fundamento Fundamento::fromJson(const Json &j)
{
    Fundamento f;
    f.objeto_ = campos::texto(j, u"Objeto");
    f.texto_ = campos::texto(j, u"Texto");
    f.tramos_ = campos::registros<Tramo>(j, u"Tramos");
    f.literal_ = j.texto(u"Literal");
    f.ubicacion_ = j.texto(u"Ubicacion");
    return f;
}

VotoSeparado VotoSeparado::fromJson(const Json &j)
{
    VotoSeparado v;
    // 0 is passed to campos::entero as the fallback value, the same as the field's default.
    v.voto_ = campos::entero(j, u"Voto", 0);
    v.tipo_ = campos::texto(j, u"Tipo");
    v.juez_ = j.texto(u"Juez");
    v.literal_ = j.texto(u"Literal");
    return v;
}

Lectura Lectura::fromJson(const Json &j)
{
    Lectura l;
    l.sintesis_ = j.texto(u"Sintesis");
    l.antecedentes_ = j.texto(u"Antecedentes");
    l.objeto_ = j.texto(u"Objeto");
    l.objetoTramos_ = campos::registros<Tramo>(j, u"ObjetoTramos");
    // The arguments are read only when Argumentos is an object; otherwise both sides stay none.
    if (const auto argumentos = j.objeto(u"Argumentos")) {
        l.argumentosDelActor_ = campos::registro<ArgumentoParte>(*argumentos, u"Actor");
        l.argumentosDelDemandado_ = campos::registro<ArgumentoParte>(*argumentos, u"Demandado");
    }
    // When Pruebas is not an object, both evidence lists stay empty, since plain lists have no
    // none state.
    if (const auto pruebas = j.objeto(u"Pruebas")) {
        l.pruebasDelActor_ = campos::registros<Prueba>(*pruebas, u"Actor");
        l.pruebasDelDemandado_ = campos::registros<Prueba>(*pruebas, u"Demandado");
    }
    l.criterios_ = j.texto(u"Criterios");
    // Only a non-null Jurisprudencia is read. A null leaves the optional unset while an empty
    // array gives an empty list, which keeps the two cases apart for jurisprudencia().
    if (!j[u"Jurisprudencia"].esNulo())
        l.jurisprudencia_ = campos::registros<Cita>(j, u"Jurisprudencia");
    l.fundamento_ = campos::registros<Fundamento>(j, u"Fundamento");
    l.resolucion_ = j.texto(u"Resolucion");
    l.criterioClave_ = j.texto(u"CriterioClave");
    l.normaDecisiva_ = campos::registro<Norma>(j, u"NormaDecisiva");
    l.votosSeparados_ = campos::registros<VotoSeparado>(j, u"VotosSeparados");
    return l;
}
