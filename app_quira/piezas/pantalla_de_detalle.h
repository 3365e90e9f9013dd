#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class CabeceraDeDetalle;
class CuerpoDeDetalle;

// The frame of every detail page (an article, a norm, a court file...): the header
// with the back link and the title, and below it the scrolling body of cards.
class PantallaDeDetalle : public QWidget
{
    Q_OBJECT

public:
    // `volverA`: the back link's label when the page carries no origin label.
    PantallaDeDetalle(bool seleccionable, std::optional<qreal> anchoMaximo, const QString &titulo,
                      bool tituloEnMono, const QList<QWidget *> &hijos, const QString &volverA,
                      QWidget *parent = nullptr);

    CabeceraDeDetalle *cabecera() const { return cabecera_; }
    CuerpoDeDetalle *cuerpo() const { return cuerpo_; }

private:
    CabeceraDeDetalle *cabecera_;
    CuerpoDeDetalle *cuerpo_;
};
