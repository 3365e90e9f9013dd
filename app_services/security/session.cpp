/*
 * Keeps the process-wide Session, reset in place by clear, and picks a user's identity.
 */
#include "app_services/security/session.h"

QString User::identidad() const
{
    const QString nombre = logonName.trimmed();
    return nombre.isEmpty() ? email.trimmed() : nombre;
}

Session &Session::current()
{
    static Session actual;
    return actual;
}

Session &Session::clear()
{
    return current() = Session();
}
