/*
 * Helpers behind the PDF viewer. They build a file name from a document title and a search pattern
 * that ignores letter case and the common accents. They also build the search bar's status text,
 * the file handed to the share sheet, and the screen rectangle that sheet opens from.
 */
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"

#include "app_services/common/expresion_ecma.h"
#include "app_services/utilities/nombre_de_archivo.h"

#include <QTextBoundaryFinder>
#include <QWidget>

namespace visor_de_pdf {

namespace {

// Letters that the search takes for one another, the plain one first.
const QString kVariantes[] = {
    QStringLiteral("aáàäâã"), QStringLiteral("eéèëê"), QStringLiteral("iíìïî"),
    QStringLiteral("oóòöôõ"), QStringLiteral("uúùüû"), QStringLiteral("nñ"),
    QStringLiteral("cç"),
};

// ECMAScript's syntax characters, escaped when the query holds them.
bool esMetacaracter(QChar c)
{
    return QStringView(u"^$\\.*+?()[]{}|/").contains(c);
}

// Turns one grapheme into pattern text. A letter found in kVariantes becomes that row's class, so
// "É" lowers to "é" and gives "[eéèëê]". Anything else is lowered and each syntax character is
// escaped, so "?" gives "\?".
QString caracterDeBusqueda(const QString &caracter)
{
    const QString minuscula = caracter.toLower();
    // Composing to NFC lets a decomposed "e" plus acute accent still match the single "é" in a
    // row; only a one-unit result is looked up.
    const QString compuesto = minuscula.normalized(QString::NormalizationForm_C);
    if (compuesto.size() == 1)
        for (const QString &fila : kVariantes)
            if (fila.contains(compuesto[0]))
                return u'[' + fila + u']';
    QString escrito;
    // Escaping runs over the lowered, uncomposed text, so a grapheme with no row keeps its own
    // combining marks.
    for (const QChar c : minuscula) {
        if (esMetacaracter(c))
            escrito += u'\\';
        escrito += c;
    }
    return escrito;
}

} // namespace

// Each "·" and the spaces around it become one space, each character not allowed in file names
// becomes "-", and the result is trimmed; "Acta · Anexo" gives "Acta Anexo.pdf".
QString nombreDelPdf(const QString &titulo)
{
    static const QRegularExpression punto = expresion_ecma::compilar(QStringLiteral("\\s*·\\s*"));
    QString nombre = titulo;
    nombre.replace(punto, QStringLiteral(" "));
    for (const QChar c : QStringView(u"\\/:*?\"<>|"))
        nombre.replace(c, u'-');
    return nombre.trimmed() + QStringLiteral(".pdf");
}

QRegularExpression patronDeBusqueda(const QString &consulta)
{
    static const QRegularExpression blancos = expresion_ecma::compilar(QStringLiteral("\\s+"));
    QStringList palabras;
    for (const QString &palabra : consulta.trimmed().split(blancos, Qt::SkipEmptyParts)) {
        QString expresion;
        // Grapheme boundaries keep a base letter together with its combining marks, so each
        // user-visible character becomes one unit of the pattern.
        QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, palabra);
        qsizetype desde = 0;
        for (qsizetype hasta = caracteres.toNextBoundary(); hasta > 0; hasta = caracteres.toNextBoundary()) {
            expresion += caracterDeBusqueda(palabra.mid(desde, hasta - desde));
            // Lets any combining marks follow each character in the document's text, so a
            // decomposed "é" there still matches a typed "e".
            expresion += QStringLiteral("\\p{M}*");
            desde = hasta;
        }
        palabras.append(expresion);
    }
    // A query of only whitespace yields the default-constructed pattern.
    if (palabras.isEmpty())
        return QRegularExpression();
    // Words are joined by \s+, so any run of whitespace in the text, line breaks included,
    // separates them.
    return expresion_ecma::compilar(palabras.join(QStringLiteral("\\s+")),
                                    QRegularExpression::CaseInsensitiveOption);
}

QString estadoDeBusqueda(const QString &campo, const MarchaDeLaBusqueda &marcha)
{
    if (campo.trimmed().isEmpty())
        return {};
    if (marcha.sinLeer)
        return QStringLiteral("No se pudo leer el PDF");
    // The current match is zero-based, and with none chosen the text counts as 1; current 2 of 5
    // while still searching gives "3 de 5…".
    if (marcha.coincidencias > 0)
        return QStringLiteral("%1 de %2%3")
            .arg(marcha.actual ? *marcha.actual + 1 : 1)
            .arg(marcha.coincidencias)
            .arg(marcha.buscando ? QStringLiteral("…") : QString());
    return marcha.buscando ? QStringLiteral("Buscando…") : QStringLiteral("Sin resultados");
}

ArchivoParaCompartir archivoParaCompartir(const QByteArray &bytes,
                                          const std::optional<QString> &nombreDelServidor,
                                          const QString &titulo, const QRect &ancla)
{
    std::optional<QString> nombre;
    if (nombreDelServidor)
        nombre = nombre_de_archivo::base(*nombreDelServidor);
    // The server's name is cut by nombre_de_archivo::base; without one, the name comes from the
    // title.
    ArchivoParaCompartir archivo {bytes, nombre.value_or(nombreDelPdf(titulo)), {}, ancla};
    archivo.asunto = archivo.nombre;
    // The subject drops a final ".pdf" in any case, so "Acta.PDF" gives "Acta".
    if (archivo.asunto.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        archivo.asunto.chop(4);
    return archivo;
}

QRect ancla(const QWidget *boton, const QWidget *ventana)
{
    // A visible button anchors at its own rectangle in global coordinates; otherwise a 1×1
    // rectangle at the window's centre, or at the origin when there is no window.
    if (boton && boton->isVisible())
        return QRect(boton->mapToGlobal(QPoint(0, 0)), boton->size());
    const QWidget *w = ventana ? ventana->window() : nullptr;
    if (!w)
        return QRect(0, 0, 1, 1);
    return QRect(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)), QSize(1, 1));
}

} // namespace visor_de_pdf
