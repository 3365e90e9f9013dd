#pragma once

#include "app_quira/piezas/alturas_por_ancho.h"

#include <QLayout>
#include <QList>

// The common ground of the app's own layouts: the list of items, the margins, and a
// height-for-width cache. A subclass places the items within the rectangle inside the
// margins and says how high they are for a width.
class CapaConHijos : public QLayout
{
public:
    explicit CapaConHijos(QWidget *padre = nullptr);
    ~CapaConHijos() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int indice) const override;
    QLayoutItem *takeAt(int indice) override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    void setGeometry(const QRect &r) override;
    void invalidate() override;

protected:
    // The arrangement for the width inside the margins.
    virtual int alto(int ancho) const = 0;
    virtual void colocar(const QRect &interior) = 0;

    // For arrangements that follow the window's size classes: the class in force,
    // compared at each placing and when the window is resized.
    virtual int claseDeVentana() const { return 0; } // 0 or more
    void seguirLaVentana() { sigueLaVentana_ = true; }

    // The items that take part: hidden widgets take no room.
    QList<QLayoutItem *> visibles() const;
    static int altoDe(const QLayoutItem *item, int ancho);
    QSize conMargenes(const QSize &s) const;

private:
    void revisarLaClase();

    QList<QLayoutItem *> hijos_;
    // Heights by width: a layout is asked by turns at the width it is given and at
    // the width its size hint names (Qt's size hint of a widget with a height for its
    // width), and one width kept would make each ask go down through every layout
    // below it again.
    mutable AlturasPorAncho alturas_;
    bool sigueLaVentana_ = false;
    bool seguida_ = false;
    int claseUsada_ = -1;
};
