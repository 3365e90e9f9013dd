/*
 * Builds one shared in-memory body of legislation from the material in material_de_normativa and
 * answers lookups on it. The constructor lays out each norm's units in reading order: leading
 * units, written or generated numbered articles with their inserted ones, trailing units, then the
 * reform provisions the norm made to other norms. It gives each unit an id and a dated chain of
 * wordings, attaches the Constitutional Court's findings, and generates seven consultations per
 * pattern. Hash indices filled during construction serve lookups by slug, article id, wording id
 * and consultation id.
 */
#include "servicio/normativa_de_prueba.h"

#include "servicio/compendio_de_prueba.h"
#include "servicio/escritura.h"
#include "servicio/material_del_compendio.h"

#include <QRegularExpression>

#include <algorithm>

namespace normativa_de_prueba {

namespace {

namespace m = material_de_normativa;

// Wording ids count up from here across every article of every norm; consultation ids are
// contiguous from kPrimeraConsulta, which consulta() relies on to index directly.
const qint64 kPrimeraRedaccion = 5000001;
const qint64 kPrimeraConsulta = 7000001;

// What a generated article is about, by its place in the chapter; each text
// speaks of the chapter's subject.
struct Molde
{
    const char *epigrafe;
    const char *texto;
};

const Molde kMoldes[] = {
    {"Alcance", "Las disposiciones de este capítulo sobre {tema} se aplicarán a todas las personas y entidades comprendidas "
                "en el ámbito de este cuerpo legal, sin perjuicio de lo que dispongan las leyes especiales."},
    {"Requisitos", "Para el ejercicio de los derechos relativos a {tema} se cumplirán los requisitos que establecen este "
                   "cuerpo legal y su reglamento; la autoridad no podrá exigir otros adicionales."},
    {"Plazo", "Las solicitudes relacionadas con {tema} se resolverán en el término de quince días, contado desde su "
              "presentación o desde que se completó la información requerida."},
    {"Procedimiento", "El procedimiento relativo a {tema} se sustanciará por escrito, con notificación a las partes "
                      "interesadas, que podrán presentar sus alegaciones y pruebas dentro del término de cinco días."},
    {"Efectos", "Los actos que se dicten en materia de {tema} surtirán efecto desde su notificación y podrán impugnarse en "
                "la forma prevista en este cuerpo legal."},
    {"Excepciones", "No se aplicarán las reglas sobre {tema} en los casos expresamente exceptuados por la ley, que se "
                    "interpretarán de forma restrictiva."},
    {"Conservación de documentos", "Quienes intervengan en {tema} conservarán los documentos de respaldo por un período no "
                                   "menor de siete años y los exhibirán cuando la autoridad competente lo requiera."},
    {"Prohibición", "Se prohíbe todo acto que, en relación con {tema}, tenga por objeto o por resultado menoscabar los "
                    "derechos reconocidos en este cuerpo legal."},
    {"Registro", "La autoridad competente llevará un registro actualizado de los actos relativos a {tema}, que será público "
                 "salvo en lo que la ley declare reservado."},
    {"Notificaciones", "Toda resolución sobre {tema} se notificará en el domicilio señalado o en la dirección electrónica "
                       "registrada por la persona interesada."},
    {"Responsabilidad", "Las servidoras y los servidores que intervengan en {tema} responderán por sus acciones u omisiones "
                        "conforme a la ley."},
    {"Interpretación", "En caso de duda, las normas sobre {tema} se interpretarán en el sentido que más favorezca la plena "
                       "vigencia de los derechos."},
};

// Indexed modulo ten, so an eleventh reform provision reuses "primera".
const char *const kOrdinales[] = {"primera", "segunda", "tercera", "cuarta", "quinta", "sexta",
                                  "séptima", "octava", "novena", "décima"};

// The theme is taken from the last chapter whose range holds the number, with no break, or stays
// "esta materia". The template index is (numero*7 + slug length) % 12; for article 3 of
// "codigo-del-trabajo" (18 chars) that is 39 % 12 = 3, "Procedimiento". Because 7 and 12 share no
// factor, twelve consecutive articles get twelve different templates.
m::Articulo generado(const m::Norma &n, int numero)
{
    QString tema = QStringLiteral("esta materia");
    for (const m::Capitulo &c : n.capitulos)
        if (numero >= c.desde && numero <= c.hasta)
            tema = c.tema;
    const Molde &molde = kMoldes[(numero * 7 + n.slug.size()) % std::size(kMoldes)];
    m::Articulo a;
    a.numero = QString::number(numero);
    a.epigrafe = QString::fromUtf8(molde.epigrafe);
    a.texto = QString::fromUtf8(molde.texto).replace(QLatin1String("{tema}"), tema);
    return a;
}

// The text of a wording without its source notes, as a reforming law quotes it.
QString sinNotas(const QString &texto)
{
    // Multiline mode makes ^ and $ match per line: a line made only of _(…)_, plus the newlines
    // before it, is removed. The static compiles the pattern once.
    static const QRegularExpression nota(QStringLiteral("\\n*^_\\(.*\\)_$"), QRegularExpression::MultilineOption);
    return QString(texto).remove(nota).trimmed();
}

// Every line of the note-free text is prefixed with "> ", so the quoted wording is set apart from
// the provision's own words.
QString citado(const QString &texto)
{
    QStringList lineas = sinNotas(texto).split(u'\n');
    for (QString &l : lineas)
        l = QStringLiteral("> ") + l;
    return lineas.join(u'\n');
}

// The provisions a reforming law is made of: one per wording it gave.
QList<m::Articulo> reformas(const m::Norma &ley)
{
    // Scans every written article of every norm for wordings given by this law: earlier wordings
    // whose reformadaPor is its slug, and the current wording when reformadoPor is. Provisions
    // follow norm order, then article order, earlier wordings first; a law that reformed nothing
    // gets none.
    QList<m::Articulo> r;
    for (const m::Norma &n : m::normas())
        for (const m::Articulo &a : n.escritos) {
            auto reforma = [&](const QString &texto) {
                const int i = int(r.size());
                m::Articulo d;
                d.unidad = QStringLiteral("disposición");
                d.numero = QStringLiteral("Disposición reformatoria %1").arg(QString::fromUtf8(kOrdinales[i % 10]));
                d.etiqueta = d.numero;
                d.epigrafe = QStringLiteral("Reforma al artículo %1 %2").arg(a.numero, escritura::de(n.nombre));
                d.texto = QStringLiteral("Sustitúyase el artículo %1 %2 por el siguiente:\n\n%3")
                              .arg(a.numero, escritura::de(n.nombre), citado(texto));
                r.append(d);
            };
            for (const m::Anterior &x : a.anteriores)
                if (x.reformadaPor == ley.slug)
                    reforma(x.texto);
            if (a.reformadoPor == ley.slug)
                reforma(a.texto);
        }
    return r;
}

// Earlier wordings come first in their stored order, then the current one, which starts at the
// reform's publication or, if never reformed, at the norm's. Each wording ends the day before the
// next starts, so the earlier ones must be stored oldest first. The last stays open-ended unless
// the norm was repealed, when it ends the day before repeal.
QList<Redaccion> redacciones(const m::Norma &n, const m::Articulo &a, qint64 &siguiente)
{
    QList<Redaccion> r;
    for (const m::Anterior &x : a.anteriores)
        r.append({siguiente++, x.publicacion.fecha, {}, x.reformadaPor, x.publicacion, x.texto, x.deEscaneo});
    const Publicacion hoy = a.reformadoPor.isEmpty() ? n.publicacion : a.reforma;
    r.append({siguiente++, hoy.fecha, {}, a.reformadoPor, hoy, a.texto, n.deEscaneo});
    for (qsizetype i = 0; i + 1 < r.size(); ++i)
        r[i].hasta = r[i + 1].desde.addDays(-1);
    if (n.derogadaEl.isValid())
        r.last().hasta = n.derogadaEl.addDays(-1);
    return r;
}

QString normalizado(const QString &t)
{
    // Every porNumero key and every number looked up in articulos() goes through this same
    // normalisation, so both sides compare equal.
    return compendio_de_prueba::CompendioDePrueba::normalizado(t);
}

QString rellenar(QString t, const Consulta &c)
{
    // {anio} becomes the year of the consultation's own date.
    return t.replace(QLatin1String("{consultante}"), c.consultante).replace(QLatin1String("{anio}"), QString::number(c.fecha.year()));
}

} // namespace

const Redaccion *Articulo::vigenteEl(const QDate &dia) const
{
    // An invalid hasta means the wording still applies. Returns nullptr for a day before the first
    // wording or after repeal.
    for (const Redaccion &r : redacciones)
        if (r.desde <= dia && (!r.hasta.isValid() || dia <= r.hasta))
            return &r;
    return nullptr;
}

QString Articulo::comoSeCita() const
{
    // Units with a label, such as reform provisions whose label is their number, are cited by it;
    // others as "Art. " plus the number.
    return etiqueta.isEmpty() ? QStringLiteral("Art. ") + numero : etiqueta;
}

const NormativaDePrueba &NormativaDePrueba::unica()
{
    // Built on first call; every pointer the lookups return points into this one object.
    static const NormativaDePrueba n;
    return n;
}

NormativaDePrueba::NormativaDePrueba()
{
    qint64 siguienteRedaccion = kPrimeraRedaccion;
    const QList<m::Norma> &material = m::normas();
    normas_.reserve(material.size());
    for (qsizetype i = 0; i < material.size(); ++i) {
        const m::Norma &mn = material[i];
        Norma &n = normas_.emplace_back();
        n.m = &mn;
        n.indice = int(i);
        n.normalizado = normalizado(mn.nombre + u' ' + mn.tipoCorto);
        porSlug_.insert(mn.slug, int(i));

        // A number with two written articles gets both, and only a number with none gets a
        // generated one.
        QList<m::Articulo> unidades = mn.delante;
        for (int k = 1; k <= mn.articulos; ++k) {
            bool escrito = false;
            for (const m::Articulo &a : mn.escritos)
                if (a.numero == QString::number(k)) {
                    unidades.append(a);
                    escrito = true;
                }
            if (!escrito)
                unidades.append(generado(mn, k));
            // Unnumbered articles stand after the one they follow, and so do those
            // numbered after it ("195.1").
            for (const m::Articulo &a : mn.escritos)
                if ((a.numero == u"(...)" && a.etiqueta.endsWith(QStringLiteral(" del %1").arg(k)))
                    || a.numero.startsWith(QString::number(k) + u'.'))
                    unidades.append(a);
        }
        unidades += mn.despues;
        unidades += reformas(mn);

        n.articulos.reserve(unidades.size());
        for (const m::Articulo &u : std::as_const(unidades)) {
            Articulo &a = n.articulos.emplace_back();
            a.posicion = int(n.articulos.size()) - 1;
            // The third norm's (i = 2) first unit gets 300001; ids stay distinct while a norm has
            // fewer than 100000 units.
            a.id = (i + 1) * 100000 + a.posicion + 1;
            a.numero = u.numero;
            a.epigrafe = u.epigrafe;
            a.etiqueta = u.etiqueta;
            a.unidad = u.unidad;
            a.redacciones = redacciones(mn, u, siguienteRedaccion);
            a.normalizado = normalizado(u.epigrafe + u' ' + u.texto);
            porId_.insert(a.id, {int(i), a.posicion});
            // A multi-hash, since "(...)" units and repeated numbers share a key.
            n.porNumero.insert(normalizado(a.numero), a.posicion);
            for (const Redaccion &r : std::as_const(a.redacciones))
                porRedaccion_.insert(r.id, {int(i), a.posicion});
        }
    }
    // The articles point at their norm only once the list of norms no longer moves.
    for (Norma &n : normas_)
        for (Articulo &a : n.articulos)
            a.norma = &n;
    // The Court's findings, on an article of a norm or on the whole norm.
    for (const ControlDeLaNorma &x : material_del_compendio::controlesDeNormas()) {
        // Findings on a norm absent from the body are dropped.
        const auto n = porSlug_.constFind(x.norma.slug);
        if (n == porSlug_.constEnd())
            continue;
        Norma &norma = normas_[*n];
        if (x.norma.articulo.isEmpty())
            norma.sobreLaNorma.append(&x);
        else if (const QList<int> en = norma.porNumero.values(normalizado(x.norma.articulo)); !en.isEmpty())
            norma.articulos[*std::min_element(en.cbegin(), en.cend())].declaraciones.append(&x);
    }

    const QList<m::Consulta> &patrones = m::consultas();
    const QStringList &empresas = material_del_compendio::empresas();
    for (qsizetype p = 0; p < patrones.size(); ++p) {
        const m::Consulta &patron = patrones[p];
        // For p = 1, k = 2 the year offset is 3, the month 1 + 13 % 12 = 2, the day 1 + 29 % 28 =
        // 2. Capping the day at 28 keeps every date valid. The consultant index needs a non-empty
        // company list.
        for (int k = 0; k < 7; ++k) {
            Consulta c;
            c.patron = &patron;
            const int anio = 2018 + int(k + p) % 7;
            c.fecha = QDate(anio, 1 + int(p * 3 + k * 5) % 12, 1 + int(p * 7 + k * 11) % 28);
            c.consultante = empresas[(p * 5 + k * 3) % empresas.size()];
            c.antecedentes = rellenar(patron.antecedentes, c);
            c.pregunta = rellenar(patron.pregunta, c);
            c.absolucion = rellenar(patron.absolucion, c);
            c.citadas.append({patron.norma, patron.articulo});
            for (const QString &otra : patron.otras)
                c.citadas.append({otra.section(u':', 0, 0), otra.section(u':', 1)});
            c.normalizado = normalizado(patron.referencia + u' ' + c.pregunta + u' ' + c.absolucion + u' ' + c.consultante);
            consultas_.append(c);
        }
    }
    // Newest first, ties keeping generation order; ids are given after sorting, so lower ids are
    // newer.
    std::stable_sort(consultas_.begin(), consultas_.end(), [](const Consulta &a, const Consulta &b) { return a.fecha > b.fecha; });
    QHash<int, int> porAnio;
    for (qsizetype i = 0; i < consultas_.size(); ++i) {
        Consulta &c = consultas_[i];
        c.id = kPrimeraConsulta + i;
        // The count restarts for each year: its first consultation gets 1237, the second 1274. The
        // number is zero-padded to four or six digits depending on the entity.
        const int n = ++porAnio[c.fecha.year()] * 37 + 1200;
        c.oficio = c.patron->entidad.startsWith(u"Servicio Nacional de Aduana")
            ? QStringLiteral("SENAE-DGN-%1-%2-OF").arg(c.fecha.year()).arg(n, 4, 10, QLatin1Char('0'))
            : QStringLiteral("9170120%1OCON%2").arg(c.fecha.year() % 100).arg(n, 6, 10, QLatin1Char('0'));
    }
}

const Norma *NormativaDePrueba::norma(const QString &slug) const
{
    const auto it = porSlug_.constFind(slug);
    return it == porSlug_.constEnd() ? nullptr : &normas_[*it];
}

const Articulo *NormativaDePrueba::articulo(qint64 id) const
{
    const auto it = porId_.constFind(id);
    return it == porId_.constEnd() ? nullptr : &normas_[it->first].articulos[it->second];
}

QList<const Articulo *> NormativaDePrueba::articulos(const Norma &norma, const QString &numero) const
{
    // All units with the number, in document order, after trimming and normalising the query.
    QList<int> posiciones = norma.porNumero.values(normalizado(numero.trimmed()));
    std::sort(posiciones.begin(), posiciones.end());
    QList<const Articulo *> r;
    for (int p : std::as_const(posiciones))
        r.append(&norma.articulos[p]);
    return r;
}

std::optional<std::pair<const Articulo *, const Redaccion *>> NormativaDePrueba::redaccion(qint64 id) const
{
    const auto it = porRedaccion_.constFind(id);
    if (it == porRedaccion_.constEnd())
        return std::nullopt;
    // The index yields only the article; its wordings are scanned for the matching id.
    const Articulo &a = normas_[it->first].articulos[it->second];
    for (const Redaccion &r : a.redacciones)
        if (r.id == id)
            return std::pair {&a, &r};
    return std::nullopt;
}

const Consulta *NormativaDePrueba::consulta(qint64 id) const
{
    // Direct indexing works because ids were given as kPrimeraConsulta plus position; anything
    // outside the range gives nullptr.
    const qint64 i = id - kPrimeraConsulta;
    return i >= 0 && i < consultas_.size() ? &consultas_[i] : nullptr;
}

} // namespace normativa_de_prueba
