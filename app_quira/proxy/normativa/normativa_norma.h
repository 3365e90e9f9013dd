#pragma once

#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/proxy/normativa/pronunciamiento.h"

#include <QList>
#include <QString>

#include <optional>

// One norm: its head, its PDF and what the constitutional court declared about it.
class NormativaNorma
{
public:
    static NormativaNorma fromJson(const Json &j);

    const NormativaFila &fila() const { return fila_; }
    const std::optional<QString> &documentoUrl() const { return documentoUrl_; }
    const QList<Pronunciamiento> &pronunciamientos() const { return pronunciamientos_; }

private:
    NormativaFila fila_;
    std::optional<QString> documentoUrl_;
    QList<Pronunciamiento> pronunciamientos_;
};
