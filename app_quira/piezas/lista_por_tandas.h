#pragma once

#include "app_quira/piezas/foco.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QTimer;

// The rows of a long list, `separacion` apart, built only near the view of the
// scroll area around it: those in view and a screen more above and below (the
// screen more once the view rests a moment, so that the rows in view show first and
// scrolling never waits for a screen of rows). A row's height is remembered per width
// once measured; rows never measured count as the mean of those that were
// (`altoSupuesto` before any), or, where the rows are given weights, as their weight
// times the mean height a unit of weight took; so a row costs a few bytes however long
// the list. Rows leaving the view are kept aside a while, hidden, and then let go; the
// row holding the keyboard focus stays.
// Built rows stand in the Tab order where the list stands, in the order they show,
// and a row given the focus is scrolled into view: Tab walks what is seen, top to
// bottom, and builds the next rows as it goes.
class ListaPorTandas : public QWidget, public foco::EnSuOrden
{
    Q_OBJECT

public:
    using HacerFila = std::function<QWidget *(qsizetype indice)>;

    explicit ListaPorTandas(int separacion, double altoSupuesto = 120, QWidget *parent = nullptr);
    ~ListaPorTandas() override;

    // Rows 0 to `cuantas` - 1 of the list `generacion`, made by `hacer` when the view
    // nears them. The list already shown, grown, keeps its rows; another list, or
    // fewer rows, lets them all go.
    void mostrar(quint64 generacion, qsizetype cuantas, const HacerFila &hacer);
    // Rows by `claves`, each unique in the list: a row built for a key is kept for it
    // wherever the key now stands, or aside a while when it is not in the list (its
    // owner updates it in place). `pesos`, one a key, say how tall each row is against
    // the others (its characters, say); none: all alike.
    void poner(const QStringList &claves, const HacerFila &hacer, const QList<int> &pesos = {});
    // No rows at all.
    void vaciar();
    // Lets go of the rows kept aside: their owner changed what any of them would show,
    // and they are built again when the view nears them. Their heights stay measured.
    void soltarApartadas();
    // How many rows are kept aside at most: fewer where each row is tall and costly
    // to keep.
    void setApartadas(qsizetype cuantas) { apartadas_ = cuantas; }
    // Every row built, near the view or not (those far from it a moment later): a
    // short list that screen readers read whole.
    void setTodas(bool todas) { todas_ = todas; }

    qsizetype cuantas() const { return cuantas_; }
    // The row at `indice` if it is built now; null otherwise.
    QWidget *fila(qsizetype indice) const { return puestas_.value(indice); }
    // The rows built now, in list order.
    QList<QWidget *> construidas() const { return puestas_.values(); }
    QList<QWidget *> hijosEnOrden() const override { return construidas(); }
    // Whether every row near the view is in place, the screen more around it too,
    // none left for later.
    bool colocada() const;
    // Every row kept: those built now and those put aside.
    QList<QWidget *> guardadas() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // The heights measured at one width (-1: not yet), their sum and the weight of
    // the rows measured.
    struct Medidas
    {
        QList<int> altos;
        qint64 suma = 0;
        qint64 medidas = 0;
    };

    QString clave(qsizetype indice) const;
    qint64 peso(qsizetype indice) const { return pesos_.isEmpty() ? 1 : pesos_.at(indice); }
    // The height of a unit of weight not measured yet.
    double estimado(int ancho) const;
    Medidas &medidasDe(int ancho);
    void medir(Medidas &m, qsizetype indice, int alto);
    void medirOtraVez(qsizetype indice, QWidget *fila);
    void aparte(QWidget *fila, const QString &clave);
    QWidget *sacarDeAparte(const QString &clave);
    void dejarAparte();
    void nuevoAlto();
    void soltar(QWidget *fila);
    void soltarTodas();
    void seguirLaVista();
    void pedirColocar();
    // With `lejanas`, the rows a screen away are built too.
    void colocar(bool lejanas = false);
    void encadenar();
    void alEnfocar(QWidget *ahora);

    int separacion_;
    double altoSupuesto_;
    qsizetype apartadas_;
    bool todas_ = false;
    HacerFila hacer_;
    quint64 generacion_ = 0;
    qsizetype cuantas_ = 0;
    QStringList claves_; // empty when the rows go by their position
    QList<int> pesos_;   // empty when the rows weigh alike
    qint64 pesoTotal_ = 0;
    QHash<int, Medidas> medidas_;
    QMap<qsizetype, QWidget *> puestas_;
    QList<std::pair<QString, QWidget *>> aparte_; // the oldest first
    QPointer<QAbstractScrollArea> vista_;
    bool pendiente_ = false;
    // The placing that builds the rows a screen away, once the view rests.
    QTimer *lejanas_;
    bool colocando_ = false;
    int altoAnterior_ = -1;
    int anchoAnterior_ = -1;
};
