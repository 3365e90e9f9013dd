// The jurimetrics body at scale: the trend painted for 10, 100 and 1,000 years of
// three series; rankings of 100 and 2,000 courts, judges and categories laid out
// with show-all off and on; the criterion map of 10 and 300 groups by 12 outcomes
// with show-all; the 20th page of 30 cases appended to the cases behind a figure
// against the first. The larger case and the smaller one (the baseline) run in
// alternate rounds, so that a busy spell of the machine weighs on both; it prints
// the median of each and the median of the rounds' ratios. --corto: one round each.
#include "bench/medida.h"

#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using compendio_de_prueba::CompendioDePrueba;

namespace {

void asentar()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One timing of `paso`, after `preparar` (not timed).
double medir(const std::function<void()> &preparar, const std::function<void()> &paso)
{
    if (preparar)
        preparar();
    QElapsedTimer t;
    t.start();
    paso();
    return t.nsecsElapsed() / 1e6;
}

// A measure: one timing per call.
using Medida = std::function<double()>;

struct Cotejo
{
    double base, nuestro, razon;
};

// `rondas` rounds of the baseline then the larger case.
Cotejo comparar(const Medida &base, const Medida &nuestro, int rondas)
{
    QList<double> a, b, razones;
    for (int i = 0; i < rondas; ++i) {
        a.append(base());
        b.append(nuestro());
        razones.append(b.last() / a.last());
    }
    return {mediana(a), mediana(b), mediana(razones)};
}

void informar(medida::Metas &metas, const char *que, const Cotejo &c, double tope)
{
    std::printf("%-50s %9.2f ms  base %8.2f ms  %6.2fx (tope %.0fx)%s\n", que, c.nuestro, c.base, c.razon, tope,
                c.razon <= tope ? "" : "  FUERA");
    metas.fila(QString::fromUtf8(que), medida::comoMucho(tope), c.razon);
}

template <typename T>
QList<T> leer(const QByteArray &json)
{
    QList<T> r;
    for (const Json &a : Json::decode("{\"l\":" + json + '}').lista(u"l"))
        r.append(T::fromJson(a));
    return r;
}

// A scroll view in a shown window, as the tab holds its body.
struct Ventana
{
    explicit Ventana(QWidget *contenido)
    {
        auto *vista = new QScrollArea(&marco);
        vista->setWidgetResizable(true);
        vista->setWidget(contenido);
        auto *raiz = new QVBoxLayout(&marco);
        raiz->setContentsMargins(0, 0, 0, 0);
        raiz->addWidget(vista);
        marco.resize(1280, 900);
        marco.show();
        asentar();
    }
    QWidget marco;
};

// Painting the trend of `anios` years of three series, as the chart paints itself.
Medida pintarTendencia(int anios)
{
    QByteArray json = "[";
    for (int i = 0; i < anios; ++i)
        json += QStringLiteral(R"(%1{"Anio":%2,"Favorables":{"Porciento":%3,"Base":10},"SubenACasacion":{"Porciento":%4,"Base":10},)"
                               R"("Aceptadas":{"Porciento":%5,"Base":4}})")
                    .arg(i ? "," : "").arg(1000 + i).arg(i * 37 % 100).arg(i * 53 % 100).arg(i * 71 % 100).toUtf8();
    json += "]";
    QList<SerieDeTendencia> series = tendencia::seriesDe(QStringLiteral("al actor"));
    series.append(tendencia::seriesDeLaCorte());
    auto grafico = std::make_shared<GraficoDeTendencia>(leer<JurimetriaAnio>(json), series, false);
    auto imagen = std::make_shared<QImage>(1240, 200, QImage::Format_ARGB32_Premultiplied);
    return [grafico, imagen] {
        return medir({}, [&] {
            QPainter p(imagen.get());
            grafico->pintar(p, 1232);
        });
    };
}

QByteArray tribunales(int n)
{
    QByteArray json = "[";
    for (int i = 0; i < n; ++i)
        json += QStringLiteral(R"(%1{"Judicatura":"%2","Etiqueta":"Unidad Judicial %2","CantonNombre":"Quito","Etapa":"instancia",)"
                               R"("Favorables":{"Porciento":%3,"Cuantas":%4,"Base":40,"Total":60}})")
                    .arg(i ? "," : "").arg(i).arg(i % 100).arg(i % 40).toUtf8();
    return json + "]";
}

QByteArray ponentes(int n)
{
    QByteArray json = "[";
    for (int i = 0; i < n; ++i)
        json += QStringLiteral(R"(%1{"Codigo":"p%2","Etiqueta":"Juez %2","Cuantas":30,"Favorables":{"Porciento":%3,"Base":20,"Total":30}})")
                    .arg(i ? "," : "").arg(i).arg(i % 100).toUtf8();
    return json + "]";
}

QByteArray categorias(int n)
{
    QByteArray json = "[";
    for (int i = 0; i < n; ++i)
        json += QStringLiteral(R"(%1{"Codigo":"c%2","Etiqueta":"Categoría %2","Cuantas":%3,"Unidad":"sentencias"})")
                    .arg(i ? "," : "").arg(i).arg(1 + i % 500).toUtf8();
    return json + "]";
}

// Building and laying out a section, then (with `todas`) showing all its rows.
Medida ranking(const std::function<QWidget *(bool)> &hacer, bool todas)
{
    return [hacer, todas] {
        std::unique_ptr<Ventana> v;
        return medir({}, [&] {
            v = std::make_unique<Ventana>(hacer(todas));
            asentar();
        });
    };
}

Medida mapa(int grupos)
{
    QByteArray celdas = "[", cats = "[";
    for (int g = 0; g < grupos; ++g) {
        cats += QStringLiteral(R"(%1{"Codigo":"g%2.h","Etiqueta":"Hija %2","Madre":"Grupo %2"})").arg(g ? "," : "").arg(g).toUtf8();
        for (int s = 0; s < 12; ++s)
            celdas += QStringLiteral(R"(%1{"Categoria":"g%2.h","Sentido":"Resultado %3","Cuantas":%4,"Codigos":["r%3"]})")
                          .arg(g || s ? "," : "").arg(g).arg(s).arg((g * 7 + s) % 20).toUtf8();
    }
    const auto m = leer<JurimetriaCelda>(celdas + "]");
    const auto c = leer<JurimetriaGrupo>(cats + "]");
    return [m, c] {
        std::unique_ptr<Ventana> v;
        return medir({}, [&] {
            auto *seccion = new MapaDeCriterio(m, {}, c, [](const QString &s) { return s; });
            seccion->alternarTodas();
            v = std::make_unique<Ventana>(seccion);
            asentar();
        });
    };
}

CausasResultado paginaDeCausas(int desde)
{
    const auto &causas = CompendioDePrueba::unico().causas();
    QList<ValorJson> filas;
    for (int i = desde; i < desde + 30; ++i)
        filas.append(json_del_compendio::fila(causas[i % causas.size()], nullptr));
    return CausasResultado::fromJson(Json::decode(ValorJson(ObjetoJson {{"Filas", filas}, {"Total", 5000}, {"Siguiente", desde + 30}}).serializar()));
}

// The cases behind a figure as its page holds them: the result joined page by page
// and the list appended.
Medida anadirPagina(int numero)
{
    return [numero] {
        std::unique_ptr<Ventana> v;
        ListaDeCausas *lista = nullptr;
        std::optional<CausasResultado> resultado;
        const CausasResultado siguiente = paginaDeCausas((numero - 1) * 30);
        return medir(
            [&] {
                lista = new ListaDeCausas(QStringLiteral("Cifra"), false);
                v = std::make_unique<Ventana>(lista);
                resultado.reset();
                for (int p = 0; p < numero - 1; ++p) {
                    const CausasResultado r = paginaDeCausas(p * 30);
                    resultado = resultado ? resultado->conMas(r) : r;
                    if (p == 0)
                        lista->poner(r.filas(), {});
                    else
                        lista->anadir(r.filas(), {});
                }
                asentar();
            },
            [&] {
                if (resultado) {
                    resultado = resultado->conMas(siguiente);
                    lista->anadir(siguiente.filas(), resultado->rotulosPorMateria());
                } else {
                    resultado = siguiente;
                    lista->poner(siguiente.filas(), {});
                }
                asentar();
            });
    };
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    CompendioDePrueba::unico();
    // Only the measures whose name holds the first argument, when there is one.
    const QString solo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto medir = [&](const char *que, const Medida &base, const Medida &nuestro, int rondas, double tope) {
        if (QString::fromUtf8(que).contains(solo))
            informar(metas, que, comparar(base, nuestro, metas.corto() ? 1 : rondas), tope);
    };
    const Medida t10 = pintarTendencia(10), t100 = pintarTendencia(100), t1000 = pintarTendencia(1000);
    medir("tendencia: 100 años frente a 10", t10, t100, 21, 12);
    medir("tendencia: 1.000 años frente a 100", t100, t1000, 21, 12);

    // The records are read before the clock starts: only building and laying out count.
    auto conTribunales = [](int n) {
        return [lista = leer<JurimetriaTribunal>(tribunales(n))](bool todas) {
            auto *t = new JurimetriaTribunales(lista, QStringLiteral("al actor"));
            if (todas)
                t->alternarGrupo(QStringLiteral("En instancia · fallos favorables al actor"));
            return static_cast<QWidget *>(t);
        };
    };
    auto conPonentes = [](int n) {
        return [lista = leer<JurimetriaPonente>(ponentes(n))](bool todas) {
            auto *p = new JurimetriaPonentes(lista, QStringLiteral("al actor"));
            if (todas)
                p->alternarTodos();
            return static_cast<QWidget *>(p);
        };
    };
    auto conCategorias = [](int n) {
        return [lista = leer<JurimetriaGrupo>(categorias(n))](bool todas) {
            auto *c = new JurimetriaCategorias(lista, {}, 10000);
            if (todas)
                c->alternarTodas();
            return static_cast<QWidget *>(c);
        };
    };
    const int rondas = 9;
    medir("tribunales 2.000 / 100, diez filas", ranking(conTribunales(100), false), ranking(conTribunales(2000), false), rondas, 2);
    medir("tribunales 2.000 / 100, todas", ranking(conTribunales(100), true), ranking(conTribunales(2000), true), rondas, 25);
    medir("ponentes 2.000 / 100, diez filas", ranking(conPonentes(100), false), ranking(conPonentes(2000), false), rondas, 2);
    medir("ponentes 2.000 / 100, todas", ranking(conPonentes(100), true), ranking(conPonentes(2000), true), rondas, 25);
    medir("categorías 2.000 / 100, diez filas", ranking(conCategorias(100), false), ranking(conCategorias(2000), false), rondas, 2);
    medir("categorías 2.000 / 100, todas", ranking(conCategorias(100), true), ranking(conCategorias(2000), true), rondas, 25);
    medir("mapa de criterio 300 / 10 grupos por 12, todos", mapa(10), mapa(300), 5, 35);
    medir("causas de una cifra: página 20 / página 1", anadirPagina(1), anadirPagina(20), 7, 2);
    return metas.estado();
}
