/*
 * Reads the narrowing facets a result page offers, each a list of values with counts, and answers
 * which filters need a subject first. Facetas::fromJson builds each list through conValor, which
 * reads Faceta entries and drops those with an empty value. sinMateria uses the list and sentence
 * read from the same JSON. soloLasMaterias keeps just the subject list.
 */
#include "app_quira/proxy/compendio/facetas.h"

#include "app_services/common/campos.h"

namespace {

QList<Faceta> conValor(const Json &j, QStringView clave)
{
    QList<Faceta> r = campos::registros<Faceta>(j, clave);
    // Entries without a value cannot be applied as a filter, so they never reach the lists.
    r.removeIf([](const Faceta &f) { return f.valor().isEmpty(); });
    return r;
}

} // namespace

Faceta Faceta::fromJson(const Json &j)
{
    Faceta f;
    f.valor_ = campos::texto(j, u"Valor");
    f.etiqueta_ = j.texto(u"Etiqueta");
    f.corto_ = j.texto(u"Corto");
    f.cuantas_ = campos::entero(j, u"Cuantas", 0);
    return f;
}

Facetas Facetas::fromJson(const std::optional<Json> &json)
{
    Facetas f;
    // No facets object gives the empty facets, not an error.
    if (!json)
        return f;
    const Json &j = *json;
    f.entidad_ = conValor(j, u"Entidad");
    f.judicatura_ = conValor(j, u"Judicatura");
    f.anio_ = conValor(j, u"Anio");
    f.etapa_ = conValor(j, u"Etapa");
    f.materia_ = conValor(j, u"Materia");
    f.tipoAccion_ = conValor(j, u"TipoAccion");
    f.ponente_ = conValor(j, u"Ponente");
    // Coverage is read only when its key holds an object.
    if (const auto cobertura = j.objeto(u"PonenteCobertura"))
        f.ponenteCobertura_ = cobertura->texto(u"Es");
    f.deLaMateria_ = j.texto(u"DeLaMateria");
    f.requierenMateria_ = campos::textos(j, u"RequierenMateria");
    f.requierenMateriaEs_ = j.texto(u"RequierenMateriaEs");
    j.logico(u"SonDelCorpus"); // not kept, but a wrong type still fails the page
    return f;
}

std::optional<QString> Facetas::sinMateria(const QString &filtro) const
{
    // Exact, case-sensitive match against the listed filter names.
    if (requierenMateria_.contains(filtro))
        return requierenMateriaEs_;
    return std::nullopt;
}

Facetas Facetas::soloLasMaterias() const
{
    // Coverage, sentences and every other list stay empty.
    Facetas f;
    f.materia_ = materia_;
    return f;
}
