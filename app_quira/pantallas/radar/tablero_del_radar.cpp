/*
 * Keeps the radar tab's state and the lists derived from it, and emits `cambio` after each change
 * the page must draw. Replies enter through `aplicar`, `terminar` and `fallar`. `ponerTablero`
 * stores a dashboard, bumps `version_` and rebuilds `delGrupo_` for the current group, and
 * `setGrupo` rebuilds that list for the held dashboard. The static helpers need no instance: they
 * filter cases by group, pick the latest alerts and gather message texts.
 */
#include "app_quira/pantallas/radar/tablero_del_radar.h"

#include "app_quira/pantallas/radar/lectura.h"
#include "app_services/runtime/reloj.h"

#include <algorithm>

TableroDelRadar::TableroDelRadar(QObject *parent) : QObject(parent) {}

QList<qsizetype> TableroDelRadar::delGrupo(const QList<RadarCausa> &causas, Grupo grupo)
{
    // Read once, so every case in one call is measured against the same day.
    const QDate hoy = Reloj::hoy();
    QList<qsizetype> r;
    // The result holds positions in `causas`, in dashboard order, not copies of cases.
    for (qsizetype i = 0; i < causas.size(); ++i) {
        const RadarCausa &c = causas[i];
        bool dentro = true;
        switch (grupo) {
        case Grupo::todas:
            break;
        case Grupo::movieron:
            dentro = lectura::seMovioHoy(c, hoy);
            break;
        case Grupo::nuevas:
            // New means no last movement at all.
            dentro = !c.ultima();
            break;
        case Grupo::quietas:
            // More than 89 days, so 90 is in and 89 is out. A case with no count is taken as 0 and
            // left out.
            dentro = c.diasQuieta().value_or(0) > 89;
            break;
        }
        if (dentro)
            r.append(i);
    }
    return r;
}

// By the date of the last movement, or else by when it was detected, to the second,
// and then by the zone it is written in. Read from the date itself: writing every
// case's date out would cost more than the rest of a dashboard read again.
std::optional<TableroDelRadar::OrdenDelAviso> TableroDelRadar::ordenDelAviso(const RadarCausa &c)
{
    if (!c.ultima())
        return std::nullopt;
    static const QDate kPrimero(1, 1, 1), kUltimo(9999, 12, 31);
    // The movement's own date wins, and the detection time is used only when that date is empty.
    const std::optional<QDateTime> &f = c.ultima()->fecha() ? c.ultima()->fecha() : c.ultima()->detectadaEl();
    if (!f || !f->isValid())
        return std::nullopt;
    const QDate dia = f->date();
    if (dia < kPrimero || dia > kUltimo)
        return std::nullopt;
    // The zone text is empty for local time and "Z" for UTC. Otherwise it is what the ISO text
    // holds after its 19 characters of date and time, that is, the offset.
    const QString tras = f->timeSpec() == Qt::LocalTime ? QString()
                         : f->timeSpec() == Qt::UTC     ? QStringLiteral("Z")
                                                        : f->toString(Qt::ISODate).mid(19);
    // Tuples compare day, then whole second, then zone text. Milliseconds are dropped:
    // 13:05:07.900 gives 47107 seconds, the same as 13:05:07.000.
    return std::tuple(dia.toJulianDay(), f->time().msecsSinceStartOfDay() / 1000, tras);
}

QList<RadarCausa> TableroDelRadar::ultimosAvisos(const QList<RadarCausa> &causas)
{
    // Each order keeps its case's position, so ties can fall to dashboard order and the case can
    // be copied out after sorting.
    QList<std::pair<OrdenDelAviso, qsizetype>> conOrden;
    conOrden.reserve(causas.size());
    for (qsizetype i = 0; i < causas.size(); ++i)
        if (auto orden = ordenDelAviso(causas[i]))
            conOrden.append({std::move(*orden), i});
    // The latest first; of those alike, the one that comes first in the dashboard.
    const qsizetype cuantas = std::min<qsizetype>(4, conOrden.size());
    // Only the first `cuantas` entries end up ordered, newest first, with ties going to the lower
    // position. With no dated case `cuantas` is 0 and the result is empty.
    std::partial_sort(conOrden.begin(), conOrden.begin() + cuantas, conOrden.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return b.first < a.first;
        return a.second < b.second;
    });
    QList<RadarCausa> r;
    for (qsizetype i = 0; i < cuantas; ++i)
        r.append(causas[conOrden[i].second]);
    return r;
}

QStringList TableroDelRadar::textosDe(const QList<Message> &mensajes)
{
    QStringList r;
    for (const Message &m : mensajes)
        if (!m.text().isEmpty())
            r.append(m.text());
    return r;
}

void TableroDelRadar::ponerTablero(RadarTablero tablero)
{
    tablero_ = std::move(tablero);
    // Bumped on every dashboard set, even one equal to the last.
    ++version_;
    // Rebuilt here because the old positions point into the previous case list. No signal is sent;
    // the callers emit `cambio`.
    delGrupo_ = delGrupo(tablero_->causas(), grupo_);
}

void TableroDelRadar::aplicar(const ResponseModel<RadarTablero> &r)
{
    // The failure goes first. A reply without data keeps the dashboard already held.
    fallo_.reset();
    if (r.data())
        ponerTablero(*r.data());
    // The notice is replaced only when some text came, so an earlier one stays otherwise.
    if (const QStringList textos = textosDe(r.messages()); !textos.isEmpty())
        aviso_ = textos.first();
    // The load counts as done once any dashboard is held, even an older one kept through a reply
    // without data.
    carga_ = tablero_ ? Carga::lista : Carga::fallida;
    emit cambio();
}

void TableroDelRadar::terminar(std::optional<QString> fallo)
{
    // Without a new failure, the one already shown stays.
    if (fallo)
        fallo_ = std::move(fallo);
    carga_ = tablero_ ? Carga::lista : Carga::fallida;
    emit cambio();
}

void TableroDelRadar::fallar(QString fallo)
{
    // The load state is left as it is.
    fallo_ = std::move(fallo);
    emit cambio();
}

void TableroDelRadar::avisar(std::optional<QString> aviso)
{
    aviso_ = std::move(aviso);
    emit cambio();
}

void TableroDelRadar::setOcupada(bool ocupada)
{
    ocupada_ = ocupada;
    emit cambio();
}

void TableroDelRadar::setGrupo(Grupo grupo)
{
    // Choosing the same group sends no signal.
    if (grupo == grupo_)
        return;
    grupo_ = grupo;
    // Without a dashboard, the group is empty.
    delGrupo_ = delGrupo(tablero_ ? tablero_->causas() : QList<RadarCausa>(), grupo_);
    emit cambio();
}

void TableroDelRadar::porConfirmar(std::optional<QString> numero)
{
    porConfirmar_ = std::move(numero);
    emit cambio();
}

void TableroDelRadar::silenciar(const QString &idJuicio, std::optional<QDateTime> desde)
{
    if (!tablero_)
        return;
    // Every case with this id changes, duplicates included. The list is rebuilt through
    // `ponerTablero`, so the version and the group positions follow.
    QList<RadarCausa> causas = tablero_->causas();
    for (RadarCausa &c : causas)
        if (c.idJuicio() == idJuicio)
            c = c.conSilencio(desde);
    ponerTablero(tablero_->conCausas(std::move(causas)));
    emit cambio();
}

void TableroDelRadar::esperar(QString idJuicio)
{
    esperada_ = std::move(idJuicio);
    emit cambio();
}

void TableroDelRadar::dejarDeEsperar()
{
    // Sends no signal when nothing was awaited.
    if (!esperada_)
        return;
    esperada_.reset();
    emit cambio();
}

bool TableroDelRadar::llegoLaEsperada() const
{
    if (!esperada_ || !tablero_)
        return false;
    for (const RadarCausa &c : tablero_->causas())
        if (c.idJuicio() == *esperada_ && (c.ultima() || !c.cargaEs()))
            return true;
    return false;
}
