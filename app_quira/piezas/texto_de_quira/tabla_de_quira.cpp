/*
 * Lays a grid of cells out as one QTextTable inside a text view. The constructor marks which
 * columns hold outcomes, using resultado::sentidoDeLaCelda, and then writes the table. `escribir`
 * computes column widths from every cell's text with `medida` and inserts the table with fixed
 * widths. It then gives each cell padding, a bottom rule and an alignment, and writes either a
 * header, a coloured pill, or running text through one Escritura. When the view's width changes,
 * `medir` recomputes the widths and, only when they differ, updates the table's format in place
 * without writing the cells again.
 */
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"

#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_de_quira/objetos_en_linea.h"
#include "app_quira/texto/tabla.h"

#include <QFontMetricsF>
#include <QTextTable>

#include <numeric>

namespace {

// Used both for measuring header widths and for writing the headers, so both use the same font.
Estilo cabecera()
{
    return Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.1, .peso = 700});
}

// The width callback for tabla::anchosDeLasColumnas. Each kind of cell is measured in the face it
// is drawn in; the pill uses the same 11-point, weight-600 face as objetos_en_linea. `negrita`
// changes the weight only for data and text cells.
qreal medida(const QString &texto, tabla::Medida m, bool negrita)
{
    const int peso = negrita ? 700 : 400;
    Estilo e;
    switch (m) {
    case tabla::Medida::cabecera: e = cabecera(); break;
    case tabla::Medida::pildora: e = Letra::manrope(11, {.peso = 600}); break;
    case tabla::Medida::dato: e = Letra::mono(12, {.peso = peso}); break;
    case tabla::Medida::texto: e = Letra::manrope(13, {.peso = peso}); break;
    }
    return QFontMetricsF(e.fuente).horizontalAdvance(texto);
}

// One fixed-width constraint per column, in column order.
QList<QTextLength> restricciones(const QList<qreal> &anchos)
{
    QList<QTextLength> r;
    for (const qreal a : anchos)
        r.append(QTextLength(QTextLength::FixedLength, a));
    return r;
}

// A cell whose sense is "bien" is green and one whose sense is "mal" is red; any other sense gives
// gold.
QColor colorDeLaPildora(const QString &texto, const Colores &c)
{
    const auto s = resultado::sentidoDeLaCelda(texto);
    if (s == u"bien")
        return c.verde;
    if (s == u"mal")
        return c.rojo;
    return c.oro;
}

} // namespace

TablaDeQuira::TablaDeQuira(const QList<QList<Tira>> &filas, const ContextoDeQuira &contexto, qreal minimo,
                           const Estilos &estilos, QWidget *parent)
    : BloqueDeTexto(Ancho::propio, parent), filas_(filas), contexto_(contexto), minimo_(minimo), estilos_(estilos)
{
    // `resultado_` is computed once and indexed by column; `value(col)` gives false past its end.
    resultado_ = tabla::columnasDeResultado(tabla::textos(filas_), resultado::sentidoDeLaCelda);
    escribir();
    // A new width only re-weighs the columns in `medir`; the cells are not written again.
    connect(this, &BloqueDeTexto::anchoCambiado, this, &TablaDeQuira::medir);
}

TablaDeQuira *TablaDeQuira::comoLaDelChat(const QList<QStringList> &filas, const Estilos &estilos, QWidget *parent)
{
    QList<QList<Tira>> tiras;
    for (const QStringList &f : filas) {
        QList<Tira> t;
        for (const QString &c : f)
            t.append(Tira::suelta(c));
        tiras.append(t);
    }
    ContextoDeQuira contexto{.colores = Colores::de(), .sinEnlaces = true};
    // Every cell is a plain Tira with links off, and no column is narrower than 124.
    return new TablaDeQuira(tiras, contexto, 124, estilos, parent);
}

void TablaDeQuira::escribir()
{
    document()->clear();
    // The column count comes from the first row. With no rows or no columns, the document stays
    // empty and `cambiado()` still fires.
    const qsizetype columnas = filas_.isEmpty() ? 0 : filas_.first().size();
    if (columnas == 0) {
        cambiado();
        return;
    }
    const Colores &c = contexto_.colores;
    // The columns are weighed from the cells' text before it is written, and the text
    // is written in one edit: the view lays the table out once, at its width, rather
    // than after each cell and again once measured.
    anchos_ = tabla::anchosDeLasColumnas(tabla::textos(filas_), resultado_, minimo_, qMax(0, width()), medida);
    // The document is as wide as the sum of its columns, so a table wider than the view scrolls
    // sideways.
    const qreal total = std::accumulate(anchos_.cbegin(), anchos_.cend(), qreal(0));
    setAnchoDelDocumento(total);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextTableFormat ft;
    // No border, spacing, padding or margin on the table itself: all space comes from the per-cell
    // padding set below.
    ft.setBorder(0);
    ft.setCellSpacing(0);
    ft.setCellPadding(0);
    ft.setBorderCollapse(true);
    ft.setMargin(0);
    ft.setColumnWidthConstraints(restricciones(anchos_));
    ft.setWidth(QTextLength(QTextLength::FixedLength, total));
    QTextTable *tabla = cursor.insertTable(int(filas_.size()), int(columnas), ft);
    Escritura escritura(cursor, contexto_);
    std::optional<CuentaDeCitas> cuenta = contexto_.nueva(); // one counter for every cell, in reading order

    for (qsizetype r = 0; r < filas_.size(); ++r) {
        const bool ultimaFila = r == filas_.size() - 1;
        for (qsizetype col = 0; col < columnas; ++col) {
            QTextTableCell celda = tabla->cellAt(int(r), int(col));
            QTextTableCellFormat fc;
            // The outer columns have no padding on their outer side, so the grid lines up with the
            // text beside it; inner sides get 10, giving 20 between columns.
            fc.setLeftPadding(col == 0 ? 0 : 10);
            fc.setRightPadding(col == columnas - 1 ? 0 : 10);
            fc.setTopPadding(r == 0 ? 8 : 9);
            fc.setBottomPadding(r == 0 ? 8 : 9);
            // A rule goes under every row but the last: `borde` under the header, `linea` under
            // body rows.
            if (!ultimaFila) {
                fc.setBottomBorder(1);
                fc.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                fc.setBottomBorderBrush(r == 0 ? c.borde : c.linea);
            }
            celda.setFormat(fc);

            const Tira texto = tabla::celdaDe(filas_.at(r), col);
            const QString limpio = tabla::limpio(texto.texto());
            // The caller's format for this cell, only where `estilos_` reaches this row and
            // column; shorter lists leave the remaining cells unstyled.
            const std::optional<QTextCharFormat> extra =
                r < estilos_.size() && col < estilos_.at(r).size() ? estilos_.at(r).at(col) : std::nullopt;
            // Outcome columns are right-aligned, except for an empty body cell.
            const bool aLaDerecha = resultado_.value(col) && (r == 0 || !limpio.isEmpty());
            QTextCursor enLaCelda = celda.firstCursorPosition();
            QTextBlockFormat fb = enLaCelda.blockFormat();
            fb.setAlignment(aLaDerecha ? Qt::AlignRight : Qt::AlignLeft);
            escritura.cursor() = enLaCelda;

            if (r == 0) {
                const Estilo e = cabecera();
                fb.merge(Escritura::parrafo(e));
                escritura.cursor().setBlockFormat(fb);
                QTextCharFormat f = Escritura::formato(e, c);
                if (extra)
                    f.merge(*extra);
                escritura.texto(limpio.toUpper(), f);
            } else if (resultado_.value(col) && !limpio.isEmpty()) {
                escritura.cursor().setBlockFormat(fb);
                objetos_en_linea::pildora(escritura.cursor(), limpio, colorDeLaPildora(limpio, c), c.tinte);
            } else {
                Estilo e = tabla::esDato(limpio) ? Letra::mono(12, {.alto = 1.45}) : Letra::manrope(13, {.alto = 1.45});
                e.color = col == 0 ? Tinta(&Colores::textoSegundo) : Tinta(&Colores::textoCuerpo);
                fb.merge(Escritura::parrafo(e));
                escritura.cursor().setBlockFormat(fb);
                if (extra) {
                    // The cell's mark (a comparison's) over the whole cell.
                    QTextCharFormat f = Escritura::formato(e, c);
                    f.merge(*extra);
                    // The style passed to `enLinea` takes the mark's colour too, not only the
                    // cursor's format.
                    if (extra->hasProperty(QTextFormat::ForegroundBrush))
                        e.color = Tinta(extra->foreground().color());
                    escritura.cursor().setCharFormat(f);
                }
                escritura.enLinea(texto, e, cuenta);
                if (extra) {
                    // After the text is written, the whole cell is selected so that the mark's
                    // background covers everything `enLinea` wrote; this happens only when the
                    // mark sets a background.
                    QTextCursor todo = celda.firstCursorPosition();
                    todo.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    QTextCharFormat fondo;
                    fondo.setBackground(extra->background());
                    if (extra->hasProperty(QTextFormat::BackgroundBrush))
                        todo.mergeCharFormat(fondo);
                }
            }
        }
    }
    cursor.endEditBlock();
    // Reports the targets gathered across every cell in the one Escritura.
    cambiado(escritura.destinos());
}

void TablaDeQuira::medir(int disponible)
{
    // The table is the root frame's first child frame. If there is none (an empty grid) or the
    // widths are unchanged, nothing is touched.
    const QList<qreal> anchos = tabla::anchosDeLasColumnas(tabla::textos(filas_), resultado_, minimo_, qMax(0, disponible), medida);
    auto *t = qobject_cast<QTextTable *>(document()->rootFrame()->childFrames().value(0));
    if (!t || anchos == anchos_)
        return;
    anchos_ = anchos;
    const qreal total = std::accumulate(anchos_.cbegin(), anchos_.cend(), qreal(0));
    QTextTableFormat ft = t->format();
    ft.setColumnWidthConstraints(restricciones(anchos_));
    ft.setWidth(QTextLength(QTextLength::FixedLength, total));
    t->setFormat(ft);
    setAnchoDelDocumento(total);
}
