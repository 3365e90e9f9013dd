/*
 * Paints a paginated A4 PDF into a byte array with QPainter on a QPdfWriter set to 72 dots per
 * inch, so painter pixels are points. Every page gets a grey italic running head with a rule under
 * it and a centred "Página n de N" foot. The body shows one Apartado, chosen in turn by page
 * number: its bold title, then its paragraphs until one no longer fits.
 */
#include "servicio/pdf_de_prueba.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pdf_de_prueba {

namespace {

// The head is drawn 30 points and the rule 12 points above the box this margin makes, and the foot
// 20 points below it.
constexpr int kMargen = 64; // points: the writer works at 72 dots per inch

QFont letra(int pixeles, QFont::Weight peso = QFont::Normal, bool cursiva = false)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(pixeles);
    f.setWeight(peso);
    f.setItalic(cursiva);
    return f;
}

} // namespace

QByteArray escribir(const QString &titulo, const QList<Apartado> &apartados, int paginas)
{
    // A page count of zero or less still gives a one-page document.
    paginas = std::max(paginas, 1);
    QByteArray bytes;
    QBuffer destino(&bytes);
    destino.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&destino);
        escritor.setResolution(72);
        // With no page margins the paint rectangle is the whole sheet, so `kMargen` alone sets the
        // writing box.
        escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        escritor.setTitle(titulo);
        escritor.setCreator(QStringLiteral("Quira, servicio de prueba"));
        QPainter p(&escritor);
        const QRect hoja = escritor.pageLayout().paintRectPixels(72);
        const QRect caja = hoja.adjusted(kMargen, kMargen, -kMargen, -kMargen);
        for (int n = 0; n < paginas; ++n) {
            if (n > 0)
                escritor.newPage();
            p.setPen(QColor(0x55, 0x55, 0x55));
            p.setFont(letra(9, QFont::Normal, true));
            p.drawText(QRect(caja.left(), kMargen - 30, caja.width(), 14), Qt::AlignLeft, titulo);
            p.drawLine(caja.left(), kMargen - 12, caja.right(), kMargen - 12);
            p.drawText(QRect(caja.left(), caja.bottom() + 20, caja.width(), 14), Qt::AlignHCenter,
                       QStringLiteral("Página %1 de %2").arg(n + 1).arg(paginas));

            int y = caja.top();
            p.setPen(Qt::black);
            if (!apartados.isEmpty()) {
                // With 5 pages and 2 parts the pages show parts 0, 1, 0, 1, 0.
                const Apartado &apartado = apartados[n % apartados.size()];
                p.setFont(letra(15, QFont::Bold));
                QRect usado;
                p.drawText(QRect(caja.left(), y, caja.width(), caja.bottom() - y),
                           Qt::TextWordWrap | Qt::AlignLeft, apartado.titulo, &usado);
                // Uses the area the wrapped title actually took, so a title of two lines pushes
                // the body further down.
                y = usado.bottom() + 14;
                p.setFont(letra(11));
                for (const QString &parrafo : apartado.parrafos) {
                    const QRect cabe(caja.left(), y, caja.width(), caja.bottom() - y);
                    const int flags = Qt::TextWordWrap | Qt::AlignJustify;
                    // Measures the wrapped paragraph first; if it is taller than the space left,
                    // the break drops it and every later paragraph of this part on this page, even
                    // shorter ones.
                    const QRect medida = p.boundingRect(cabe, flags, parrafo);
                    if (medida.height() > cabe.height())
                        break;
                    p.drawText(cabe, flags, parrafo);
                    y += medida.height() + 10;
                }
            }
        }
    }
    return bytes;
}

} // namespace pdf_de_prueba
