#pragma once

#include "app_quira/proxy/normativa/pronunciamiento.h"

#include <QList>
#include <QWidget>

class EnlaceCentrado;
class ListaPorTandas;
class Pulsable;

// What the constitutional court declared about a norm or one article: a card with
// each finding's declared validity, its summary and the link to the ruling, those
// on the whole norm first. Past three findings it opens and closes with "Ver más
// (n)" and "Ver menos". `etiqueta` is the origin label of what it opens. With no
// findings it is nothing and takes no room.
// A norm may have thousands of findings: the closed card builds only the three it
// shows, and the open one the rest near the view, as they are scrolled to.
class LoQueDeclaroLaCorte : public QWidget
{
    Q_OBJECT

public:
    LoQueDeclaroLaCorte(const QList<Pronunciamiento> &pronunciamientos, QString etiqueta, QWidget *parent = nullptr);

    // In the order shown.
    const QList<Pronunciamiento> &pronunciamientos() const { return orden_; }
    bool abierto() const { return abierto_; }
    // How many findings are shown now.
    int mostrados() const;
    // "Ver más (n)" or "Ver menos"; none with three findings or fewer.
    EnlaceCentrado *enlace() const { return enlace_; }
    // The finding's "Ver la sentencia", none when it has no ruling to show or its
    // block is not built now.
    Pulsable *verLaSentencia(int indice) const;

    void alternar();

private:
    QWidget *uno(qsizetype indice);
    void abrirLaSentencia(const Pronunciamiento &p);
    void mostrar();

    QList<Pronunciamiento> orden_;
    QString etiqueta_;
    bool abierto_ = false;
    QList<QWidget *> primeros_;
    // Those past the first three, shown while open.
    ListaPorTandas *resto_ = nullptr;
    EnlaceCentrado *enlace_ = nullptr;
};
