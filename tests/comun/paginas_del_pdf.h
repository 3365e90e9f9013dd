#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QStringList>

// The text of every page of a PDF, as the viewer reads it; none when it does not open.
inline QStringList paginasDelPdf(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    QStringList r;
    if (pdf.status() == QPdfDocument::Status::Ready)
        for (int i = 0; i < pdf.pageCount(); ++i)
            r.append(pdf.getAllText(i).text());
    return r;
}
