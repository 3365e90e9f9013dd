#pragma once

#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// Runs the event loop until `tarea` is done and gives its result, or raises its
// error. QCoro::waitFor of QCoro 0.8 never returns from a task that fails: its
// helper loses the error and the loop is never left.
template <typename T>
T esperar(QCoro::Task<T> tarea)
{
    QEventLoop bucle;
    bool listo = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> resultado {};
    auto correr = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(tarea);
            else
                resultado = co_await std::move(tarea);
        } catch (...) {
            error = std::current_exception();
        }
        listo = true;
        bucle.quit();
    };
    auto enCurso = correr();
    if (!listo)
        bucle.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*resultado);
}
