#pragma once

#include <QAccessible>
#include <QWidget>

#include <optional>

// A widget that paints its own buttons, its zones, instead of holding a widget for
// each: a chart of a thousand points or a list of two thousand rows costs what is in
// view. Tab visits the zones that have an action, in order, before leaving the
// widget; Space or Enter taps the one with the focus; a press released over the zone
// it began on taps it. Screen readers list the zones as buttons with their labels,
// and hear the focus move from one to the next.
class ZonasPintadas : public QWidget
{
    Q_OBJECT

public:
    explicit ZonasPintadas(QWidget *parent = nullptr);
    ~ZonasPintadas() override;

    virtual qsizetype cuantasZonas() const = 0;
    // In the widget's coordinates.
    virtual QRect zona(qsizetype i) const = 0;
    virtual QString etiquetaDeZona(qsizetype i) const = 0;
    // What a screen reader reads after the label.
    virtual QString descripcionDeZona(qsizetype) const { return {}; }
    virtual bool zonaActiva(qsizetype i) const = 0;
    // Whether the zone unfolds something, and whether it is unfolded.
    virtual std::optional<bool> zonaDesplegada(qsizetype) const { return std::nullopt; }
    virtual std::optional<qsizetype> zonaEn(const QPoint &punto) const = 0;
    // Runs the zone's action, as a tap does.
    virtual void tocarZona(qsizetype i) = 0;

    std::optional<qsizetype> zonaEnfocada() const { return enfocada_; }
    // Whether the focused zone shows the ring of the keyboard focus now.
    bool muestraElAnillo() const { return anillo_ && enfocada_ && hasFocus(); }
    std::optional<qsizetype> zonaPulsada() const { return pulsada_; }

protected:
    // The zones from `desde` on moved by `corrimiento` (those taken out are forgotten),
    // or were renumbered altogether when `desde` is 0 and `corrimiento` 0.
    void zonasCambiaron(qsizetype desde = 0, qsizetype corrimiento = 0);
    // A zone's state changed (unfolded or folded), for screen readers.
    void avisarEstado(qsizetype i, QAccessible::State cambio);
    // The keyboard focus ring, over the painting.
    void pintarAnillo(QPainter &pintor) const;
    // A press began or ended on a zone.
    virtual void pulsadaCambio(std::optional<qsizetype> antes);

    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    bool focusNextPrevChild(bool siguiente) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery consulta) const override;

private:
    std::optional<qsizetype> activa(qsizetype desde, int paso) const;
    void enfocar(std::optional<qsizetype> i, bool conAnillo);
    void anunciarFoco();
    void ponerPulsada(std::optional<qsizetype> i);
    void mostrarEnLaVista(const QRect &r);

    std::optional<qsizetype> enfocada_;
    bool anillo_ = false;
    std::optional<qsizetype> pulsada_;
};
