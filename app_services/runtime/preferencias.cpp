/*
 * Backs the preference store with a QSettings file, unless a test has set its own store, which
 * actuales returns first. Each operation checks the QSettings status and raises
 * ErrorDePreferencias on failure. The conversion helpers accept a value in its native type or as
 * text.
 */
#include "app_services/runtime/preferencias.h"

#include <QSettings>

namespace {

// QSettings on the desktop's own settings file of the application.
class PreferenciasDelEscritorio : public Preferencias
{
public:
    std::optional<QVariant> leer(const QString &clave) override
    {
        revisar(QStringLiteral("leer"));
        const QVariant v = ajustes_.value(clave);
        if (!v.isValid())
            return std::nullopt;
        return v;
    }
    void escribir(const QString &clave, const QVariant &valor) override
    {
        ajustes_.setValue(clave, valor);
        // sync writes at once, so the status checked next reflects this write.
        ajustes_.sync();
        revisar(QStringLiteral("escribir"));
    }
    void quitar(const QString &clave) override
    {
        ajustes_.remove(clave);
        ajustes_.sync();
        revisar(QStringLiteral("escribir"));
    }

private:
    void revisar(const QString &que) const
    {
        if (ajustes_.status() != QSettings::NoError)
            throw ErrorDePreferencias(QStringLiteral("No se pudo %1 las preferencias.").arg(que));
    }

    QSettings ajustes_ {QSettings::UserScope, QStringLiteral("Quira"), QStringLiteral("quira")};
};

// The test's store, not owned here: the caller keeps it alive until usar(nullptr).
Preferencias *puestas = nullptr;

} // namespace

Preferencias &Preferencias::actuales()
{
    if (puestas)
        return *puestas;
    // Built on the first call that finds no test store, then reused.
    static PreferenciasDelEscritorio delEscritorio;
    return delEscritorio;
}

void Preferencias::usar(Preferencias *preferencias)
{
    puestas = preferencias;
}

std::optional<double> Preferencias::comoNumero(const std::optional<QVariant> &valor)
{
    if (!valor || valor->typeId() == QMetaType::Bool)
        return std::nullopt;
    bool ok = false;
    const double n = valor->toDouble(&ok);
    return ok ? std::optional(n) : std::nullopt;
}

std::optional<bool> Preferencias::comoBooleano(const std::optional<QVariant> &valor)
{
    if (!valor)
        return std::nullopt;
    if (valor->typeId() == QMetaType::Bool)
        return valor->toBool();
    // Only the exact texts "true" and "false" count, so "True" or "1" gives none.
    const QString texto = valor->toString();
    if (texto == u"true")
        return true;
    if (texto == u"false")
        return false;
    return std::nullopt;
}
