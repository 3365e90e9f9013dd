/*
 * The article screen fills in by stages. The constructor shows a wait box and starts cargar, which
 * fetches the article by id, or by norm and number. When the article arrives, reconstruir drops
 * the wait, sets the title and builds the body once through ponerCuerpo. The body leaves two empty
 * slots, and the later replies of versiones and consultasSobreEl fill them through ponerVersiones
 * and ponerConsultas. Each coroutine checks its Vigia after every await, so a page closed
 * meanwhile is never touched, and every failure is logged through Errores.
 */
#include "app_quira/pantallas/normativa/articulo_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/normativa/barra_izquierda.h"
#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"
#include "app_quira/piezas/punteado.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_de_quira/texto_con_tablas.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/proxy/normativa/normativa.h"
#include "app_services/common/fallas.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QVBoxLayout>

namespace articulo_page {

// formato::fecha is given the optional itself. trimmed drops the trailing blank left when the end
// date formats as empty.
QString intervaloDe(const std::optional<QDateTime> &desde, const std::optional<QDateTime> &hasta)
{
    const QString inicio = desde ? formato::fecha(desde) : QStringLiteral("—");
    return (inicio + QStringLiteral(" → ") + formato::fecha(hasta)).trimmed();
}

QString primeraFechaDe(const std::optional<QDateTime> &fecha)
{
    return fecha ? formato::fecha(fecha) : QStringLiteral("—");
}

// Example: a 120-character text whose last blank within its first 90 characters is at index 84
// gives its first 84 characters plus "…". With no blank there, lastIndexOf gives -1 and the cut
// falls at 90.
std::optional<QString> comienzoDe(const std::optional<QString> &texto)
{
    constexpr int kLargo = 90;
    const QString t = texto.value_or(QString()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.size() <= kLargo)
        return t;
    const QString primeros = t.left(kLargo);
    const qsizetype blanco = primeros.lastIndexOf(u' ');
    return (blanco > 0 ? primeros.left(blanco) : primeros) + QStringLiteral("…");
}

} // namespace articulo_page

using articulo_page::comienzoDe;
using articulo_page::primeraFechaDe;

namespace {

// Shown when the article request throws; kSinArticulo is the fallback given to piezas::loQueDijo
// when the reply has no data.
const QString kNoSePudo = QStringLiteral("No se pudo consultar la normativa en este momento.");
const QString kSinArticulo = QStringLiteral("No se pudo abrir ese artículo en este momento.");
const QMargins kRelleno(16, 16, 16, 16);
const QMargins kRellenoDeFila(14, 11, 14, 11);

// The widget starts without a parent; the layout it is added to gives it one.
TextoAcotado *texto(const QString &t, const Estilo &estilo)
{
    return new TextoAcotado(t, estilo);
}

Estilo monoApagado()
{
    return Letra::mono(11, {.alto = 1.5, .color = &Colores::textoApagado});
}

Estilo pequeno()
{
    return Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo});
}

// An accent link of one line, spoken as `etiqueta`.
Pulsable *enlace(const QString &t, std::function<void()> alTocar, const QString &etiqueta = QString())
{
    // The Link role makes screen readers announce it as a link; an empty `etiqueta` is passed on
    // as is.
    auto *p = new Pulsable(texto(t, Letra::manrope(13, {.alto = 1.5, .color = &Colores::acento, .peso = 600})),
                           std::move(alTocar), etiqueta, Pulsable::kEnLinea);
    p->setRol(QAccessible::Link);
    return p;
}

// A column of the pieces given, `separacion` apart, without the null ones.
QWidget *columnaDe(const QList<QWidget *> &piezas, int separacion)
{
    // The widget is returned without a parent; the caller places it.
    auto *w = new QWidget;
    auto *c = capas::columna(w, separacion);
    for (QWidget *p : piezas)
        if (p)
            c->addWidget(p);
    return w;
}

// Today's wording: green when it may be cited, gold otherwise; the reforming norm's
// name comes on its own, once per box.
class RedaccionDeHoyDicha : public QWidget
{
public:
    // The box is built at once from the wording. The reforming norm is fetched only when one is
    // named, and its link is appended to columna_ later.
    RedaccionDeHoyDicha(const RedaccionDeHoy &r, NormativaApi api, std::optional<QString> deDonde)
        : deDonde_(std::move(deDonde)), reformadaPor_(r.reformadaPor().value_or(QString()))
    {
        auto *dentro = new QWidget;
        columna_ = capas::columna(dentro, 5);
        if (r.titular())
            columna_->addWidget(texto(*r.titular(), Letra::manrope(13.5, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700})));
        // The short state and the short validity, in that order, each only when present.
        for (const auto &v : {r.estadoCorto(), r.vigenciaCorta()})
            if (v)
                columna_->addWidget(texto(*v, monoApagado()));
        if (r.porque())
            columna_->addWidget(texto(*r.porque(), pequeno()));
        if (const auto donde = normativa::dondeSePublico(r.edicion(), r.publicadaEn(), r.registro(), r.pagina()))
            columna_->addWidget(texto(*donde, monoApagado()));
        // The first tint is the box's mark: green when the wording may be cited, gold otherwise.
        capas::columna(this)->addWidget(new Hundida(dentro, r.sePuedeCitar() ? Tinta(&Colores::verde) : Tinta(&Colores::oro),
                                                    std::nullopt, kRellenoDeFila));
        if (!reformadaPor_.isEmpty())
            Errores::avisar(nombrarLaReforma(api));
    }

private:
    QCoro::Task<> nombrarLaReforma(NormativaApi api)
    {
        // Guards against this box being destroyed while the norm request is awaited.
        const Vigia<RedaccionDeHoyDicha> vigia(this);
        try {
            const auto r = co_await api.norma(reformadaPor_);
            if (!vigia)
                co_return;
            // A reply without data, or with a blank name, adds nothing.
            const QString nombre = r.data() ? r.data()->fila().nombre().trimmed() : QString();
            if (nombre.isEmpty())
                co_return;
            const QString prefijo = QStringLiteral("Reformado por ");
            QTextCharFormat acento = enColorDelTema(&Colores::acento);
            acento.setFontWeight(QFont::DemiBold);
            auto *t = texto(QString(), pequeno());
            // Only the name is in accent and DemiBold: the range starts after the prefix. Example:
            // "Reformado por " is 14 characters, so a 5-character name gives the range (14, 5).
            t->setTexto(prefijo + nombre, {{int(prefijo.size()), int(nombre.size()), acento}});
            // The Pulsable lives inside this box, so capturing `this` lasts as long as the link.
            // deDonde_ is the origin given at construction.
            auto *p = new Pulsable(t, [this] {
                Errores::avisar(paginas::abrirNormaCitada(this, deDonde_, reformadaPor_));
            }, prefijo + nombre, Pulsable::kEnLinea);
            p->setRol(QAccessible::Link);
            columna_->addWidget(p);
            // Come after the rest of the page, the link is reached by Tab where it reads.
            foco::trasDe(this, this);
        } catch (...) {
            // On failure the box stays as built, without the link.
            Errores::anotar(std::current_exception());
        }
    }

    std::optional<QString> deDonde_;
    QString reformadaPor_;
    QVBoxLayout *columna_;
};

// One wording in the article's timeline: it opens when it has text; the one that
// covers the asked date (or today) stands out with a green edge.
QWidget *filaDeLaLinea(QWidget *pagina, const QString &deDonde, const Redaccion &r, const std::optional<QString> &encabezado)
{
    // `pagina` is what the opened wording is pushed from. The row opens only when the wording has
    // text; otherwise it is a dotted box with no action.
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 4);
    // The date is in strong ink when the wording has text and muted otherwise.
    c->addWidget(texto(primeraFechaDe(r.desde()),
                       Letra::mono(12.5, {.alto = 1.4, .color = r.hayTexto() ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::textoApagado),
                                          .peso = 700})));
    if (r.hayTexto() && r.porque())
        c->addWidget(texto(formato::conMayuscula(*r.porque()), pequeno()));
    if (const auto donde = normativa::dondeSePublico(r.edicion(), r.publicadaEn(), r.registro(), std::nullopt, false))
        c->addWidget(texto(*donde, monoApagado()));
    // The wording covering the date sits on the plain surface; the others sit sunken.
    const Tinta fondo = r.cubreLaFecha() ? Tinta(&Colores::superficie) : Tinta(&Colores::superficieHundida);
    QWidget *fila;
    if (r.hayTexto()) {
        fila = new Hundida(dentro, std::nullopt, fondo, kRellenoDeFila, [pagina, id = r.id(), encabezado, deDonde] {
            Errores::avisar(paginas::abrirRedaccion(pagina, id, encabezado, deDonde));
        });
    } else {
        fila = new Punteado(dentro, &Colores::borde, fondo, kRellenoDeFila);
    }
    // The bar is a child of the row but is not in its layout; it overlays the row and follows its
    // size on its own.
    if (r.cubreLaFecha())
        new BarraIzquierda(fila, &Colores::verde);
    return fila;
}

} // namespace

// The content column starts with the wait box and the hidden failure text, and the body is
// appended below them later.
ArticuloPage::ArticuloPage(std::optional<qint64> id, std::optional<QString> norma, std::optional<QString> numero,
                           std::optional<QString> al, NormativaApi api, QWidget *parent)
    : QWidget(parent), id_(id), norma_(std::move(norma)), numero_(std::move(numero)), al_(std::move(al)), api_(api)
{
    auto *contenido = new QWidget;
    contenido_ = capas::columna(contenido, 12);
    // The wait box's callback starts cargar again, so a retry may run beside the first load.
    espera_ = new EsperaConTope([this] { Errores::avisar(cargar()); }, new Esqueleto(6));
    contenido_->addWidget(espera_);
    textoDeFallo_ = new TextoDeFallo(QString());
    contenido_->addWidget(textoDeFallo_);
    // Until the article arrives, the title is the asked number, or empty.
    pantalla_ = new PantallaDeDetalle({.titulo = numero_.value_or(QString()),
                                       .volverA = QStringLiteral("Normativa"),
                                       .hijos = {contenido},
                                       .anchoMaximo = 1180,
                                       .seleccionable = true});
    capas::columna(this)->addWidget(pantalla_);
    // Runs before the load so that the title and the hidden failure text are set from the start.
    reconstruir();
    Errores::avisar(cargar());
}

ArticuloPage::~ArticuloPage() = default;

std::optional<QString> ArticuloPage::deDonde() const
{
    return DeDonde::de(this);
}

QCoro::Task<> ArticuloPage::cargar()
{
    // Every branch below checks this before touching the page after an await.
    const Vigia<ArticuloPage> vigia(this);
    std::optional<ResponseModel<Articulo>> r;
    try {
        // An id wins over norm and number.
        if (id_) {
            r = co_await api_.articuloPorId(*id_);
        } else {
            if (!norma_ || !numero_)
                throw ErrorDeEstado(QStringLiteral("un artículo sin id necesita su norma y su número"));
            r = co_await api_.articulo(*norma_, *numero_, al_);
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        // A failure is shown only while no article is shown, so a failing retry never hides an
        // article already in.
        if (vigia && !articulo_) {
            fallo_ = kNoSePudo;
            reconstruir();
        }
        co_return;
    }
    // A retry runs beside the first load: the first article in stays.
    if (!vigia || articulo_)
        co_return;
    // `r` always holds a value here, since every failed request returned from the catch.
    if (!r->data()) {
        fallo_ = piezas::loQueDijo(r->messages(), kSinArticulo);
        reconstruir();
        co_return;
    }
    // Clears a failure left by an earlier attempt.
    fallo_.reset();
    articulo_ = *r->data();
    aLaFecha_ = articulo_->aLaFecha();
    reconstruir();
    // Both loads read articulo_ and fill the slots of the body, so they start only after
    // reconstruir has built it.
    Errores::avisar(versiones());
    Errores::avisar(consultasSobreEl());
}

QCoro::Task<> ArticuloPage::versiones()
{
    const Vigia<ArticuloPage> vigia(this);
    try {
        // `al_` is passed, so the timeline is asked as of the same date.
        const auto r = co_await api_.versiones(articulo_->norma(), articulo_->numero(), al_);
        if (!vigia)
            co_return;
        if (!r.data())
            throw Falla(QStringLiteral("SinVersiones"), piezas::loQueDijo(r.messages(), QStringLiteral("respuesta sin Data")));
        // The timeline replaces the skeleton of the versions card with its rows.
        linea_ = r.data();
        ponerVersiones();
    } catch (...) {
        // The wordings card keeps its placeholder.
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> ArticuloPage::consultasSobreEl()
{
    const Vigia<ArticuloPage> vigia(this);
    FiltroDeConsultas filtro;
    filtro.articulo = articulo_->numero();
    try {
        const auto r = co_await api_.consultas(articulo_->norma(), 5, filtro);
        if (!vigia)
            co_return;
        // A reply without data leaves an empty list and a total of 0, which hides the card.
        consultas_ = r.data() ? r.data()->filas() : QList<ConsultaFila>();
        totalDeConsultas_ = r.data() ? r.data()->total() : 0;
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        // Set to empty rather than left unset, so the card hides instead of waiting.
        consultas_ = QList<ConsultaFila>();
        totalDeConsultas_ = 0;
    }
    // Runs after both success and failure; a page destroyed meanwhile returned earlier.
    ponerConsultas();
}

std::optional<QString> ArticuloPage::textoALaFecha() const
{
    // None unless an as-of result exists, was found, and has non-blank text.
    if (!aLaFecha_ || !aLaFecha_->encontrada())
        return std::nullopt;
    const QString t = aLaFecha_->texto().value_or(QString()).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

const std::optional<RedaccionDeHoy> &ArticuloPage::redaccionDeHoy() const
{
    // With an as-of date no wording of today is shown. The static empty optional keeps the
    // returned reference valid. Without `al_`, articulo_ must already be set.
    static const std::optional<RedaccionDeHoy> ninguna;
    return al_ ? ninguna : articulo_->redaccionDeHoy();
}

// May run any number of times: each step checks the state before acting.
void ArticuloPage::reconstruir()
{
    pantalla_->cabecera()->titulo()->setTexto(articulo_ ? articulo_->comoSeCita() : numero_.value_or(QString()));
    if ((articulo_ || fallo_) && espera_) {
        // deleteLater defers the deletion, so hide takes the box out of view now. Clearing espera_
        // keeps a second call from deleting it again, and makes espera() return none.
        espera_->deleteLater();
        espera_->hide();
        espera_ = nullptr;
    }
    textoDeFallo_->setTexto(fallo_.value_or(QString()));
    // The failure text shows only while there is no article.
    textoDeFallo_->setVisible(fallo_.has_value() && !articulo_);
    // The body is built once; later calls leave it as it is.
    if (articulo_ && !cuerpo_)
        ponerCuerpo();
}

void ArticuloPage::ponerCuerpo()
{
    const Articulo &a = *articulo_;
    cuerpo_ = new QWidget;
    auto *columna = capas::columna(cuerpo_, 12);
    // The siblings card only appears when more than one article has this number.
    if (a.cuantosConEseNumero() > 1)
        columna->addWidget(hermanos());
    columna->addWidget(cabecera());

    // Main pieces in reading order: as-of box, today's wording, court declarations, the text, then
    // the consultations and versions slots.
    QList<QWidget *> principales;
    if (a.aLaFecha())
        principales.append(aLaFechaDicha());
    if (const auto &hoy = redaccionDeHoy())
        principales.append(deHoyDicha_ = new RedaccionDeHoyDicha(*hoy, api_, deDonde()));
    if (!a.pronunciamientos().isEmpty())
        principales.append(new LoQueDeclaroLaCorte(a.pronunciamientos(), a.comoSeCita()));
    principales.append(armarElTexto());
    // The slots get empty columns so that the later cards can go into their layout().
    huecoDeConsultas_ = new QWidget;
    capas::columna(huecoDeConsultas_);
    huecoDeVersiones_ = new QWidget;
    capas::columna(huecoDeVersiones_);
    principales.append(huecoDeConsultas_);
    principales.append(huecoDeVersiones_);
    // An article without neighbours has none to wait for: no card.
    QList<QWidget *> laterales;
    if (!a.vecinos().isEmpty())
        laterales.append(vecinos());
    columna->addWidget(piezas::alLado(laterales, principales));
    contenido_->addWidget(cuerpo_);
    // At this point no consultations are set, so that slot hides. Without a timeline, the versions
    // slot shows its skeleton.
    ponerConsultas();
    ponerVersiones();
}

QWidget *ArticuloPage::cabecera()
{
    const Articulo &a = *articulo_;
    auto *w = new QWidget;
    auto *c = capas::columna(w, 4);
    const QString nombre = a.nombre().value_or(QString()).trimmed();
    if (!nombre.isEmpty()) {
        // The lambda reads articulo_ when tapped, not when built.
        auto *norma = enlace(nombre, [this] {
            Errores::avisar(paginas::abrirNormaCitada(this, articulo_->laUnidad().el, articulo_->norma()));
        }, QStringLiteral("Ver ") + nombre);
        c->addWidget(norma);
    }
    c->addWidget(texto(a.comoSeCita(), Letra::manrope(22, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800})));
    const QString epigrafe = a.epigrafe().value_or(QString()).trimmed();
    if (!epigrafe.isEmpty())
        c->addWidget(texto(epigrafe, Letra::manrope(15, {.alto = 1.45, .color = &Colores::textoSegundo, .peso = 600})));
    return w;
}

QWidget *ArticuloPage::armarElTexto()
{
    const Articulo &a = *articulo_;
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 12);
    c->addWidget(new Rotulo(QStringLiteral("El texto"), std::nullopt, true));
    std::optional<QString> leido = textoALaFecha();
    // The text read is chosen in order: the text as of the date, else today's wording (only
    // without `al_`), else the article's own text. Example: with `al_` given and no wording found
    // for it, the article's own text is shown.
    if (!leido) {
        if (const auto &hoy = redaccionDeHoy())
            leido = hoy->texto().value_or(QString()).trimmed();
        else
            leido = a.texto().value_or(QString()).trimmed();
    }
    if (!leido->isEmpty()) {
        c->addWidget(new TextoConTablas({.texto = *leido, .pintarCorrido = [](const QString &t) -> QWidget * {
                                             return texto(t, Letra::manrope(13, {.alto = 1.8, .color = &Colores::textoSegundo}));
                                         }}));
    } else if (!redaccionDeHoy()) {
        c->addWidget(new Esqueleto(4));
    }
    return tarjetaDelTexto_ = new Tarjeta(dentro, std::nullopt, kRelleno);
}

// aLaFecha_ must be set; ponerCuerpo calls this only when the article has an as-of result, which
// cargar copied into aLaFecha_.
QWidget *ArticuloPage::aLaFechaDicha()
{
    const ALaFecha &f = *aLaFecha_;
    const bool hallada = f.encontrada();
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 5);
    if (f.titular())
        c->addWidget(texto(*f.titular(), Letra::manrope(13.5, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700})));
    // State, validity and publication lines come only with a found wording. The likeness notice
    // and the reason show either way.
    if (hallada)
        for (const auto &v : {f.estadoCorto(), f.vigenciaCorta()})
            if (v)
                c->addWidget(texto(*v, monoApagado()));
    for (const auto &v : {f.avisoDeParecido(), f.porque()})
        if (v)
            c->addWidget(texto(*v, pequeno()));
    if (hallada)
        if (const auto donde = normativa::dondeSePublico(f.edicion(), f.publicadaEn(), f.registro(), f.pagina()))
            c->addWidget(texto(*donde, monoApagado()));
    // The link opens the same norm and number with no id and no date, so it shows today's wording.
    // piezas::abrir pushes that page; the sibling and neighbour rows use piezas::sustituir to
    // replace this page.
    if (textoALaFecha())
        c->addWidget(enlace(QStringLiteral("Ver la redacción vigente hoy →"), [this] {
            Errores::avisar(piezas::abrir(this, paginas::articulo(std::nullopt, articulo_->norma(), articulo_->numero(),
                                                                  std::nullopt),
                                          deDonde()));
        }), 0, Qt::AlignLeft);
    // The edge is magenta when a wording was found for the date and gold otherwise.
    return aLaFechaDicha_ = new Hundida(dentro, hallada ? Tinta(magentaDeMarca) : Tinta(&Colores::oro), std::nullopt,
                                        kRellenoDeFila);
}

QWidget *ArticuloPage::hermanos()
{
    const Articulo &a = *articulo_;
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 6);
    c->addWidget(texto(QStringLiteral("%1 · %2 artículos con este número").arg(a.comoSeCita(), formato::miles(a.cuantosConEseNumero())),
                       Letra::manrope(13.5, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700})));
    c->addSpacing(4);
    for (const Hermano &h : a.hermanos()) {
        auto *fila = new QWidget;
        auto *f = capas::fila(fila, 10);
        f->addWidget(texto(QString::number(h.posicion()), Letra::mono(13, {.color = &Colores::acento, .peso = 700})), 0, Qt::AlignTop);
        // The sibling's epigraph, or the start of its text when the epigraph is empty.
        const QString sobre = !h.epigrafe().value_or(QString()).isEmpty() ? *h.epigrafe() : h.inicio().value_or(QString());
        f->addWidget(texto(sobre, pequeno()), 1);
        // Tapping a row replaces this page with that sibling, opened by its id.
        c->addWidget(new Hundida(fila, std::nullopt, std::nullopt, kRellenoDeFila, [this, id = h.id()] {
            Errores::avisar(piezas::sustituir(this, paginas::articulo(id, articulo_->norma(), articulo_->numero(), std::nullopt)));
        }));
    }
    return hermanos_ = new Tarjeta(dentro, std::nullopt, kRelleno);
}

QWidget *ArticuloPage::vecinos()
{
    const Articulo &a = *articulo_;
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 7);
    c->addWidget(new Rotulo(QStringLiteral("Vecinos"), Tinta(&Colores::textoApagado)));
    for (const Vecino &v : a.vecinos()) {
        const QString numero = v.numero().value_or(QString()).trimmed();
        // "(…)" names every unnumbered article alike: by it alone none can be found.
        const bool sinNumero = numero.isEmpty() || numero == u"(…)" || numero == u"(...)";
        // A row opens by id when it has one, else by number when the number names one article.
        // Otherwise `abrir` stays empty, and the row gets no action and body ink instead of
        // accent.
        std::function<void()> abrir;
        if (v.id())
            abrir = [this, id = *v.id(), numero = v.numero()] {
                Errores::avisar(piezas::sustituir(this, paginas::articulo(id, articulo_->norma(), numero, std::nullopt)));
            };
        else if (!sinNumero)
            abrir = [this, numero] {
                Errores::avisar(piezas::sustituir(this, paginas::articulo(std::nullopt, articulo_->norma(), numero, std::nullopt)));
            };
        auto *fila = new QWidget;
        auto *f = capas::columna(fila, 3);
        // Only "anterior" and "siguiente" get a side tag; any other value gets none.
        const QString lado = v.lado() == u"anterior" ? QStringLiteral("ANTERIOR")
                           : v.lado() == u"siguiente" ? QStringLiteral("SIGUIENTE") : QString();
        if (!lado.isEmpty())
            f->addWidget(texto(lado, Letra::mono(9, {.color = &Colores::textoApagado, .em = 0.1})));
        f->addWidget(texto(v.comoSeCita(), Letra::mono(13, {.alto = 1.4,
                                                            .color = abrir ? Tinta(&Colores::acento) : Tinta(&Colores::textoCuerpo),
                                                            .peso = 700})));
        const QString epigrafe = v.epigrafe().value_or(QString()).trimmed();
        // The epigraph, or failing that the start of the neighbour's text.
        if (const auto sobre = !epigrafe.isEmpty() ? std::optional(epigrafe) : comienzoDe(v.texto()))
            f->addWidget(texto(*sobre, pequeno()));
        c->addWidget(new Hundida(fila, std::nullopt, std::nullopt, kRellenoDeFila, std::move(abrir)));
    }
    return vecinos_ = new Tarjeta(dentro, std::nullopt, kRelleno);
}

QWidget *ArticuloPage::tarjetaDeVersiones() const
{
    // isHidden reads the slot's own flag, so this works even while the page itself is not shown.
    // findChild searches every descendant and returns the first Tarjeta.
    return huecoDeVersiones_ && !huecoDeVersiones_->isHidden() ? huecoDeVersiones_->findChild<Tarjeta *>() : nullptr;
}

QWidget *ArticuloPage::tarjetaDeConsultas() const
{
    return huecoDeConsultas_ && !huecoDeConsultas_->isHidden() ? huecoDeConsultas_->findChild<Tarjeta *>() : nullptr;
}

void ArticuloPage::ponerConsultas()
{
    // Does nothing before the body exists.
    if (!huecoDeConsultas_)
        return;
    // Removes the earlier card. The slot's layout is not a widget, so it survives and takes the
    // new card.
    qDeleteAll(huecoDeConsultas_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The card is hidden while the consultations are unset or empty.
    const bool hay = consultas_ && !consultas_->isEmpty();
    huecoDeConsultas_->setVisible(hay);
    if (!hay)
        return;
    const UnidadDelArticulo unidad = articulo_->laUnidad();
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 7);
    // Heads the card with the article's unit and the total count, which can exceed the rows
    // listed.
    c->addWidget(new Rotulo(QStringLiteral("Lo que el SRI ha contestado sobre %1 · %2").arg(unidad.este, formato::miles(totalDeConsultas_)),
                            std::nullopt, true));
    c->addSpacing(5);
    for (const ConsultaFila &f : *consultas_) {
        auto *fila = columnaDe({texto(f.oficio().value_or(QString()), Letra::mono(12, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700})),
                                texto(f.referencia().value_or(QString()), pequeno())},
                               3);
        // Each row opens its consultation by id, with the unit's label.
        c->addWidget(new Hundida(fila, std::nullopt, std::nullopt, kRellenoDeFila, [this, id = f.consulta(), el = unidad.el] {
            Errores::avisar(paginas::abrirConsulta(this, id, el));
        }));
    }
    huecoDeConsultas_->layout()->addWidget(new Tarjeta(dentro, std::nullopt, kRelleno));
    foco::trasDe(huecoDeConsultas_, huecoDeConsultas_); // reached by Tab where it reads, as its reply came last
}

void ArticuloPage::ponerVersiones()
{
    if (!huecoDeVersiones_)
        return;
    qDeleteAll(huecoDeVersiones_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // The card is shown while the timeline is unset (as a skeleton) or when it has history, and
    // hidden once a timeline without history arrives.
    const bool hay = !linea_ || linea_->hayHistorico();
    huecoDeVersiones_->setVisible(hay);
    if (!hay)
        return;
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 7);
    if (!linea_) {
        c->addWidget(new Rotulo(QStringLiteral("Versiones"), std::nullopt, true));
        c->addSpacing(5);
        c->addWidget(new Esqueleto(3));
    } else {
        const QList<Redaccion> &versiones = linea_->versiones();
        QWidget *conTexto = nullptr;
        if (!versiones.isEmpty()) {
            // Example: 4 wordings, 3 with text, give "Versiones · 4" with "3 con texto" beside it.
            // An empty list leaves conTexto null.
            const auto cuantas = std::count_if(versiones.cbegin(), versiones.cend(), [](const Redaccion &r) { return r.hayTexto(); });
            conTexto = texto(QStringLiteral("%1 con texto").arg(cuantas), monoApagado());
        }
        c->addWidget(new Rotulo(QStringLiteral("Versiones · %1").arg(versiones.size()), std::nullopt, true, std::nullopt, conTexto));
        c->addSpacing(5);
        const QString el = articulo_->laUnidad().el;
        for (const Redaccion &r : versiones)
            c->addWidget(filaDeLaLinea(this, el, r, articulo_->epigrafe()));
    }
    huecoDeVersiones_->layout()->addWidget(new Tarjeta(dentro, std::nullopt, kRelleno));
    foco::trasDe(huecoDeVersiones_, huecoDeVersiones_); // reached by Tab where it reads, as its reply came last
}
