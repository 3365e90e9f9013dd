#pragma once

#include "app_services/common/fallas.h"

#include <QUrl>

#include <chrono>
#include <exception>

// A reply whose status lies outside 200 to 299. Its text form names the status
// and the path only, never the query or the server.
class ApiException : public Falla
{
public:
    ApiException(int statusCode, QUrl uri);

    int statusCode() const { return statusCode_; }
    const QUrl &uri() const { return uri_; }

private:
    int statusCode_;
    QUrl uri_;
};

// A request that went past its time limit and was aborted:
// "La llamada a /api/... pasó de 30 s."
class TiempoAgotado : public Falla
{
public:
    TiempoAgotado(const QString &ruta, std::chrono::milliseconds duracion);

    std::chrono::milliseconds duracion() const { return duracion_; }

private:
    std::chrono::milliseconds duracion_;
};

// A reply whose body is larger than the request allowed: it was cut off before
// it was held whole in memory.
class CuerpoDemasiadoGrande : public Falla
{
public:
    CuerpoDemasiadoGrande(const QString &ruta, qint64 limite);
};

// A transport failure (no connection, name resolution, TLS, a cut connection).
// Its text never carries the address's query, where values of the user may travel.
class ErrorDeRed : public Falla
{
public:
    ErrorDeRed(int codigo, const QString &texto);

    int codigo() const { return codigo_; } // QNetworkReply::NetworkError

private:
    int codigo_;
};

// Whether a request that failed so may still have been carried out by the service:
// it left, and its answer was lost (a time-out, a connection cut while waiting).
// A connection never made, no linked server or a refusing status tell that nothing
// was done.
bool resultadoIncierto(const std::exception_ptr &falla);
