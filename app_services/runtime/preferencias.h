#pragma once

#include "app_services/common/fallas.h"

#include <QString>
#include <QVariant>

#include <optional>

// A failure of the platform's preference store (a file that cannot be read or written).
class ErrorDePreferencias : public Falla
{
public:
    explicit ErrorDePreferencias(const QString &texto) : Falla(QStringLiteral("PlatformException"), texto) {}
};

// The platform's key-value preference store: small choices of the user that outlive
// the process (the chat's side panel, the history's order). Each operation raises
// ErrorDePreferencias when the store fails; the callers log it and keep their defaults.
class Preferencias
{
public:
    virtual ~Preferencias() = default;

    virtual std::optional<QVariant> leer(const QString &clave) = 0; // none when absent
    virtual void escribir(const QString &clave, const QVariant &valor) = 0;
    virtual void quitar(const QString &clave) = 0; // an absent key is no failure

    // The process's store: the desktop's settings file, unless a test put its own.
    static Preferencias &actuales();
    // Tests put their store here, and none to give the desktop's back.
    static void usar(Preferencias *preferencias);

    // A stored value read as a number or a flag, whatever form the store kept it in
    // (a settings file gives back text); none when it is not one.
    static std::optional<double> comoNumero(const std::optional<QVariant> &valor);
    static std::optional<bool> comoBooleano(const std::optional<QVariant> &valor);
};
