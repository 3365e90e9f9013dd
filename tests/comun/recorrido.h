#pragma once

#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/compendio/fila_de_filtros.h"
#include "app_quira/pantallas/ficha/ficha_page.h"
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/zonas_pintadas.h"
#include "app_quira/pantallas/jurimetria/similares_page.h"
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/normativa/consulta_page.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/pantallas/normativa/redaccion_page.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/pantallas/radar/expediente_page.h"
#include "app_quira/pantallas/radar/radar_page.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/principal.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_services/runtime/errores.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// The screen tour: every screen of the app on the stand-in's data, each with the tab
// it lies on, how it is opened there and what says it has finished loading. The
// screen tour test and the screen benchmark open them the same way.
namespace recorrido {

using principal::Destino;

// A labour case through two rounds whose demand was accepted, the longest badge of its
// axes: its record opens on its latest ruling.
inline QString causaLaboral()
{
    for (const compendio_de_prueba::Causa &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
        if (c.materia->codigo == u"36" && c.resoluciones.size() >= 2 && c.resultadoDeLaDemanda == u"acepta-demanda")
            return c.numero;
    return {};
}

// LORTI's article 37, with three wordings and the tax answers that cite it.
inline const normativa_de_prueba::Articulo &tarifa()
{
    const auto &d = normativa_de_prueba::NormativaDePrueba::unica();
    return *d.articulos(*d.norma(QStringLiteral("ley-organica-de-regimen-tributario-interno")), QStringLiteral("37"))
                .first();
}

// The labour code's article 188: its wording of 2015, whose indemnity scale is a table,
// compared with the one of 2005 read from a scan; both run past a column's width.
inline const normativa_de_prueba::Articulo &escalaDeIndemnizacion()
{
    const auto &d = normativa_de_prueba::NormativaDePrueba::unica();
    return *d.articulos(*d.norma(QStringLiteral("codigo-del-trabajo")), QStringLiteral("188")).first();
}

// One screen of the tour: the tab it lies on, and the page it opens there (none: the
// tab's own root), and what says it has finished loading beyond the skeletons.
struct Pantalla
{
    Destino pestana;
    std::function<QWidget *()> pagina;
    std::function<bool(QWidget *)> lista = [](QWidget *) { return true; };
};

// The radar's alert settings, which the main screen keeps for its tab.
inline AvisosDelRadar &avisosDelRadar()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = w->findChild<AvisosDelRadar *>())
            return *a;
    qFatal("no hay pantalla principal con los avisos del radar");
}

template <typename P>
P *dentro(QWidget *w)
{
    if (auto *p = qobject_cast<P *>(w))
        return p;
    return w ? w->findChild<P *>() : nullptr;
}

// Loaded once the page `P` on screen says so.
template <typename P>
std::function<bool(QWidget *)> cuando(bool (*listo)(P &))
{
    return [listo](QWidget *w) {
        auto *p = dentro<P>(w);
        return p && listo(*p);
    };
}

inline const QList<std::pair<QString, Pantalla>> &pantallas()
{
    static const QList<std::pair<QString, Pantalla>> r{
        {QStringLiteral("inicio"), {Destino::inicio, {}}},
        {QStringLiteral("chat"), {Destino::chat, {}, [](QWidget *w) {
              auto *c = dentro<ChatPage>(w);
              return c && !c->estado().conversaciones().isEmpty();
          }}},
        {QStringLiteral("respuesta"), {Destino::chat, {}, [](QWidget *w) {
              auto *c = dentro<ChatPage>(w);
              if (!c || c->estado().conversaciones().isEmpty())
                  return false;
              if (c->estado().mensajes().isEmpty() && !c->estado().ocupado())
                  Errores::avisar(c->estado().enviar(QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?")));
              return !c->estado().mensajes().isEmpty() && !c->estado().ocupado();
          }}},
        {QStringLiteral("compendio"), {Destino::compendio, {}, cuando<CompendioPage>([](CompendioPage &p) { return !p.cargando(); })}},
        {QStringLiteral("ficha"), {Destino::compendio, [] { return paginas::ficha(causaLaboral(), CompendioCausa(true), {}); },
          cuando<FichaPage>([](FichaPage &p) { return p.causa().has_value(); })}},
        {QStringLiteral("similares"), {Destino::compendio, [] { return paginas::similares(causaLaboral()); },
          cuando<SimilaresPage>([](SimilaresPage &p) { return !p.cargando(); })}},
        {QStringLiteral("normativa"), {Destino::normativa, {}, cuando<NormativaPage>([](NormativaPage &p) { return !p.cargando(); })}},
        {QStringLiteral("norma"), {Destino::normativa, [] { return paginas::norma(QStringLiteral("codigo-civil"), std::nullopt); },
          cuando<NormaPage>([](NormaPage &p) { return p.norma().has_value() && p.articulado().has_value(); })}},
        {QStringLiteral("articulo"), {Destino::normativa, [] { return paginas::articulo(tarifa().id, std::nullopt, std::nullopt, std::nullopt); },
          cuando<ArticuloPage>([](ArticuloPage &p) {
              return p.articulo().has_value() && p.lineaDeTiempo().has_value() && p.consultas().has_value();
          })}},
        {QStringLiteral("comparacion"), {Destino::normativa, [] { return paginas::redaccion(escalaDeIndemnizacion().redacciones.last().id, std::nullopt); },
          [](QWidget *w) {
              auto *r = dentro<RedaccionPage>(w);
              return r && r->comparador() && r->comparador()->comparacion();
          }}},
        {QStringLiteral("consulta"), {Destino::normativa, [] {
              return paginas::consulta(normativa_de_prueba::NormativaDePrueba::unica().consultas().first().id);
          }, cuando<ConsultaPage>([](ConsultaPage &p) { return !p.cargando(); })}},
        // The filter chips name the subject and offer its values once its facets and
        // categories are in, which come apart from the figures.
        {QStringLiteral("jurimetria"), {Destino::jurimetria, {}, cuando<JurimetriaPage>([](JurimetriaPage &p) {
              return !p.cargando() && !p.facetas().materia().isEmpty() && !p.categorias().isEmpty();
          })}},
        // Jurimetrics with a category chosen in its filter row, as a lawyer chooses it
        // ("Despido intempestivo" under Laboral): its set chip is wider than a phone's
        // row, and the figures and the category tree are that category's.
        {QStringLiteral("categoria"), {Destino::jurimetria, {}, cuando<JurimetriaPage>([](JurimetriaPage &p) {
              if (p.cargando() || p.facetas().materia().isEmpty() || p.categorias().isEmpty())
                  return false;
              const FiltrosPuestos &puestos = p.filaDeFiltros()->entradas().puestos;
              if (!puestos.categoria().isEmpty())
                  return true;
              for (const Categoria &c : p.categorias())
                  if (c.etiqueta() == u"Despido intempestivo")
                      emit p.filaDeFiltros()->cambio(puestos.con({.categoria = c.valor()}));
              return false;
          })}},
        {QStringLiteral("cifra"), {Destino::jurimetria, [] {
              return new CausasDeLaCifra(QStringLiteral("Favorables al trabajador"), QString(),
                                         FiltroDeLaCifra(ObjetoJson{{"Materia", QList<ValorJson>{"36"}}, {"Anio", ValorJson()}}),
                                         Compendio());
          }, [](QWidget *w) {
              auto *c = dentro<CausasDeLaCifra>(w);
              return c && c->resultado() && !c->ocupada();
          }}},
        {QStringLiteral("radar"), {Destino::radar, {}, cuando<RadarPage>([](RadarPage &p) { return !p.cargando(); })}},
        {QStringLiteral("expediente"), {Destino::radar, [] {
              return paginas::expediente(esperar(Radar().tablero()).data()->causas().first().idJuicio(), avisosDelRadar());
          }, cuando<ExpedientePage>([](ExpedientePage &p) { return !p.cargando(); })}},
        {QStringLiteral("avisos"), {Destino::radar, [] { return paginas::avisos(avisosDelRadar()); },
          cuando<AvisosPage>([](AvisosPage &p) { return !p.cargando(); })}},
        {QStringLiteral("cuenta"), {Destino::perfil, {}}},
    };
    return r;
}

// What the back link of a page opened on a tab reads.
inline QString nombreDeLaPestana(Destino pestana)
{
    switch (pestana) {
    case Destino::compendio: return QStringLiteral("Compendio");
    case Destino::normativa: return QStringLiteral("Normativa");
    case Destino::jurimetria: return QStringLiteral("Jurimetría");
    case Destino::radar: return QStringLiteral("Radar");
    default: return QStringLiteral("Inicio");
    }
}

inline const Pantalla &pantalla(const QString &nombre)
{
    for (const auto &[n, p] : pantallas())
        if (n == nombre)
            return p;
    qFatal("pantalla desconocida");
}

// The screen's tab put on the main screen and, for a page, the page opened there.
inline void abrir(PrincipalPage &principal, const Pantalla &p)
{
    principal.ir(p.pestana);
    if (p.pagina) {
        Navegador *n = principal.navegador(p.pestana);
        Errores::avisar(piezas::abrir(n->cima(), p.pagina(), nombreDeLaPestana(p.pestana)));
    }
}

// The waits shown under `w`: skeletons and loading boxes. A hidden widget hides all
// it holds, so its tree is not walked (the other tabs and the pages under the top
// one): the screen benchmark asks this at every turn of the loop.
inline void esperasEn(const QWidget *w, QList<QWidget *> &r)
{
    // Whether a class is a wait, known once a class rather than cast at every widget.
    static QHash<const QMetaObject *, bool> sonEspera;
    for (QObject *o : w->children()) {
        auto *hijo = qobject_cast<QWidget *>(o);
        if (!hijo || hijo->isHidden())
            continue;
        const QMetaObject *clase = hijo->metaObject();
        auto espera = sonEspera.constFind(clase);
        if (espera == sonEspera.cend())
            espera = sonEspera.insert(clase, clase->inherits(&Esqueleto::staticMetaObject)
                                                 || clase->inherits(&EsperaConTope::staticMetaObject));
        if (*espera && hijo->isVisible())
            r.append(hijo);
        esperasEn(hijo, r);
    }
}

// The waits shown on the main screen.
inline QList<QWidget *> esperas(PrincipalPage &principal)
{
    QList<QWidget *> r;
    esperasEn(&principal, r);
    return r;
}

// Turns the loop until it has nothing left to do, as the app's does before a person
// looks: a change inside a box reaches the boxes around it one turn at a time.
inline void asentar()
{
    QEventLoop bucle;
    for (int vuelta = 0; vuelta < 200 && bucle.processEvents(); ++vuelta) {
    }
}

// asentar(), and then what moves under `raiz` come to rest: a state that arrived
// with the screen may still be sliding into place (a switch turned on by the
// settings that came). It waits for such a movement to end, and then for what its
// end set off, but not for one without an end (a spinning mark, an answer's
// typewriter).
inline void enReposo(QWidget *raiz)
{
    asentar();
    buscar::esperarQue([raiz] {
        const QList<QAbstractAnimation *> animaciones = raiz->findChildren<QAbstractAnimation *>();
        return std::none_of(animaciones.cbegin(), animaciones.cend(), [](const QAbstractAnimation *a) {
            return a->state() == QAbstractAnimation::Running && a->duration() >= 0 && a->loopCount() >= 0;
        });
    });
    asentar();
}

// The screen opened by `abrir` is on top of its tab, says it has loaded and shows no wait.
inline bool cargada(PrincipalPage &principal, const Pantalla &p)
{
    Navegador *n = principal.navegador(p.pestana);
    return n && (!p.pagina || n->count() == 2) && p.lista(n->cima()) && esperas(principal).isEmpty();
}

// The words of `texto` shaped like a code of the service rather than like Spanish:
// lower-case letters and digits in pieces joined by hyphens or dots, one piece at
// least with a letter, the first letter perhaps a capital ("sin-fondo", "No-casa",
// "cc-365", "terminacion.despido-intempestivo"). Case and article numbers are digits
// alone, dates are joined by slashes, an e-mail address holds "@", an abbreviation
// ends in its dot ("Art."), and a word with an accent is a word.
inline QStringList codigosEn(const QString &texto)
{
    static const QRegularExpression codigo(QStringLiteral("^(?=.*[A-Za-z])[A-Za-z0-9][a-z0-9]*(?:[-.][a-z0-9]+)+$"));
    static const QString alrededor = QStringLiteral("«»\"'“”‘’()[]¿?¡!,;:…");
    QStringList r;
    for (QString palabra : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        while (!palabra.isEmpty() && alrededor.contains(palabra.front()))
            palabra.remove(0, 1);
        while (!palabra.isEmpty() && (alrededor.contains(palabra.back()) || palabra.back() == u'.'))
            palabra.chop(1);
        if (codigo.match(palabra).hasMatch())
            r.append(palabra);
    }
    return r;
}

// The codes a person reads on the shown screen under `raiz`: in its texts, its pills,
// the rows and columns it paints and what a screen reader says of its buttons. Each
// is one line naming the code and the text it is in.
inline QStringList codigosALaVista(const QWidget *raiz)
{
    QStringList r;
    const auto mirar = [&r](const QString &texto) {
        for (const QString &c : codigosEn(texto))
            r.append(QStringLiteral("«%1» en «%2»").arg(c, texto.simplified().left(80)));
    };
    QList<const QWidget *> vistos {raiz};
    for (const QWidget *w : raiz->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            vistos.append(w);
    for (const QWidget *w : std::as_const(vistos)) {
        if (const auto *t = qobject_cast<const TextoAcotado *>(w))
            mirar(t->texto());
        else if (const auto *b = qobject_cast<const BloqueDeTexto *>(w))
            mirar(b->toPlainText());
        else if (const auto *p = qobject_cast<const Burbuja *>(w))
            mirar(p->texto());
        else if (const auto *z = qobject_cast<const ZonasPintadas *>(w))
            for (qsizetype i = 0; i < z->cuantasZonas(); ++i)
                mirar(z->etiquetaDeZona(i));
        else if (const auto *m = qobject_cast<const TablaDeMapa *>(w))
            for (const QString &columna : m->columnas())
                mirar(columna);
        if (const auto *p = qobject_cast<const Pulsable *>(w))
            mirar(p->etiqueta());
    }
    r.removeDuplicates();
    return r;
}

} // namespace recorrido
