#pragma once

#include "app_services/utilities/http_client_api.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// A PDF document fetched whole from the service (an answer's or a case's report)
// or from a document address (a ruling, a norm, a gazette). Fetching never fails:
// none means there is no document, and the error has been logged.
class PdfDelServidor
{
public:
    // Larger bodies are refused while they arrive rather than held in memory.
    static constexpr qint64 kLimiteDeBytes = 100LL * 1024 * 1024;

    PdfDelServidor(QByteArray bytes, std::optional<QString> nombre)
        : bytes_(std::move(bytes)), nombre_(std::move(nombre)) {}

    // A document only for a 200 reply whose body begins with "%PDF" and goes on.
    // From the linked API server, with the client's and the session's headers:
    static QCoro::Task<std::optional<PdfDelServidor>> pedir(QString path);
    // From another server (the public web host, a document address's scheme and
    // authority), with neither. Only http and https addresses are fetched.
    static QCoro::Task<std::optional<PdfDelServidor>> pedirDe(QString server, QString path, Consulta query);
    // The page count the service announces in "x-kab-paginas" (at least 1).
    static QCoro::Task<std::optional<int>> paginas(QString path);

    // The file name a Content-Disposition header proposes, cut to its base name
    // (it becomes a file on disk when the user saves the document); none when it
    // proposes none or nothing is left.
    static std::optional<QString> nombreDe(const std::optional<QByteArray> &contentDisposition);

    const QByteArray &bytes() const { return bytes_; }
    const std::optional<QString> &nombre() const { return nombre_; }

private:
    static QCoro::Task<std::optional<PdfDelServidor>> traer(QString server, QString path, Consulta query);

    QByteArray bytes_;
    std::optional<QString> nombre_;
};
