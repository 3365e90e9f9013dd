/*
 * Renders a Markdown answer as an A4 PDF in memory and reports how many pages it printed. The
 * document is laid out on the writer's own page before the pages are counted.
 */
#include "servicio/informe_en_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

InformeEnPdf InformeEnPdf::hacer(const QString &titulo, const QString &respuesta)
{
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    InformeEnPdf informe;
    {
        QPdfWriter pdf(&salida);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Quira"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 22, 20, 22), QPageLayout::Millimeter);

        QTextDocument documento;
        QFont letra(QStringLiteral("Sans Serif"));
        letra.setPointSizeF(10.5);
        documento.setDefaultFont(letra);
        documento.setMarkdown(respuesta);
        // Laid out on the writer's page first, so the page count is the printed one.
        documento.documentLayout()->setPaintDevice(&pdf);
        // The page size is the printable area in the writer's pixels, margins excluded, so
        // pageCount matches the pages that print produces.
        documento.setPageSize(pdf.pageLayout().paintRectPixels(pdf.resolution()).size());
        informe.paginas = documento.pageCount();
        documento.print(&pdf);
    }
    informe.bytes = salida.data();
    return informe;
}
