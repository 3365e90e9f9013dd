#include "app_quira/pantallas/jurimetria/rankings.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"

#include <QVBoxLayout>

#include <algorithm>

using lectura_de_cifras::redondo;
using lectura_de_cifras::unidas;

namespace rankings {

namespace {

bool conMadre(const JurimetriaGrupo &g)
{
    return g.madre() && !g.madre()->isEmpty();
}

QString claveDe(const JurimetriaGrupo &g)
{
    return g.codigo().value_or(g.etiqueta());
}

} // namespace

QList<GrupoDeCategorias> agrupar(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas)
{
    QList<GrupoDeCategorias> grupos;
    QHash<QString, qsizetype> indice;
    for (const JurimetriaGrupo &g : categorias) {
        QString clave;
        if (!conMadre(g)) {
            clave = claveDe(g);
        } else {
            const QString codigo = g.codigo().value_or(QString());
            const qsizetype punto = codigo.lastIndexOf(u'.');
            clave = punto < 0 ? QString() : codigo.left(punto);
        }
        auto it = indice.constFind(clave);
        if (it == indice.constEnd()) {
            it = indice.insert(clave, grupos.size());
            grupos.append({clave, 0, {}, {}});
        }
        GrupoDeCategorias &e = grupos[*it];
        if (e.nombre.isEmpty())
            e.nombre = conMadre(g) ? *g.madre() : g.etiqueta();
        e.cuantas += g.cuantas();
        if (conMadre(g))
            e.hijas.append(g);
    }
    QHash<QString, qint64> deLasRamas;
    for (const JurimetriaGrupo &r : ramas)
        deLasRamas.insert(claveDe(r), r.cuantas());
    for (GrupoDeCategorias &e : grupos)
        if (const auto it = deLasRamas.constFind(e.codigo); it != deLasRamas.constEnd())
            e.cuantas = *it;
    grupos.removeIf([](const GrupoDeCategorias &e) { return e.cuantas <= 0; });
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.cuantas > b.cuantas; });
    return grupos;
}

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

QString nombreDelTribunal(const JurimetriaTribunal &t)
{
    const QString base = t.corto() && !t.corto()->isEmpty() ? *t.corto()
        : !t.etiqueta().isEmpty()                           ? t.etiqueta()
                                                            : t.judicatura();
    if (t.cantonNombre().isEmpty() || formato::sinTildes(base).contains(formato::sinTildes(t.cantonNombre())))
        return base;
    return base + QStringLiteral(" · ") + t.cantonNombre();
}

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

const auto universoDe = &FiltroDeLaCifra::universoDe;

QString porcientoDe(qint64 n, qint64 de)
{
    return QString::number(redondo(double(n) / double(de) * 100.0)) + u'%';
}

QWidget *leyendaPequena(const QString &texto)
{
    return new TextoAcotado(texto, Letra::manrope(11.5, {.alto = 1.35, .color = &Colores::textoApagado, .peso = 600}));
}

// The link that shows all the rows or only the first ones.
QWidget *enlaceDeTodas(const QString &verTodas, bool todas, QString primeras, std::function<void()> alternar)
{
    return new EnlaceCentrado(todas ? primeras : verTodas, std::move(alternar), 13, 4);
}

// Replaces what a section shows.
void reponer(QVBoxLayout *capa, QWidget *&armado, QWidget *nuevo)
{
    if (armado) {
        capa->removeWidget(armado);
        armado->deleteLater();
        armado->hide();
    }
    armado = nuevo;
    capa->addWidget(nuevo);
}

// The row of a court or a judge, with its keys.
FilaDeCifra *filaDeFavorables(SeccionDeJurimetria *seccion, const QString &nombre, const JurimetriaCifra &f,
                              const ObjetoJson &claves, const QString &finDelSubtitulo)
{
    DatosDeFila d;
    d.nombre = nombre;
    d.fraccion = f.porciento().value_or(0) / 100.0;
    d.porciento = lectura_de_cifras::comoPorciento(f).value_or(QStringLiteral("—"));
    const qint64 favorables = lectura_de_cifras::favorablesDe(f);
    d.cuenta = f.porciento() ? QString::number(favorables) : QStringLiteral("—");
    d.base = f.base();
    d.cuentaEsEnlace = f.porciento().has_value();
    d.explicacion = f.porQueNoHayPorciento();
    d.conAbrir = true;
    d.conAbrirLaBase = true;
    auto *fila = new FilaDeCifra(d);
    const QString unidad = f.unidad().isEmpty() ? QStringLiteral("sentencias") : f.unidad();
    const QString tituloBase = nombre + QStringLiteral(" · con fallo de fondo");
    const QString subBase = QString::number(f.base()) + u' ' + unidad + QStringLiteral(" que aceptan o niegan la demanda");
    const ObjetoJson clavesBase = unidas(unidas(universoDe(f.unidad()), claves),
                                         {{"ResultadosDeLaDemanda", QList<ValorJson> {"acepta-demanda", "niega-demanda"}}});
    auto abrirLaBase = [seccion, tituloBase, subBase, clavesBase] { emit seccion->abrirCifra(tituloBase, subBase, clavesBase); };
    QObject::connect(fila, &FilaDeCifra::abrirLaBase, seccion, abrirLaBase);
    if (!f.porciento()) {
        QObject::connect(fila, &FilaDeCifra::abrir, seccion, abrirLaBase);
    } else {
        const QString titulo = nombre + QStringLiteral(" · favorables");
        const QString sub = QString::number(favorables) + QStringLiteral(" favorables de ") + QString::number(f.base())
            + QStringLiteral(" con fallo de fondo · ") + finDelSubtitulo + QStringLiteral(" sentencias en total");
        const ObjetoJson c = unidas(unidas(universoDe(f.unidad()), claves), {{"ResultadoDeLaDemanda", "acepta-demanda"}});
        QObject::connect(fila, &FilaDeCifra::abrir, seccion, [seccion, titulo, sub, c] { emit seccion->abrirCifra(titulo, sub, c); });
    }
    return fila;
}

} // namespace

QList<FilaDeCifra *> SeccionDeFilas::filas() const
{
    QList<FilaDeCifra *> r;
    for (FilaDeCifra *f : findChildren<FilaDeCifra *>())
        if (!f->isHidden() && f->parentWidget() && !f->parentWidget()->isHidden())
            r.append(f);
    return r;
}

// ---- Categories ----

JurimetriaCategorias::JurimetriaCategorias(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas,
                                           qint64 comparables, QWidget *parent)
    : SeccionDeFilas(parent), grupos_(rankings::agrupar(categorias, ramas)), comparables_(comparables)
{
    auto *cuerpo = new QWidget;
    contenido_ = capas::columna(cuerpo, 12);
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Categorías más litigadas"), cuerpo));
    armar();
}

void JurimetriaCategorias::alternarTodas()
{
    todas_ = !todas_;
    armar();
}

void JurimetriaCategorias::alternar(const QString &codigo)
{
    if (!desplegadas_.remove(codigo))
        desplegadas_.insert(codigo);
    armar();
}

void JurimetriaCategorias::armar()
{
    if (grupos_.isEmpty()) {
        reponer(contenido_, armado_, new Esqueleto(4));
        return;
    }
    const qint64 max = std::max<qint64>(1, grupos_.first().cuantas);
    auto porcientoDeComparables = [this](qint64 n) {
        return comparables_ < 1 ? QStringLiteral("—") : porcientoDe(n, comparables_);
    };
    QList<FilaDeCifra *> filas;
    const qsizetype hasta = todas_ ? grupos_.size() : std::min<qsizetype>(10, grupos_.size());
    for (qsizetype i = 0; i < hasta; ++i) {
        const rankings::GrupoDeCategorias &g = grupos_[i];
        DatosDeFila d;
        d.nombre = g.nombre;
        d.fraccion = double(g.cuantas) / double(max);
        d.porciento = porcientoDeComparables(g.cuantas);
        d.cuenta = formato::miles(g.cuantas);
        d.cuentaEsEnlace = true;
        d.alinear = true;
        d.conAbrir = true;
        const bool desplegada = desplegadas_.contains(g.codigo);
        if (!g.hijas.isEmpty()) {
            d.conDesplegar = true;
            d.desplegada = desplegada;
        }
        auto *fila = new FilaDeCifra(d);
        const QString titulo = g.nombre, sub = QString::number(g.cuantas) + QStringLiteral(" sentencias");
        const ObjetoJson claves = unidas(universoDe(g.hijas.isEmpty() ? QString() : g.hijas.first().unidad()),
                                         {{"Categoria", g.codigo}});
        connect(fila, &FilaDeCifra::abrir, this, [this, titulo, sub, claves] { emit abrirCifra(titulo, sub, claves); });
        const QString codigo = g.codigo;
        connect(fila, &FilaDeCifra::desplegar, this, [this, codigo] { alternar(codigo); });
        filas.append(fila);
        if (!desplegada)
            continue;
        QList<JurimetriaGrupo> hijas = g.hijas;
        hijas.removeIf([](const JurimetriaGrupo &h) { return h.cuantas() <= 0; });
        std::stable_sort(hijas.begin(), hijas.end(), [](const auto &a, const auto &b) { return a.cuantas() > b.cuantas(); });
        for (const JurimetriaGrupo &h : std::as_const(hijas)) {
            DatosDeFila dh;
            dh.nombre = h.etiqueta();
            dh.fraccion = double(h.cuantas()) / double(max);
            dh.porciento = porcientoDeComparables(h.cuantas());
            dh.cuenta = formato::miles(h.cuantas());
            dh.cuentaEsEnlace = true;
            dh.hija = true;
            dh.conAbrir = h.codigo().has_value();
            auto *hija = new FilaDeCifra(dh);
            if (h.codigo()) {
                const QString t = h.etiqueta(), s = QString::number(h.cuantas()) + QStringLiteral(" sentencias");
                const ObjetoJson c = unidas(universoDe(h.unidad()), {{"Categoria", *h.codigo()}});
                connect(hija, &FilaDeCifra::abrir, this, [this, t, s, c] { emit abrirCifra(t, s, c); });
            }
            filas.append(hija);
        }
    }
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 8);
    capa->addWidget(FilaDeCifra::filas(filas));
    if (grupos_.size() > 10)
        capa->addWidget(enlaceDeTodas(QStringLiteral("Ver las ") + QString::number(grupos_.size()) + QStringLiteral(" categorías"),
                                      todas_, QStringLiteral("Ver sólo las primeras 10"), [this] { alternarTodas(); }));
    reponer(contenido_, armado_, w);
}

// ---- Outcome rankings ----

JurimetriaRanking::JurimetriaRanking(const QString &titulo, const QList<JurimetriaGrupo> &todos, bool deCasacion,
                                     QWidget *parent)
    : SeccionDeFilas(parent)
{
    QList<JurimetriaGrupo> grupos = todos;
    grupos.removeIf([](const JurimetriaGrupo &g) { return g.codigo() == u"no-consta" || g.cuantas() < 1; });
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.cuantas() > b.cuantas(); });
    QWidget *contenido;
    if (grupos.isEmpty()) {
        contenido = new Esqueleto(4);
    } else {
        const qint64 max = std::max<qint64>(1, grupos.first().cuantas());
        qint64 total = 0;
        for (const JurimetriaGrupo &g : std::as_const(grupos))
            total += g.cuantas();
        QList<FilaDeCifra *> filas;
        for (const JurimetriaGrupo &g : std::as_const(grupos)) {
            DatosDeFila d;
            d.nombre = g.texto();
            d.fraccion = double(g.cuantas()) / double(max);
            d.porciento = porcientoDe(g.cuantas(), total == 0 ? 1 : total);
            d.cuenta = formato::miles(g.cuantas());
            d.cuentaEsEnlace = true;
            d.conAbrir = g.codigo() && !g.codigo()->isEmpty();
            auto *fila = new FilaDeCifra(d);
            if (d.conAbrir) {
                const QString t = titulo + QStringLiteral(" · ") + g.texto();
                const QString s = formato::miles(g.cuantas()) + u' ' + (g.unidad().isEmpty() ? QStringLiteral("sentencias") : g.unidad());
                const ObjetoJson c = unidas(universoDe(g.unidad()),
                                            deCasacion ? ObjetoJson {{"EstadoDeCasacion", QList<ValorJson> {*g.codigo()}}}
                                                       : ObjetoJson {{"ResultadoDeLaDemanda", *g.codigo()}});
                connect(fila, &FilaDeCifra::abrir, this, [this, t, s, c] { emit abrirCifra(t, s, c); });
            }
            filas.append(fila);
        }
        contenido = FilaDeCifra::filas(filas);
    }
    capas::columna(this)->addWidget(seccion::bloque(titulo, contenido));
}

// ---- Courts ----

JurimetriaTribunales::JurimetriaTribunales(const QList<JurimetriaTribunal> &tribunales, const QString &favorablesA,
                                           QWidget *parent)
    : SeccionDeFilas(parent)
{
    QList<JurimetriaTribunal> instancia, apelacion, casacion;
    for (const JurimetriaTribunal &t : tribunales) {
        if (t.favorables().base() <= 0)
            continue;
        (t.esCasacion() ? casacion : t.esApelacion() ? apelacion : instancia).append(t);
    }
    const std::pair<QString, QList<JurimetriaTribunal> *> todos[] = {
        {QStringLiteral("En instancia · fallos favorables ") + favorablesA, &instancia},
        {QStringLiteral("En apelación · favorables, según el tribunal de origen"), &apelacion},
        {QStringLiteral("En casación · favorables, según el tribunal de origen"), &casacion}};
    for (const auto &[titulo, lista] : todos) {
        if (lista->isEmpty())
            continue;
        std::stable_sort(lista->begin(), lista->end(), rankings::porFavorables);
        grupos_.append({titulo, *lista});
    }
    auto *cuerpo = new QWidget;
    contenido_ = capas::columna(cuerpo);
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Resultado por tribunal"), cuerpo));
    armar();
}

void JurimetriaTribunales::alternarGrupo(const QString &titulo)
{
    if (!enteros_.remove(titulo))
        enteros_.insert(titulo);
    armar();
}

void JurimetriaTribunales::armar()
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 0);
    bool primero = true;
    for (const auto &[titulo, lista] : std::as_const(grupos_)) {
        if (!primero)
            capa->addSpacing(16);
        primero = false;
        capa->addWidget(leyendaPequena(titulo));
        capa->addSpacing(9);
        const bool entero = enteros_.contains(titulo);
        QList<FilaDeCifra *> filas;
        for (qsizetype i = 0; i < lista.size() && (entero || i < 10); ++i) {
            const JurimetriaTribunal &t = lista[i];
            filas.append(filaDeFavorables(this, rankings::nombreDelTribunal(t), t.favorables(),
                                          {{"Judicatura", t.judicatura()}, {"Etapa", t.etapa()}},
                                          QString::number(t.favorables().total())));
        }
        capa->addWidget(FilaDeCifra::filas(filas));
        if (lista.size() > 10) {
            const QString t = titulo;
            capa->addWidget(enlaceDeTodas(QStringLiteral("Ver los ") + QString::number(lista.size()) + QStringLiteral(" tribunales"),
                                          entero, QStringLiteral("Ver sólo los primeros 10"), [this, t] { alternarGrupo(t); }));
        }
    }
    reponer(contenido_, armado_, w);
}

// ---- Judges ----

JurimetriaPonentes::JurimetriaPonentes(const QList<JurimetriaPonente> &ponentes, const QString &favorablesA, QWidget *parent)
    : SeccionDeFilas(parent), vacia_(ponentes.isEmpty()), favorablesA_(favorablesA)
{
    ponentes_ = ponentes;
    ponentes_.removeIf([](const JurimetriaPonente &p) { return p.favorables().base() <= 0; });
    std::stable_sort(ponentes_.begin(), ponentes_.end(), [](const JurimetriaPonente &a, const JurimetriaPonente &b) {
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
    if (!vacia_ && ponentes_.isEmpty()) {
        hide(); // judges, none with a base: nothing to show
        return;
    }
    auto *cuerpo = new QWidget;
    auto *columna = capas::columna(cuerpo, 9);
    columna->addWidget(leyendaPequena(QStringLiteral("Fallos favorables ") + favorablesA_));
    contenido_ = new QVBoxLayout;
    contenido_->setContentsMargins(0, 0, 0, 0);
    columna->addLayout(contenido_);
    capa->addWidget(seccion::bloque(QStringLiteral("Resultado por ponente"), cuerpo));
    armar();
}

void JurimetriaPonentes::alternarTodos()
{
    todos_ = !todos_;
    armar();
}

void JurimetriaPonentes::armar()
{
    if (vacia_) {
        reponer(contenido_, armado_, new Esqueleto(4));
        return;
    }
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 8);
    QList<FilaDeCifra *> filas;
    for (qsizetype i = 0; i < ponentes_.size() && (todos_ || i < 10); ++i) {
        const JurimetriaPonente &p = ponentes_[i];
        filas.append(filaDeFavorables(this, p.etiqueta(), p.favorables(), {{"Ponente", p.codigo().value_or(p.etiqueta())}},
                                      QString::number(p.cuantas())));
    }
    capa->addWidget(FilaDeCifra::filas(filas));
    if (ponentes_.size() > 10)
        capa->addWidget(enlaceDeTodas(QStringLiteral("Ver los ") + QString::number(ponentes_.size()) + QStringLiteral(" ponentes"),
                                      todos_, QStringLiteral("Ver sólo los primeros 10"), [this] { alternarTodos(); }));
    reponer(contenido_, armado_, w);
}
