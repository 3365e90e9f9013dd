#pragma once

#include "app_quira/proxy/comun/filtros_puestos.h"
#include "app_services/common/escritor_json.h"

#include <QString>

#include <optional>

// A jurimetrics query: a text, the eleven filters and whether to count only
// the user's favourite cases.
class JurimetriaFiltro
{
public:
    // What to replace, by name; an unnamed field keeps its value.
    struct Cambios
    {
        std::optional<QString> texto;
        std::optional<FiltrosPuestos> puestos;
        std::optional<bool> favoritas;
    };

    JurimetriaFiltro() = default; // no text, no filter, every case
    JurimetriaFiltro(QString texto, FiltrosPuestos puestos, bool favoritas);

    const QString &texto() const { return texto_; }
    const FiltrosPuestos &puestos() const { return puestos_; }
    bool favoritas() const { return favoritas_; }

    JurimetriaFiltro con(const Cambios &cambios) const;

    // The request body: thirteen keys, always all of them, an unset one as null.
    ObjetoJson cuerpo() const;

    bool operator==(const JurimetriaFiltro &) const = default;

private:
    QString texto_;
    FiltrosPuestos puestos_;
    bool favoritas_ = false;
};
