#include "servicio/preferencias_de_prueba.h"

#include "servicio/compendio_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

namespace {

const QString kNombre = QStringLiteral("preferencias");

// Every user starts with a few favourites of their own, the same each run.
QStringList favoritasIniciales(const QString &usuario)
{
    const QList<compendio_de_prueba::Causa> &causas = compendio_de_prueba::CompendioDePrueba::unico().causas();
    uint semilla = 7;
    for (QChar ch : usuario)
        semilla = semilla * 31 + ch.unicode();
    QStringList r;
    for (uint k = 0; k < 4; ++k)
        r.append(causas[(semilla + k * 53) % uint(causas.size())].numero);
    r.removeDuplicates();
    return r;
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
        it = usuarios_.insert(usuario, {favoritasIniciales(usuario), std::nullopt});
    return *it;
}
