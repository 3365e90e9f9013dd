#pragma once

#include "app_services/common/json.h"

#include <QString>

#include <optional>

// What the constitutional court declared about a norm or one of its articles.
// A norm may bring thousands at once: fromJson checks every field now, so that a
// malformed one fails the reply as it is read, but a text becomes a string only
// when it is asked for, read again from the reply the finding keeps.
class Pronunciamiento
{
public:
    static Pronunciamiento fromJson(const Json &j);

    // The address of the ruling's PDF.
    std::optional<QString> documento() const { return j_.texto(u"Documento"); }
    std::optional<QString> sentencia() const { return j_.texto(u"Sentencia"); }
    // The court case, which opens its record.
    std::optional<QString> causa() const { return j_.texto(u"Causa"); }
    // The ruling's id in that record.
    const std::optional<qint64> &actuacion() const { return actuacion_; }
    std::optional<QString> declara() const { return j_.texto(u"Declara"); }
    std::optional<QString> declaraRotulo() const { return j_.texto(u"DeclaraRotulo"); }
    // The finding is on the whole norm.
    bool normaEntera() const { return normaEntera_; }
    std::optional<QString> es() const { return j_.texto(u"Es"); }

private:
    explicit Pronunciamiento(const Json &j) : j_(j) {}

    Json j_;
    std::optional<qint64> actuacion_;
    bool normaEntera_ = false;
};
