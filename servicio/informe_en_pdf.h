#pragma once

#include <QByteArray>
#include <QString>

// The PDF report of an answer, as the service renders it: an A4 document with a
// title and the answer laid out from its mark-up.
struct InformeEnPdf
{
    QByteArray bytes;
    int paginas = 0;

    static InformeEnPdf hacer(const QString &titulo, const QString &respuesta);
};
