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
    // Named where it is built: PantallaDeDetalle({.titulo = ..., .volverA = ...}).
    struct Opciones
    {
        QString titulo;
        // The back link's label when the page carries no origin label.
        QString volverA;
        QList<QWidget *> hijos;
        // The body's column is at most this wide, centred; none: the whole width.
        std::optional<qreal> anchoMaximo;
        bool seleccionable = false;
        bool tituloEnMono = false;
    };

    explicit PantallaDeDetalle(const Opciones &opciones, QWidget *parent = nullptr);

    CabeceraDeDetalle *cabecera() const { return cabecera_; }
    CuerpoDeDetalle *cuerpo() const { return cuerpo_; }

private:
    CabeceraDeDetalle *cabecera_;
    CuerpoDeDetalle *cuerpo_;
};
