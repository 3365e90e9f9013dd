#pragma once

#include "app_quira/proxy/compendio/categoria.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

// The category sheet: a subject's categories as a tree of parents and their children
// under a filter box.
namespace arbol_de_categorias {

// A parent category and the children it shows.
struct Rama
{
    Categoria madre;
    QList<Categoria> hijas;
};

// The branches for a filter text: parents with a count of their own or a counted
// child, each with its counted children; a filter keeps the parents whose label has
// it (with all their children) and the children that have it. Sorted by label,
// accents and capitals aside.
QList<Rama> ramas(const QList<Categoria> &categorias, const QString &filtro);

// Opens the sheet "Categoría"; completes with the chosen category's value, or none
// when it is closed without a choice.
QCoro::Task<std::optional<QString>> elegirCategoria(QWidget *contexto, QList<Categoria> categorias);

} // namespace arbol_de_categorias

// The tree inside the sheet. A branch is open as the user left it; until then while
// a filter is typed, or when it holds the chosen category. Typing forgets what the
// user opened and closed.
class ArbolDeCategorias : public QWidget
{
    Q_OBJECT

public:
    ArbolDeCategorias(QList<Categoria> categorias, QString elegida, QWidget *parent = nullptr);
    ~ArbolDeCategorias() override;

    // Whether the branch of the parent with this value is open.
    bool abierta(const QString &madre) const;
    void filtrar(const QString &texto);
    void alternar(const QString &madre);

signals:
    void elegida(const QString &valor);

private:
    struct Fila;

    void armar();
    QWidget *fila(const Categoria &categoria, bool esMadre);

    QList<Categoria> categorias_;
    QString elegida_;
    QString filtro_;
    QHash<QString, bool> abiertas_;
    QVBoxLayout *lista_;
    QList<Fila *> filas_;
};
