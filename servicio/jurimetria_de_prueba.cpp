#include "servicio/jurimetria_de_prueba.h"

#include "servicio/busqueda_de_causas.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace jurimetria_de_prueba {

using compendio_de_prueba::Causa;
using compendio_de_prueba::CompendioDePrueba;
using compendio_de_prueba::Resolucion;
using material_del_compendio::Materia;

namespace {

const QString kCausas = QStringLiteral("causas");
const QString kSentencias = QStringLiteral("sentencias");

// The result code of a subject for a sense ("favorable", "parcial", "desfavorable").
QString codigoDe(const Materia &m, const QString &sentido)
{
    for (const auto &r : m.resultados)
        if (r.sentido == sentido)
            return r.codigo;
    return {};
}

const Materia::Resultado *resultadoDe(const Materia &m, const QString &codigo)
{
    for (const auto &r : m.resultados)
        if (r.codigo == codigo)
            return &r;
    return nullptr;
}

double redondeado(double x)
{
    return std::round(x * 10.0) / 10.0;
}

// A share of cases: how many of a base, of how many in all.
ObjetoJson cifra(qint64 cuantas, qint64 base, qint64 total, const QString &unidad, const QString &baseEs,
                 const QStringList &codigos, bool aplica = true, const QString &porQueNo = {})
{
    QList<ValorJson> lista;
    for (const QString &c : codigos)
        lista.append(c);
    const bool hay = aplica && base > 0;
    return ObjetoJson {{"Porciento", hay ? ValorJson(redondeado(100.0 * double(cuantas) / double(base))) : ValorJson()},
                       {"Cuantas", aplica ? ValorJson(cuantas) : ValorJson()},
                       {"Base", base},
                       {"BaseEs", baseEs},
                       {"Total", total},
                       {"Unidad", unidad},
                       {"Aplica", aplica},
                       {"PorQueNoHayPorciento", hay ? ValorJson()
                                                    : ValorJson(porQueNo.isEmpty() ? QStringLiteral("Ninguna causa de esta selección tiene fallo de fondo.")
                                                                                   : porQueNo)},
                       {"Codigos", lista},
                       {"CodigosDeLaBase", lista}};
}

// The figures that one set of cases gives.
class Cuenta
{
public:
    Cuenta(const Materia &m, QList<const Causa *> causas) : m_(m), causas_(std::move(causas)) {}

    ObjetoJson favorables() const
    {
        // Taken on the claims upheld or denied, as the client's base list asks.
        const QString favorable = codigoDe(m_, QStringLiteral("favorable"));
        const QStringList deFondo = {favorable, codigoDe(m_, QStringLiteral("desfavorable"))};
        qint64 cuantas = 0, base = 0;
        for (const Causa *c : causas_) {
            cuantas += c->resultadoDeLaDemanda == favorable;
            base += deFondo.contains(c->resultadoDeLaDemanda);
        }
        return cifra(cuantas, base, causas_.size(), kCausas, QStringLiteral("causas con fallo de fondo"), {favorable});
    }

    ObjetoJson subenACasacion() const
    {
        if (m_.casacion.codigo.isEmpty())
            return cifra(0, 0, causas_.size(), kCausas, {}, {}, false,
                         QStringLiteral("Las garantías jurisdiccionales no llegan a casación."));
        qint64 cuantas = 0, base = 0;
        for (const Causa *c : causas_) {
            const bool apelada = std::any_of(c->resoluciones.cbegin(), c->resoluciones.cend(), [](const Resolucion &r) { return r.etapa == u"apelación"; });
            const bool casada = std::any_of(c->resoluciones.cbegin(), c->resoluciones.cend(), [](const Resolucion &r) { return r.etapa == u"casación"; });
            base += apelada || m_.apelacion.isEmpty();
            cuantas += casada;
        }
        return cifra(cuantas, base, causas_.size(), kCausas,
                     m_.apelacion.isEmpty() ? QStringLiteral("causas con sentencia") : QStringLiteral("causas con sentencia de apelación"), {});
    }

    // The Court's judgments that accept the action in whole or in part, of those that
    // decide what was asked.
    ObjetoJson aceptadas() const
    {
        const QStringList acepta = {QStringLiteral("cc-acepta"), QStringLiteral("cc-acepta-parcial")};
        qint64 cuantas = 0, base = 0, total = 0;
        for (const Causa *c : causas_) {
            if (!c->resultadoDeLaDemanda.startsWith(u"cc-"))
                continue;
            ++total;
            base += c->resultadoDeLaDemanda != u"cc-365";
            cuantas += acepta.contains(c->resultadoDeLaDemanda);
        }
        return cifra(cuantas, base, total, kSentencias, QStringLiteral("sentencias de la Corte Constitucional"), acepta);
    }

private:
    const Materia &m_;
    QList<const Causa *> causas_;
};

// Counted groups in the order of their counts.
class Grupos
{
public:
    void sumar(const QString &codigo, const ObjetoJson &sinCuenta)
    {
        if (codigo.isEmpty())
            return;
        auto &g = grupos_[codigo];
        g.first = sinCuenta;
        ++g.second;
    }
    QList<ValorJson> json(const QString &unidad) const
    {
        QList<std::pair<ObjetoJson, int>> orden(grupos_.cbegin(), grupos_.cend());
        std::stable_sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        QList<ValorJson> r;
        for (auto [o, n] : orden)
            r.append(o.poner("Cuantas", n).poner("Unidad", unidad));
        return r;
    }

private:
    QMap<QString, std::pair<ObjetoJson, int>> grupos_;
};

// The label of a category of the subject.
QString nombreDe(const Materia &m, const QString &valor)
{
    for (const material_del_compendio::Categoria &c : m.categorias)
        if (c.valor == valor)
            return c.etiqueta;
    return valor;
}

QString favorablesA(const Materia &m)
{
    if (m.codigo == u"36")
        return QStringLiteral("al trabajador");
    if (m.codigo == u"18")
        return QStringLiteral("a la acusación");
    if (m.codigo == u"27")
        return QStringLiteral("al contribuyente");
    if (m.codigo == u"100")
        return QStringLiteral("al accionante");
    return QStringLiteral("al actor");
}

} // namespace

std::optional<ValorJson> observatorio(const Json &cuerpo, const QStringList &favoritas)
{
    QList<const Causa *> halladas = busqueda_de_causas::coincidentes(cuerpo);
    if (cuerpo[u"Favoritas"].tipo() == JsonValor::Tipo::Logico && *cuerpo[u"Favoritas"].logico())
        halladas.removeIf([&](const Causa *c) { return !favoritas.contains(c->numero); });
    halladas.removeIf([](const Causa *c) { return c->resoluciones.isEmpty(); });

    // Without a subject the answer is about the one most of the cases are of.
    QString codigo;
    if (const auto materias = cuerpo[u"Materia"].lista(); materias && !materias->isEmpty() && materias->first().tipo() == JsonValor::Tipo::Texto)
        codigo = *materias->first().texto();
    if (codigo.isEmpty()) {
        QMap<QString, int> porMateria;
        for (const Causa *c : std::as_const(halladas))
            ++porMateria[c->materia->codigo];
        codigo = QStringLiteral("36");
        for (auto it = porMateria.cbegin(); it != porMateria.cend(); ++it)
            if (it.value() > porMateria.value(codigo))
                codigo = it.key();
    }
    const Materia *pm = CompendioDePrueba::unico().materia(codigo);
    if (!pm)
        return std::nullopt;
    const Materia &m = *pm;
    halladas.removeIf([&](const Causa *c) { return c->materia != &m; });
    const bool deLaCorte = m.codigo == u"100";

    const Cuenta todas(m, halladas);
    QMap<int, QList<const Causa *>> porAnio;
    Grupos categorias, ramas, resultado, apelacion, casacion;
    struct Tribunal
    {
        const material_del_compendio::Judicatura *judicatura;
        QString etapa;
        QList<const Causa *> causas;
    };
    QMap<QString, Tribunal> tribunales;
    QMap<QString, QList<const Causa *>> ponentes;
    QMap<QString, int> rulingsDelPonente;
    QMap<std::pair<QString, QString>, int> mapa, mapaDeRamas, mapaDePonentes;
    double anios = 0;
    for (const Causa *c : std::as_const(halladas)) {
        porAnio[c->fechaUltima().year()].append(c);
        anios += double(c->ingreso.daysTo(c->resoluciones.last().fecha)) / 365.25;
        const Materia::Resultado *r = resultadoDe(m, c->resultadoDeLaDemanda);
        // Categories count judgments: a category is a branch when others hang from it.
        if (busqueda_de_causas::tieneSentencia(*c))
            for (const QString &valor : c->categoriasConMadres())
                for (const material_del_compendio::Categoria &cat : m.categorias)
                    if (cat.valor == valor) {
                        const bool rama = std::any_of(m.categorias.cbegin(), m.categorias.cend(),
                                                      [&cat](const auto &h) { return h.madre == cat.valor; });
                        const ObjetoJson g {{"Codigo", cat.valor}, {"Sentido", ValorJson()}, {"Etiqueta", cat.etiqueta},
                                            {"Valor", cat.valor}, {"Madre", cat.madre.isEmpty() ? ValorJson() : ValorJson(nombreDe(m, cat.madre))}};
                        categorias.sumar(cat.valor, g);
                        if (rama)
                            ramas.sumar(cat.valor, g);
                        if (r && r->codigo != u"no-consta")
                            ++(rama ? mapaDeRamas : mapa)[{cat.valor, r->sentido}];
                    }
        if (r)
            resultado.sumar(r->codigo, ObjetoJson {{"Codigo", r->codigo}, {"Sentido", r->sentido}, {"Etiqueta", r->etiqueta},
                                                   {"Valor", r->codigo}, {"Madre", ValorJson()}});
        if (const Materia::Resultado *a = resultadoDe(m, c->resultadoDeLaApelacion))
            apelacion.sumar(a->codigo, ObjetoJson {{"Codigo", a->codigo}, {"Sentido", a->sentido}, {"Etiqueta", a->etiqueta},
                                                   {"Valor", a->codigo}, {"Madre", ValorJson()}});
        if (!c->estadoDeCasacion.isEmpty())
            casacion.sumar(c->estadoDeCasacion, ObjetoJson {{"Codigo", c->estadoDeCasacion}, {"Sentido", ValorJson()},
                                                            {"Etiqueta", c->estadoDeCasacion}, {"Valor", c->estadoDeCasacion},
                                                            {"Madre", ValorJson()}});
        for (const Resolucion &res : c->resoluciones) {
            Tribunal &t = tribunales[res.tribunal->codigo];
            t.judicatura = res.tribunal;
            t.etapa = res.etapa;
            if (!t.causas.contains(c))
                t.causas.append(c);
            const bool delaCorte = res.etapa == u"constitucional";
            if (res.etapa == u"instancia" || (deLaCorte && delaCorte)) {
                ++rulingsDelPonente[res.ponente];
                if (!ponentes[res.ponente].contains(c))
                    ponentes[res.ponente].append(c);
            }
            if (deLaCorte && delaCorte && c->resultadoDeLaDemanda.startsWith(u"cc-"))
                ++mapaDePonentes[{res.ponente, c->resultadoDeLaDemanda}];
        }
    }

    QList<ValorJson> tendencia;
    for (auto it = porAnio.cbegin(); it != porAnio.cend(); ++it) {
        const Cuenta delAnio(m, it.value());
        ObjetoJson anio;
        if (deLaCorte)
            anio.poner("Aceptadas", delAnio.aceptadas());
        anio.poner("Anio", it.key()).poner("Favorables", delAnio.favorables()).poner("SubenACasacion", delAnio.subenACasacion());
        tendencia.append(anio);
    }
    QList<ValorJson> porTribunal;
    for (const Tribunal &t : std::as_const(tribunales))
        porTribunal.append(ObjetoJson {{"Judicatura", t.judicatura->codigo},
                                       {"Etiqueta", t.judicatura->nombre},
                                       {"Corto", t.judicatura->corto},
                                       {"Etapa", t.etapa},
                                       {"EtapaEs", t.etapa == u"instancia" ? QStringLiteral("Primera instancia")
                                                                                   : QStringLiteral("Segunda instancia o superior")},
                                       {"CantonNombre", t.judicatura->canton},
                                       {"Favorables", Cuenta(m, t.causas).favorables()}});
    QList<ValorJson> porPonente;
    for (auto it = ponentes.cbegin(); it != ponentes.cend(); ++it)
        porPonente.append(ObjetoJson {{"Codigo", it.key()},
                                      {"Etiqueta", it.key()},
                                      {"Cuantas", rulingsDelPonente.value(it.key())},
                                      {"Favorables", Cuenta(m, it.value()).favorables()},
                                      {"Etapa", deLaCorte ? QStringLiteral("constitucional") : QStringLiteral("instancia")}});
    auto celdas = [&m](const QMap<std::pair<QString, QString>, int> &cuentas) {
        QList<ValorJson> r;
        for (auto it = cuentas.cbegin(); it != cuentas.cend(); ++it) {
            QString etiqueta = it.key().first;
            for (const material_del_compendio::Categoria &cat : m.categorias)
                if (cat.valor == it.key().first)
                    etiqueta = cat.etiqueta;
            const QString codigo = codigoDe(m, it.key().second);
            r.append(ObjetoJson {{"Categoria", it.key().first}, {"Etiqueta", etiqueta}, {"Sentido", it.key().second},
                                 {"Cuantas", it.value()}, {"Codigo", codigo}, {"Codigos", QList<ValorJson> {codigo}}});
        }
        return r;
    };
    QList<ValorJson> mapaPonentes;
    for (auto it = mapaDePonentes.cbegin(); it != mapaDePonentes.cend(); ++it) {
        const QString &codigo = it.key().second;
        const Materia::Resultado *r = resultadoDe(m, codigo);
        mapaPonentes.append(ObjetoJson {{"Ponente", it.key().first}, {"Etiqueta", it.key().first}, {"Codigo", codigo},
                                        {"Codigos", QList<ValorJson> {codigo}}, {"Sentido", r ? r->sentido : codigo},
                                        {"Cuantas", it.value()}, {"Unidad", kSentencias}});
    }

    int desde = 9999, hasta = 0;
    for (auto it = porAnio.cbegin(); it != porAnio.cend(); ++it) {
        desde = std::min(desde, it.key());
        hasta = std::max(hasta, it.key());
    }
    const QString cabecera = halladas.isEmpty()
        ? QStringLiteral("Ninguna causa de la materia %1 con resolución cumple estos filtros.").arg(m.nombre)
        : QStringLiteral("%1 causas de la materia %2 con resolución, de %3 a %4.").arg(halladas.size()).arg(m.nombre).arg(desde).arg(hasta);
    // The sections that say nothing of this subject.
    QStringList noAplica, filtrosQueNoAplican;
    if (m.casacion.codigo.isEmpty()) {
        noAplica = {QStringLiteral("porTribunal"), QStringLiteral("enCasacion")};
        filtrosQueNoAplican = {QStringLiteral("ResultadoDelRecurso")};
    }
    auto textos = [](const QStringList &l) { return QList<ValorJson>(l.cbegin(), l.cend()); };

    ObjetoJson o {{"RotulosPorMateria", ObjetoJson {{m.codigo, json_del_compendio::rotulos(m)}}},
                  {"ResultadoDeLaApelacion", apelacion.json(kCausas)},
                  {"CabeceraEs", cabecera},
                  {"FavorablesA", favorablesA(m)},
                  {"DuracionMedia", ObjetoJson {{"Aplica", !halladas.isEmpty()}}},
                  {"NoAplica", textos(noAplica)},
                  {"FiltrosQueNoAplican", textos(filtrosQueNoAplican)}};
    if (deLaCorte)
        o.poner("Aceptadas", todas.aceptadas());
    o.poner("MapaDePonentes", mapaPonentes);
    o.poner("Materia", m.codigo);
    o.poner("Comparables", int(halladas.size()));
    o.poner("ComparablesUnidad", kCausas);
    o.poner("DuracionMediaAnios", halladas.isEmpty() ? ValorJson() : ValorJson(std::round(anios / double(halladas.size()) * 100.0) / 100.0));
    o.poner("SubenACasacion", todas.subenACasacion());
    o.poner("Favorables", todas.favorables());
    o.poner("PorAnio", tendencia);
    o.poner("Categorias", categorias.json(kSentencias));
    o.poner("Ramas", ramas.json(kSentencias));
    o.poner("Resultado", resultado.json(kCausas));
    o.poner("PorTribunal", porTribunal);
    o.poner("PorPonente", porPonente);
    o.poner("EnCasacion", casacion.json(kCausas));
    o.poner("Mapa", celdas(mapa));
    o.poner("MapaDeRamas", celdas(mapaDeRamas));
    o.poner("CasacionCalculadaEl", QDate::currentDate().toString(Qt::ISODate));
    o.poner("Avisos", QList<ValorJson>());
    return o;
}

} // namespace jurimetria_de_prueba
