// The legislation's documents of the stand-in: a norm as published and the
// letter that answers a tax consultation, as PDFs the viewer can read.
#include "servicio/documentos_de_normativa.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QTest>

using normativa_de_prueba::NormativaDePrueba;

namespace {

// The text of every page of a PDF; empty when it does not open.
QStringList paginas(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    QStringList r;
    if (pdf.status() == QPdfDocument::Status::Ready)
        for (int i = 0; i < pdf.pageCount(); ++i)
            r.append(pdf.getAllText(i).text());
    return r;
}

} // namespace

class PruebaDocumentosDeNormativa : public QObject
{
    Q_OBJECT

private slots:
    void unaNorma()
    {
        const auto *n = NormativaDePrueba::unica().norma(QStringLiteral("codigo-del-trabajo"));
        const QStringList texto = paginas(documentos_de_normativa::norma(*n));
        QCOMPARE(texto.size(), 41); // its head and its first forty articles
        QVERIFY2(texto[0].contains(QStringLiteral("Registro Oficial Suplemento 167")), qPrintable(texto[0]));
        QVERIFY(texto[1].contains(QStringLiteral("Art. 1.- Ámbito de este Código")));
        // A table of the text prints as lines; its marks do not.
        const QStringList resolucion = paginas(documentos_de_normativa::norma(
            *NormativaDePrueba::unica().norma(QStringLiteral("resolucion-nac-dgercgc24-00000008"))));
        QVERIFY(resolucion.last().contains(QStringLiteral("Servicios de transporte · 1%")));
        QVERIFY(!resolucion.last().contains(QStringLiteral("|")));
    }

    void unaConsulta()
    {
        const normativa_de_prueba::Consulta &c = NormativaDePrueba::unica().consultas().first();
        const QStringList texto = paginas(documentos_de_normativa::consulta(c));
        QCOMPARE(texto.size(), 5);
        QVERIFY(texto[0].contains(c.oficio));
        QVERIFY(texto[4].contains(QStringLiteral("ABSOLUCIÓN")));
    }
};

QTEST_MAIN(PruebaDocumentosDeNormativa)
#include "prueba_documentos_de_normativa.moc"
