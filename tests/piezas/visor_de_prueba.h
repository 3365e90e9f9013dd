#pragma once

#include "servicio/pdf_de_prueba.h"

#include <QSignalSpy>
#include <QTest>

// PDFs for the viewer's tests: one page per part, under a neutral running head.
inline QByteArray documentoDePrueba(const QList<pdf_de_prueba::Apartado> &paginas)
{
    return pdf_de_prueba::escribir(QStringLiteral("Documento ensayado"), paginas, int(paginas.size()));
}

// `n` pages of ordinary legal prose, with nothing that a test searches for.
inline QByteArray documentoLargo(int n)
{
    const pdf_de_prueba::Apartado relleno {
        QStringLiteral("Consideraciones generales"),
        {QStringLiteral("Las partes comparecieron dentro del término previsto y presentaron sus alegatos "
                        "por escrito, acompañados de los documentos que estimaron pertinentes."),
         QStringLiteral("El juzgador examinó las pruebas en conjunto, de acuerdo con las reglas de la sana "
                        "crítica, y dejó constancia de las que consideró relevantes para resolver.")}};
    return pdf_de_prueba::escribir(QStringLiteral("Documento ensayado"), {relleno}, n);
}

// Waits until the page view has nothing left to render (it renders a page per
// turn of the event loop) and returns the pages that `dibujadas` saw rendered.
inline QList<int> esperarDibujos(QSignalSpy &dibujadas)
{
    // The first page can take a while on a loaded machine; after it, the view has
    // settled once nothing more is drawn for a good while.
    if (dibujadas.isEmpty())
        dibujadas.wait(5000);
    for (qsizetype antes = -1; antes != dibujadas.size();) {
        antes = dibujadas.size();
        QTest::qWait(150);
    }
    QList<int> paginas;
    for (const auto &d : std::as_const(dibujadas))
        paginas.append(d.at(0).toInt());
    return paginas;
}

// A PDF file of these objects, numbered from 1, the first the catalog.
inline QByteArray pdfDeObjetos(const QList<QByteArray> &objetos)
{
    QByteArray pdf = "%PDF-1.7\n";
    QList<qsizetype> posiciones;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        posiciones.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype p : posiciones)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One page of 200 × 200 points, with no text, holding a text field drawn red, a
// ticked check box drawn green and a square annotation drawn blue, each by its
// appearance stream.
inline QByteArray pdfConCampos()
{
    const auto flujo = [](const QByteArray &caja, const QByteArray &dibujo) {
        return "<< /Type /XObject /Subtype /Form /BBox [" + caja + "] /Length "
            + QByteArray::number(dibujo.size()) + " >>\nstream\n" + dibujo + "\nendstream";
    };
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 6 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R 9 0 R] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (nombre) /V (Ana) /Rect [20 20 100 60] /F 4 "
        "/AP << /N 5 0 R >> >>",
        flujo("0 0 80 40", "1 0 0 rg 0 0 80 40 re f"),
        "<</Type/Annot/Subtype/Widget/FT/Btn/T(acepta)/V/Yes/AS/Yes/Rect[20 120 60 160]/F 4"
        "/AP<</N<</Yes 7 0 R/Off 8 0 R>>>>>>",
        flujo("0 0 40 40", "0 1 0 rg 0 0 40 40 re f"),
        flujo("0 0 40 40", ""),
        "<< /Type /Annot /Subtype /Square /Rect [120 120 170 170] /F 4 /AP << /N 10 0 R >> >>",
        flujo("0 0 50 50", "0 0 1 rg 0 0 50 50 re f"),
    };
    return pdfDeObjetos(objetos);
}

// `n` empty pages of `ancho` × `alto` points, as a hostile file may claim them.
inline QByteArray pdfDePaginas(int n, qint64 ancho, qint64 alto)
{
    QByteArray hijas;
    for (int i = 0; i < n; ++i)
        hijas += QByteArray::number(i + 3) + " 0 R ";
    QList<QByteArray> objetos = {"<< /Type /Catalog /Pages 2 0 R >>",
                                 "<< /Type /Pages /Kids [" + hijas + "] /Count " + QByteArray::number(n) + " >>"};
    const QByteArray pagina = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(ancho) + ' '
        + QByteArray::number(alto) + "] >>";
    for (int i = 0; i < n; ++i)
        objetos.append(pagina);
    return pdfDeObjetos(objetos);
}
