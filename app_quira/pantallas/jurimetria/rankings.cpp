/*
 * Builds the ranking sections of the jurimetrics screen: categories grouped under their parents,
 * outcomes, courts and judges, each shown as a FilasDeCifra list. Each section keeps its records
 * in the order they came and sorts a separate list of indices. Each row's `registro` points back
 * into the record list, so a tap finds its record whatever the sort. Lists longer than ten show
 * the first ten plus a link, placed by SeccionDeFilas::ponerEnlace, that appends or removes the
 * rest; categories also unfold into their children in place. Taps emit abrirCifra with a title, a
 * count line and a filter built with `unidas` from the unit's universe and the record's keys.
 */
#include "app_quira/pantallas/jurimetria/rankings.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"

#include <QVBoxLayout>

#include <algorithm>

using lectura_de_cifras::redondo;
using lectura_de_cifras::unidas;

namespace rankings {

namespace {

// A category is a child only when its madre is present and non-empty; an empty madre counts as
// none.
bool conMadre(const JurimetriaGrupo &g)
{
    return g.madre() && !g.madre()->isEmpty();
}

// The key a branch count is matched by: the code, else the label, the same key a parent group gets
// in agrupar.
QString claveDe(const JurimetriaGrupo &g)
{
    return g.codigo().value_or(g.etiqueta());
}

} // namespace

// Folds categories into parent groups. A parent keys by its code, else its label. A child keys by
// its code up to the last dot; a child with no code, or no dot in it, falls under an empty key. A
// group's count sums the parent and all its children, so "A" with 3 and "A.1" with 5 make 8. A
// branch count with the same key then replaces that sum outright. Groups at zero or below are
// dropped, and the rest come largest first.
QList<GrupoDeCategorias> agrupar(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas)
{
    QList<GrupoDeCategorias> grupos;
    grupos.reserve(categorias.size());
    // Keyed by views into the codes, which `categorias` holds meanwhile.
    QHash<QStringView, qsizetype> indice;
    indice.reserve(categorias.size());
    for (const JurimetriaGrupo &g : categorias) {
        const bool hija = conMadre(g);
        QStringView clave;
        if (!hija) {
            clave = g.codigo() ? QStringView(*g.codigo()) : QStringView(g.etiqueta());
        } else if (g.codigo()) {
            const qsizetype punto = g.codigo()->lastIndexOf(u'.');
            clave = punto < 0 ? QStringView() : QStringView(*g.codigo()).left(punto);
        }
        auto it = indice.constFind(clave);
        if (it == indice.constEnd()) {
            it = indice.insert(clave, grupos.size());
            grupos.append({clave.toString(), 0, {}, {}});
        }
        GrupoDeCategorias &e = grupos.data()[*it];
        // The first non-empty name wins: the madre of a child or the label of a parent, whichever
        // row of the group comes first.
        if (e.nombre.isEmpty())
            e.nombre = hija ? *g.madre() : g.etiqueta();
        e.cuantas += g.cuantas();
        if (hija)
            e.hijas.append(g);
    }
    // A branch count is the group's count, not an addition to it: with "A" summed to 8 and a
    // branch "A" of 6, the group shows 6.
    if (!ramas.isEmpty()) {
        QHash<QString, qint64> deLasRamas;
        for (const JurimetriaGrupo &r : ramas)
            deLasRamas.insert(claveDe(r), r.cuantas());
        for (GrupoDeCategorias &e : grupos)
            if (const auto it = deLasRamas.constFind(e.codigo); it != deLasRamas.constEnd())
                e.cuantas = *it;
    }
    // Sorted by their places, so that each group moves once.
    const GrupoDeCategorias *todos = grupos.constData();
    QList<qsizetype> orden;
    orden.reserve(grupos.size());
    for (qsizetype i = 0; i < grupos.size(); ++i)
        if (todos[i].cuantas > 0)
            orden.append(i);
    // `orden` starts ascending and the sort is stable, so groups with equal counts keep the order
    // they first appeared in.
    std::stable_sort(orden.begin(), orden.end(), [todos](qsizetype a, qsizetype b) { return todos[a].cuantas > todos[b].cuantas; });
    QList<GrupoDeCategorias> r;
    r.reserve(orden.size());
    for (const qsizetype i : std::as_const(orden))
        r.append(std::move(grupos.data()[i]));
    return r;
}

// Strict ordering for courts: those with a share come first, then the higher share, then the
// larger base, then the larger total. Two courts without a share compare by base and then total.
bool porFavorables(const JurimetriaTribunal &a, const JurimetriaTribunal &b)
{
    const JurimetriaCifra &x = a.favorables(), &y = b.favorables();
    if (x.porciento().has_value() != y.porciento().has_value())
        return x.porciento().has_value();
    if (x.porciento() && *x.porciento() != *y.porciento())
        return *x.porciento() > *y.porciento();
    if (x.base() != y.base())
        return x.base() > y.base();
    return x.total() > y.total();
}

// Short name if non-empty, else label, else judicatura. The canton is appended after " · " unless
// it is empty or already in the name, both compared through formato::sinTildes. So "Unidad
// Judicial" in "Quito" reads "Unidad Judicial · Quito", while "Unidad Judicial de Quito" stays as
// is.
QString nombreDelTribunal(const JurimetriaTribunal &t)
{
    const QString base = t.corto() && !t.corto()->isEmpty() ? *t.corto()
        : !t.etiqueta().isEmpty()                           ? t.etiqueta()
                                                            : t.judicatura();
    if (t.cantonNombre().isEmpty() || formato::sinTildes(base).contains(formato::sinTildes(t.cantonNombre())))
        return base;
    return base + QStringLiteral(" · ") + t.cantonNombre();
}

// The group relabelled with its outcome name from `rotulos`. It is returned unchanged when it has
// no code, when no name is found, or when the name is just the code.
JurimetriaGrupo conNombre(const JurimetriaGrupo &g, const Rotulos &rotulos)
{
    if (!g.codigo())
        return g;
    const std::optional<QString> nombre = rotulos.resultado(g.codigo());
    if (!nombre || *nombre == *g.codigo())
        return g;
    return g.conEtiqueta(*nombre);
}

} // namespace rankings


namespace {

// A pointer to the static member, so the calls below read like a free function.
const auto universoDe = &FiltroDeLaCifra::universoDe;

// n as a share of de, rounded by redondo: 3 of 8 is 37.5 before rounding. Every caller keeps de
// above zero.
QString porcientoDe(qint64 n, qint64 de)
{
    return QString::number(redondo(double(n) / double(de) * 100.0)) + u'%';
}

QWidget *leyendaPequena(const QString &texto)
{
    return new TextoAcotado(texto, Letra::manrope(11.5, {.alto = 1.35, .color = &Colores::textoApagado, .peso = 600}));
}

// The row of a court or a judge.
DatosDeFila datosDeFavorables(const QString &nombre, const JurimetriaCifra &f, qsizetype registro)
{
    DatosDeFila d;
    d.nombre = nombre;
    // With no share the bar has no length; a share of 62.5 gives 0.625.
    d.fraccion = f.porciento().value_or(0) / 100.0;
    d.porciento = lectura_de_cifras::comoPorciento(f).value_or(QStringLiteral("—"));
    // The favourable count shows only with a share; otherwise a dash, and explicacion carries the
    // reason.
    d.cuenta = f.porciento() ? QString::number(lectura_de_cifras::favorablesDe(f)) : QStringLiteral("—");
    d.base = f.base();
    d.cuentaEsEnlace = f.porciento().has_value();
    d.explicacion = f.porQueNoHayPorciento();
    d.conAbrir = true;
    d.conAbrirLaBase = true;
    // An index into the caller's record list, not its sorted order, so the tap handler can reach
    // the record directly.
    d.registro = registro;
    return d;
}

// The cases that decide on the merits of a court's or a judge's share.
void abrirLaBase(SeccionDeJurimetria *seccion, const QString &nombre, const JurimetriaCifra &f, const ObjetoJson &claves)
{
    // The filter joins the unit's universe, the caller's keys, and ResultadosDeLaDemanda with both
    // accepting and denying outcomes, which are the cases the base counts.
    emit seccion->abrirCifra(nombre + QStringLiteral(" · con fallo de fondo"),
                             lectura_de_cifras::cuantasEn(f.base(), f.unidad(), QStringLiteral("sentencias"))
                                 + formato::singularOPlural(f.base(), QStringLiteral(" que acepta o niega la demanda"),
                                                            QStringLiteral(" que aceptan o niegan la demanda")),
                             unidas(unidas(universoDe(f.unidad()), claves),
                                    {{"ResultadosDeLaDemanda", QList<ValorJson> {"acepta-demanda", "niega-demanda"}}}));
}

// A court's or a judge's favourable cases; its base when it has no share.
void abrirFavorables(SeccionDeJurimetria *seccion, const QString &nombre, const JurimetriaCifra &f, const ObjetoJson &claves,
                     qint64 enTotal)
{
    // Without a share there is no favourable count to open, so the tap opens the base.
    if (!f.porciento()) {
        abrirLaBase(seccion, nombre, f, claves);
        return;
    }
    // Narrowed to acepta-demanda only. The subtitle sets the favourable count against the base and
    // the caller's overall total.
    emit seccion->abrirCifra(nombre + QStringLiteral(" · favorables"),
                             formato::cuantos(lectura_de_cifras::favorablesDe(f), QStringLiteral("favorable"),
                                              QStringLiteral("favorables"))
                                 + QStringLiteral(" de ") + QString::number(f.base()) + QStringLiteral(" con fallo de fondo · ")
                                 + formato::cuantos(enTotal, QStringLiteral("sentencia"), QStringLiteral("sentencias"))
                                 + QStringLiteral(" en total"),
                             unidas(unidas(universoDe(f.unidad()), claves), {{"ResultadoDeLaDemanda", "acepta-demanda"}}));
}

// The first row after the rows of the first `registros` records (children included).
qsizetype filaDelRegistro(const FilasDeCifra *filas, qsizetype registro)
{
    // Child rows (dentro >= 0) are passed over, so the cut lands on a parent row. With groups 0–14
    // and group 2 unfolded into 3 children, group 10 sits at row 13, which is returned. When no
    // row qualifies, the count is returned, which marks an empty range.
    for (qsizetype i = 0; i < filas->cuantas(); ++i)
        if (filas->datos(i).registro >= registro && filas->datos(i).dentro < 0)
            return i;
    return filas->cuantas();
}

} // namespace

// findChildren searches every descendant. isVisibleTo(this) keeps only the lists that would show
// if this section did, so hidden groups drop out whether or not the section itself is shown.
QList<FilasDeCifra *> SeccionDeFilas::listas() const
{
    QList<FilasDeCifra *> r;
    for (FilasDeCifra *f : findChildren<FilasDeCifra *>())
        if (f->isVisibleTo(this))
            r.append(f);
    return r;
}

// The first call adds the link at the end of `capa`. Later calls swap the new link into the old
// one's spot. `enlace` is the caller's member and ends up pointing at the new link.
void SeccionDeFilas::ponerEnlace(QBoxLayout *capa, EnlaceCentrado *&enlace, const QString &texto, std::function<void()> alternar)
{
    auto *nuevo = new EnlaceCentrado(texto, std::move(alternar), 13, 4);
    if (!enlace) {
        capa->addWidget(nuevo);
        enlace = nuevo;
        return;
    }
    // In the old link's place, with its focus: a tap by keyboard stays on the link.
    const bool conFoco = enlace->pulsable()->hasFocus();
    // replaceWidget hands back the layout item that held the old link; only that item is deleted
    // here.
    delete capa->replaceWidget(enlace, nuevo);
    enlace->hide();
    // The old link's own callback is what leads here, so it may still be in the middle of a call;
    // the event loop frees it later.
    enlace->deleteLater();
    enlace = nuevo;
    enlace->show(); // now, so that it can take the focus
    if (conFoco)
        enlace->pulsable()->setFocus(Qt::TabFocusReason);
}

// ---- Categories ----

JurimetriaCategorias::JurimetriaCategorias(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas,
                                           qint64 comparables, QWidget *parent)
    : SeccionDeFilas(parent), grupos_(rankings::agrupar(categorias, ramas)), comparables_(comparables)
{
    auto *cuerpo = new QWidget;
    contenido_ = capas::columna(cuerpo, 8);
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Categorías más litigadas"), cuerpo));
    // With no groups a placeholder stands in and filas_ stays null, which alternarTodas and
    // alternar check before touching rows.
    if (grupos_.isEmpty()) {
        contenido_->addWidget(new Esqueleto(4));
        return;
    }
    filas_ = new FilasDeCifra(filasDeLosGrupos(0, std::min<qsizetype>(10, grupos_.size())));
    // The chevron's row gives the group through registro. Toggling goes by code, so unfold state
    // stays valid while rows shift.
    connect(filas_, &FilasDeCifra::desplegar, this, [this](qsizetype fila) { alternar(grupos_[filas_->datos(fila).registro].codigo); });
    connect(filas_, &FilasDeCifra::abrir, this, [this](qsizetype fila) { abrir(filas_->datos(fila)); });
    contenido_->addWidget(filas_);
    ponerElEnlace();
}

QString JurimetriaCategorias::porcientoDeComparables(qint64 n) const
{
    // A dash when there is no comparable count; otherwise the share of comparables_, for parents
    // and children alike.
    return comparables_ < 1 ? QStringLiteral("—") : porcientoDe(n, comparables_);
}

QList<JurimetriaGrupo> JurimetriaCategorias::hijasDe(qsizetype grupo) const
{
    // Children with a positive count, largest first, ties in the given order. A child row's
    // `dentro` indexes this list, so filasDeLasHijas and abrir must both rebuild it the same way.
    QList<JurimetriaGrupo> hijas = grupos_[grupo].hijas;
    hijas.removeIf([](const JurimetriaGrupo &h) { return h.cuantas() <= 0; });
    std::stable_sort(hijas.begin(), hijas.end(), [](const auto &a, const auto &b) { return a.cuantas() > b.cuantas(); });
    return hijas;
}

QList<DatosDeFila> JurimetriaCategorias::filasDeLasHijas(qsizetype grupo) const
{
    // Bars scale against the largest group, which is first because agrupar sorts. A child of 50
    // under a top group of 200 gets 0.25. The floor of 1 keeps the division defined.
    const double max = double(std::max<qint64>(1, grupos_.first().cuantas));
    QList<DatosDeFila> r;
    const QList<JurimetriaGrupo> hijas = hijasDe(grupo);
    for (qsizetype k = 0; k < hijas.size(); ++k) {
        const JurimetriaGrupo &h = hijas[k];
        DatosDeFila d;
        d.nombre = h.etiqueta();
        d.fraccion = double(h.cuantas()) / max;
        d.porciento = porcientoDeComparables(h.cuantas());
        d.cuenta = formato::miles(h.cuantas());
        d.cuentaEsEnlace = true;
        d.hija = true;
        d.conAbrir = h.codigo().has_value();
        d.registro = grupo;
        d.dentro = k;
        r.append(d);
    }
    return r;
}

// Rows for groups [desde, hasta), each followed directly by its children when its code is in
// desplegadas_.
QList<DatosDeFila> JurimetriaCategorias::filasDeLosGrupos(qsizetype desde, qsizetype hasta) const
{
    const double max = double(std::max<qint64>(1, grupos_.first().cuantas));
    QList<DatosDeFila> r;
    for (qsizetype i = desde; i < hasta; ++i) {
        const rankings::GrupoDeCategorias &g = grupos_[i];
        DatosDeFila d;
        d.nombre = g.nombre;
        d.fraccion = double(g.cuantas) / max;
        d.porciento = porcientoDeComparables(g.cuantas);
        d.cuenta = formato::miles(g.cuantas);
        d.cuentaEsEnlace = true;
        d.alinear = true;
        d.conAbrir = true;
        d.registro = i;
        const bool desplegada = desplegadas_.contains(g.codigo);
        // A group without children gets no chevron; alinear still keeps its name in line with
        // those that have one.
        if (!g.hijas.isEmpty()) {
            d.conDesplegar = true;
            d.desplegada = desplegada;
        }
        r.append(d);
        if (desplegada && !g.hijas.isEmpty())
            r.append(filasDeLasHijas(i));
    }
    return r;
}

void JurimetriaCategorias::ponerElEnlace()
{
    // The link exists only when there are more than ten groups.
    if (grupos_.size() <= 10)
        return;
    ponerEnlace(contenido_, enlace_,
                todas_ ? QStringLiteral("Ver sólo las primeras 10")
                       : QStringLiteral("Ver las ") + QString::number(grupos_.size()) + QStringLiteral(" categorías"),
                [this] { alternarTodas(); });
}

void JurimetriaCategorias::alternarTodas()
{
    todas_ = !todas_;
    // The flag flips even with no table, so the link text and the state stay paired.
    if (!filas_)
        return;
    // Showing all appends groups 10 onward, children included. Hiding cuts from group 10's row, so
    // the children of the first ten stay.
    if (todas_)
        filas_->insertar(filas_->cuantas(), filasDeLosGrupos(10, grupos_.size()));
    else
        filas_->quitar(filaDelRegistro(filas_, 10), filas_->cuantas());
    ponerElEnlace();
}

void JurimetriaCategorias::alternar(const QString &codigo)
{
    // remove() reports whether the code was present, so the code goes in when absent and out when
    // present. The set is kept even for groups not on screen; filasDeLosGrupos draws them unfolded
    // once they are shown.
    const bool desplegada = !desplegadas_.remove(codigo);
    if (desplegada)
        desplegadas_.insert(codigo);
    if (!filas_)
        return;
    // Only the row of that parent changes, and its children come or go under it.
    for (qsizetype fila = 0; fila < filas_->cuantas(); ++fila) {
        const DatosDeFila &d = filas_->datos(fila);
        if (d.dentro >= 0 || grupos_[d.registro].codigo != codigo || !d.desplegada)
            continue;
        if (desplegada) {
            filas_->insertar(fila + 1, filasDeLasHijas(d.registro));
        } else {
            // This parent's children are the unbroken run of child rows right after it.
            qsizetype hijas = 0;
            while (fila + 1 + hijas < filas_->cuantas() && filas_->datos(fila + 1 + hijas).dentro >= 0)
                ++hijas;
            filas_->quitar(fila + 1, hijas);
        }
        filas_->ponerDesplegada(fila, desplegada);
        // Only the first matching parent row is changed.
        return;
    }
}

void JurimetriaCategorias::abrir(const DatosDeFila &d)
{
    const rankings::GrupoDeCategorias &g = grupos_[d.registro];
    if (d.dentro < 0) {
        // A group opens by Categoria equal to its code, in the universe of its first child's unit,
        // or of an empty unit when it has none.
        emit abrirCifra(g.nombre, formato::cuantos(g.cuantas, QStringLiteral("sentencia"), QStringLiteral("sentencias")),
                        unidas(universoDe(g.hijas.isEmpty() ? QString() : g.hijas.first().unidad()), {{"Categoria", g.codigo}}));
        return;
    }
    // `dentro` indexes hijasDe's filtered, sorted list, the same list its row was built from.
    const JurimetriaGrupo h = hijasDe(d.registro).at(d.dentro);
    // A child without a code opens nothing, matching its conAbrir of false.
    if (h.codigo())
        emit abrirCifra(h.etiqueta(), formato::cuantos(h.cuantas(), QStringLiteral("sentencia"), QStringLiteral("sentencias")),
                        unidas(universoDe(h.unidad()), {{"Categoria", *h.codigo()}}));
}

// ---- Outcome rankings ----

JurimetriaRanking::JurimetriaRanking(const QString &titulo, const QList<JurimetriaGrupo> &todos, bool deCasacion,
                                     QWidget *parent)
    : SeccionDeFilas(parent), titulo_(titulo), deCasacion_(deCasacion), grupos_(todos)
{
    // "no-consta" and empty outcomes go before the total is taken, so shares are of what remains:
    // counts 30 and 10 give 75% and 25%.
    grupos_.removeIf([](const JurimetriaGrupo &g) { return g.codigo() == u"no-consta" || g.cuantas() < 1; });
    std::stable_sort(grupos_.begin(), grupos_.end(), [](const auto &a, const auto &b) { return a.cuantas() > b.cuantas(); });
    QWidget *contenido;
    if (grupos_.isEmpty()) {
        contenido = new Esqueleto(4);
    } else {
        const qint64 max = std::max<qint64>(1, grupos_.first().cuantas());
        qint64 total = 0;
        for (const JurimetriaGrupo &g : std::as_const(grupos_))
            total += g.cuantas();
        QList<DatosDeFila> filas;
        for (qsizetype i = 0; i < grupos_.size(); ++i) {
            const JurimetriaGrupo &g = grupos_[i];
            DatosDeFila d;
            d.nombre = g.texto();
            d.fraccion = double(g.cuantas()) / double(max);
            d.porciento = porcientoDe(g.cuantas(), total == 0 ? 1 : total);
            d.cuenta = formato::miles(g.cuantas());
            d.cuentaEsEnlace = true;
            // Only rows with a non-empty code open, and the handler below dereferences that code.
            d.conAbrir = g.codigo() && !g.codigo()->isEmpty();
            d.registro = i;
            filas.append(d);
        }
        auto *lista = new FilasDeCifra(filas);
        connect(lista, &FilasDeCifra::abrir, this, [this, lista](qsizetype fila) {
            const JurimetriaGrupo &g = grupos_[lista->datos(fila).registro];
            emit abrirCifra(titulo_ + QStringLiteral(" · ") + g.texto(),
                            formato::miles(g.cuantas()) + u' '
                                + lectura_de_cifras::unidadPara(g.cuantas(), g.unidad(), QStringLiteral("sentencias")),
                            unidas(universoDe(g.unidad()), deCasacion_ ? ObjetoJson {{"EstadoDeCasacion", QList<ValorJson> {*g.codigo()}}}
                                                                       : ObjetoJson {{"ResultadoDeLaDemanda", *g.codigo()}}));
        });
        contenido = lista;
    }
    capas::columna(this)->addWidget(seccion::bloque(titulo, contenido));
}

// ---- Courts ----

JurimetriaTribunales::JurimetriaTribunales(const QList<JurimetriaTribunal> &tribunales, const QString &favorablesA,
                                           QWidget *parent)
    : SeccionDeFilas(parent), tribunales_(tribunales)
{
    // The courts stay where they came; the groups sort their places.
    QList<qsizetype> instancia, apelacion, casacion;
    // Courts with no base are left out. The rest go to casación if esCasacion, else to apelación
    // if esApelacion, else to instancia.
    for (qsizetype i = 0; i < tribunales_.size(); ++i) {
        const JurimetriaTribunal &t = tribunales_[i];
        if (t.favorables().base() <= 0)
            continue;
        (t.esCasacion() ? casacion : t.esApelacion() ? apelacion : instancia).append(i);
    }
    // The three lists in display order. Their titles are also the keys alternarGrupo looks groups
    // up by.
    const std::pair<QString, QList<qsizetype> *> todos[] = {
        {QStringLiteral("En instancia · fallos favorables ") + favorablesA, &instancia},
        {QStringLiteral("En apelación · favorables, según el tribunal de origen"), &apelacion},
        {QStringLiteral("En casación · favorables, según el tribunal de origen"), &casacion}};
    auto *cuerpo = new QWidget;
    auto *capa = capas::columna(cuerpo, 0);
    for (const auto &[titulo, lista] : todos) {
        // An empty list gets neither a caption nor a group.
        if (lista->isEmpty())
            continue;
        std::stable_sort(lista->begin(), lista->end(),
                         [this](qsizetype a, qsizetype b) { return rankings::porFavorables(tribunales_[a], tribunales_[b]); });
        // The gap goes only between groups, never above the first.
        if (!grupos_.isEmpty())
            capa->addSpacing(16);
        capa->addWidget(leyendaPequena(titulo));
        capa->addSpacing(9);
        auto *columna = new QVBoxLayout;
        columna->setContentsMargins(0, 0, 0, 0);
        columna->setSpacing(8);
        capa->addLayout(columna);
        grupos_.append({titulo, std::move(*lista), nullptr, columna, nullptr});
        // Taken right after the append and used before the next one, since a later append may move
        // the elements of grupos_.
        Grupo &g = grupos_.last();
        g.filas = new FilasDeCifra(filasDe(g, 0, std::min<qsizetype>(10, g.orden.size())));
        columna->addWidget(g.filas);
        const qsizetype indice = grupos_.size() - 1;
        // For the same reason the slots capture the group's index rather than a reference to it.
        connect(g.filas, &FilasDeCifra::abrir, this, [this, indice](qsizetype fila) { abrir(indice, fila, false); });
        connect(g.filas, &FilasDeCifra::abrirLaBase, this, [this, indice](qsizetype fila) { abrir(indice, fila, true); });
        ponerElEnlace(g);
    }
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Resultado por tribunal"), cuerpo));
}

// Rows for places [desde, hasta) of g.orden; each row's registro is the court's index in
// tribunales_.
QList<DatosDeFila> JurimetriaTribunales::filasDe(const Grupo &g, qsizetype desde, qsizetype hasta) const
{
    QList<DatosDeFila> r;
    for (qsizetype i = desde; i < hasta; ++i) {
        const JurimetriaTribunal &t = tribunales_[g.orden[i]];
        r.append(datosDeFavorables(rankings::nombreDelTribunal(t), t.favorables(), g.orden[i]));
    }
    return r;
}

void JurimetriaTribunales::ponerElEnlace(Grupo &g)
{
    if (g.orden.size() <= 10)
        return;
    // The title is captured by value, and each tap finds the group by it again.
    const QString titulo = g.titulo;
    ponerEnlace(g.capa, g.enlace,
                g.entero ? QStringLiteral("Ver sólo los primeros 10")
                         : QStringLiteral("Ver los ") + QString::number(g.orden.size()) + QStringLiteral(" tribunales"),
                [this, titulo] { alternarGrupo(titulo); });
}

void JurimetriaTribunales::alternarGrupo(const QString &titulo)
{
    for (Grupo &g : grupos_) {
        if (g.titulo != titulo)
            continue;
        g.entero = !g.entero;
        // Showing all appends from the shown count to the end. Hiding cuts from row 10, since
        // court rows have no children.
        if (g.entero)
            g.filas->insertar(g.filas->cuantas(), filasDe(g, g.filas->cuantas(), g.orden.size()));
        else
            g.filas->quitar(10, g.filas->cuantas());
        ponerElEnlace(g);
    }
}

void JurimetriaTribunales::abrir(qsizetype grupo, qsizetype fila, bool laBase)
{
    const JurimetriaTribunal &t = tribunales_[grupos_[grupo].filas->datos(fila).registro];
    // The court's cases are filtered by judicatura and stage.
    const ObjetoJson claves {{"Judicatura", t.judicatura()}, {"Etapa", t.etapa()}};
    if (laBase)
        abrirLaBase(this, rankings::nombreDelTribunal(t), t.favorables(), claves);
    else
        abrirFavorables(this, rankings::nombreDelTribunal(t), t.favorables(), claves, t.favorables().total());
}

// ---- Judges ----

JurimetriaPonentes::JurimetriaPonentes(const QList<JurimetriaPonente> &ponentes, const QString &favorablesA, QWidget *parent)
    : SeccionDeFilas(parent), ponentes_(ponentes)
{
    // The judges stay where they came; their places are sorted.
    for (qsizetype i = 0; i < ponentes_.size(); ++i)
        if (ponentes_[i].favorables().base() > 0)
            orden_.append(i);
    // The same order as rankings::porFavorables, except that the last tie goes to the judge's case
    // count rather than the total.
    std::stable_sort(orden_.begin(), orden_.end(), [this](qsizetype i, qsizetype j) {
        const JurimetriaPonente &a = ponentes_[i], &b = ponentes_[j];
        const JurimetriaCifra &x = a.favorables(), &y = b.favorables();
        if (x.porciento().has_value() != y.porciento().has_value())
            return x.porciento().has_value();
        if (x.porciento() && *x.porciento() != *y.porciento())
            return *x.porciento() > *y.porciento();
        if (x.base() != y.base())
            return x.base() > y.base();
        return a.cuantas() > b.cuantas();
    });
    auto *capa = capas::columna(this);
    // There are judges but none has a base, so the whole section is hidden.
    if (!ponentes.isEmpty() && orden_.isEmpty()) {
        hide(); // judges, none with a base: nothing to show
        return;
    }
    auto *cuerpo = new QWidget;
    auto *columna = capas::columna(cuerpo, 9);
    columna->addWidget(leyendaPequena(QStringLiteral("Fallos favorables ") + favorablesA));
    capa->addWidget(seccion::bloque(QStringLiteral("Resultado por ponente"), cuerpo));
    // With no judges a placeholder shows and filas_ stays null, which alternarTodos checks.
    if (ponentes.isEmpty()) {
        columna->addWidget(new Esqueleto(4));
        return;
    }
    contenido_ = new QVBoxLayout;
    contenido_->setContentsMargins(0, 0, 0, 0);
    contenido_->setSpacing(8);
    columna->addLayout(contenido_);
    filas_ = new FilasDeCifra(filasDe(0, std::min<qsizetype>(10, orden_.size())));
    contenido_->addWidget(filas_);
    connect(filas_, &FilasDeCifra::abrir, this, [this](qsizetype fila) { abrir(fila, false); });
    connect(filas_, &FilasDeCifra::abrirLaBase, this, [this](qsizetype fila) { abrir(fila, true); });
    ponerElEnlace();
}

QList<DatosDeFila> JurimetriaPonentes::filasDe(qsizetype desde, qsizetype hasta) const
{
    QList<DatosDeFila> r;
    for (qsizetype i = desde; i < hasta; ++i)
        r.append(datosDeFavorables(ponentes_[orden_[i]].etiqueta(), ponentes_[orden_[i]].favorables(), orden_[i]));
    return r;
}

void JurimetriaPonentes::ponerElEnlace()
{
    if (orden_.size() <= 10)
        return;
    ponerEnlace(contenido_, enlace_,
                todos_ ? QStringLiteral("Ver sólo los primeros 10")
                       : QStringLiteral("Ver los ") + QString::number(orden_.size()) + QStringLiteral(" ponentes"),
                [this] { alternarTodos(); });
}

void JurimetriaPonentes::alternarTodos()
{
    todos_ = !todos_;
    if (!filas_)
        return;
    // Appends from the shown count to the end, or cuts back to the first ten rows.
    if (todos_)
        filas_->insertar(filas_->cuantas(), filasDe(filas_->cuantas(), orden_.size()));
    else
        filas_->quitar(10, filas_->cuantas());
    ponerElEnlace();
}

void JurimetriaPonentes::abrir(qsizetype fila, bool laBase)
{
    const JurimetriaPonente &p = ponentes_[filas_->datos(fila).registro];
    // Cases are keyed by the judge's code, else the judge's label.
    const ObjetoJson claves {{"Ponente", p.codigo().value_or(p.etiqueta())}};
    if (laBase)
        abrirLaBase(this, p.etiqueta(), p.favorables(), claves);
    else
        abrirFavorables(this, p.etiqueta(), p.favorables(), claves, p.cuantas());
}
