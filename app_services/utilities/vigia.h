#pragma once

#include <QPointer>

// A coroutine goes on after the widget that started it is destroyed, and a newer
// query may have taken the screen meanwhile. After every co_await a screen asks
// its Vigia before it touches a member:
//
//     QCoro::Task<> FichaPage::consultar()
//     {
//         const auto vigia = Vigia<FichaPage>::nuevaConsulta(this, pedido_);
//         try {
//             auto causa = co_await api_.causa(numero_);
//             if (!vigia) co_return;          // gone, or a newer query owns the screen
//             aplicar(causa);
//         } catch (...) {
//             Errores::anotar(std::current_exception());
//             if (!vigia) co_return;
//             mostrarAviso(QStringLiteral("No se pudo abrir la causa."));
//         }
//     }
template <typename W>
class Vigia
{
public:
    // Watches only that the widget still exists.
    explicit Vigia(W *widget) : widget_(widget) {}

    // Starts a new query: increments the widget's request counter and watches it too.
    static Vigia nuevaConsulta(W *widget, int &contador)
    {
        return Vigia(widget, &contador, ++contador);
    }

    bool vigente() const { return widget_ && (!contador_ || *contador_ == visto_); }
    explicit operator bool() const { return vigente(); }

private:
    Vigia(W *widget, const int *contador, int visto)
        : widget_(widget), contador_(contador), visto_(visto) {}

    QPointer<W> widget_;
    const int *contador_ = nullptr; // lives in the widget: read only while it exists
    int visto_ = 0;
};
