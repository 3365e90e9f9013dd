/*
 * Simulates per-user case tracking: each user follows case numbers, and each number gets a court
 * file built once and cached in `expedientes_`. When the case law has the number, the file comes
 * from its JSON; otherwise it is invented from the number's court code and a hash of the text. A
 * user's list is seeded on first access and holds, for each case, what was already seen, whether
 * it is silenced and a count of reads that still show it as loading. The dashboard, case detail,
 * e-mail digest and alert settings are JSON views over this state. Of these views only `tablero`
 * changes a followed case, using up one loading read per call.
 */
#include "servicio/radar_de_prueba.h"

#include "app_services/common/fecha_iso.h"
#include "app_services/common/json.h"
#include "servicio/actuaciones_de_prueba.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"
#include "servicio/material_del_compendio.h"

#include <algorithm>

using actuaciones_de_prueba::Actuacion;
using actuaciones_de_prueba::Procedimiento;
using compendio_de_prueba::Causa;
using compendio_de_prueba::CompendioDePrueba;
using material_del_compendio::Judicatura;

namespace {

// A number from a text, the same every run (qHash is seeded per process).
uint semilla(const QString &texto)
{
    // Xors each UTF-16 unit into the value and multiplies, so the same text gives the same number
    // in every process.
    uint h = 2166136261u;
    for (QChar c : texto)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

ValorJson fecha(const QDate &d)
{
    // An invalid date becomes JSON null rather than an empty string.
    return d.isValid() ? ValorJson(d.toString(Qt::ISODate)) : ValorJson();
}

// The court of a case number, its first five digits, and the court's subject.
const Judicatura *judicaturaDe(const QString &idJuicio, const material_del_compendio::Materia **materia)
{
    // "17230-2019-00012" gives the code "17230". First-instance courts are searched before appeal
    // ones, subject by subject, and the first match wins; when nothing matches, `*materia` is left
    // untouched.
    const QString codigo = idJuicio.left(5);
    for (const auto &m : material_del_compendio::materias()) {
        QList<const Judicatura *> todas;
        for (const Judicatura &j : m.primeraInstancia)
            todas.append(&j);
        for (const Judicatura &j : m.apelacion)
            todas.append(&j);
        for (const Judicatura *j : std::as_const(todas))
            if (j->codigo == codigo) {
                *materia = &m;
                return j;
            }
    }
    return nullptr;
}

bool estaActiva(const Causa &c)
{
    // With no rulings at all a case always counts as active; otherwise its last ruling must fall
    // on or after the fixed cut-off.
    return c.sinResoluciones || c.fechaUltima() >= QDate(2023, 6, 1);
}

} // namespace

// Only digits, dashes and whitespace are allowed, and the digits must number exactly fourteen;
// "17230 2019 00012" becomes "17230-2019-00012", while any letter gives no number.
std::optional<QString> RadarDePrueba::numeroDeJuicio(const QString &escrito)
{
    QString digitos;
    for (QChar c : escrito)
        if (c.isDigit())
            digitos.append(c);
        else if (c != u'-' && !c.isSpace())
            return std::nullopt;
    if (digitos.size() != 14)
        return std::nullopt;
    return QStringLiteral("%1-%2-%3").arg(digitos.left(5), digitos.mid(5, 4), digitos.mid(9));
}

// At 13:00 UTC today's 10:40 has passed, so on a machine five hours behind UTC the text reads "hoy
// a las 05:40". Before 10:40 UTC the previous day's round is named, and it reads "ayer" when its
// local date differs from the local date of `ahora`.
QString RadarDePrueba::ronda(const QDateTime &ahora)
{
    // The nightly round ends at 05:40 in Ecuador, 10:40 UTC. The text names the last
    // one that has ended, in the machine's own time: never one still to come.
    const QDateTime utc = ahora.toUTC();
    QDateTime ultima(utc.date(), QTime(10, 40), Qt::UTC);
    if (ultima > utc)
        ultima = ultima.addDays(-1);
    const QDateTime local = ultima.toLocalTime();
    const QString dia = local.date() == ahora.toLocalTime().date() ? QStringLiteral("hoy") : QStringLiteral("ayer");
    return QStringLiteral("Última revisión: %1 a las %2.").arg(dia, local.toString(QStringLiteral("HH:mm")));
}

const QStringList &RadarDePrueba::horas()
{
    // The fixed hours offered for the daily e-mail; `avisos` lists them.
    static const QStringList h = {"06:00", "07:00", "08:00", "12:00", "18:00", "20:00"};
    return h;
}

RadarDePrueba::Seguida *RadarDePrueba::DelUsuario::buscar(const QString &idJuicio)
{
    // Returns the first followed case with that number, or nullptr when the user does not follow
    // it.
    for (Seguida &s : seguidas)
        if (s.idJuicio == idJuicio)
            return &s;
    return nullptr;
}

RadarDePrueba::DelUsuario &RadarDePrueba::de(const QString &usuario)
{
    // A user's list is seeded once and then changes only through the callers.
    auto it = usuarios_.find(usuario);
    if (it != usuarios_.end())
        return *it;
    // Every user starts following a few cases of the case law: two still
    // without rulings, two decided lately and one that has long been quiet,
    // which is out of the daily e-mail.
    DelUsuario u;
    // Seeded from the user name, so each user gets the same cases on every run.
    const uint x = semilla(usuario);
    QList<const Causa *> sinResoluciones, recientes, quietas;
    for (const Causa &c : CompendioDePrueba::unico().causas()) {
        // The Constitutional Court's own cases have no court file of the judicial system.
        // Family law, the latest subject of the demo, is left out: each user's cases
        // stay the ones they were. A followed case's court file opens its record as the
        // service does by default, so the case is one its team has reviewed.
        if (c.primera == &material_del_compendio::corteConstitucional() || c.materia->esDeFamilia() || !c.revisada)
            continue;
        // Cases whose last ruling falls between the two cut-offs go into no group and are never
        // picked.
        if (c.sinResoluciones)
            sinResoluciones.append(&c);
        else if (c.fechaUltima() >= QDate(2024, 1, 1))
            recientes.append(&c);
        else if (c.fechaUltima() < QDate(2020, 1, 1))
            quietas.append(&c);
    }
    // Picks at stride 7 from the seed; a case already taken is skipped, so a short group can give
    // fewer than asked (with one entry, a request for two adds only one). Each pick has been
    // followed for 30 to 329 days.
    auto tomar = [&](const QList<const Causa *> &de, int cuantas) {
        for (int k = 0; k < cuantas && !de.isEmpty(); ++k) {
            const Causa *c = de[(x + uint(k) * 7) % uint(de.size())];
            if (!u.buscar(c->numero))
                u.seguidas.append({c->numero, QDate::currentDate().addDays(-int(30 + (x + uint(k) * 41) % 300)), 0, {}, 0});
        }
    };
    tomar(sinResoluciones, 2);
    tomar(recientes, 2);
    tomar(quietas, 1);
    // The quiet one was silenced a while ago, so that the silenced cases show.
    if (!u.seguidas.isEmpty())
        u.seguidas.last().silenciadaDesde = QDate::currentDate().addDays(-12);
    // Returns a reference to the stored copy, not to the local one.
    return *usuarios_.insert(usuario, u);
}

// Case numbers are built as court code, year 2015 plus k modulo 10, and sequence 70000 plus k
// padded to five digits; the first try is "<code>-2015-70000". Numbers already followed or present
// in the case law are skipped until `cuantas` new ones are followed, and a `cuantas` of zero or
// less returns an empty list.
QStringList RadarDePrueba::seguirInventadas(const QString &usuario, int cuantas)
{
    DelUsuario &u = de(usuario);
    QList<const Judicatura *> juzgados;
    for (const auto &m : material_del_compendio::materias())
        for (const Judicatura &j : m.primeraInstancia)
            juzgados.append(&j);
    QStringList numeros;
    for (int k = 0; numeros.size() < cuantas; ++k) {
        const QString codigo = juzgados.isEmpty() ? QStringLiteral("17230") : juzgados[k % juzgados.size()]->codigo;
        const QString numero = QStringLiteral("%1-%2-%3").arg(codigo).arg(2015 + k % 10).arg(70000 + k, 5, 10, QChar(u'0'));
        if (u.buscar(numero) || CompendioDePrueba::unico().causa(numero))
            continue;
        // The case has been followed for k modulo 200 days.
        u.seguidas.append({numero, QDate::currentDate().addDays(-(k % 200)), 0, std::nullopt, 0});
        numeros.append(numero);
    }
    return numeros;
}

// Built once per number and kept, so the dates of its news stay tied to the day it was first
// built.
const RadarDePrueba::Expediente &RadarDePrueba::expediente(const QString &idJuicio)
{
    auto it = expedientes_.find(idJuicio);
    if (it != expedientes_.end())
        return *it;
    Expediente e;
    const Causa *c = CompendioDePrueba::unico().causa(idJuicio);
    // An active case brings news: movements of the last weeks in the court that has it.
    const bool activa = !c || estaActiva(*c);
    const bool pendiente = c && c->sinResoluciones;
    const uint x = semilla(idJuicio);
    // An active case brings one to three news items, an inactive one none.
    const int nuevas = activa ? 1 + int(x % 3) : 0;
    const QDate hoy = QDate::currentDate();
    Procedimiento procedimiento = Procedimiento::civil;
    if (c) {
        procedimiento = actuaciones_de_prueba::procedimientoDe(*c->materia, *c->primera);
        // Reads the case law's JSON back in and copies every field except the movements and their
        // count, which `causa` recomputes. Its movements are marked as part of the first load.
        const Json leido = Json::decode(json_del_compendio::expediente(*c, nuevas).serializar());
        for (const QString &clave : leido.claves())
            if (clave != u"Movimientos" && clave != u"CuantasActuaciones")
                e.base.poner(clave, ValorJson::de(leido[clave]));
        for (const Json &m : leido.lista(u"Movimientos"))
            e.movimientos.append({*m.entero(u"Id"), fecha_iso::leer(*m.texto(u"Fecha"))->date(),
                                  fecha_iso::leer(*m.texto(u"DetectadaEl"))->date(), *m.texto(u"Tipo"),
                                  *m.texto(u"Detalle"), m.logico(u"TieneDocumento"), true});
        for (const Json &p : leido.lista(u"Partes"))
            e.partes.append(ValorJson::de(p.comoValor()));
    } else {
        // A case the case law does not have: its court from its number, its
        // parties and first proceedings made up the same way every run.
        const material_del_compendio::Materia *materia = nullptr;
        const Judicatura *j = judicaturaDe(idJuicio, &materia);
        const QString nombreJudicatura = j ? j->nombre : QStringLiteral("Unidad Judicial Multicompetente %1").arg(idJuicio.left(5));
        if (j)
            procedimiento = actuaciones_de_prueba::procedimientoDe(*materia, *j);
        // The parties the procedure has: the prosecution and the accused, a person and
        // the public body the guarantee is asked of, a person and a company.
        const QStringList &nombres = material_del_compendio::nombres();
        const QStringList &apellidos = material_del_compendio::apellidos();
        // Dividing the seed by different steps gives loosely independent picks from the lists for
        // the name, the surname and the other party.
        const auto cual = [x](const QStringList &lista, uint paso) { return lista[(x / paso) % lista.size()]; };
        const QString persona = cual(nombres, 1) + u' ' + cual(apellidos, 7);
        const bool penal = procedimiento == Procedimiento::penal;
        const QString actor = penal ? QStringLiteral("Fiscalía General del Estado") : persona;
        const QString demandado = penal ? persona
                                : procedimiento == Procedimiento::civil ? cual(material_del_compendio::empresas(), 13)
                                                                        : cual(material_del_compendio::entidades(), 13);
        // For "17230-2019-00012" this reads 2019, then clamps it between 2010 and this year. The
        // day runs from 1 to 28 so every month is valid, and the filing is kept at least 60 days
        // back.
        const int anio = idJuicio.mid(6, 4).toInt();
        QDate ingreso(std::clamp(anio, 2010, hoy.year()), 1 + int(x % 12), 1 + int(x / 12 % 28));
        if (ingreso > hoy.addDays(-60))
            ingreso = hoy.addDays(-60);
        // The parties under the roles of the court's subject, where its kinds of litigant
        // name them.
        const auto parte = [](const QString &rol, const QString &nombre, bool esActor) {
            return ObjetoJson {{"Tipo", rol.isEmpty() ? ValorJson() : ValorJson(rol)}, {"Nombre", nombre},
                               {"RepresentadoPor", ValorJson()}, {"EsActor", esActor}};
        };
        // A subject that was not found leaves both roles as JSON null.
        e.partes = {parte(materia ? materia->tipoLitiganteActor : QString(), actor, true),
                    parte(materia ? materia->tipoLitiganteDemandado : QString(), demandado, false)};
        e.base = ObjetoJson {
            {"ConstanciaEs", QStringLiteral("Datos tomados del sistema de trámite de la Función Judicial.")},
            {"ComoSeRecoge", QStringLiteral("El servicio consulta el expediente cada noche y guarda lo nuevo.")},
            {"CargaEs", ValorJson()},
            {"JuezEs", ValorJson()},
            {"Sorteos", QList<ValorJson>()},
            {"Materia", materia ? materia->nombre : QStringLiteral("Civil")},
            {"TipoAccion", ValorJson()},
            {"FechaIngreso", fecha(ingreso)},
            {"Estado", QStringLiteral("En trámite")},
            {"Judicatura", ObjetoJson {{"Id", idJuicio.left(5)}, {"Nombre", nombreJudicatura}}},
            {"Partes", e.partes},
            {"Recorrido", QList<ValorJson> {ObjetoJson {{"Judicatura", ObjetoJson {{"Id", idJuicio.left(5)}, {"Nombre", nombreJudicatura}}},
                                                        {"Desde", fecha(ingreso)}, {"Hasta", ValorJson()}, {"Actuaciones", 2 + nuevas}}}}};
        // Its first two acts.
        const QList<Actuacion> &inicio = actuaciones_de_prueba::delInicio(procedimiento);
        // The first two acts of the procedure, 12 days apart and each detected a day later, with
        // the party placeholders replaced by the names above.
        for (int i = 0; i < 2; ++i)
            e.movimientos.append({.id = siguienteInventado_++,
                                  .fecha = ingreso.addDays(12 * i),
                                  .detectadaEl = ingreso.addDays(12 * i + 1),
                                  .tipo = QString::fromUtf8(inicio[i].tipo),
                                  .detalle = QString::fromUtf8(inicio[i].detalle)
                                                 .replace(QLatin1String("{actor}"), actor)
                                                 .replace(QLatin1String("{demandado}"), demandado),
                                  .tieneDocumento = true});
    }
    // The news, oldest first: a decided case's are a stretch of what follows its
    // judgment, in their order; a case being heard brings acts of its hearing.
    QList<Actuacion> novedades;
    // Takes `nuevas` consecutive acts, starting at the seed modulo the room left, so the slice
    // always fits: with 6 acts and 2 news items it starts between 0 and 4. The acts differ when
    // the last ruling came from a court other than the first-instance one.
    if (c && !c->resoluciones.isEmpty()) {
        const bool deUnTribunalSuperior = c->ultimaResolucion()->tribunal != c->primera;
        const QList<Actuacion> tras = actuaciones_de_prueba::trasLaSentencia(procedimiento, deUnTribunalSuperior);
        novedades = tras.mid(int(x % uint(tras.size() - nuevas + 1)), nuevas);
    } else {
        // A case with no rulings takes acts in turn from the seed's position, wrapping around.
        const QList<Actuacion> &enTramite = actuaciones_de_prueba::enTramite(procedimiento);
        for (int i = 0; i < nuevas; ++i)
            novedades.append(enTramite[(x + uint(i)) % enTramite.size()]);
    }
    // A case still without rulings moved today, so that every user has news of the day;
    // the others moved in the last weeks.
    const int atras = pendiente ? 0 : int(x % 9);
    // Counting k down appends the oldest first: with 3 news items and `atras` 2 the dates are 14,
    // 8 and 2 days ago. Each is detected on its own date, the even-k ones (the newest among them)
    // carry a document, and none belongs to the first load.
    for (int k = nuevas - 1; k >= 0; --k) {
        const QDate f = hoy.addDays(-atras - k * 6);
        const Actuacion &a = novedades[nuevas - 1 - k];
        e.movimientos.append({siguienteInventado_++, f, f, QString::fromUtf8(a.tipo), QString::fromUtf8(a.detalle),
                              k % 2 == 0, false});
    }
    return *expedientes_.insert(idJuicio, e);
}

// A case still loading never counts as moved today.
bool RadarDePrueba::movidaHoy(const Seguida &s)
{
    // As the dashboard groups it: the last movement, news rather than the first load,
    // detected today.
    if (s.lecturasCargando)
        return false;
    // Uses the latest movement by date; it counts only if it is news and was detected today.
    const Movimiento *ultima = ultimaDe(expediente(s.idJuicio));
    return ultima && !ultima->deLaPrimeraCarga && ultima->detectadaEl == QDate::currentDate();
}

// With `>=` a tie on the date goes to the later entry in the list, so the newest appended movement
// wins.
const RadarDePrueba::Movimiento *RadarDePrueba::ultimaDe(const Expediente &e)
{
    const Movimiento *ultima = nullptr;
    for (const Movimiento &m : e.movimientos)
        if (!ultima || m.fecha >= ultima->fecha)
            ultima = &m;
    return ultima;
}

// New means not part of the first load and with an id above what the user has seen, which depends
// on movement ids growing.
QList<RadarDePrueba::Movimiento> RadarDePrueba::noVistas(const Seguida &s)
{
    QList<Movimiento> r;
    for (const Movimiento &m : expediente(s.idJuicio).movimientos)
        if (!m.deLaPrimeraCarga && m.id > s.vistoHasta)
            r.append(m);
    return r;
}

namespace {

// Takes any type with these fields.
ValorJson movimiento(const auto &m)
{
    return ObjetoJson {{"Id", m.id},
                       {"Fecha", fecha(m.fecha)},
                       {"DetectadaEl", fecha(m.detectadaEl)},
                       {"Tipo", m.tipo},
                       {"Detalle", m.detalle},
                       {"TieneDocumento", m.tieneDocumento},
                       {"DeLaPrimeraCarga", m.deLaPrimeraCarga},
                       {"ConstanciaEs", QStringLiteral("Tomado del sistema de trámite judicial.")}};
}

} // namespace

// While the case is loading, only the two explanation texts pass from the file, with no last
// movement, a zero count and no movement list. Without the full file, the route, draws and judge
// are left out.
ObjetoJson RadarDePrueba::causa(const Seguida &s, bool conExpediente)
{
    const bool cargando = s.lecturasCargando > 0;
    const Expediente &e = expediente(s.idJuicio);
    ObjetoJson o {{"IdJuicio", s.idJuicio}};
    const Movimiento *ultima = cargando ? nullptr : ultimaDe(e);
    for (const auto &[clave, valor] : e.base.campos()) {
        if (cargando && clave != u"ComoSeRecoge" && clave != u"ConstanciaEs")
            continue;
        if (!conExpediente && (clave == u"Recorrido" || clave == u"Sorteos" || clave == u"JuezEs"))
            continue;
        // `CargaEs` is skipped here and always written below, so the loading message is not
        // overwritten by the file's own value.
        if (clave != u"CargaEs")
            o.poner(clave, valor);
    }
    o.poner("CargaEs", cargando ? ValorJson(QStringLiteral("Estamos trayendo el expediente del sistema de la Función Judicial; "
                                                           "puede tardar hasta un minuto."))
                                : ValorJson());
    o.poner("Ultima", ultima ? movimiento(*ultima) : ValorJson());
    o.poner("CuantasActuaciones", cargando ? 0 : int(e.movimientos.size()));
    // Null when there is no last movement, otherwise the days from it to today.
    o.poner("DiasQuieta", ultima ? ValorJson(qint64(ultima->fecha.daysTo(QDate::currentDate()))) : ValorJson());
    o.poner("SeSigueDesde", fecha(s.seSigueDesde));
    o.poner("AvisoDelSilencio", s.silenciadaDesde ? ValorJson(QStringLiteral("Silenciada: no aparece en el correo diario, "
                                                                             "pero la seguimos vigilando."))
                                                  : ValorJson());
    o.poner("VigilanciaEs", QStringLiteral("La revisamos cada noche en el sistema de la Función Judicial."));
    o.poner("SilencioEs", QStringLiteral("Silenciarla la saca del correo diario; sus movimientos siguen apareciendo aquí."));
    o.poner("RondaEs", ronda(QDateTime::currentDateTime()));
    // A case still loading is never shown as unreviewed.
    o.poner("SinRevisar", !cargando && !noVistas(s).isEmpty());
    o.poner("SilenciadaDesde", s.silenciadaDesde ? fecha(*s.silenciadaDesde) : ValorJson());
    if (conExpediente) {
        QList<ValorJson> movimientos;
        if (!cargando)
            for (const Movimiento &m : e.movimientos)
                movimientos.append(movimiento(m));
        o.poner("Movimientos", movimientos);
    }
    return o;
}

// Builds each row before the loading count is reduced, so a case set to load for 2 reads shows as
// loading on two dashboard calls and with its file on the third.
ValorJson RadarDePrueba::tablero(DelUsuario &u)
{
    struct Fila
    {
        ObjetoJson json;
        bool sinRevisar;
        QDate ultima;
    };
    QList<Fila> filas;
    int seMovieron = 0, quietas = 0;
    for (Seguida &s : u.seguidas) {
        const bool sinRevisar = s.lecturasCargando == 0 && !noVistas(s).isEmpty();
        QDate ultima;
        for (const Movimiento &m : expediente(s.idJuicio).movimientos)
            ultima = std::max(ultima, m.fecha);
        filas.append({causa(s, false), sinRevisar, s.lecturasCargando ? QDate() : ultima});
        seMovieron += movidaHoy(s);
        // A case counts as quiet after 90 days or more without movement, unless it is still
        // loading.
        quietas += s.lecturasCargando == 0 && ultima.daysTo(QDate::currentDate()) >= 90;
        s.lecturasCargando = std::max(0, s.lecturasCargando - 1);
    }
    std::stable_sort(filas.begin(), filas.end(), [](const Fila &a, const Fila &b) {
        // Unreviewed rows come first, then the most recent last movement first. A loading row's
        // invalid date sorts after every valid one, and the stable sort keeps the following order
        // on ties.
        return a.sinRevisar != b.sinRevisar ? a.sinRevisar : a.ultima > b.ultima;
    });
    QList<ValorJson> causas;
    for (const Fila &f : std::as_const(filas))
        causas.append(f.json);
    return ObjetoJson {
        {"EnSeguimiento", int(u.seguidas.size())},
        {"SeMovieron", seMovieron},
        {"Quietas", quietas},
        {"PorQueNoHayPlazos", QStringLiteral("El radar no calcula plazos procesales: cuenta los días desde el último movimiento.")},
        {"ComoSeRecoge", QStringLiteral("Cada noche revisamos tus causas en el sistema de la Función Judicial y te avisamos de lo nuevo.")},
        {"AltaEs", QStringLiteral("Al añadirla traemos su expediente completo; desde mañana te avisamos de cada movimiento.")},
        {"Causas", causas},
        {"Avisos", QList<ValorJson> {QStringLiteral("El sistema de la Función Judicial estuvo sin servicio entre las 02:00 y las 03:30; "
                                                    "las causas se revisaron después.")}}};
}

// The detail view is the same object as a dashboard row, with the full file and its movements.
ValorJson RadarDePrueba::ficha(const Seguida &s)
{
    return causa(s, true);
}

// Silenced and loading cases are skipped; the seen mark is not moved here, so the same news
// returns on the next call.
ValorJson RadarDePrueba::novedades(const DelUsuario &u)
{
    QList<ValorJson> causas;
    int movimientos = 0;
    for (const Seguida &s : u.seguidas) {
        if (s.silenciadaDesde || s.lecturasCargando)
            continue;
        const QList<Movimiento> nuevas = noVistas(s);
        if (nuevas.isEmpty())
            continue;
        QList<ValorJson> lista;
        for (const Movimiento &m : nuevas)
            lista.append(movimiento(m));
        movimientos += int(nuevas.size());
        causas.append(ObjetoJson {{"IdJuicio", s.idJuicio}, {"Partes", expediente(s.idJuicio).partes}, {"Movimientos", lista}});
    }
    return ObjetoJson {
        {"PieEs", QStringLiteral("Recibes este correo a las %1 porque activaste los avisos del radar. Puedes cambiarlo en Avisos.")
                      .arg(u.avisos.hora)},
        {"AsuntoEs", causas.isEmpty() ? QStringLiteral("Radar: sin novedades en tus causas")
                                      : QStringLiteral("Radar: %1 %2 con novedades").arg(causas.size()).arg(causas.size() == 1 ? "causa" : "causas")},
        {"NovedadesEs", causas.isEmpty() ? QStringLiteral("Ninguna de tus causas se movió desde el último correo.")
                                         : QStringLiteral("%1 movimientos nuevos en %2 de tus causas.").arg(movimientos).arg(causas.size())},
        {"Causas", causas}};
}

ValorJson RadarDePrueba::avisos(const DelUsuario &u)
{
    // The hours offered come from `horas`; only silenced cases are listed, each with the day it
    // was silenced.
    QList<ValorJson> horas, silenciadas;
    for (const QString &h : RadarDePrueba::horas())
        horas.append(h);
    for (const Seguida &s : u.seguidas)
        if (s.silenciadaDesde)
            silenciadas.append(ObjetoJson {{"IdJuicio", s.idJuicio}, {"SilenciadaDesde", fecha(*s.silenciadaDesde)}});
    return ObjetoJson {{"Correo", u.avisos.correo},
                       {"Telefono", u.avisos.telefono},
                       {"Movimientos", u.avisos.movimientos},
                       {"Resoluciones", u.avisos.resoluciones},
                       {"Hora", u.avisos.hora},
                       {"Horas", horas},
                       {"Silenciadas", silenciadas}};
}
