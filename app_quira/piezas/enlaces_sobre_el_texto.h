#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class Pulsable;
class QWidget;

// The links of a text drawn by its widget, each a control of its own laid over its
// words: Tab reaches it, Enter or a click opens it, the pointer turns into a hand over
// it, and screen readers meet a link named by its words with its own bounds, rather
// than the whole paragraph.
class EnlacesSobreElTexto
{
public:
    struct Enlace
    {
        QString texto;
        std::function<void()> accion;
    };

    // The controls are children of `sobre` and go with it.
    explicit EnlacesSobreElTexto(QWidget *sobre) : sobre_(sobre) {}

    // The text's links, in its order: the controls are made again.
    void poner(const QList<Enlace> &enlaces);
    // Lays link `i` over `donde`, in the coordinates of `sobre`; none hides it (its
    // words are not shown).
    void colocar(qsizetype i, const std::optional<QRect> &donde);

    // The links' controls, in the text's order.
    const QList<Pulsable *> &controles() const { return controles_; }

private:
    QWidget *sobre_;
    QList<Pulsable *> controles_;
};
