/*
 * Builds the data of a source card (chip, title, detail and, for rulings, outcome, case and date)
 * for a norm, an article, a consultation, a ruling or a case. fichaDeLosRotulos finds the target
 * among the turn's labels at once, while fichaDe awaits it through LoQueSeSabe's look-ups. Both
 * choose the branch from the Destino fields in the same order (article, norm, consultation,
 * ruling, case) and pass what they find to the same fichaDe… builders, so a card looks alike
 * whichever source filled it. Small helpers turn blank text into none and cut register data down
 * for resolutions and circulars.
 */
#include "app_quira/pantallas/chat/respuesta/fichas_de_lo_leido.h"

#include "app_quira/formato/formato.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_services/common/expresion_ecma.h"

namespace lo_leido {

namespace {

// Returns the trimmed text, or none when it is absent or only whitespace, so "  " and a missing
// value read alike.
std::optional<QString> lleno(const std::optional<QString> &texto)
{
    if (!texto || texto->trimmed().isEmpty())
        return std::nullopt;
    return texto->trimmed();
}

// Resolutions and circulars are acts of the tax authority, shown by their register data.
std::optional<QString> actoDelSri(const std::optional<QString> &tipo)
{
    // The pattern must cover the whole trimmed type and ignores case: "Circular" and "resolucion"
    // match, but "Resolución administrativa" does not.
    static const QRegularExpression acto =
        expresion_ecma::compilar(QStringLiteral("^(resoluci[oó]n|circular)$"), QRegularExpression::CaseInsensitiveOption);
    if (!tipo || !acto.match(tipo->trimmed()).hasMatch())
        return std::nullopt;
    return tipo->trimmed();
}

QString nombreCorto(const QString &nombre, const std::optional<QString> &acto)
{
    if (!acto)
        return nombre;
    // An act's name keeps only the part before the first " — ": "Resolución X — sobre IVA" gives
    // "Resolución X". A name without that dash stays whole, and so does any name that is not an
    // act.
    return nombre.section(QStringLiteral(" — "), 0, 0).trimmed();
}

std::optional<QString> registroDe(const std::optional<QString> &publicado)
{
    // Removes a closing parenthesised part and the spaces around it, starting at the first "("
    // whose match runs to the end, then trims; a result that is only blank gives none.
    static const QRegularExpression parentesis = expresion_ecma::compilar(QStringLiteral(R"(\s*\(.*\)\s*$)"));
    if (!publicado)
        return std::nullopt;
    return lleno(QString(*publicado).remove(parentesis));
}

// The kind and the detail of a norm's card.
std::pair<QString, std::optional<QString>> claseYDetalle(const std::optional<DatosDeNorma> &datos)
{
    // Without data the chip reads "Norma" and there is no detail. An act shows its type with its
    // register as the detail; any other norm shows its class with its validity.
    if (!datos)
        return {QStringLiteral("Norma"), std::nullopt};
    if (const std::optional<QString> acto = actoDelSri(datos->tipo))
        return {*acto, registroDe(datos->publicado)};
    return {claseDeNorma(datos->tipo, datos->tipoCorto), datos->vigencia};
}

bool esArticulo(const Destino &d)
{
    // An article is named either by norm and number together or by its id, so a norm without a
    // number falls to the norm card.
    return (d.norma && d.numero) || d.idArticulo;
}

} // namespace

DatosDeNorma datosDe(const RotuloDeNorma &r)
{
    return {r.nombre(), r.publicado(), r.tipo(), r.tipoCorto(), r.vigencia()};
}

DatosDeNorma datosDe(const NormativaFila &f)
{
    // A row without a state gives no validity.
    return {f.nombre(), f.publicado(), f.tipo(), f.tipoCorto(), f.estado() ? f.estado()->vigencia() : std::nullopt};
}

QString claseDeNorma(const std::optional<QString> &tipo, const std::optional<QString> &tipoCorto)
{
    // A blank short type falls through to the type, and a blank type falls through to "Norma".
    if (const auto corto = lleno(tipoCorto))
        return *corto;
    return lleno(tipo).value_or(QStringLiteral("Norma"));
}

QColor Colores::*colorDelSentido(const QString &sentido)
{
    static const QRegularExpression contra = expresion_ecma::compilar(
        QStringLiteral("(rechaz|niega|neg[oó]|sin lugar|no casa|desech|inadmi|improceden|abandono|archiv)"));
    static const QRegularExpression aFavor =
        expresion_ecma::compilar(QStringLiteral(R"((acept|con lugar|\bcasa|admite|proceden))"));
    const QString s = sentido.toLower();
    // "parcial" is checked first, so "rechaza parcialmente" is gold. Outcomes against are checked
    // before those in favour, so "no casa" and "improcedente" are red even though they contain
    // "casa" and "proceden".
    if (s.contains(QLatin1String("parcial")))
        return &Colores::oro;
    if (contra.match(s).hasMatch())
        return &Colores::rojo;
    if (aFavor.match(s).hasMatch())
        return &Colores::verde;
    return &Colores::oro;
}

FichaDeLoLeido fichaDeLaNorma(const DatosDeNorma &datos)
{
    const auto [tipo, detalle] = claseYDetalle(datos);
    return {.tipo = tipo, .titulo = nombreCorto(datos.nombre, actoDelSri(datos.tipo)), .detalle = detalle};
}

FichaDeLoLeido fichaDelArticulo(const QString &cita, const std::optional<QString> &nombre, const QString &norma,
                                const std::optional<QString> &numero, const std::optional<DatosDeNorma> &datos)
{
    const auto [tipo, detalle] = claseYDetalle(datos);
    // The name in the title is the given name when it is not blank, else the norm data's name when
    // that is not blank, else the norm's identifier.
    QString elNombre = norma;
    if (const auto n = lleno(nombre))
        elNombre = *n;
    else if (datos && !datos->nombre.trimmed().isEmpty())
        elNombre = datos->nombre;
    // Unnumbered articles are cited by their number: the number "innumerado 1" gives "Art.
    // innumerado 1" in place of the citation passed in.
    const QString laCita = numero && numero->startsWith(QLatin1String("innumerado"))
                               ? QStringLiteral("Art. ") + *numero
                               : cita;
    return {.tipo = tipo,
            .titulo = nombreCorto(elNombre, datos ? actoDelSri(datos->tipo) : std::nullopt) + QStringLiteral(" · ")
                      + laCita,
            .detalle = detalle};
}

FichaDeLoLeido fichaDeLaConsulta(const std::optional<QString> &entidad, const std::optional<QString> &oficio,
                                 const Destino &destino)
{
    const std::optional<QString> elOficio = lleno(oficio);
    // Without an entity the chip reads "Consulta del SRI". Without an office number the title
    // falls back to the target's label.
    return {.tipo = QStringLiteral("Consulta del ") + lleno(entidad).value_or(QStringLiteral("SRI")),
            .titulo = elOficio ? QStringLiteral("Oficio ") + *elOficio : destino.rotulo,
            .detalle = QStringLiteral("no vincula")};
}

FichaDeLoLeido fichaDeLaSentencia(const QString &causa, const std::optional<QString> &entidad,
                                  const std::optional<QString> &fecha, const std::optional<QString> &institucion,
                                  const QList<ParteDeSentencia> &partes, const std::optional<QString> &sentido)
{
    QString actor;
    QString demandado;
    bool hayActor = false;
    bool hayDemandado = false;
    // Only the first actor and the first party that is not an actor are kept; later parties on
    // either side are ignored.
    for (const ParteDeSentencia &p : partes) {
        if (p.esActor && !hayActor) {
            actor = p.nombres;
            hayActor = true;
        } else if (!p.esActor && !hayDemandado) {
            demandado = p.nombres;
            hayDemandado = true;
        }
    }
    // The other side is the entity, else the institution, else empty. "actor vs. other side" is
    // used only when both are not blank; otherwise formato::caratula builds the parties from the
    // actor and the defendant.
    const QString otroLado = lleno(entidad).value_or(lleno(institucion).value_or(QString()));
    const QString lasPartes = !actor.trimmed().isEmpty() && !otroLado.isEmpty()
                                  ? actor + QStringLiteral(" vs. ") + otroLado
                                  : formato::caratula(actor, demandado);
    QString titulo = formato::numeroDeCausa(causa);
    // When there are no parties the title is the formatted case number alone.
    if (!lasPartes.isEmpty())
        titulo += QStringLiteral(" · ") + lasPartes;
    return {.tipo = QStringLiteral("Sentencia"), .titulo = titulo, .sentido = sentido, .causa = causa, .fecha = fecha};
}

FichaDeLoLeido fichaDeLaCausa(const QString &causa, bool tieneSentencia)
{
    return {.tipo = QStringLiteral("Causa"),
            .titulo = formato::numeroDeCausa(causa),
            .detalle = tieneSentencia ? std::nullopt : std::optional(QStringLiteral("sin sentencia"))};
}

std::optional<FichaDeLoLeido> fichaDeLosRotulos(const Destino &d, const RotulosDelTurno *rotulos)
{
    if (!rotulos)
        return std::nullopt;
    // Tries norm and number first and then the id; a label found either way makes the card, and
    // none found gives none.
    if (esArticulo(d)) {
        const RotuloDeArticulo *hallado = nullptr;
        if (d.norma && d.numero)
            for (const RotuloDeArticulo &a : rotulos->articulos())
                if (a.norma().norma() == *d.norma && a.numero() == *d.numero) {
                    hallado = &a;
                    break;
                }
        if (!hallado && d.idArticulo)
            for (const RotuloDeArticulo &a : rotulos->articulosPorId())
                if (a.idPedido() == d.idArticulo) {
                    hallado = &a;
                    break;
                }
        if (!hallado)
            return std::nullopt;
        return fichaDelArticulo(hallado->comoSeCita(), hallado->norma().nombre(), hallado->norma().norma(),
                                d.numero ? d.numero : std::optional(hallado->numero()), datosDe(hallado->norma()));
    }
    // A norm, consultation, ruling or case with no matching label gives none; no later Destino
    // field is tried.
    if (d.norma) {
        for (const RotuloDeNorma &n : rotulos->normas())
            if (n.norma() == *d.norma)
                return fichaDeLaNorma(datosDe(n));
        return std::nullopt;
    }
    if (d.idConsulta) {
        for (const RotuloDeConsulta &c : rotulos->consultas())
            if (c.id == *d.idConsulta)
                return fichaDeLaConsulta(c.entidad, c.oficio, d);
        return std::nullopt;
    }
    if (d.idActuacion) {
        for (const RotuloDeSentencia &s : rotulos->sentencias())
            if (s.idActuacion == *d.idActuacion)
                return fichaDeLaSentencia(s.causa, s.entidad, s.fecha, s.institucion, s.partes, s.sentido);
        return std::nullopt;
    }
    if (d.causa) {
        for (const RotuloDeCausa &c : rotulos->causas())
            if (c.causa == *d.causa)
                return fichaDeLaCausa(*d.causa, c.tieneSentencia);
    }
    return std::nullopt;
}

QCoro::Task<std::optional<FichaDeLoLeido>> fichaDe(Destino d)
{
    if (esArticulo(d)) {
        // By id first: an article read by id and since completed is the look-up the
        // cache made already, not a second request for the same article.
        std::optional<Articulo> articulo;
        if (d.idArticulo) {
            auto pedido = LoQueSeSabe::articuloPorId(*d.idArticulo);
            articulo = co_await std::move(pedido);
        } else {
            auto pedido = LoQueSeSabe::articulo(*d.norma, *d.numero);
            articulo = co_await std::move(pedido);
        }
        // An article that is not found gives no card. A norm that is not found still gives a card,
        // with the "Norma" chip and no detail.
        if (!articulo)
            co_return std::nullopt;
        auto deLaNorma = LoQueSeSabe::norma(articulo->norma());
        const std::optional<NormativaNorma> norma = co_await std::move(deLaNorma);
        std::optional<DatosDeNorma> datos;
        if (norma)
            datos = datosDe(norma->fila());
        // d.numero is passed as it is, so an article looked up by id alone keeps the service's
        // citation.
        co_return fichaDelArticulo(articulo->comoSeCita(), articulo->nombre(), articulo->norma(), d.numero, datos);
    }
    if (d.norma) {
        auto pedido = LoQueSeSabe::norma(*d.norma);
        const std::optional<NormativaNorma> norma = co_await std::move(pedido);
        if (!norma)
            co_return std::nullopt;
        co_return fichaDeLaNorma(datosDe(norma->fila()));
    }
    if (d.idConsulta) {
        auto pedido = LoQueSeSabe::consulta(*d.idConsulta);
        const std::optional<ConsultaFicha> consulta = co_await std::move(pedido);
        if (!consulta)
            co_return std::nullopt;
        co_return fichaDeLaConsulta(consulta->fila().entidad(), consulta->fila().oficio(), d);
    }
    if (d.idActuacion) {
        auto pedido = LoQueSeSabe::ficha(*d.idActuacion);
        const std::optional<FichaDeResolucion> ficha = co_await std::move(pedido);
        if (!ficha)
            co_return std::nullopt;
        QList<ParteDeSentencia> partes;
        // The parties are copied into the label's shape so that both paths share
        // fichaDeLaSentencia.
        for (const Parte &p : ficha->partes())
            partes.append({p.esActor(), p.nombres()});
        co_return fichaDeLaSentencia(ficha->causa(), ficha->entidad(), ficha->fecha(), ficha->institucion(), partes,
                                     ficha->sentido());
    }
    if (d.causa) {
        const QString causa = *d.causa;
        auto pedido = LoQueSeSabe::compendio().tieneFicha(causa);
        const std::optional<bool> tiene = co_await std::move(pedido);
        // A failed look-up gives none; a known answer, true or false, gives a card that is marked
        // "sin sentencia" when it is false.
        if (!tiene)
            co_return std::nullopt;
        co_return fichaDeLaCausa(causa, *tiene);
    }
    co_return std::nullopt;
}

} // namespace lo_leido
