#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

// The result of one operation in flight, awaited by every caller that arrives while
// it runs. The one who started it calls `terminar`, which resumes them all; a caller
// that arrives afterwards gets the result at once.
//
//     if (enCurso) { Pendiente::Espera espera {enCurso}; co_return co_await espera; }
template <typename T>
class PendienteDe
{
public:
    void terminar(T resultado)
    {
        resultado_ = std::move(resultado);
        auto esperando = std::move(esperando_);
        for (std::coroutine_handle<> h : esperando)
            h.resume();
    }

    // Declared as a local, never as a braced temporary inside co_await (g++ 12).
    struct Espera
    {
        std::shared_ptr<PendienteDe> pendiente; // keeps the result alive for the waiter
        bool await_ready() const noexcept { return pendiente->resultado_.has_value(); }
        void await_suspend(std::coroutine_handle<> h) { pendiente->esperando_.push_back(h); }
        T await_resume() const { return *pendiente->resultado_; }
    };

private:
    std::optional<T> resultado_;
    std::vector<std::coroutine_handle<>> esperando_;
};

using Pendiente = PendienteDe<bool>;
