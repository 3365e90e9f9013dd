#include "servicio/texto_llano.h"

#include "app_quira/texto/piezas_del_texto.h"
#include "app_quira/texto/texto_limpio.h"

#include <QRegularExpression>
#include <QStringList>

namespace texto_llano {

namespace {

using texto_con_tablas::ClaseDePieza;
using texto_con_tablas::PiezaDelTexto;
using texto_con_tablas::Trozo;

// A sentence ends with its own mark, or with a full stop.
QString oracion(const QString &t)
{
    return t.isEmpty() || t.endsWith(u'.') || t.endsWith(u':') || t.endsWith(u'?') || t.endsWith(u'!') ? t : t + u'.';
}

// A capitalised word goes on in lower case inside a sentence; an acronym or a number
// stays as written.
QString seguido(const QString &t)
{
    if (t.size() > 1 && t.at(0).isUpper() && t.at(1).isLower())
        return t.at(0).toLower() + t.mid(1);
    return t;
}

// Running text without its marks, its lines run on.
QString corrido(const QString &texto)
{
    static const QRegularExpression marcaDeLista(QStringLiteral(R"(^[-*+]\s+)"));
    QStringList lineas;
    for (QString linea : texto_limpio::textoLimpio(texto).split(u'\n', Qt::SkipEmptyParts)) {
        linea = linea.trimmed().remove(marcaDeLista);
        if (!linea.isEmpty())
            lineas.append(linea);
    }
    return lineas.join(u' ');
}

// Each row a sentence: its first cell, then the others after a colon, each after its
// column's heading when there are more than two columns.
QString tabla(const QList<QList<Trozo>> &filas)
{
    if (filas.isEmpty())
        return {};
    const QList<Trozo> &cabecera = filas.first();
    const bool conCabecera = cabecera.size() > 2;
    auto celda = [&](const QList<Trozo> &fila, qsizetype i) {
        const QString t = i < fila.size() ? fila[i].texto.simplified() : QString();
        if (t.isEmpty() || !conCabecera || i >= cabecera.size() || cabecera[i].texto.trimmed().isEmpty())
            return t;
        const QString titulo = cabecera[i].texto.simplified();
        return (i == 0 ? titulo : seguido(titulo)) + u' ' + t;
    };
    QStringList oraciones;
    for (qsizetype f = 1; f < filas.size(); ++f) {
        const QList<Trozo> &fila = filas[f];
        QStringList resto;
        for (qsizetype i = 1; i < std::max(fila.size(), cabecera.size()); ++i)
            if (const QString t = celda(fila, i); !t.isEmpty())
                resto.append(seguido(t));
        const QString primera = celda(fila, 0);
        if (primera.isEmpty() && resto.isEmpty())
            continue;
        const QString dicho = resto.join(QStringLiteral(", "));
        oraciones.append(oracion(primera.isEmpty() ? dicho : resto.isEmpty() ? primera : primera + QStringLiteral(": ") + dicho));
    }
    return oraciones.join(u' ');
}

} // namespace

QString deTextoLegal(const QString &texto)
{
    QStringList partes;
    for (const PiezaDelTexto &p : texto_con_tablas::piezasDelTexto(texto)) {
        QString t;
        switch (p.clase) {
        case ClaseDePieza::tabla:
            t = tabla(p.celdas);
            break;
        case ClaseDePieza::titulo:
            t = oracion(corrido(p.texto));
            break;
        case ClaseDePieza::procedencia:
            t = u'(' + corrido(p.texto) + u')';
            break;
        case ClaseDePieza::cita:
            // A quoted wording is a legal text of its own, tables and all.
            t = deTextoLegal(p.texto);
            break;
        case ClaseDePieza::texto:
        case ClaseDePieza::ocr:
            t = corrido(p.texto);
            break;
        }
        if (!t.isEmpty())
            partes.append(t);
    }
    return partes.join(u' ').simplified();
}

QString pasaje(const QString &llano, qsizetype donde, qsizetype antes, qsizetype largo)
{
    donde = std::clamp<qsizetype>(donde, 0, llano.size());
    // From the start of the word it falls in.
    qsizetype inicio = std::max<qsizetype>(0, donde - antes);
    if (inicio > 0)
        inicio = llano.lastIndexOf(u' ', inicio - 1) + 1;
    qsizetype fin = inicio + largo;
    if (fin >= llano.size()) {
        fin = llano.size();
    } else {
        // At the last blank within reach past the unit it must take in, else at the
        // next one.
        const qsizetype blanco = llano.lastIndexOf(u' ', fin);
        fin = blanco > donde ? blanco : llano.indexOf(u' ', std::max(fin, donde));
        if (fin < 0)
            fin = llano.size();
    }
    QString r = llano.mid(inicio, fin - inicio).trimmed();
    if (inicio > 0)
        r.prepend(u'…');
    if (fin < llano.size())
        r.append(u'…');
    return r;
}

} // namespace texto_llano
