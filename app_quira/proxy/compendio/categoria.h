#pragma once

#include "app_services/common/json.h"

#include <QString>

#include <optional>

// A category of a subject's tree.
class Categoria
{
public:
    static Categoria fromJson(const Json &j);

    const QString &valor() const { return valor_; }
    const QString &etiqueta() const { return etiqueta_; }
    // The parent's value; none at the top level.
    const std::optional<QString> &madre() const { return madre_; }
    qint64 cuantas() const { return cuantas_; }

private:
    QString valor_, etiqueta_;
    std::optional<QString> madre_;
    qint64 cuantas_ = 0;
};
