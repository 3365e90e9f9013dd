#include "servicio/pdf_de_prueba.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace pdf_de_prueba {

QByteArray escribir(const QString &titulo, const QString &cuerpoHtml)
{
    QByteArray bytes;
    QBuffer salida(&bytes);
    salida.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&salida);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("Servicio de prueba de Quira"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
        pdf.setResolution(96);
        QTextDocument documento;
        documento.setDefaultStyleSheet(QStringLiteral(
            "h1 { font-size: 15pt; } h2 { font-size: 12pt; margin-top: 12px; } p { font-size: 10pt; }"
            " .centro { text-align: center; } .firma { margin-top: 24px; }"));
        documento.setHtml(cuerpoHtml);
        documento.print(&pdf);
    }
    return bytes;
}

} // namespace pdf_de_prueba
