/*
 * Starts the test service once and fetches paths from it over HTTP as the client would. It checks
 * that a known PDF is served inline with the expected name, page count and page texts, and that an
 * unknown name, a missing extension or another extension gets an HTML 404 instead. Each test
 * blocks in `traer` until its reply finishes.
 */
#include "servicio/servicio_de_prueba.h"
#include "app_services/utilities/identidad_del_cliente.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTest>

// Documents of the public web host: multi-page PDFs with Spanish text.
class PruebaDocumentos : public QObject
{
    Q_OBJECT

    ServicioDePrueba servicio_;
    // One network manager shared by every request of the run.
    QNetworkAccessManager red_;

    // A GET as the client makes it to the public web host: no client or session headers.
    QNetworkReply *traer(const QString &ruta)
    {
        QNetworkRequest req(QUrl(servicio_.direccion() + ruta));
        req.setRawHeader("authTypeToken", identidad_del_cliente::kAuthTypeToken.toUtf8());
        QNetworkReply *r = red_.get(req);
        // The spy is created before checking `isFinished`, so an early finish is not missed; a
        // reply still running after ten seconds is returned unfinished and fails the status
        // checks.
        QSignalSpy fin(r, &QNetworkReply::finished);
        if (!r->isFinished())
            fin.wait(10000);
        // The reply stays readable until the event loop next runs, for example in another `traer`
        // wait, so read it before fetching again.
        r->deleteLater();
        return r;
    }

private slots:
    // Every other test needs the service listening.
    void initTestCase()
    {
        QVERIFY(servicio_.escuchar());
    }

    void unDocumentoDeVariasPaginas()
    {
        QNetworkReply *r = traer(QStringLiteral("/documentos/debido-proceso.pdf"));
        QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(r->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/pdf"));
        QCOMPARE(r->rawHeader("Content-Disposition"), QByteArray("inline; filename=\"Guia practica del debido proceso.pdf\""));
        QByteArray bytes = r->readAll();
        QVERIFY(bytes.startsWith("%PDF"));

        // The buffer and the bytes must outlive every use of `pdf`; all three are local to this
        // test.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        QCOMPARE(pdf.status(), QPdfDocument::Status::Ready);
        QCOMPARE(pdf.pageCount(), 12);
        const QString primera = pdf.getAllText(0).text();
        QVERIFY2(primera.contains(QStringLiteral("La Constitución de la República del Ecuador")), qPrintable(primera));
        QVERIFY(primera.contains(QStringLiteral("Guía práctica del debido proceso")));
        // Index 11 is the last of the twelve pages.
        QVERIFY(pdf.getAllText(11).text().contains(QStringLiteral("Página 12 de 12")));
        // The parts start over after the sixth page.
        QVERIFY(pdf.getAllText(6).text().contains(QStringLiteral("1. El debido proceso en la Constitución")));
    }

    void loQueNoEsUnDocumento_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::newRow("desconocido") << "/documentos/no-existe.pdf";
        QTest::newRow("sin extensión") << "/documentos/debido-proceso";
        QTest::newRow("otra extensión") << "/documentos/debido-proceso.doc";
    }
    void loQueNoEsUnDocumento()
    {
        QFETCH(QString, ruta);
        QNetworkReply *r = traer(ruta);
        QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QVERIFY(r->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QStringLiteral("text/html")));
        // The body of the 404 response must not be PDF data.
        QVERIFY(!r->readAll().startsWith("%PDF"));
    }
};

QTEST_MAIN(PruebaDocumentos)
#include "prueba_documentos.moc"
