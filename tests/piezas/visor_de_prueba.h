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
    for (qsizetype antes = -1; antes != dibujadas.size();) {
        antes = dibujadas.size();
        QTest::qWait(20);
    }
    QList<int> paginas;
    for (const auto &d : std::as_const(dibujadas))
        paginas.append(d.at(0).toInt());
    return paginas;
}
