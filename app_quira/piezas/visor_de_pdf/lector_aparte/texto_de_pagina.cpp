#include "app_quira/piezas/visor_de_pdf/lector_aparte/texto_de_pagina.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>

TextoDePagina TextoDePagina::de(QPdfDocument &documento, int indice)
{
    // Every call into Qt PDF parses its page anew, which is most of what reading a
    // page costs; getAllText also measures the boxes of the whole page, a small
    // share beside it, and no cheaper call gives the text.
    const QPdfSelection todo = documento.getAllText(indice);
    TextoDePagina t {todo.text(), {}};
    const int caracteres = todo.endIndex() - todo.startIndex();
    if (t.texto.size() != caracteres) {
        // Characters beyond the BMP take two UTF-16 units and count as one.
        t.caracter.reserve(t.texto.size() + 1);
        int c = 0;
        for (qsizetype u = 0; u < t.texto.size(); ++u) {
            t.caracter.append(c);
            if (!(t.texto[u].isHighSurrogate() && u + 1 < t.texto.size() && t.texto[u + 1].isLowSurrogate()))
                ++c;
        }
        t.caracter.append(c);
    }
    return t;
}

void TextoDePagina::buscar(const QRegularExpression &patron, int indice, QList<Coincidencia> &en) const
{
    auto encontradas = patron.globalMatch(texto);
    while (encontradas.hasNext()) {
        const QRegularExpressionMatch m = encontradas.next();
        if (m.capturedLength() == 0)
            continue;
        const int inicio = aCaracter(m.capturedStart());
        en.append({indice, inicio, aCaracter(m.capturedEnd()) - inicio});
    }
}

int TextoDePagina::aCaracter(qsizetype unidad) const
{
    if (caracter.isEmpty())
        return int(unidad);
    return caracter[std::clamp<qsizetype>(unidad, 0, caracter.size() - 1)];
}
