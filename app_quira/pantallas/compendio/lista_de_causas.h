#pragma once

#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/proxy/compendio/causa_fila.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class FilaDeCausa;

// The rows of a case list, 10 apart, built as the view nears them. Appending keeps
// the rows built; favourites and the list's numbers change the built rows in place.
class ListaDeCausas : public ListaPorTandas
{
    Q_OBJECT

public:
    ListaDeCausas(QString deDonde, bool conEstrella, QWidget *parent = nullptr);

    // Replaces every row; `rotulos` words each row by its subject (the default wording
    // for a subject without its own).
    void poner(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos);
    // Rows after those there are; `rotulos` is the wording of them all.
    void anadir(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos);
    // None: not known yet (the stars are inert).
    void setFavoritas(const std::optional<QSet<QString>> &favoritas);

    const QStringList &numeros() const { return numeros_; }
    // The rows built now, in list order.
    QList<FilaDeCausa *> construidas() const;

signals:
    void alternarFavorita(const QString &numero);

private:
    void mostrarFilas();
    FilaDeCausa *construir(qsizetype indice);
    // Every row built, in view or put aside.
    QList<FilaDeCausa *> hechas() const;

    QString deDonde_;
    bool conEstrella_;
    QList<CausaFila> filas_;
    QHash<QString, Rotulos> rotulos_;
    QStringList numeros_;
    std::optional<QSet<QString>> favoritas_;
    quint64 generacion_ = 0;
};
