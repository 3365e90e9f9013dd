/*
 * Builds the sheet for reporting one assistant answer: the user picks one of three reasons, may
 * add a note and sends, and the reply either replaces the form with a thanks text or shows an
 * error line above the button. Reporte keeps the state in its fields (chosen reason, sending,
 * sent, error, thanks), and every change to them goes through mostrar(), which sets the radio
 * marks, the error line, the button and which of form or thanks is visible. The button's tap runs
 * enviar(), and reportarRespuesta makes a new Reporte inside a sheet each time it opens.
 */
#include "app_quira/pantallas/chat/respuesta/reporte.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QLineEdit>
#include <QPainter>

namespace reporte {

namespace {

const QString kTitulo = QStringLiteral("Reportar esta respuesta");
const QString kEnviar = QStringLiteral("Enviar reporte");

// Turns a reason's value into its label; any value other than the two named ones, "otro" included,
// gets "Otro".
QString textoDelMotivo(const QString &motivo)
{
    if (motivo == QStringLiteral("ofensiva"))
        return QStringLiteral("Ofensiva o inapropiada");
    if (motivo == QStringLiteral("incorrecta"))
        return QStringLiteral("Incorrecta o engañosa");
    return QStringLiteral("Otro");
}

// A reason's row: its radio mark and text over a hairline.
class FilaDeMotivo : public QWidget
{
public:
    FilaDeMotivo(Redondita *marca, const QString &texto)
    {
        auto *fila = capas::fila(this, 12);
        fila->setContentsMargins(0, 11, 0, 12); // the hairline below takes one
        fila->addWidget(marca);
        fila->addWidget(new TextoAcotado(texto, Letra::manrope(13.5, {.alto = 1.35, .color = &Colores::textoSegundo})), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Only the last pixel row is painted, which falls inside the 12-pixel bottom margin set in
        // the constructor, so the hairline never overlaps the text.
        p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
    }
};

} // namespace

// The send button: magenta while it can send, tinted and muted otherwise.
class Reporte::Boton : public Pulsable
{
public:
    // Starts with the send text on the tinted background and no tap action; Reporte's constructor
    // ends in mostrar(), which calls poner() at once, so the inactive look shows until a reason is
    // chosen.
    Boton()
        : Pulsable(nullptr, {}, kEnviar, kBoton),
          texto_(new TextoAcotado(kEnviar, Letra::manrope(13, {.peso = 700}))),
          caja_(new Caja(texto_, &Colores::tinte, std::nullopt, 10, QMargins(11, 11, 11, 11)))
    {
        texto_->setAlineacion(Qt::AlignHCenter);
        ponerChild(caja_);
    }

    // When inactive, the tap handler is replaced by an empty function and the widget is disabled,
    // so `alTocar` is dropped and no tap can start a send.
    void poner(const QString &texto, bool activo, std::function<void()> alTocar)
    {
        texto_->setEstilo(Letra::manrope(13, {.color = activo ? Tinta(tintaOscura) : Tinta(&Colores::textoApagado),
                                              .peso = 700}));
        texto_->setTexto(texto);
        caja_->setFondo(activo ? Tinta(magentaDeMarca) : Tinta(&Colores::tinte));
        setOnTap(activo ? std::move(alTocar) : std::function<void()>());
        setEnabled(activo);
    }
    QString texto() const { return texto_->texto(); }

private:
    TextoAcotado *texto_;
    Caja *caja_;
};

// This order sets both the order of the rows and the value sent for each.
const QStringList Reporte::kMotivos = {QStringLiteral("ofensiva"), QStringLiteral("incorrecta"), QStringLiteral("otro")};

Reporte::Reporte(qint64 idConversacion, qint64 idConversacionTurno, QWidget *parent)
    : QWidget(parent), idConversacion_(idConversacion), idConversacionTurno_(idConversacionTurno),
      formulario_(new QWidget),
      nota_(new Campo(QStringLiteral("Nota (opcional)"),
                      {.pista = QStringLiteral("Cuéntanos qué viste"), .largoMaximo = 500})),
      lineaDeError_(new TextoAcotado(QString(), Letra::manrope(12.5, {.alto = 1.45, .color = &Colores::rojo}))),
      boton_(new Boton),
      textoDeGracias_(new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoCuerpo})))
{
    auto *columna = capas::columna(formulario_);
    columna->addWidget(new TextoAcotado(
        QStringLiteral("¿Qué tiene de malo esta respuesta? Nos llega a nosotros, no al modelo. Guardamos esta pregunta "
                       "y esta respuesta, con tu motivo, para revisarla, hasta que elimines tu cuenta."),
        Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo})));
    // Each reason gets its own mark, kept with its value in redonditas_ so mostrar() can tick the
    // chosen one; the row's lambda holds its own copy of the value.
    for (const QString &motivo : kMotivos) {
        auto *marca = new Redondita(false);
        redonditas_.append({motivo, marca});
        const QString texto = textoDelMotivo(motivo);
        columna->addWidget(new Pulsable(new FilaDeMotivo(marca, texto), [this, motivo] { elegir(motivo); }, texto,
                                        Pulsable::kBoton));
    }
    columna->addSpacing(12);
    columna->addWidget(nota_);
    // The error line sits in its own wrapper so mostrar() can hide the whole block, its 8-pixel
    // top margin included, through parentWidget().
    auto *error = new QWidget;
    capas::columna(error)->addWidget(lineaDeError_);
    error->layout()->setContentsMargins(0, 8, 0, 0);
    columna->addWidget(error);
    columna->addSpacing(14);
    columna->addWidget(boton_);

    auto *todo = new QWidget;
    auto *capa = capas::columna(todo);
    capa->setContentsMargins(4, 4, 4, 6);
    capa->addWidget(formulario_);
    // Form and thanks share one scrolling column; mostrar() keeps exactly one of them visible.
    capa->addWidget(textoDeGracias_);
    capas::columna(this)->addWidget(hoja::desplazable(todo));
    // Sets the starting state: no reason, button inactive, thanks hidden.
    mostrar();
}

QString Reporte::gracias() const
{
    return gracias_;
}

Pulsable *Reporte::boton() const
{
    return boton_;
}

QString Reporte::textoDelBoton() const
{
    return boton_->texto();
}

void Reporte::elegir(const QString &motivo)
{
    // Choosing again replaces the reason; any choice enables the button unless a send is running.
    motivo_ = motivo;
    mostrar();
}

QCoro::Task<> Reporte::enviar()
{
    // With no reason, or while a send is in flight, a tap does nothing, so repeated taps never
    // send twice.
    if (!motivo_ || enviando_)
        co_return;
    enviando_ = true;
    error_.reset();
    mostrar();
    // Taken before the await: if the Reporte is destroyed while the request runs, the reply is
    // dropped without touching its fields.
    const Vigia<Reporte> vigia(this);
    const ChatReporte r = co_await chat_.reportar(idConversacion_, idConversacionTurno_, *motivo_, nota_->texto());
    if (!vigia)
        co_return;
    enviando_ = false;
    // An answer already reported counts as sent, so the form gives way to the thanks, with the
    // service's message or a default; if neither flag is set, the reason and note are kept, the
    // error is shown and the button becomes active again because enviando_ is false.
    enviado_ = r.hecho || r.yaReportada;
    if (r.yaReportada)
        gracias_ = r.mensaje.value_or(QStringLiteral("Ya reportaste esta respuesta."));
    if (!enviado_)
        error_ = r.mensaje.value_or(QStringLiteral("No se pudo enviar el reporte. Inténtalo otra vez."));
    mostrar();
}

void Reporte::mostrar()
{
    for (const auto &[motivo, marca] : std::as_const(redonditas_))
        marca->setElegida(motivo_ == motivo);
    lineaDeError_->parentWidget()->setVisible(error_.has_value());
    lineaDeError_->setTexto(error_.value_or(QString()));
    // Shows "Enviando…" while a send runs, and the button is active only with a reason chosen and
    // no send in flight.
    boton_->poner(enviando_ ? QStringLiteral("Enviando…") : kEnviar, motivo_ && !enviando_,
                  [this] { Errores::avisar(enviar()); });
    formulario_->setVisible(!enviado_);
    textoDeGracias_->setVisible(enviado_);
    textoDeGracias_->setTexto(gracias_);
}

QCoro::Task<> reportarRespuesta(QWidget *contexto, qint64 idConversacion, qint64 idConversacionTurno)
{
    // The content callback makes a new Reporte with the two ids captured by value; the task
    // completes when hoja::mostrar does.
    const hoja::Contenido contenido = [idConversacion, idConversacionTurno](Hoja &) {
        return new Reporte(idConversacion, idConversacionTurno);
    };
    co_await hoja::mostrar(contexto, contenido, kTitulo);
}

} // namespace reporte
