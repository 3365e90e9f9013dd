#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <limits>

// A text cut out of a longer one, that remembers where each of its code units came
// from: offsets in the source text, or none for a unit the cutting added (a joining
// space or line break). Verified citations are placed by offsets in the whole answer,
// while the answer is shown piece by piece; this lets a piece tell its source offsets.
class Tira
{
public:
    Tira() = default;
    // The whole of `texto`, its offsets counted from `inicio`.
    explicit Tira(const QString &texto, qsizetype inicio = 0);
    // Units that came from nowhere in the source.
    static Tira suelta(const QString &texto);

    const QString &texto() const { return texto_; }
    qsizetype size() const { return texto_.size(); }
    bool isEmpty() const { return texto_.isEmpty(); }

    // The source offset of unit `i`, or -1 when it was added or lies outside.
    qsizetype origen(qsizetype i) const;

    Tira mid(qsizetype desde, qsizetype largo = -1) const;
    Tira &operator+=(const Tira &otra);
    Tira operator+(const Tira &otra) const;
    // White space at both ends cut off, as QString::trimmed does.
    Tira recortada() const;
    // Every occurrence of `quitar` taken out, from the left without overlap.
    Tira sin(QStringView quitar) const;

    // `tiras` joined with `entre` between two of them (added units).
    static Tira unir(const QList<Tira> &tiras, const QString &entre);

private:
    // A run of units of the text that came from consecutive source units.
    struct Tramo
    {
        qsizetype enLaTira;
        qsizetype enLaFuente;
        qsizetype largo;
    };
    static constexpr qsizetype kEnTramos = std::numeric_limits<qsizetype>::min();

    // The first run of `tramos_` that ends after unit `i`.
    QList<Tramo>::const_iterator primeroQueLlega(qsizetype i) const;
    // `t` put after the runs, joined to the last one when it goes on from it.
    void anadir(const Tramo &t);

    QString texto_;
    // Most pieces (a line, a part of one) came whole from one run of the source: they
    // keep where it starts, and no list of runs to allocate. The others hold `kEnTramos`
    // here and their runs in `tramos_` (none for a text that came from nowhere).
    qsizetype desde_ = kEnTramos;
    QList<Tramo> tramos_; // in order; units outside every run were added
};

// A list of them grows by reallocating its memory, not by moving each one.
Q_DECLARE_TYPEINFO(Tira, Q_RELOCATABLE_TYPE);
