#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

// The result of one operation in flight, awaited by every caller that arrives while
// it runs. The one who started it calls `terminar`, which resumes them all.
//
//     if (enCurso) { Pendiente::Espera espera {enCurso}; co_return co_await espera; }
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

    // Declared as a local, never as a braced temporary inside co_await (g++ 12).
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
