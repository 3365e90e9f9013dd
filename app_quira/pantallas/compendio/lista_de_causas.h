#pragma once

#include "app_quira/proxy/compendio/causa_fila.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <optional>

class FilaDeCausa;
class QAbstractScrollArea;

// The rows of a case list, 10 apart, laid out lazily: only the rows near the view of
// the scroll area around it are built, and each row's height is kept per width once
// measured (others count as the mean of those measured). Appending builds only the
// new rows that come into view; favourites and the list's numbers change the built
// rows in place.
class ListaDeCausas : public QWidget
{
    Q_OBJECT

public:
    ListaDeCausas(QString deDonde, bool conEstrella, QWidget *parent = nullptr);
    ~ListaDeCausas() override;

    // Replaces every row; `rotulos` words each row by its subject (the default wording
    // for a subject without its own).
    void poner(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos);
    // Rows after those there are; `rotulos` is the wording of them all.
    void anadir(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos);
    // None: not known yet (the stars are inert).
    void setFavoritas(const std::optional<QSet<QString>> &favoritas);

    qsizetype cuantas() const { return filas_.size(); }
    const QStringList &numeros() const { return numeros_; }
    // The rows built now, in list order.
    QList<FilaDeCausa *> construidas() const;
    // Builds the row at `indice` if it is not and brings it into view.
    FilaDeCausa *mostrar(qsizetype indice);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

signals:
    void alternarFavorita(const QString &numero);

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    int clave(int ancho) const;
    int estimado(int clave) const;
    void seguirLaVista();
    void pedirColocar();
    void colocar(std::optional<qsizetype> hasta = std::nullopt);
    FilaDeCausa *construir(qsizetype indice);
    void quitarTodas();

    QString deDonde_;
    bool conEstrella_;
    QList<CausaFila> filas_;
    QHash<QString, Rotulos> rotulos_;
    QStringList numeros_;
    std::optional<QSet<QString>> favoritas_;
    // Measured heights by width and size class (-1: not measured).
    QHash<int, QList<int>> alturas_;
    QHash<qsizetype, FilaDeCausa *> hechas_;
    QPointer<QAbstractScrollArea> vista_;
    bool pendiente_ = false;
    bool colocando_ = false;
    int altoAnterior_ = -1;
};
