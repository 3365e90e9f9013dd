// Feeds arbitrary text to the answer's mark-up readers: blocks, inline marks, the
// unclosed-bold fix, the plain text, the pieces counted for citations and the
// reader with a memory. Every piece must point back inside the text it came from.
#include "app_quira/texto/citas.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/texto_limpio.h"
#include "texto_del_fuzz.h"

#include <cstdlib>

namespace {

void dentro(const Tira &t, qsizetype largo)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.origen(i) >= largo)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = marcado::valido(textoDelFuzz(datos, largo));
    const auto sentido = [](const QString &c) -> std::optional<QString> {
        return c.contains(u"lugar") ? std::optional<QString>(QStringLiteral("bien")) : std::nullopt;
    };
    for (const QString &t : {texto, marcado::sinMarcaAbierta(texto)}) {
        const auto trozos = marcado::trozos(t);
        for (const auto &trozo : trozos) {
            for (const Tira &l : trozo.lineas) {
                dentro(l, t.size());
                for (const auto &p : marcado::enLinea(l))
                    dentro(p.texto, t.size());
            }
            for (const auto &fila : trozo.filas)
                for (const Tira &c : fila)
                    dentro(c, t.size());
        }
        for (const Tira &p : citas::loQueSeCuenta(trozos, sentido))
            dentro(p, t.size());
    }
    // Read as it is written, in growing prefixes, the reader with a memory gives the
    // blocks of a reading from scratch.
    marcado::Lector lector;
    for (qsizetype n = 0; n <= texto.size(); n += 1 + n / 3)
        if (!(lector.leer(texto.left(n)) == marcado::trozos(texto.left(n))))
            std::abort();
    (void)texto_limpio::textoLimpio(textoDelFuzz(datos, largo));
    return 0;
}
