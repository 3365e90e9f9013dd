/*
 * Builds the chat screen: a side panel with the conversation history, and a main column with a
 * header, the scrolling bubbles and the composer, all driven by ChatPageState, whose cambio signal
 * calls reconstruir. colocar lays the pieces out on every resize, show and rebuild. On a wide
 * window the panel is pinned beside the column and can be dragged to a width kept in preferences;
 * on a narrow one it slides over a scrim, covers the column and takes the keyboard focus with it.
 * mostrarMensajes reuses bubbles by message id and makes placeholders for older messages, which
 * materializar turns into real bubbles while holding the scroll position. propio_ marks the page's
 * own scrolls so alDesplazar can tell them from the user's.
 */
#include "app_quira/pantallas/chat/pantalla/chat_page.h"

#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/pantallas/chat/historial/historial_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/piezas_del_chat.h"
#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/sombra.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/tema/tamano.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/preferencias.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Preference keys: the panel width chosen by dragging, and a flag that is written only while the
// pinned panel is folded away.
const QString kClaveDelAncho = QStringLiteral("quira.chat.lateral");
const QString kClaveDelPlegado = QStringLiteral("quira.chat.lateral.plegado");
// Width handed to Columna for both the message column and the composer bar, so the two line up.
constexpr int kColumna = 720;
// The bubbles nearest the end are drawn at once; those above them when they come into
// view, or a few at each turn of the loop after that, so that all are soon real text.
constexpr qsizetype kDeUna = 12;
constexpr qsizetype kPorVuelta = 2;

// The panel's ground: the bar colour with a dividing line at its right.
class FondoDelLateral : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Colores &c = Colores::de();
        p.fillRect(rect(), c.fondoDeBarra);
        // A one-pixel strip at the right edge. historial_ is laid out one pixel narrower, so the
        // list leaves this strip visible.
        p.fillRect(QRectF(width() - 1, 0, 1, height()), c.linea);
    }
};

// The scrim under the panel over a narrow window, with the panel's shadow on it.
class Cortina : public QWidget
{
public:
    // The callback is called on every paint, so the shadow follows the panel's current geometry.
    explicit Cortina(std::function<QRect()> panel) : panel_(std::move(panel)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const Colores &c = Colores::de();
        p.fillRect(rect(), c.cortina);
        p.setRenderHint(QPainter::Antialiasing);
        sombra::pintar(p, QRectF(panel_()), Esquinas(), c.sombra);
    }

private:
    std::function<QRect()> panel_;
};

// Two bubbles alike for the view: the same look once drawn. The steps are compared
// whole: once a bubble keeps its most, a new step drops the oldest and the count stays.
bool iguales(const ChatMensaje &a, const ChatMensaje &b)
{
    // Readings and links are compared only by count, and rotulos and informe only by presence. A
    // change inside them that keeps the count does not refresh the bubble.
    return a.id() == b.id() && a.estado() == b.estado() && a.retirado() == b.retirado()
        && a.pasos() == b.pasos() && a.esperaDesde() == b.esperaDesde()
        && a.lecturas().size() == b.lecturas().size() && a.enlaces().has_value() == b.enlaces().has_value()
        && (!a.enlaces() || a.enlaces()->size() == b.enlaces()->size())
        && a.rotulos().has_value() == b.rotulos().has_value() && a.informe().has_value() == b.informe().has_value()
        && a.idConversacionTurno() == b.idConversacionTurno() && a.fecRespuesta() == b.fecRespuesta()
        && a.texto() == b.texto();
}

bool iguales(const OpcionesDeLaRespuesta &a, const OpcionesDeLaRespuesta &b)
{
    // These are the options a ChatRespuesta shows. A change in any of them calls actualizar even
    // when the message itself is unchanged.
    return a.idConversacion == b.idConversacion && a.reconectando == b.reconectando
        && a.conReintentar == b.conReintentar && a.conVolverAPreguntar == b.conVolverAPreguntar
        && a.conInforme == b.conInforme;
}

} // namespace

namespace lateral_del_chat {

// A width chosen by dragging wins. Otherwise the panel is 250 wide on a window at least
// tamano::kAncha wide and 210 wide below that.
qreal fijo(qreal anchoDeVentana, std::optional<qreal> elegido)
{
    if (elegido)
        return *elegido;
    return anchoDeVentana >= tamano::kAncha ? 250 : 210;
}

qreal sobrepuesto(qreal anchoDeVentana)
{
    // Over a narrow window the drawer takes 86% of the width, up to 320: a 300-wide window gives
    // 258, and a 400-wide one gives 320 instead of 344.
    return std::min(0.86 * anchoDeVentana, 320.0);
}

std::optional<qreal> leido(const std::optional<QVariant> &guardado)
{
    // A stored value that is not a number or falls outside kMinimo..kMaximo counts as unsaved, so
    // the default width applies.
    const std::optional<double> n = Preferencias::comoNumero(guardado);
    if (n && *n >= kMinimo && *n <= kMaximo)
        return *n;
    return std::nullopt;
}

} // namespace lateral_del_chat

ChatPage::ChatPage(Chat chat, Valor<std::optional<QString>> &preguntaDeFuera, Valor<int> &vueltasAlChat,
                   std::function<void()> alMiCuenta, const QString &nombre, QWidget *parent)
    : QWidget(parent), chat_(chat), preguntaDeFuera_(preguntaDeFuera), alMiCuenta_(std::move(alMiCuenta))
{
    // The state's dictation callback reads dictado_ only when it is called, which is after the
    // next statement has set it.
    estado_ = new ChatPageState(
        chat_, [this] { return permiso_de_ia::conPermisoDeIa(this); }, [this] { return dictado_->cortar(); },
        this);
    // The dictation writes into and reads from the state's field, not the line edit; the line edit
    // follows through campoCambio further down.
    dictado_ = new Dictado([this](const QString &t) { estado_->setCampo(t); }, [this] { return estado_->campo(); },
                           this);

    // The side panel.
    lateral_ = new FondoDelLateral(this);
    historial_ = new HistorialDelChat(chat_, nombre, lateral_);
    tirador_ = new TiradorDelLateral(lateral_);
    connect(historial_, &HistorialDelChat::abrir, this, [this](qint64 id) { Errores::avisar(estado_->abrir(id)); });
    connect(historial_, &HistorialDelChat::nueva, estado_, &ChatPageState::nueva);
    connect(historial_, &HistorialDelChat::refrescar, estado_, &ChatPageState::alVolverAlChat);
    connect(historial_, &HistorialDelChat::borrada, estado_, &ChatPageState::alBorrar);
    connect(historial_, &HistorialDelChat::miCuenta, this, [this] { alMiCuenta_(); });
    connect(tirador_, &TiradorDelLateral::arrastrar, this, &ChatPage::arrastrar);
    // The width is saved only when the handle is released, not at each step of the drag.
    connect(tirador_, &TiradorDelLateral::soltar, this, [this] { guardarElAncho(anchoDelLateral_); });
    // A double click forgets the chosen width, so fijo falls back to the default, and removes the
    // width from the preferences.
    connect(tirador_, &TiradorDelLateral::tocarDosVeces, this, [this] {
        anchoDelLateral_.reset();
        colocar();
        guardarElAncho(std::nullopt);
    });

    // The main column: header, messages, composer.
    principal_ = new QWidget(this);
    cabecera_ = new CabeceraDelChat;
    connect(cabecera_, &CabeceraDelChat::pulsarElLateral, this, &ChatPage::pulsarElLateral);
    connect(cabecera_, &CabeceraDelChat::tocarDosVeces, this, &ChatPage::irArriba);

    vacio_ = new TextoAcotado(QStringLiteral("Pregunta por un criterio, una norma o una sentencia. Quira responde "
                                             "citando los fallos que lo sostienen."),
                              Letra::manrope(14, {.alto = 1.5, .color = &Colores::textoApagado}));
    vacio_->setAlineacion(Qt::AlignHCenter);
    Estilo cursiva = Letra::manrope(12, {.color = &Colores::textoApagado});
    cursiva.fuente.setItalic(true);
    pie_ = new TextoAcotado(QStringLiteral("Quira asiste, no sustituye el criterio profesional."), cursiva);
    pie_->setAlineacion(Qt::AlignHCenter);
    columna_ = new QWidget;
    // vacio_ stays first and pie_ stays last in this layout. mostrarMensajes puts the bubbles
    // between them and relies on those two ends.
    capaDeBurbujas_ = capas::columna(columna_, 18);
    capaDeBurbujas_->setContentsMargins(16, 22, 16, 28);
    capaDeBurbujas_->addWidget(vacio_);
    capaDeBurbujas_->addWidget(pie_);
    auto *contenido = new QWidget;
    contenido->setLayout(new Columna(columna_, kColumna));
    vista_ = new QScrollArea;
    vista_de_pagina::preparar(vista_, contenido);
    conIrAbajo_ = new ConIrAbajo(vista_, vista_, 10.6, [this] { irAlFinal(); });
    QScrollBar *barra = vista_->verticalScrollBar();
    // Every change of value goes through alDesplazar, whether the page, Qt or the user made it.
    connect(barra, &QScrollBar::valueChanged, this, &ChatPage::alDesplazar);
    // A drag, the wheel, the keys or a click on the bar, even one that ends on the end.
    connect(barra, &QScrollBar::actionTriggered, this, [this, barra](int accion) {
        // At this signal Qt has moved sliderPosition but not yet value, so the new position is
        // read from the slider.
        if (accion != QAbstractSlider::SliderNoAction)
            alDesplazarElUsuario(barra->sliderPosition());
    });
    // While pinned to the end, a change in the content's height scrolls to the new end.
    connect(barra, &QScrollBar::rangeChanged, this, [this] {
        if (estado_->pegadoAlFinal())
            bajar();
    });

    escribir_ = new EscribirAlChat(dictado_);
    auto *campo = escribir_->campo();
    // Every change: typed, dictated, from an input method or through accessibility.
    connect(campo, &QLineEdit::textChanged, estado_, &ChatPageState::setCampo);
    // The guard ends the loop: setText would emit textChanged, and that would call setCampo again.
    connect(estado_, &ChatPageState::campoCambio, campo, [this, campo] {
        if (campo->text() != estado_->campo())
            campo->setText(estado_->campo());
    });
    connect(escribir_, &EscribirAlChat::enviar, this, [this] { Errores::avisar(estado_->enviar()); });
    connect(escribir_, &EscribirAlChat::detener, this, [this] { Errores::avisar(estado_->detener()); });
    connect(dictado_, &Dictado::cambio, this, &ChatPage::reconstruir);

    // The bar around the composer keeps the column's width.
    auto *pieDeColumna = new BarraDelComposer;
    pieDeColumna->setLayout(new Columna(escribir_, kColumna));
    auto *capa = capas::columna(principal_);
    capa->addWidget(cabecera_);
    capa->addWidget(conIrAbajo_, 1);
    capa->addWidget(pieDeColumna);

    auto *cortina = new Cortina([this] { return lateral_->geometry(); });
    // A click on the scrim closes the history as Escape does, through cerrarElHistorial.
    cortina_ = new Pulsable(cortina, [this] { cerrarElHistorial(); }, QStringLiteral("Cerrar el historial"), 0, this);
    cortina_->hide();

    connect(estado_, &ChatPageState::cambio, this, &ChatPage::reconstruir);
    // The scroll to the end runs from the event loop, not inside the state's signal.
    connect(estado_, &ChatPageState::bajar, this, [this] { QTimer::singleShot(0, this, &ChatPage::bajar); });
    connect(&preguntaDeFuera, &AvisaCambios::cambio, this, [this] { estado_->deFuera(preguntaDeFuera_); });
    connect(&vueltasAlChat, &AvisaCambios::cambio, estado_, &ChatPageState::alVolverAlChat);
    connect(&Tema::actual(), &Tema::cambio, this, [this] {
        lateral_->update();
        cortina_->update();
    });
    tamano::alCambiarLaVentana(this, [this] { colocar(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { mostrarElFoco(ahora); });

    // The stored width and fold flag are read and applied before the first rebuild. The outside
    // question is handed to the state on the next loop turn, once construction has ended.
    recordarElLateral();
    Errores::avisar(estado_->refrescarHistorial());
    QTimer::singleShot(0, this, [this] { estado_->deFuera(preguntaDeFuera_); });
    reconstruir();
}

ChatPage::~ChatPage() = default;

bool ChatPage::ancha() const
{
    return tamano::esTableta(this);
}

bool ChatPage::lateralVisible() const
{
    // On a wide window, whether the panel shows depends only on the pin; on a narrow one it
    // follows the state's history flag. The two settings are kept apart.
    return ancha() ? fijo_ : estado_->historial();
}

QRect ChatPage::rectoDelLateral() const
{
    return lateralColocado_;
}

void ChatPage::recordarElLateral()
{
    // A failure to read the preferences is logged, and the layout still runs with whatever values
    // the members hold.
    try {
        Preferencias &p = Preferencias::actuales();
        const std::optional<QVariant> ancho = p.leer(kClaveDelAncho);
        const std::optional<QVariant> plegado = p.leer(kClaveDelPlegado);
        anchoDelLateral_ = lateral_del_chat::leido(ancho);
        // The panel is folded only when the stored flag reads exactly true; a missing or
        // unreadable flag leaves it pinned.
        fijo_ = Preferencias::comoBooleano(plegado) != std::optional(true);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    colocar();
}

void ChatPage::fijar(bool fijo)
{
    // The screen is rebuilt before the write, so the panel is toggled even when saving fails.
    fijo_ = fijo;
    reconstruir();
    try {
        if (fijo)
            Preferencias::actuales().quitar(kClaveDelPlegado);
        else
            Preferencias::actuales().escribir(kClaveDelPlegado, true);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void ChatPage::guardarElAncho(std::optional<qreal> ancho)
{
    try {
        if (ancho)
            Preferencias::actuales().escribir(kClaveDelAncho, int(std::round(*ancho))); // halves away from zero
        else
            Preferencias::actuales().quitar(kClaveDelAncho);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void ChatPage::pulsarElLateral()
{
    // Opening the panel from hidden refreshes the history first.
    if (!lateralVisible())
        estado_->alVolverAlChat();
    if (ancha())
        fijar(!fijo_);
    else if (estado_->historial())
        cerrarElHistorial();
    else
        estado_->setHistorial(true);
}

void ChatPage::cerrarElHistorial()
{
    // sinEleccion_ is true only during this call. If closing lays the page out at once,
    // destaparLaColumna then returns the focus to where it was before, not to the composer.
    sinEleccion_ = true;
    estado_->setHistorial(false);
    sinEleccion_ = false;
}

bool ChatPage::enElCajon(const QWidget *w) const
{
    // The scrim and anything inside the panel count as the drawer; a null widget does not.
    return w && (w == cortina_ || lateral_->isAncestorOf(w));
}

void ChatPage::taparLaColumna()
{
    if (columnaTapada_.tapando())
        return;
    // Covered, the column's controls are no stops of Tab, which goes round the drawer
    // and the tab bar; the scrim and the drawer keep the pointer from them already.
    // The focus goes into the drawer first: left in the column, Qt would hand it on to
    // the scrim. Not from another tab, where the window was only resized.
    QWidget *conFoco = window()->focusWidget();
    if (isVisible() && !enElCajon(conFoco)) {
        // When the header's panel button held the focus, the focus enters the drawer with a Tab
        // reason; otherwise it enters with a mouse reason.
        const bool porTeclado = conFoco == cabecera_->botonDelLateral();
        // Remembers the focused control so destaparLaColumna can give the focus back to it.
        antesDelHistorial_.guardar();
        if (QWidget *primero = foco::primero(historial_))
            primero->setFocus(porTeclado ? Qt::TabFocusReason : Qt::MouseFocusReason);
    }
    columnaTapada_.tapar({principal_});
}

void ChatPage::destaparLaColumna()
{
    if (!columnaTapada_.tapando())
        return;
    columnaTapada_.destapar();
    // The panel pinned in its place on a wider window keeps the focus it holds.
    if (!enElCajon(window()->focusWidget()) || lateralVisible())
        return;
    // Given before the drawer hides: hidden with it, Qt would hand it on to the next
    // control, the header's. Not given to the field as by Tab, which would select what
    // is drafted there for the next key to replace.
    QLineEdit *campo = escribir_->campo();
    // The composer gets the focus only when the history closed other than through
    // cerrarElHistorial and the field is enabled. Otherwise the saved focus comes back, or,
    // failing that, the focus goes to the header's panel button.
    const bool alComposer = !sinEleccion_ && !estado_->historial() && campo->isEnabled();
    if (alComposer)
        campo->setFocus(Qt::OtherFocusReason);
    else if (!antesDelHistorial_.devolver(true))
        cabecera_->botonDelLateral()->setFocus(Qt::OtherFocusReason);
}

void ChatPage::arrastrar(qreal distancia)
{
    // The drag is relative to the placed width: dragging 30 to the right from 250 gives 280,
    // clamped to kMinimo..kMaximo.
    anchoDelLateral_ = std::clamp(lateralColocado_.width() + distancia, lateral_del_chat::kMinimo,
                                  lateral_del_chat::kMaximo);
    colocar();
}

void ChatPage::reconstruir()
{
    const ChatPageState &e = *estado_;
    cabecera_->poner(e.titulo(), lateralVisible());
    // The list is shared with the panel until the screen changes it: a new list is a
    // new block of data.
    if (!panelPuesto_ || listaMostrada_ != e.conversaciones().constData() || actualMostrada_ != e.idConversacion()) {
        // panelPuesto_ forces the first poner. After that the panel gets a list only when its data
        // block or the current id changes.
        panelPuesto_ = true;
        listaMostrada_ = e.conversaciones().constData();
        actualMostrada_ = e.idConversacion();
        historial_->poner(e.conversaciones(), e.idConversacion());
    }
    mostrarMensajes();
    QString nota;
    // A failed stop takes precedence over the busy note; with neither, the note stays empty.
    if (e.noSeDetuvo())
        nota = QStringLiteral("No se pudo detener la respuesta. "
                              "Si vuelves a pulsar el botón, dejarás de esperarla aquí.");
    else if (e.ocupado())
        nota = QStringLiteral("Mientras responde no se puede preguntar otra vez aquí. "
                              "El botón detiene la respuesta.");
    escribir_->poner({.vacia = e.mensajes().isEmpty(),
                      .bloqueado = e.bloqueado(),
                      .ocupado = e.ocupado(),
                      .puedeDetener = e.puedeDetener(),
                      .noSeDetuvo = e.noSeDetuvo(),
                      .nota = nota});
    colocar();
}

OpcionesDeLaRespuesta ChatPage::opciones(const ChatMensaje &m) const
{
    const ChatPageState &e = *estado_;
    return {.idConversacion = e.idConversacion(),
            .reconectando = e.reconectando(),
            .conReintentar = !e.ocupado(),
            .conVolverAPreguntar = !e.ocupado(),
            .conInforme = e.idConversacion() && m.idConversacionTurno()};
}

void ChatPage::mostrarMensajes()
{
    const QList<ChatMensaje> &mensajes = estado_->mensajes();
    // Bubbles still in use move from burbujas_ into quedan. Whatever is left in burbujas_ after
    // the loop belongs to messages that are gone.
    QHash<QString, QWidget *> quedan;
    QList<QWidget *> orden;
    bool hayRespuesta = false;
    for (qsizetype i = 0; i < mensajes.size(); ++i) {
        const ChatMensaje &m = mensajes[i];
        QWidget *w = burbujas_.take(m.id());
        hayRespuesta = hayRespuesta || m.quien() == ChatQuien::quira;
        // A placeholder just takes the newer message and stays a placeholder until it is
        // materialized.
        if (auto *d = qobject_cast<BurbujaDiferida *>(w)) {
            d->poner(m);
        } else if (!w && mensajes.size() - i > kDeUna && m.estado() != EstadoDelTurno::curso) {
            auto *diferida = new BurbujaDiferida(m, columna_);
            const QString id = m.id();
            // The first id to come into view schedules one materializar, and later ids in the same
            // turn join its list.
            connect(diferida, &BurbujaDiferida::aLaVista, this, [this, id] {
                if (aLaVista_.isEmpty())
                    QTimer::singleShot(0, this, &ChatPage::materializar);
                aLaVista_.append(id);
            });
            w = diferida;
        } else if (m.quien() == ChatQuien::abogado) {
            if (!w)
                w = new BurbujaDePregunta(m.texto(), columna_);
        } else if (auto *r = qobject_cast<ChatRespuesta *>(w)) {
            const OpcionesDeLaRespuesta o = opciones(m);
            // actualizar is called only when what the bubble shows would differ.
            if (!iguales(r->mensaje(), m) || !iguales(r->opciones(), o))
                r->actualizar(m, o);
        } else {
            w = respuesta(m);
        }
        quedan.insert(m.id(), w);
        orden.append(w);
    }
    // Bubbles of removed messages leave the layout and are hidden, and deleteLater leaves their
    // deletion to the event loop.
    for (QWidget *w : std::as_const(burbujas_)) {
        capaDeBurbujas_->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    burbujas_ = std::move(quedan);

    // Between the empty text and the closing line, in the list's order.
    bool enOrden = capaDeBurbujas_->count() == orden.size() + 2;
    for (qsizetype i = 0; enOrden && i < orden.size(); ++i)
        enOrden = capaDeBurbujas_->itemAt(int(i) + 1)->widget() == orden[i];
    if (!enOrden) {
        // takeAt hands back the layout item, which is deleted. The widgets stay alive and are
        // inserted again, each before pie_.
        while (capaDeBurbujas_->count() > 2)
            delete capaDeBurbujas_->takeAt(1);
        for (QWidget *w : std::as_const(orden)) {
            capaDeBurbujas_->insertWidget(capaDeBurbujas_->count() - 1, w);
            w->show();
        }
    }
    vacio_->setVisible(mensajes.isEmpty() && !estado_->ocupado());
    pie_->setVisible(hayRespuesta);
    // Only one chain of materializarLasDemas runs at a time; materializando_ stays true until the
    // chain finds nothing left.
    if (!materializando_ && std::any_of(burbujas_.cbegin(), burbujas_.cend(), [](QWidget *w) {
            return qobject_cast<BurbujaDiferida *>(w) != nullptr;
        })) {
        materializando_ = true;
        QTimer::singleShot(0, this, &ChatPage::materializarLasDemas);
    }
}

QWidget *ChatPage::respuesta(const ChatMensaje &m)
{
    auto *r = new ChatRespuesta(m, opciones(m), columna_);
    const QString id = m.id();
    // Retry and ask again both resend the question that belongs to this answer's id.
    const auto preguntarOtraVez = [this, id] { Errores::avisar(estado_->enviar(estado_->preguntaDe(id))); };
    connect(r, &ChatRespuesta::reintentar, this, preguntarOtraVez);
    connect(r, &ChatRespuesta::volverAPreguntar, this, preguntarOtraVez);
    connect(r, &ChatRespuesta::abrirElInforme, this, [this, id] { verInforme(id); });
    return r;
}

void ChatPage::materializar()
{
    QScrollBar *barra = vista_->verticalScrollBar();
    QWidget *contenido = vista_->widget();
    // Scroll value before any change. Bubbles above this point push the visible content down as
    // they grow.
    const int arriba = barra->value();
    int crecido = 0; // how much the answers above the view grew
    QList<std::pair<QWidget *, int>> nuevas;
    for (const QString &id : std::as_const(aLaVista_)) {
        auto *d = qobject_cast<BurbujaDiferida *>(burbujas_.value(id));
        if (!d)
            continue;
        // The position is taken in content coordinates before the placeholder is replaced.
        const int y = d->mapTo(contenido, QPoint()).y();
        const ChatMensaje &m = d->mensaje();
        QWidget *r = m.quien() == ChatQuien::abogado ? new BurbujaDePregunta(m.texto(), columna_) : respuesta(m);
        delete capaDeBurbujas_->replaceWidget(d, r); // the item is ours once replaced
        burbujas_.insert(id, r);
        r->show();
        // Only bubbles that start above the view's top move what is visible. Each is stored with
        // the placeholder's height, which is later subtracted from its real height.
        if (y < arriba)
            nuevas.append({r, d->height()});
        d->hide();
        d->deleteLater();
    }
    aLaVista_.clear();
    if (nuevas.isEmpty())
        return;
    // What was in view stays where it was: the scroll follows the growth above it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const auto &[r, antes] : nuevas)
        crecido += r->height() - antes;
    // propio_ makes alDesplazar treat this move as the page's own, not the user's.
    propio_ = true;
    barra->setValue(arriba + crecido);
    propio_ = false;
}

void ChatPage::materializarLasDemas()
{
    // Nearest the end first: the view stays put while the ones above it grow.
    const QList<ChatMensaje> &mensajes = estado_->mensajes();
    qsizetype puestas = 0;
    // Walks back from the last message and queues at most kPorVuelta placeholders that are not
    // already waiting.
    for (qsizetype i = mensajes.size() - 1; i >= 0 && puestas < kPorVuelta; --i) {
        const QString id = mensajes.at(i).id();
        if (qobject_cast<BurbujaDiferida *>(burbujas_.value(id)) && !aLaVista_.contains(id)) {
            aLaVista_.append(id);
            ++puestas;
        }
    }
    // Finding nothing ends the chain and lets mostrarMensajes start another later.
    materializando_ = puestas > 0;
    if (!materializando_)
        return;
    materializar();
    // The next batch runs on the next loop turn, so painting and input get their turn in between.
    QTimer::singleShot(0, this, &ChatPage::materializarLasDemas);
}

QList<QWidget *> ChatPage::hijosEnOrden() const
{
    return {lateral_, principal_, cortina_};
}

void ChatPage::ordenarElTab()
{
    foco::trasDe(this, this);
}

bool ChatPage::focusNextPrevChild(bool siguiente)
{
    // Bubbles and their pieces are made as the conversation goes: the order is put
    // right when it is used.
    ordenarElTab();
    return QWidget::focusNextPrevChild(siguiente);
}

void ChatPage::mostrarElFoco(QWidget *enfocado)
{
    // Only what Tab reaches: a click on a text to select it moves nothing.
    if (enfocado && (enfocado->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
        && vista_->widget()->isAncestorOf(enfocado))
        vista_->ensureWidgetVisible(enfocado);
}

void ChatPage::colocar()
{
    const QWidget *ventana = window();
    // Widths come from the window, or from the page when there is no window.
    const qreal anchoDeVentana = ventana ? ventana->width() : width();
    const bool visible = lateralVisible();
    const bool cubierta = !ancha() && visible;
    // Uncovering runs before the drawer is hidden, so its focus can still be moved out of it.
    if (!cubierta)
        destaparLaColumna();
    cortina_->setVisible(cubierta);
    lateral_->setVisible(visible);
    tirador_->setVisible(ancha() && visible);
    if (ancha()) {
        // A hidden pinned panel has width 0 and the column takes the whole page. The handle sits
        // over the panel's right edge, kAncho wide.
        const int ancho = visible ? int(std::round(lateral_del_chat::fijo(anchoDeVentana, anchoDelLateral_))) : 0;
        lateralColocado_ = visible ? QRect(0, 0, ancho, height()) : QRect();
        lateral_->setGeometry(lateralColocado_);
        principal_->setGeometry(ancho, 0, width() - ancho, height());
        tirador_->setGeometry(ancho - TiradorDelLateral::kAncho, 0, TiradorDelLateral::kAncho, height());
    } else {
        // Over a narrow window the column keeps the full page, and the scrim and then the panel
        // are raised above it.
        principal_->setGeometry(rect());
        lateralColocado_ = visible ? QRect(0, 0, int(std::round(lateral_del_chat::sobrepuesto(anchoDeVentana))), height())
                                   : QRect();
        lateral_->setGeometry(lateralColocado_);
        cortina_->setGeometry(rect());
        cortina_->raise();
        lateral_->raise();
    }
    historial_->setGeometry(lateral_->rect().adjusted(0, 0, -1, 0));
    tirador_->raise();
    cabecera_->poner(estado_->titulo(), visible);
    // Covering runs after the panel is shown and placed, so the focus can move into it.
    if (cubierta)
        taparLaColumna();
}

void ChatPage::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocar();
}

void ChatPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    colocar();
    // The composer takes the focus only on the first show.
    if (!enfocado_) {
        enfocado_ = true;
        escribir_->campo()->setFocus(Qt::OtherFocusReason);
    }
}

void ChatPage::keyPressEvent(QKeyEvent *evento)
{
    // Escape closes the drawer only on a narrow window with the history open; otherwise the key
    // goes on to QWidget.
    if (evento->key() == Qt::Key_Escape && !ancha() && estado_->historial())
        cerrarElHistorial();
    else
        QWidget::keyPressEvent(evento);
}

void ChatPage::alDesplazar(int valor)
{
    QScrollBar *barra = vista_->verticalScrollBar();
    // A direct child animation with this name on the bar marks an animated scroll in progress.
    const bool animada = barra->findChild<QPropertyAnimation *>(QStringLiteral("quira-desplazamiento"),
                                                                Qt::FindDirectChildrenOnly);
    // Qt's own move when the list gets shorter under the view lands on the end.
    const bool acotada = valor == barra->maximum();
    // The page's own scrolls, animated ones and clamped ones never unpin the list. They pin it
    // again only when they end within kUmbral of the maximum.
    if (propio_ || animada || acotada) {
        // The end of any scroll near the end keeps it in view again.
        if (valor >= barra->maximum() - ConIrAbajo::kUmbral)
            estado_->setPegadoAlFinal(true);
        return;
    }
    // Brought into view for the keyboard or an assistive tool: the user's doing.
    alDesplazarElUsuario(valor);
}

void ChatPage::alDesplazarElUsuario(int valor)
{
    // The user scrolled: the composer lets the keyboard go, and the list follows new
    // text only while its end is within reach.
    if (escribir_->campo()->hasFocus())
        escribir_->campo()->clearFocus();
    // The list stays pinned while the value is within kUmbral of the maximum, and unpins above
    // that.
    estado_->setPegadoAlFinal(valor >= vista_->verticalScrollBar()->maximum() - ConIrAbajo::kUmbral);
}

void ChatPage::bajar()
{
    if (!estado_->pegadoAlFinal())
        return;
    QScrollBar *barra = vista_->verticalScrollBar();
    // Already at the end: nothing to set.
    if (barra->value() == barra->maximum())
        return;
    propio_ = true;
    barra->setValue(barra->maximum());
    propio_ = false;
}

void ChatPage::irAlFinal()
{
    estado_->setPegadoAlFinal(true);
    // Pinned first, so that growth during the animated scroll keeps the view at the end through
    // rangeChanged.
    ir_abajo::desplazar(vista_, vista_->verticalScrollBar()->maximum());
}

void ChatPage::irArriba()
{
    // Unpinned first, so that new text does not pull the view back down.
    estado_->setPegadoAlFinal(false);
    ir_abajo::desplazar(vista_, 0);
}

void ChatPage::verInforme(const QString &id)
{
    const std::optional<qint64> c = estado_->idConversacion();
    for (const ChatMensaje &m : estado_->mensajes()) {
        // Nothing opens when there is no current conversation or the message has no turn id. The
        // lambda fetches the report with its own copy of the chat and the two ids.
        if (m.id() != id || !c || !m.idConversacionTurno())
            continue;
        const qint64 t = *m.idConversacionTurno();
        const Chat chat = chat_;
        Errores::avisar(visor_de_pdf::verPdf(this, QStringLiteral("Asistente IA"),
                                             [chat, c = *c, t] { return chat.informe(c, t); },
                                             ChatPageState::tituloDelInforme(m)));
        return;
    }
}
