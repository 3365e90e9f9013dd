#include "app_services/security/session_renewal.h"

#include "app_services/security/session.h"

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The result of the renewal in flight, awaited by every refused request at once.
class Pendiente
{
public:
    void terminar(bool resultado)
    {
        resultado_ = resultado;
        auto esperando = std::move(esperando_);
        for (std::coroutine_handle<> h : esperando)
            h.resume();
    }

    struct Espera
    {
        std::shared_ptr<Pendiente> pendiente; // keeps the result alive for the waiter
        bool await_ready() const noexcept { return pendiente->resultado_.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { pendiente->esperando_.push_back(h); }
        bool await_resume() const noexcept { return *pendiente->resultado_; }
    };

private:
    std::optional<bool> resultado_;
    std::vector<std::coroutine_handle<>> esperando_;
};

struct Estado
{
    SessionRenewal::Renovador renovador;
    SessionRenewal::AlFallar alFallar;
    std::shared_ptr<Pendiente> enCurso;
};

Estado &estado()
{
    static Estado e;
    return e;
}

} // namespace

void SessionRenewal::setRenewer(Renovador renovador)
{
    estado().renovador = std::move(renovador);
}

void SessionRenewal::setOnFailed(AlFallar alFallar)
{
    estado().alFallar = std::move(alFallar);
}

QCoro::Task<bool> SessionRenewal::tryRenew(QString tokenUsado)
{
    Estado &e = estado();
    if (e.enCurso) {
        Pendiente::Espera espera {e.enCurso}; // a local: see OpcionesGet on braced temporaries
        co_return co_await espera;
    }
    if (!e.renovador)
        co_return false;
    if (Session::current().authToken != tokenUsado)
        co_return true;

    auto pendiente = std::make_shared<Pendiente>();
    e.enCurso = pendiente;
    bool renovada = false;
    try {
        // A copy: the routine may be replaced while it runs.
        const Renovador renovador = e.renovador;
        renovada = co_await renovador();
    } catch (...) {
        renovada = false; // a failing renewal is only a failed one
    }
    e.enCurso.reset();
    pendiente->terminar(renovada);
    co_return renovada;
}

QCoro::Task<> SessionRenewal::notifyFailed()
{
    const AlFallar alFallar = estado().alFallar;
    if (!alFallar)
        co_return;
    try {
        co_await alFallar();
    } catch (...) {
        // The app's own callback: nothing left to tell anyone.
    }
}
