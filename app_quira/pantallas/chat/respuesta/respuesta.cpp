/*
 * Shows one assistant answer in the chat and keeps it in step with each new version of its
 * message. actualizar() swaps in the new message; alCambiar() works out what changed, restarting
 * the typewriter, recomputing link targets and labels, starting or stopping the one-second timer
 * and asking for a report's pages; mostrar() then builds the list of pieces (status lines,
 * notices, text, source cards, report card, actions) from the message, the options and the cached
 * state, and ordenar() puts exactly that list into the column. Each piece is created on first need
 * and kept for reuse, and pieces left out of the list are hidden. While the Ticker runs, avanzar()
 * grows pintado_ step by step through corte() until it matches the text.
 */
#include "app_quira/pantallas/chat/respuesta/respuesta.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo_que_gira.h"
#include "app_quira/pantallas/chat/respuesta/abrir_destino.h"
#include "app_quira/pantallas/chat/respuesta/acciones_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/piezas_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/reporte.h"
#include "app_quira/pantallas/chat/respuesta/tarjetas_de_lo_leido.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "app_quira/tema/movimiento.h"
#include "app_quira/tema/tamano.h"
#include "app_quira/texto/lo_comprobado.h"
#include "app_quira/texto/lo_leido.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/plazos.h"
#include "app_services/utilities/vigia.h"

#include <QAbstractAnimation>
#include <QTimer>

#include <cmath>
#include <utility>

namespace respuesta {

QString duracion(qint64 segundos)
{
    // A negative count is shown as "0 s"; 60 gives "1 m 0 s".
    const qint64 s = qMax<qint64>(segundos, 0);
    if (s < 60)
        return QString::number(s) + QStringLiteral(" s");
    return QString::number(s / 60) + QStringLiteral(" m ") + QString::number(s % 60) + QStringLiteral(" s");
}

std::optional<qint64> segundosDesde(const std::optional<QDateTime> &desde)
{
    if (!desde)
        return std::nullopt;
    // msecsTo is negative for a time still ahead, and is clamped to 0; integer division drops the
    // rest, so 1999 ms gives 1.
    return qMax<qint64>(desde->msecsTo(Reloj::ahora()) / 1000, 0);
}

qsizetype corte(const QString &texto, qsizetype pintado, qint64 dtMs)
{
    // Example: a 100-unit text with 0 shown and 16 ms elapsed gives falta 100, 100 × 16 / 600 ≈
    // 2.67, rounded up to 3, so meta is 3; the result is the index of the first space at or after
    // 3, and the whole length if there is none. With dtMs 0 the step is still 2.
    const qsizetype falta = texto.size() - pintado;
    const auto paso = qMax<qsizetype>(2, qsizetype(std::ceil(double(falta) * double(dtMs) / 600.0)));
    const qsizetype meta = pintado + paso;
    // Once the step would reach the end, the whole text is shown without looking for a space.
    if (meta >= texto.size())
        return texto.size();
    const qsizetype espacio = texto.indexOf(u' ', meta);
    return espacio < 0 ? texto.size() : espacio;
}

} // namespace respuesta

using namespace respuesta;

// Calls the typewriter once per display frame, with the time since it started.
class ChatRespuesta::Ticker : public QAbstractAnimation
{
public:
    // A duration of -1 keeps the animation running until stopped; updateCurrentTime gets the
    // milliseconds since start, which avanzar receives as microseconds.
    explicit Ticker(ChatRespuesta *respuesta) : QAbstractAnimation(respuesta), respuesta_(respuesta) {}

    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int ms) override { respuesta_->avanzar(std::chrono::milliseconds(ms)); }

private:
    ChatRespuesta *respuesta_;
};

namespace {

bool enCurso(const ChatMensaje &m)
{
    return m.estado() == EstadoDelTurno::curso;
}

// A finished report: done, with the report's header or a report's first line.
bool informeTerminado(const ChatMensaje &m)
{
    return m.estado() == EstadoDelTurno::listo && (m.informe() || lo_leido::asuntoDelInforme(m.texto()));
}

// The same list, not merely an equal one: a bubble copied from the last keeps its lists.
template <typename T>
bool misma(const QList<T> &a, const QList<T> &b)
{
    // Implicitly shared copies of one QList have the same constData, so this detects a list handed
    // on unchanged; equal items in separate storage count as different, and the caller then
    // recomputes.
    return a.constData() == b.constData() && a.size() == b.size();
}

template <typename T>
bool misma(const std::optional<T> &a, const std::optional<T> &b)
{
    // Two empty optionals are the same; a set one and an empty one are not.
    return a.has_value() == b.has_value() && (!a || misma(*a, *b));
}

bool mismos(const std::optional<RotulosDelTurno> &a, const std::optional<RotulosDelTurno> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    // Each of the six lists must be the identical one, as misma() checks it.
    return !a
           || (misma(a->articulos(), b->articulos()) && misma(a->articulosPorId(), b->articulosPorId())
               && misma(a->normas(), b->normas()) && misma(a->consultas(), b->consultas())
               && misma(a->sentencias(), b->sentencias()) && misma(a->causas(), b->causas()));
}

} // namespace

// pintado_ starts as the whole text, so an answer built with text already present shows it at once
// without typing; alCambiar(nullopt) then treats every part as new.
ChatRespuesta::ChatRespuesta(const ChatMensaje &mensaje, const OpcionesDeLaRespuesta &opciones, QWidget *parent)
    : QWidget(parent), mensaje_(mensaje), opciones_(opciones), pintado_(mensaje.texto()),
      isotipo_(new IsotipoQueGira(false))
{
    fila_ = capas::fila(this);
    fila_->addWidget(isotipo_, 0, Qt::AlignTop);
    auto *columna = new QWidget;
    columna_ = capas::columna(columna);
    fila_->addWidget(columna, 1);
    tamano::alCambiarLaVentana(this, [this] { ajustarAlAncho(); });
    ajustarAlAncho();
    alCambiar(std::nullopt);
    mostrar();
}

ChatRespuesta::~ChatRespuesta() = default;

void ChatRespuesta::actualizar(const ChatMensaje &mensaje, const OpcionesDeLaRespuesta &opciones)
{
    // The previous message is kept so alCambiar() can compare it with the new one.
    const ChatMensaje anterior = std::exchange(mensaje_, mensaje);
    opciones_ = opciones;
    alCambiar(anterior);
    mostrar();
}

bool ChatRespuesta::escribiendo() const
{
    return ticker_ && ticker_->state() == QAbstractAnimation::Running;
}

void ChatRespuesta::alCambiar(const std::optional<ChatMensaje> &anterior)
{
    const QString &texto = mensaje_.texto();
    // The typewriter reacts only to a changed text, so building the view never starts it.
    if (anterior && anterior->texto() != texto) {
        // A text that does not go on from what was revealed (withdrawn, or read again
        // otherwise) is revealed from its start.
        if (!texto.startsWith(pintado_))
            pintado_.clear();
        if (movimiento::reducido()) {
            pintado_ = texto; // shown whole: no frames to run
        } else if (pintado_.size() < texto.size() && !escribiendo()) {
            if (!ticker_)
                ticker_ = new Ticker(this);
            ultimoTick_ = std::chrono::microseconds(0);
            ticker_->start();
        }
    }
    // Targets are recomputed only when the text, readings, links or labels changed, the last three
    // compared by identity.
    if (!anterior || anterior->texto() != texto || !misma(anterior->lecturas(), mensaje_.lecturas())
        || !misma(anterior->enlaces(), mensaje_.enlaces()) || !mismos(anterior->rotulos(), mensaje_.rotulos())) {
        // With verified links and no readings the text links through the links alone.
        destinos_ = mensaje_.enlaces() && mensaje_.lecturas().isEmpty()
                        ? lo_leido::destinosDe(mensaje_.lecturas())
                        : lo_leido::destinosDelTurno(mensaje_.lecturas(), texto);
        norma_ = lo_leido::normaDelTurno(mensaje_.lecturas());
        // A new shared copy of the labels is made only when they changed; LoLeido and its cards
        // compare this pointer, and a new one makes each card fetch its record again.
        if (!anterior || !mismos(anterior->rotulos(), mensaje_.rotulos()))
            rotulos_ = mensaje_.rotulos() ? std::make_shared<const RotulosDelTurno>(*mensaje_.rotulos()) : nullptr;
        Errores::avisar(resolver());
    }

    // While the turn runs, the timer calls mostrar() every interval so elapsed times advance; it
    // is deleted once the turn leaves that state.
    if (enCurso(mensaje_) && !segundero_) {
        segundero_ = new QTimer(this);
        segundero_->setInterval(Plazos::actuales().segundero);
        connect(segundero_, &QTimer::timeout, this, &ChatRespuesta::mostrar);
        segundero_->start();
    } else if (!enCurso(mensaje_) && segundero_) {
        delete segundero_;
        segundero_ = nullptr;
    }

    // Pages are asked for once, on the change into a finished report, and only when both ids are
    // known.
    if (informeTerminado(mensaje_) && !(anterior && informeTerminado(*anterior)) && opciones_.idConversacion
        && mensaje_.idConversacionTurno())
        Errores::avisar(pedirPaginas());
}

QCoro::Task<> ChatRespuesta::resolver()
{
    const Vigia<ChatRespuesta> vigia(this);
    // The targets and labels are copied before the await, so later changes to the fields do not
    // alter what is being resolved.
    const QList<lo_leido::Destino> destinos = destinos_;
    const std::optional<RotulosDelTurno> rotulos = mensaje_.rotulos();
    auto resuelto = LoQueSeSabe::resolver(destinos, rotulos);
    const bool cambio = co_await std::move(resuelto);
    if (vigia && cambio)
        mostrar();
}

QList<lo_leido::Destino> ChatRespuesta::destinos() const
{
    return LoQueSeSabe::sinRepetir(LoQueSeSabe::conLoSabido(destinos_));
}

QList<lo_leido::Destino> ChatRespuesta::destinosDeLasTarjetas(const QList<lo_leido::Destino> &mostrados) const
{
    // Three cases: without verified links every shown target gets a card; with links but no
    // readings the cards come from the links alone; with both, only shown targets that the links
    // confirm are kept.
    const std::optional<QList<EnlaceComprobado>> &enlaces = mensaje_.enlaces();
    if (!enlaces)
        return mostrados;
    if (mensaje_.lecturas().isEmpty())
        return lo_comprobado::destinosDeLoComprobado(*enlaces);
    QList<lo_leido::Destino> r;
    for (const lo_leido::Destino &d : mostrados)
        if (lo_comprobado::estaComprobado(d, *enlaces))
            r.append(d);
    return r;
}

QCoro::Task<> ChatRespuesta::pedirPaginas()
{
    const Vigia<ChatRespuesta> vigia(this);
    // No page count comes back as nullopt and is stored as such, replacing any earlier count.
    const std::optional<int> paginas =
        co_await chat_.paginasDelInforme(*opciones_.idConversacion, *mensaje_.idConversacionTurno());
    if (!vigia)
        co_return;
    paginas_ = paginas;
    mostrar();
}

void ChatRespuesta::avanzar(std::chrono::microseconds t)
{
    // Both times are in microseconds, so dt is in whole milliseconds as corte() expects.
    const qint64 dt = (t - ultimoTick_).count() / 1000;
    ultimoTick_ = t;
    const QString &texto = mensaje_.texto();
    // Revealing goes on only while the text extends what is shown; once everything is shown, or
    // the text no longer begins with it, the ticker stops.
    if (texto.size() > pintado_.size() && texto.startsWith(pintado_)) {
        pintado_ = texto.left(corte(texto, pintado_.size(), dt));
    } else if (ticker_) {
        ticker_->stop();
    }
    mostrar();
}

QString ChatRespuesta::asuntoDe(const ChatMensaje &mensaje)
{
    // The header's subject comes first, then its title, then a subject read from the text's first
    // line.
    if (const std::optional<ChatInforme> &informe = mensaje.informe()) {
        if (!informe->asunto().isEmpty())
            return informe->asunto();
        if (!informe->titulo().isEmpty())
            return informe->titulo();
    }
    return lo_leido::asuntoDelInforme(mensaje.texto()).value_or(QString());
}

void ChatRespuesta::mostrar()
{
    const EstadoDelTurno estado = mensaje_.estado();
    const bool curso = estado == EstadoDelTurno::curso;
    // Waiting means the turn runs and has a time it started waiting; thinking means it runs, is
    // not waiting and has no text yet.
    const bool esperando = curso && mensaje_.esperaDesde();
    const bool pensando = curso && !esperando && mensaje_.texto().isEmpty();
    // With reduced motion the whole text is shown whatever pintado_ holds.
    const QString &visible = movimiento::reducido() ? mensaje_.texto() : pintado_;
    const bool informe = lo_leido::asuntoDelInforme(mensaje_.texto()).has_value();
    const bool listo = estado == EstadoDelTurno::listo;
    QList<QWidget *> piezas;

    isotipo_->setGirando(curso);
    if (esperando) {
        if (!enEspera_)
            enEspera_ = new EnEspera;
        // Waiting requires esperaDesde to be set, so segundosDesde() returns a value here.
        enEspera_->mostrar(*segundosDesde(mensaje_.esperaDesde()));
        piezas.append(enEspera_);
    }
    if (curso && opciones_.reconectando) {
        if (!reconectando_)
            reconectando_ = new Linea(
                icono::flechaCircular, &Colores::oro,
                new TextoAcotado(QStringLiteral("Se cortó la conexión. Retomando desde donde iba…"),
                                 Letra::manrope(12.5, {.color = &Colores::textoCuerpo})),
                false);
        piezas.append(reconectando_);
    }
    if (pensando) {
        if (!pensando_)
            pensando_ = new Pensando;
        pensando_->mostrar(mensaje_.pasos(), mensaje_.fecPregunta());
        piezas.append(pensando_);
    }
    if (curso && mensaje_.retirado()) {
        if (!retirado_)
            retirado_ = new Linea(icono::flechaCircular, &Colores::textoApagado,
                                  new TextoConEnlaces({{QStringLiteral("Quira retiró un párrafo para ")},
                                                       {QStringLiteral("buscar más"), Tinta(&Colores::textoCuerpo), 700},
                                                       {QStringLiteral(". Vuelve en cuanto termine.")}},
                                                      Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoApagado})),
                                  true);
        piezas.append(retirado_);
    }
    if (estado == EstadoDelTurno::fallo) {
        if (!fallo_) {
            fallo_ = new Aviso(icono::aviso, &Colores::rojo, false);
            fallo_->setTexto(QStringLiteral("La respuesta no llegó."));
        }
        if (opciones_.conReintentar)
            fallo_->accion(QStringLiteral("Reintentar"))->setOnTap([this] { emit reintentar(); });
        // The action is hidden rather than removed when the option turns off, so it can come back
        // without being rebuilt.
        if (fallo_->accion())
            fallo_->accion()->setVisible(opciones_.conReintentar);
        piezas.append(fallo_);
    }
    if (estado == EstadoDelTurno::acceso) {
        if (!acceso_)
            acceso_ = new Aviso(icono::candado, &Colores::textoApagado, false);
        acceso_->setTexto(mensaje_.texto()); // the service's message
        piezas.append(acceso_);
    }
    // A text that reads as a report but has no header yet shows only a notice; its entry is set
    // again only when the wording changes, from preparing to ready.
    if (informe && !mensaje_.informe()) {
        if (!preparando_)
            preparando_ = new TextoDeQuira;
        const QString aviso =
            listo ? QStringLiteral("El informe en PDF está listo.") : QStringLiteral("Preparando el informe…");
        if (preparando_->entrada().texto != aviso)
            preparando_->poner({.texto = aviso});
        piezas.append(preparando_);
    }
    const QList<lo_leido::Destino> mostrados = destinos();
    // The text is shown only once some of it is revealed, never for a report without a header, and
    // never on failure or an access notice, which carries the text itself.
    if (!visible.isEmpty() && (!informe || mensaje_.informe()) && estado != EstadoDelTurno::fallo
        && estado != EstadoDelTurno::acceso) {
        if (!texto_) {
            texto_ = new TextoDeQuira;
            connect(texto_, &TextoDeQuira::abrir, this,
                    [this](const lo_leido::Destino &d) { Errores::avisar(lo_leido::abrirDestino(this, d)); });
        }
        // incompleta stays true while typing catches up, even after the turn has finished.
        TextoDeQuira::Entrada entrada{.texto = visible,
                                      .enlaces = mensaje_.enlaces(),
                                      .incompleta = curso || visible.size() < mensaje_.texto().size(),
                                      .destinos = mostrados,
                                      .norma = norma_,
                                      .cursor = curso};
        // The one-second timer rebuilds the view; the text is read again only when it changed.
        const TextoDeQuira::Entrada &antes = texto_->entrada();
        if (antes.texto != entrada.texto || antes.incompleta != entrada.incompleta || antes.cursor != entrada.cursor
            || antes.norma != entrada.norma || antes.destinos != entrada.destinos
            || !misma(antes.enlaces, entrada.enlaces))
            texto_->poner(entrada);
        piezas.append(texto_);
    }
    if (estado == EstadoDelTurno::detenido) {
        if (!detenido_) {
            detenido_ = new Aviso(icono::cuadradoLleno, &Colores::textoApagado, true);
            detenido_->setTexto(QStringLiteral("Respuesta detenida."));
        }
        if (opciones_.conVolverAPreguntar)
            detenido_->accion(QStringLiteral("Volver a preguntar"))->setOnTap([this] { emit volverAPreguntar(); });
        if (detenido_->accion())
            detenido_->accion()->setVisible(opciones_.conVolverAPreguntar);
        piezas.append(detenido_);
    }
    if (listo && !informe) {
        if (!loLeido_) {
            // Part of the answer from now on, even while it has nothing to show and
            // stays out of the column: it goes with the answer.
            loLeido_ = new LoLeido(this);
            loLeido_->hide();
        }
        loLeido_->poner(destinosDeLasTarjetas(mostrados), rotulos_);
        // With no cards the section stays out of the column, though the widget is kept.
        if (!loLeido_->vacio())
            piezas.append(loLeido_);
    }
    // The report card appears for a finished answer with a report header or a text that reads as a
    // report.
    if (listo && (mensaje_.informe() || informe)) {
        if (!informe_)
            informe_ = new TarjetaDelInforme;
        informe_->mostrar(asuntoDe(mensaje_), paginas_);
        // Without both ids there is no report to open: the card says it does nothing.
        informe_->setOnTap(opciones_.conInforme ? std::function<void()>([this] { emit abrirElInforme(); })
                                                : std::function<void()>());
        informe_->setEnabled(opciones_.conInforme);
        piezas.append(informe_);
    }
    if (listo && !mensaje_.texto().isEmpty()) {
        const bool conReportar = opciones_.idConversacion && mensaje_.idConversacionTurno();
        // The action row is rebuilt when the text, the reply time or whether reporting is offered
        // changes; the old wrapper is dropped from mostradas_ before deletion so ordenar() never
        // hides a deleted widget.
        if (!filaDeAcciones_ || filaDeAcciones_->texto() != mensaje_.texto()
            || filaDeAcciones_->fecha() != mensaje_.fecRespuesta() || filaDeAcciones_->conReportar() != conReportar) {
            mostradas_.removeAll(acciones_);
            delete acciones_;
            filaDeAcciones_ = new AccionesDeLaRespuesta(mensaje_.texto(), mensaje_.fecRespuesta(), {.conReportar = conReportar});
            connect(filaDeAcciones_, &AccionesDeLaRespuesta::reportar, this, &ChatRespuesta::reportar);
            acciones_ = new ConFilete(filaDeAcciones_, 18, 14);
        }
        piezas.append(acciones_);
    }
    ordenar(piezas);
}

void ChatRespuesta::reportar()
{
    // Reporting needs both ids; without them a tap does nothing.
    if (opciones_.idConversacion && mensaje_.idConversacionTurno())
        Errores::avisar(reporte::reportarRespuesta(this, *opciones_.idConversacion, *mensaje_.idConversacionTurno()));
}

void ChatRespuesta::ordenar(const QList<QWidget *> &piezas)
{
    // The same widgets in the same order mean no relayout, which keeps each tick of the one-second
    // timer cheap.
    if (piezas == mostradas_)
        return;
    for (QWidget *w : std::as_const(mostradas_))
        if (!piezas.contains(w))
            w->hide();
    // Deleting the layout items does not delete their widgets; the pieces are kept in their fields
    // and added again below.
    while (QLayoutItem *item = columna_->takeAt(0))
        delete item;
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (i > 0)
            columna_->addSpacing(piezas[i] == detenido_ ? 16 : 13); // a compact notice stands further off
        columna_->addWidget(piezas[i]);
        piezas[i]->show();
    }
    mostradas_ = piezas;
}

void ChatRespuesta::ajustarAlAncho()
{
    // The spacing between the icon and the column is 14 on a tablet width and 10 otherwise.
    fila_->setSpacing(tamano::esTableta(this) ? 14 : 10);
}
