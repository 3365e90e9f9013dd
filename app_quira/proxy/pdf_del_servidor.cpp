/*
 * Fetches a PDF from the web and asks the server for a document's page count. Before any request,
 * exigirLaWeb resolves the path against the given or linked server and throws Falla for any scheme
 * other than http or https. pedir then sends a GET capped at kLimiteDeBytes and keeps the body
 * only for status 200 with the %PDF signature, naming it from Content-Disposition through
 * nombreDe. paginas sends a HEAD and reads the count from a response header. Any exception is
 * logged through Errores::anotar and becomes an empty result.
 */
#include "app_quira/proxy/pdf_del_servidor.h"

#include "app_services/common/fallas.h"
#include "app_services/runtime/errores.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// A document address that QNetworkAccessManager would also open (file:, qrc:,
// data:) must never reach it: only the web is asked for documents.
void exigirLaWeb(const QString &servidor, const QString &path)
{
    const QString base = servidor.isEmpty() ? HttpClientApi::linkedServer() : servidor;
    if (base.isEmpty())
        return; // the client raises its own error for a missing server
    // A path with its own scheme keeps it when resolved, so a file: path yields file even against
    // an https server; a relative path takes the server's scheme.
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
    static const QRegularExpression kNombre(QStringLiteral("filename=\"?([^\";]+)\"?"));
    const auto m = kNombre.match(QString::fromUtf8(*contentDisposition));
    if (!m.hasMatch())
        return std::nullopt;
    QString nombre = m.captured(1);
    // lastIndexOf gives -1 when there is no separator, so +1 keeps the whole name; for a/b..pdf it
    // keeps b..pdf.
    nombre = nombre.mid(nombre.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
    static const QRegularExpression kPuntos(QStringLiteral("\\.{2,}"));
    // Runs of dots collapse, so b..pdf becomes b.pdf and a bare .. becomes ., which the next check
    // refuses.
    nombre.replace(kPuntos, QStringLiteral("."));
    if (nombre.isEmpty() || nombre == u".")
        return std::nullopt;
    return nombre;
}

QCoro::Task<std::optional<PdfDelServidor>> PdfDelServidor::pedir(QString path)
{
    return pedir(std::move(path), Opciones {});
}

QCoro::Task<std::optional<PdfDelServidor>> PdfDelServidor::pedir(QString path, Opciones o)
{
    try {
        exigirLaWeb(o.server, path);
        // Made first, then awaited: g++ 12 mishandles option structs inside a co_await.
        const bool alServidorEnlazado = o.server.isEmpty();
        auto peticion = HttpClientApi::get(path, {.query = std::move(o.query),
                                                  .server = std::move(o.server),
                                                  .withClient = alServidorEnlazado,
                                                  .withSession = o.withSession,
                                                  .limiteDelCuerpo = kLimiteDeBytes});
        const RespuestaHttp r = co_await std::move(peticion);
        // Four bytes are only the signature, so a body must be longer to count as a document.
        if (r.statusCode != 200 || r.body.size() <= 4 || !r.body.startsWith("%PDF"))
            co_return std::nullopt;
        co_return PdfDelServidor(r.body, nombreDe(r.header("content-disposition")));
    } catch (const std::exception &e) {
        Errores::anotar(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> PdfDelServidor::paginas(QString path)
{
    try {
        auto peticion = HttpClientApi::head(path);
        const RespuestaHttp r = co_await std::move(peticion);
        bool ok = false;
        // A missing header becomes empty and fails toInt; a count below 1 is refused too, so 0
        // pages gives none.
        const int n = r.header("x-kab-paginas").value_or(QByteArray()).trimmed().toInt(&ok);
        if (r.statusCode == 200 && ok && n >= 1)
            co_return n;
    } catch (const std::exception &e) {
        Errores::anotar(e);
    }
    co_return std::nullopt;
}
