/*
 * Turns radar data into display text: digit-only case numbers and their dashed form, relative
 * detection dates, a case's tags, colour and title, party captions and representatives.
 * `MascaraDelJuicio` uses the dashed form to rewrite what the user types.
 */
#include "app_quira/pantallas/radar/lectura.h"

#include "app_quira/formato/formato.h"
#include "app_services/runtime/reloj.h"

namespace lectura {

namespace {

const QString kHoy = QStringLiteral("hoy");
const QString kAyer = QStringLiteral("ayer");

QString dosCifras(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool enBlanco(const std::optional<QString> &texto)
{
    return !texto || texto->trimmed().isEmpty();
}

} // namespace

QString soloDigitos(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r.append(c);
    return r;
}

// Keeps at most 14 digits and puts dashes before the 6th and 10th. "12345678901234" becomes
// "12345-6789-01234", and "123456" becomes "12345-6".
QString conFormaDeJuicio(const QString &texto)
{
    const QString digitos = soloDigitos(texto).left(14);
    QString r;
    r.reserve(16);
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        if (i == 5 || i == 9)
            r.append(u'-');
        r.append(digitos.at(i));
    }
    return r;
}

QString cuandoSeDetecto(const std::optional<QDateTime> &fecha)
{
    if (!fecha || !fecha->isValid())
        return {};
    // Dates are compared by local calendar day, so a time late yesterday reads "ayer" even if it
    // was under 24 hours ago.
    const QDate dia = fecha->toLocalTime().date();
    const QDate hoy = Reloj::hoy();
    if (dia == hoy)
        return kHoy;
    if (dia == hoy.addDays(-1))
        return kAyer;
    return formato::fecha(dia);
}

QString desdeCuando(const QDateTime &fecha)
{
    const QString cuando = cuandoSeDetecto(fecha);
    if (cuando == kHoy || cuando == kAyer)
        return cuando;
    const QDate dia = fecha.toLocalTime().date();
    // Older dates read as day and month, for example "el 03·07" for 3 July.
    return QStringLiteral("el ") + dosCifras(dia.day()) + u'·' + dosCifras(dia.month());
}

bool seMovioHoy(const RadarCausa &causa)
{
    return seMovioHoy(causa, Reloj::hoy());
}

bool seMovioHoy(const RadarCausa &causa, QDate hoy)
{
    const auto &ultima = causa.ultima();
    // Movements from the first load never count as today's, even when they were detected today.
    return ultima && ultima->detectadaEl() && ultima->detectadaEl()->isValid() && !ultima->deLaPrimeraCarga()
           && ultima->detectadaEl()->toLocalTime().date() == hoy;
}

CausaSeguida causaSeguidaDe(const RadarCausa &causa)
{
    CausaSeguida r;
    for (const auto *etiqueta : {&causa.materia(), &causa.tipoAccion()})
        if (!enBlanco(*etiqueta))
            r.etiquetas.append((*etiqueta)->toUpper());

    // Checked in order: no last movement means new, one detected today means moved, under 90 quiet
    // days means normal, and anything else means quiet. Unknown quiet days count as 0.
    if (!causa.ultima())
        r.color = ColorDeCausa::nueva;
    else if (cuandoSeDetecto(causa.ultima()->detectadaEl()) == kHoy)
        r.color = ColorDeCausa::movida;
    else if (causa.diasQuieta().value_or(0) < 90)
        r.color = ColorDeCausa::normal;
    else
        r.color = ColorDeCausa::quieta;

    // The caption built from the parties comes first, then the court's name, then a fixed
    // placeholder.
    if (auto caratula = caratulaDe(causa.partes()))
        r.titulo = *caratula;
    else if (causa.judicatura() && causa.judicatura()->nombre())
        r.titulo = *causa.judicatura()->nombre();
    else
        r.titulo = QStringLiteral("Sin carátula");
    return r;
}

std::optional<QString> caratulaDe(const QList<RadarParte> &partes)
{
    QList<const RadarParte *> con;
    for (const RadarParte &p : partes)
        if (!enBlanco(p.nombre()))
            con.append(&p);
    if (con.isEmpty())
        return std::nullopt;

    // Only parties with `esActor` set count here: the first true is the actor and the first false
    // the defendant. An unset flag is neither.
    const RadarParte *actor = nullptr, *demandado = nullptr;
    for (const RadarParte *p : std::as_const(con)) {
        if (!actor && p->esActor() == true)
            actor = p;
        if (!demandado && p->esActor() == false)
            demandado = p;
    }
    if (actor && demandado)
        return *actor->nombre() + QStringLiteral(" vs. ") + *demandado->nombre();

    // The first party of each distinct type, in the order they appear.
    QStringList tipos;
    QList<const RadarParte *> primeras;
    for (const RadarParte *p : std::as_const(con)) {
        const QString tipo = p->tipo().value_or(QString()).trimmed();
        if (!tipos.contains(tipo)) {
            tipos.append(tipo);
            primeras.append(p);
        }
    }
    // Exactly two types, with a missing type counting as empty, give "first vs. first". One type,
    // or three or more, fall back to the first named party.
    if (tipos.size() == 2)
        return *primeras[0]->nombre() + QStringLiteral(" vs. ") + *primeras[1]->nombre();
    return *con.first()->nombre();
}

std::optional<QString> representaDe(const RadarParte &parte)
{
    const QString quien = parte.representadoPor().value_or(QString()).trimmed();
    // No representative is shown when none is given or when it repeats the party's name, ignoring
    // case and outer spaces.
    if (quien.isEmpty() || quien.compare(parte.nombre().value_or(QString()).trimmed(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return quien;
}

} // namespace lectura

QValidator::State MascaraDelJuicio::validate(QString &texto, int &cursor) const
{
    // The whole text is reformatted on each edit and the cursor is put at its end, so every input
    // is accepted.
    texto = lectura::conFormaDeJuicio(texto);
    cursor = int(texto.size());
    return Acceptable;
}
