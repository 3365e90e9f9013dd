/*
 * Builds a ruling's display labels from the service's per-subject JSON. Each label starts from the
 * Spanish default set in the constructor and is replaced only by a present, non-blank text,
 * trimmed. resultado and recurrente then map result codes and appellant words to these labels,
 * falling back to the given text or none.
 */
#include "app_quira/proxy/compendio/rotulos.h"

#include "app_services/common/campos.h"

namespace {

// A present label, trimmed; a blank or absent one takes its default.
QString etiqueta(const Json &j, QStringView clave, const QString &siFalta)
{
    const auto t = j.texto(clave);
    // Example: "  Eje 2 " gives "Eje 2", while "   " or an absent key gives siFalta.
    const QString limpia = t ? t->trimmed() : QString();
    return limpia.isEmpty() ? siFalta : limpia;
}

} // namespace

Rotulos::Resultado Rotulos::Resultado::fromJson(const Json &j)
{
    Resultado r;
    r.codigo_ = j.texto(u"Codigo");
    r.etiqueta_ = j.texto(u"Etiqueta");
    r.sentido_ = j.texto(u"Sentido");
    return r;
}

Rotulos::Rotulos()
    : eje1_(QStringLiteral("Eje 1 · la demanda")),
      decision_(QStringLiteral("Decisión de la demanda")),
      parteActora_(QStringLiteral("Actor")),
      parteDemandada_(QStringLiteral("Demandado")),
      posturaActora_(QStringLiteral("De la parte actora")),
      posturaDemandada_(QStringLiteral("De la parte demandada")),
      objeto_(QStringLiteral("Actos impugnados")),
      cuantia_(QStringLiteral("Cuantía"))
{
}

Rotulos Rotulos::fromJson(const std::optional<Json> &json)
{
    Rotulos r;
    // A missing object keeps every default label from the constructor.
    if (!json)
        return r;
    const Json &j = *json;
    r.eje1_ = etiqueta(j, u"Eje1", r.eje1_);
    r.decision_ = etiqueta(j, u"Decision", r.decision_);
    r.parteActora_ = etiqueta(j, u"ParteActora", r.parteActora_);
    r.parteDemandada_ = etiqueta(j, u"ParteDemandada", r.parteDemandada_);
    r.posturaActora_ = etiqueta(j, u"PosturaActora", r.posturaActora_);
    r.posturaDemandada_ = etiqueta(j, u"PosturaDemandada", r.posturaDemandada_);
    // The object label takes an empty default so that a blank or absent one can be told apart. In
    // that case sinObjeto_ is set and objeto_ keeps its default text.
    const QString objeto = etiqueta(j, u"Objeto", QString());
    r.sinObjeto_ = objeto.isEmpty();
    if (!r.sinObjeto_)
        r.objeto_ = objeto;
    r.cuantia_ = etiqueta(j, u"Cuantia", r.cuantia_);
    r.oculta_ = campos::textos(j, u"Oculta");
    r.resultados_ = campos::registros<Resultado>(j, u"Resultados");
    return r;
}

QHash<QString, Rotulos> Rotulos::porMateria(const JsonValor &valor)
{
    QHash<QString, Rotulos> r;
    const auto obj = valor.objeto();
    if (!obj)
        return r;
    // Subjects whose value is not an object are skipped, and a non-object valor gives an empty
    // map.
    for (const QString &materia : obj->claves())
        if (const auto rotulos = obj->objeto(materia))
            r.insert(materia, fromJson(*rotulos));
    return r;
}

std::optional<QString> Rotulos::resultado(const std::optional<QString> &codigo) const
{
    // None or a blank code is returned unchanged.
    if (!codigo || codigo->trimmed().isEmpty())
        return codigo;
    const QString clave = codigo->trimmed().toLower();
    for (const Resultado &r : resultados_) {
        // Sentido is compared trimmed and lower-cased, but codigo only as sent, so it matches only
        // when already lower-case and trimmed. The first match wins, and a blank label returns the
        // code as given.
        const bool esEse = (r.sentido() && r.sentido()->trimmed().toLower() == clave)
            || r.codigo() == clave;
        if (!esEse)
            continue;
        const QString etiqueta = r.etiqueta().value_or(QString()).trimmed();
        return etiqueta.isEmpty() ? codigo : etiqueta;
    }
    return codigo;
}

std::optional<QString> Rotulos::recurrente(const std::optional<QString> &lado) const
{
    const QString l = lado.value_or(QString()).trimmed().toLower();
    // Only actor and demandado, after trimming and lower-casing, have a label; other words such as
    // sri give none.
    if (l == u"actor")
        return parteActora_;
    if (l == u"demandado")
        return parteDemandada_;
    return std::nullopt;
}
