// The legislation's documents of the stand-in: a norm as published and the
// letter that answers a tax consultation, as PDFs the viewer can read.
#include "servicio/documentos_de_normativa.h"
#include "tests/comun/paginas_del_pdf.h"

#include <QTest>

using normativa_de_prueba::NormativaDePrueba;

class PruebaDocumentosDeNormativa : public QObject
{
    Q_OBJECT

private slots:
    void unaNorma()
    {
        const auto *n = NormativaDePrueba::unica().norma(QStringLiteral("codigo-del-trabajo"));
        const QStringList texto = paginasDelPdf(documentos_de_normativa::norma(*n));
        QCOMPARE(texto.size(), 41); // its head and its first forty articles
        QVERIFY2(texto[0].contains(QStringLiteral("Registro Oficial Suplemento 167")), qPrintable(texto[0]));
        QVERIFY(texto[1].contains(QStringLiteral("Art. 1.- Ámbito de este Código")));
        // A table of the text prints as lines; its marks do not.
        const QStringList resolucion = paginasDelPdf(documentos_de_normativa::norma(
            *NormativaDePrueba::unica().norma(QStringLiteral("resolucion-nac-dgercgc24-00000008"))));
        QVERIFY(resolucion.last().contains(QStringLiteral("Servicios de transporte · 1%")));
        QVERIFY(!resolucion.last().contains(QStringLiteral("|")));
    }

    void unaConsulta()
    {
        const normativa_de_prueba::Consulta &c = NormativaDePrueba::unica().consultas().first();
        const QStringList texto = paginasDelPdf(documentos_de_normativa::consulta(c));
        QCOMPARE(texto.size(), 5);
        QVERIFY(texto[0].contains(c.oficio));
        QVERIFY(texto[4].contains(QStringLiteral("ABSOLUCIÓN")));
    }
};

QTEST_MAIN(PruebaDocumentosDeNormativa)
#include "prueba_documentos_de_normativa.moc"
