#pragma once

#include "app_quira/piezas/hoja.h"
#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The filters of the legislation index: those of the norm divisions and those of
// the consultations, each a value or none.
struct FiltrosDeNormativa
{
    std::optional<QString> materia, tipo, estado;
    std::optional<QString> marca; // "troncal" or "escaneo"
    std::optional<QString> entidadDeNormas;
    std::optional<QString> anio;   // a year, as the sheet offers it
    std::optional<QString> citada; // the identifier of a cited norm
    std::optional<QString> entidadDeConsultas;

    bool operator==(const FiltrosDeNormativa &) const = default;
};

// One chip of the index's row: a filter in force (a tap removes it), a chooser (a
// sheet of options titled with its text) or a plain chip (a tap changes the filters).
struct ChipDeNormativa
{
    enum class Clase { puesto, desplegable, simple };

    Clase clase;
    QString texto;
    std::function<void(FiltrosDeNormativa &)> cambio; // of a filter in force and a plain chip
    QList<OpcionDeHoja> opciones;                      // of a chooser
    std::function<void(FiltrosDeNormativa &, const QString &)> elegir; // of a chooser
    // The filter it removes, offers or sets ("tipo", "marca escaneo"; empty: none), by
    // which the chip of that filter takes its place in the row.
    QString filtro;
};

// The chips of each family, in the order the row shows them, built from the filters
// in force and the facets of the family's last result (none before its first).
namespace chips_de_normativa {
QList<ChipDeNormativa> deNormas(const FiltrosDeNormativa &filtros, const NormativaResultado *resultado,
                                const QString &division);
QList<ChipDeNormativa> deConsultas(const FiltrosDeNormativa &filtros, const ConsultasResultado *resultado);
} // namespace chips_de_normativa
