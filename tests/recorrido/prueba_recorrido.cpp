#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/ficha/ficha_page.h"
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"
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
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/preferencias_en_memoria.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/chat_de_prueba.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/lo_cortado.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

using principal::Destino;

namespace {

// A labour case through two rounds whose demand was accepted, the longest badge of its
// axes: its record opens on its latest ruling.
QString causaLaboral()
{
    for (const compendio_de_prueba::Causa &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
        if (c.materia->codigo == u"36" && c.resoluciones.size() >= 2 && c.resultadoDeLaDemanda == u"acepta-demanda")
            return c.numero;
    return {};
}

// LORTI's article 37, with three wordings: the latest compared with the one before.
const normativa_de_prueba::Articulo &tarifa()
{
    const auto &d = normativa_de_prueba::NormativaDePrueba::unica();
    return *d.articulos(*d.norma(QStringLiteral("ley-organica-de-regimen-tributario-interno")), QStringLiteral("37"))
                .first();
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
AvisosDelRadar &avisosDelRadar()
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

const QList<std::pair<QString, Pantalla>> &pantallas()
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
          cuando<FichaPage>([](FichaPage &p) {
              // The whole record is checked, not only what a first look makes.
              for (auto *d : p.findChildren<ficha::Diferida *>())
                  if (!d->hecha())
                      d->hacer();
              return p.causa().has_value();
          })}},
        {QStringLiteral("similares"), {Destino::compendio, [] { return paginas::similares(causaLaboral()); },
          cuando<SimilaresPage>([](SimilaresPage &p) { return !p.cargando(); })}},
        {QStringLiteral("normativa"), {Destino::normativa, {}, cuando<NormativaPage>([](NormativaPage &p) { return !p.cargando(); })}},
        {QStringLiteral("norma"), {Destino::normativa, [] { return paginas::norma(QStringLiteral("codigo-civil"), std::nullopt); },
          cuando<NormaPage>([](NormaPage &p) { return p.norma().has_value(); })}},
        {QStringLiteral("articulo"), {Destino::normativa, [] { return paginas::articulo(tarifa().id, std::nullopt, std::nullopt, std::nullopt); },
          cuando<ArticuloPage>([](ArticuloPage &p) { return p.articulo().has_value(); })}},
        {QStringLiteral("comparacion"), {Destino::normativa, [] { return paginas::redaccion(tarifa().redacciones.last().id, std::nullopt); },
          [](QWidget *w) {
              auto *r = dentro<RedaccionPage>(w);
              return r && r->comparador() && r->comparador()->comparacion();
          }}},
        {QStringLiteral("consulta"), {Destino::normativa, [] {
              return paginas::consulta(normativa_de_prueba::NormativaDePrueba::unica().consultas().first().id);
          }, cuando<ConsultaPage>([](ConsultaPage &p) { return !p.cargando(); })}},
        {QStringLiteral("jurimetria"), {Destino::jurimetria, {}, cuando<JurimetriaPage>([](JurimetriaPage &p) { return !p.cargando(); })}},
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
QString nombreDeLaPestana(Destino pestana)
{
    switch (pestana) {
    case Destino::compendio: return QStringLiteral("Compendio");
    case Destino::normativa: return QStringLiteral("Normativa");
    case Destino::jurimetria: return QStringLiteral("Jurimetría");
    case Destino::radar: return QStringLiteral("Radar");
    default: return QStringLiteral("Inicio");
    }
}

const Pantalla &pantalla(const QString &nombre)
{
    for (const auto &[n, p] : pantallas())
        if (n == nombre)
            return p;
    qFatal("pantalla desconocida");
}

} // namespace

// Every screen of the app on the stand-in's data, at a phone's and a desktop's width in
// both themes: a picture of each in the build folder, and no text cut on any.
class PruebaRecorrido : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<Sesion> sesion_;
    PreferenciasEnMemoria preferencias_;
    RitmoDelChat ritmo_;
    std::unique_ptr<PrincipalPage> principal_;
    int ancho_ = 0;
    QString abierta_;
    QDir carpeta_ {QStringLiteral(QUIRA_CAPTURAS_DEL_RECORRIDO)};

    // Nothing of the screen still loading: no skeleton, no wait shown.
    bool sinEspera() const
    {
        for (QWidget *w : principal_->findChildren<QWidget *>())
            if ((qobject_cast<Esqueleto *>(w) || qobject_cast<EsperaConTope *>(w)) && w->isVisible())
                return false;
        return true;
    }

    void abrir(const QString &nombre, int ancho)
    {
        if (ancho != ancho_) {
            principal_.reset();
            principal_ = std::make_unique<PrincipalPage>(*sesion_, Destino::inicio, [] {});
            principal_->resize(ancho, ancho < 768 ? 844 : 832);
            principal_->show();
            QApplication::setActiveWindow(principal_.get());
            ancho_ = ancho;
        } else if (!abierta_.isEmpty()) {
            principal_->navegador(pantalla(abierta_).pestana)->popToRoot();
        }
        abierta_ = nombre;
        const Pantalla &p = pantalla(nombre);
        principal_->ir(p.pestana);
        Navegador *n = principal_->navegador(p.pestana);
        if (p.pagina)
            Errores::avisar(piezas::abrir(n->cima(), p.pagina(), nombreDeLaPestana(p.pestana)));
    }

private slots:
    void initTestCase()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 3, .esperaMs = 40};
        Preferencias::usar(&preferencias_);
        entorno_ = std::make_unique<Entorno>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
        QCOMPARE(esperar(sesion_->entrar(cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kClaveDeUsuaria, std::nullopt)),
                 std::nullopt);
        esperar(Compendio().guardarPreferencias(QStringLiteral("36")));
        materia_preferida::olvidarMateriaPreferida();
        QCOMPARE(esperar(Chat().guardarPermiso(true)), true);
        QVERIFY(carpeta_.mkpath(QStringLiteral(".")));
    }
    void cleanupTestCase()
    {
        principal_.reset();
        QTest::qWait(30); // the screens' last looks at the stand-in end before it goes
        sesion_.reset();
        entorno_.reset();
        materia_preferida::olvidarMateriaPreferida();
        Tema::actual().forzar(std::nullopt);
        Preferencias::usar(nullptr);
        RitmoDelChat::actual() = ritmo_;
    }

    // Each screen is built once per width and shown in one theme, then the other.
    void pantallas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("oscuro");
        for (int ancho : {390, 1280})
            for (const auto &[nombre, p] : ::pantallas())
                for (bool oscuro : {false, true})
                    QTest::addRow("%s-%d-%s", qPrintable(nombre), ancho, oscuro ? "oscuro" : "claro")
                        << nombre << ancho << oscuro;
    }
    void pantallas()
    {
        QFETCH(QString, nombre);
        QFETCH(int, ancho);
        QFETCH(bool, oscuro);
        Tema::actual().forzar(oscuro);
        if (nombre != abierta_ || ancho != ancho_)
            abrir(nombre, ancho);
        const Pantalla &p = pantalla(nombre);
        Navegador *n = principal_->navegador(p.pestana);
        if (!buscar::esperarQue([&] { return (!p.pagina || n->count() == 2) && p.lista(n->cima()) && sinEspera(); }, 30000)) {
            QStringList esperas;
            for (QWidget *w : principal_->findChildren<QWidget *>())
                if ((qobject_cast<Esqueleto *>(w) || qobject_cast<EsperaConTope *>(w)) && w->isVisible())
                    esperas.append(QString::fromLatin1(w->parentWidget()->metaObject()->className()));
            QFAIL(qPrintable(QStringLiteral("la pantalla no terminó de cargar: ") + esperas.join(u' ')));
        }
        // What is decided after the frame (a zero-time timer) is decided.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        QVERIFY(principal_->grab().save(carpeta_.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
        const QStringList fallos = lo_cortado::en(principal_.get());
        QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(u'\n')));
    }
};

QTEST_MAIN(PruebaRecorrido)
#include "prueba_recorrido.moc"
