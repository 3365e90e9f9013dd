#pragma once

#include "app_quira/piezas/enlaces_sobre_el_texto.h"
#include "app_quira/piezas/texto_acotado.h"

#include <functional>

// A paragraph whose parts may have their own colour, weight or underline and may be
// links: a click on a link part runs its action, and the pointer turns into a hand
// over it. Each link is also a control of its own over its words, named by them: Tab
// reaches it, Enter opens it, and screen readers see a link. The colours follow the
// theme.
class TextoConEnlaces : public TextoAcotado
{
    Q_OBJECT

public:
    struct Tramo
    {
        QString texto;
        std::optional<Tinta> color; // none: the paragraph's colour
        int peso = 0;               // 0: the paragraph's weight
        bool subrayado = false;
        bool discontinuo = false;   // a dashed underline in the part's colour
        std::function<void()> accion; // none: not a link
    };

    explicit TextoConEnlaces(const QList<Tramo> &tramos, const Estilo &estilo, QWidget *parent = nullptr);

    void setTramos(const QList<Tramo> &tramos);

    // The controls of the links, in the text's order.
    QList<Pulsable *> enlaces() const { return enlaces_.controles(); }

protected:
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void escribir();
    // Puts each link's control over the first line of its words.
    void colocar();
    // The link under `punto`, or null.
    const Tramo *enlaceEn(const QPointF &punto) const;

    QList<Tramo> tramos_;
    EnlacesSobreElTexto enlaces_{this};
};
