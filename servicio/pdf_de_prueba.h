#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Demo PDFs of the stand-in, written with QPdfWriter (a QGuiApplication must exist).
namespace pdf_de_prueba {

// A titled part of a document, with its paragraphs.
struct Apartado
{
    QString titulo;
    QStringList parrafos;
};

// An A4 document of `paginas` pages (at least one). Each page carries the
// document's title as its running head, the next part in turn (the parts start
// over when there are more pages than parts) and "Página n de N" at its foot.
// A paragraph that no longer fits on its page is left out.
QByteArray escribir(const QString &titulo, const QList<Apartado> &apartados, int paginas);

} // namespace pdf_de_prueba
