#pragma once

#include <QList>
#include <QString>

// The difference between two wordings, word by word, as the service marks it:
// each side's text cut into pieces that are unmarked, "sale" (only in the older)
// or "entra" (only in the newer), which joined in order give that side back.
namespace diferencia {

struct Pieza
{
    QString que; // "", "sale" or "entra"
    QString texto;
    bool operator==(const Pieza &) const = default;
};

struct Lado
{
    QList<Pieza> piezas;
    int cambiadas = 0; // marked words, blanks not counted
};

struct Comparacion
{
    Lado vieja, nueva;
    // False when the edit budget ran out: past the last common word found,
    // the rest of each side is marked whole.
    bool completa = true;
};

// Past this many inserted and removed words and blanks the two wordings are
// too far apart for a useful comparison, and the cost would grow with it.
inline constexpr int presupuestoDeCambios = 1000;

// Myers' greedy difference over the words and blanks of each text, each
// distinct one interned as an integer: time O((N+M)·D), memory O(N+M+D²)
// with D bounded by the budget.
Comparacion entre(const QString &vieja, const QString &nueva, int presupuesto = presupuestoDeCambios);

} // namespace diferencia
