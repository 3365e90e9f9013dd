/*
 * Builds the page of one followed case, stacked in one column: a header with the state button, the
 * silenced card, a notice line, the compendium card, the file's body and the pace card. The
 * constructor starts two coroutines at once. `cargar` fetches the file and marks it as seen, and
 * `mirarElCompendio` asks whether the compendium has the case. Each ends in `reconstruir`, which
 * decides what shows from `cargando_`, `ficha_`, `aviso_` and `enElCompendio_`. The state menu and
 * the silenced card change the silence at once through `alternarSilencio`, which restores the
 * saved file if the change fails.
 */
#include "app_quira/pantallas/radar/expediente_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/discontinuo.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>

namespace {

// The failure card's fallback text, also used as the notice after a failed load.
const QString kNoSePudoAbrir = QStringLiteral("No se pudo abrir el expediente en este momento.");
// The values with which the menu's options close the sheet.
const QString kSilencio = QStringLiteral("silencio");
const QString kDejar = QStringLiteral("dejar");

Estilo secundario(qreal tamano = 12.5)
{
    return Letra::manrope(tamano, {.alto = 1.5, .color = &Colores::textoSegundo});
}

// The pace card: how many movements, since when it is followed and how long it has
// been still.
QWidget *ritmo(const RadarCausa &c)
{
    // The silence in days, marked "quieta" from 90 days on: 89 reads plain, 90 gets " · quieta".
    std::optional<QString> silencio;
    if (c.diasQuieta()) {
        silencio = formato::cuantos(*c.diasQuieta(), QStringLiteral("día"), QStringLiteral("días"));
        if (*c.diasQuieta() >= 90)
            *silencio += QStringLiteral(" · quieta");
    }
    const std::optional<QString> desde =
        c.seSigueDesde() ? std::optional(formato::fecha(c.seSigueDesde())) : std::nullopt;
    QStringList notas;
    // Each note is added only when present, the silence warning first.
    for (const auto *nota : {&c.avisoDelSilencio(), &c.vigilanciaEs()})
        if (*nota)
            notas.append(**nota);
    return new TarjetaDeDatos(QStringLiteral("Ritmo"),
                              {{QStringLiteral("Actuaciones"), QString::number(c.cuantasActuaciones())},
                               {QStringLiteral("En seguimiento desde"), desde},
                               {QStringLiteral("Silencio"), silencio}},
                              std::nullopt, notas);
}

// One option of the menu: its icon, its title and what it does, closing the sheet
// with `valor`.
QWidget *opcion(Hoja &hoja, const QString &icono, Tinta tinta, const QString &titulo, const QString &linea,
                const QString &valor)
{
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 12);
    fila->setContentsMargins(0, 10, 0, 10);
    fila->addWidget(Svg::icono(icono, tinta, 18), 0, Qt::AlignTop);
    auto *textos = new QWidget;
    auto *columna = capas::columna(textos, 3);
    columna->addWidget(new TextoAcotado(titulo, Letra::manrope(14, {.color = &Colores::textoFuerte, .peso = 700})));
    columna->addWidget(new TextoAcotado(linea, Letra::manrope(12, {.alto = 1.45, .color = &Colores::textoApagado})));
    fila->addWidget(textos, 1);
    Hoja *h = &hoja; // the option lives inside the sheet
    // A tap closes the sheet with `valor`, which `menu` reads back as a string.
    return new Pulsable(w, [h, valor] { h->cerrar(QVariant(valor)); }, titulo);
}

} // namespace

namespace expediente_page {

// The top of the file: tags and state, the title, what the page is, and the state
// button that opens the menu.
class Cabecera : public QWidget
{
public:
    explicit Cabecera(std::function<void()> alMenu)
    {
        auto *columna = capas::columna(this);
        etiquetas_ = new QWidget;
        new Flujo(8, 6, Qt::AlignVCenter, etiquetas_);
        columna->addWidget(etiquetas_);
        hueco_ = new QWidget;
        // A fixed 9-px gap under the tags, hidden together with them so the title starts at the
        // top when there are none.
        hueco_->setFixedHeight(9);
        columna->addWidget(hueco_);
        titulo_ = new TextoAcotado(QString(), Letra::manrope(22, {.alto = 1.25, .color = &Colores::textoFuerte, .peso = 800}));
        columna->addWidget(titulo_);
        columna->addSpacing(6);
        columna->addWidget(new TextoConEnlaces(
            {{QStringLiteral("Lo que hay de esta causa es ")},
             {QStringLiteral("su recorrido"), std::nullopt, 700},
             {QStringLiteral(": cada actuación del portal, en orden, con lo que toca vigilar.")}},
            secundario(13)));
        columna->addSpacing(12);

        auto *contenido = new QWidget;
        auto *fila = capas::fila(contenido, 8);
        campana_ = Svg::icono(piezas_del_radar::campana, &Colores::textoSegundo, 15);
        estado_ = new TextoAcotado(QString(), Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 700}));
        fila->addWidget(campana_, 0, Qt::AlignVCenter);
        fila->addWidget(estado_, 0, Qt::AlignVCenter);
        fila->addWidget(Svg::icono(icono::chevronAbajo, &Colores::textoApagado, 14), 0, Qt::AlignVCenter);
        // The whole boxed row is one button; its accessible label is set in `setFicha`.
        boton_ = new Pulsable(new Caja(contenido, &Colores::superficie, Tinta(&Colores::borde), 10, QMargins(12, 8, 12, 8)),
                              std::move(alMenu));
        boton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        columna->addWidget(boton_, 0, Qt::AlignLeft);
    }

    Pulsable *boton() const { return boton_; }

    void setFicha(const RadarFicha &ficha)
    {
        const RadarCausa &causa = ficha.causa();
        const lectura::CausaSeguida leida = lectura::causaSeguidaDe(causa);
        QList<QWidget *> piezas;
        for (const QString &e : leida.etiquetas)
            piezas.append(new Caja(new TextoAcotado(e, Letra::mono(9.5, {.color = &Colores::textoSegundo, .em = 0.06, .peso = 700})),
                                   &Colores::tinte, std::nullopt, 5, QMargins(7, 3, 7, 3)));
        // The cause's state, when known, becomes a rounded badge after the tags.
        if (causa.estado())
            piezas.append(new Caja(new TextoAcotado(*causa.estado(), Letra::manrope(11, {.color = &Colores::textoSegundo, .peso = 600})),
                                   &Colores::superficie, Tinta(&Colores::borde), 100, QMargins(9, 3, 9, 3)));
        piezas_del_radar::reemplazar(etiquetas_, piezas);
        etiquetas_->setVisible(!piezas.isEmpty());
        hueco_->setVisible(!piezas.isEmpty());
        titulo_->setTexto(leida.titulo);

        // A silence date means silenced: the bell is crossed out in gold and the label reads
        // "Silenciada".
        const bool silenciada = causa.silenciadaDesde().has_value();
        campana_->setTexto(silenciada ? piezas_del_radar::campanaTachada : piezas_del_radar::campana);
        campana_->setColores({{QStringLiteral("c"), silenciada ? Tinta(&Colores::oro) : Tinta(&Colores::textoSegundo)}});
        estado_->setTexto(silenciada ? QStringLiteral("Silenciada") : QStringLiteral("Siguiendo"));
        // Example label: "Siguiendo: opciones de la causa".
        boton_->setEtiqueta(estado_->texto() + QStringLiteral(": opciones de la causa"));
    }

private:
    QWidget *etiquetas_;
    QWidget *hueco_;
    TextoAcotado *titulo_;
    Svg *campana_;
    TextoAcotado *estado_;
    Pulsable *boton_;
};

// The card of a silenced case, with the way back into the e-mail.
class Silenciada : public QWidget
{
public:
    explicit Silenciada(std::function<void()> alReactivar)
    {
        auto *contenido = new QWidget;
        auto *columna = capas::columna(contenido);
        // Each layout is made on a fresh widget, and that widget is fetched back later through
        // parentWidget.
        auto *fila = capas::fila(new QWidget, 10);
        fila->addWidget(Svg::icono(piezas_del_radar::campanaTachada, &Colores::oro, 16), 0, Qt::AlignTop);
        auto *textos = capas::columna(new QWidget, 4);
        desde_ = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.4, .color = &Colores::oro, .peso = 700}));
        textos->addWidget(desde_);
        textos->addWidget(new TextoConEnlaces(
            {{QStringLiteral("Sigue en el Radar con sus movimientos y su «sin revisar». ")},
             {QStringLiteral("Silenciar no es dejar de seguir."), std::nullopt, 700}},
            secundario()));
        fila->addWidget(textos->parentWidget(), 1);
        columna->addWidget(fila->parentWidget());
        columna->addSpacing(10);
        columna->addWidget(new BotonDeTarjeta(QStringLiteral("Reactivar el correo"), std::move(alReactivar), Tinta(&Colores::oro)));
        capas::columna(this)->addWidget(new Tarjeta(contenido, Tinta(&Colores::oro), QMargins(16, 14, 16, 14)));
    }

    void setDesde(const QDateTime &fecha)
    {
        desde_->setTexto(QStringLiteral("Silenciada desde ") + lectura::desdeCuando(fecha)
                         + QStringLiteral(" · no entra al correo"));
    }

private:
    TextoAcotado *desde_;
};

// Whether the compendium has the case's record: a card that opens it, or a dashed
// one that says the case is still in progress.
class CajaDelCompendio : public QWidget
{
public:
    explicit CajaDelCompendio(std::function<void()> alAbrir) : alAbrir_(std::move(alAbrir))
    {
        capas::columna(this);
        // `en_` starts empty, so this first call builds the in-progress card.
        setEnElCompendio(false);
    }

    std::optional<bool> enElCompendio() const { return en_; }

    void setEnElCompendio(bool en)
    {
        // Only a real change rebuilds the card.
        if (en_ == en)
            return;
        en_ = en;
        auto *contenido = new QWidget;
        auto *fila = capas::fila(contenido, 12);
        fila->addWidget(Svg::icono(icono::libro, en ? Tinta(&Colores::acento) : Tinta(&Colores::textoApagado), 20),
                        0, Qt::AlignTop);
        auto *textos = capas::columna(new QWidget, 3);
        const QString titulo = en ? QStringLiteral("Esta causa está en el Compendio")
                                  : QStringLiteral("Esta causa está en trámite");
        textos->addWidget(new TextoAcotado(titulo, Letra::manrope(14, {.color = &Colores::textoFuerte, .peso = 700})));
        textos->addWidget(new TextoAcotado(
            en ? QStringLiteral("Abrir su ficha: síntesis, fundamento y resultado →")
               : QStringLiteral("La ficha del Compendio nace de la sentencia, con su síntesis, su fundamento y su resultado."),
            Letra::manrope(12.5, {.alto = 1.45, .color = en ? Tinta(&Colores::acento) : Tinta(&Colores::textoApagado),
                                  .peso = en ? 600 : 400})));
        fila->addWidget(textos->parentWidget(), 1);
        const QMargins relleno(16, 14, 16, 14);
        // In the compendium: a magenta-bordered card that opens the record; otherwise a dashed
        // card that does nothing on tap.
        QWidget *tarjeta = en ? static_cast<QWidget *>(new Pulsable(
                                    new Caja(contenido, &Colores::superficie, Tinta(magentaDeMarca), 13, relleno), alAbrir_, titulo))
                              : new Discontinuo(new Caja(contenido, &Colores::superficie, std::nullopt, 13, relleno),
                                                &Colores::borde, 13);
        piezas_del_radar::reemplazar(this, {tarjeta});
    }

private:
    std::function<void()> alAbrir_;
    std::optional<bool> en_;
};

} // namespace expediente_page

using namespace expediente_page;

namespace {

// The object name by which the constructor finds this column again inside PantallaDeDetalle.
const char *const kContenido = "contenidoDelExpediente";

// The column of the page's pieces, which the page fills once it is built.
QWidget *columnaVacia()
{
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(kContenido));
    capas::columna(w, 12);
    return w;
}

} // namespace

ExpedientePage::ExpedientePage(QString idJuicio, Radar radar, CompendioCausa compendio, AvisosDelRadar &avisos,
                               QWidget *parent)
    : PantallaDeDetalle({.titulo = formato::numeroDeCausa(idJuicio),
                         .volverA = QStringLiteral("Radar"),
                         .hijos = {columnaVacia()},
                         .anchoMaximo = 1060,
                         .seleccionable = true,
                         .tituloEnMono = true},
                        parent),
      idJuicio_(std::move(idJuicio)), radar_(radar), compendio_(compendio), avisos_(avisos)
{
    // The column is looked up by that name; its layout is the one columnaVacia made.
    auto *columna = static_cast<QVBoxLayout *>(findChild<QWidget *>(QLatin1String(kContenido))->layout());
    esqueleto_ = new Esqueleto(6);
    fallo_ = new TextoDeFallo(QString());
    cabeceraDeLaCausa_ = new Cabecera([this] { Errores::avisar(menu()); });
    silenciada_ = new Silenciada([this] { Errores::avisar(alternarSilencio()); });
    lineaDeAviso_ = new TextoAcotado(QString(), secundario());
    compendioCard_ = new CajaDelCompendio([this] { abrirLaFicha(); });
    lugarDelCuerpo_ = new QWidget;
    capas::columna(lugarDelCuerpo_);
    ritmo_ = new QWidget;
    capas::columna(ritmo_);
    // The order here is the page's order, top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(esqueleto_), static_cast<QWidget *>(fallo_),
                       static_cast<QWidget *>(cabeceraDeLaCausa_), static_cast<QWidget *>(silenciada_),
                       static_cast<QWidget *>(lineaDeAviso_), static_cast<QWidget *>(compendioCard_), lugarDelCuerpo_,
                       ritmo_})
        columna->addWidget(w);
    mostrarFicha();

    // Both at once; neither waits for the other.
    Errores::avisar(cargar());
    Errores::avisar(mirarElCompendio());
}

RadarFicha ExpedientePage::conSilencio(const RadarFicha &ficha, const std::optional<QDateTime> &fecha)
{
    // A copy of the file whose cause carries the given silence date, or no date at all.
    return ficha.conCausa(ficha.causa().conSilencio(fecha));
}

QCoro::Task<> ExpedientePage::cargar()
{
    // Vigia tells whether the page still exists after each await.
    const Vigia<ExpedientePage> vigia(this);
    // Copies: the page may go while they wait.
    const Radar radar = radar_;
    const QString id = idJuicio_;
    try {
        const ResponseModel<RadarFicha> r = co_await radar.causa(id);
        if (!vigia)
            co_return;
        ficha_ = r.data();
        aviso_.reset();
        // The first non-empty message becomes the notice; without one, any earlier notice is
        // cleared.
        for (const Message &m : r.messages())
            if (!m.text().isEmpty()) {
                aviso_ = m.text();
                break;
            }
        mostrarFicha();
        // Seen up to the case's last movement (not the newest of the list).
        if (ficha_ && ficha_->causa().ultima() && ficha_->causa().ultima()->id())
            co_await radar.revisado(id, *ficha_->causa().ultima()->id());
    } catch (...) {
        Errores::anotar(std::current_exception());
        // Any failure here, in loading or in marking as seen, sets the fixed sentence as the
        // notice while the page lives.
        if (vigia)
            aviso_ = kNoSePudoAbrir;
    }
    if (!vigia)
        co_return;
    // Loading ends on every path that keeps the page, whether it succeeded or not.
    cargando_ = false;
    reconstruir();
}

QCoro::Task<> ExpedientePage::mirarElCompendio()
{
    const Vigia<ExpedientePage> vigia(this);
    const CompendioCausa compendio = compendio_;
    const QString id = idJuicio_;
    bool en = false;
    try {
        const ResponseModel<Causa> r = co_await compendio.causa(id);
        // The case counts as in the compendium only if the record exists and has resolutions.
        en = r.data() && !r.data()->sinResoluciones();
    } catch (...) {
        // Then it reads as in progress; nothing else shows.
        Errores::anotar(std::current_exception());
    }
    if (!vigia)
        co_return;
    enElCompendio_ = en;
    reconstruir();
}

QCoro::Task<> ExpedientePage::menu()
{
    // There is no menu before the file is loaded.
    if (!ficha_)
        co_return;
    const Vigia<ExpedientePage> vigia(this);
    // Read once, so the sheet offers either to reactivate or to silence; both choices close with
    // kSilencio, and `alternarSilencio` decides again from the file.
    const bool silenciada = ficha_->causa().silenciadaDesde().has_value();
    const auto contenido = [silenciada](Hoja &h) -> QWidget * {
        auto *w = new QWidget;
        auto *columna = capas::columna(w);
        columna->addWidget(silenciada
                               ? opcion(h, piezas_del_radar::campanaTachada, &Colores::oro,
                                        QStringLiteral("Reactivar el correo"),
                                        QStringLiteral("Vuelve a entrar al correo diario. Conserva la fecha de la primera vez que se silenció."),
                                        kSilencio)
                               : opcion(h, piezas_del_radar::campanaTachada, &Colores::oro,
                                        QStringLiteral("Silenciar en el correo"),
                                        QStringLiteral("Deja de entrar al correo diario. Sigue en el Radar con sus movimientos."),
                                        kSilencio));
        columna->addWidget(new Raya);
        columna->addWidget(opcion(h, icono::equis, &Colores::rojo, QStringLiteral("Dejar de seguir"),
                                  QStringLiteral("Deja de estar en tu Radar y de avisarte. Lo que Quira ya detectó en la causa no se borra."),
                                  kDejar));
        columna->addWidget(new Raya);
        columna->addSpacing(12);
        columna->addWidget(new TextoAcotado(
            QStringLiteral("Una saca la causa del correo, la otra del Radar. Se deshace desde aquí o desde Avisos."),
            Letra::manrope(11.5, {.alto = 1.5, .color = &Colores::textoApagado})));
        return w;
    };
    const std::optional<QVariant> eleccion =
        co_await hoja::mostrarSinCabecera(this, contenido, QStringLiteral("Opciones de la causa"), 20);
    // Dismissing the sheet yields no choice and does nothing.
    if (!vigia || !eleccion)
        co_return;
    if (eleccion->toString() == kSilencio)
        co_await alternarSilencio();
    else if (eleccion->toString() == kDejar)
        Errores::avisar(dejar());
}

QCoro::Task<> ExpedientePage::alternarSilencio()
{
    if (!ficha_)
        co_return;
    const Vigia<ExpedientePage> vigia(this);
    // The file before the change, restored if the server refuses or the call throws.
    const RadarFicha guardada = *ficha_;
    const bool silenciar = !guardada.causa().silenciadaDesde();
    // Silencing dates the silence to the start of today until the server answers; reactivating
    // clears the date.
    ficha_ = conSilencio(guardada, silenciar ? std::optional(Reloj::hoy().startOfDay()) : std::nullopt);
    mostrarFicha();
    try {
        const ResponseModel<RadarAvisos> r = co_await avisos_.silenciar(idJuicio_, silenciar);
        // Success keeps the updated file with no further redraw; only a refusal or a throw
        // restores the saved file and sets a notice.
        if (!vigia || !r.hasErrors())
            co_return;
        ficha_ = guardada;
        aviso_ = piezas::loQueDijo(r.messages(), QString());
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        ficha_ = guardada;
        aviso_ = AvisosDelRadar::kNoSeCambioElCorreo;
    }
    mostrarFicha();
}

QCoro::Task<> ExpedientePage::dejar()
{
    const Vigia<ExpedientePage> vigia(this);
    const Radar radar = radar_;
    // The file stays on screen; only the notice changes.
    const ResponseModel<RadarSeguimiento> r = co_await radar.dejar(idJuicio_);
    if (!vigia)
        co_return;
    // A refusal is not a success: it says why, or the dashboard's sentence.
    aviso_ = r.hasErrors() ? piezas::loQueDijo(r.messages(),
                                               QStringLiteral("No se pudo dejar de seguir la causa en este momento."))
                           : QStringLiteral("Ya no sigues esta causa. Sus movimientos dejan de consultarse.");
    reconstruir();
}

void ExpedientePage::abrirLaFicha()
{
    Errores::avisar(piezas::abrir(this, paginas::ficha(idJuicio_, compendio_, {}), QStringLiteral("el expediente")));
}

void ExpedientePage::mostrarFicha()
{
    if (ficha_) {
        cabeceraDeLaCausa_->setFicha(*ficha_);
        if (const auto &desde = ficha_->causa().silenciadaDesde())
            silenciada_->setDesde(*desde);
        // The body is built once and updated after that, so its rows survive a silence change.
        if (!cuerpoDelExpediente_) {
            cuerpoDelExpediente_ = new CuerpoDelExpediente(*ficha_);
            lugarDelCuerpo_->layout()->addWidget(cuerpoDelExpediente_);
        } else {
            cuerpoDelExpediente_->setFicha(*ficha_);
        }
        // The pace card is rebuilt from the cause each time.
        piezas_del_radar::reemplazar(ritmo_, {ritmo(ficha_->causa())});
    }
    reconstruir();
}

void ExpedientePage::reconstruir()
{
    const bool hay = ficha_.has_value();
    // The skeleton shows while loading, and the failure card only once loading has ended with no
    // file. Every other piece needs a file; the silenced card also needs a silence date, and the
    // notice line a non-empty notice.
    esqueleto_->setVisible(cargando_);
    // The failure card's text falls back to kNoSePudoAbrir.
    fallo_->setTexto(aviso_.value_or(kNoSePudoAbrir));
    fallo_->setVisible(!cargando_ && !hay);
    cabeceraDeLaCausa_->setVisible(hay);
    silenciada_->setVisible(hay && ficha_->causa().silenciadaDesde());
    lineaDeAviso_->setTexto(aviso_.value_or(QString()));
    lineaDeAviso_->setVisible(hay && aviso_ && !aviso_->isEmpty());
    // Until the compendium answers, the case reads as in progress.
    compendioCard_->setEnElCompendio(enElCompendio_.value_or(false));
    compendioCard_->setVisible(hay);
    lugarDelCuerpo_->setVisible(hay);
    ritmo_->setVisible(hay);
}
