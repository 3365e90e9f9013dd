/*
 * Turns the legislation model into the JSON objects the service returns: norms, their articles,
 * each article's dated wordings, the Court's findings and tax consultations. Private helpers
 * format the dates, state and citability of one wording. The public functions build rows, a full
 * norm, an article with its neighbours, a paged article list, a timeline of wordings, a word
 * comparison and consultation records. Findings are resolved to their case and last ruling through
 * the case law, and reforming or cited norms through NormativaDePrueba::unica(). The web argument,
 * when not empty, turns document paths into absolute links.
 */
#include "servicio/json_de_normativa.h"

#include "app_services/common/fecha_iso.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/diferencia.h"
#include "servicio/json_del_compendio.h"
#include "servicio/texto_llano.h"

#include <QDateTime>

#include <algorithm>

namespace json_de_normativa {

using compendio_de_prueba::CompendioDePrueba;
using normativa_de_prueba::ControlDeLaNorma;
using normativa_de_prueba::NormativaDePrueba;
using normativa_de_prueba::Publicacion;

namespace {

ValorJson textoONulo(const QString &t)
{
    // Empty text becomes JSON null rather than an empty string.
    return t.isEmpty() ? ValorJson() : ValorJson(t);
}

ValorJson fecha(const QDate &d)
{
    // An invalid date becomes null, as for the open end of a wording still in force; a valid one
    // is written in ISO form, such as 2021-03-05.
    return d.isValid() ? ValorJson(d.toString(Qt::ISODate)) : ValorJson();
}

QString corta(const QDate &d)
{
    // The short form is day/month/year, such as 05/03/2021.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The start of a legal text in plain words, cut at a word.
QString inicio(const QString &texto)
{
    return texto_llano::pasaje(texto_llano::deTextoLegal(texto), 0, 0, 140);
}

bool rige(const Norma &n)
{
    // A norm is in force exactly when it has no valid repeal date.
    return !n.m->derogadaEl.isValid();
}

// The Court's case in which it made a finding: the case law's action of
// unconstitutionality on that norm.
const compendio_de_prueba::Causa &causaDe(const ControlDeLaNorma &x)
{
    // The case is matched by pointer: its guion must be the finding's own guion. Every finding
    // needs such a case, because the result is dereferenced.
    const QList<compendio_de_prueba::Causa> &causas = CompendioDePrueba::unico().causas();
    return *std::find_if(causas.cbegin(), causas.cend(), [&x](const auto &c) { return c.guion == &x.guion; });
}

// The ruling's PDF at its address on the public web host `web` (its path alone
// when none is given).
ValorJson pronunciamiento(const ControlDeLaNorma &x, const Articulo *articulo, const QString &web)
{
    const compendio_de_prueba::Causa &c = causaDe(x);
    // The finding is always read from the case's last ruling.
    const compendio_de_prueba::Resolucion &r = c.resoluciones.last();
    const QString documento = json_del_compendio::documentoDe(r);
    // Sentencia is the case number over the ruling's two-digit year, so case "12-19-IN" decided in
    // 2021 gives "12-19-IN/21". Causa and Actuacion are filled only when conFicha is set.
    // NormaEntera is true when no article is passed, which is a finding on the whole norm.
    return ObjetoJson {{"Documento", web.isEmpty() ? documento : web + u'/' + documento},
                       {"Sentencia", QStringLiteral("%1/%2").arg(c.numero).arg(r.fecha.year() % 100, 2, 10, QLatin1Char('0'))},
                       {"Causa", x.conFicha ? ValorJson(c.numero) : ValorJson()},
                       {"Actuacion", x.conFicha ? ValorJson(r.id) : ValorJson()},
                       {"Declara", x.declara},
                       {"DeclaraRotulo", x.rotulo},
                       {"NormaEntera", articulo == nullptr},
                       {"Es", x.es},
                       {"Fecha", fecha(r.fecha)},
                       {"Punto", QStringLiteral("Decisión")},
                       {"Articulo", articulo ? ValorJson(articulo->numero) : ValorJson()},
                       {"Literal", ValorJson()},
                       {"Procedencia", QStringLiteral("Corte Constitucional del Ecuador")}};
}

QList<ValorJson> pronunciamientos(const Articulo &a, const QString &web)
{
    QList<ValorJson> r;
    // There is one finding object for each declaration on the article, in the article's own order.
    for (const ControlDeLaNorma *x : a.declaraciones)
        r.append(pronunciamiento(*x, &a, web));
    return r;
}

QString vigenciaCorta(const Redaccion &r)
{
    // An open wording reads "Desde el 05/03/2021", and a closed one reads "Del 05/03/2021 al
    // 31/12/2022".
    if (!r.hasta.isValid())
        return QStringLiteral("Desde el %1").arg(corta(r.desde));
    return QStringLiteral("Del %1 al %2").arg(corta(r.desde), corta(r.hasta));
}

QString estadoCorto(const Articulo &a, const Redaccion &r)
{
    // Only today's wording of a repealed norm is marked Derogada; its earlier wordings stay
    // Sustituida.
    if (!rige(*a.norma) && &r == &a.deHoy())
        return QStringLiteral("Derogada");
    return r.hasta.isValid() ? QStringLiteral("Sustituida") : QStringLiteral("Vigente");
}

// Why a wording may not be cited; empty when it may.
QString porQueNoSeCita(const Articulo &a, const Redaccion &r)
{
    // The checks run in this order and the first reason wins: missing text, then a repealed norm,
    // then a closed wording.
    if (r.texto.isEmpty())
        return QStringLiteral("No tenemos el texto de esta redacción.");
    if (!rige(*a.norma))
        return QStringLiteral("La norma fue derogada el %1.").arg(CompendioDePrueba::fechaEnLetras(a.norma->m->derogadaEl));
    if (r.hasta.isValid())
        return QStringLiteral("Redacción sustituida el %1: cítala solo para hechos ocurridos mientras regía.")
            .arg(CompendioDePrueba::fechaEnLetras(r.hasta.addDays(1)));
    return {};
}

QString vigenciaEs(const Redaccion &r)
{
    if (r.reformadaPor.isEmpty())
        return QStringLiteral("Texto original de la norma.");
    // A reforming law that is not in the collection is named by its raw reference.
    const Norma *ley = NormativaDePrueba::unica().norma(r.reformadaPor);
    return QStringLiteral("Redacción dada por %1.").arg(ley ? ley->m->nombre : r.reformadaPor);
}

// The gazette's PDF, which the stand-in serves as the public web host too.
ValorJson fuente(const Publicacion &p, const QString &web)
{
    // Without a web host there is no link at all, not even a relative path; pronunciamiento falls
    // back to the path instead.
    return web.isEmpty() ? ValorJson() : ValorJson(web + u'/' + documentoDe(p));
}

// The ready text of the place of publication, which the service gives only for
// gazettes it read from a scan; the client writes the others.
ValorJson publicadaEn(const Redaccion &r)
{
    return r.deEscaneo ? ValorJson(publicado(r.publicacion)) : ValorJson();
}

ValorJson redaccionDeHoy(const Articulo &a)
{
    const Redaccion &r = a.deHoy();
    const QString porque = porQueNoSeCita(a, r);
    // Titular tells a norm still in force from a repealed one whose last wording is shown.
    // SePuedeCitar and Porque come from the same check, so Porque is null exactly when the wording
    // may be cited.
    return ObjetoJson {{"Titular", rige(*a.norma) ? QStringLiteral("Redacción vigente") : QStringLiteral("Última redacción")},
                       {"Texto", textoONulo(r.texto)},
                       {"Registro", r.publicacion.registro},
                       {"Edicion", textoONulo(r.publicacion.edicion)},
                       {"Pagina", r.publicacion.pagina},
                       {"PublicadaEn", publicadaEn(r)},
                       {"ReformadaPor", textoONulo(r.reformadaPor)},
                       {"VigenciaCorta", vigenciaCorta(r)},
                       {"SePuedeCitar", porque.isEmpty()},
                       {"Porque", textoONulo(porque)},
                       {"EstadoCorto", estadoCorto(a, r)},
                       {"Desde", fecha(r.desde)},
                       {"Hasta", fecha(r.hasta)},
                       {"Origen", textoONulo(a.norma->m->origen)},
                       {"DeEscaneo", r.deEscaneo},
                       {"TextoGuardadoAl", fecha(r.desde)},
                       {"VigenciaEs", QStringLiteral("Rige desde su publicación en el Registro Oficial.")},
                       {"EstadoDeLaRedaccion", estadoCorto(a, r).toLower()}};
}

ValorJson aLaFecha(const Articulo &a, const QString &al)
{
    // An unreadable date gets Estado "fecha-invalida" and no wording.
    const std::optional<QDate> dia = fechaPedida(al);
    if (!dia)
        return ObjetoJson {{"Estado", QStringLiteral("fecha-invalida")},
                           {"Porque", QStringLiteral("No entendimos la fecha %1.").arg(al)}};
    // No wording covers the day, so the day either comes before the first wording or falls after
    // the last one closed.
    const Redaccion *r = a.vigenteEl(*dia);
    if (!r) {
        // Any day not before the first wording's start is reported as derogada.
        const bool antes = *dia < a.redacciones.first().desde;
        return ObjetoJson {{"Estado", antes ? QStringLiteral("anterior") : QStringLiteral("derogada")},
                           {"Titular", QStringLiteral("Sin redacción al %1").arg(CompendioDePrueba::fechaEnLetras(*dia))},
                           {"Porque", antes ? QStringLiteral("El artículo no regía aún: su primera redacción se publicó el %1.")
                                                  .arg(CompendioDePrueba::fechaEnLetras(a.redacciones.first().desde))
                                            : QStringLiteral("La norma ya estaba derogada en esa fecha.")}};
    }
    // Estado is "sin-texto" when the covering wording has no text, and "encontrada" otherwise.
    ObjetoJson o {{"Estado", r->texto.isEmpty() ? QStringLiteral("sin-texto") : QStringLiteral("encontrada")},
                  {"Titular", QStringLiteral("Redacción vigente al %1").arg(CompendioDePrueba::fechaEnLetras(*dia))},
                  {"EstadoCorto", estadoCorto(a, *r)},
                  {"VigenciaCorta", vigenciaCorta(*r)}};
    if (r->texto.isEmpty()) {
        // The next wording is shown instead, marked as only similar.
        const qsizetype i = r - a.redacciones.constData();
        const Redaccion &siguiente = a.redacciones[std::min(i + 1, a.redacciones.size() - 1)];
        o.poner("AvisoDeParecido", QStringLiteral("No tenemos el texto de esa redacción: se muestra la que la sustituyó, que puede diferir."));
        o.poner("Porque", QStringLiteral("El Registro Oficial de esa fecha no está digitalizado."));
        o.poner("Texto", textoONulo(siguiente.texto));
    } else {
        // Both keys are set, as null, in this branch too, so the object has the same members
        // either way.
        o.poner("AvisoDeParecido", ValorJson());
        o.poner("Porque", ValorJson());
        o.poner("Texto", r->texto);
    }
    o.poner("Registro", r->publicacion.registro);
    o.poner("Edicion", textoONulo(r->publicacion.edicion));
    o.poner("Pagina", r->publicacion.pagina);
    o.poner("PublicadaEn", publicadaEn(*r));
    return o;
}

ObjetoJson fila(const Articulo &a)
{
    // An article row gives its identity and labels, and the start of today's wording in plain
    // words.
    return ObjetoJson {{"Id", a.id},
                       {"Numero", a.numero},
                       {"Etiqueta", textoONulo(a.etiqueta)},
                       {"Epigrafe", textoONulo(a.epigrafe)},
                       {"Inicio", inicio(a.deHoy().texto)}};
}

QString nombreDeLaUnidad(const Articulo &a)
{
    // An article with no unit name is called "artículo".
    return a.unidad.isEmpty() ? QStringLiteral("artículo") : a.unidad;
}

ValorJson comparada(const Redaccion &r, const Articulo &a, const diferencia::Lado &lado)
{
    QList<ValorJson> tramos;
    // Each piece of the comparison becomes one span, with its kind (null when empty) and its text.
    for (const diferencia::Pieza &p : lado.piezas)
        tramos.append(ObjetoJson {{"Que", textoONulo(p.que)}, {"Texto", p.texto}});
    return ObjetoJson {{"Id", r.id}, {"Desde", fecha(r.desde)}, {"Hasta", fecha(r.hasta)},
                       {"EstadoCorto", estadoCorto(a, r)}, {"Tramos", tramos}};
}

} // namespace

std::optional<QDate> fechaPedida(const QString &texto)
{
    // Reads ISO 8601 with fecha_iso after trimming, and keeps only the date part; the result is
    // nullopt when the text cannot be read.
    const std::optional<QDateTime> leida = fecha_iso::leer(texto.trimmed());
    return leida ? std::optional<QDate>(leida->date()) : std::nullopt;
}

QString publicado(const Publicacion &p)
{
    // For example, edition "Suplemento" with registro "123" reads "Registro Oficial Suplemento 123
    // de <date in words>"; without an edition the extra space is left out as well.
    const QString edicion = p.edicion.isEmpty() ? QString() : p.edicion + u' ';
    return QStringLiteral("Registro Oficial %1%2 de %3").arg(edicion, p.registro, CompendioDePrueba::fechaEnLetras(p.fecha));
}

QString documentoDe(const Norma &n)
{
    return QStringLiteral("documentos/normas/%1.pdf").arg(n.m->slug);
}

QString documentoDe(const Consulta &c)
{
    return QStringLiteral("documentos/consultas/%1.pdf").arg(c.id);
}

QString documentoDe(const Publicacion &p)
{
    // The gazette is addressed by query, for example "…?registro=123&fecha=2021-03-05".
    return QStringLiteral("documentos/registro-oficial/edicion.pdf?registro=%1&fecha=%2").arg(p.registro, p.fecha.toString(Qt::ISODate));
}

ObjetoJson fila(const Norma &n)
{
    const material_de_normativa::Norma &m = *n.m;
    // A repeal date, in words, takes the place of the norm's own validity label.
    QString literal = m.vigenciaRotulo;
    if (m.derogadaEl.isValid())
        literal = QStringLiteral("Derogada desde el %1").arg(CompendioDePrueba::fechaEnLetras(m.derogadaEl));
    return ObjetoJson {{"Norma", m.slug},
                       {"Nombre", m.nombre},
                       {"Tipo", m.tipo},
                       {"TipoCorto", m.tipoCorto},
                       {"Materia", m.materia},
                       {"Troncal", m.troncal},
                       {"Publicado", publicado(m.publicacion)},
                       {"UltimaReforma", fecha(m.ultimaReforma)},
                       {"DeEscaneo", m.deEscaneo},
                       {"Articulos", int(n.articulos.size())},
                       {"Paginas", int(n.articulos.size()) / 3 + 1},
                       {"Origen", textoONulo(m.origen)},
                       {"Estado", ObjetoJson {{"Vigencia", m.vigencia}, {"VigenciaRotulo", m.vigenciaRotulo},
                                              {"Literal", literal}, {"EstadoEs", m.estadoEs}}},
                       {"Entidad", m.entidad}};
}

ValorJson norma(const Norma &n, bool conDocumento, const QString &web)
{
    // A full norm is its row plus, optionally, its document, and always its findings and reforming
    // laws.
    ObjetoJson o = fila(n);
    if (conDocumento)
        o.poner("DocumentoUrl", documentoDe(n));
    // The service lists the findings on articles first, those on the whole norm after.
    QList<ValorJson> hallados;
    QList<ValorJson> reformas;
    QStringList leyes;
    for (const Articulo &a : n.articulos) {
        hallados += pronunciamientos(a, web);
        // Each reforming law is collected once, in the order first seen across articles and their
        // wordings.
        for (const Redaccion &r : a.redacciones)
            if (!r.reformadaPor.isEmpty() && !leyes.contains(r.reformadaPor))
                leyes.append(r.reformadaPor);
    }
    // Laws missing from the collection are left out of Reformas.
    for (const QString &ley : std::as_const(leyes))
        if (const Norma *l = NormativaDePrueba::unica().norma(ley))
            reformas.append(ObjetoJson {{"Norma", ley}, {"Nombre", l->m->nombre}, {"Fecha", fecha(l->m->publicacion.fecha)}});
    for (const ControlDeLaNorma *x : n.sobreLaNorma)
        hallados.append(pronunciamiento(*x, nullptr, web));
    o.poner("Pronunciamientos", hallados);
    // Versiones is always an empty list here.
    o.poner("Versiones", QList<ValorJson>());
    o.poner("Reformas", reformas);
    return o;
}

ValorJson articulo(const Articulo &a, const std::optional<QString> &al, const QString &web)
{
    const Norma &n = *a.norma;
    // These are all the articles of the norm that share this number.
    const QList<const Articulo *> mismos = NormativaDePrueba::unica().articulos(n, a.numero);
    QList<ValorJson> hermanos, vecinos;
    // Every article of that number, this one included, when there are several.
    for (qsizetype i = 0; mismos.size() > 1 && i < mismos.size(); ++i)
        hermanos.append(ObjetoJson {{"Id", mismos[i]->id}, {"Epigrafe", textoONulo(mismos[i]->epigrafe)},
                                    {"Inicio", inicio(mismos[i]->deHoy().texto)}, {"Posicion", int(i) + 1},
                                    {"EsEste", mismos[i] == &a}});
    // Adds the article at that index of the norm, if there is one, so the first article has no
    // anterior and the last has no siguiente.
    auto vecino = [&](int posicion, const char *lado) {
        if (posicion < 0 || posicion >= n.articulos.size())
            return;
        const Articulo &v = n.articulos[posicion];
        vecinos.append(ObjetoJson {{"Numero", v.numero}, {"Epigrafe", textoONulo(v.epigrafe)},
                                   {"Etiqueta", textoONulo(v.etiqueta)}, {"Texto", inicio(v.deHoy().texto)},
                                   {"Id", v.id}, {"Lado", lado}});
    };
    vecino(a.posicion - 1, "anterior");
    vecino(a.posicion + 1, "siguiente");

    ObjetoJson o {{"Id", a.id},
                  {"Nombre", n.m->nombre},
                  {"Pronunciamientos", pronunciamientos(a, web)},
                  {"Etiqueta", textoONulo(a.etiqueta)},
                  {"Unidad", nombreDeLaUnidad(a)},
                  {"Norma", n.m->slug},
                  {"Numero", a.numero},
                  {"Epigrafe", textoONulo(a.epigrafe)},
                  {"Texto", textoONulo(a.deHoy().texto)},
                  {"CuantosConEseNumero", int(mismos.size())},
                  {"Hermanos", hermanos},
                  {"Vecinos", vecinos}};
    // ALaFecha appears only when a date was asked for; an unreadable date still adds it, with
    // "fecha-invalida".
    if (al)
        o.poner("ALaFecha", aLaFecha(a, *al));
    o.poner("RedaccionDeHoy", redaccionDeHoy(a));
    return o;
}

ValorJson articulado(const Norma &n, int desde, int tope)
{
    QList<ValorJson> filas;
    // The window holds at most tope articles from desde, and Siguiente is where the next window
    // starts, or null at the end. With 25 articles, desde 20 and tope 10, rows 20–24 are returned
    // and Siguiente is null.
    const int hasta = std::min<int>(desde + tope, int(n.articulos.size()));
    for (int i = desde; i < hasta; ++i)
        filas.append(fila(n.articulos[i]));
    return ObjetoJson {{"Total", int(n.articulos.size())},
                       {"Siguiente", hasta < n.articulos.size() ? ValorJson(hasta) : ValorJson()},
                       {"Articulos", filas},
                       {"EscaneoEs", n.m->deEscaneo ? ValorJson(QStringLiteral("El texto de esta norma proviene de un escaneo "
                                                                               "del Registro Oficial: puede contener errores de lectura."))
                                                    : ValorJson()},
                       {"VacioEs", n.articulos.isEmpty() ? ValorJson(QStringLiteral("Esta norma aún no tiene articulado en el servicio."))
                                                         : ValorJson()},
                       {"DocumentoUrl", documentoDe(n)}};
}

ValorJson redaccion(const Articulo &a, const Redaccion &r, const std::optional<QDate> &al, const QString &web)
{
    // The citability check is shared with the other views, so SePuedeCitar and Porque agree with
    // them.
    const QString porque = porQueNoSeCita(a, r);
    return ObjetoJson {{"Id", r.id},
                       {"Norma", a.norma->m->slug},
                       {"Numero", a.numero},
                       {"Desde", fecha(r.desde)},
                       {"Hasta", fecha(r.hasta)},
                       {"DeEscaneo", r.deEscaneo},
                       {"Registro", r.publicacion.registro},
                       {"Edicion", textoONulo(r.publicacion.edicion)},
                       {"Pagina", r.publicacion.pagina},
                       {"PublicadaEn", publicadaEn(r)},
                       {"Fuente", fuente(r.publicacion, web)},
                       {"HayTexto", !r.texto.isEmpty()},
                       {"SePuedeCitar", porque.isEmpty()},
                       {"Porque", textoONulo(porque)},
                       {"Texto", textoONulo(r.texto)},
                       {"EstadoCorto", estadoCorto(a, r)},
                       {"VigenciaEs", vigenciaEs(r)},
                       {"VigenciaCorta", vigenciaCorta(r)},
                       {"CubreLaFecha", al && a.vigenteEl(*al) == &r},
                       {"Nombre", a.norma->m->nombre},
                       {"AvisoDeParecido", ValorJson()}};
}

ValorJson lineaDeTiempo(const Articulo &a, const std::optional<QString> &al, const QString &web)
{
    // A date that cannot be read leaves dia empty, and Aviso says so.
    const std::optional<QDate> dia = al ? fechaPedida(*al) : std::nullopt;
    QList<ValorJson> versiones;
    bool sinTexto = false;
    for (const Redaccion &r : a.redacciones) {
        // No day makes CubreLaFecha false for every wording; a valid day marks only the wording in
        // force on it.
        versiones.append(redaccion(a, r, dia, web));
        // sinTexto becomes true as soon as any wording lacks text.
        sinTexto = sinTexto || r.texto.isEmpty();
    }
    return ObjetoJson {{"Norma", a.norma->m->slug},
                       {"Numero", a.numero},
                       {"HayHistorico", a.redacciones.size() > 1},
                       {"Aviso", al && !dia ? ValorJson(QStringLiteral("No entendimos la fecha %1.").arg(*al)) : ValorJson()},
                       {"SinTextoEs", sinTexto ? ValorJson(QStringLiteral("De alguna redacción no tenemos el texto.")) : ValorJson()},
                       {"HuecosEs", ValorJson()},
                       {"FechasEs", QStringLiteral("Cada redacción rige desde su publicación en el Registro Oficial.")},
                       {"Versiones", versiones}};
}

ValorJson comparacion(const Articulo &a, const Redaccion &x, const Redaccion &y)
{
    // The pair is ordered by start date whatever order it is passed in; on equal dates x counts as
    // the older one.
    const Redaccion &vieja = x.desde <= y.desde ? x : y;
    const Redaccion &nueva = &vieja == &x ? y : x;
    // The older text is compared against the newer one.
    const diferencia::Comparacion c = diferencia::entre(vieja.texto, nueva.texto);
    const diferencia::Lado &izquierda = c.vieja, &derecha = c.nueva;
    QString conclusion;
    // The missing-text case comes first, then identical texts, then the counts. For example, a
    // 2018–2021 pair with 3 words changed on the old side and 5 on the new reads "La redacción de
    // 2021 cambia 3 palabras de la de 2018 y añade 5."
    if (vieja.texto.isEmpty())
        conclusion = QStringLiteral("No tenemos el texto de la redacción de %1: se muestra entera la de %2.")
                         .arg(vieja.desde.year()).arg(nueva.desde.year());
    else if (izquierda.cambiadas == 0 && derecha.cambiadas == 0)
        conclusion = QStringLiteral("Las dos redacciones dicen lo mismo.");
    else
        conclusion = QStringLiteral("La redacción de %1 cambia %2 palabras de la de %3 y añade %4.")
                         .arg(nueva.desde.year()).arg(izquierda.cambiadas).arg(vieja.desde.year()).arg(derecha.cambiadas);
    return ObjetoJson {{"Vieja", comparada(vieja, a, izquierda)},
                       {"Nueva", comparada(nueva, a, derecha)},
                       {"ConclusionEs", conclusion}};
}

ObjetoJson consultaFila(const Consulta &c)
{
    QList<ValorJson> normas;
    int orden = 0;
    // Numbers that begin with A or D are kept as they are, and the others get "Art. ", so numero
    // "12" gives "Art. 12 <tipoCorto>". Orden counts the cited norms from 1.
    for (const auto &[slug, numero] : c.citadas) {
        const Norma *n = NormativaDePrueba::unica().norma(slug);
        // A cited norm missing from the collection keeps its slug as its short name and raw name,
        // and its Norma and Nombre are null.
        const QString corto = n ? n->m->tipoCorto : slug;
        normas.append(ObjetoJson {{"Etiqueta", QStringLiteral("%1 %2").arg(numero.startsWith(u'A') || numero.startsWith(u'D')
                                                                                  ? numero : QStringLiteral("Art. ") + numero,
                                                                              corto)},
                                  {"Orden", ++orden},
                                  {"Norma", textoONulo(n ? slug : QString())},
                                  {"Nombre", n ? ValorJson(n->m->nombre) : ValorJson()},
                                  {"NombreCrudo", n ? ValorJson(n->m->nombre.toUpper()) : ValorJson(slug)},
                                  {"Articulo", numero}});
    }
    return ObjetoJson {{"Consulta", c.id},
                       {"Oficio", c.oficio},
                       {"Fecha", fecha(c.fecha)},
                       {"Consultante", c.consultante},
                       {"Referencia", c.patron->referencia},
                       {"NormasCitadas", int(normas.size())},
                       {"Normas", normas},
                       {"AvisoDeLaFecha", c.fecha.year() < 2020
                                              ? ValorJson(QStringLiteral("Absuelta con la normativa vigente en %1: revisa las reformas posteriores.")
                                                              .arg(c.fecha.year()))
                                              : ValorJson()},
                       {"Entidad", c.patron->entidad}};
}

ValorJson consulta(const Consulta &c)
{
    ObjetoJson o = consultaFila(c);
    // The first cited norm is taken as the one named in the answer, so citadas must not be empty.
    const auto &[slug, numero] = c.citadas.first();
    const Norma *n = NormativaDePrueba::unica().norma(slug);
    o.poner("Antecedentes", c.antecedentes);
    o.poner("Pregunta", c.pregunta);
    o.poner("BaseJuridica", c.patron->baseJuridica);
    o.poner("Absolucion", c.absolucion);
    o.poner("OrigenPdf", documentoDe(c));
    // OrigenPagina is derived from the id: id 15 gives 15 % 7 + 1 = 2, so it always falls between
    // 1 and 7.
    o.poner("OrigenPagina", int(c.id % 7) + 1);
    o.poner("NombradoEnLaAbsolucion", ObjetoJson {{"Etiqueta", QStringLiteral("Art. %1 %2").arg(numero, n ? n->m->tipoCorto : slug)},
                                                  {"Norma", slug},
                                                  {"Articulo", numero}});
    o.poner("BaseJuridicaEs", textoONulo(c.patron->baseJuridicaEs));
    o.poner("NombradoEs", textoONulo(c.patron->nombradoEs));
    o.poner("Origen", QStringLiteral("Gaceta tributaria"));
    o.poner("Aviso", ValorJson());
    return o;
}

} // namespace json_de_normativa
