/*
 * The page of one wording of an article. cargar asks NormativaApi for the wording. If it has a
 * norm and a number, two more requests follow: one for the article's timeline of wordings, one for
 * its label and heading. After each reply reconstruir brings the pieces in line: title, skeleton
 * or failure text, then a body built once (period, status card, scan notice, text with a copy
 * button, the list of wordings beside it). The comparer is added once the timeline arrives, and
 * the wordings card is remade at that point. Comparador lets the user pick another wording with
 * text and shows both sides in a grid of one or two columns, depending on the window. Each reply
 * is checked against a Vigia before it is used.
 */
#include "app_quira/pantallas/normativa/redaccion_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/punteado.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_de_quira/texto_con_tablas.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/proxy/normativa/normativa.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/plazos.h"
#include "app_services/utilities/vigia.h"

#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QVBoxLayout>

using articulo_page::intervaloDe;
using articulo_page::primeraFechaDe;

namespace {

// The default failure text, also shown when the service returns no wording and no message.
const QString kNoConsta = QStringLiteral("No consta.");
const QString kNoSePudoAbrir = QStringLiteral("No se pudo abrir esta redacción en este momento.");
const QString kNoSePudoComparar = QStringLiteral("No se pudo comparar en este momento.");
const QMargins kRelleno(16, 16, 16, 16);
const QMargins kRellenoDeFila(14, 10, 14, 10);
// How many wordings without text show while the list is closed.
constexpr int kSinTextoCerradas = 2;

TextoAcotado *texto(const QString &t, const Estilo &estilo)
{
    return new TextoAcotado(t, estilo);
}

// 9-point mono with wide letter spacing, for labels that the callers upper-case.
Estilo capitales(Tinta color)
{
    return Letra::mono(9, {.alto = 1.4, .color = color, .em = 0.12});
}

Estilo monoApagado()
{
    return Letra::mono(11, {.alto = 1.5, .color = &Colores::textoApagado});
}

// A small tinted pill with its text and, with `chevron`, a downward chevron after it.
Pulsable *chip(const QString &t, std::function<void()> alTocar, bool chevron, TextoAcotado **rotulo = nullptr)
{
    auto *fila = new QWidget;
    auto *f = capas::fila(fila, 5);
    auto *r = texto(t, Letra::manrope(11, {.alto = 1.3, .color = &Colores::textoCuerpo, .peso = 600}));
    f->addWidget(r);
    if (chevron)
        f->addWidget(Svg::icono(icono::chevronAbajo, &Colores::textoCuerpo, 12), 0, Qt::AlignVCenter);
    auto *caja = new Caja(fila, &Colores::tinte, Tinta(&Colores::borde), 7, QMargins(10, 5, 10, 5));
    caja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *p = new Pulsable(caja, std::move(alTocar), QString(), Pulsable::kEnLinea);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (rotulo)
        *rotulo = r;
    return p;
}

// One side of a comparison: its period, its label, and its text with what the other
// side lacks marked.
QWidget *columna(const Comparada &lado, const QString &etiqueta, bool actual, std::function<void()> accion)
{
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 6);
    c->addWidget(texto(intervaloDe(lado.desde(), lado.hasta()), monoApagado()));
    QString rotulo = etiqueta;
    if (lado.estadoCorto())
        rotulo += QStringLiteral(" · ") + *lado.estadoCorto();
    c->addWidget(texto(rotulo.toUpper(), capitales(actual ? Tinta(&Colores::verde) : Tinta(&Colores::acento))));
    c->addSpacing(2);
    c->addWidget(new TextoConTablas({.tramos = lado.tramos(),
                                     .estilo = Letra::manrope(12, {.alto = 1.75, .color = &Colores::textoSegundo})}));
    c->addStretch(1);
    return new Hundida(dentro, actual ? Tinta(&Colores::linea) : Tinta(magentaDeMarca), std::nullopt, QMargins(13, 12, 13, 13),
                       std::move(accion));
}

// Every wording of the article: those with text open in this page's place; two of
// those without text show until the list is opened.
class LasRedacciones : public QWidget
{
public:
    // An empty linea_ means the timeline has not come yet, so a skeleton card stands until the
    // page remakes this widget with a timeline. actual_ is the id of the wording being read.
    LasRedacciones(const std::optional<LineaDeTiempo> &linea, qint64 actual, std::function<std::optional<QString>()> encabezado)
        : linea_(linea), actual_(actual), encabezado_(std::move(encabezado))
    {
        capas::columna(this);
        construir();
    }

private:
    void construir()
    {
        // Each build deletes the previous card first. Whether the list is open survives in
        // abierta_.
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        auto *dentro = new QWidget;
        auto *c = capas::columna(dentro, 6);
        const Estilo rotulo = Letra::manrope(12, {.alto = 1.4, .color = &Colores::textoApagado, .peso = 600});
        if (!linea_) {
            c->addWidget(texto(QStringLiteral("Las redacciones"), rotulo));
            c->addWidget(new Esqueleto(4));
            layout()->addWidget(new Tarjeta(dentro, std::nullopt, kRelleno));
            return;
        }
        const QList<Redaccion> &versiones = linea_->versiones();
        // Wordings without text are gathered apart, in timeline order, to be listed after all
        // those with text.
        QList<Redaccion> sinTexto;
        for (const Redaccion &r : versiones)
            if (!r.hayTexto())
                sinTexto.append(r);
        auto *cabeza = new QWidget;
        auto *f = capas::fila(cabeza, 8);
        // E.g. 5 wordings, 2 of them without text, read "Las 5 redacciones" on the left and "3 con
        // texto" on the right.
        f->addWidget(texto(formato::singularOPlural(versiones.size(), QStringLiteral("La única redacción"),
                                                    QStringLiteral("Las %1 redacciones").arg(versiones.size())),
                           rotulo),
                     1);
        f->addWidget(texto(QStringLiteral("%1 con texto").arg(versiones.size() - sinTexto.size()),
                           Letra::mono(10.5, {.alto = 1.4, .color = &Colores::oro})), 0, Qt::AlignRight);
        c->addWidget(cabeza);
        for (const Redaccion &r : versiones)
            if (r.hayTexto())
                c->addWidget(conTexto(r));
        // E.g. with 5 wordings without text, a closed list shows the first 2 and an open list
        // shows all 5.
        for (qsizetype i = 0; i < sinTexto.size() && (abierta_ || i < kSinTextoCerradas); ++i)
            c->addWidget(sinTextoFila(sinTexto[i]));
        // The link exists only when more than 2 wordings lack text. It reads "Ver las 5" when
        // closed and "Ver menos" when open.
        if (sinTexto.size() > kSinTextoCerradas)
            c->addWidget(new EnlaceCentrado(abierta_ ? QStringLiteral("Ver menos") : QStringLiteral("Ver las %1").arg(sinTexto.size()),
                                            [this] {
                                                abierta_ = !abierta_;
                                                // The rebuild is queued to the event loop because
                                                // construir deletes the link whose tap handler is
                                                // still running.
                                                QMetaObject::invokeMethod(this, [this] { construir(); }, Qt::QueuedConnection);
                                            },
                                            12, 6));
        layout()->addWidget(new Tarjeta(dentro, std::nullopt, kRelleno));
        foco::trasDe(this, this); // made again ("Ver las 12"): reached by Tab where it reads
    }

    QWidget *conTexto(const Redaccion &r)
    {
        // The wording being read gets the accent label "la que estás leyendo", a brand border and
        // no tap. Any other wording is green when citable and gold otherwise, and opens in this
        // page's place. encabezado_ is called at tap time, so a heading that arrived later is the
        // one passed.
        const bool actual = r.id() == actual_;
        auto *dentro = new QWidget;
        auto *c = capas::columna(dentro, 3);
        c->addWidget(texto(primeraFechaDe(r.desde()),
                           Letra::mono(12.5, {.alto = 1.4, .color = actual ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::textoSegundo),
                                              .peso = 700})));
        const QString estado = actual ? QStringLiteral("la que estás leyendo") : r.estadoCorto().value_or(QString());
        const Tinta color = actual ? Tinta(&Colores::acento) : r.sePuedeCitar() ? Tinta(&Colores::verde) : Tinta(&Colores::oro);
        if (!estado.isEmpty())
            c->addWidget(texto(estado.toUpper(), capitales(color)));
        const Tinta borde = actual ? Tinta(magentaDeMarca) : r.sePuedeCitar() ? Tinta(&Colores::linea) : Tinta(&Colores::oro);
        std::function<void()> abrir;
        if (!actual)
            abrir = [this, id = r.id()] { Errores::avisar(paginas::abrirRedaccion(this, id, encabezado_(), std::nullopt, true)); };
        return new Hundida(dentro, borde, std::nullopt, kRellenoDeFila, std::move(abrir));
    }

    QWidget *sinTextoFila(const Redaccion &r)
    {
        auto *dentro = new QWidget;
        auto *c = capas::columna(dentro, 3);
        c->addWidget(texto(primeraFechaDe(r.desde()), Letra::mono(12.5, {.alto = 1.4, .color = &Colores::textoApagado, .peso = 700})));
        if (r.estadoCorto())
            c->addWidget(texto(r.estadoCorto()->toUpper(), capitales(&Colores::textoApagado)));
        // Dashed, dimmed to 0.72 opacity and without a tap, since these wordings cannot be opened.
        auto *caja = new Punteado(dentro, &Colores::borde, std::nullopt, kRellenoDeFila);
        auto *opacidad = new QGraphicsOpacityEffect(caja);
        opacidad->setOpacity(0.72);
        caja->setGraphicsEffect(opacidad);
        return caja;
    }

    std::optional<LineaDeTiempo> linea_;
    qint64 actual_;
    std::function<std::optional<QString>()> encabezado_;
    bool abierta_ = false;
};

} // namespace

namespace redaccion_page {

QWidget *rejilla(const Comparada &esta, const Comparada &otra, int columnas, std::function<void()> alTocarLaOtra)
{
    // This side goes first, so in one column the wording being read stacks above the other. The
    // gap is 13 with more than one column and 9 with one.
    auto *w = new QWidget;
    auto *r = new Rejilla(columnas, columnas > 1 ? 13 : 9, w);
    r->addWidget(columna(esta, QStringLiteral("esta redacción"), true, {}));
    r->addWidget(columna(otra, QStringLiteral("la otra"), false, std::move(alTocarLaOtra)));
    return w;
}

} // namespace redaccion_page

// --- BotonCopiar

BotonCopiar::BotonCopiar(QString texto, QWidget *parent) : QWidget(parent), texto_(std::move(texto))
{
    // One-shot: each timeout brings the label back to "Copiar".
    reloj_.setSingleShot(true);
    reloj_.setTimerType(Qt::PreciseTimer);
    connect(&reloj_, &QTimer::timeout, this, [this] {
        copiado_ = false;
        mostrar();
    });
    pulsable_ = chip(QStringLiteral("Copiar"), [this] { copiar(); }, false, &rotulo_);
    capas::columna(this)->addWidget(pulsable_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BotonCopiar::copiar()
{
    QGuiApplication::clipboard()->setText(texto_);
    copiado_ = true;
    reloj_.start(Plazos::actuales().copiadoDeRedaccion); // a second tap starts the time again
    mostrar();
}

void BotonCopiar::mostrar()
{
    rotulo_->setTexto(copiado_ ? QStringLiteral("Copiado") : QStringLiteral("Copiar"));
}

// --- Comparador

Comparador::Comparador(const LineaDeTiempo &linea, const Redaccion &redaccion, NormativaApi api,
                       std::optional<QString> encabezado, QWidget *parent)
    : QWidget(parent), linea_(linea), redaccion_(redaccion), api_(api), encabezado_(std::move(encabezado))
{
    // With no other wording that has text, the comparer hides and builds nothing. resultado_ is
    // then never set, so mostrar does nothing.
    auto *capa = capas::columna(this);
    const QList<Redaccion> candidatas = this->candidatas();
    if (candidatas.isEmpty()) {
        hide();
        return;
    }
    // The default choice is the candidate with no end date, the one in force. Without one, the
    // last candidate is chosen.
    const auto vigente = std::find_if(candidatas.cbegin(), candidatas.cend(), [](const Redaccion &r) { return !r.hasta(); });
    elegida_ = vigente != candidatas.cend() ? vigente->id() : candidatas.last().id();
    // Asked before the card is built: the service answers meanwhile.
    Errores::avisar(comparar());

    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 10);
    c->addWidget(new Rotulo(QStringLiteral("Comparar con otra redacción"), std::nullopt, true));
    chip_ = ::chip(QString(), [this] { Errores::avisar(cambiar()); }, true, &textoDelChip_);
    c->addWidget(chip_, 0, Qt::AlignLeft);
    c->addWidget(new Explica(QStringLiteral("Lo que un abogado pregunta después: «¿qué cambió exactamente?». Antes había que abrir "
                                            "dos pestañas.")));
    auto *hueco = new QWidget;
    resultado_ = capas::columna(hueco, 10);
    c->addWidget(hueco);
    capa->addWidget(new Tarjeta(dentro, Tinta(magentaDeMarca), kRelleno));

    // On a window change the grid is redrawn only when it exists and its column count no longer
    // fits: 2 at tablet width, 1 otherwise.
    tamano::alCambiarLaVentana(this, [this] {
        if (rejilla_ && columnasPuestas_ != (tamano::esTableta(this) ? 2 : 1))
            mostrar();
    });
    mostrar();
}

// Every wording with text except this one, in the timeline's order.
QList<Redaccion> Comparador::candidatas() const
{
    QList<Redaccion> r;
    for (const Redaccion &v : linea_.versiones())
        if (v.hayTexto() && v.id() != redaccion_.id())
            r.append(v);
    return r;
}

QList<QWidget *> Comparador::columnas() const
{
    if (!rejilla_)
        return {};
    return rejilla_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

// This wording is the old side when its id matches that side, and the new side otherwise. The
// result is nullopt when there is no comparison yet or either side is missing.
std::optional<std::pair<Comparada, Comparada>> Comparador::lados() const
{
    if (!comparacion_)
        return std::nullopt;
    const auto &vieja = comparacion_->vieja();
    const auto &nueva = comparacion_->nueva();
    const bool estaEsLaVieja = vieja && vieja->id() == redaccion_.id();
    const auto &esta = estaEsLaVieja ? vieja : nueva;
    const auto &otra = estaEsLaVieja ? nueva : vieja;
    if (!esta || !otra)
        return std::nullopt;
    return std::pair {*esta, *otra};
}

QCoro::Task<> Comparador::comparar()
{
    if (!elegida_)
        co_return;
    // A new Vigia on pedido_, so a change of choice while waiting drops the older reply.
    const auto vigia = Vigia<Comparador>::nuevaConsulta(this, pedido_);
    // Clearing both before mostrar makes it show the skeleton while the reply is awaited.
    comparacion_.reset();
    fallo_.reset();
    // Sent before the wait is shown: the service answers meanwhile.
    QCoro::Task<ResponseModel<Comparacion>> pedido = api_.comparar(redaccion_.id(), *elegida_);
    mostrar();
    try {
        const auto r = co_await std::move(pedido);
        if (!vigia)
            co_return;
        comparacion_ = r.data();
        // The first non-empty message becomes the failure even when data came. mostrar still draws
        // the sides in that case, because it tests them first.
        for (const Message &m : r.messages())
            if (!m.text().isEmpty()) {
                fallo_ = m.text();
                break;
            }
        // A finished request that cannot be drawn says so, rather than look as if it still loaded.
        if (!lados() && !fallo_)
            fallo_ = kNoSePudoComparar;
    } catch (...) {
        // The exception is logged before the vigia test, so a superseded request's exception is
        // logged too, but only the current request shows the failure.
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        fallo_ = kNoSePudoComparar;
    }
    mostrar();
}

QCoro::Task<> Comparador::cambiar()
{
    QList<OpcionDeHoja> opciones;
    // Each option's value is the id as text, parsed back later with toLongLong. Its label is the
    // period.
    for (const Redaccion &r : candidatas())
        opciones.append({QString::number(r.id()), intervaloDe(r.desde(), r.hasta()), std::nullopt});
    const QPointer<Comparador> yo(this);
    const std::optional<QString> valor = co_await hoja::elegirEnHoja(this, opciones, QStringLiteral("Comparar con"));
    // A dismissed sheet, or a comparer gone meanwhile, keeps the current comparison.
    if (!yo || !valor)
        co_return;
    elegida_ = valor->toLongLong();
    co_await comparar();
}

void Comparador::mostrar()
{
    // This guards the call that comparar makes from the constructor, before resultado_ exists.
    if (!resultado_)
        return;
    // The chip shows the chosen candidate's period, or "Cambiar" when no candidate matches.
    QString periodo = QStringLiteral("Cambiar");
    for (const Redaccion &r : candidatas())
        if (elegida_ && r.id() == *elegida_)
            periodo = intervaloDe(r.desde(), r.hasta());
    textoDelChip_->setTexto(periodo);
    chip_->setEtiqueta(QStringLiteral("Comparar con ") + periodo);

    // Every item is taken out and its widget deleted. rejilla_ is cleared so the resize handler
    // never reads a deleted grid.
    while (QLayoutItem *item = resultado_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    rejilla_ = nullptr;
    const auto dos = lados();
    // Without both sides, the failure text is shown if there is one; otherwise a skeleton stands
    // for a reply still awaited.
    if (!dos) {
        if (fallo_)
            resultado_->addWidget(texto(*fallo_, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo})));
        else
            resultado_->addWidget(new Esqueleto(4));
        return;
    }
    // Kept for the resize check.
    columnasPuestas_ = tamano::esTableta(this) ? 2 : 1;
    // Tapping the other side opens it in this page's place, with the heading this comparer was
    // given.
    rejilla_ = redaccion_page::rejilla(dos->first, dos->second, columnasPuestas_, [this, id = dos->second.id()] {
        Errores::avisar(paginas::abrirRedaccion(this, id, encabezado_, std::nullopt, true));
    });
    resultado_->addWidget(rejilla_);
    // The service's conclusion, when present, goes under the grid in a banded box.
    if (comparacion_->conclusionEs())
        resultado_->addWidget(new ConFranja(magentaDeMarca, 2, &Colores::superficieHundida, std::nullopt, 8, QMargins(12, 10, 12, 10),
                                            texto(*comparacion_->conclusionEs(),
                                                  Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo}))));
    resultado_->addWidget(new Explica(QStringLiteral("Se marca lo que sale y lo que entra, no se reescribe ninguna de las dos. En "
                                                     "pantalla estrecha las columnas se apilan, primero la que estás leyendo.")));
    // Come with the comparison's reply, the columns are reached by Tab where they read.
    foco::trasDe(this, this);
}

// --- RedaccionPage

RedaccionPage::RedaccionPage(qint64 id, std::optional<QString> encabezado, NormativaApi api, QWidget *parent)
    : QWidget(parent), id_(id), encabezado_(std::move(encabezado)), api_(api)
{
    // Asked before the page is built: the service answers while the page is made and
    // shown. The reply is read once both are done; the pieces show the state then.
    Errores::avisar(cargar());
    // The skeleton and the failure text sit in contenido_, and the body is added under them once a
    // wording comes. The title starts empty and reconstruir sets it.
    auto *contenido = new QWidget;
    contenido_ = capas::columna(contenido, 12);
    esqueleto_ = new Esqueleto(6);
    contenido_->addWidget(esqueleto_);
    textoDeFallo_ = new TextoDeFallo(QString());
    contenido_->addWidget(textoDeFallo_);
    pantalla_ = new PantallaDeDetalle({.titulo = QString(),
                                       .volverA = QStringLiteral("Normativa"),
                                       .hijos = {contenido},
                                       .anchoMaximo = 1180,
                                       .seleccionable = true});
    capas::columna(this)->addWidget(pantalla_);
    // Shows whatever state exists now, including a reply that has already been read.
    reconstruir();
}

RedaccionPage::~RedaccionPage() = default;

QCoro::Task<> RedaccionPage::cargar()
{
    const Vigia<RedaccionPage> vigia(this);
    try {
        const auto r = co_await api_.version(id_);
        if (!vigia)
            co_return;
        // The wording is stored even when empty. With no data, the failure is the service's
        // message or kNoConsta; an exception gives kNoSePudoAbrir.
        redaccion_ = r.data();
        if (!r.data())
            fallo_ = piezas::loQueDijo(r.messages(), kNoConsta);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        fallo_ = kNoSePudoAbrir;
    }
    cargando_ = false;
    // Asked before this wording is drawn: the service answers meanwhile.
    if (redaccion_ && redaccion_->norma() && redaccion_->numero()) {
        // These two requests start only when the wording has both a norm and a number. Each reply
        // redraws on its own, in either order.
        Errores::avisar(leerLaLinea());
        Errores::avisar(leerElArticulo());
    }
    reconstruir();
}

// A failed timeline is only logged: linea_ stays empty, so the wordings card keeps its skeleton
// and no comparer is made.
QCoro::Task<> RedaccionPage::leerLaLinea()
{
    const Vigia<RedaccionPage> vigia(this);
    try {
        const auto r = co_await api_.versiones(*redaccion_->norma(), *redaccion_->numero());
        if (!vigia)
            co_return;
        linea_ = r.data();
        reconstruir();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> RedaccionPage::leerElArticulo()
{
    const Vigia<RedaccionPage> vigia(this);
    try {
        const auto r = co_await api_.articulo(*redaccion_->norma(), *redaccion_->numero());
        if (!vigia)
            co_return;
        // A reply with no data clears both the label and the heading, which falls back to "Art. N"
        // and the given heading.
        etiqueta_ = r.data() ? r.data()->etiqueta() : std::nullopt;
        epigrafe_ = r.data() ? r.data()->epigrafe() : std::nullopt;
        reconstruir();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

// E.g. number "27" with no label and no article heading, but a given heading "Del despido", gives
// "Art. 27 · Del despido". A blank heading leaves "Art. 27". The result is empty with no wording
// or no number.
QString RedaccionPage::nombreDelArticulo() const
{
    if (!redaccion_ || !redaccion_->numero())
        return {};
    const QString etiqueta = etiqueta_.value_or(QStringLiteral("Art. ") + *redaccion_->numero());
    const QString cabeza = (epigrafe_ ? *epigrafe_ : encabezado_.value_or(QString())).trimmed();
    return cabeza.isEmpty() ? etiqueta : etiqueta + QStringLiteral(" · ") + cabeza;
}

void RedaccionPage::reconstruir()
{
    if (!pantalla_) // asked before the pieces were built: they are brought in line once built
        return;
    const QString titulo = nombreDelArticulo();
    pantalla_->cabecera()->titulo()->setTexto(titulo);
    esqueleto_->setVisible(cargando_);
    // The failure shows only once loading has ended without a wording.
    const bool fallida = !cargando_ && !redaccion_;
    textoDeFallo_->setVisible(fallida);
    textoDeFallo_->setTexto(fallo_.value_or(kNoConsta));
    if (!redaccion_)
        return;
    // The body is built once, on the first call that has a wording.
    if (!cuerpo_)
        ponerCuerpo();
    // The text card's label is replaced only when the title changed. It is inserted before the
    // copy button and given the stretch.
    if (rotuloDelTexto_ && titulo != rotuloPuesto_) {
        rotuloPuesto_ = titulo;
        qDeleteAll(rotuloDelTexto_->findChildren<Rotulo *>(Qt::FindDirectChildrenOnly));
        static_cast<QBoxLayout *>(rotuloDelTexto_->layout())->insertWidget(0, new Rotulo(titulo, std::nullopt, true), 1);
    }
    // The comparer is made once, when the timeline has come and the wording has a text card. A
    // wording without text gets none.
    if (linea_ && !comparador_ && principal_ && rotuloDelTexto_) {
        comparador_ = new Comparador(*linea_, *redaccion_, api_, encabezado());
        principal_->addWidget(comparador_);
        // Come with the wordings' reply, after the side card: reached by Tab under the text.
        foco::trasDe(principal_->parentWidget(), principal_->parentWidget());
    }
    // The wordings card is remade only when whether the timeline is known has changed, that is
    // once, when it arrives.
    if (huecoDeLasRedacciones_ && lasRedaccionesConLinea_ != linea_.has_value())
        ponerLasRedacciones();
}

std::optional<QString> RedaccionPage::encabezado() const
{
    // The article's own heading, once read, wins over the one the page was opened with.
    return epigrafe_ ? epigrafe_ : encabezado_;
}

void RedaccionPage::ponerLasRedacciones()
{
    qDeleteAll(huecoDeLasRedacciones_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    lasRedaccionesConLinea_ = linea_.has_value();
    // The heading is passed as a callback, so rows opened later use the article's heading if it
    // came meanwhile.
    huecoDeLasRedacciones_->layout()->addWidget(new LasRedacciones(linea_, redaccion_->id(), [this] { return encabezado(); }));
    foco::trasDe(huecoDeLasRedacciones_, huecoDeLasRedacciones_);
}

QWidget *RedaccionPage::periodo()
{
    const Redaccion &r = *redaccion_;
    auto *w = new QWidget;
    auto *c = capas::columna(w, 4);
    if (r.vigenciaCorta())
        c->addWidget(texto(r.vigenciaCorta()->toUpper(), capitales(&Colores::textoApagado)));
    c->addWidget(texto(intervaloDe(r.desde(), r.hasta()), Letra::mono(19, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 700})));
    if (r.vigenciaEs())
        c->addWidget(texto(*r.vigenciaEs(), Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoApagado})));
    return w;
}

QWidget *RedaccionPage::estado()
{
    const Redaccion &r = *redaccion_;
    const QString estadoCorto = r.estadoCorto().value_or(QString()).trimmed();
    const QString fuente = r.fuente().value_or(QString()).trimmed();
    QStringList detalle;
    // The reason is added only for a wording with text. It and the place of publication are joined
    // with " · ".
    if (r.hayTexto() && !r.porque().value_or(QString()).trimmed().isEmpty())
        detalle.append(*r.porque());
    if (const auto donde = normativa::dondeSePublico(r.edicion(), r.publicadaEn(), r.registro(), r.pagina());
        donde && !donde->trimmed().isEmpty())
        detalle.append(*donde);
    const QString linea = detalle.join(QStringLiteral(" · "));
    // With no state, no detail and no source there is no card: the result is nullptr, and
    // ponerCuerpo skips it.
    if (estadoCorto.isEmpty() && linea.trimmed().isEmpty() && fuente.isEmpty())
        return nullptr;

    // Green with a check icon when citable, gold with a warning icon otherwise.
    const Tinta color = r.sePuedeCitar() ? Tinta(&Colores::verde) : Tinta(&Colores::oro);
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 10);
    auto *fila = new QWidget;
    auto *f = capas::fila(fila, 9);
    f->addWidget(Svg::icono(r.sePuedeCitar() ? icono::visto : icono::aviso, color, 14), 0, Qt::AlignTop);
    auto *textos = new QWidget;
    auto *t = capas::columna(textos, 3);
    if (!estadoCorto.isEmpty())
        t->addWidget(texto(formato::conMayuscula(estadoCorto), Letra::manrope(13.5, {.alto = 1.1, .color = color, .peso = 700})));
    if (!linea.isEmpty()) {
        Estilo italica = Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo});
        italica.fuente.setItalic(true);
        t->addWidget(texto(formato::conMayuscula(linea), italica));
    }
    f->addWidget(textos, 1);
    c->addWidget(fila);
    // A source gives the card a button that opens the official register's PDF in the viewer.
    if (!fuente.isEmpty())
        c->addWidget(new BotonDeTarjeta(QStringLiteral("Abrir el Registro Oficial"), [this, fuente] {
            Errores::avisar(verElRegistro(fuente));
        }));
    return new Tarjeta(dentro, color, kRelleno);
}

QCoro::Task<> RedaccionPage::verElRegistro(QString direccion)
{
    co_await visor_de_pdf::verPdf(this, QStringLiteral("la redacción"), documento_publico::deLaDireccion(direccion),
                                  QStringLiteral("Registro Oficial"));
}

void RedaccionPage::ponerCuerpo()
{
    const Redaccion &r = *redaccion_;
    cuerpo_ = new QWidget;
    auto *columna = capas::columna(cuerpo_, 12);
    columna->addWidget(periodo());
    if (QWidget *e = estado())
        columna->addWidget(e);

    auto *principal = new QWidget;
    principal_ = capas::columna(principal, 12);
    // The scan notice's ending points to the link above only when the wording has a source.
    if (r.deEscaneo()) {
        const QString antes = QStringLiteral("El texto lo reconoció una máquina y ");
        const QString fuerte = QStringLiteral("puede tener erratas");
        const QString despues = r.fuente() ? QStringLiteral(". El original está en el enlace de arriba.") : QStringLiteral(".");
        QTextCharFormat negrita = enColorDelTema(&Colores::textoFuerte);
        negrita.setFontWeight(QFont::Bold);
        principal_->addWidget(new AvisoDorado(std::nullopt, antes + fuerte + despues,
                                              {{int(antes.size()), int(fuerte.size()), negrita}}));
    }
    // The text card is built only for non-blank text. Without it there is no copy button and no
    // text label, so reconstruir makes no comparer.
    const QString textoEntero = r.texto().value_or(QString());
    if (!textoEntero.trimmed().isEmpty()) {
        auto *dentro = new QWidget;
        auto *c = capas::columna(dentro, 12);
        rotuloDelTexto_ = new QWidget;
        auto *cabeza = capas::fila(rotuloDelTexto_, 8);
        copiar_ = new BotonCopiar(textoEntero);
        cabeza->addWidget(copiar_, 0, Qt::AlignRight | Qt::AlignVCenter);
        c->addWidget(rotuloDelTexto_);
        // The pieces of text handed to pintarCorrido are drawn as Parrafos in the body style.
        c->addWidget(new TextoConTablas({.texto = textoEntero, .pintarCorrido = [](const QString &t) -> QWidget * {
                                             return new Parrafos(t, Letra::manrope(13, {.alto = 1.85, .color = &Colores::textoSegundo}));
                                         }}));
        principal_->addWidget(new Tarjeta(dentro, std::nullopt, kRelleno));
    }
    huecoDeLasRedacciones_ = new QWidget;
    capas::columna(huecoDeLasRedacciones_);
    ponerLasRedacciones();
    // principal_ stays reachable so the comparer can be added under the text later. piezas::alLado
    // lays the wordings slot and the main column side by side.
    columna->addWidget(piezas::alLado({huecoDeLasRedacciones_}, {principal}));
    contenido_->addWidget(cuerpo_);
}
