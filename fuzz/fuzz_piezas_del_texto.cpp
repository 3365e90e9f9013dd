// Feeds arbitrary text to the legal-text reader and to the comparison marks: every
// piece and cell must lie inside the text, in order, and running text, scanned
// passages and captions must be the text at their offsets.
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/piezas_del_texto.h"
#include "texto_del_fuzz.h"

#include <cstdlib>

using namespace texto_con_tablas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = marcado::valido(textoDelFuzz(datos, largo));
    // The same text as the segments of one side of a comparison, cut every few units.
    Cambios cambios;
    static const char *que[] = {"sale", "entra", nullptr};
    for (qsizetype i = 0, k = 0; i < texto.size(); ++k) {
        const qsizetype n = 1 + (k < qsizetype(largo) ? datos[k] % 7 : 3);
        const char *q = que[k % 3];
        cambios.anadir(q ? std::optional<QString>(QString::fromLatin1(q)) : std::nullopt, texto.mid(i, n));
        i += n;
    }
    if (cambios.texto() != texto)
        std::abort();

    qsizetype antes = 0;
    for (const PiezaDelTexto &p : piezasDelTexto(texto)) {
        if (p.inicio < antes || p.fin < p.inicio || p.fin > texto.size())
            std::abort();
        if ((p.clase == ClaseDePieza::texto || p.clase == ClaseDePieza::ocr) && texto.mid(p.inicio, p.fin - p.inicio) != p.texto)
            std::abort();
        antes = p.fin;
        (void)cambios.queLePasa(p.inicio, p.fin);
        (void)cambios.tramosEntre(p.inicio, p.fin);
        for (const auto &fila : p.celdas)
            for (const Trozo &c : fila) {
                if (c.inicio < p.inicio || c.fin > p.fin || c.fin < c.inicio)
                    std::abort();
                (void)cambios.queLePasa(c.inicio, c.fin);
            }
    }
    return 0;
}
