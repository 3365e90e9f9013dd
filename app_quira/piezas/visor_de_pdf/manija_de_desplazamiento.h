#pragma once

#include "app_quira/piezas/visor_de_pdf/colores_del_visor.h"

#include <QWidget>

#include <optional>

// The page view's scroll thumb: a small box at the right edge with the current
// page number, dragged up and down to move through the document.
class ManijaDeDesplazamiento : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAncho = 44;
    static constexpr int kAlto = 26;

    explicit ManijaDeDesplazamiento(QWidget *parent = nullptr);

    void setPagina(std::optional<int> pagina); // none leaves the box empty
    void setColores(const ColoresDelVisor &colores);
    void setLetra(const QFont &letra);

signals:
    // While dragged: where the user moved its top edge, in the parent's coordinates.
    void arrastrada(int arriba);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::optional<int> pagina_;
    ColoresDelVisor colores_;
    QFont letra_;
    std::optional<int> agarre_; // where in the box the drag took hold
};
