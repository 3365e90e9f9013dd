#include "app_quira/piezas/navegador.h"

#include "app_quira/piezas/foco.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>
#include <optional>

// A page's stay on the stack, shared by the stack and the wait on it: the result,
// once the page has left, and who waits for it.
struct RutaDeNavegador
{
    std::optional<QVariant> resultado;
    std::coroutine_handle<> esperando;
    // What had the keyboard focus on the stack when the page was put on it.
    QPointer<QWidget> quienAbrio;

    // The waiting opener resumes here and now.
    void salir(const QVariant &r)
    {
        resultado = r;
        if (esperando)
            std::exchange(esperando, {}).resume();
    }
};

namespace {

class Espera
{
public:
    explicit Espera(std::shared_ptr<RutaDeNavegador> ruta) : ruta_(std::move(ruta)) {}

    bool await_ready() const { return ruta_->resultado.has_value(); }
    void await_suspend(std::coroutine_handle<> quien) { ruta_->esperando = quien; }
    QVariant await_resume() const { return *ruta_->resultado; }

private:
    std::shared_ptr<RutaDeNavegador> ruta_;
};

QCoro::Task<QVariant> salida(std::shared_ptr<RutaDeNavegador> ruta)
{
    Espera espera(std::move(ruta));
    co_return co_await espera;
}

} // namespace

Navegador::Navegador(QWidget *raiz, QWidget *parent) : QStackedWidget(parent)
{
    if (raiz)
        poner(raiz);
}

Navegador::~Navegador()
{
    // The openers resume once the pages are gone, so that their guards see it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [rutas = rutas_] {
            for (const auto &ruta : rutas)
                ruta->salir(QVariant());
        },
        Qt::QueuedConnection);
}

Navegador *Navegador::de(const QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *navegador = qobject_cast<Navegador *>(p))
            return navegador;
    return nullptr;
}

std::shared_ptr<RutaDeNavegador> Navegador::poner(QWidget *pagina)
{
    auto ruta = std::make_shared<RutaDeNavegador>();
    if (QWidget *conFoco = window()->focusWidget(); conFoco && isAncestorOf(conFoco))
        ruta->quienAbrio = conFoco;
    rutas_.append(ruta);
    addWidget(pagina);
    mostrar(pagina);
    return ruta;
}

void Navegador::mostrar(QWidget *pagina, QWidget *preferido)
{
    QWidget *saliente = currentWidget();
    const bool loTenia = saliente && saliente != pagina && foco::soltar(saliente);
    setCurrentWidget(pagina);
    if (loTenia) // else the focus is elsewhere (the tab bar), or nowhere: it stays
        foco::entrar(pagina, preferido);
}

QList<std::shared_ptr<RutaDeNavegador>> Navegador::quitarEn(int indice)
{
    QWidget *pagina = widget(indice);
    removeWidget(pagina);
    pagina->deleteLater();
    return {rutas_.takeAt(indice)};
}

QList<std::shared_ptr<RutaDeNavegador>> Navegador::quitarDesde(int desde)
{
    QList<std::shared_ptr<RutaDeNavegador>> salientes;
    for (int i = count() - 1; i >= desde; --i)
        salientes += quitarEn(i);
    return salientes;
}

void Navegador::despedir(const QList<std::shared_ptr<RutaDeNavegador>> &rutas, const QVariant &resultado)
{
    emit cambio();
    for (const auto &ruta : rutas)
        ruta->salir(resultado);
}

QCoro::Task<QVariant> Navegador::push(QWidget *pagina)
{
    auto tarea = salida(poner(pagina));
    emit cambio();
    return tarea;
}

QCoro::Task<QVariant> Navegador::replace(QWidget *pagina, QVariant resultado)
{
    const int arriba = count() - 1;
    const std::shared_ptr<RutaDeNavegador> ruta = poner(pagina);
    auto tarea = salida(ruta);
    if (arriba < 0) {
        despedir({}, resultado);
        return tarea;
    }
    // Going back from the page put in its place still leads to what opened the first one.
    ruta->quienAbrio = rutas_.at(arriba)->quienAbrio;
    despedir(quitarEn(arriba), resultado);
    return tarea;
}

QCoro::Task<QVariant> Navegador::clearAndPush(QWidget *pagina)
{
    const int antes = count();
    auto tarea = salida(poner(pagina));
    QList<std::shared_ptr<RutaDeNavegador>> salientes;
    for (int i = antes - 1; i >= 0; --i)
        salientes += quitarEn(i);
    despedir(salientes, QVariant());
    return tarea;
}

bool Navegador::pop(QVariant resultado)
{
    if (!puedeVolver())
        return false;
    const int arriba = count() - 1;
    mostrar(widget(arriba - 1), rutas_.at(arriba)->quienAbrio);
    despedir(quitarEn(arriba), resultado);
    return true;
}

void Navegador::popToRoot()
{
    if (!puedeVolver())
        return;
    mostrar(widget(0), rutas_.at(1)->quienAbrio);
    despedir(quitarDesde(1), QVariant());
}
