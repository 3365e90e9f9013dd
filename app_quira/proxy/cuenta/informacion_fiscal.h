#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"

#include <QString>

#include <optional>

// The user's identity and billing data, as the profile edits it.
class InformacionFiscal
{
public:
    struct Datos
    {
        std::optional<QString> identificacion, nombre1, apellido1, direccion1, telefono1, correoElectronico;
        bool identificacionFija = false; // it can no longer be changed
    };

    InformacionFiscal() = default;
    explicit InformacionFiscal(Datos datos) : d_(std::move(datos)) {}

    // Read with upper camel case keys...
    static InformacionFiscal fromJson(const Json &j);
    // ...and written back in lower camel case, which the service accepts. The
    // fixed flag is the service's to say, never sent.
    ObjetoJson toJson() const;

    const std::optional<QString> &identificacion() const { return d_.identificacion; }
    const std::optional<QString> &nombre1() const { return d_.nombre1; }
    const std::optional<QString> &apellido1() const { return d_.apellido1; }
    const std::optional<QString> &direccion1() const { return d_.direccion1; }
    const std::optional<QString> &telefono1() const { return d_.telefono1; }
    const std::optional<QString> &correoElectronico() const { return d_.correoElectronico; }
    bool identificacionFija() const { return d_.identificacionFija; }
    const Datos &datos() const { return d_; }

private:
    Datos d_;
};
