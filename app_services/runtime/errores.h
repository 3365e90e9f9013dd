#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>

// The app's one error log. Every place that recovers from an error writes it
// here as one debug line, "[app] " + the error's kind + ": " + its text. Nothing
// of it is shown to the user, and no secret reaches it.
class Errores
{
public:
    Errores() = delete;

    static void anotar(const std::exception &error);
    static void anotar(std::exception_ptr error);

    // Starts `tarea` without awaiting it; its error, if any, is logged and
    // nothing else happens. The one handler of every fire-and-forget operation.
    template <typename T>
    static void avisar(QCoro::Task<T> tarea)
    {
        [](QCoro::Task<T> t) -> QCoro::Task<> {
            try {
                co_await std::move(t);
            } catch (...) {
                anotar(std::current_exception());
            }
        }(std::move(tarea));
    }
};
