#include "servicio/preferencias_de_prueba.h"

#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

namespace {

const QString kNombre = QStringLiteral("preferencias");

// Every user starts with a few favourites of their own, the same each run: cases the
// case search lists, so that "only favourites" finds them all.
QStringList favoritasIniciales(const QString &usuario)
{
    // The Court's actions on norms, the latest cases of the demo, are left out: each
    // user's favourites stay the ones they were.
    QList<const compendio_de_prueba::Causa *> revisadas;
    for (const compendio_de_prueba::Causa &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
        if (c.revisada && !c.numero.endsWith(QLatin1String("-IN")))
            revisadas.append(&c);
    uint semilla = 7;
    for (QChar ch : usuario)
        semilla = semilla * 31 + ch.unicode();
    QStringList r;
    for (uint k = 0; k < 4; ++k)
        r.append(revisadas[(semilla + k * 53) % uint(revisadas.size())]->numero);
    r.removeDuplicates();
    return r;
}

// The subject each demo user works in, which the case search and jurimetrics open with.
std::optional<QString> materiaInicial(const QString &usuario)
{
    if (usuario == cuentas_de_prueba::kUsuaria)
        return QStringLiteral("36");
    if (usuario == cuentas_de_prueba::kUsuario)
        return QStringLiteral("12");
    if (usuario == cuentas_de_prueba::kSinVerificar)
        return QStringLiteral("14");
    return std::nullopt;
}

} // namespace

PreferenciasDePrueba &PreferenciasDePrueba::de(ServicioDePrueba &servicio)
{
    if (auto *hecho = servicio.findChild<QObject *>(kNombre, Qt::FindDirectChildrenOnly))
        return *static_cast<PreferenciasDePrueba *>(hecho);
    auto *nuevo = new PreferenciasDePrueba(&servicio);
    nuevo->setObjectName(kNombre);
    return *nuevo;
}

PreferenciasDePrueba::DelUsuario &PreferenciasDePrueba::de(const QString &usuario)
{
    auto it = usuarios_.find(usuario);
    if (it == usuarios_.end())
        it = usuarios_.insert(usuario, {favoritasIniciales(usuario), materiaInicial(usuario)});
    return *it;
}
