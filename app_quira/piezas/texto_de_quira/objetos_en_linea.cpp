/*
 * Draws two kinds of object inside a line of a QTextDocument: a rounded pill holding a word and a
 * block cursor. `pildora` and `cursor` each insert one object replacement character whose format
 * carries an object type and custom properties. `registrar` must be called on the document before
 * layout, so that its layout hands both types to one shared painter, which sizes and paints them
 * from the format alone. `textoPlano` turns a selection back into text by reading the words stored
 * on each pill.
 */
#include "app_quira/piezas/texto_de_quira/objetos_en_linea.h"

#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextObjectInterface>

namespace objetos_en_linea {

namespace {

// Object types offset from QTextFormat::UserObject; `registrar` registers the painter for each of
// them.
enum : int
{
    kPildora = QTextFormat::UserObject + 16,
    kCursor,
};

// Property keys set by `pildora` and read back by the painter and by `textoPlano`.
enum : int
{
    kTexto = QTextFormat::UserProperty + 16,
    kColor,
    kFondo,
};

// Shared by sizing and painting, so the measured box matches the drawn text.
Estilo estiloDeLaPildora()
{
    return Letra::manrope(11, {.peso = 600});
}

class Dibujante : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // A pill is its text's advance plus 9 on each side and 3 above and below, the same inset
    // `drawObject` removes before drawing the text. For example, text 40 wide in a font 15 high
    // gives a 58 by 21 box. The cursor is a fixed 10 by 17.
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &formato) override
    {
        if (formato.objectType() == kCursor)
            return {10, 17};
        const QFontMetricsF m(estiloDeLaPildora().fuente);
        return {m.horizontalAdvance(formato.stringProperty(kTexto)) + 18, m.height() + 6};
    }

    void drawObject(QPainter *p, const QRectF &caja, QTextDocument *, int, const QTextFormat &formato) override
    {
        // Save and restore keep this object's antialiasing, pen, brush and font from carrying over
        // into the rest of the document's painting.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        if (formato.objectType() == kCursor) {
            p->setBrush(magentaDeMarca);
            p->drawRoundedRect(QRectF(caja.left() + 2, caja.top(), 8, 17), 1, 1);
        } else {
            // A radius of half the height gives fully round ends.
            const qreal radio = caja.height() / 2;
            p->setBrush(formato.colorProperty(kFondo));
            p->drawRoundedRect(caja, radio, radio);
            const Estilo e = estiloDeLaPildora();
            p->setFont(e.fuente);
            p->setPen(formato.colorProperty(kColor));
            p->drawText(caja.adjusted(9, 3, -9, -3), Qt::AlignCenter | Qt::TextSingleLine,
                        formato.stringProperty(kTexto));
        }
        p->restore();
    }
};

// One function-local static serves every document; it lives until the program ends, so the pointer
// given to each layout stays valid.
Dibujante &dibujante()
{
    static Dibujante d;
    return d;
}

} // namespace

void registrar(QTextDocument *documento)
{
    documento->documentLayout()->registerHandler(kPildora, &dibujante());
    documento->documentLayout()->registerHandler(kCursor, &dibujante());
}

void pildora(QTextCursor &cursor, const QString &texto, const QColor &color, const QColor &fondo)
{
    QTextCharFormat f;
    f.setObjectType(kPildora);
    f.setProperty(kTexto, texto);
    f.setProperty(kColor, color);
    f.setProperty(kFondo, fondo);
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
}

void cursor(QTextCursor &cursor)
{
    QTextCharFormat f;
    f.setObjectType(kCursor);
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
}

// Walks the selection one character at a time; a cursor has no kTexto, so it adds an empty string.
QString textoPlano(const QTextCursor &seleccion)
{
    if (!seleccion.hasSelection())
        return {};
    QString r;
    QTextCursor c(seleccion.document());
    const int fin = seleccion.selectionEnd();
    for (int i = seleccion.selectionStart(); i < fin; ++i) {
        // A cursor's charFormat is that of the character before its position, so position i + 1
        // yields character i's format.
        c.setPosition(i + 1);
        const QChar ch = seleccion.document()->characterAt(i);
        if (ch == QChar::ObjectReplacementCharacter)
            r += c.charFormat().stringProperty(kTexto);
        else if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch == QChar(0xFDD0)
                 || ch == QChar(0xFDD1))
            r += u'\n';
        else
            r += ch;
    }
    return r;
}

} // namespace objetos_en_linea

#include "objetos_en_linea.moc"
