#pragma once

#include <QList>
#include <QStackedWidget>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>

struct RutaDeNavegador;

// A stack of pages of which only the top one shows: the root's (splash, welcome,
// access, main screen) and each tab's own. Pushing a page gives a task that completes
// with the page's result when the page leaves the stack, however it leaves; when the
// stack itself goes, its pages' tasks complete empty afterwards, from the event loop.
// The stack owns its pages and deletes them once they have left. The keyboard focus
// on the page that goes out of view goes straight to the page that comes into view:
// on a page that leaves, back to what had it when the page was pushed (the row that
// opened it), while that still shows.
class Navegador : public QStackedWidget
{
    Q_OBJECT

public:
    explicit Navegador(QWidget *raiz, QWidget *parent = nullptr);
    ~Navegador() override;

    // The nearest stack above `w`; null when there is none.
    static Navegador *de(const QWidget *w);

    QCoro::Task<QVariant> push(QWidget *pagina);
    // The top page leaves with `resultado` and `pagina` takes its place.
    QCoro::Task<QVariant> replace(QWidget *pagina, QVariant resultado = {});
    // Every page leaves and `pagina` stays alone.
    QCoro::Task<QVariant> clearAndPush(QWidget *pagina);
    // The top page leaves with `resultado`, unless it is the first one. True when it left.
    bool pop(QVariant resultado = {});
    // Every page above the first one leaves.
    void popToRoot();

    bool puedeVolver() const { return count() > 1; }
    QWidget *cima() const { return currentWidget(); }

signals:
    // After every change of the page on top.
    void cambio();

private:
    std::shared_ptr<RutaDeNavegador> poner(QWidget *pagina);
    // Shows `pagina`, giving the focus that was on the page going out of view to
    // `preferido`, else to where `pagina` last had it, else to its first control.
    void mostrar(QWidget *pagina, QWidget *preferido = nullptr);
    // Takes the pages from `desde` up off the stack; their routes, top first.
    QList<std::shared_ptr<RutaDeNavegador>> quitarDesde(int desde);
    QList<std::shared_ptr<RutaDeNavegador>> quitarEn(int indice);
    void despedir(const QList<std::shared_ptr<RutaDeNavegador>> &rutas, const QVariant &resultado);

    QList<std::shared_ptr<RutaDeNavegador>> rutas_; // one per page, in the order of the stack
};
