// Searches part of a PDF for the viewer, in a process of its own: Qt PDF runs one
// PDFium call at a time in a whole process, so the viewer splits a long search
// across a few of these.
//
//   quira-lector-de-pdf PRIMERA PASO OPCIONES  < largo \n patrón documento.pdf
//
// reads from standard input the length in bytes of a regular expression, a line
// break, the expression in UTF-8 and then the document, and searches its pages
// PRIMERA, PRIMERA + PASO, … for it (OPCIONES: its QRegularExpression::PatternOptions
// as a number). For each page, in that order, it writes one line: the page, then the
// start and length of each match. Its arguments are checked as any other input:
// plain decimal numbers, a PASO of at least 1, known options only.
//
// A page whose text would take more memory than a reader is given ends it by a
// signal (PDFium aborts when an allocation fails): the viewer then says that the
// document could not be read.
#include "app_quira/piezas/visor_de_pdf/lector_aparte/texto_de_pagina.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>

#include <algorithm>
#include <cstdio>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Digits only (no sign, no blanks) and at most nine of them, so that no sum of two
// ever overflows an int.
int numero(QStringView texto, bool &bien)
{
    const bool esNumero = !texto.isEmpty() && texto.size() <= 9
        && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bien = bien && esNumero;
    return esNumero ? texto.toInt() : 0;
}

constexpr int kOpcionesConocidas = (QRegularExpression::CaseInsensitiveOption
    | QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption
    | QRegularExpression::ExtendedPatternSyntaxOption | QRegularExpression::InvertedGreedinessOption
    | QRegularExpression::DontCaptureOption | QRegularExpression::UseUnicodePropertiesOption).toInt();

// A few megabytes of compressed zeros make a page of gigabytes, which PDFium inflates
// whole to read it. A reader takes at most this much address space beyond what it
// holds once started, so the bound is the same in a build with AddressSanitizer,
// which reserves terabytes of it at start.
constexpr rlim_t kMemoriaParaLeer = rlim_t(512) << 20;

bool acotarLaMemoria()
{
    QFile estado(QStringLiteral("/proc/self/statm"));
    bool bien = estado.open(QIODevice::ReadOnly);
    const rlim_t paginas = bien ? estado.readLine().split(' ').value(0).toULongLong(&bien) : 0;
    const long tamanoDePagina = ::sysconf(_SC_PAGESIZE);
    if (!bien || tamanoDePagina <= 0)
        return false;
    const rlim_t tope = paginas * rlim_t(tamanoDePagina) + kMemoriaParaLeer;
    const rlimit limite {tope, tope};
    return ::setrlimit(RLIMIT_AS, &limite) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // PDFium frees most of what a page took before the next one: with malloc's
    // default the heap's top went back to the system after every page and came
    // back as fresh zeroed pages, some seventy faults a page, which made a reader
    // twice as slow a page as the viewer's own worker (whose heap is never that tidy).
    // The heap keeps what it grew to; the process ends with the search.
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    bool bien = argumentos.size() == 4;
    const int primera = bien ? numero(argumentos[1], bien) : 0;
    const int paso = bien ? numero(argumentos[2], bien) : 0;
    const int opciones = bien ? numero(argumentos[3], bien) : 0;
    bien = bien && paso >= 1 && (opciones & ~kOpcionesConocidas) == 0;
    if (!acotarLaMemoria()) {
        std::fputs("quira-lector-de-pdf: no se pudo acotar su memoria\n", stderr);
        return 3;
    }

    QFile entrada;
    if (!entrada.open(stdin, QIODevice::ReadOnly))
        return 3;
    QByteArray bytes = entrada.readAll();
    const qsizetype finDelLargo = bytes.indexOf('\n');
    const int largo = finDelLargo > 0 ? numero(QString::fromLatin1(bytes.left(finDelLargo)), bien) : -1;
    bien = bien && largo > 0 && largo <= bytes.size() - finDelLargo - 1;
    QRegularExpression patron(bien ? QString::fromUtf8(bytes.mid(finDelLargo + 1, largo)) : QString(),
                              QRegularExpression::PatternOptions(opciones));
    if (!bien || !patron.isValid() || patron.pattern().isEmpty()) {
        std::fputs("uso: quira-lector-de-pdf PRIMERA PASO OPCIONES < largo, salto, patrón y documento\n", stderr);
        return 2;
    }
    patron.optimize();
    bytes.remove(0, finDelLargo + 1 + largo);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument documento;
    documento.load(&buffer);
    if (documento.status() != QPdfDocument::Status::Ready) {
        std::fputs("quira-lector-de-pdf: el documento no se pudo abrir\n", stderr);
        return 3;
    }

    QList<Coincidencia> halladas;
    QByteArray linea;
    for (qint64 siguiente = primera; siguiente < documento.pageCount(); siguiente += paso) {
        const int indice = int(siguiente);
        halladas.clear();
        TextoDePagina::de(documento, indice).buscar(patron, indice, halladas);
        linea = QByteArray::number(indice);
        for (const Coincidencia &c : std::as_const(halladas))
            linea += ' ' + QByteArray::number(c.inicio) + ' ' + QByteArray::number(c.largo);
        linea += '\n';
        // A line a page, at once: the viewer shows matches as they come.
        if (std::fwrite(linea.constData(), 1, size_t(linea.size()), stdout) != size_t(linea.size())
            || std::fflush(stdout) != 0)
            return 4;
    }
    return 0;
}
