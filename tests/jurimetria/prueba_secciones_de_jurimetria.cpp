#include "app_quira/pantallas/jurimetria/cifras.h"
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/common/json.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QTest>

#include <memory>

namespace {

template <typename T>
QList<T> lista(const QByteArray &json)
{
    QList<T> r;
    for (const Json &a : Json::decode("{\"l\":" + json + '}').lista(u"l"))
        r.append(T::fromJson(a));
    return r;
}

JurimetriaObservatorio observatorio(const QByteArray &json)
{
    return JurimetriaObservatorio::fromJson(Json::decode(json));
}

// What a section asked to open.
struct Abierta
{
    QString titulo, subtitulo;
    QByteArray claves;
};

} // namespace

// The sections of the jurimetrics body on small fixtures.
class PruebaSeccionesDeJurimetria : public QObject
{
    Q_OBJECT

    std::unique_ptr<VentanaDePrueba> ventana_;
    QList<Abierta> abiertas_;

    template <typename S>
    S *mostrar(S *seccion, int ancho = 1280)
    {
        abiertas_.clear();
        connect(seccion, &SeccionDeJurimetria::abrirCifra, this,
                [this](const QString &t, const QString &s, const ObjetoJson &c) { abiertas_.append({t, s, c.serializar()}); });
        ventana_ = std::make_unique<VentanaDePrueba>(seccion, QSize(ancho, 900));
        return seccion;
    }
    static QStringList textos(QWidget *w)
    {
        QStringList r;
        for (TextoAcotado *t : w->findChildren<TextoAcotado *>())
            if (t->isVisibleTo(w))
                r.append(t->texto());
        return r;
    }
    static EnlaceCentrado *enlace(QWidget *w)
    {
        for (EnlaceCentrado *e : w->findChildren<EnlaceCentrado *>())
            if (e->isVisibleTo(w))
                return e;
        return nullptr;
    }

private slots:
    void cleanup() { ventana_.reset(); }

    void cifras_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<int>("porFila");
        QTest::newRow("sólo comparables")
            << QByteArray(R"({"Comparables":3,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false},"DuracionMedia":{"Aplica":false}})")
            << 900 << QStringList {"Comparables"} << 1;
        QTest::newRow("cuatro de dos en dos")
            << QByteArray(R"({"Comparables":3,"Favorables":{},"SubenACasacion":{},"DuracionMediaAnios":2.5})") << 900
            << QStringList {"Comparables", "Favorables", "Duración", "Casación"} << 2;
        QTest::newRow("cinco anchas") << QByteArray(R"({"Comparables":3,"Favorables":{},"Aceptadas":{},"SubenACasacion":{}})") << 1100
                                      << QStringList {"Comparables", "Favorables", "Aceptadas", "Duración", "Casación"} << 5;
    }
    void cifras()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, ancho);
        QFETCH(QStringList, etiquetas);
        QFETCH(int, porFila);
        auto *c = mostrar(new JurimetriaCifras(observatorio(json)), ancho);
        QCOMPARE(c->etiquetas(), etiquetas);
        QCOMPARE(c->porFila(), porFila);
        if (etiquetas.size() == 5 && porFila == 2)
            QCOMPARE(c->cajas().last()->width(), c->width());
    }

    void cincoDeDosEnDos()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(R"({"Comparables":3,"Favorables":{},"Aceptadas":{},"SubenACasacion":{}})")), 900);
        QCOMPARE(c->porFila(), 2);
        QTRY_COMPARE(c->cajas().last()->width(), c->width()); // the odd one fills its row
    }

    void cifraSinPorciento()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(
            R"({"Comparables":1234,"ComparablesUnidad":"causas","Favorables":{"Base":40,"Total":50,"Unidad":"sentencias"},"DuracionMedia":{"Aplica":true}})")));
        QVERIFY(textos(c).contains(QStringLiteral("no consta")));
        QVERIFY(textos(c).contains(QStringLiteral("sobre 40 de 50 sentencias")));
        QVERIFY(textos(c).contains(QStringLiteral("—"))); // the duration without a value
        auto *favorables = qobject_cast<Pulsable *>(c->cajas().at(1));
        QVERIFY(favorables);
        QCOMPARE(favorables->etiqueta(), QStringLiteral("Ver las causas de Favorables"));
        favorables->tocar();
        QCOMPARE(abiertas_.size(), 1);
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("0 de 40 con fallo de fondo"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"ResultadoDeLaDemanda":"acepta-demanda"})"));
        QVERIFY(!qobject_cast<Pulsable *>(c->cajas().at(2))); // no duration: nothing to open
        qobject_cast<Pulsable *>(c->cajas().at(0))->tocar();
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("1.234 causas"));
        QCOMPARE(abiertas_[1].claves, QByteArray("{}"));
    }

    void duracion()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(R"({"Comparables":2,"ComparablesUnidad":"sentencias","DuracionMediaAnios":2.5,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false}})")));
        QVERIFY(textos(c).contains(QStringLiteral("2.5 a")));
        qobject_cast<Pulsable *>(c->cajas().at(1))->tocar();
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Duración media de la causa"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"TieneDuracion":true})"));
    }

    void tendencia()
    {
        const auto anios = lista<JurimetriaAnio>(R"([{"Anio":2017,"Favorables":{"Porciento":40,"Base":5}},
            {"Anio":2018,"Favorables":{}},{"Anio":2019,"Favorables":{"Porciento":60,"Base":5}},{"Anio":2020,"Favorables":{"Porciento":10}},
            {"Anio":2021,"Favorables":{"Porciento":20}},{"Anio":2022,"Favorables":{"Porciento":30}},
            {"Anio":2023,"Favorables":{"Porciento":50},"SubenACasacion":{"Total":7}}])");
        auto *t = mostrar(new JurimetriaTendencia(anios, false, QStringLiteral("al actor")), 400);
        QVERIFY(t->grafico());
        QCOMPARE(t->titulo(), QStringLiteral("Tendencia de fallos favorables · 2017–2023"));
        QCOMPARE(t->grafico()->columnas().size(), 7); // every year stays tappable
        QCOMPARE(t->grafico()->puntos().size(), 6);   // the broken year has no point
        t->grafico()->columnas().last()->tocar();
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Año 2023"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("7 causas"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"Anio":2023})"));
        QCOMPARE(t->grafico()->columnas().last()->etiqueta(), QStringLiteral("2023 · ver las 7 causas"));
        t->grafico()->puntos().first()->tocar();
        QCOMPARE(abiertas_[1].titulo, QStringLiteral("Favorables al actor · 2017"));
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("40% de 5 causas"));
        // Painted once per width and colours.
        t->grafico()->repaint();
        t->grafico()->repaint();
        const int veces = t->grafico()->vecesPintado();
        QCOMPARE(veces, 1);
        ventana_->marco.resize(700, 900);
        QTRY_COMPARE(t->grafico()->vecesPintado(), 2);
    }

    void tendenciaDeUnAnio()
    {
        const auto anios = lista<JurimetriaAnio>(R"([{"Anio":2020,"Aceptadas":{"Porciento":50,"Total":3,"Codigos":["cc-acepta"]},"Favorables":{}}])");
        auto *t = mostrar(new JurimetriaTendencia(anios, true, QString()), 600);
        QVERIFY(t->grafico());
        const qreal w = t->grafico()->ancho();
        QVERIFY(qAbs(t->grafico()->puntos().first()->geometry().center().x() - (w - 16 + 38) / 2) <= 1);
        t->grafico()->puntos().first()->tocar();
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"Anio":2020,"EsSentencia":true,"ResultadosDeLaDemanda":["cc-acepta"]})"));
        t->grafico()->columnas().first()->tocar();
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("3 resoluciones"));
        QCOMPARE(abiertas_[1].claves, QByteArray(R"({"Anio":2020,"EsSentencia":true})"));
        // Nothing that applies: nothing at all.
        auto *nada = new JurimetriaTendencia(lista<JurimetriaAnio>(R"([{"Anio":2020,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false}}])"),
                                             false, QString());
        std::unique_ptr<QWidget> dueno(nada);
        QVERIFY(!nada->grafico());
    }

    void ranking()
    {
        auto *r = mostrar(new JurimetriaRanking(QStringLiteral("Resultado en casación"),
                                                lista<JurimetriaGrupo>(R"([{"Codigo":"no-consta","Cuantas":9},{"Codigo":"resuelta","Etiqueta":"resuelta","Cuantas":3},
                                                                           {"Etiqueta":"Sin código","Cuantas":1}])"),
                                                true));
        QCOMPARE(r->filas().size(), 2);
        QCOMPARE(r->filas()[0]->datos().porciento, QStringLiteral("75%"));
        QVERIFY(!r->filas()[1]->toda()->onTap()); // without a code: not tappable
        r->filas()[0]->toda()->tocar();
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Resultado en casación · resuelta"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("3 sentencias"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"EstadoDeCasacion":["resuelta"]})"));
        auto *vacio = mostrar(new JurimetriaRanking(QStringLiteral("Resultado global"), lista<JurimetriaGrupo>(R"([{"Codigo":"no-consta","Cuantas":9}])"), false));
        QVERIFY(vacio->filas().isEmpty());
        QCOMPARE(vacio->findChild<Esqueleto *>()->barras(), 4);
    }

    void tribunalSinPorciento()
    {
        auto *t = mostrar(new JurimetriaTribunales(
            lista<JurimetriaTribunal>(R"([{"Judicatura":"1","Corto":"TDCT Quito","CantonNombre":"Quito","Etapa":"instancia",
                                           "Favorables":{"Base":4,"Total":6,"PorQueNoHayPorciento":"Pocas."}},
                                          {"Judicatura":"2","Corto":"Sala","CantonNombre":"Cuenca","Etapa":"apelación","Favorables":{"Base":0}}])"),
            QStringLiteral("al actor")));
        QCOMPARE(t->filas().size(), 1);
        FilaDeCifra *f = t->filas().first();
        QCOMPARE(f->datos().porciento, QStringLiteral("—"));
        QCOMPARE(f->datos().cuenta, QStringLiteral("—"));
        QCOMPARE(f->datos().base, std::optional<qint64>(4));
        QCOMPARE(f->toolTip(), QStringLiteral("Pocas."));
        f->toda()->tocar();
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("TDCT Quito · con fallo de fondo"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("4 sentencias que aceptan o niegan la demanda"));
        QCOMPARE(abiertas_[0].claves,
                 QByteArray(R"({"EsSentencia":true,"Judicatura":"1","Etapa":"instancia","ResultadosDeLaDemanda":["acepta-demanda","niega-demanda"]})"));
        QVERIFY(textos(t).contains(QStringLiteral("En instancia · fallos favorables al actor")));
    }

    void categorias()
    {
        QByteArray json = "[";
        for (int i = 0; i < 11; ++i)
            json += QStringLiteral(R"(%1{"Codigo":"c%2","Etiqueta":"Categoría %2","Cuantas":%3,"Unidad":"causas"})")
                        .arg(i ? "," : "").arg(i).arg(20 - i).toUtf8();
        json += R"(,{"Codigo":"c0.h","Etiqueta":"Hija","Madre":"Categoría 0","Cuantas":2,"Unidad":"causas"}])";
        auto *c = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(json), {}, 0));
        QCOMPARE(c->filas().size(), 10);
        QCOMPARE(c->filas().first()->datos().porciento, QStringLiteral("—")); // no comparables
        QCOMPARE(c->filas().first()->datos().cuenta, QStringLiteral("22"));
        QVERIFY(c->filas().first()->datos().desplegada.has_value());
        QVERIFY(!c->filas()[1]->datos().desplegada && c->filas()[1]->datos().alinear);
        QCOMPARE(enlace(c)->pulsable()->textosDentro(), QStringLiteral("Ver las 11 categorías"));
        enlace(c)->pulsable()->tocar();
        QTRY_COMPARE(c->filas().size(), 11);
        QCOMPARE(enlace(c)->pulsable()->textosDentro(), QStringLiteral("Ver sólo las primeras 10"));
        // Unfolding shows the child; the numbers of the parent open its cases.
        c->filas().first()->toda()->tocar();
        QTRY_COMPARE(c->filas().size(), 12);
        QVERIFY(c->filas()[1]->datos().hija);
        c->filas().first()->numeros()->tocar();
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"Categoria":"c0"})"));
        c->filas()[2]->toda()->tocar();
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"EsSentencia":true,"Categoria":"c1"})")); // no child: sentences
    }

    void mapaDeCriterio()
    {
        const auto mapa = lista<JurimetriaCelda>(R"([
            {"Categoria":"t.a","Etiqueta":"A","Sentido":"Acepta la demanda","Cuantas":1,"Codigos":["acepta-demanda"]},
            {"Categoria":"t.b","Etiqueta":"B","Sentido":"Niega la demanda","Cuantas":2,"Codigos":[]},
            {"Categoria":"j","Etiqueta":"J","Sentido":"Acepta la demanda","Cuantas":4,"Codigos":["acepta-demanda"]}])");
        const auto ramas = lista<JurimetriaCelda>(R"([{"Categoria":"t","Sentido":"Acepta la demanda","Cuantas":9,"Codigos":["acepta-demanda"]}])");
        const auto categorias = lista<JurimetriaGrupo>(R"([{"Codigo":"t.a","Etiqueta":"A","Madre":"Terminación"},
                                                          {"Codigo":"t.b","Etiqueta":"B","Madre":"Terminación"},{"Codigo":"j","Etiqueta":"J"}])");
        auto *m = mostrar(new MapaDeCriterio(mapa, ramas, categorias, [](const QString &s) { return s; }));
        TablaDeMapa *t = m->tabla();
        QCOMPARE(t->columnas(), (QStringList {"ACEPTA LA DEMANDA", "NIEGA LA DEMANDA"}));
        // The branch's own count stands in its row; the other column sums the children.
        QStringList etiquetas;
        for (Pulsable *p : t->celdas())
            etiquetas.append(p->etiqueta());
        QCOMPARE(etiquetas, (QStringList {"Ver las 4 causas · J · Acepta la demanda", "Ver las 9 causas · Terminación · Acepta la demanda",
                                          "Ver las 2 causas · Terminación · Niega la demanda"}));
        QCOMPARE(t->nombres().size(), 1); // "J" reads as its name: it does not unfold
        // Unfolded by keyboard: the row says it is, and keeps the focus in the new table.
        auto desplegada = [](Pulsable *p) {
            const QAccessible::State e = QAccessible::queryAccessibleInterface(p)->state();
            return e.expandable && e.expanded && !e.collapsed;
        };
        QVERIFY(!desplegada(t->nombres().first()));
        t->nombres().first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t->nombres().first(), Qt::Key_Space);
        QTRY_VERIFY(m->tabla() != t);
        t = m->tabla();
        QTRY_VERIFY(t->nombres().first()->hasFocus());
        QVERIFY(desplegada(t->nombres().first()));
        QCOMPARE(t->celdas().size(), 5);
        t->celdas()[3]->tocar(); // the child "A" that accepts: one sentence
        QCOMPARE(abiertas_.last().titulo, QStringLiteral("A · Acepta la demanda"));
        QCOMPARE(abiertas_.last().subtitulo, QStringLiteral("1 sentencia"));
        QCOMPARE(abiertas_.last().claves,
                 QByteArray(R"({"EsSentencia":true,"Categoria":"t.a","CategoriaSinRamas":true,"ResultadoDeLaDemanda":"acepta-demanda"})"));
        t->celdas()[4]->tocar(); // "B": no codes, the column's text
        QCOMPARE(abiertas_.last().claves,
                 QByteArray(R"({"EsSentencia":true,"Categoria":"t.b","CategoriaSinRamas":true,"ResultadoDeLaDemanda":"niega-demanda"})"));
        auto *vacio = mostrar(new MapaDeCriterio({}, {}, {}, [](const QString &s) { return s; }));
        QCOMPARE(vacio->findChild<Esqueleto *>()->barras(), 5);
    }

    void mapaDePonentes()
    {
        QByteArray json = "[";
        for (int i = 0; i < 11; ++i)
            json += QStringLiteral(R"(%1{"Ponente":"p%2","Sentido":"otras","Codigo":"cc-365","Codigos":["cc-365"],"Cuantas":%3,"Unidad":"sentencias"},
                                       {"Ponente":"p%2","Etiqueta":"Juez %2","Sentido":"acepta","Codigo":"cc-acepta","Codigos":["cc-acepta"],"Cuantas":1})")
                        .arg(i ? "," : "").arg(i).arg(30 + i).toUtf8();
        json += "]";
        auto *m = mostrar(new MapaDePonentes(lista<JurimetriaCeldaDePonente>(json), [](const QString &s) { return s; }));
        QCOMPARE(m->tabla()->columnas(), (QStringList {"ACEPTA", "OTRAS"})); // "cc-365" last, however large
        QCOMPARE(m->tabla()->celdas().size(), 20);
        QCOMPARE(enlace(m)->pulsable()->textosDentro(), QStringLiteral("Ver los 11 ponentes"));
        m->tabla()->celdas()[1]->tocar(); // the first judge: the largest sum
        QCOMPARE(abiertas_.last().titulo, QStringLiteral("p10 · otras"));
        QCOMPARE(abiertas_.last().subtitulo, QStringLiteral("40 sentencias"));
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"EsSentencia":true,"Ponente":"p10","ResultadoDeLaDemanda":"cc-365"})"));
        enlace(m)->pulsable()->tocar();
        QTRY_COMPARE(m->tabla()->celdas().size(), 22);
    }
};

QTEST_MAIN(PruebaSeccionesDeJurimetria)
#include "prueba_secciones_de_jurimetria.moc"
