#pragma once

#include "app_quira/proxy/normativa/consultas_resultado.h"

#include <QString>

#include <optional>

// One tax consultation in full.
class ConsultaFicha
{
public:
    static ConsultaFicha fromJson(const Json &j);

    const ConsultaFila &fila() const { return fila_; }
    const std::optional<QString> &antecedentes() const { return antecedentes_; }
    const std::optional<QString> &pregunta() const { return pregunta_; }
    const std::optional<QString> &baseJuridica() const { return baseJuridica_; }
    const std::optional<QString> &absolucion() const { return absolucion_; }
    // The published PDF and the consultation's page in it.
    const std::optional<QString> &origenPdf() const { return origenPdf_; }
    const std::optional<qint64> &origenPagina() const { return origenPagina_; }
    // The article the answer names: how it is cited, its norm and its number.
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &baseJuridicaEs() const { return baseJuridicaEs_; }
    const std::optional<QString> &norma() const { return norma_; }
    const std::optional<QString> &articulo() const { return articulo_; }
    const std::optional<QString> &nombradoEs() const { return nombradoEs_; }

private:
    ConsultaFila fila_;
    std::optional<QString> antecedentes_, pregunta_, baseJuridica_, absolucion_, origenPdf_;
    std::optional<qint64> origenPagina_;
    std::optional<QString> etiqueta_, baseJuridicaEs_, norma_, articulo_, nombradoEs_;
};
