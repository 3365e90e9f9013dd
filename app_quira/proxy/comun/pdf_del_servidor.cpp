/*
 * Fetches PDF documents and page counts over HTTP. pedir and pedirDe only choose the server and
 * hand over to traer. traer checks the scheme, picks the options, awaits the reply and keeps the
 * body only when it looks like a PDF. Failures inside traer and paginas are logged through Errores
 * and become none, so callers never see an exception.
 */
#include "app_quira/proxy/comun/pdf_del_servidor.h"

#include "app_services/common/fallas.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/nombre_de_archivo.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// A document address that QNetworkAccessManager would also open (file:, qrc:,
// data:) must never reach it: only the web is asked for documents.
void exigirLaWeb(const QString &servidor, const QString &path)
{
    // An empty server means the linked server, so that server's address is the base a relative
    // path resolves against.
    const QString base = servidor.isEmpty() ? HttpClientApi::linkedServer() : servidor;
    if (base.isEmpty())
        return; // the client raises its own error for a missing server
    // Resolving against the base covers both cases: a relative path such as /api/x takes the
    // base's scheme, while an absolute address keeps its own, so a file: address yields "file" and
    // is refused.
    const QString esquema = QUrl(base).resolved(QUrl(path)).scheme().toLower();
    if (esquema != u"http" && esquema != u"https")
        throw Falla(QStringLiteral("DocumentoRechazado"),
                    QStringLiteral("solo se piden documentos por http o https, no por «%1»").arg(esquema));
}

} // namespace

std::optional<QString> PdfDelServidor::nombreDe(const std::optional<QByteArray> &contentDisposition)
{
    if (!contentDisposition)
        return std::nullopt;
    // Static, so the pattern is compiled once. It takes the text after filename= up to a quote or
    // a semicolon: attachment; filename="informe.pdf" gives informe.pdf.
    static const QRegularExpression kNombre(QStringLiteral("filename=\"?([^\";]+)\"?"));
    const auto m = kNombre.match(QString::fromUtf8(*contentDisposition));
    if (!m.hasMatch())
        return std::nullopt;
    return nombre_de_archivo::base(m.captured(1));
}

QCoro::Task<std::optional<PdfDelServidor>> PdfDelServidor::pedir(QString path)
{
    // Not a coroutine itself: traer takes its arguments by value, so its coroutine frame owns them
    // after this call returns.
    return traer(QString(), std::move(path), Consulta());
}

QCoro::Task<std::optional<PdfDelServidor>> PdfDelServidor::pedirDe(QString server, QString path, Consulta query)
{
    return traer(std::move(server), std::move(path), std::move(query));
}

QCoro::Task<std::optional<PdfDelServidor>> PdfDelServidor::traer(QString server, QString path, Consulta query)
{
    try {
        exigirLaWeb(server, path);
        // Towards the linked server the client and the session go along; elsewhere neither.
        const bool alServidorEnlazado = server.isEmpty();
        const HttpClientApi::OpcionesGet opciones {.withClient = alServidorEnlazado,
                                                   .withSession = alServidorEnlazado,
                                                   .limiteDelCuerpo = kLimiteDeBytes};
        // Made first, then awaited: g++ 12 mishandles the temporaries of a call inside a co_await.
        auto peticion = alServidorEnlazado ? HttpClientApi::get(path, opciones)
                                           : HttpClientApi::getFromServer(server, path, query, opciones);
        const RespuestaHttp r = co_await std::move(peticion);
        // The status must be exactly 200, and the body must be longer than four bytes, so a body
        // of just "%PDF" is rejected while five bytes that start with it pass.
        if (r.statusCode != 200 || r.body.size() <= 4 || !r.body.startsWith("%PDF"))
            co_return std::nullopt;
        co_return PdfDelServidor(r.body, nombreDe(r.header("content-disposition")));
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> PdfDelServidor::paginas(QString path)
{
    try {
        auto peticion = HttpClientApi::head(path);
        const RespuestaHttp r = co_await std::move(peticion);
        bool ok = false;
        // A missing header becomes an empty array, on which toInt fails. The value is trimmed, so
        // " 12 " reads 12, while 0, a negative count or a non-number gives none.
        const int n = r.header("x-kab-paginas").value_or(QByteArray()).trimmed().toInt(&ok);
        if (r.statusCode == 200 && ok && n >= 1)
            co_return n;
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}
