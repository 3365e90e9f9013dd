#pragma once

#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"
#include "app_quira/proxy/comun/pdf_del_servidor.h"
#include "app_quira/proxy/compendio/similares.h"
#include "app_services/common/respuesta.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// One court case of the compendium: its record, whether there is one, the short
// record and the document of one ruling, and its similar cases. Every request
// carries the client and the session.
//
// By default the service answers only with the records its team reviewed;
// without `soloRevisadas` the record, the short record and the document ask it
// for the others too (the assistant's sources may cite them); the report and
// the similar cases never do.
class CompendioCausa
{
public:
    explicit CompendioCausa(bool soloRevisadas = true) : soloRevisadas_(soloRevisadas) {}

    bool soloRevisadas() const { return soloRevisadas_; }

    // Errors of the request and of the reading reach the caller.
    QCoro::Task<ResponseModel<Causa>> causa(QString numero) const;
    // True: the compendium has the case; false: it has not; none: it cannot
    // tell (an error message, or a failure, which is logged).
    QCoro::Task<std::optional<bool>> tieneFicha(QString numero) const;
    // The data whatever the messages say; none on any failure (logged).
    QCoro::Task<std::optional<FichaDeResolucion>> ficha(qint64 idActuacion) const;
    // The case's report as PDF; none when there is none or it failed (logged).
    QCoro::Task<std::optional<PdfDelServidor>> informe(QString numero) const;
    // The address of the ruling's document on the public web host.
    QCoro::Task<ResponseModel<QString>> documento(qint64 idActuacion) const;
    // At most ten similar cases along the axis ("todo", "argumentos", "criterio", "jurisprudencia").
    QCoro::Task<ResponseModel<Similares>> similares(QString numero, QString eje) const;

private:
    bool soloRevisadas_;
};
