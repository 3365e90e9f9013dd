#pragma once

#include <QWidget>

#include <functional>

namespace ficha {

// A piece made only when it comes near the view of the scroll area that holds it
// (within half a view's height), so that a long record lays out what is read, not
// all of it. Until then it takes the height `estimar` gives for a width. Once made
// it is the piece, for good.
class Diferida : public QWidget
{
    Q_OBJECT

public:
    using Hacer = std::function<QWidget *()>;
    using Estimar = std::function<int(int ancho)>;

    Diferida(Hacer hacer, Estimar estimar, QWidget *parent = nullptr);

    bool hecha() const { return hecha_; }
    // Makes it now, wherever it is.
    void hacer();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return !hecha_ || QWidget::hasHeightForWidth(); }
    int heightForWidth(int ancho) const override;

    // An estimate for a paragraph of `caracteres` in type of `tamano`, line height `alto`.
    static int altoDeTexto(qsizetype caracteres, qreal tamano, qreal alto, int ancho);

protected:
    void showEvent(QShowEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void programar();
    void revisar();
    void seguirLaVista();

    Hacer hacer_;
    Estimar estimar_;
    bool hecha_ = false;
    bool programada_ = false;
    bool siguiendo_ = false;
};

} // namespace ficha
