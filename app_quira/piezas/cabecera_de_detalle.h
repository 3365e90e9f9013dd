#pragma once

#include <QWidget>

class Pulsable;
class QHBoxLayout;
class TextoAcotado;

// The header of a detail page: the back link (a left chevron and the page's origin
// label, else `volverA`, spoken "Volver a " and the label), which closes the page,
// and below it the title in at most two lines, over a hairline.
class CabeceraDeDetalle : public QWidget
{
    Q_OBJECT

public:
    CabeceraDeDetalle(const QString &titulo, bool tituloEnMono, const QString &volverA, QWidget *parent = nullptr);

    // Puts `acciones` at the right of the link and the title, 12 from them, on
    // their bottom edge.
    void ponerAlLado(QWidget *acciones);

    // The label the back link shows: the origin label of the page, else `volverA`.
    QString etiqueta() const;
    Pulsable *volver() const { return volver_; }
    TextoAcotado *titulo() const { return titulo_; }

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void ponerEtiqueta();

    QString volverA_;
    QHBoxLayout *fila_;
    TextoAcotado *etiqueta_;
    Pulsable *volver_;
    TextoAcotado *titulo_;
};
