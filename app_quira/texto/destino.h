#pragma once

#include <QString>

#include <optional>

// The link targets of an answer: what a citation in the text or a source card under
// it opens.
namespace lo_leido {

// One target: a norm, an article, a consultation, a ruling or a case. A changed
// target is a new value.
struct Destino
{
    QString clave;   // its identity: "art:…", "norma:…", "sri:…", "act:…", "causa:…", "fuente:…"
    QString tipo;    // "Norma", "Consulta", "Sentencia" or "Causa"
    QString rotulo;  // shown until better data is known
    std::optional<QString> norma;
    std::optional<QString> numero;
    std::optional<qint64> idArticulo;
    std::optional<QString> nombreDeLaNorma;
    std::optional<qint64> idConsulta;
    std::optional<qint64> idActuacion;
    std::optional<QString> causa;

    // It names something a page can open (an unresolved "Fuentes" article does not).
    bool abrible() const;
    bool operator==(const Destino &) const = default;
};

// An article by norm and number: "art:" + norma + ":" + numero, labelled "Art. " + numero.
Destino destinoDeArticulo(const QString &norma, const QString &numero);

// The id of a case as written anywhere: without white space and in upper case when it
// holds a letter, else its digits alone ("17371-2020-01098" gives "17371202001098").
QString idDeCausa(const QString &texto);
// A case by its id, labelled as a case number.
Destino destinoDeCausa(const QString &texto);

// A constitutional-court case number normalised ("12-20-EP/21" gives "0012-20-EP"),
// or none.
std::optional<QString> causaDeLaCorte(const QString &texto);

} // namespace lo_leido
