#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QValidator>

#include <optional>

// How the radar screens read its records into what the user sees: the case number
// as typed and shown, when a movement was detected, whether a case moved today, its
// state colour, its title and a party's representative. Pure but for the app clock
// (`Reloj::hoy`).
namespace lectura {

// The state of a followed case; how each is drawn is the card's business.
enum class ColorDeCausa {
    nueva,  // no movement recorded yet
    movida, // the last movement was detected today
    normal, // moved within the last 89 days
    quieta, // no movement for 90 days or more
};

// A followed case as its card reads it.
struct CausaSeguida
{
    QString titulo;
    ColorDeCausa color = ColorDeCausa::nueva;
    QStringList etiquetas; // subject and action, upper-cased

    bool operator==(const CausaSeguida &) const = default;
};

// The text without any character other than the ASCII digits 0 to 9.
QString soloDigitos(const QString &texto);
// Its first 14 digits as a case number in the making: 17230-2024-01458.
QString conFormaDeJuicio(const QString &texto);
// "hoy", "ayer", else the local date as dd/mm/yyyy; "" without a date.
QString cuandoSeDetecto(const std::optional<QDateTime> &fecha);
// "hoy", "ayer", else "el dd·mm".
QString desdeCuando(const QDateTime &fecha);
// The last movement was detected today and is not one of the first load.
bool seMovioHoy(const RadarCausa &causa);
// The same with today's date given: a whole dashboard reads the clock once.
bool seMovioHoy(const RadarCausa &causa, QDate hoy);
CausaSeguida causaSeguidaDe(const RadarCausa &causa);
// "actor vs. demandado" from the named parties, else the first name; none without names.
std::optional<QString> caratulaDe(const QList<RadarParte> &partes);
// Who represents the party, unless it is the party itself.
std::optional<QString> representaDe(const RadarParte &parte);

} // namespace lectura

// The case-number field's formatter: every edit leaves the field's text as
// `conFormaDeJuicio` of it with the cursor at its end, wherever the edit was made
// (so a deleted hyphen comes back and a 15th digit is dropped).
class MascaraDelJuicio : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &texto, int &cursor) const override;
};
