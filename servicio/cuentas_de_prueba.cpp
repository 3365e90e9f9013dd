#include "servicio/cuentas_de_prueba.h"

CuentasDePrueba::CuentasDePrueba()
{
    using namespace cuentas_de_prueba;
    cuentas_ = {
        {101, kUsuaria, kClaveDeUsuaria, QStringLiteral("María José Salazar Andrade"), true,
         {{11, QStringLiteral("Salazar & Asociados Estudio Jurídico")}}, QStringLiteral("482913"), QStringLiteral("602417")},
        {102, kUsuario, kClaveDeUsuario, QStringLiteral("Andrés Cevallos Ruiz"), true,
         {{21, QStringLiteral("Cevallos Ruiz Abogados")},
          {22, QStringLiteral("Consultora Tributaria del Pacífico")},
          {23, QStringLiteral("Fundación Acceso a la Justicia")}},
         QStringLiteral("730156"), QStringLiteral("318864")},
        {103, kSinVerificar, kClaveSinVerificar, QStringLiteral("Lucía Paredes Vintimilla"), false,
         {{31, QStringLiteral("Paredes Vintimilla Abogada")}}, QStringLiteral("215874"), QStringLiteral("905362")},
    };
}

CuentaDePrueba *CuentasDePrueba::buscar(const QString &usuario)
{
    const QString buscado = usuario.trimmed();
    for (CuentaDePrueba &c : cuentas_)
        if (c.usuario.compare(buscado, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}
