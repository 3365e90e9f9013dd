// Reads case-search replies and a case record through the records' fromJson,
// as the stand-in serves them, each where it lies as the HTTP client hands it
// over: a page of 30 rows, a page of 10,000 rows, and a case of 40 rulings with
// their readings. Prints the time per row and per ruling; reading must stay
// linear in the number of rows. Then reads pages of 30 to 30,000 rows with our
// reader and with QJsonDocument into records of the same fields, and with plain
// simdjson into them, alternated, and prints the medians and the ratios: ours
// must be at least three times as fast as QJsonDocument and take at most twice
// plain simdjson's time at every size. --corto: pages of 30 and 300 rows, the
// long one of 1,000, a round of each.
#include "bench/medida.h"

#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_services/common/fecha_iso.h"
#include "app_services/common/respuesta.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>

using compendio_de_prueba::CompendioDePrueba;

// The same rows read the way plain Qt code would: QJsonDocument, then each field
// into a record of the same fields, dates through QDateTime's own ISO reader.
namespace con_qt {

std::optional<QString> texto(const QJsonObject &o, QStringView clave)
{
    const QJsonValue v = o[clave];
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<double> decimal(const QJsonObject &o, QStringView clave)
{
    const QJsonValue v = o[clave];
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

std::optional<QDateTime> fecha(const QJsonObject &o, QStringView clave)
{
    const QDateTime d = QDateTime::fromString(o[clave].toString(), Qt::ISODateWithMs);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

QStringList textos(const QJsonObject &o, QStringView clave)
{
    QStringList r;
    for (const QJsonValue &v : o[clave].toArray())
        if (v.isString())
            r.append(v.toString());
    return r;
}

struct Etapa
{
    QString etapa;
    qint64 vuelta;
    std::optional<QString> resultado, codigo;
};

struct Resolucion
{
    QString etapa;
    qint64 vuelta;
    std::optional<QDateTime> fecha;
    bool casoElTexto;
    std::optional<QString> decision;
};

struct Fila
{
    QList<Etapa> porEtapa;
    std::optional<QString> idMateria;
    QString causa;
    std::optional<QString> tipoAccion, materia, tribunal, tribunalCorto, entidad;
    QStringList categorias;
    std::optional<double> afinidad;
    std::optional<QString> actor, demandado, estadoDeCasacion;
    bool archivada;
    std::optional<QString> resultadoDelRecurso, resultadoDeLaDemanda;
    std::optional<double> cuantia;
    std::optional<QDateTime> fechaUltima;
    std::optional<QString> porQueAparece;
    QList<Resolucion> resoluciones;

    static Fila leer(const QJsonObject &o)
    {
        Fila f;
        for (const QJsonValue &v : o[u"ResultadosPorEtapa"].toArray()) {
            const QJsonObject e = v.toObject();
            f.porEtapa.append({e[u"Etapa"].toString(), e[u"Vuelta"].toInteger(1), texto(e, u"Resultado"),
                               texto(e, u"Codigo")});
        }
        const QJsonValue id = o[u"IdMateria"];
        f.idMateria = id.isString() ? id.toString() : id.isDouble() ? QString::number(id.toDouble()) : QString();
        f.causa = o[u"Causa"].toString();
        f.tipoAccion = texto(o, u"TipoAccion");
        f.materia = texto(o, u"Materia");
        f.tribunal = texto(o, u"Tribunal");
        f.tribunalCorto = texto(o, u"TribunalCorto");
        f.entidad = texto(o, u"Entidad");
        f.categorias = textos(o, u"Categorias");
        f.afinidad = decimal(o, u"Afinidad");
        f.actor = texto(o, u"Actor");
        f.demandado = texto(o, u"Demandado");
        f.estadoDeCasacion = texto(o, u"EstadoDeCasacion");
        f.archivada = o[u"Archivada"].toBool();
        f.resultadoDelRecurso = texto(o, u"ResultadoDelRecurso");
        f.resultadoDeLaDemanda = texto(o, u"ResultadoDeLaDemanda");
        f.cuantia = decimal(o, u"CuantiaValor");
        f.fechaUltima = fecha(o, u"FechaUltima");
        f.porQueAparece = texto(o, u"PorQueAparece");
        for (const QJsonValue &v : o[u"Resoluciones"].toArray()) {
            const QJsonObject r = v.toObject();
            f.resoluciones.append({r[u"Etapa"].toString(), r[u"Vuelta"].toInteger(1), fecha(r, u"Fecha"),
                                   r[u"CasoElTexto"].toBool(), texto(r, u"DecisionDeLaCorte")});
        }
        textos(o, u"Etapas");
        return f;
    }
};

qsizetype leerPagina(const QByteArray &texto)
{
    const QJsonObject datos = QJsonDocument::fromJson(texto).object()[u"Data"].toObject();
    QList<Fila> filas;
    for (const QJsonValue &v : datos[u"Filas"].toArray())
        filas.append(Fila::leer(v.toObject()));
    datos[u"Total"].toInteger();
    return filas.size();
}

} // namespace con_qt

// The same rows read straight from simdjson, as a plain program over it would: one
// parser kept for every page, each field looked up exactly and converted into the
// same record as above, texts by QString::fromUtf8 and dates by the app's own ISO
// reader. What any reader over simdjson costs at the least.
namespace con_simdjson {

using simdjson::dom::element;
using simdjson::dom::object;

std::optional<QString> texto(object o, std::string_view clave)
{
    std::string_view s;
    if (o[clave].get(s))
        return std::nullopt;
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::optional<double> decimal(object o, std::string_view clave)
{
    double d;
    if (o[clave].get(d))
        return std::nullopt;
    return d;
}

qint64 entero(object o, std::string_view clave, qint64 siFalta)
{
    double d;
    if (o[clave].get(d))
        return siFalta;
    return qint64(d);
}

bool logico(object o, std::string_view clave)
{
    bool b = false;
    return !o[clave].get(b) && b;
}

std::optional<QDateTime> fecha(object o, std::string_view clave)
{
    const auto t = texto(o, clave);
    return t ? fecha_iso::leer(*t) : std::nullopt;
}

QStringList textos(object o, std::string_view clave)
{
    QStringList r;
    simdjson::dom::array a;
    if (o[clave].get(a))
        return r;
    for (element e : a) {
        std::string_view s;
        if (!e.get(s))
            r.append(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }
    return r;
}

con_qt::Fila fila(object o)
{
    con_qt::Fila f;
    simdjson::dom::array a;
    if (!o["ResultadosPorEtapa"].get(a))
        for (object e : a)
            f.porEtapa.append({texto(e, "Etapa").value_or(QString()), entero(e, "Vuelta", 1), texto(e, "Resultado"),
                               texto(e, "Codigo")});
    const element id = o["IdMateria"];
    double n;
    f.idMateria = id.is_string() ? texto(o, "IdMateria") : !id.get(n) ? QString::number(n) : QString();
    f.causa = texto(o, "Causa").value_or(QString());
    f.tipoAccion = texto(o, "TipoAccion");
    f.materia = texto(o, "Materia");
    f.tribunal = texto(o, "Tribunal");
    f.tribunalCorto = texto(o, "TribunalCorto");
    f.entidad = texto(o, "Entidad");
    f.categorias = textos(o, "Categorias");
    f.afinidad = decimal(o, "Afinidad");
    f.actor = texto(o, "Actor");
    f.demandado = texto(o, "Demandado");
    f.estadoDeCasacion = texto(o, "EstadoDeCasacion");
    f.archivada = logico(o, "Archivada");
    f.resultadoDelRecurso = texto(o, "ResultadoDelRecurso");
    f.resultadoDeLaDemanda = texto(o, "ResultadoDeLaDemanda");
    f.cuantia = decimal(o, "CuantiaValor");
    f.fechaUltima = fecha(o, "FechaUltima");
    f.porQueAparece = texto(o, "PorQueAparece");
    if (!o["Resoluciones"].get(a))
        for (object r : a)
            f.resoluciones.append({texto(r, "Etapa").value_or(QString()), entero(r, "Vuelta", 1), fecha(r, "Fecha"),
                                   logico(r, "CasoElTexto"), texto(r, "DecisionDeLaCorte")});
    textos(o, "Etapas");
    return f;
}

qsizetype leerPagina(const QByteArray &texto)
{
    static simdjson::dom::parser analizador;
    object datos;
    if (analizador.parse(texto.constData(), size_t(texto.size()))["Data"].get(datos))
        return 0;
    QList<con_qt::Fila> filas;
    simdjson::dom::array a;
    if (!datos["Filas"].get(a))
        for (object o : a)
            filas.append(fila(o));
    entero(datos, "Total", 0);
    return filas.size();
}

} // namespace con_simdjson

namespace {

// The long page's rows, the rounds against Qt and the rows read in each: fewer in
// the short mode.
int filasLargas = 10000;
int rondas = 7;
int filasPorRonda = 6000;

// A reply's body as the HTTP client hands it over: with the room after it that
// lets the reader parse it where it lies.
QByteArray comoLlega(const QByteArray &cuerpo)
{
    QByteArray r;
    r.reserve(cuerpo.size() + JsonValor::kHolgura);
    r.append(cuerpo);
    return r;
}

// A result page of `filas` rows, the demo's cases over and over, each as if the
// search text had matched it.
QByteArray pagina(int filas)
{
    const auto &causas = CompendioDePrueba::unico().causas();
    json_del_compendio::Coincidencia coincidencia {0.8, {}, QStringLiteral("El texto aparece en una de sus resoluciones.")};
    QByteArray s = R"({"Messages":[],"Data":{"RotulosPorMateria":{},"Filas":[)";
    for (int i = 0; i < filas; ++i) {
        if (i)
            s += ',';
        s += json_del_compendio::fila(causas[i % causas.size()], &coincidencia).serializar();
    }
    s += QByteArrayLiteral(R"(],"Total":)") + QByteArray::number(filas) + R"(,"TotalResoluciones":null,"Siguiente":null}})";
    return comoLlega(s);
}

// One case whose record carries 40 rulings, taken from the demo's cases.
QByteArray causaDe40Resoluciones()
{
    const auto &causas = CompendioDePrueba::unico().causas();
    QByteArray s = R"({"Messages":[],"Data":{"Causa":"17371-2019-00412","Resoluciones":[)";
    int n = 0;
    for (const auto &c : causas)
        for (const auto &r : c.resoluciones) {
            if (n == 40)
                break;
            if (n++)
                s += ',';
            s += json_del_compendio::resolucion(c, r).serializar();
        }
    s += "]}}";
    return comoLlega(s);
}

qsizetype leerPagina(const QByteArray &texto)
{
    const auto r = ResponseModel<CausasResultado>::fromJson(Json::decodeDondeEsta(texto), leerObjeto<CausasResultado>);
    return r.data()->filas().size();
}

qsizetype leerCausa(const QByteArray &texto)
{
    const auto r = ResponseModel<Causa>::fromJson(Json::decodeDondeEsta(texto), leerObjeto<Causa>);
    return r.data()->resoluciones().size();
}

const QByteArray &paginaDe30()
{
    static const QByteArray t = pagina(30);
    return t;
}

const QByteArray &paginaLarga()
{
    static const QByteArray t = pagina(filasLargas);
    return t;
}

const QByteArray &causa40()
{
    static const QByteArray t = causaDe40Resoluciones();
    return t;
}

void BM_PaginaDe30(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPagina(paginaDe30()));
    estado.SetItemsProcessed(estado.iterations() * 30);
}
BENCHMARK(BM_PaginaDe30)->Unit(benchmark::kMicrosecond);

void BM_PaginaLarga(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPagina(paginaLarga()));
    estado.SetItemsProcessed(estado.iterations() * filasLargas);
}
BENCHMARK(BM_PaginaLarga)->Unit(benchmark::kMillisecond);

void BM_CausaDe40Resoluciones(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerCausa(causa40()));
    estado.SetItemsProcessed(estado.iterations() * 40);
}
BENCHMARK(BM_CausaDe40Resoluciones)->Unit(benchmark::kMicrosecond);

// Microseconds per item, over enough repetitions to take a few hundred milliseconds.
double microsegundosPorElemento(const QByteArray &texto, qsizetype (*leer)(const QByteArray &), int elementos, int veces)
{
    leer(texto); // the reader's buffers grown to this size once, as for the pages after it
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        benchmark::DoNotOptimize(leer(texto));
    return reloj.nsecsElapsed() / 1e3 / double(veces) / double(elementos);
}

// Milliseconds to read `texto` `veces` times.
double milisegundos(const QByteArray &texto, qsizetype (*leer)(const QByteArray &), int veces)
{
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        benchmark::DoNotOptimize(leer(texto));
    return reloj.nsecsElapsed() / 1e6 / veces;
}

// Ours against Qt's and against plain simdjson over the same page, a round of each
// in turn: how many times faster than Qt's, and how many times plain simdjson's time.
struct Frente
{
    double qt, simdjson;
};

Frente frente(int filas)
{
    const QByteArray texto = pagina(filas);
    const int veces = std::max(1, filasPorRonda / filas);
    QList<double> nuestro, suyo, plano;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        nuestro.append(milisegundos(texto, leerPagina, veces));
        suyo.append(milisegundos(texto, con_qt::leerPagina, veces));
        plano.append(milisegundos(texto, con_simdjson::leerPagina, veces));
    }
    const auto mediana = [](QList<double> &l) {
        std::sort(l.begin(), l.end());
        return l[l.size() / 2];
    };
    const double a = mediana(nuestro), b = mediana(suyo), c = mediana(plano);
    std::printf("%6d filas (%7.2f MB): Json %8.3f ms, QJsonDocument %8.3f ms, %.2fx más rápido; simdjson solo "
                "%8.3f ms, %.2fx su tiempo\n",
                filas, texto.size() / 1e6, a, b, b / a, c, a / c);
    return {b / a, a / c};
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto()) {
        filasLargas = 1000;
        rondas = 1;
        filasPorRonda = 1;
    }
    // The program runs with TZ naming the system's zone file (host/main.cpp), so
    // that local times do not re-read it: both readers are timed that way too.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    std::printf("Páginas de 30 y de %d filas (%.1f MB), causa de 40 resoluciones (%.0f kB)\n", filasLargas,
                paginaLarga().size() / 1e6, causa40().size() / 1e3);
    metas.googleBenchmark(argc, argv);
    const int vueltas = metas.corto() ? 1 : 100;
    const double de30 = microsegundosPorElemento(paginaDe30(), leerPagina, 30, 20 * vueltas);
    const double deLarga = microsegundosPorElemento(paginaLarga(), leerPagina, filasLargas, metas.corto() ? 1 : 8);
    const double porResolucion = microsegundosPorElemento(causa40(), leerCausa, 40, 5 * vueltas);
    std::printf("Por fila: %.2f µs con 30 filas, %.2f µs con %d filas (%.2fx); por resolución: %.2f µs\n", de30,
                deLarga, filasLargas, deLarga / de30, porResolucion);
    // Linear: a row costs about the same in a long page as in a short one.
    metas.fila(QStringLiteral("leer una fila en una página de %1 frente a una de 30").arg(medida::cifra(filasLargas)),
               medida::comoMucho(2), deLarga / de30);
    std::printf("Frente a QJsonDocument y a simdjson solo con los mismos registros, TZ=%s como el programa "
                "(medianas de %d rondas alternadas):\n",
                qgetenv("TZ").constData(), rondas);
    for (const int filas : metas.corto() ? QList<int> {30, 300} : QList<int> {30, 300, 3000, 30000}) {
        const Frente f = frente(filas);
        metas.fila(QStringLiteral("leer una página de %1 filas: veces más rápido que QJsonDocument").arg(medida::cifra(filas)),
                   medida::alMenos(3), f.qt);
        metas.fila(QStringLiteral("leer una página de %1 filas: veces el tiempo de simdjson solo").arg(medida::cifra(filas)),
                   medida::comoMucho(2), f.simdjson);
    }
    return metas.estado();
}
