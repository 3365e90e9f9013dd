/*
 * Parses the jurimetrics observatory reply into nested records. Figures (JurimetriaCifra) sit
 * inside years, courts, rapporteurs and the top record, while groups and map cells hold counts by
 * category. Each fromJson reads only its own keys and leaves nested records to their fromJson
 * through campos::registro and campos::registros. Keys read directly from Json stay optional,
 * while the campos readers fill plain values, with 0 passed as the default for counts.
 */
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"

#include "app_services/common/campos.h"

JurimetriaCifra JurimetriaCifra::fromJson(const Json &j)
{
    JurimetriaCifra c;
    // The percentage and the count stay optional, unlike Base and Total, which are given 0 as
    // their default.
    c.porciento_ = j.decimal(u"Porciento");
    c.cuantas_ = j.entero(u"Cuantas");
    c.base_ = campos::entero(j, u"Base", 0);
    c.baseEs_ = j.texto(u"BaseEs");
    c.total_ = campos::entero(j, u"Total", 0);
    c.unidad_ = campos::texto(j, u"Unidad");
    // An absent Aplica counts as true, so a figure applies unless the service says false.
    c.aplica_ = campos::logicoOpcional(j, u"Aplica").value_or(true);
    c.porQueNoHayPorciento_ = j.texto(u"PorQueNoHayPorciento");
    c.codigos_ = campos::textos(j, u"Codigos");
    return c;
}

JurimetriaCifra JurimetriaCifra::de(const Json &j, QStringView clave)
{
    // A missing figure becomes a default-built JurimetriaCifra rather than none, so a record
    // always results.
    return campos::registro<JurimetriaCifra>(j, clave).value_or(JurimetriaCifra());
}

JurimetriaAnio JurimetriaAnio::fromJson(const Json &j)
{
    JurimetriaAnio a;
    // Aceptadas stays optional, unlike Favorables and SubenACasacion, so a year without it can be
    // told apart from one with an empty figure.
    a.aceptadas_ = campos::registro<JurimetriaCifra>(j, u"Aceptadas");
    a.anio_ = campos::entero(j, u"Anio", 0);
    a.favorables_ = JurimetriaCifra::de(j, u"Favorables");
    a.subenACasacion_ = JurimetriaCifra::de(j, u"SubenACasacion");
    return a;
}

JurimetriaGrupo JurimetriaGrupo::fromJson(const Json &j)
{
    JurimetriaGrupo g;
    g.codigo_ = j.texto(u"Codigo");
    g.sentido_ = j.texto(u"Sentido");
    g.etiqueta_ = campos::texto(j, u"Etiqueta");
    g.valor_ = j.texto(u"Valor");
    g.madre_ = j.texto(u"Madre");
    g.cuantas_ = campos::entero(j, u"Cuantas", 0);
    g.unidad_ = campos::texto(j, u"Unidad");
    return g;
}

QString JurimetriaGrupo::texto() const
{
    // The label wins when it is not empty, then the value, then the code, then an empty text: an
    // empty label, no value and code "A1" give "A1".
    if (!etiqueta_.isEmpty())
        return etiqueta_;
    return valor_.value_or(codigo_.value_or(QString()));
}

JurimetriaTribunal JurimetriaTribunal::fromJson(const Json &j)
{
    JurimetriaTribunal t;
    t.judicatura_ = campos::texto(j, u"Judicatura");
    t.etiqueta_ = campos::texto(j, u"Etiqueta");
    t.corto_ = j.texto(u"Corto");
    t.etapa_ = campos::texto(j, u"Etapa");
    t.cantonNombre_ = campos::texto(j, u"CantonNombre");
    t.favorables_ = JurimetriaCifra::de(j, u"Favorables");
    return t;
}

JurimetriaPonente JurimetriaPonente::fromJson(const Json &j)
{
    JurimetriaPonente p;
    p.codigo_ = j.texto(u"Codigo");
    p.etiqueta_ = campos::texto(j, u"Etiqueta");
    p.cuantas_ = campos::entero(j, u"Cuantas", 0);
    p.favorables_ = JurimetriaCifra::de(j, u"Favorables");
    return p;
}

JurimetriaCelda JurimetriaCelda::fromJson(const Json &j)
{
    JurimetriaCelda c;
    c.categoria_ = campos::texto(j, u"Categoria");
    c.etiqueta_ = j.texto(u"Etiqueta");
    c.sentido_ = campos::texto(j, u"Sentido");
    c.cuantas_ = campos::entero(j, u"Cuantas", 0);
    c.codigo_ = j.texto(u"Codigo");
    c.codigos_ = campos::textos(j, u"Codigos");
    return c;
}

JurimetriaCeldaDePonente JurimetriaCeldaDePonente::fromJson(const Json &j)
{
    JurimetriaCeldaDePonente c;
    c.ponente_ = campos::texto(j, u"Ponente");
    c.etiqueta_ = j.texto(u"Etiqueta");
    c.codigo_ = j.texto(u"Codigo");
    c.codigos_ = campos::textos(j, u"Codigos");
    c.sentido_ = campos::texto(j, u"Sentido");
    c.cuantas_ = campos::entero(j, u"Cuantas", 0);
    c.unidad_ = campos::texto(j, u"Unidad");
    return c;
}

JurimetriaObservatorio JurimetriaObservatorio::fromJson(const Json &j)
{
    JurimetriaObservatorio o;
    // Every subject code in the map gets its own labels; a malformed value gives an empty map
    // rather than an error.
    o.rotulosPorMateria_ = Rotulos::porMateria(j[u"RotulosPorMateria"]);
    o.resultadoDeLaApelacion_ = campos::registros<JurimetriaGrupo>(j, u"ResultadoDeLaApelacion");
    o.cabeceraEs_ = j.texto(u"CabeceraEs");
    o.favorablesA_ = j.texto(u"FavorablesA");
    // Aplica is read only when DuracionMedia is an object; otherwise aplica_ keeps its initial
    // value.
    if (const auto duracion = j.objeto(u"DuracionMedia")) {
        try {
            o.aplica_ = campos::logicoOpcional(*duracion, u"Aplica").value_or(true);
        } catch (const ErrorDeTipo &e) {
            campos::fallaDentroDe(u"DuracionMedia", e);
        }
    }
    o.noAplica_ = campos::textos(j, u"NoAplica");
    o.filtrosQueNoAplican_ = campos::textos(j, u"FiltrosQueNoAplican");
    o.aceptadas_ = campos::registro<JurimetriaCifra>(j, u"Aceptadas");
    o.mapaDePonentes_ = campos::registros<JurimetriaCeldaDePonente>(j, u"MapaDePonentes");
    o.materia_ = j.texto(u"Materia");
    o.comparables_ = campos::entero(j, u"Comparables", 0);
    o.comparablesUnidad_ = campos::texto(j, u"ComparablesUnidad");
    o.duracionMediaAnios_ = j.decimal(u"DuracionMediaAnios");
    // As in the nested records, these two figures fall back to a default record, while Aceptadas
    // above stays optional.
    o.subenACasacion_ = JurimetriaCifra::de(j, u"SubenACasacion");
    o.favorables_ = JurimetriaCifra::de(j, u"Favorables");
    // Each list reads every element through that record's fromJson, so every year brings its own
    // figures.
    o.porAnio_ = campos::registros<JurimetriaAnio>(j, u"PorAnio");
    o.categorias_ = campos::registros<JurimetriaGrupo>(j, u"Categorias");
    o.ramas_ = campos::registros<JurimetriaGrupo>(j, u"Ramas");
    o.resultado_ = campos::registros<JurimetriaGrupo>(j, u"Resultado");
    o.porTribunal_ = campos::registros<JurimetriaTribunal>(j, u"PorTribunal");
    o.porPonente_ = campos::registros<JurimetriaPonente>(j, u"PorPonente");
    o.enCasacion_ = campos::registros<JurimetriaGrupo>(j, u"EnCasacion");
    o.mapa_ = campos::registros<JurimetriaCelda>(j, u"Mapa");
    o.mapaDeRamas_ = campos::registros<JurimetriaCelda>(j, u"MapaDeRamas");
    return o;
}
