#pragma once

#include "app_quira/tema/colores.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// The outcome of a ruling or of a stage of a case, drawn as a pill, and the two
// readings of outcome texts that the lists, the record and the answer tables share.
namespace resultado {

// The court did not rule on the merits: the service's sentence for it, or its code
// "sin-fondo" (trimmed, in any case).
bool esSinFondo(const QString &texto);
// Nothing recorded: no text, a blank one or the code "no-consta".
bool noConsta(const std::optional<QString> &texto);
// An outcome cell of a table read as "bien", "medio" or "mal"; none when the text
// says none of them.
std::optional<QString> sentidoDeLaCelda(const QString &texto);

} // namespace resultado

// The drawn pill: the text in Manrope at its size, weight and colour, 9 across and
// `vertical` down inside a stadium with an optional fill and a one-pixel border, solid
// or dashed. Colours are read when painted, so a pill follows the theme.
class Burbuja : public QWidget
{
    Q_OBJECT

public:
    struct Aspecto
    {
        QString texto;
        Tinta color;
        qreal tamano = 10;
        std::optional<Tinta> fondo;
        std::optional<Tinta> borde;
        bool discontinuo = false;
        int peso = 600;
        int vertical = 3;
    };

    explicit Burbuja(const Aspecto &aspecto, QWidget *parent = nullptr);

    const Aspecto &aspecto() const { return aspecto_; }
    QString texto() const { return aspecto_.texto; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Aspecto aspecto_;
    QFont fuente_;
    QSize tamano_;
};

// A grey status bubble: a state of the case or a ruling without a decision on the merits.
class BurbujaGris : public Burbuja
{
    Q_OBJECT

public:
    BurbujaGris(const QString &texto, qreal tamano, QWidget *parent = nullptr);

    static Aspecto aspectoDe(const QString &texto, qreal tamano);
};

// An outcome pill. Plain pills are green when the claim was upheld in whole or in
// part and red when it was denied; appeal outcomes are orange and cassation outcomes
// violet whatever they say; a constitutional decision reads as the court wrote it; a
// ruling without a decision on the merits is a grey bubble and an outcome not
// recorded a dashed "No consta".
class Pildora : public Burbuja
{
    Q_OBJECT

public:
    // Which court's outcome it is; with more than one set, appeal wins over
    // cassation and cassation over the Constitutional Court.
    struct De
    {
        bool casacion = false;
        bool apelacion = false;
        bool constitucional = false;
    };

    // `rotulo` is the subject's wording of the outcome, shown instead of it unless blank.
    Pildora(const std::optional<QString> &resultado, const std::optional<QString> &rotulo, De de, qreal tamano,
            QWidget *parent = nullptr);

    static Aspecto aspectoDe(const std::optional<QString> &resultado, const std::optional<QString> &rotulo, De de,
                             qreal tamano);
};
