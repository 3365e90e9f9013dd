#include "app_quira/piezas/navegador.h"

#include <QCoreApplication>

#include <coroutine>
#include <optional>

// A page's stay on the stack, shared by the stack and the wait on it: the result,
// once the page has left, and who waits for it.
struct RutaDeNavegador
{
    std::optional<QVariant> resultado;
    std::coroutine_handle<> esperando;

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
    rutas_.append(ruta);
    addWidget(pagina);
    setCurrentWidget(pagina);
    return ruta;
}

QList<std::shared_ptr<RutaDeNavegador>> Navegador::quitarEn(int indice)
{
    QWidget *pagina = widget(indice);
    // The page below shows first, and so the stack gives the keyboard focus back to
    // where it was on it; taken off while on top, the page would leave it nowhere.
    if (indice > 0 && indice == currentIndex())
        setCurrentIndex(indice - 1);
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
    setCurrentIndex(count() - 1);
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
    auto tarea = salida(poner(pagina));
    despedir(arriba >= 0 ? quitarEn(arriba) : QList<std::shared_ptr<RutaDeNavegador>>(), resultado);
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
    despedir(quitarEn(count() - 1), resultado);
    return true;
}

void Navegador::popToRoot()
{
    if (puedeVolver())
        despedir(quitarDesde(1), QVariant());
}
