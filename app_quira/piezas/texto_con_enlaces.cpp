/*
 * Joins styled parts into one text shown by `TextoAcotado` and keeps one control per link part in
 * `enlaces_`. `setTramos` hands the link parts over in text order, then `escribir` builds the text
 * and its formats and `colocar` puts each control over its words. Every lookup walks `tramos_`
 * with a running character offset, so the parts' order must match the text's.
 */
#include "app_quira/piezas/texto_con_enlaces.h"

#include "app_quira/tema/tema.h"

#include <QMouseEvent>

TextoConEnlaces::TextoConEnlaces(const QList<Tramo> &tramos, const Estilo &estilo, QWidget *parent)
    : TextoAcotado(QString(), estilo, 0, parent)
{
    setMouseTracking(true);
    // `escribir` reads each part's `Tinta` afresh, so a theme change rebuilds the formats in the
    // new colours.
    connect(&Tema::actual(), &Tema::cambio, this, &TextoConEnlaces::escribir);
    setTramos(tramos);
}

void TextoConEnlaces::setTramos(const QList<Tramo> &tramos)
{
    tramos_ = tramos;
    QList<EnlacesSobreElTexto::Enlace> enlaces;
    for (const Tramo &t : tramos_)
        if (t.accion)
            enlaces.append({t.texto, t.accion});
    enlaces_.poner(enlaces);
    escribir();
}

void TextoConEnlaces::colocar()
{
    int desde = 0;
    qsizetype i = 0;
    for (const Tramo &t : tramos_) {
        if (t.accion) {
            const QList<QRectF> partes = rectangulos(desde, int(t.texto.size()));
            // `i` counts only the link parts, matching the list given to `poner`. A link with no
            // rectangle at the current layout gets no place.
            enlaces_.colocar(i++, partes.isEmpty() ? std::nullopt : std::optional(partes.first().toAlignedRect()));
        }
        // Every part advances the offset, link or not, as in `escribir`.
        desde += t.texto.size();
    }
}

void TextoConEnlaces::resizeEvent(QResizeEvent *evento)
{
    TextoAcotado::resizeEvent(evento);
    // The base has already laid the text out at the new width, so the rectangles match it.
    colocar();
}

void TextoConEnlaces::escribir()
{
    QString texto;
    QList<QTextLayout::FormatRange> formatos;
    for (const Tramo &t : tramos_) {
        QTextCharFormat f;
        if (t.color)
            f.setForeground(t.color->actual());
        if (t.peso)
            f.setFontWeight(t.peso);
        f.setFontUnderline(t.subrayado || t.discontinuo);
        if (t.discontinuo) {
            f.setUnderlineStyle(QTextCharFormat::DashUnderline);
            if (t.color)
                f.setUnderlineColor(t.color->actual());
        }
        // For example, parts "Ver " and "más" give the ranges (0, 4) and (4, 3).
        formatos.append({int(texto.size()), int(t.texto.size()), f});
        texto += t.texto;
    }
    setTexto(texto, formatos);
    colocar();
}

const TextoConEnlaces::Tramo *TextoConEnlaces::enlaceEn(const QPointF &punto) const
{
    const int donde = posicion(punto);
    int desde = 0;
    for (const Tramo &t : tramos_) {
        // A position is a gap between characters: the one just after it is the one hit.
        if (t.accion && donde >= desde && donde < desde + t.texto.size())
            return &t;
        desde += t.texto.size();
    }
    return nullptr;
}

void TextoConEnlaces::mouseMoveEvent(QMouseEvent *evento)
{
    if (enlaceEn(evento->position()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    TextoAcotado::mouseMoveEvent(evento);
}

void TextoConEnlaces::mouseReleaseEvent(QMouseEvent *evento)
{
    TextoAcotado::mouseReleaseEvent(evento);
    if (evento->button() != Qt::LeftButton)
        return;
    if (const Tramo *t = enlaceEn(evento->position())) {
        const auto accion = t->accion; // the action may replace the parts
        accion();
    }
}
