/*
 * Splits a legal text into pieces with piezasDelTexto and stacks one view per piece in a vertical
 * layout, separated by `espacioEntre` for each pair of neighbouring kinds. In comparison mode the
 * segments fill a Cambios. It supplies the text when none is given and reports whether a range of
 * the text is "sale" or "entra", and `conLaMarca` turns that into a coloured format. `construir`
 * runs at construction and again on every theme change, deleting the previous views first.
 */
#include "app_quira/piezas/texto_de_quira/texto_con_tablas.h"

#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"
#include "app_quira/tema/tema.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/piezas_del_texto.h"

#include <QVBoxLayout>

using namespace texto_con_tablas;

namespace {

// The look of a change: the strong text colour on a translucent red or green.
std::optional<QTextCharFormat> conLaMarca(const std::optional<QString> &que, const Colores &c)
{
    // Any other value, including none, leaves the text unmarked.
    if (que != u"sale" && que != u"entra")
        return std::nullopt;
    QTextCharFormat f;
    f.setForeground(c.textoFuerte);
    // The two tints differ in opacity: 0.18 for "sale", 0.20 for "entra".
    f.setBackground(que == u"sale" ? colores::conOpacidad(QColor(0xE0, 0x5C, 0x6E), 0.18)
                                   : colores::conOpacidad(QColor(0x3F, 0xBF, 0x8F), 0.20));
    return f;
}

BloqueDeTexto *bloque(QWidget *padre, BloqueDeTexto::Ancho ancho = BloqueDeTexto::Ancho::delBloque)
{
    return new BloqueDeTexto(ancho, padre);
}

// One run of a whole piece, in its style and marked by the first change touching it.
BloqueDeTexto *entero(const PiezaDelTexto &pieza, const Estilo &estilo, const Cambios &cambios, QWidget *padre,
                      BloqueDeTexto::Ancho ancho = BloqueDeTexto::Ancho::delBloque, const QString &antes = {},
                      const QString &despues = {})
{
    const Colores &c = Colores::de();
    BloqueDeTexto *b = bloque(padre, ancho);
    QTextCursor cursor(b->document());
    cursor.setBlockFormat(Escritura::parrafo(estilo));
    QTextCharFormat f = Escritura::formato(estilo, c);
    if (const auto m = conLaMarca(cambios.queLePasa(pieza.inicio, pieza.fin), c))
        f.merge(*m);
    ContextoDeQuira contexto{.colores = c, .sinEnlaces = true};
    // `antes` and `despues` are written in the same run as the piece, so the parentheses around a
    // source note take its mark as well.
    Escritura(cursor, contexto).texto(antes + pieza.texto + despues, f);
    b->cambiado();
    return b;
}

} // namespace

TextoConTablas::TextoConTablas(const Entrada &entrada, QWidget *parent) : QWidget(parent), entrada_(entrada)
{
    // No margins or spacing in the layout: the only gaps are those added from `espacioEntre`.
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    construir();
    // Colours are set in every view's formats, so a theme change builds them all again.
    connect(&Tema::actual(), &Tema::cambio, this, &TextoConTablas::construir);
}

void TextoConTablas::construir()
{
    auto *columna = static_cast<QVBoxLayout *>(layout());
    // Spacer items have no widget; deleting a null pointer does nothing, so only the item goes.
    while (QLayoutItem *item = columna->takeAt(0)) {
        delete item->widget();
        delete item;
    }

    const Colores &c = Colores::de();
    Cambios cambios;
    // The segments are added in order; `cambios.texto()` is the text used when the entry gives
    // none.
    if (entrada_.tramos)
        for (const Segmento &s : *entrada_.tramos)
            cambios.anadir(s.que, s.texto);
    const QString texto = marcado::valido(entrada_.texto.value_or(cambios.texto()));
    // This flag decides only the marks on table cells; with no changes, each cell gets none.
    const bool comparando = !cambios.vacio();

    std::optional<ClaseDePieza> anterior;
    for (const PiezaDelTexto &p : piezasDelTexto(texto)) {
        QWidget *vista = nullptr;
        switch (p.clase) {
        case ClaseDePieza::texto:
            // The caller's builder comes first; without it, only comparison mode builds a view.
            // With neither, `vista` stays null and the piece is skipped.
            if (entrada_.pintarCorrido) {
                vista = entrada_.pintarCorrido(p.texto);
            } else if (entrada_.tramos) {
                const Estilo estilo = entrada_.estilo.value_or(Letra::manrope(12));
                BloqueDeTexto *b = bloque(this);
                QTextCursor cursor(b->document());
                cursor.setBlockFormat(Escritura::parrafo(estilo));
                ContextoDeQuira contexto{.colores = c, .sinEnlaces = true};
                Escritura e(cursor, contexto);
                // One edit: laid out once, not after each change marked.
                cursor.beginEditBlock();
                // Each stretch between the piece's start and end is written with its own format:
                // marked stretches get a tint, and the others get the plain style.
                for (const Cambios::Tramo &t : cambios.tramosEntre(p.inicio, p.fin)) {
                    QTextCharFormat f = Escritura::formato(estilo, c);
                    if (const auto m = conLaMarca(t.que, c))
                        f.merge(*m);
                    e.texto(t.texto, f);
                }
                cursor.endEditBlock();
                b->cambiado();
                vista = b;
            }
            break;
        case ClaseDePieza::titulo:
            vista = entero(p, Letra::manrope(11.5, {.alto = 1.5, .color = &Colores::textoFuerte, .peso = 700}),
                           cambios, this);
            break;
        case ClaseDePieza::tabla: {
            QList<QStringList> filas;
            TablaDeQuira::Estilos estilos;
            for (const auto &fila : p.celdas) {
                QStringList textos;
                QList<std::optional<QTextCharFormat>> marcas;
                for (const Trozo &celda : fila) {
                    textos.append(celda.texto);
                    marcas.append(comparando ? conLaMarca(cambios.queLePasa(celda.inicio, celda.fin), c) : std::nullopt);
                }
                filas.append(textos);
                estilos.append(marcas);
            }
            // Marks are passed row by row in the same shape as `filas`, so each mark reaches its
            // own cell.
            vista = TablaDeQuira::comoLaDelChat(filas, estilos, this);
            break;
        }
        case ClaseDePieza::ocr: {
            BloqueDeTexto *b = entero(p, Letra::mono(10.6, {.alto = 1.6, .color = &Colores::textoCuerpo}), cambios, this,
                                      BloqueDeTexto::Ancho::sinCortar);
            // Scanned passages keep their lines uncut inside a tinted, bordered box with inner
            // margins.
            b->setMargenes(QMargins(12, 10, 12, 10));
            b->setCaja(&Colores::tinte, &Colores::borde, 8);
            vista = b;
            break;
        }
        case ClaseDePieza::cita: {
            Estilo estilo = Letra::manrope(11.9, {.alto = 1.7, .color = &Colores::textoCuerpo});
            estilo.fuente.setItalic(true);
            BloqueDeTexto *b = entero(p, estilo, cambios, this);
            b->setMargenes(QMargins(12, 0, 0, 0));
            b->setBarra(Tinta(&Colores::borde), 2);
            vista = b;
            break;
        }
        case ClaseDePieza::procedencia: {
            Estilo estilo = Letra::manrope(10.6, {.alto = 1.6, .color = &Colores::textoApagado});
            estilo.fuente.setItalic(true);
            vista = entero(p, estilo, cambios, this, BloqueDeTexto::Ancho::delBloque, QStringLiteral("("),
                           QStringLiteral(")"));
            break;
        }
        }
        if (!vista)
            continue;
        // Spacing goes only between two shown views. `anterior` holds the kind of the last piece
        // shown, so a skipped piece leaves no gap and the first view has none above it.
        if (anterior)
            columna->addSpacing(int(espacioEntre(*anterior, p.clase)));
        columna->addWidget(vista);
        anterior = p.clase;
    }
}
