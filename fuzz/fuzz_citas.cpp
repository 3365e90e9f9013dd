// Feeds arbitrary text to the citation splitter in both modes. The first bytes
// choose two cited texts out of the text and where the service says they stand;
// the shown runs must give the text back (a 14-digit case number aside).
#include "app_quira/texto/citas.h"
#include "app_quira/texto/lo_comprobado.h"
#include "app_quira/texto/marcado.h"
#include "texto_del_fuzz.h"

#include <cstdlib>

namespace {

// Joins the runs' texts in order, so the check below can compare them with the piece they were
// split from.
QString unido(const QList<Corrido> &corridos)
{
    QString r;
    for (const Corrido &c : corridos)
        r += c.texto;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    // The first 8 bytes steer the two cited texts, four bytes each; at least one byte must be left
    // for the text itself.
    if (largo < 9)
        return 0;
    const QString texto = marcado::valido(textoDelFuzz(datos + 8, largo - 8));
    // Gives a value only for texts starting with "Con", so the counted pieces see both outcomes.
    const auto sentido = [](const QString &c) -> std::optional<QString> {
        return c.startsWith(u"Con") ? std::optional<QString>(QStringLiteral("bien")) : std::nullopt;
    };

    const QList<lo_leido::Destino> destinos{lo_leido::destinoDeArticulo(QStringLiteral("cc"), QStringLiteral("5")),
                                            lo_leido::destinoDeCausa(QStringLiteral("0012-20-EP"))};
    // An empty run from the pattern splitter ends the run with abort, which the fuzzer reports as
    // a crash.
    for (const Corrido &c : citas::porPatron(texto, destinos))
        if (c.texto.isEmpty())
            std::abort();
    (void)citas::numerosCitados(texto);

    QList<EnlaceComprobado> enlaces;
    static const char *tipos[] = {"articulo", "causa", "norma", "consulta"};
    // The guard keeps the modulo below from dividing by zero on an empty text.
    for (int i = 0; i < 2 && !texto.isEmpty(); ++i) {
        const qsizetype a = datos[4 * i] % texto.size();
        // The cited text is 1 to 12 characters: byte 25 gives 1 + 25 % 12 = 2, and mid cuts it
        // shorter near the end.
        const qsizetype n = 1 + datos[4 * i + 1] % 12;
        const QString cita = texto.mid(a, n);
        // The stated position runs from -8 to 247 and spans 0 to 15, so it may fall outside the
        // text or be empty.
        const qsizetype inicio = qsizetype(datos[4 * i + 2]) - 8;
        const qsizetype fin = inicio + qsizetype(datos[4 * i + 3] % 16);
        enlaces.append(EnlaceComprobado({cita, QString::fromLatin1(tipos[datos[4 * i] % 4]), QStringLiteral("cc"),
                                         QStringLiteral("5"), cita, 7, {{inicio, fin}, {a, a + n}}}));
    }
    const auto trozos = marcado::trozos(texto);
    const LoComprobado comprobado(texto, enlaces, citas::loQueSeCuenta(trozos, sentido));
    const auto inicios = citas::iniciosDeLosTrozos(trozos, comprobado, sentido);
    for (qsizetype i = 0; i < trozos.size(); ++i) {
        CuentaDeCitas cuenta = comprobado.cuenta(inicios.at(i));
        for (const Tira &pieza : citas::loQueSeCuenta(trozos.at(i), sentido)) {
            const auto corridos = cuenta.partir(pieza.texto());
            bool causa = false;
            for (const Corrido &c : corridos)
                causa = causa || (c.destino && c.destino->clave.startsWith(u"causa:"));
            // Runs pointing at a "causa:" destination may change the text, so only pieces without
            // one must join back exactly.
            if (!causa && unido(corridos) != pieza.texto())
                std::abort();
        }
    }
    (void)lo_comprobado::destinosDeLoComprobado(enlaces);
    return 0;
}
