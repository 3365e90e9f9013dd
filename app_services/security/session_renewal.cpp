#include "app_services/security/session_renewal.h"

#include "app_services/security/session.h"
#include "app_services/utilities/pendiente.h"

#include <memory>

namespace {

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
