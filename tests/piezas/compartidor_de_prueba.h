#pragma once

#include "app_quira/piezas/visor_de_pdf/compartidor.h"
#include "app_services/common/fallas.h"

#include <QList>

// Records what would be shared, instead of sharing it; fails on demand.
class CompartidorDePrueba : public Compartidor
{
public:
    QCoro::Task<> compartir(QWidget *, ArchivoParaCompartir archivo) override
    {
        if (fallar)
            throw Falla(QStringLiteral("PlatformException"), QStringLiteral("sin hoja para compartir"));
        compartidos.append(std::move(archivo));
        co_return;
    }

    QList<ArchivoParaCompartir> compartidos;
    bool fallar = false;
};
