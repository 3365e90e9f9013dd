#pragma once

#include "app_quira/proxy/compendio/causa_fila.h"
#include "app_quira/proxy/compendio/facetas.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One page of case-search results.
class CausasResultado
{
public:
    static CausasResultado fromJson(const Json &j);

    const QHash<QString, Rotulos> &rotulosPorMateria() const { return rotulosPorMateria_; }
    const QList<CausaFila> &filas() const { return filas_; }
    qint64 total() const { return total_; }
    const std::optional<qint64> &totalResoluciones() const { return totalResoluciones_; }
    // The total reached the service's ceiling, so it is a lower bound.
    bool totalAlcanzaElTecho() const { return totalAlcanzaElTecho_; }
    bool totalResolucionesAlcanzaElTecho() const { return totalResolucionesAlcanzaElTecho_; }
    // The offset of the next page; none on the last page.
    const std::optional<qint64> &siguiente() const { return siguiente_; }
    const Facetas &facetas() const { return facetas_; }
    // How many did-you-mean suggestions came.
    qsizetype quisoDecir() const { return quisoDecir_; }

    // This page followed by the next one: its rows after these, the rest of the
    // next page's, and the subject labels of both.
    CausasResultado conMas(const CausasResultado &siguiente) const;

private:
    QHash<QString, Rotulos> rotulosPorMateria_;
    QList<CausaFila> filas_;
    qint64 total_ = 0;
    std::optional<qint64> totalResoluciones_;
    bool totalAlcanzaElTecho_ = false;
    bool totalResolucionesAlcanzaElTecho_ = false;
    std::optional<qint64> siguiente_;
    Facetas facetas_;
    qsizetype quisoDecir_ = 0;
};
