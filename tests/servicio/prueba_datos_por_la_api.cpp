// The stand-in's whole demo data walked through its API as the app asks for it: every
// case a list names opens with that list's own flag, and what the records, rows,
// figures and court files say is what their labels say.
#include "app_quira/pantallas/chat/respuesta/fichas_de_lo_leido.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/proxy/chat/chat_lectura.h"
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
#include "app_quira/texto/lo_leido.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/guiones_del_chat.h"
#include "servicio/material_del_compendio.h"
#include "servicio/radar_de_prueba.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <utility>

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

// A court file, with the record of its case when the case law has it.
struct ExpedienteConSuCausa
{
    QString donde;
    std::optional<Causa> causa;
    RadarFicha ficha;
};

// The bench of a court as the stand-in seats it: the service names judges only in
// rulings.
QStringList juecesDe(const QString &codigo)
{
    if (material_del_compendio::corteConstitucional().codigo == codigo)
        return material_del_compendio::corteConstitucional().jueces;
    for (const material_del_compendio::Materia &m : material_del_compendio::materias())
        for (const QList<material_del_compendio::Judicatura> *lista : {&m.primeraInstancia, &m.apelacion})
            for (const material_del_compendio::Judicatura &j : *lista)
                if (j.codigo == codigo)
                    return j.jueces;
    return {};
}

QRegularExpression palabras(const QString &patron)
{
    return QRegularExpression(patron, QRegularExpression::CaseInsensitiveOption);
}

// A case number as a card compares it: a Court's case zero-padded, any other by its
// digits ("740-20-EP/21" gives "0740-20-EP", "17371-2020-01229" "17371202001229").
QString comoCausa(const QString &numero)
{
    return lo_leido::causaDeLaCorte(numero).value_or(lo_leido::idDeCausa(numero));
}

// The lines of an answer's "Fuentes" list, without their bullets.
QStringList lineasDeLasFuentes(const QString &texto)
{
    static const QRegularExpression cabecera(QStringLiteral("^\\s*#{1,6}\\s+Fuentes\\s*:?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otraCabecera(QStringLiteral("^\\s*#{1,6}\\s+"));
    static const QRegularExpression vineta(QStringLiteral("^\\s*[-*•+]\\s+"));
    QStringList r;
    bool dentro = false;
    for (QString linea : texto.split(u'\n')) {
        if (dentro && otraCabecera.match(linea).hasMatch())
            break;
        if (dentro && !linea.remove(vineta).trimmed().isEmpty())
            r.append(linea.trimmed());
        dentro = dentro || cabecera.match(linea).hasMatch();
    }
    return r;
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

private:
    bool todasRecorridas_ = false;
    QStringList noSeLeyeron_;
    QList<ExpedienteConSuCausa> expedientesDeTodas_;

    // Every case of the case law opened as the assistant opens it, with its court file
    // as its record carries it (a case without rulings) and as the radar gives it to a
    // user who follows every case with a number of 14 digits; and the files the radar
    // makes up for a number of each subject's court that the case law does not have.
    void recorrerTodas()
    {
        if (std::exchange(todasRecorridas_, true))
            return;
        entrarComo(QStringLiteral("sigue.todas@correo.ec"), 11);
        QList<std::pair<QString, std::optional<Causa>>> seguidas;
        for (const compendio_de_prueba::Causa &c : compendio_de_prueba::CompendioDePrueba::unico().causas()) {
            // Those a list named are open already.
            const auto abierta = abiertas_.constFind(c.numero);
            const std::optional<Causa> causa = abierta != abiertas_.cend() ? std::optional(*abierta)
                                                                           : esperar(CompendioCausa(false).causa(c.numero)).data();
            if (!causa) {
                noSeLeyeron_.append(QStringLiteral("la causa ") + c.numero);
                continue;
            }
            if (const auto &e = causa->expediente())
                expedientesDeTodas_.append({QStringLiteral("el expediente de ") + c.numero, causa, e->comoFichaDelRadar(c.numero)});
            if (RadarDePrueba::numeroDeJuicio(c.numero))
                seguidas.append({c.numero, causa});
        }
        for (const material_del_compendio::Materia &m : material_del_compendio::materias())
            seguidas.append({m.primeraInstancia.first().codigo + QStringLiteral("-2024-77777"), std::nullopt});
        for (const auto &[numero, causa] : std::as_const(seguidas))
            esperar(Radar().seguir(numero));
        esperar(Radar().tablero()); // the files of the cases just followed come with it
        for (const auto &[numero, causa] : std::as_const(seguidas)) {
            const auto ficha = esperar(Radar().causa(numero));
            if (ficha.data())
                expedientesDeTodas_.append({QStringLiteral("el radar, ") + numero, causa, *ficha.data()});
            else
                noSeLeyeron_.append(QStringLiteral("el expediente de ") + numero);
        }
        entrarComo(cuentas_de_prueba::kUsuaria, 11);
    }

private slots:
    // A court file speaks its case's procedure: no claim or defendant in a criminal
    // trial, no defendant or single hearing in a constitutional action, no prosecution
    // or accused outside a criminal one. And once a case is decided, what comes after
    // its last ruling follows the judgment (copies, the file sent back, the archive):
    // never a hearing, evidence or an answer to the claim.
    void cadaExpedienteHablaComoSuProcedimiento()
    {
        recorrerTodas();
        QVERIFY2(noSeLeyeron_.isEmpty(), qPrintable(noSeLeyeron_.join(u'\n')));
        const QRegularExpression civiles = palabras(QStringLiteral("demandad|audiencia única|contesta la demanda"));
        const QRegularExpression penales = palabras(QStringLiteral("fiscalía|procesad|sujetos procesales|preparatoria"));
        const QRegularExpression constitucionales = palabras(QStringLiteral("accionante|accionad|audiencia pública"));
        const QRegularExpression deUnJuicio = palabras(QStringLiteral("audiencia|prueba|peric|descargo|contest|convoca|califica"));
        const QHash<QString, QList<const QRegularExpression *>> ajenas {
            {QStringLiteral("Penal"), {&civiles, &constitucionales}},
            {QStringLiteral("Constitucional"), {&civiles, &penales}}};
        const QList<const QRegularExpression *> ajenasALosDemas {&penales, &constitucionales};
        const QRegularExpression unaDemanda = palabras(QStringLiteral("\\bdemanda"));
        QStringList fallos;
        QSet<QString> materias;
        int trasLaSentencia = 0;
        for (const ExpedienteConSuCausa &e : std::as_const(expedientesDeTodas_)) {
            const QString materia = e.ficha.causa().materia().value_or(QString());
            materias.insert(materia);
            QSet<qint64> sentencias;
            QDateTime ultima;
            for (const Resolucion &r : e.causa ? e.causa->resoluciones() : QList<Resolucion>()) {
                sentencias.insert(r.idActuacion());
                ultima = std::max(ultima, r.fecha().value_or(QDateTime()));
            }
            const bool resuelta = e.ficha.causa().estado() == u"Resuelta" || !sentencias.isEmpty();
            for (const RadarMovimiento &m : e.ficha.movimientos()) {
                const QString texto = m.tipo().value_or(QString()) + u' ' + m.detalle().value_or(QString());
                QList<const QRegularExpression *> noVan = ajenas.value(materia, ajenasALosDemas);
                if (materia == u"Penal")
                    noVan.append(&unaDemanda);
                for (const QRegularExpression *x : std::as_const(noVan))
                    if (const auto hallada = x->match(texto); hallada.hasMatch())
                        fallos.append(QStringLiteral("%1 (%2): «%3» en «%4»").arg(e.donde, materia, hallada.captured(), texto));
                if (!resuelta || sentencias.contains(m.id().value_or(0)) || m.fecha().value_or(QDateTime()) <= ultima)
                    continue;
                ++trasLaSentencia;
                if (const auto hallada = deUnJuicio.match(texto); hallada.hasMatch())
                    fallos.append(QStringLiteral("%1, resuelta: «%2» en «%3»").arg(e.donde, hallada.captured(), texto));
            }
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QVERIFY(materias.contains(QStringLiteral("Penal")) && materias.contains(QStringLiteral("Constitucional")));
        QVERIFY(trasLaSentencia > 100);
    }

    // The judge a court file puts in charge is one who signed the ruling its court gave
    // (the latest, when a cassation sent the case back), and the one drawn last; with no
    // ruling of that court yet, a judge of its bench.
    void elJuezACargoFirmoLaSentenciaDeSuJudicatura()
    {
        recorrerTodas();
        QVERIFY2(noSeLeyeron_.isEmpty(), qPrintable(noSeLeyeron_.join(u'\n')));
        const QRegularExpression aCargo(QStringLiteral("^La causa está a cargo de (.+)\\.$"));
        QStringList fallos;
        int conSentencia = 0, sinSentencia = 0;
        for (const ExpedienteConSuCausa &e : std::as_const(expedientesDeTodas_)) {
            if (!e.causa)
                continue; // a made-up file names no judge
            const auto hallado = aCargo.match(e.ficha.juezEs().value_or(QString()));
            if (!hallado.hasMatch()) {
                fallos.append(QStringLiteral("%1: «%2»").arg(e.donde, e.ficha.juezEs().value_or(QString())));
                continue;
            }
            const QString juez = hallado.captured(1);
            if (e.ficha.ponente() != juez)
                fallos.append(QStringLiteral("%1: a cargo de %2, sorteado %3").arg(e.donde, juez, e.ficha.ponente().value_or(QString())));
            const RadarJudicatura judicatura = e.ficha.causa().judicatura().value_or(RadarJudicatura());
            std::optional<Resolucion> suya;
            for (const Resolucion &r : e.causa->resoluciones())
                if (r.tribunalDetalle() == judicatura.nombre() && (!suya || r.fecha() >= suya->fecha()))
                    suya = r;
            (suya ? conSentencia : sinSentencia)++;
            const QStringList jueces = suya ? suya->jueces() : juecesDe(judicatura.id().value_or(QString()));
            if (!jueces.contains(juez))
                fallos.append(QStringLiteral("%1: a cargo de %2, %3 %4")
                                  .arg(e.donde, juez, suya ? QStringLiteral("la sentencia de su judicatura es de") : QStringLiteral("su judicatura es de"),
                                       jueces.join(QStringLiteral(", "))));
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QVERIFY(conSentencia > 300 && sinSentencia > 10);
    }

    // Every norm an answer of the assistant names, in its text, its steps and its
    // "Fuentes" list, is in the legislation, and so is every article its "Fuentes" list
    // and its verified citations point to, and every case its steps name; a card made
    // from the labels stored with the turn reads as one made from the legislation (the
    // norm's name, kind and status).
    void loQueCitaElAsistenteExiste()
    {
        QHash<QString, NormativaFila> porSlug;
        QHash<QString, QStringList> porNombre;
        for (const NormativaFila &f : std::as_const(normas_)) {
            porSlug.insert(f.norma(), f);
            porNombre[lo_leido::igualQue(f.nombre())].append(f.norma());
        }
        // A norm named in prose: a code, a law, the Constitution, a convention or a
        // covenant, and the capitalised words and the links between them that follow.
        const QRegularExpression nombrada(QStringLiteral("\\b(?:Código|Ley|Constitución|Convención|Convenio|Pacto)"
                                                         "(?:\\s+(?:de|del|la|las|los|y|[A-ZÁÉÍÓÚÑ][\\wáéíóúñ]*))*"));
        const QRegularExpression enlaceSuelto(QStringLiteral("(?:\\s+(?:de|del|la|las|los|y))+$"));
        QStringList fallos;
        int normas = 0, articulos = 0, rotulos = 0;
        for (const GuionDelChat &g : GuionDelChat::todos()) {
            if (g.rechazo)
                continue;
            for (const QString &texto : QStringList {g.respuesta, g.retirado} + g.pasos + g.pasosTrasRetirar)
                for (auto it = nombrada.globalMatch(texto); it.hasNext();) {
                    const QString nombre = it.next().captured().remove(enlaceSuelto);
                    const QString clave = lo_leido::igualQue(nombre);
                    ++normas;
                    if (std::none_of(porNombre.keyBegin(), porNombre.keyEnd(), [&](const QString &k) { return k.contains(clave); }))
                        fallos.append(QStringLiteral("%1: la normativa no tiene «%2»").arg(g.clave, nombre));
                }
            for (const QString &paso : g.pasos + g.pasosTrasRetirar)
                for (const Corrido &c : citas::porPatron(paso, {}))
                    if (c.destino && c.destino->causa && !esperar(CompendioCausa(false).causa(*c.destino->causa)).data())
                        fallos.append(QStringLiteral("%1: no hay la causa %2").arg(g.clave, *c.destino->causa));
            QList<std::pair<QString, QString>> citados; // norm and article
            for (const lo_leido::Destino &d : lo_leido::destinosDeLasFuentes(g.respuesta)) {
                if (!d.nombreDeLaNorma)
                    continue;
                const QStringList slugs = porNombre.value(lo_leido::igualQue(*d.nombreDeLaNorma));
                if (slugs.size() == 1)
                    citados.append({slugs.first(), *d.numero});
                else
                    fallos.append(QStringLiteral("%1: «%2» nombra %3 normas").arg(g.clave, *d.nombreDeLaNorma).arg(slugs.size()));
            }
            const Json guardado = Json::decode(g.enlaces.value_or(QStringLiteral("{}")).toUtf8());
            for (const Json &e : guardado.lista(u"enlaces")) {
                const QString norma = e.texto(u"norma").value_or(QString());
                if (e.texto(u"tipo") == u"articulo")
                    citados.append({norma, e.texto(u"numero").value_or(QString())});
                else if (e.texto(u"tipo") == u"norma" && !porSlug.contains(norma))
                    fallos.append(QStringLiteral("%1: la normativa no tiene %2").arg(g.clave, norma));
            }
            for (const auto &[norma, numero] : std::as_const(citados)) {
                ++articulos;
                if (!esperar(NormativaApi().articulo(norma, numero)).data())
                    fallos.append(QStringLiteral("%1: %2 no tiene el art. %3").arg(g.clave, norma, numero));
            }
            const auto deLosRotulos = RotulosDelTurno::deLoGuardado(guardado[u"rotulos"]);
            QList<RotuloDeNorma> rotuladas = deLosRotulos ? deLosRotulos->normas() : QList<RotuloDeNorma>();
            for (const RotuloDeArticulo &a : deLosRotulos ? deLosRotulos->articulos() : QList<RotuloDeArticulo>())
                rotuladas.append(a.norma());
            QSet<QString> vistas;
            for (const RotuloDeNorma &r : std::as_const(rotuladas)) {
                if (vistas.contains(r.norma()))
                    continue;
                vistas.insert(r.norma());
                ++rotulos;
                const auto fila = porSlug.find(r.norma());
                if (fila == porSlug.end()) {
                    fallos.append(QStringLiteral("%1: la normativa no tiene %2").arg(g.clave, r.norma()));
                    continue;
                }
                const lo_leido::FichaDeLoLeido dice = lo_leido::fichaDeLaNorma(lo_leido::datosDe(r));
                const lo_leido::FichaDeLoLeido tiene = lo_leido::fichaDeLaNorma(lo_leido::datosDe(*fila));
                if (dice != tiene)
                    fallos.append(QStringLiteral("%1: el rótulo de %2 dice %3 · %4 · %5, la normativa %6 · %7 · %8")
                                      .arg(g.clave, r.norma(), dice.tipo, dice.titulo, dice.detalle.value_or(QString()), tiene.tipo,
                                           tiene.titulo, tiene.detalle.value_or(QString())));
            }
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QVERIFY(normas > 10 && articulos > 10 && rotulos > 3);
    }

    // An answer's "Fuentes" list names each source as the card under the answer does:
    // every line names one of the turn's cards, and a line the app takes a source from
    // names that source's card (a ruling by its case's number, a consultation by its
    // letter, an article by its norm's name).
    void lasFuentesNombranCadaFuenteComoSuFicha()
    {
        const QRegularExpression numeroDeCausa(QStringLiteral("\\b\\d{5}-?\\d{4}-?\\d{5}\\b|\\b\\d{1,4}-\\d{2}-[A-Z]{2}\\b"));
        // Whether a line names a card: by its case's number, or by its title's first part.
        const auto nombra = [&](const QString &linea, const lo_leido::FichaDeLoLeido &ficha, const lo_leido::Destino &d) {
            if (const std::optional<QString> causa = ficha.causa ? ficha.causa : d.causa) {
                for (auto it = numeroDeCausa.globalMatch(linea); it.hasNext();)
                    if (comoCausa(it.next().captured()) == comoCausa(*causa))
                        return true;
                return false;
            }
            return linea.contains(ficha.titulo.section(QStringLiteral(" · "), 0, 0));
        };
        QStringList fallos;
        int lineas = 0;
        for (const GuionDelChat &g : GuionDelChat::todos()) {
            const QStringList fuentes = lineasDeLasFuentes(g.respuesta);
            if (fuentes.isEmpty())
                continue;
            QList<ChatLectura> lecturas;
            for (const auto &[tipo, contenido] : g.lecturas)
                lecturas.append(ChatLectura(tipo, Json::decode(contenido.toUtf8())));
            const auto rotulos = RotulosDelTurno::deLoGuardado(Json::decode(g.enlaces.value_or(QStringLiteral("{}")).toUtf8())[u"rotulos"]);
            // The card of each target, as the answer's list makes it.
            const auto fichaDe = [&](const lo_leido::Destino &d) {
                const lo_leido::Destino sabido = LoQueSeSabe::conLoSabido({d}).first();
                if (const auto ficha = lo_leido::fichaDeLosRotulos(sabido, rotulos ? &*rotulos : nullptr))
                    return ficha;
                return esperar(lo_leido::fichaDe(sabido));
            };
            const QList<lo_leido::Destino> delTurno = lo_leido::destinosDelTurno(lecturas, g.respuesta);
            esperar(LoQueSeSabe::resolver(delTurno, rotulos));
            QList<std::pair<lo_leido::FichaDeLoLeido, lo_leido::Destino>> fichas;
            for (const lo_leido::Destino &d : delTurno)
                if (const auto ficha = fichaDe(d))
                    fichas.append({*ficha, d});
            for (const QString &linea : fuentes) {
                ++lineas;
                if (std::none_of(fichas.cbegin(), fichas.cend(), [&](const auto &f) { return nombra(linea, f.first, f.second); }))
                    fallos.append(QStringLiteral("%1: «%2» no nombra ninguna ficha").arg(g.clave, linea));
                for (const lo_leido::Destino &d : lo_leido::destinosDeLasFuentes(QStringLiteral("## Fuentes\n") + linea)) {
                    const auto ficha = fichaDe(d);
                    if (!ficha || !nombra(linea, *ficha, d))
                        fallos.append(QStringLiteral("%1: «%2», su ficha dice «%3»").arg(g.clave, linea, ficha ? ficha->titulo : QStringLiteral("nada")));
                }
            }
        }
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
        QVERIFY(lineas > 10);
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
