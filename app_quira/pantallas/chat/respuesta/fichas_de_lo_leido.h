#pragma once

#include "app_quira/proxy/chat/rotulos_del_turno.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/tema/colores.h"
#include "app_quira/texto/destino.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What a source card under an answer shows of its target, from the turn's labels or
// from the legislation and case-record APIs.
namespace lo_leido {

// The card's data.
struct FichaDeLoLeido
{
    QString tipo;   // the chip: "Sentencia", "Causa", "Consulta del …" or a norm's type
    QString titulo;
    std::optional<QString> detalle;
    std::optional<QString> sentido; // a ruling's outcome
    std::optional<QString> causa;   // a ruling's case
    std::optional<QString> fecha;   // a ruling's date, as the service writes it
    bool operator==(const FichaDeLoLeido &) const = default;
};

// What a card says of a norm, from a label or from a row of the legislation.
struct DatosDeNorma
{
    QString nombre;
    std::optional<QString> publicado;
    std::optional<QString> tipo;
    std::optional<QString> tipoCorto;
    std::optional<QString> vigencia;
};

DatosDeNorma datosDe(const RotuloDeNorma &rotulo);
DatosDeNorma datosDe(const NormativaFila &fila);

// The kind of a norm: its short type, else its type, else "Norma".
QString claseDeNorma(const std::optional<QString> &tipo, const std::optional<QString> &tipoCorto);
// The theme colour of a ruling's outcome: gold for partial and unknown outcomes, red
// for those against, green for those in favour.
QColor Colores::*colorDelSentido(const QString &sentido);

FichaDeLoLeido fichaDeLaNorma(const DatosDeNorma &datos);
FichaDeLoLeido fichaDelArticulo(const QString &cita, const std::optional<QString> &nombre, const QString &norma,
                                const std::optional<QString> &numero, const std::optional<DatosDeNorma> &datos);
FichaDeLoLeido fichaDeLaConsulta(const std::optional<QString> &entidad, const std::optional<QString> &oficio,
                                 const Destino &destino);
FichaDeLoLeido fichaDeLaSentencia(const QString &causa, const std::optional<QString> &entidad,
                                  const std::optional<QString> &fecha, const std::optional<QString> &institucion,
                                  const QList<ParteDeSentencia> &partes, const std::optional<QString> &sentido);
FichaDeLoLeido fichaDeLaCausa(const QString &causa, bool tieneSentencia);

// The card's data from the turn's labels; none without them or without a label for it.
std::optional<FichaDeLoLeido> fichaDeLosRotulos(const Destino &destino, const RotulosDelTurno *rotulos);
// The card's data looked up through the cache of known references; none when the
// look-up finds nothing or fails.
QCoro::Task<std::optional<FichaDeLoLeido>> fichaDe(Destino destino);

} // namespace lo_leido
