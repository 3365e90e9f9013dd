/*
 * Shows and edits the radar's alert settings as a detail page of the radar. The page is a single
 * column: intro, notice line, a preview of the daily e-mail, the no-news card, two cards of
 * switches, the hour strip and the silenced cases. All of them draw from the shared
 * `AvisosDelRadar` in `reconstruir`, which runs on each `cambio`. Taps become the `cambiar` and
 * `reactivar` coroutines, which go through `AvisosDelRadar`, set `aviso_` on failure and may fetch
 * the preview again. The preview comes from its own `asiLlega` request and is held by the page,
 * not by the shared settings.
 */
#include "app_quira/pantallas/radar/avisos_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/discontinuo.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

const QString kNoSeReactivo = QStringLiteral("No se pudo reactivar la causa.");
const QMargins kRelleno(16, 15, 16, 15);
// The length of the scroll to "Cómo te avisamos".
constexpr int kDesplazamientoMs = 300;

Estilo explica()
{
    // The style shared by the page's explanatory texts.
    return Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoApagado});
}

TextoAcotado *etiquetaChica(const QString &texto)
{
    return new TextoAcotado(texto, Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.14}));
}

// A card of the settings: its title as a label, then its content.
QWidget *tarjeta(const QString &titulo, QWidget *contenido, QWidget *detalle = nullptr)
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w);
    columna->addWidget(new Rotulo(titulo, Tinta(&Colores::textoApagado)));
    // The detail and the 5 px above it appear only when a detail is given.
    if (detalle) {
        columna->addSpacing(5);
        columna->addWidget(detalle);
    }
    columna->addSpacing(11);
    columna->addWidget(contenido);
    return new Tarjeta(w, std::nullopt, kRelleno);
}

QString numero(const QString &idJuicio)
{
    return formato::numeroDeCausa(idJuicio);
}

// A link of a text, at its own width.
Pulsable *enlace(const QString &texto, int peso, std::function<void()> alTocar)
{
    auto *p = new Pulsable(new TextoAcotado(texto, Letra::manrope(12.5, {.color = &Colores::acento, .peso = peso})),
                           std::move(alTocar), texto, Pulsable::kEnLinea);
    // A fixed size policy keeps the tappable area to the text's width inside the flow.
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return p;
}

} // namespace

namespace avisos_page {

// One labelled switch: the title over its explanation, the switch at the right.
class Opcion : public QWidget
{
public:
    Opcion(const QString &titulo, const QString &explicacion)
        : titulo_(new TextoAcotado(titulo, Letra::manrope(13.5, {.color = &Colores::textoSegundo, .peso = 600}))),
          interruptor_(new Interruptor(false, titulo)), opacidad_(new QGraphicsOpacityEffect(this))
    {
        auto *fila = capas::fila(this, 10);
        auto *textos = capas::columna(new QWidget, 2);
        textos->addWidget(titulo_);
        textos->addWidget(new TextoAcotado(explicacion, Letra::manrope(11.5, {.alto = 1.4, .color = &Colores::textoApagado})));
        fila->addWidget(textos->parentWidget(), 1);
        fila->addWidget(interruptor_, 0, Qt::AlignVCenter);
        // The 60% opacity is prepared but stays off until `poner` finds the option disabled and
        // off.
        opacidad_->setOpacity(0.6);
        opacidad_->setEnabled(false);
        setGraphicsEffect(opacidad_);
    }

    Interruptor *interruptor() const { return interruptor_; }

    void poner(bool encendido, bool habilitada)
    {
        interruptor_->setEncendido(encendido);
        interruptor_->setEnabled(habilitada);
        Estilo e = titulo_->estilo();
        // The title is dimmed whenever the switch cannot be used.
        e.color = habilitada ? Tinta(&Colores::textoSegundo) : Tinta(&Colores::textoApagado);
        titulo_->setEstilo(e);
        // Example: with no settings loaded, `habilitada` and `encendido` are both false, so the
        // row shows faded. A disabled switch that is on keeps full opacity.
        opacidad_->setEnabled(!habilitada && !encendido);
    }

private:
    TextoAcotado *titulo_;
    Interruptor *interruptor_;
    QGraphicsOpacityEffect *opacidad_;
};

// A card of two switches, or its placeholder while the settings are read. A switch
// asks for the settings it would leave.
class TarjetaDeOpciones : public QWidget
{
    Q_OBJECT

public:
    // `valor` reads this switch's state from the settings. `con` builds the settings with the
    // switch set to a given value.
    struct DeOpcion
    {
        QString titulo, explicacion;
        bool (RadarAvisos::*valor)() const;
        std::function<RadarAvisos(const RadarAvisos &, bool)> con;
        bool cambiaLaHora = false;
    };

    TarjetaDeOpciones(const QString &titulo, int barras, QList<DeOpcion> opciones)
        : opciones_(std::move(opciones))
    {
        auto *contenido = new QWidget;
        auto *columna = capas::columna(contenido, 12);
        esqueleto_ = new Esqueleto(barras);
        columna->addWidget(esqueleto_);
        for (const DeOpcion &o : std::as_const(opciones_)) {
            auto *fila = new Opcion(o.titulo, o.explicacion);
            // `o` is captured by copy, so each switch keeps its own reader and setter after the
            // loop ends.
            connect(fila->interruptor(), &Interruptor::pedido, this, [this, o](bool encendido) {
                // Before any settings are known, a tap asks for nothing.
                if (avisos_)
                    emit pedido(o.con(*avisos_, encendido), o.cambiaLaHora);
            });
            columna->addWidget(fila);
            filas_.append(fila);
        }
        capas::columna(this)->addWidget(tarjeta(titulo, contenido));
    }

    void poner(const std::optional<RadarAvisos> &avisos, bool cargando)
    {
        avisos_ = avisos;
        // The placeholder shows only while a read runs with nothing known. After a failed read,
        // the rows show, off and disabled.
        const bool esperando = !avisos && cargando;
        esqueleto_->setVisible(esperando);
        for (qsizetype i = 0; i < filas_.size(); ++i) {
            filas_[i]->setVisible(!esperando);
            // Calls the member pointer on the settings; without settings, the switch is off.
            filas_[i]->poner(avisos && (*avisos.*opciones_[i].valor)(), avisos.has_value());
        }
    }

signals:
    // `cambiaLaHora`: the change touches what the e-mail's preview shows.
    void pedido(const RadarAvisos &nuevos, bool cambiaLaHora);

private:
    QList<DeOpcion> opciones_;
    std::optional<RadarAvisos> avisos_;
    Esqueleto *esqueleto_;
    QList<Opcion *> filas_;
};

// One hour of the strip.
class Segmento : public QWidget
{
public:
    Segmento(const QString &hora, std::function<void()> alTocar)
        : texto_(new TextoAcotado(hora, Letra::mono(12))),
          caja_(new Caja(texto_, Tinta(Qt::transparent), std::nullopt, 8, QMargins(4, 8, 4, 8)))
    {
        texto_->setAlineacion(Qt::AlignHCenter);
        capas::columna(this)->addWidget(new Pulsable(caja_, std::move(alTocar), hora, Pulsable::kEnLinea));
    }

    void setElegido(bool elegido)
    {
        // The chosen hour gets a magenta background with dark bold text; the others get a
        // transparent background with faded text.
        caja_->setFondo(elegido ? Tinta(magentaDeMarca) : Tinta(Qt::transparent));
        texto_->setEstilo(Letra::mono(12, {.color = elegido ? Tinta(tintaOscura) : Tinta(&Colores::textoApagado),
                                           .peso = elegido ? 700 : 400}));
    }

private:
    TextoAcotado *texto_;
    Caja *caja_;
};

// "A qué hora": the hours the service offers, the chosen one in magenta; another
// one tapped is asked for.
class Horas : public QWidget
{
    Q_OBJECT

public:
    Horas()
    {
        auto *contenido = new QWidget;
        auto *columna = capas::columna(contenido);
        esqueleto_ = new Esqueleto(1);
        columna->addWidget(esqueleto_);
        auto *filaDeHoras = new QWidget;
        capas::fila(filaDeHoras, 4);
        tira_ = new Caja(filaDeHoras, &Colores::superficieHundida, Tinta(&Colores::borde), 10, QMargins(3, 3, 3, 3));
        columna->addWidget(tira_);
        capas::columna(this)->addWidget(tarjeta(
            QStringLiteral("A qué hora"), contenido,
            new TextoAcotado(QStringLiteral("Antes de empezar el día, no durante. Un aviso a media mañana interrumpe; "
                                            "a las siete, organiza."),
                             explica())));
        // Kept so `poner` can replace the segments inside the strip.
        filaDeHoras_ = filaDeHoras;
    }

    void poner(const std::optional<RadarAvisos> &avisos)
    {
        // Until settings arrive, the placeholder stands in for the strip.
        esqueleto_->setVisible(!avisos);
        tira_->setVisible(avisos.has_value());
        if (!avisos)
            return;
        // Segments are rebuilt only when the offered hours change. A new chosen hour only
        // recolours the existing segments.
        if (avisos->horas() != horas_) {
            horas_ = avisos->horas();
            QList<QWidget *> nuevos;
            segmentos_.clear();
            for (const QString &h : std::as_const(horas_)) {
                auto *s = new Segmento(h, [this, h] {
                    // Compares with `hora_` at the time of the tap, so tapping the hour already
                    // chosen asks for nothing.
                    if (h != hora_)
                        emit elegida(h);
                });
                segmentos_.append(s);
                nuevos.append(s);
            }
            piezas_del_radar::reemplazar(filaDeHoras_, nuevos);
        }
        hora_ = avisos->hora();
        // `segmentos_` and `horas_` were built together, so they share length and order.
        for (qsizetype i = 0; i < segmentos_.size(); ++i)
            segmentos_[i]->setElegido(horas_[i] == hora_);
    }

signals:
    void elegida(const QString &hora);

private:
    Esqueleto *esqueleto_;
    Caja *tira_;
    QWidget *filaDeHoras_;
    QStringList horas_;
    QString hora_;
    QList<Segmento *> segmentos_;
};

// The cases left out of the e-mail, each with "Reactivar".
class Silenciadas : public QWidget
{
    Q_OBJECT

public:
    Silenciadas()
    {
        auto *contenido = new QWidget;
        auto *columna = capas::columna(contenido);
        titulo_ = new Rotulo(QStringLiteral("Silenciadas · 0"), Tinta(&Colores::textoApagado));
        columna->addWidget(titulo_);
        columna->addSpacing(5);
        columna->addWidget(new TextoConEnlaces(
            {{QStringLiteral("Una causa muy movida puede tapar a las demás. Silenciarla ")},
             {QStringLiteral("no es dejar de seguirla"), std::nullopt, 700},
             {QStringLiteral(": se sigue viendo en la bandeja, sólo no entra al correo.")}},
            explica()));
        lista_ = new QWidget;
        capas::columna(lista_, 11);
        columna->addWidget(lista_);
        capas::columna(this)->addWidget(new Tarjeta(contenido, std::nullopt, kRelleno));
    }

    void poner(const std::optional<RadarAvisos> &avisos)
    {
        // Without settings, the list is empty, and the card shows a count of 0.
        const QList<RadarSilenciada> lista = avisos ? avisos->silenciadas() : QList<RadarSilenciada>();
        // The same list keeps its boxes (and the keyboard focus in them).
        QList<std::pair<QString, std::optional<QDateTime>>> clave;
        for (const RadarSilenciada &s : lista)
            clave.append({s.idJuicio(), s.silenciadaDesde()});
        // `armada_` forces the first build. Example: the first call with no settings makes an
        // empty `clave`, equal to the empty `clave_`, yet the card is still built.
        if (clave == clave_ && armada_)
            return;
        clave_ = clave;
        armada_ = true;
        // The title's count is the only part of it that changes.
        auto *titulo = new Rotulo(QStringLiteral("Silenciadas · ") + QString::number(lista.size()),
                                  Tinta(&Colores::textoApagado));
        // `replaceWidget` gives back the old layout item, which is deleted here. The old label is
        // deleted later, once control returns to the event loop.
        delete static_cast<QBoxLayout *>(titulo_->parentWidget()->layout())->replaceWidget(titulo_, titulo);
        titulo_->deleteLater();
        titulo_ = titulo;

        QList<QWidget *> cajas;
        for (const RadarSilenciada &s : lista) {
            auto *izquierda = new QWidget;
            auto *columna = capas::columna(izquierda, 3);
            columna->addWidget(new TextoAcotado(numero(s.idJuicio()),
                                                Letra::mono(12.5, {.color = &Colores::textoFuerte, .peso = 700})));
            if (s.silenciadaDesde())
                columna->addWidget(new TextoAcotado(
                    QStringLiteral("Silenciada desde ") + lectura::desdeCuando(*s.silenciadaDesde()), explica()));
            auto *fila = capas::fila(new QWidget, 10);
            fila->addWidget(izquierda, 1, Qt::AlignVCenter);
            // The id is copied so the button's callback does not depend on the list, which goes
            // out of scope.
            const QString id = s.idJuicio();
            auto *boton = new Pulsable(
                new TextoAcotado(QStringLiteral("Reactivar"), Letra::manrope(12.5, {.color = &Colores::acento, .peso = 700})),
                [this, id] { emit reactivar(id); },
                QStringLiteral("Reactivar ") + numero(id));
            boton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            fila->addWidget(boton, 0, Qt::AlignVCenter);
            cajas.append(new Hundida(fila->parentWidget(), std::nullopt, std::nullopt, QMargins(12, 4, 12, 4)));
        }
        // Replaces the silenced cases shown in the list with the boxes built above.
        piezas_del_radar::reemplazar(lista_, cajas);
        // The top gap is set only when there are boxes. When the list is empty it is hidden, gap
        // included.
        lista_->setVisible(!cajas.isEmpty());
        if (!cajas.isEmpty())
            lista_->layout()->setContentsMargins(0, 11, 0, 0);
    }

signals:
    void reactivar(const QString &idJuicio);

private:
    Rotulo *titulo_;
    QWidget *lista_;
    QList<std::pair<QString, std::optional<QDateTime>>> clave_;
    bool armada_ = false;
};

// The daily e-mail as it would leave today: its header with the subject, one box per
// case with news, and its footer with the two links.
class Correo : public QWidget
{
    Q_OBJECT

public:
    Correo()
    {
        // Header band.
        auto *cabecera = new QWidget;
        auto *columnaDeCabecera = capas::columna(cabecera);
        auto *fila = capas::fila(new QWidget, 8);
        fila->addWidget(new Svg(Isotipo::compacto, {{QStringLiteral("c"), &Colores::textoFuerte},
                                                   {QStringLiteral("mg"), magentaDeMarca}},
                                17, 17),
                        0, Qt::AlignVCenter);
        fila->addWidget(new TextoAcotado(QStringLiteral("Quira · Radar"),
                                         Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 700})),
                        0, Qt::AlignVCenter);
        fila->addStretch(1);
        hora_ = new TextoAcotado(QString(), Letra::mono(10, {.color = &Colores::textoApagado}));
        fila->addWidget(hora_, 0, Qt::AlignVCenter);
        columnaDeCabecera->addWidget(fila->parentWidget());
        columnaDeCabecera->addSpacing(6);
        asunto_ = new TextoAcotado(QString(), Letra::manrope(14, {.alto = 1.35, .color = &Colores::textoFuerte, .peso = 700}));
        columnaDeCabecera->addWidget(asunto_);
        sinAsunto_ = new Esqueleto(1);
        columnaDeCabecera->addWidget(sinAsunto_);
        columnaDeCabecera->addSpacing(4);
        columnaDeCabecera->addWidget(
            new TextoAcotado(QStringLiteral("El asunto lleva la cifra: se decide si abrirlo sin abrirlo."), explica()));
        auto *bandaDeArriba = new Caja(cabecera, &Colores::superficieHundida, std::nullopt, 0, QMargins(16, 14, 16, 14));
        // Only the top corners are rounded; the footer rounds the bottom two, so the bands read as
        // one box.
        bandaDeArriba->setEsquinas(Esquinas::arriba(11));

        // Body.
        auto *cuerpo = new QWidget;
        auto *columnaDelCuerpo = capas::columna(cuerpo);
        columnaDelCuerpo->setContentsMargins(16, 14, 16, 14);
        causas_ = new QWidget;
        capas::columna(causas_, 9);
        columnaDelCuerpo->addWidget(causas_);
        nota_ = new TextoAcotado(
            QStringLiteral("Cada línea es el tipo tal como lo nombra el portal. No se traduce ni se resume: «providencia» "
                           "significa algo distinto según lo que diga dentro, y el correo no lo sabe."),
            explica());
        columnaDelCuerpo->addWidget(nota_);

        // Footer band.
        auto *pie = new QWidget;
        auto *columnaDelPie = capas::columna(pie);
        pieEs_ = new TextoAcotado(QString(), explica());
        columnaDelPie->addWidget(pieEs_);
        huecoDelPie_ = new QWidget;
        huecoDelPie_->setFixedHeight(9);
        columnaDelPie->addWidget(huecoDelPie_);
        auto *enlaces = new QWidget;
        auto *flujo = new Flujo(16, 6, Qt::AlignVCenter, enlaces);
        flujo->addWidget(enlace(QStringLiteral("Ver en el Radar"), 700, [this] { emit alRadar(); }));
        flujo->addWidget(enlace(QStringLiteral("Cambiar qué me avisan"), 500, [this] { emit aCambiar(); }));
        columnaDelPie->addWidget(enlaces);
        auto *bandaDeAbajo = new Caja(pie, &Colores::superficieHundida, std::nullopt, 0, QMargins(16, 12, 16, 12));
        bandaDeAbajo->setEsquinas({0, 0, 11, 11});

        auto *bandas = new QWidget;
        auto *columna = capas::columna(bandas);
        columna->addWidget(bandaDeArriba);
        columna->addWidget(new Raya);
        columna->addWidget(cuerpo);
        columna->addWidget(new Raya);
        columna->addWidget(bandaDeAbajo);
        capas::columna(this)->addWidget(new Caja(bandas, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(1, 1, 1, 1)));
        // Starts with no hour and with the placeholder in place of the subject, until the preview
        // and the settings arrive.
        ponerHora(std::nullopt);
        ponerNovedades(std::nullopt);
    }

    void ponerHora(const std::optional<QString> &hora)
    {
        // An empty hour is treated like none, so "hoy · " never shows alone.
        const bool conHora = hora && !hora->isEmpty();
        hora_->setTexto(conHora ? QStringLiteral("hoy · ") + *hora : QString());
        hora_->setVisible(conHora);
    }

    void ponerNovedades(const std::optional<RadarNovedades> &novedades)
    {
        // The subject is `asuntoEs`, falling back to `novedadesEs`, then to empty text.
        asunto_->setTexto(novedades ? novedades->asuntoEs().value_or(novedades->novedadesEs().value_or(QString()))
                                    : QString());
        asunto_->setVisible(novedades.has_value());
        // The placeholder stands in until a preview exists; a preview that failed or came with
        // errors keeps it.
        sinAsunto_->setVisible(!novedades);
        const bool conPie = novedades && novedades->pieEs();
        pieEs_->setTexto(conPie ? *novedades->pieEs() : QString());
        pieEs_->setVisible(conPie);
        // The 9 px gap above the links shows only with a footer text.
        huecoDelPie_->setVisible(conPie);

        QList<QWidget *> cajas;
        if (novedades)
            for (const RadarNovedadCausa &c : novedades->causas())
                cajas.append(caja(c));
        piezas_del_radar::reemplazar(causas_, cajas);
        causas_->setVisible(!cajas.isEmpty());
        // The 12 px under the boxes separates them from the note, and is dropped when there are
        // none.
        causas_->layout()->setContentsMargins(0, 0, 0, cajas.isEmpty() ? 0 : 12);
    }

signals:
    // "Ver en el Radar".
    void alRadar();
    // "Cambiar qué me avisan".
    void aCambiar();
    // The court file of a case of the preview.
    void abrir(const QString &idJuicio);

private:
    QWidget *caja(const RadarNovedadCausa &c)
    {
        auto *w = new QWidget;
        auto *columna = capas::columna(w);
        auto *fila = capas::fila(new QWidget, 10);
        fila->addWidget(new TextoAcotado(numero(c.idJuicio()), Letra::mono(12.5, {.color = &Colores::textoFuerte, .peso = 700})),
                        1, Qt::AlignVCenter);
        const qsizetype n = c.movimientos().size();
        // The count picks the singular or plural label: for example, 1 gives "movimiento" and 3
        // gives "movimientos".
        fila->addWidget(new TextoAcotado(formato::cuantos(n, QStringLiteral("movimiento"), QStringLiteral("movimientos")),
                                         Letra::manrope(11.5, {.color = &Colores::textoApagado})),
                        0, Qt::AlignVCenter);
        columna->addWidget(fila->parentWidget());
        // The parties' line appears only when one can be made from them.
        if (const auto caratula = lectura::caratulaDe(c.partes())) {
            columna->addSpacing(4);
            columna->addWidget(new TextoAcotado(*caratula, Letra::manrope(12.5, {.alto = 1.4, .color = &Colores::textoSegundo, .peso = 600})));
        }
        if (!c.movimientos().isEmpty())
            columna->addSpacing(6);
        for (const RadarMovimiento &m : c.movimientos()) {
            QList<TextoConEnlaces::Tramo> linea {{QStringLiteral("· ")}};
            // The date prefix appears, faded, only for a movement with a date.
            if (m.fecha())
                linea.append({formato::fecha(m.fecha()) + QStringLiteral(" · "), Tinta(&Colores::textoApagado)});
            // The movement's type as the portal names it, or empty text when it has none.
            linea.append({m.tipo().value_or(QString())});
            columna->addWidget(new TextoConEnlaces(linea, Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoCuerpo})));
        }
        const QString id = c.idJuicio();
        // Tapping the box asks, through `abrir`, for that case's court file.
        return new Hundida(w, std::nullopt, std::nullopt, QMargins(12, 10, 12, 10), [this, id] { emit abrir(id); });
    }

    TextoAcotado *hora_;
    TextoAcotado *asunto_;
    Esqueleto *sinAsunto_;
    QWidget *causas_;
    TextoAcotado *nota_;
    TextoAcotado *pieEs_;
    QWidget *huecoDelPie_;
};

} // namespace avisos_page

using namespace avisos_page;

namespace {

const char *const kContenido = "contenidoDeAvisos";

QWidget *columnaVacia()
{
    auto *w = new QWidget;
    // The object name lets the constructor find this column again after `PantallaDeDetalle` has
    // taken it as a child.
    w->setObjectName(QLatin1String(kContenido));
    capas::columna(w, 12);
    return w;
}

// The card of the day without news, on a dashed border.
QWidget *nadaNuevo()
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 5);
    columna->addWidget(new TextoAcotado(QStringLiteral("No se envía correo"),
                                        Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700})));
    columna->addWidget(new TextoAcotado(
        QStringLiteral("Un correo diario que casi siempre dice «nada nuevo» enseña a no abrirlo, y el día que sí trae "
                       "algo tampoco se abre. El silencio es la señal de que no pasó nada."),
        explica()));
    // The no-news card is always the same, drawn on a dashed border.
    return new Discontinuo(new Caja(w, &Colores::superficie, std::nullopt, 12, kRelleno), &Colores::borde, 12);
}

} // namespace

AvisosPage::AvisosPage(Radar radar, AvisosDelRadar &avisos, QWidget *parent)
    : PantallaDeDetalle({.titulo = QStringLiteral("Avisos"),
                         .volverA = QStringLiteral("Radar"),
                         .hijos = {columnaVacia()},
                         .anchoMaximo = 1060,
                         .seleccionable = true},
                        parent),
      radar_(radar),
      avisos_(avisos)
{
    // The column is found by the object name that `columnaVacia` gave it, and the page's pieces
    // are added to its layout.
    auto *columna = static_cast<QVBoxLayout *>(findChild<QWidget *>(QLatin1String(kContenido))->layout());

    auto *intro = new QWidget;
    auto *columnaIntro = capas::columna(intro, 5);
    columnaIntro->addWidget(new TextoAcotado(QStringLiteral("Un correo al día, y sólo si hubo algo"),
                                             Letra::manrope(17, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800})));
    columnaIntro->addWidget(new TextoAcotado(
        QStringLiteral("El Radar sirve para no entrar a revisar. Si manda un correo por cada movimiento, el abogado lo "
                       "desactiva la primera semana y el módulo deja de existir."),
        Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoSegundo})));
    fallo_ = new TextoDeFallo(QString());
    correo_ = new Correo;
    connect(correo_, &Correo::alRadar, this, [this] {
        // "Ver en el Radar" pops this page, returning to the radar below it. Outside a Navegador
        // it does nothing.
        if (Navegador *n = Navegador::de(this))
            n->pop();
    });
    connect(correo_, &Correo::aCambiar, this, &AvisosPage::irAComoTeAvisamos);
    connect(correo_, &Correo::abrir, this, &AvisosPage::abrirExpediente);

    using Opcion = TarjetaDeOpciones::DeOpcion;
    comoTeAvisamos_ = new TarjetaDeOpciones(
        QStringLiteral("Cómo te avisamos"), 2,
        {Opcion {QStringLiteral("Notificaciones"), QStringLiteral("En el teléfono, tras cada revisión del Radar"),
                 &RadarAvisos::telefono, [](const RadarAvisos &a, bool v) { return a.con({.telefono = v}); }},
         Opcion {QStringLiteral("Correo diario"), QStringLiteral("Uno al día, a tu hora"), &RadarAvisos::correo,
                 [](const RadarAvisos &a, bool v) { return a.con({.correo = v}); }, true}});
    queMeAvisan_ = new TarjetaDeOpciones(
        QStringLiteral("Qué me avisan"), 3,
        {Opcion {QStringLiteral("Movimiento en mis causas"), QStringLiteral("Lo único que el Radar sabe hacer hoy"),
                 &RadarAvisos::movimientos, [](const RadarAvisos &a, bool v) { return a.con({.movimientos = v}); }},
         Opcion {QStringLiteral("Resolución en una causa seguida"),
                 QStringLiteral("Aparte: es el movimiento que cambia todo"), &RadarAvisos::resoluciones,
                 [](const RadarAvisos &a, bool v) { return a.con({.resoluciones = v}); }}});
    for (TarjetaDeOpciones *t : {comoTeAvisamos_, queMeAvisan_})
        connect(t, &TarjetaDeOpciones::pedido, this,
                [this](const RadarAvisos &nuevos, bool cambiaLaHora) { Errores::avisar(cambiar(nuevos, cambiaLaHora)); });
    aQueHora_ = new Horas;
    connect(aQueHora_, &Horas::elegida, this, [this](const QString &hora) {
        // A chosen hour always counts as touching the preview. Without settings, nothing is asked.
        if (const std::optional<RadarAvisos> &a = avisos_.avisos())
            Errores::avisar(cambiar(a->con({.hora = hora}), true));
    });
    silenciadas_ = new Silenciadas;
    connect(silenciadas_, &Silenciadas::reactivar, this,
            [this](const QString &idJuicio) { Errores::avisar(reactivar(idJuicio)); });
    auto *unSolo = new TextoConEnlaces(
        {{QStringLiteral("Un solo correo por cuenta, nunca uno por causa. Dieciocho causas que se mueven el mismo día son ")},
         {QStringLiteral("un correo con dieciocho líneas"), std::nullopt, 700},
         {QStringLiteral(", no dieciocho correos.")}},
        Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoSegundo}));

    // The order here is the order on screen.
    for (QWidget *w : QList<QWidget *> {intro, fallo_, etiquetaChica(QStringLiteral("ASÍ LLEGA")), correo_,
                                        etiquetaChica(QStringLiteral("EL DÍA QUE NO HUBO NADA")), nadaNuevo(),
                                        comoTeAvisamos_, queMeAvisan_, aQueHora_, silenciadas_,
                                        new Tarjeta(unSolo, std::nullopt, kRelleno)})
        columna->addWidget(w);
    // Any change of the shared settings redraws the page, including one made from another page.
    connect(&avisos_, &AvisosDelRadar::cambio, this, &AvisosPage::reconstruir);
    // Drawn once before any reply, so the cards start on their placeholders.
    reconstruir();

    // The settings and the preview are fetched at the same time, independently of each other.
    Errores::avisar(cargar());
    Errores::avisar(traerCorreo());
}

QWidget *AvisosPage::comoTeAvisamos() const
{
    return comoTeAvisamos_;
}

const std::optional<RadarAvisos> &AvisosPage::avisos() const
{
    return avisos_.avisos();
}

bool AvisosPage::cargando() const
{
    // True only while a read runs and no settings are known.
    return avisos_.carga() == AvisosDelRadar::Carga::esperando;
}

QCoro::Task<> AvisosPage::cargar()
{
    const Vigia<AvisosPage> vigia(this);
    const std::optional<QString> fallo = co_await avisos_.leer();
    // Nothing to show when the read succeeded or the page is gone.
    if (!vigia || !fallo)
        co_return;
    aviso_ = fallo;
    reconstruir();
}

QCoro::Task<> AvisosPage::traerCorreo()
{
    const Vigia<AvisosPage> vigia(this);
    const Radar radar = radar_;
    try {
        const ResponseModel<RadarNovedades> r = co_await radar.asiLlega();
        if (!vigia)
            co_return;
        // A reply with errors clears the preview back to its placeholder; an exception (below)
        // leaves it as it was.
        asiLlega_ = r.hasErrors() ? std::nullopt : r.data();
        correo_->ponerNovedades(asiLlega_);
    } catch (...) {
        // The preview stays as it was.
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> AvisosPage::cambiar(RadarAvisos nuevos, bool cambiaLaHora)
{
    const Vigia<AvisosPage> vigia(this);
    // The old notice disappears once the page redraws. `avisos_.cambiar` shows the new settings
    // and raises `cambio`, which redraws the page.
    aviso_.reset();
    const AvisosDelRadar::Guardado guardado = co_await avisos_.cambiar(std::move(nuevos));
    // A save superseded by a later one leaves the page alone.
    if (!vigia || !guardado.vigente)
        co_return;
    if (guardado.fallo) {
        aviso_ = guardado.fallo;
        reconstruir();
    }
    // The preview is fetched again only after the server answered, and only for the e-mail switch
    // and the hour.
    if (cambiaLaHora && guardado.respondio)
        co_await traerCorreo();
}

QCoro::Task<> AvisosPage::reactivar(QString idJuicio)
{
    const Vigia<AvisosPage> vigia(this);
    // The old notice is cleared on screen before the request goes out.
    aviso_.reset();
    reconstruir();
    try {
        const ResponseModel<RadarAvisos> r = co_await avisos_.silenciar(idJuicio, false);
        if (!vigia)
            co_return;
        // A refusal shows the server's words, or the default sentence; the silenced list keeps
        // what it showed.
        if (r.hasErrors() || !r.data()) {
            aviso_ = piezas::loQueDijo(r.messages(), kNoSeReactivo);
            reconstruir();
        }
        // The preview is fetched again even after a refusal.
        co_await traerCorreo();
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        aviso_ = kNoSeReactivo;
        reconstruir();
    }
}

void AvisosPage::abrirExpediente(const QString &idJuicio)
{
    Errores::avisar(piezas::abrir(this, paginas::expediente(idJuicio, avisos_), QStringLiteral("Avisos")));
}

void AvisosPage::irAComoTeAvisamos()
{
    QScrollArea *vista = cuerpo()->vista();
    // The card's top in the scrolled content's coordinates, less 14 px so it does not stick to the
    // edge.
    const int arriba = comoTeAvisamos_->mapTo(vista->widget(), QPoint(0, 0)).y() - 14;
    // Clamped to the scroll range. For example, a card at y = 10 gives −4, which becomes 0.
    ir_abajo::desplazar(vista, std::clamp(arriba, 0, vista->verticalScrollBar()->maximum()), kDesplazamientoMs);
}

void AvisosPage::reconstruir()
{
    fallo_->setTexto(aviso_.value_or(QString()));
    // The failure line hides both with no notice and with an empty one.
    fallo_->setVisible(aviso_ && !aviso_->isEmpty());
    const std::optional<RadarAvisos> &avisos = avisos_.avisos();
    // The preview's header shows the hour of the current settings.
    correo_->ponerHora(avisos ? std::optional(avisos->hora()) : std::nullopt);
    // Each piece gets the same settings; the switch cards also get the load state, to choose
    // between their placeholder and their rows.
    comoTeAvisamos_->poner(avisos, cargando());
    queMeAvisan_->poner(avisos, cargando());
    aQueHora_->poner(avisos);
    silenciadas_->poner(avisos);
}

#include "avisos_page.moc"
