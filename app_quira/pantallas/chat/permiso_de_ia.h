#pragma once

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// Which users gave the consent to send their questions to the assistant's providers,
// as far as this process knows: the service holds the consent, this only spares a
// request before every question. Keyed by the signed-in user.
class PermisoDeIa
{
public:
    PermisoDeIa() = delete;

    static bool sabidoDado();
    // The service refused a question for lack of consent: ask again next time.
    static void olvidar();
};

// The consent sheet and the two ways in: before a question, and from the account.
namespace permiso_de_ia {

// True when a question may be sent: the consent is known, the service has it, or
// the user gives it now. `contexto` is the screen that asks.
QCoro::Task<bool> conPermisoDeIa(QWidget *contexto);
// Shows the current state and lets the user give or withdraw the consent.
QCoro::Task<> revisarPermisoDeIa(QWidget *contexto);

} // namespace permiso_de_ia
