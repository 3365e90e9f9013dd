#pragma once

#include "app_services/common/json.h"

#include <QString>

#include <optional>

// What the constitutional court declared about a norm or one of its articles.
class Pronunciamiento
{
public:
    static Pronunciamiento fromJson(const Json &j);

    // The address of the ruling's PDF.
    const std::optional<QString> &documento() const { return documento_; }
    const std::optional<QString> &sentencia() const { return sentencia_; }
    // The court case, which opens its record.
    const std::optional<QString> &causa() const { return causa_; }
    // The ruling's id in that record.
    const std::optional<qint64> &actuacion() const { return actuacion_; }
    const std::optional<QString> &declara() const { return declara_; }
    const std::optional<QString> &declaraRotulo() const { return declaraRotulo_; }
    // The finding is on the whole norm.
    bool normaEntera() const { return normaEntera_; }
    const std::optional<QString> &es() const { return es_; }

private:
    std::optional<QString> documento_, sentencia_, causa_;
    std::optional<qint64> actuacion_;
    std::optional<QString> declara_, declaraRotulo_;
    bool normaEntera_ = false;
    std::optional<QString> es_;
};
