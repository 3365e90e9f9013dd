// The stand-in's whole demo data walked through its API as the app asks for it: every
// case a list names opens with that list's own flag, and what the records, rows,
// figures and court files say is what their labels say.
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/proxy/chat/rotulos_del_turno.h"
#include "app_quira/proxy/compendio/categoria.h"
#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"
#include "app_quira/proxy/compendio/similares.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/proxy/jurimetria/jurimetria.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_quira/proxy/normativa/normativa_api.h"
#include "app_quira/proxy/normativa/normativa_norma.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_quira/proxy/radar/radar_ficha.h"
#include "app_quira/proxy/radar/radar_tablero.h"
#include "app_quira/texto/citas.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/guiones_del_chat.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(FiltrosPuestos)

namespace {

// A case named by a list: where, and with which flag the list opens its record.
struct Nombrada
{
    QString numero;
    bool soloRevisadas = true;
    QString donde;
};

// A row of a result page with the labels of its subject.
struct FilaConRotulos
{
    CausaFila fila;
    Rotulos rotulos;
};

// A court file as the record or the radar gives it.
struct Expediente
{
    QString donde;
    QList<RadarParte> partes;
    QList<RadarPaso> recorrido;
    qint64 cuantasActuaciones = 0;
    bool delCompendio = true;
};

const Rotulos::Resultado *entrada(const Rotulos &r, const QString &codigo)
{
    for (const Rotulos::Resultado &x : r.resultados())
        if (x.codigo() == codigo)
            return &x;
    return nullptr;
}

// Why an outcome that the app words with the subject's labels is not a code of the
// subject with its wording; empty when it is, or when nothing is recorded.
QString sinRotulo(const Rotulos &r, const std::optional<QString> &codigo)
{
    if (!codigo)
        return {};
    const Rotulos::Resultado *x = entrada(r, *codigo);
    return x && x->etiqueta() && !x->etiqueta()->trimmed().isEmpty() ? QString()
                                                                     : QStringLiteral("«%1» no es un código rotulado").arg(*codigo);
}

// Why an outcome that the app shows as recorded is not recorded in words.
QString sinPalabras(const Rotulos &r, const std::optional<QString> &texto)
{
    if (!texto)
        return {};
    return !entrada(r, *texto) && texto->contains(u' ') && texto->front().isUpper()
        ? QString()
        : QStringLiteral("«%1» no está en palabras").arg(*texto);
}

// The year a case number writes: 2023 for "09359-2023-01473", 2020 for "740-20-EP".
int anioDelNumero(const QString &numero)
{
    const QStringList partes = numero.split(u'-');
    return partes.size() == 3 && partes[1].size() == 4 ? partes[1].toInt() : 2000 + partes.value(1).toInt();
}

void anotar(QStringList &fallos, const QString &donde, const QString &falta)
{
    if (!falta.isEmpty())
        fallos.append(donde + QStringLiteral(": ") + falta);
}

// The subjects a lawyer opens, as a table: none, and each subject alone.
void materiasDeUnAbogado()
{
    QTest::addColumn<FiltrosPuestos>("puestos");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sin materia") << FiltrosPuestos() << QString();
    for (const compendio_de_prueba::Materia &m : material_del_compendio::materias())
        QTest::newRow(qPrintable(m.nombre)) << FiltrosPuestos({.materia = m.codigo}) << QString();
}

// The filters a lawyer sets, as a table: the subjects, and a few filters together.
void filtrosDeUnAbogado()
{
    materiasDeUnAbogado();
    QTest::newRow("laboral de 2019") << FiltrosPuestos({.anio = "2019", .materia = "36"}) << QString();
    QTest::newRow("civil en apelación") << FiltrosPuestos({.etapa = QStringLiteral("apelación"), .materia = "12"}) << QString();
    QTest::newRow("laboral que niegan") << FiltrosPuestos({.resultadoDeLaDemanda = "niega-demanda", .materia = "36"}) << QString();
    const compendio_de_prueba::CompendioDePrueba &datos = compendio_de_prueba::CompendioDePrueba::unico();
    QTest::newRow("penal ante la CNJ") << FiltrosPuestos({.judicatura = datos.materia("18")->casacion.codigo, .materia = "18"}) << QString();
    QTest::newRow("familia, «pensión»") << FiltrosPuestos({.materia = "14"}) << QStringLiteral("pensión");
    // Words found in most rulings: the count stops at the ceiling.
    QTest::newRow("laboral, «demanda»") << FiltrosPuestos({.materia = "36"}) << QStringLiteral("demanda");
}

// The list behind a figure.
CausasResultado laLista(const JurimetriaFiltro &enCurso, const ObjetoJson &claves)
{
    const auto pagina = esperar(Compendio().causasDeLaCifra(0, FiltroDeLaCifra::deLaJurimetria(enCurso, claves, std::nullopt), QString()));
    return pagina.data().value();
}

// Whether a count is the size of a list; past the ceiling of a search by words, the
// list's total is a lower bound.
bool esLaCuentaDe(qint64 cuantas, const CausasResultado &lista)
{
    return lista.totalAlcanzaElTecho() ? cuantas >= lista.total() : cuantas == lista.total();
}

qint64 enElRanking(const QList<JurimetriaGrupo> &grupos, const QStringList &codigos)
{
    qint64 n = 0;
    for (const JurimetriaGrupo &g : grupos)
        if (codigos.contains(g.codigo().value_or(QString())))
            n += g.cuantas();
    return n;
}

qint64 todoElRanking(const QList<JurimetriaGrupo> &grupos)
{
    qint64 n = 0;
    for (const JurimetriaGrupo &g : grupos)
        n += g.cuantas();
    return n;
}

} // namespace

class PruebaDatosPorLaApi : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    QList<Nombrada> nombradas_;
    QList<FilaConRotulos> filas_;
    QHash<QString, Causa> abiertas_; // by number, of every case a list named
    QList<Expediente> expedientes_;
    QList<JurimetriaObservatorio> observatorios_;
    QList<NormativaFila> normas_;
    QStringList noAbren_;
    // The jurimetrics of each filter set asked, by its request body.
    QHash<QByteArray, std::pair<JurimetriaObservatorio, JurimetriaFiltro>> jurimetrias_;

    void entrarComo(const QString &usuario, qint64 empresa)
    {
        Session::current().authToken = entorno_->servicio.emitirToken({usuario, empresa});
        Session::current().organization.id = empresa;
    }

    void nombrar(const QString &numero, bool soloRevisadas, const QString &donde)
    {
        nombradas_.append({numero, soloRevisadas, donde});
    }

    // The jurimetrics of a filter set, read once, and the filter in course the screen opens
    // its figures with: the answer's subject in it.
    std::pair<JurimetriaObservatorio, JurimetriaFiltro> jurimetriaDe(const FiltrosPuestos &puestos, const QString &texto)
    {
        const JurimetriaFiltro filtro(texto, puestos, false);
        const QByteArray clave = filtro.cuerpo().serializar();
        if (!jurimetrias_.contains(clave)) {
            const JurimetriaObservatorio o = esperar(Jurimetria().observatorio(filtro)).data().value();
            jurimetrias_.insert(clave, {o, filtro.con({.puestos = puestos.con({.materia = o.materia().value_or(QString())})})});
        }
        return jurimetrias_[clave];
    }

    // Every page of the case search of every subject, as the list loads them, and each
    // subject's jurimetrics. The cases behind a figure are a search of its subject with
    // more keys: they are among these.
    void laBusqueda()
    {
        const FiltrosPuestos sinFiltros;
        const auto primera = esperar(Compendio().causas(0, sinFiltros, QString(), 30));
        QVERIFY(primera.data());
        for (const Faceta &materia : primera.data()->facetas().materia()) {
            const FiltrosPuestos filtros({.materia = materia.valor()});
            const Jurimetria jurimetria;
            const JurimetriaFiltro deLaMateria({}, filtros, false);
            observatorios_.append(*esperar(jurimetria.observatorio(deLaMateria)).data());
            std::optional<qint64> desde = 0;
            while (desde) {
                const auto pagina = esperar(Compendio().causas(*desde, filtros, QString(), 30));
                QVERIFY(pagina.data());
                for (const CausaFila &f : pagina.data()->filas()) {
                    nombrar(f.causa(), true, QStringLiteral("la búsqueda de la materia ") + materia.valor());
                    filas_.append({f, pagina.data()->rotulosPorMateria().value(f.idMateria().value_or(QString()))});
                }
                desde = pagina.data()->siguiente();
            }
        }
    }

    // Each user's subject, favourites, which "only favourites" lists in full, and the
    // cases on each user's radar, whose court file opens the record.
    void deCadaUsuario()
    {
        const QList<std::pair<QString, qint64>> usuarios {{cuentas_de_prueba::kUsuaria, 11}, {cuentas_de_prueba::kUsuario, 21}};
        for (const auto &[usuario, empresa] : usuarios) {
            entrarComo(usuario, empresa);
            QVERIFY2(esperar(Compendio().preferencias()), qPrintable(usuario));
            const QSet<QString> favoritas = esperar(Compendio().favoritos()).value_or(QSet<QString>());
            QVERIFY(!favoritas.isEmpty());
            const FiltrosPuestos sinFiltros;
            const auto soloFavoritas = esperar(Compendio().causas(0, sinFiltros, QString(), 30, QStringLiteral("reciente"), favoritas));
            QCOMPARE(soloFavoritas.data()->total(), qint64(favoritas.size()));
            for (const QString &n : favoritas)
                nombrar(n, true, QStringLiteral("las favoritas de ") + usuario);

            const auto tablero = esperar(Radar().tablero());
            QVERIFY(tablero.data());
            for (const RadarCausa &c : tablero.data()->causas()) {
                const RadarFicha ficha = *esperar(Radar().causa(c.idJuicio())).data();
                const bool delCompendio = compendio_de_prueba::CompendioDePrueba::unico().causa(c.idJuicio()) != nullptr;
                expedientes_.append({QStringLiteral("el radar de %1, %2").arg(usuario, c.idJuicio()), ficha.causa().partes(),
                                     ficha.recorrido(), ficha.causa().cuantasActuaciones(), delCompendio});
                if (delCompendio)
                    nombrar(c.idJuicio(), true, QStringLiteral("el radar de ") + usuario);
            }
        }
        // Any number can be followed: its court file is made up from its court.
        const QString otra = QStringLiteral("17230-2024-01458");
        esperar(Radar().seguir(otra));
        esperar(Radar().tablero());
        const RadarFicha ficha = *esperar(Radar().causa(otra)).data();
        expedientes_.append({QStringLiteral("el radar, ") + otra, ficha.causa().partes(), ficha.recorrido(),
                             ficha.causa().cuantasActuaciones(), false});
        entrarComo(cuentas_de_prueba::kUsuaria, 11);
    }

    // The similar cases of every listed case, along every axis.
    void losSimilares()
    {
        QStringList listadas;
        for (const Nombrada &n : std::as_const(nombradas_))
            listadas.append(n.numero);
        listadas.removeDuplicates();
        for (const QString &numero : std::as_const(listadas))
            for (const QString eje : {"todo", "argumentos", "criterio", "jurisprudencia"})
                if (const auto s = esperar(CompendioCausa(true).similares(numero, eje)).data())
                    for (const Similar &x : s->similares())
                        nombrar(x.causa(), true, QStringLiteral("las similares de ") + numero);
    }

    // Every norm of the legislation, each division page by page as its index loads them,
    // and the Court's findings on each, which open their case whether or not it was
    // reviewed.
    void laNormativa()
    {
        for (const QString division : {"normas", "tratados", "resoluciones"}) {
            std::optional<qint64> desde = 0;
            while (desde) {
                const FiltroDeNormas filtro {.desde = *desde, .division = division};
                const auto pagina = esperar(NormativaApi().buscar(QString(), 30, filtro));
                QVERIFY(pagina.data());
                normas_ += pagina.data()->filas();
                desde = pagina.data()->siguiente();
            }
        }
        for (const NormativaFila &f : std::as_const(normas_)) {
            const auto norma = esperar(NormativaApi().norma(f.norma(), true));
            for (const Pronunciamiento &p : norma.data()->pronunciamientos())
                if (p.causa())
                    nombrar(*p.causa(), false, QStringLiteral("los hallazgos sobre ") + f.norma());
        }
    }

    // What each answer of the assistant says it read and the cases its text cites,
    // which open whether or not they were reviewed.
    void loQueLeyoElAsistente()
    {
        for (const GuionDelChat &g : GuionDelChat::todos()) {
            const QString donde = QStringLiteral("el asistente, ") + g.clave;
            for (const auto &[tipo, contenido] : g.lecturas) {
                const Json c = Json::decode(contenido.toUtf8());
                if (tipo == u"leer_sentencia") {
                    const auto ficha = esperar(CompendioCausa(false).ficha(*c.entero(u"id_actuacion")));
                    QVERIFY2(ficha, qPrintable(donde));
                    nombrar(ficha->causa(), false, donde);
                } else if (tipo == u"expediente") {
                    nombrar(*lo_leido::destinoDeCausa(*c.texto(u"id_juicio")).causa, false, donde);
                }
            }
            for (const Corrido &c : citas::porPatron(g.respuesta, {}))
                if (c.destino && c.destino->causa)
                    nombrar(*c.destino->causa, false, donde);
            if (!g.enlaces)
                continue;
            const Json enlaces = Json::decode(g.enlaces->toUtf8());
            for (const Json &e : enlaces.lista(u"enlaces"))
                if (e.texto(u"tipo") == u"causa")
                    nombrar(*lo_leido::destinoDeCausa(*e.texto(u"causa")).causa, false, donde);
        }
    }

    // Opens each named case as its list does, and the case of origin each record links.
    void abrir()
    {
        for (qsizetype i = 0; i < nombradas_.size(); ++i) {
            const Nombrada n = nombradas_[i];
            if (abiertas_.contains(n.numero) && n.soloRevisadas)
                continue;
            const auto causa = esperar(CompendioCausa(n.soloRevisadas).causa(n.numero));
            if (causa.hasErrors() || !causa.data()) {
                QStringList mensajes;
                for (const Message &m : causa.messages())
                    mensajes.append(m.text());
                noAbren_.append(QStringLiteral("%1 (%2): %3").arg(n.numero, n.donde, mensajes.join(u' ')));
                continue;
            }
            if (abiertas_.contains(n.numero))
                continue;
            abiertas_.insert(n.numero, *causa.data());
            for (const Resolucion &r : causa.data()->resoluciones())
                if (r.juicioDeOrigen() && r.juicioDeOrigen()->idJuicio())
                    nombrar(*r.juicioDeOrigen()->idJuicio(), true, QStringLiteral("el juicio de origen de ") + n.numero);
            if (const auto &e = causa.data()->expediente())
                expedientes_.append({QStringLiteral("el expediente de ") + n.numero, e->partes(), e->recorrido(),
                                     e->cuantasActuaciones(), true});
        }
    }

private slots:
    void initTestCase()
    {
        entorno_ = std::make_unique<Entorno>();
        entrarComo(cuentas_de_prueba::kUsuaria, 11);
        laBusqueda();
        deCadaUsuario();
        losSimilares();
        laNormativa();
        loQueLeyoElAsistente();
        abrir();
    }
    void cleanupTestCase()
    {
        entorno_.reset();
    }

    void cadaCausaDeUnaListaSeAbreConSuBandera()
    {
        QVERIFY2(noAbren_.isEmpty(), qPrintable(noAbren_.join(u'\n')));
        // Every kind of list was there: the search, the similar cases, the radar, the
        // cases of origin, the findings and the assistant, and among what these last two
        // open, cases the service leaves out by default.
        QVERIFY(filas_.size() > 300);
        for (const QString donde : {"las similares", "el radar", "el juicio de origen", "los hallazgos", "el asistente"})
            QVERIFY2(std::any_of(nombradas_.cbegin(), nombradas_.cend(), [&](const Nombrada &n) { return n.donde.startsWith(donde); }),
                     qPrintable(donde));
        QVERIFY(std::any_of(abiertas_.cbegin(), abiertas_.cend(), [](const Causa &c) {
            return c.avisos().contains(QStringLiteral("El equipo del compendio aún no revisó esta causa."));
        }));
    }

    // "Primera resolución" is the date of the case's first ruling, and a ruling's
    // "Año de la causa" the year its number writes.
    void fechasDeLaCausa()
    {
        QStringList fallos;
        for (auto it = abiertas_.cbegin(); it != abiertas_.cend(); ++it) {
            std::optional<QDate> primera;
            for (const Resolucion &r : it->resoluciones()) {
                if (r.fecha() && (!primera || r.fecha()->date() < *primera))
                    primera = r.fecha()->date();
                if (r.anio() != anioDelNumero(it->causa()))
                    fallos.append(QStringLiteral("%1: año %2").arg(it->causa()).arg(r.anio().value_or(0)));
            }
            const std::optional<QDate> dice = it->fechaPrimera() ? std::optional(it->fechaPrimera()->date()) : std::nullopt;
            if (dice != primera)
                fallos.append(QStringLiteral("%1: primera resolución %2, la primera es de %3")
                                  .arg(it->causa(), dice.value_or(QDate()).toString(Qt::ISODate),
                                       primera.value_or(QDate()).toString(Qt::ISODate)));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }

    // A count a chip offers is the size of the list that choosing it gives: every court,
    // year, stage, subject, entity, kind of action and judge of the facets, every category
    // of the subject, every outcome the filters offer. A count past the ceiling of a
    // search by words is a lower bound, as the list says.
    void cadaCuentaEsLaDeSuLista_data()
    {
        filtrosDeUnAbogado();
    }
    void cadaCuentaEsLaDeSuLista()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QString, texto);
        const auto primera = esperar(Compendio().causas(0, puestos, texto, 1));
        QVERIFY(primera.data());
        const Facetas facetas = primera.data()->facetas();
        QStringList fallos;
        int vistas = 0;
        auto cotejar = [&](const QString &que, qint64 cuantas, const FiltrosPuestos &elegidos, const QString &conTexto) {
            const auto lista = esperar(Compendio().causas(0, elegidos, conTexto, 1));
            const CausasResultado &r = lista.data().value();
            ++vistas;
            if (!esLaCuentaDe(cuantas, r))
                fallos.append(QStringLiteral("%1 · %2, la lista %3").arg(que).arg(cuantas).arg(compendio::cuantasCausas(r)));
        };
        auto cadaUna = [&](const QString &nombre, const QList<Faceta> &lista, auto &&eligiendo) {
            for (const Faceta &f : lista)
                cotejar(nombre + QStringLiteral(": ") + f.valor(), f.cuantas(), eligiendo(f.valor()), texto);
        };
        // A filter that is set offers no other value: its chip removes it.
        if (puestos.judicatura().isEmpty())
            cadaUna("Tribunal", facetas.judicatura(), [&](const QString &v) { return puestos.con({.judicatura = v}); });
        if (puestos.anio().isEmpty())
            cadaUna("Año", facetas.anio(), [&](const QString &v) { return puestos.con({.anio = v}); });
        if (puestos.etapa().isEmpty())
            cadaUna("Instancia", facetas.etapa(), [&](const QString &v) { return puestos.con({.etapa = v}); });
        cadaUna("Entidad", facetas.entidad(), [&](const QString &v) { return puestos.con({.entidad = v}); });
        cadaUna("Tipo de acción", facetas.tipoAccion(), [&](const QString &v) { return puestos.con({.tipoAccion = v}); });
        cadaUna("Ponente", facetas.ponente(), [&](const QString &v) { return puestos.con({.ponente = v}); });
        // Another subject keeps only the year, as the subject's chip chooses it.
        cadaUna("Materia", facetas.materia(), [&](const QString &v) { return puestos.enOtraMateria(v); });
        // The outcomes the filters offer come with the subject's jurimetrics.
        const auto [o, enCurso] = jurimetriaDe(puestos, texto);
        if (puestos.resultadoDeLaDemanda().isEmpty())
            for (const JurimetriaGrupo &g : o.resultado())
                cotejar("Resultado: " + g.texto(), g.cuantas(), enCurso.puestos().con({.resultadoDeLaDemanda = g.codigo().value_or(QString())}), texto);
        for (const JurimetriaGrupo &g : o.resultadoDeLaApelacion())
            cotejar("Resultado en apelación: " + g.texto(), g.cuantas(),
                    enCurso.puestos().con({.resultadoDeLaApelacion = g.codigo().value_or(QString())}), texto);
        // A subject's categories are counted over the subject alone.
        if (puestos == FiltrosPuestos({.materia = puestos.materia()}) && !puestos.materia().isEmpty() && texto.isEmpty())
            for (const Categoria &c : esperar(Compendio().categorias(puestos.materia())))
                cotejar("Categoría: " + c.valor(), c.cuantas(), puestos.con({.categoria = c.valor()}), QString());
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QVERIFY(vistas > 20);
    }

    // A figure and a ranking that split the same cases agree: the cases that went up to
    // cassation are the ranking's rows of those that went up, and its base all the rows;
    // the favourable claims are the row of upheld claims, its base that row and the
    // denied one; the cases with a duration are those the outcome ranking splits; the
    // appeal ranking splits the cases that could go up where the subject has appeals.
    void cadaCifraEsLaDeSuRanking_data()
    {
        filtrosDeUnAbogado();
    }
    void cadaCifraEsLaDeSuRanking()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QString, texto);
        const auto [o, enCurso] = jurimetriaDe(puestos, texto);
        QVERIFY(o.comparables() > 0);
        QStringList fallos;
        auto cotejar = [&fallos](const QString &que, qint64 cifra, qint64 ranking) {
            if (cifra != ranking)
                fallos.append(QStringLiteral("%1: %2 en la cifra, %3 en el ranking").arg(que).arg(cifra).arg(ranking));
        };
        const JurimetriaCifra &casacion = o.subenACasacion();
        if (casacion.aplica()) {
            // Each row of the ranking went up whole or not at all.
            qint64 subieron = 0;
            for (const JurimetriaGrupo &g : o.enCasacion()) {
                const CausasResultado arriba = laLista(enCurso, {{"EstadoDeCasacion", QList<ValorJson> {g.codigo().value_or(QString())}},
                                                                 {"SubioACasacion", true}});
                if (arriba.total() == 0)
                    continue;
                if (!esLaCuentaDe(g.cuantas(), arriba))
                    fallos.append(QStringLiteral("«%1»: %2 subieron de %3").arg(g.texto()).arg(arriba.total()).arg(g.cuantas()));
                subieron += g.cuantas();
            }
            cotejar("Suben a la CNJ", lectura_de_cifras::favorablesDe(casacion), subieron);
            cotejar("Suben a la CNJ, la base", casacion.base(), todoElRanking(o.enCasacion()));
            const bool conApelacion = !o.filtrosQueNoAplican().contains(QStringLiteral("resultadoDeLaApelacion"));
            cotejar("Suben a la CNJ, la base en apelación o con sentencia", casacion.base(),
                    todoElRanking(conApelacion ? o.resultadoDeLaApelacion() : o.resultado()));
        }
        const JurimetriaCifra &favorables = o.favorables();
        if (favorables.aplica()) {
            cotejar("Favorables", lectura_de_cifras::favorablesDe(favorables), enElRanking(o.resultado(), {"acepta-demanda"}));
            cotejar("Favorables, la base", favorables.base(), enElRanking(o.resultado(), {"acepta-demanda", "niega-demanda"}));
        }
        if (o.aceptadas() && o.aceptadas()->aplica())
            cotejar("Aceptadas", lectura_de_cifras::favorablesDe(*o.aceptadas()), enElRanking(o.resultado(), o.aceptadas()->codigos()));
        if (o.duracionMediaAnios()) {
            const CausasResultado conDuracion = laLista(enCurso, {{"TieneDuracion", true}});
            if (!esLaCuentaDe(todoElRanking(o.resultado()), conDuracion))
                fallos.append(QStringLiteral("Duración: %1 en la lista, %2 en el ranking")
                                  .arg(compendio::cuantasCausas(conDuracion)).arg(todoElRanking(o.resultado())));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }

    // "Año" is the year of the case, the one its number writes and its record gives: the
    // year chip lists the cases of that year, and the trend's years are those of the chip.
    void elAnioEsElDeLaCausa_data()
    {
        materiasDeUnAbogado();
    }
    void elAnioEsElDeLaCausa()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QString, texto);
        const auto primera = esperar(Compendio().causas(0, puestos, texto, 1));
        QHash<int, qint64> porAnio;
        QStringList fallos;
        for (const Faceta &f : primera.data().value().facetas().anio()) {
            porAnio.insert(f.valor().toInt(), f.cuantas());
            for (std::optional<qint64> desde = 0; desde;) {
                const auto pagina = esperar(Compendio().causas(*desde, puestos.con({.anio = f.valor()}), texto, 100));
                for (const CausaFila &c : pagina.data().value().filas())
                    if (anioDelNumero(c.causa()) != f.valor().toInt())
                        fallos.append(QStringLiteral("%1 en el año %2").arg(c.causa(), f.valor()));
                desde = pagina.data().value().siguiente();
            }
        }
        QVERIFY(!porAnio.isEmpty());
        // Without a subject the jurimetrics is of another selection.
        if (!puestos.materia().isEmpty()) {
            const JurimetriaObservatorio o = jurimetriaDe(puestos, texto).first;
            for (const JurimetriaAnio &a : o.porAnio())
                if (a.subenACasacion().total() != porAnio.value(a.anio()))
                    fallos.append(QStringLiteral("la tendencia cuenta %1 en %2, el chip %3")
                                      .arg(a.subenACasacion().total()).arg(a.anio()).arg(porAnio.value(a.anio())));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }

    // The jurimetrics heading states the years the trend shows, and the cases of any
    // other year apart, so that its count is the trend's years' and the rest.
    void laCabeceraDiceLosAniosDeLaTendencia_data()
    {
        filtrosDeUnAbogado();
    }
    void laCabeceraDiceLosAniosDeLaTendencia()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QString, texto);
        const JurimetriaObservatorio o = jurimetriaDe(puestos, texto).first;
        const bool deLaCorte = o.aceptadas() && o.aceptadas()->aplica();
        const QList<SerieDeTendencia> series = tendencia::conservadas(
            o.porAnio(), deLaCorte ? tendencia::seriesDeLaCorte() : tendencia::seriesDe(o.favorablesA().value_or(QString())));
        const QList<JurimetriaAnio> vistos = tendencia::delPrimeroAlUltimo(o.porAnio(), series);
        QVERIFY(!vistos.isEmpty());
        const int desde = vistos.first().anio(), hasta = vistos.last().anio();
        qint64 todas = 0, enLaTendencia = 0;
        QStringList otros;
        for (const JurimetriaAnio &a : o.porAnio()) {
            todas += a.subenACasacion().total();
            if (a.anio() >= desde && a.anio() <= hasta)
                enLaTendencia += a.subenACasacion().total();
            else
                otros.append(QString::number(a.anio()));
        }
        // Every case has its year.
        QCOMPARE(todas, o.comparables());
        const QString cabecera = o.cabeceraEs().value_or(QString());
        const QString periodo = desde == hasta ? QStringLiteral("de %1").arg(desde) : QStringLiteral("de %1 a %2").arg(desde).arg(hasta);
        QVERIFY2(cabecera.startsWith(QString::number(o.comparables()) + QStringLiteral(" causa")), qPrintable(cabecera));
        QVERIFY2(cabecera.contains(periodo), qPrintable(cabecera + QStringLiteral(" · la tendencia ") + periodo));
        // The cases of other years, and those years.
        if (enLaTendencia < todas) {
            QVERIFY2(cabecera.contains(QString::number(enLaTendencia) + u' ' + periodo), qPrintable(cabecera));
            QVERIFY2(cabecera.contains(QString::number(todas - enLaTendencia)), qPrintable(cabecera));
            QVERIFY2(cabecera.contains(otros.first()) && cabecera.contains(otros.last()), qPrintable(cabecera));
        }
    }

    // A claim's and an appeal's outcome is a code the subject words; a cassation's and
    // the Court's decision are recorded in words, which the app shows as they come.
    void cadaResultadoRotuladoOEnPalabras()
    {
        QStringList fallos;
        for (auto it = abiertas_.cbegin(); it != abiertas_.cend(); ++it) {
            const Rotulos &r = it->rotulos();
            anotar(fallos, it->causa(), sinRotulo(r, it->resultadoDeLaDemanda()));
            anotar(fallos, it->causa(), sinRotulo(r, it->resultadoDeLaApelacion()));
            anotar(fallos, it->causa(), sinPalabras(r, it->resultadoDelRecurso()));
            for (const Resolucion &x : it->resoluciones()) {
                const QString donde = QStringLiteral("%1, resolución %2").arg(it->causa()).arg(x.idActuacion());
                if (x.etapa() == u"casación") {
                    anotar(fallos, donde, sinPalabras(r, x.resultadoDelRecurso()));
                } else if (x.etapa() == u"apelación") {
                    anotar(fallos, donde, sinRotulo(r, x.resultadoDelRecurso()));
                } else if (x.etapa() == u"constitucional") {
                    anotar(fallos, donde, sinPalabras(r, x.resultadoDelRecurso()));
                    anotar(fallos, donde, sinPalabras(r, x.decisionDeLaCorte()));
                } else {
                    anotar(fallos, donde, sinRotulo(r, x.resultadoDeLaDemanda()));
                }
            }
        }
        for (const FilaConRotulos &f : std::as_const(filas_)) {
            const QString donde = QStringLiteral("la fila de ") + f.fila.causa();
            anotar(fallos, donde, sinRotulo(f.rotulos, f.fila.resultadoDeLaDemanda()));
            anotar(fallos, donde, sinPalabras(f.rotulos, f.fila.resultadoDelRecurso()));
            for (const ResultadoDeEtapa &e : f.fila.resultadosPorEtapa())
                anotar(fallos, donde, e.etapa() == u"casación" || e.etapa() == u"constitucional" ? sinPalabras(f.rotulos, e.resultado())
                                                                                                 : sinRotulo(f.rotulos, e.resultado()));
        }
        for (const JurimetriaObservatorio &o : std::as_const(observatorios_)) {
            const Rotulos r = o.rotulosPorMateria().value(o.materia().value_or(QString()));
            const QString donde = QStringLiteral("la jurimetría de ") + o.materia().value_or(QString());
            for (const QList<JurimetriaGrupo> &grupos : {o.resultado(), o.resultadoDeLaApelacion()})
                for (const JurimetriaGrupo &g : grupos)
                    anotar(fallos, donde, sinRotulo(r, g.codigo()));
            for (const JurimetriaGrupo &g : o.enCasacion())
                anotar(fallos, donde, sinPalabras(r, g.texto()));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }

    // A court file names each party by its role, not by its side again, and its route
    // counts the proceedings its count does.
    void expedientesPorSuPapel()
    {
        QStringList fallos;
        QVERIFY(expedientes_.size() > 10);
        for (const Expediente &e : std::as_const(expedientes_)) {
            for (const RadarParte &p : e.partes) {
                const QString rol = p.tipo().value_or(QString()).trimmed();
                const QString lado = p.esActor().value_or(false) ? QStringLiteral("actor") : QStringLiteral("demandado");
                if ((e.delCompendio && rol.isEmpty()) || rol.compare(lado, Qt::CaseInsensitive) == 0)
                    fallos.append(QStringLiteral("%1: %2 como «%3»").arg(e.donde, p.nombre().value_or(QString()), rol));
            }
            qint64 enElRecorrido = 0;
            for (const RadarPaso &paso : e.recorrido)
                enElRecorrido += paso.actuaciones();
            if (enElRecorrido != e.cuantasActuaciones)
                fallos.append(QStringLiteral("%1: %2 actuaciones por tramos, %3 en el recuento")
                                  .arg(e.donde).arg(enElRecorrido).arg(e.cuantasActuaciones));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }

    // What the assistant's turn says of a ruling is what the service's record of it says:
    // the other party is a party, not the court that ruled.
    void lasSentenciasDelAsistenteComoLasGuarda()
    {
        int vistas = 0;
        for (const GuionDelChat &g : GuionDelChat::todos()) {
            if (!g.enlaces)
                continue;
            const Json enlaces = Json::decode(g.enlaces->toUtf8());
            const auto rotulos = RotulosDelTurno::deLoGuardado(enlaces[u"rotulos"]);
            for (const RotuloDeSentencia &s : rotulos ? rotulos->sentencias() : QList<RotuloDeSentencia>()) {
                const auto ficha = esperar(CompendioCausa(false).ficha(s.idActuacion));
                QVERIFY(ficha);
                QCOMPARE(lo_leido::idDeCausa(s.causa), lo_leido::idDeCausa(ficha->causa()));
                QCOMPARE(s.sentido, ficha->sentido());
                QCOMPARE(s.entidad, ficha->entidad());
                QCOMPARE(s.institucion, ficha->institucion());
                QStringList suyas, guardadas;
                for (const ParteDeSentencia &p : s.partes)
                    suyas.append(p.nombres);
                for (const Parte &p : ficha->partes())
                    if (!guardadas.contains(p.nombres()))
                        guardadas.append(p.nombres());
                QCOMPARE(suyas, guardadas);
                ++vistas;
            }
        }
        QVERIFY(vistas >= 3);
    }

    // A short name names one norm: the labour code's "CT" is nobody else's.
    void unaSiglaUnaNorma()
    {
        QHash<QString, QString> deLaSigla;
        QStringList fallos;
        for (const NormativaFila &f : std::as_const(normas_)) {
            const QString sigla = f.tipoCorto().value_or(QString()).trimmed();
            if (sigla.isEmpty())
                continue;
            const QString antes = deLaSigla.value(sigla, f.norma());
            if (antes != f.norma())
                fallos.append(QStringLiteral("«%1» es %2 y %3").arg(sigla, antes, f.norma()));
            deLaSigla.insert(sigla, f.norma());
        }
        QCOMPARE(deLaSigla.value(QStringLiteral("CT")), QStringLiteral("codigo-del-trabajo"));
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(PruebaDatosPorLaApi)
#include "prueba_datos_por_la_api.moc"
