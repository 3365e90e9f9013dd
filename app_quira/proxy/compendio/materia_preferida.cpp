/*
 * Keeps one preferred subject code per process. materiaPreferida answers from the cache in Estado,
 * or else shares one Pedido started by empezar, which races the service call in preguntar against
 * a timer. The Pedido settles once, with the answer or the default. Settling caches the answer
 * only if no sign-out moved the generation on meanwhile, and a subject chosen through
 * elegirMateria during the wait replaces it. elegirMateria and olvidarMateriaPreferida also update
 * the MateriaElegida singleton, whose cambio signal lets screens follow the choice.
 */
#include "app_quira/proxy/compendio/materia_preferida.h"

#include "app_quira/proxy/compendio/compendio.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/fallas_de_red.h"
#include "app_services/utilities/plazos.h"

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <QCoro/QCoroFuture>

#include <memory>

namespace materia_preferida {

namespace {

const QString kPorDefecto = QStringLiteral("36");

struct Estado
{
    std::optional<QString> enMemoria;
    std::optional<QFuture<QString>> enCurso;
    // Moves on at every sign-out; an answer of an older one is not cached.
    quint64 generacion = 0;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// The one request of a generation. Whichever comes first, the answer or the
// time limit, settles it; the other is ignored.
class Pedido
{
public:
    // Takes the current generation at creation and starts the promise, so the future handed out is
    // already in the started state.
    Pedido() : generacion_(estado().generacion) { promesa_.start(); }

    QFuture<QString> resultado() { return promesa_.future(); }
    bool resuelto() const { return resuelto_; }

    void resolver(QString materia)
    {
        // Whichever of the answer and the timeout comes second returns here, so the promise gets
        // exactly one result and one finish.
        if (resuelto_)
            return;
        resuelto_ = true;
        Estado &e = estado();
        // After a sign-out the generations differ. Waiters still get this answer, but the cache of
        // the new user is left alone.
        if (e.generacion == generacion_) {
            // A subject chosen meanwhile wins over the service's answer.
            if (e.enMemoria)
                materia = *e.enMemoria;
            else
                e.enMemoria = materia;
        }
        promesa_.addResult(materia);
        promesa_.finish();
    }

private:
    QPromise<QString> promesa_;
    quint64 generacion_;
    bool resuelto_ = false;
};

QCoro::Task<> preguntar(std::shared_ptr<Pedido> pedido)
{
    try {
        const std::optional<QString> materia = co_await Compendio().preferencias();
        pedido->resolver(materia.value_or(kPorDefecto));
    } catch (...) {
        // If the timer already settled the request, a late failure is not logged a second time.
        if (!pedido->resuelto())
            Errores::anotar(std::current_exception());
        pedido->resolver(kPorDefecto);
    }
}

QFuture<QString> empezar()
{
    // The timer and the coroutine share this pointer, so the request outlives whichever of them
    // finishes first.
    auto pedido = std::make_shared<Pedido>();
    const auto limite = Plazos::actuales().materiaPreferida;
    QTimer::singleShot(limite, [pedido, limite] {
        if (pedido->resuelto())
            return;
        Errores::anotar(TiempoAgotado(QStringLiteral("/api/compendio/preferencias"), limite));
        pedido->resolver(kPorDefecto);
    });
    preguntar(pedido);
    return pedido->resultado();
}

} // namespace

void MateriaElegida::poner(std::optional<QString> valor)
{
    if (valor == valor_)
        return;
    valor_ = std::move(valor);
    emit cambio();
}

MateriaElegida &materiaElegida()
{
    static MateriaElegida m;
    return m;
}

std::optional<QString> materiaEnMemoria()
{
    return estado().enMemoria;
}

QCoro::Task<QString> materiaPreferida()
{
    Estado &e = estado();
    // A copy: QCoro 0.8 moves out of a non-const lvalue given to co_return.
    if (e.enMemoria)
        co_return QString(*e.enMemoria);
    if (!e.enCurso)
        e.enCurso = empezar();
    // Awaits a local copy, so a sign-out that resets enCurso during the wait leaves the awaited
    // future intact.
    const QFuture<QString> pendiente = *e.enCurso;
    co_return co_await pendiente;
}

void elegirMateria(const QString &codigo)
{
    Estado &e = estado();
    // An empty code or the one already cached is ignored: nothing is notified or saved.
    if (codigo.isEmpty() || e.enMemoria == codigo)
        return;
    e.enMemoria = codigo;
    materiaElegida().poner(codigo);
    Errores::avisar(Compendio().guardarPreferencias(codigo));
}

void olvidarMateriaPreferida()
{
    Estado &e = estado();
    // The generation moves first, so any request still pending no longer matches and will not fill
    // the cleared cache.
    ++e.generacion;
    e.enMemoria.reset();
    e.enCurso.reset();
    materiaElegida().poner(std::nullopt);
}

} // namespace materia_preferida
