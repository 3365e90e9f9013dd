// Every number of the stand-in's jurimetrics is the count of the list it opens:
// each figure, trend point and year, category, ranking row, court, judge and map
// cell of every subject, with the keys the jurimetrics screen sends for it, against
// the total the case search answers for those keys.
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "servicio/busqueda_de_causas.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/jurimetria_de_prueba.h"
#include "servicio/material_del_compendio.h"

#include <QMap>
#include <QSet>
#include <QTest>

using lectura_de_cifras::favorablesDe;
using lectura_de_cifras::filtroDeLosCodigos;
using lectura_de_cifras::unidas;

namespace {

// Turns a ValorJson into its serialized text and decodes that as a Json, so that values built in
// code can be read by the same fromJson readers used on the service's answers.
Json leer(const ValorJson &v)
{
    return Json::decode(v.serializar());
}

ObjetoJson universo(const QString &unidad)
{
    return FiltroDeLaCifra::universoDe(unidad);
}

// Walks the figures of one answer and notes each number that differs from its list.
class Cotejo
{
public:
    // The screen's filter is kept for the life of the object. Every request built by pedido starts
    // from it, so each list is searched under the query the observatory answer was built for.
    explicit Cotejo(JurimetriaFiltro filtro) : filtro_(std::move(filtro)) {}

    // Runs the case search for the figure's keys and reads only the total. A figure fails when the
    // total differs from it, or when totalAlcanzaElTecho() reports a capped total. For example, a
    // figure of 12 whose list totals 11 appends "que: 12, la lista 11". vistas counts every
    // comparison, passed or failed.
    void cifra(const QString &que, qint64 numero, const ObjetoJson &claves)
    {
        const CausasResultado lista = CausasResultado::fromJson(leer(busqueda_de_causas::buscar(pedido(claves))));
        ++vistas;
        if (lista.totalAlcanzaElTecho() || lista.total() != numero)
            fallos.append(QStringLiteral("%1: %2, la lista %3").arg(que).arg(numero).arg(lista.total()));
    }

    // The list a figure opens holds only cases the query keeps.
    void dentroDeLaConsulta(const QString &que, const ObjetoJson &claves)
    {
        // The query's own cases, with no keys added, are fetched once on the first call and kept
        // for later calls. Membership is then tested by pointer address.
        if (!consulta_) {
            const QList<const compendio_de_prueba::Causa *> todas = busqueda_de_causas::coincidentes(pedido({}));
            consulta_.emplace(todas.cbegin(), todas.cend());
        }
        const QList<const compendio_de_prueba::Causa *> suyas = busqueda_de_causas::coincidentes(pedido(claves));
        // fuera is the number of cases in the figure's list that are missing from the query's own
        // set.
        const auto fuera = std::count_if(suyas.cbegin(), suyas.cend(), [this](const auto *c) { return !consulta_->contains(c); });
        if (fuera > 0)
            fallos.append(QStringLiteral("%1: %2 causas fuera de la consulta").arg(que).arg(fuera));
    }

    // Both members are public so that the test slots can read them after every walker has run. The
    // fila lambda in categorias also appends to fallos directly.
    int vistas = 0;
    QStringList fallos;

private:
    // The case search's request for the cases behind a figure, as the screen sends it.
    Json pedido(const ObjetoJson &claves) const
    {
        // The filter and keys go through FiltroDeLaCifra::deLaJurimetria with std::nullopt as the
        // third argument. The request is then set to exact mode and to the first page of 30. Only
        // the total is compared, so the page size does not bound the check. sinNulos drops null
        // fields before the request is re-read as Json.
        ObjetoJson p = FiltroDeLaCifra::deLaJurimetria(filtro_, claves, std::nullopt).peticion();
        p.fijar(QStringLiteral("Modo"), "exacta").fijar(QStringLiteral("Desde"), 0).fijar(QStringLiteral("Tope"), 30);
        return leer(p.sinNulos());
    }

    // Stays empty until dentroDeLaConsulta first runs.
    std::optional<QSet<const compendio_de_prueba::Causa *>> consulta_;
    JurimetriaFiltro filtro_;
};

// Comparables is always checked against its unit's universe. Each share is checked only when it
// applies. The favourable count adds acepta-demanda, the accepted count adds its own outcome codes
// through filtroDeLosCodigos with an empty second argument, and the cassation count adds
// SubioACasacion.
void cifras(Cotejo &c, const JurimetriaObservatorio &o)
{
    const ObjetoJson acepta {{"ResultadoDeLaDemanda", "acepta-demanda"}};
    c.cifra("Comparables", o.comparables(), universo(o.comparablesUnidad()));
    if (o.favorables().aplica())
        c.cifra("Favorables", favorablesDe(o.favorables()), unidas(universo(o.favorables().unidad()), acepta));
    if (o.aceptadas() && o.aceptadas()->aplica())
        c.cifra("Aceptadas", favorablesDe(*o.aceptadas()),
                unidas(universo(o.aceptadas()->unidad()), filtroDeLosCodigos(o.aceptadas()->codigos(), {})));
    if (o.subenACasacion().aplica())
        c.cifra("Casación", favorablesDe(o.subenACasacion()),
                unidas(universo(o.subenACasacion().unidad()), {{"SubioACasacion", true}}));
}

void tendencia(Cotejo &c, const JurimetriaObservatorio &o)
{
    // When the answer carries aceptadas, each year is counted among rulings only (EsSentencia).
    // Its accepted share is checked against the year's outcome codes passed as a list, and the
    // continue skips the other branch. Otherwise the year's total is the total of subenACasacion
    // under the year alone.
    for (const JurimetriaAnio &a : o.porAnio()) {
        const QString anio = QString::number(a.anio());
        const ObjetoJson delAnio {{"Anio", a.anio()}};
        if (o.aceptadas()) {
            // A year with no aceptadas value falls back to a default JurimetriaCifra, whose total
            // is still compared.
            const JurimetriaCifra aceptadas = a.aceptadas().value_or(JurimetriaCifra());
            c.cifra("Año " + anio, aceptadas.total(), unidas(delAnio, {{"EsSentencia", true}}));
            if (aceptadas.porciento()) {
                QList<ValorJson> codigos(aceptadas.codigos().cbegin(), aceptadas.codigos().cend());
                c.cifra("Aceptadas en " + anio, favorablesDe(aceptadas),
                        unidas(delAnio, {{"EsSentencia", true}, {"ResultadosDeLaDemanda", codigos}}));
            }
            continue;
        }
        c.cifra("Año " + anio, a.subenACasacion().total(), delAnio);
        if (a.favorables().porciento())
            c.cifra("Favorables en " + anio, favorablesDe(a.favorables()),
                    unidas(delAnio, {{"EsSentencia", true}, {"ResultadoDeLaDemanda", "acepta-demanda"}}));
        if (a.subenACasacion().porciento())
            c.cifra("Suben en " + anio, favorablesDe(a.subenACasacion()), unidas(delAnio, {{"SubioACasacion", true}}));
    }
}

// Code when present, else the label. This key groups and indexes categories in categorias and
// mapaDeCriterio.
QString claveDe(const JurimetriaGrupo &g)
{
    return g.codigo().value_or(g.etiqueta());
}

// Without its last "."-separated segment: the parent's code.
QString madreDe(const QString &codigo)
{
    // For example, "terminacion.despido-intempestivo" gives "terminacion". A code with no dot
    // gives an empty string.
    const qsizetype punto = codigo.lastIndexOf(u'.');
    return punto < 0 ? QString() : codigo.left(punto);
}

void categorias(Cotejo &c, const JurimetriaObservatorio &o)
{
    struct Entrada
    {
        qint64 cuantas = 0;
        QList<JurimetriaGrupo> hijas;
    };
    QMap<QString, Entrada> entradas;
    for (const JurimetriaGrupo &g : o.categorias()) {
        // A category marked madre() files under its parent's code and is kept as a child; any
        // other category files under its own key. Counts add up, so children "terminacion.a" with
        // 4 and "terminacion.b" with 3 give the entry "terminacion" 7 with two children.
        Entrada &e = entradas[g.madre() ? madreDe(g.codigo().value_or(QString())) : claveDe(g)];
        e.cuantas += g.cuantas();
        if (g.madre())
            e.hijas.append(g);
    }
    // A branch's own count replaces the summed one, but only for keys that already have an entry.
    // A branch without categories is not checked.
    for (const JurimetriaGrupo &r : o.ramas())
        if (entradas.contains(claveDe(r)))
            entradas[claveDe(r)].cuantas = r.cuantas();
    // A row's share is its count over the comparable cases: of those cases, never more
    // than all of them.
    auto fila = [&](const QString &clave, qint64 cuantas, const ObjetoJson &claves) {
        // Each row faces three checks: its count against its list, its list inside the query, and
        // its count no greater than comparables.
        c.cifra("Categoría " + clave, cuantas, claves);
        c.dentroDeLaConsulta("Categoría " + clave, claves);
        if (cuantas > o.comparables())
            c.fallos.append(QStringLiteral("Categoría %1: %2 de %3 comparables").arg(clave).arg(cuantas).arg(o.comparables()));
    };
    for (auto it = entradas.cbegin(); it != entradas.cend(); ++it) {
        // A parent row takes the universe of its first child's unit. An entry without children
        // uses the universe of an empty unit.
        const ObjetoJson u = universo(it->hijas.isEmpty() ? QString() : it->hijas.first().unidad());
        fila(it.key(), it->cuantas, unidas(u, {{"Categoria", it.key()}}));
        for (const JurimetriaGrupo &h : it->hijas)
            fila(claveDe(h), h.cuantas(), unidas(universo(h.unidad()), {{"Categoria", *h.codigo()}}));
    }
}

void rankings(Cotejo &c, const JurimetriaObservatorio &o)
{
    // Outcome rows without a code, or coded no-consta, are skipped. Cassation rows are skipped
    // altogether when noAplica lists enCasacion, and each row's code goes as a one-element list
    // under EstadoDeCasacion.
    for (const JurimetriaGrupo &g : o.resultado())
        if (g.codigo() && *g.codigo() != u"no-consta")
            c.cifra("Resultado " + *g.codigo(), g.cuantas(), unidas(universo(g.unidad()), {{"ResultadoDeLaDemanda", *g.codigo()}}));
    if (!o.noAplica().contains(u"enCasacion"))
        for (const JurimetriaGrupo &g : o.enCasacion())
            if (g.codigo() && *g.codigo() != u"no-consta")
                c.cifra("En casación " + *g.codigo(), g.cuantas(),
                        unidas(universo(g.unidad()), {{"EstadoDeCasacion", QList<ValorJson> {*g.codigo()}}}));
}

// The favourable share of a court or a judge and its base.
void favorables(Cotejo &c, const QString &que, const JurimetriaCifra &f, const ObjetoJson &suyas)
{
    // A row with no base is not checked. Otherwise the base is compared with rulings on the
    // merits, meaning those that accept or deny the claim, and the favourable count is compared
    // with acepta-demanda only when a share is given.
    if (f.base() < 1)
        return;
    const ObjetoJson u = unidas(universo(f.unidad()), suyas);
    if (f.porciento())
        c.cifra(que + " favorables", favorablesDe(f), unidas(u, {{"ResultadoDeLaDemanda", "acepta-demanda"}}));
    c.cifra(que + " con fallo de fondo", f.base(),
            unidas(u, {{"ResultadosDeLaDemanda", QList<ValorJson> {"acepta-demanda", "niega-demanda"}}}));
}

void tribunalesYPonentes(Cotejo &c, const JurimetriaObservatorio &o)
{
    // Courts are keyed by judicatura together with etapa.
    if (!o.noAplica().contains(u"porTribunal"))
        for (const JurimetriaTribunal &t : o.porTribunal())
            favorables(c, t.judicatura(), t.favorables(), {{"Judicatura", t.judicatura()}, {"Etapa", t.etapa()}});
    // Per-judge rows are checked only when the answer has no judge map. When it has one, each
    // nonzero cell is checked instead, filtered by its judge and by its codes and sense.
    if (o.mapaDePonentes().isEmpty())
        for (const JurimetriaPonente &p : o.porPonente())
            favorables(c, p.etiqueta(), p.favorables(), {{"Ponente", p.codigo().value_or(p.etiqueta())}});
    for (const JurimetriaCeldaDePonente &x : o.mapaDePonentes())
        if (x.cuantas() > 0)
            c.cifra(x.ponente() + " · " + x.sentido(), x.cuantas(),
                    unidas(unidas(universo(x.unidad()), {{"Ponente", x.ponente()}}), filtroDeLosCodigos(x.codigos(), x.sentido())));
}

// The criterion map's rows: groups of categories, with the branch's own cell when the
// answer has one, else the sum of its categories; and each category under it.
void mapaDeCriterio(Cotejo &c, const JurimetriaObservatorio &o)
{
    // sentidos keeps the senses in first-seen order. hijas maps each row key to its categories: a
    // cell whose indexed category is madre() goes under its parent's code, and an unindexed
    // category stays under its own name.
    QHash<QString, JurimetriaGrupo> indice;
    for (const JurimetriaGrupo &g : o.categorias())
        indice.insert(claveDe(g), g);
    QStringList sentidos, claves;
    QMap<QString, QStringList> hijas;
    for (const JurimetriaCelda &x : o.mapa()) {
        if (!sentidos.contains(x.sentido()))
            sentidos.append(x.sentido());
        const auto g = indice.constFind(x.categoria());
        const QString clave = g != indice.cend() && g->madre() ? madreDe(x.categoria()) : x.categoria();
        if (!hijas[clave].contains(x.categoria()))
            hijas[clave].append(x.categoria());
    }
    // Returns the first cell matching both category and sense, or nullptr when none matches.
    auto primera = [](const QList<JurimetriaCelda> &celdas, const QString &categoria, const QString &s) -> const JurimetriaCelda * {
        for (const JurimetriaCelda &x : celdas)
            if (x.categoria() == categoria && x.sentido() == s)
                return &x;
        return nullptr;
    };
    const ObjetoJson sentencia {{"EsSentencia", true}};
    for (auto it = hijas.cbegin(); it != hijas.cend(); ++it)
        for (const QString &s : std::as_const(sentidos)) {
            // A row's count is the branch's own cell when the answer has one, else the sum of its
            // categories' cells for that sense. For example, with no branch cell, cells of 2 and 5
            // give 7. Outcome codes come only from the branch cell; a summed row passes an empty
            // list.
            const JurimetriaCelda *origen = primera(o.mapaDeRamas(), it.key(), s);
            qint64 n = 0;
            if (origen)
                n = origen->cuantas();
            else
                for (const QString &k : it.value())
                    if (const JurimetriaCelda *x = primera(o.mapa(), k, s))
                        n += x->cuantas();
            if (n > 0)
                c.cifra("Mapa " + it.key() + " · " + s, n,
                        unidas(unidas(sentencia, {{"Categoria", it.key()}}), filtroDeLosCodigos(origen ? origen->codigos() : QStringList(), s)));
            // Each category is also checked alone, with CategoriaSinRamas set, and only when its
            // cell is nonzero.
            for (const QString &k : it.value())
                if (const JurimetriaCelda *x = primera(o.mapa(), k, s); x && x->cuantas() > 0)
                    c.cifra("Mapa " + k + " · " + s, x->cuantas(),
                            unidas(unidas(sentencia, {{"Categoria", k}, {"CategoriaSinRamas", true}}), filtroDeLosCodigos(x->codigos(), s)));
        }
}

} // namespace

class PruebaCifrasDeJurimetria : public QObject
{
    Q_OBJECT

private slots:
    void cadaCifraCuentaLaListaQueAbre_data()
    {
        QTest::addColumn<QString>("materia");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("resultado");
        // Six subjects, each with no filter and again with the year 2018; the last row adds a
        // chosen outcome.
        for (const char *m : {"36", "12", "18", "100", "27", "14"}) {
            QTest::newRow(m) << m << QString() << QString();
            // A filter of the query stays under every list.
            QTest::newRow(QByteArray(m).append(" en 2018").constData()) << m << "2018" << QString();
        }
        // A figure's outcome replaces the query's own.
        QTest::newRow("36 que niegan") << "36" << QString() << "niega-demanda";
    }

    void cadaCifraCuentaLaListaQueAbre()
    {
        QFETCH(QString, materia);
        QFETCH(QString, anio);
        QFETCH(QString, resultado);
        // The same filtro builds the observatory request and drives Cotejo, so the figures and
        // their lists share one query.
        const JurimetriaFiltro filtro({}, FiltrosPuestos({.resultadoDeLaDemanda = resultado, .anio = anio, .materia = materia}), false);
        const std::optional<ValorJson> data = jurimetria_de_prueba::observatorio(leer(filtro.cuerpo()), {});
        QVERIFY(data);
        const JurimetriaObservatorio o = JurimetriaObservatorio::fromJson(leer(*data));
        QCOMPARE(o.materia(), materia);
        QVERIFY(o.comparables() > 0);

        Cotejo c(filtro);
        cifras(c, o);
        tendencia(c, o);
        categorias(c, o);
        rankings(c, o);
        tribunalesYPonentes(c, o);
        mapaDeCriterio(c, o);
        // All failures are reported together, one per line.
        QVERIFY2(c.fallos.isEmpty(), qPrintable(c.fallos.join(u'\n')));
        // Every kind of number was there to compare.
        QVERIFY(c.vistas > 20);
        QVERIFY(!o.mapa().isEmpty());
        QVERIFY(!o.categorias().isEmpty());
    }

    // Under a category chosen, or with other filters besides, the categories and branches
    // count the cases the query keeps: each row within the comparable cases, and the
    // count of the list it opens.
    void categoriasDeLaConsulta_data()
    {
        QTest::addColumn<QString>("materia");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("anio");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("texto");
        // One row for every category of every subject in material_del_compendio, followed by four
        // rows that combine a category with a year, an outcome or a text.
        for (const material_del_compendio::Materia &m : material_del_compendio::materias())
            for (const material_del_compendio::Categoria &cat : m.categorias)
                QTest::newRow(qPrintable(m.codigo + u' ' + cat.valor)) << m.codigo << cat.valor << QString() << QString() << QString();
        QTest::newRow("36 despido intempestivo en 2019")
            << "36" << "terminacion.despido-intempestivo" << "2019" << QString() << QString();
        QTest::newRow("36 terminación que niegan") << "36" << "terminacion" << QString() << "niega-demanda" << QString();
        QTest::newRow("14 alimentos en 2020") << "14" << "alimentos" << "2020" << QString() << QString();
        QTest::newRow("12 obligaciones, «contrato»") << "12" << "obligaciones" << QString() << QString() << "contrato";
    }

    void categoriasDeLaConsulta()
    {
        QFETCH(QString, materia);
        QFETCH(QString, categoria);
        QFETCH(QString, anio);
        QFETCH(QString, resultado);
        QFETCH(QString, texto);
        const JurimetriaFiltro filtro(
            texto, FiltrosPuestos({.categoria = categoria, .resultadoDeLaDemanda = resultado, .anio = anio, .materia = materia}), false);
        const JurimetriaObservatorio o = JurimetriaObservatorio::fromJson(leer(*jurimetria_de_prueba::observatorio(leer(filtro.cuerpo()), {})));
        Cotejo c(filtro);
        categorias(c, o);
        mapaDeCriterio(c, o);
        // The criterion map's rows are of the query's cases too.
        for (const QList<JurimetriaCelda> &celdas : {o.mapa(), o.mapaDeRamas()})
            for (const JurimetriaCelda &x : celdas)
                c.dentroDeLaConsulta("Mapa " + x.categoria(), {{"EsSentencia", true}, {"Categoria", x.categoria()}});
        QVERIFY2(c.fallos.isEmpty(), qPrintable(c.fallos.join(u'\n')));
    }

    // A selection of cases none of which has a ruling yet has a duration box without a
    // number: the adoptions of family law, still in process.
    void sinDuracionConocida()
    {
        // Only the figures of cifras are compared here; this selection has no mean duration.
        const JurimetriaFiltro filtro({}, FiltrosPuestos({.categoria = QStringLiteral("adopcion"), .materia = QStringLiteral("14")}), false);
        const JurimetriaObservatorio o = JurimetriaObservatorio::fromJson(leer(*jurimetria_de_prueba::observatorio(leer(filtro.cuerpo()), {})));
        QVERIFY(o.comparables() > 0);
        QVERIFY(o.aplica());
        QVERIFY(!o.duracionMediaAnios());
        Cotejo c(filtro);
        cifras(c, o);
        QVERIFY2(c.fallos.isEmpty(), qPrintable(c.fallos.join(u'\n')));
    }

    // A court or a judge with too few rulings on the merits has no share, and says why.
    void pocasSentenciasNoDanPorcentaje()
    {
        int sinPorcentaje = 0;
        for (const char *materia : {"36", "12", "18", "27"}) {
            const JurimetriaFiltro filtro({}, FiltrosPuestos({.materia = materia}), false);
            const JurimetriaObservatorio o = JurimetriaObservatorio::fromJson(leer(*jurimetria_de_prueba::observatorio(leer(filtro.cuerpo()), {})));
            QList<JurimetriaCifra> filas;
            for (const JurimetriaTribunal &t : o.porTribunal())
                filas.append(t.favorables());
            for (const JurimetriaPonente &p : o.porPonente())
                filas.append(p.favorables());
            for (const JurimetriaCifra &f : std::as_const(filas)) {
                // A share is present exactly when the base is 3 or more. A base of 1 or 2 must
                // carry a reason, and at least one such row must appear across the four subjects.
                QCOMPARE(f.porciento().has_value(), f.base() >= 3);
                if (f.base() > 0 && !f.porciento()) {
                    QVERIFY(f.porQueNoHayPorciento());
                    ++sinPorcentaje;
                }
            }
        }
        QVERIFY(sinPorcentaje > 0);
    }
};

QTEST_GUILESS_MAIN(PruebaCifrasDeJurimetria)
#include "prueba_cifras_de_jurimetria.moc"
