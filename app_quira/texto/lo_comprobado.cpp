/*
 * Matches verified citation links against the answer's text, so that each verified occurrence can
 * be linked where it stands. LoComprobado collects the distinct cited texts and numbers every
 * whole-word occurrence of each across the counted pieces. For each cited text it keeps the
 * targets of the occurrences that a verified position falls exactly on. CuentaDeCitas walks pieces
 * with per-text counters, so partir can look up the target of the k-th occurrence; it must cover
 * the same pieces in the same order as the constructor, or the numbers drift. The free functions
 * turn links into targets, list them and test a target.
 */
#include "app_quira/texto/lo_comprobado.h"

#include "app_services/common/expresion_ecma.h"

#include <QSet>

#include <algorithm>
#include <limits>

using lo_leido::Destino;

namespace {

bool alfanumerico(QChar c)
{
    return c.isLetterOrNumber();
}

// The occurrence of `cita` at `e` in `t` stands as a whole word.
bool conBordes(QStringView t, qsizetype e, QStringView cita)
{
    // A cited text that begins or ends with a letter or digit must not touch another one there.
    // E.g. "Art. 1" is not found inside "Art. 12".
    if (alfanumerico(cita.front()) && e > 0 && alfanumerico(t.at(e - 1)))
        return false;
    if (!alfanumerico(cita.back()))
        return true;
    const qsizetype fin = e + cita.size();
    return !(fin < t.size() && alfanumerico(t.at(fin)));
}

// The first whole-word occurrence of `cita` at or after `desde`, or -1.
qsizetype siguiente(QStringView t, QStringView cita, qsizetype desde)
{
    // Searching again from e + 1 lets a rejected occurrence be followed by an overlapping one.
    for (qsizetype e = t.indexOf(cita, desde); e >= 0; e = t.indexOf(cita, e + 1))
        if (conBordes(t, e, cita))
            return e;
    return -1;
}

} // namespace

LoComprobado::LoComprobado(const QString &texto, const QList<EnlaceComprobado> &enlaces,
                           const QList<Tira> &contables)
{
    QList<std::pair<Destino, const EnlaceComprobado *>> pares;
    for (const EnlaceComprobado &e : enlaces)
        if (auto d = lo_comprobado::destinoDeEnlace(e))
            pares.append({std::move(*d), &e});

    // Links without a target give no cited text, and each text is kept once, in first-seen order.
    for (const auto &[destino, enlace] : pares)
        if (!enlace->cita().isEmpty() && !citas_.contains(enlace->cita()))
            citas_.append(enlace->cita());
    // The texts are sorted longest first, with ties in first-seen order. When two cited texts
    // begin at the same offset, coincidencias takes the one earlier in this order, the longer.
    std::stable_sort(citas_.begin(), citas_.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });

    // Under each offset of the answer where a counted occurrence begins: which cited
    // text it is and its number.
    QHash<qsizetype, std::pair<QString, int>> enElTexto;
    QHash<QString, int> vistas;
    for (const Tira &pieza : contables) {
        for (const Coincidencia &c : coincidencias(pieza.texto())) {
            // k numbers every occurrence of the text in the counted pieces from 0, whether or not
            // it maps back to the answer.
            const int k = vistas[c.cita]++;
            // E.g. a 6-character citation at piece offsets 10 to 15 that maps to 110 and 115 is
            // one span. If a dropped mark sat inside it, the end would map past 115 and the
            // occurrence would not be placed.
            const qsizetype a = pieza.origen(c.inicio);
            const qsizetype b = pieza.origen(c.inicio + c.cita.size() - 1);
            // Offsets only grow along a piece: equal distance means one unbroken span.
            if (a >= 0 && b - a == c.cita.size() - 1)
                enElTexto.insert(a, {c.cita, k});
        }
    }

    for (const auto &[destino, enlace] : pares) {
        QList<Verificada> &lista = porCita_[enlace->cita()];
        for (const PosicionDeCita &p : enlace->posiciones()) {
            const auto it = enElTexto.constFind(p.inicio);
            // Only an occurrence of this same cited text: the number of another one
            // that starts there would name an occurrence that was never verified.
            if (it == enElTexto.cend() || it->first != enlace->cita())
                continue;
            // Positions outside the answer are skipped before the text is read.
            if (p.fin > texto.size() || p.fin < p.inicio)
                continue;
            // The span must hold the cited text itself, or the link is not placed at that
            // occurrence.
            if (QStringView(texto).mid(p.inicio, p.fin - p.inicio) == enlace->cita())
                lista.append({destino, it->second});
        }
    }
}

CuentaDeCitas LoComprobado::cuenta(const QHash<QString, int> &inicio) const
{
    return CuentaDeCitas(*this, inicio);
}

std::optional<Destino> LoComprobado::destinoDe(const QString &cita, int k) const
{
    const auto it = porCita_.constFind(cita);
    if (it == porCita_.cend())
        return std::nullopt;
    // This gives the target of the k-th counted occurrence; an occurrence that no verified
    // position fell on has none.
    for (const Verificada &v : *it)
        if (v.k == k)
            return v.destino;
    return std::nullopt;
}

QList<LoComprobado::Coincidencia> LoComprobado::coincidencias(QStringView texto) const
{
    QList<Coincidencia> r;
    // The next whole-word occurrence of each cited text, found again only once the
    // walk has passed it: each text is searched forward through the text once.
    QList<qsizetype> proxima(citas_.size(), -2);
    qsizetype p = 0;
    while (p < texto.size()) {
        qsizetype mejor = -1;
        for (qsizetype i = 0; i < citas_.size(); ++i) {
            if (proxima[i] == -2 || (proxima[i] >= 0 && proxima[i] < p))
                proxima[i] = siguiente(texto, citas_.at(i), p);
            // At equal positions the strict comparison keeps the text earlier in citas_, the
            // longer one.
            if (proxima[i] >= 0 && (mejor < 0 || proxima[i] < proxima[mejor]))
                mejor = i;
        }
        if (mejor < 0)
            break;
        r.append({citas_.at(mejor), proxima[mejor]});
        // The walk resumes after the chosen occurrence, so occurrences never overlap, and a
        // shorter text inside a longer one just found is not counted.
        p = proxima[mejor] + citas_.at(mejor).size();
    }
    return r;
}

// This counts like partir, without building runs, so that the two stay in step.
void CuentaDeCitas::avanzar(QStringView texto)
{
    for (const LoComprobado::Coincidencia &c : loComprobado_->coincidencias(texto))
        ++vistas_[c.cita];
}

QList<Corrido> CuentaDeCitas::partir(const QString &texto)
{
    static const QRegularExpression catorce = expresion_ecma::compilar(QStringLiteral("^\\d{14}$"));
    QList<Corrido> r;
    qsizetype q = 0;
    for (const LoComprobado::Coincidencia &c : loComprobado_->coincidencias(texto)) {
        // The counter advances for every occurrence, linked or not, so the numbering matches the
        // constructor's.
        const int k = vistas_[c.cita]++;
        std::optional<Destino> d = loComprobado_->destinoDe(c.cita, k);
        if (!d)
            continue;
        if (q < c.inicio)
            r.append({texto.mid(q, c.inicio - q), std::nullopt});
        // A case cited as 14 bare digits is shown with its formatted label; any other citation
        // keeps its text.
        const bool causa = d->clave.startsWith(u"causa:") && catorce.match(c.cita).hasMatch();
        r.append({causa ? d->rotulo : c.cita, std::move(d)});
        q = c.inicio + c.cita.size();
    }
    if (q < texto.size())
        r.append({texto.mid(q), std::nullopt});
    return r;
}

namespace lo_comprobado {

std::optional<Destino> destinoDeEnlace(const EnlaceComprobado &e)
{
    // Only four link types give a target. Any other type, or one lacking the field it needs, gives
    // none.
    const QString &tipo = e.tipo();
    if (tipo == u"causa" && e.causa())
        return lo_leido::destinoDeCausa(*e.causa());
    if (tipo == u"articulo" && e.norma() && e.numero())
        return lo_leido::destinoDeArticulo(*e.norma(), *e.numero());
    if (tipo == u"norma" && e.norma())
        return Destino{.clave = QStringLiteral("norma:") + *e.norma(),
                       .tipo = QStringLiteral("Norma"),
                       .rotulo = e.cita(),
                       .norma = *e.norma()};
    if (tipo == u"consulta" && e.idConsulta()) {
        const QString id = QString::number(*e.idConsulta());
        return Destino{.clave = QStringLiteral("sri:") + id,
                       .tipo = QStringLiteral("Consulta"),
                       .rotulo = QStringLiteral("Consulta ") + id,
                       .idConsulta = *e.idConsulta()};
    }
    return std::nullopt;
}

QList<Destino> destinosDeLoComprobado(const QList<EnlaceComprobado> &enlaces)
{
    QSet<QString> normasDeArticulos;
    for (const EnlaceComprobado &e : enlaces)
        if (e.tipo() == u"articulo" && e.norma())
            normasDeArticulos.insert(*e.norma());

    const auto primera = [](const EnlaceComprobado &e) {
        // This ceiling makes a link with no positions sort after any link with a position below
        // it, and the stable sort keeps such links in their original order.
        qint64 r = qint64(1) << 52;
        for (const PosicionDeCita &p : e.posiciones())
            r = std::min(r, p.inicio);
        return r;
    };
    QList<const EnlaceComprobado *> orden;
    for (const EnlaceComprobado &e : enlaces)
        orden.append(&e);
    std::stable_sort(orden.begin(), orden.end(),
                     [&](const EnlaceComprobado *a, const EnlaceComprobado *b) { return primera(*a) < primera(*b); });

    QList<Destino> r;
    QSet<QString> tomadas;
    for (const EnlaceComprobado *e : orden) {
        // A norm-level link is dropped when an article link of the same norm is present.
        if (e->tipo() == u"norma" && e->norma() && normasDeArticulos.contains(*e->norma()))
            continue;
        std::optional<Destino> d = destinoDeEnlace(*e);
        // For each key the first link by position wins, and later duplicates are dropped.
        if (!d || tomadas.contains(d->clave))
            continue;
        tomadas.insert(d->clave);
        r.append(std::move(*d));
    }
    return r;
}

bool estaComprobado(const Destino &destino, const QList<EnlaceComprobado> &enlaces)
{
    QSet<QString> claves;
    for (const EnlaceComprobado &e : enlaces)
        if (auto d = destinoDeEnlace(e))
            claves.insert(d->clave);
    // A case target counts as verified only when some link gives its very key.
    if (destino.clave.startsWith(u"causa:"))
        return claves.contains(destino.clave);
    // A target that is not a case and has no nombreDeLaNorma is taken as verified. One with it
    // needs an article link for the same norm and number.
    if (!destino.nombreDeLaNorma)
        return true;
    if (!destino.norma || !destino.numero)
        return false;
    return claves.contains(QStringLiteral("art:") + *destino.norma + u':' + *destino.numero);
}

} // namespace lo_comprobado
