#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// Where a verified citation stands in the answer text (UTF-16 offsets).
struct PosicionDeCita
{
    qint64 inicio = 0;
    qint64 fin = 0;
    bool operator==(const PosicionDeCita &) const = default;
};

// A citation in the answer text that the service verified: the text as written,
// what kind of thing it cites, and where it stands.
class EnlaceComprobado
{
public:
    struct Campos
    {
        QString cita;
        QString tipo;
        std::optional<QString> norma;
        std::optional<QString> numero;
        std::optional<QString> causa;
        std::optional<qint64> idConsulta;
        QList<PosicionDeCita> posiciones;
    };
    explicit EnlaceComprobado(Campos campos) : c_(std::move(campos)) {}

    // None unless the value is an object with a non-empty text "cita" and a text "tipo".
    static std::optional<EnlaceComprobado> deLoGuardado(const JsonValor &valor);

    const QString &cita() const { return c_.cita; }
    const QString &tipo() const { return c_.tipo; }
    const std::optional<QString> &norma() const { return c_.norma; }
    const std::optional<QString> &numero() const { return c_.numero; }
    const std::optional<QString> &causa() const { return c_.causa; }
    std::optional<qint64> idConsulta() const { return c_.idConsulta; }
    const QList<PosicionDeCita> &posiciones() const { return c_.posiciones; }

private:
    Campos c_;
};
