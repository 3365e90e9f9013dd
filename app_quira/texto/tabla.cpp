/*
 * Helpers for laying out pipe tables: reading a cell by column, cleaning a cell, telling data
 * cells by their shape, choosing result columns and sizing the columns. The flags from
 * columnasDeResultado are what anchosDeLasColumnas takes as `resultado`. It measures each cell
 * through the caller's `medir`, adds margins and a floor, then spreads the widths over a target.
 */
#include "app_quira/texto/tabla.h"

#include "app_quira/formato/formato.h"
#include "app_services/common/expresion_ecma.h"

#include <algorithm>

namespace tabla {

QString celdaDe(const QStringList &fila, qsizetype columna)
{
    // A row shorter than the header gives an empty cell for each column it lacks.
    return columna < fila.size() ? fila.at(columna) : QString();
}

Tira celdaDe(const QList<Tira> &fila, qsizetype columna)
{
    return columna < fila.size() ? fila.at(columna) : Tira();
}

QString limpio(const QString &celda)
{
    // Every "**" is removed before trimming, so " **Sí** " gives "Sí".
    return QString(celda).remove(QStringLiteral("**")).trimmed();
}

bool esDato(const QString &limpio)
{
    static const QRegularExpression dato = expresion_ecma::compilar(QStringLiteral(
        R"(^(\d{5}-?\d{4}-?\d{5}[A-Z]?|\d{13,17}|\d{1,4}-\d{2}-[A-Z]{2}(?:/\d{2}[A-Z]?)?|\d{1,2}[-/·.]\d{1,2}[-/·.]\d{2,4}|\d{4}-\d{2}-\d{2})$)"));
    return dato.match(limpio).hasMatch();
}

QList<bool> columnasDeResultado(const QList<QStringList> &filas, const Sentido &sentido)
{
    const qsizetype columnas = filas.isEmpty() ? 0 : filas.first().size();
    // A header with no body rows gives all false. Otherwise a column stays true while each body
    // cell is empty or gives a value through `sentido`, and once false it is not tested again.
    QList<bool> r(columnas, filas.size() > 1);
    for (qsizetype i = 1; i < filas.size(); ++i)
        for (qsizetype c = 0; c < columnas; ++c)
            if (r[c]) {
                const QString celda = celdaDe(filas.at(i), c);
                // With an empty `sentido`, only a column whose body cells are all empty stays
                // true.
                r[c] = celda.isEmpty() || (sentido && sentido(celda).has_value());
            }
    return r;
}

QList<qreal> anchosDeLasColumnas(const QList<QStringList> &filas, const QList<bool> &resultado, qreal minimo,
                                 qreal disponible, const Medir &medir)
{
    static const QRegularExpression marcas = expresion_ecma::compilar(QStringLiteral(R"(\*\*|[*_`])"));
    static const QRegularExpression causa = expresion_ecma::compilar(QStringLiteral(R"(\b\d{13,17}\b)"));
    static const QRegularExpression blancos = expresion_ecma::compilar(QStringLiteral(R"(\s+)"));

    const qsizetype n = filas.isEmpty() ? 0 : filas.first().size();
    QList<qreal> minimos(n, 0), ideales(n, 0);
    for (qsizetype r = 0; r < filas.size(); ++r) {
        for (qsizetype j = 0; j < n; ++j) {
            QString texto = celdaDe(filas.at(r), j);
            const bool negrita = texto.contains(QStringLiteral("**"));
            // Cells are measured without their marks, and runs of 13 to 17 digits are measured in
            // the form formato::numeroDeCausa gives them.
            texto.remove(marcas);
            QString conCausas;
            qsizetype desde = 0;
            for (auto it = causa.globalMatch(texto); it.hasNext();) {
                const auto m = it.next();
                conCausas += QStringView(texto).mid(desde, m.capturedStart() - desde);
                conCausas += formato::numeroDeCausa(m.captured());
                desde = m.capturedEnd();
            }
            conCausas += QStringView(texto).mid(desde);
            texto = conCausas.trimmed();

            Medida medida = Medida::texto;
            qreal extra = 0;
            if (r == 0) {
                medida = Medida::cabecera;
                texto = texto.toUpper();
            } else if (j < resultado.size() && resultado.at(j) && !texto.isEmpty()) {
                medida = Medida::pildora;
                extra = 18;
            } else if (esDato(texto)) {
                medida = Medida::dato;
            }
            // A pill's text is never split into words, so its minimum is the whole text plus the
            // 18.
            const QStringList palabras = extra > 0 ? QStringList{texto} : texto.split(blancos);
            for (const QString &p : palabras)
                if (!p.isEmpty())
                    minimos[j] = std::max(minimos[j], medir(p, medida, negrita) + extra);
            ideales[j] = std::max(ideales[j], (texto.isEmpty() ? 0 : medir(texto, medida, negrita)) + extra);
        }
    }

    qreal sumaMin = 0, sumaIdeal = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Each side that faces a neighbour adds 10, plus 1 more, so three columns get 11, 21 and
        // 11.
        const qreal margen = (i > 0 ? 10 : 0) + (i < n - 1 ? 10 : 0) + 1;
        minimos[i] = std::max(minimos[i] + margen, minimo);
        ideales[i] = std::max(ideales[i] + margen, minimos[i]);
        sumaMin += minimos[i];
        sumaIdeal += ideales[i];
    }
    // The target is `disponible` or, if larger, 140 per column up to 420; two columns give 280.
    const qreal objetivo = std::max(disponible, std::min(qreal(n) * 140, qreal(420)));
    if (n == 0 || sumaMin >= objetivo)
        return minimos;
    QList<qreal> r(n);
    // When the ideals fit, they are scaled up to fill the target. Otherwise each column gets its
    // minimum plus a share of the slack in proportion to its ideal minus its minimum. With
    // minimums 100 and 100, ideals 200 and 400 and a target of 300, the 100 of slack splits 25 and
    // 75, giving 125 and 175.
    for (qsizetype i = 0; i < n; ++i)
        r[i] = sumaIdeal <= objetivo
                   ? ideales[i] * objetivo / sumaIdeal
                   : minimos[i] + (objetivo - sumaMin) * (ideales[i] - minimos[i]) / (sumaIdeal - sumaMin);
    return r;
}

QList<QStringList> textos(const QList<QList<Tira>> &filas)
{
    QList<QStringList> r;
    r.reserve(filas.size());
    for (const QList<Tira> &fila : filas) {
        QStringList f;
        for (const Tira &c : fila)
            f.append(c.texto());
        r.append(f);
    }
    return r;
}

} // namespace tabla
