/*
 * Holds the short record of one ruling in read-only fields that fromJson fills once. The cause is
 * always present as a QString, while the sense, date, entity and institution exist only when the
 * service sent them.
 */
#pragma once

#include "app_quira/proxy/compendio/resolucion.h"

#include <QList>
#include <QString>

#include <optional>

// The short record of one ruling.
class FichaDeResolucion
{
public:
    static FichaDeResolucion fromJson(const Json &j);

    const QString &causa() const { return causa_; }
    const std::optional<QString> &sentido() const { return sentido_; }
    const std::optional<QString> &fecha() const { return fecha_; } // as the service writes it
    const std::optional<QString> &entidad() const { return entidad_; }
    const std::optional<QString> &institucion() const { return institucion_; }
    const QList<Parte> &partes() const { return partes_; }

private:
    QString causa_;
    std::optional<QString> sentido_, fecha_, entidad_, institucion_;
    QList<Parte> partes_;
};
