/*
 * Writes an answer's text into a document at a QTextCursor. enLinea splits a line into its marked
 * pieces and sends each one through citas, which cuts plain text into citation runs; every run
 * ends in texto or enlace. enlace adds its target to destinos_ and keeps only that target's
 * position as the href, so the block must receive destinos() with the document, in the same order.
 */
#include "app_quira/piezas/texto_de_quira/escritura.h"

#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/texto/citas.h"
#include "app_quira/texto/marcado.h"

std::optional<CuentaDeCitas> ContextoDeQuira::nueva() const
{
    // Without verified citations there is no counter, and citas falls back to pattern matching.
    if (!comprobado)
        return std::nullopt;
    return comprobado->cuenta(inicio);
}

QTextCharFormat Escritura::formato(const Estilo &estilo, const Colores &colores)
{
    QTextCharFormat f;
    f.setFont(estilo.fuente, QTextCharFormat::FontPropertiesAll);
    if (estilo.color)
        f.setForeground(estilo.color->en(colores));
    return f;
}

QTextBlockFormat Escritura::parrafo(const Estilo &estilo)
{
    QTextBlockFormat b;
    if (estilo.alto)
        b.setLineHeight(estilo.interlineado(), QTextBlockFormat::FixedHeight);
    return b;
}

void Escritura::texto(const QString &texto, const QTextCharFormat &formato)
{
    if (texto.isEmpty())
        return;
    // A line break of the answer breaks the line, not the paragraph; a carriage
    // return that stayed in its line shows nothing.
    QString t = texto;
    t.replace(u'\n', QChar::LineSeparator);
    t.remove(u'\r');
    cursor_.insertText(t, formato);
}

void Escritura::enlace(const QString &texto, const lo_leido::Destino &destino, QTextCharFormat formato)
{
    formato.setAnchor(true);
    // The index is the list's size before the append: the first link gets 0 and the second 1, each
    // matching its target's position in destinos_.
    formato.setAnchorHref(BloqueDeTexto::href(int(destinos_.size())));
    formato.setForeground(contexto_.colores.acento);
    formato.setUnderlineStyle(QTextCharFormat::DashUnderline);
    formato.setUnderlineColor(contexto_.colores.acento);
    destinos_.append(destino);
    this->texto(texto, formato);
}

void Escritura::citas(const QString &texto, const QTextCharFormat &formato, std::optional<CuentaDeCitas> &cuenta)
{
    if (contexto_.sinEnlaces) {
        this->texto(texto, formato);
        return;
    }
    // Every piece of a line gets the same `cuenta` by reference, so in verified mode one counter
    // serves the whole line.
    const QList<Corrido> corridos = cuenta ? cuenta->partir(texto) : citas::porPatron(texto, contexto_.destinos);
    for (const Corrido &c : corridos) {
        if (c.destino)
            enlace(c.texto, *c.destino, formato);
        else
            this->texto(c.texto, formato);
    }
}

void Escritura::enLinea(const Tira &linea, const Estilo &estilo, std::optional<CuentaDeCitas> &cuenta)
{
    const QTextCharFormat base = formato(estilo, contexto_.colores);
    for (const marcado::PiezaDeLinea &p : marcado::enLinea(linea)) {
        QTextCharFormat f = base;
        switch (p.marca) {
        case marcado::Marca::ninguna:
            citas(p.texto.texto(), f, cuenta);
            break;
        case marcado::Marca::negrita:
            // Bold also takes the strong text colour, replacing the style's colour.
            f.setFontWeight(700);
            f.setForeground(contexto_.colores.textoFuerte);
            citas(p.texto.texto(), f, cuenta);
            break;
        case marcado::Marca::cursiva:
            f.setFontItalic(true);
            citas(p.texto.texto(), f, cuenta);
            break;
        case marcado::Marca::codigo: {
            // Inline code is set in a monospace style one size smaller, keeps the style's colour,
            // and skips citas, so code never holds a link.
            Estilo mono = Letra::mono(estilo.tamano - 1);
            mono.color = estilo.color;
            texto(p.texto.texto(), formato(mono, contexto_.colores));
            break;
        }
        }
    }
}
