#pragma once

#include <QWidget>

#include <optional>

class ConIrArriba;
class QAbstractScrollArea;
class QScrollArea;

// The page of a search screen: one vertical scroll view holding the header, which
// scrolls away, the search area, which stays pinned at the top once the header has
// gone (the results pass under it, hidden by its background), and the results; each
// in a column of at most `anchoMaximo` with the page's side margins. Scrolling takes
// the keyboard focus away from a text field of the page; a "Volver al inicio" button
// floats above.
class ListaConBuscadorFijo : public QWidget
{
    Q_OBJECT

public:
    ListaConBuscadorFijo(QWidget *cabecera, QWidget *buscador, QWidget *lista, std::optional<qreal> anchoMaximo,
                         QWidget *parent = nullptr);
    ~ListaConBuscadorFijo() override;

    // The page's scroll view: its controller, for `lista_con_buscador_fijo::alPrincipio`.
    QScrollArea *controlador() const { return vista_; }
    ConIrArriba *conIrArriba() const { return conIrArriba_; }
    // Where the search area is drawn now, in the page's coordinates.
    QRect zonaDelBuscador() const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void colocar();
    void alDesplazar(int valor);
    void descubrir(QWidget *foco);
    void ajustarMargenes();

    QScrollArea *vista_;
    ConIrArriba *conIrArriba_;
    QWidget *hueco_;    // the search area's place in the column
    QWidget *fijado_;   // the search area itself, over the view
    QList<QLayout *> columnas_;
    int anterior_ = 0;
};

namespace lista_con_buscador_fijo {
// Back to the top of the list at once, without animation; nothing without a view.
void alPrincipio(QAbstractScrollArea *controlador);
} // namespace lista_con_buscador_fijo
