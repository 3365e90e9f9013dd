#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One value offered for narrowing a search, with how many cases have it.
class Faceta
{
public:
    static Faceta fromJson(const Json &j);

    const QString &valor() const { return valor_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &corto() const { return corto_; }
    qint64 cuantas() const { return cuantas_; }

private:
    QString valor_;
    std::optional<QString> etiqueta_, corto_;
    qint64 cuantas_ = 0;
};

// The counts a result page offers for narrowing the search. The default value
// is the empty facets, which a page without any has.
class Facetas
{
public:
    Facetas() = default;
    static Facetas fromJson(const std::optional<Json> &j);

    const QList<Faceta> &entidad() const { return entidad_; }
    const QList<Faceta> &judicatura() const { return judicatura_; }
    const QList<Faceta> &anio() const { return anio_; }
    const QList<Faceta> &etapa() const { return etapa_; }
    const QList<Faceta> &materia() const { return materia_; }
    const QList<Faceta> &tipoAccion() const { return tipoAccion_; }
    const QList<Faceta> &ponente() const { return ponente_; }
    // How many rulings name their reporting judge, as a sentence.
    const std::optional<QString> &ponenteCobertura() const { return ponenteCobertura_; }
    const std::optional<QString> &deLaMateria() const { return deLaMateria_; }
    // The filters that need a subject first, and the sentence that says so.
    const QStringList &requierenMateria() const { return requierenMateria_; }
    const std::optional<QString> &requierenMateriaEs() const { return requierenMateriaEs_; }

    // The sentence to show when the filter needs a subject first, else none.
    std::optional<QString> sinMateria(const QString &filtro) const;

    // The subjects alone, every other facet empty: what still holds of them once the
    // search they came with is gone.
    Facetas soloLasMaterias() const;

private:
    QList<Faceta> entidad_, judicatura_, anio_, etapa_, materia_, tipoAccion_, ponente_;
    std::optional<QString> ponenteCobertura_, deLaMateria_;
    QStringList requierenMateria_;
    std::optional<QString> requierenMateriaEs_;
};
