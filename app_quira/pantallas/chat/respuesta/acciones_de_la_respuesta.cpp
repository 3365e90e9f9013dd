/*
 * Builds the action row under a chat bubble, and the label with the answer's age. Hace recomputes
 * its text on a repeating timer. AccionesDeLaRespuesta lays out Accion buttons in a Flujo. mostrar
 * redraws the copy and read buttons from two states: copiado_, which copiar sets and a single-shot
 * timer clears, and whether the voice is reading this row's text, followed through the reading's
 * cambio signal.
 */
#include "app_quira/pantallas/chat/respuesta/acciones_de_la_respuesta.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/voz/la_voz.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/texto/texto_limpio.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/plazos.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

// The interval comes from Plazos::actuales().edad. The immediate refrescar fills the text before
// the first tick.
Hace::Hace(const QDateTime &fecha, QWidget *parent)
    : TextoAcotado(QString(), Letra::mono(11, {.color = &Colores::textoApagado}), 0, parent), fecha_(fecha)
{
    auto *reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &Hace::refrescar);
    reloj->start(Plazos::actuales().edad);
    refrescar();
}

// Seconds are clamped at 0, so a date in the future reads "hace un momento". Integer division
// truncates: 119 s gives m = 1, the minute branch. 5400 s gives m = 90 and h = 1, the hour branch.
// 30 h gives "ayer". From 48 h on, the date is shown.
QString Hace::texto(const QDateTime &fecha, const QDateTime &ahora)
{
    const qint64 s = qMax<qint64>(fecha.msecsTo(ahora) / 1000, 0);
    const qint64 m = s / 60;
    const qint64 h = s / 3600;
    if (m < 1)
        return QStringLiteral("hace un momento");
    if (m <= 59)
        return QStringLiteral("hace ") + formato::cuantos(m, QStringLiteral("minuto"), QStringLiteral("minutos"));
    if (h <= 23)
        return QStringLiteral("hace ") + formato::cuantos(h, QStringLiteral("hora"), QStringLiteral("horas"));
    if (h <= 47)
        return QStringLiteral("ayer");
    return formato::fecha(fecha);
}

void Hace::refrescar()
{
    setTexto(texto(fecha_, Reloj::ahora()));
}

// One action: an icon and its label, brighter while it is the active one.
class AccionesDeLaRespuesta::Accion : public Pulsable
{
public:
    // The base is built without a child; ponerChild then installs the icon-and-label row. The
    // first poner shows the action inactive.
    Accion(const QString &icono, const QString &texto, std::function<void()> alTocar)
        : Pulsable(nullptr, std::move(alTocar), QString(), kEnLinea), icono_(Svg::icono(icono, &Colores::textoApagado, 15)),
          texto_(new TextoAcotado)
    {
        auto *w = new QWidget;
        auto *fila = capas::fila(w, 7);
        fila->setContentsMargins(0, 4, 0, 4);
        fila->addWidget(icono_);
        fila->addWidget(texto_);
        ponerChild(w);
        poner(icono, texto, false);
    }

    // `activa` brightens both the icon, through its "c" colour, and the label. The text given to
    // setEtiqueta follows the text shown.
    void poner(const QString &icono, const QString &texto, bool activa)
    {
        const Tinta tinta = activa ? Tinta(&Colores::textoSegundo) : Tinta(&Colores::textoApagado);
        icono_->setTexto(icono);
        icono_->setColores({{QStringLiteral("c"), tinta}});
        texto_->setEstilo(Letra::manrope(12.5, {.color = tinta}));
        texto_->setTexto(texto);
        setEtiqueta(texto);
    }

private:
    Svg *icono_;
    TextoAcotado *texto_;
};

// conReportar_ is forced false under a question (`alFinal`), whatever opciones.conReportar says.
AccionesDeLaRespuesta::AccionesDeLaRespuesta(const QString &texto, const std::optional<QDateTime> &fecha,
                                             const Opciones &opciones, QWidget *parent)
    : QWidget(parent), texto_(texto), fecha_(fecha), conReportar_(opciones.conReportar && !opciones.alFinal),
      temporizador_(new QTimer(this))
{
    // Single shot: after one delay the copy button returns to "Copiar".
    temporizador_->setSingleShot(true);
    connect(temporizador_, &QTimer::timeout, this, [this] {
        copiado_ = false;
        mostrar();
    });

    auto *fila = new QWidget;
    auto *flujo = new Flujo(16, 6, Qt::AlignVCenter, fila);
    copiar_ = new Accion(icono::copiar, QStringLiteral("Copiar"), [this] { copiar(); });
    leer_ = new Accion(icono::altavoz, QStringLiteral("Leer en voz alta"), [this] {
        // One button toggles. If this text is being read, it stops; otherwise it starts reading
        // this text.
        Errores::avisar(leyendoEsto() ? en_voz_alta::LaVoz::callar() : en_voz_alta::LaVoz::leer(texto_));
    });
    flujo->addWidget(copiar_);
    flujo->addWidget(leer_);
    if (conReportar_)
        flujo->addWidget(new Accion(icono::bandera, QStringLiteral("Reportar"), [this] { emit reportar(); }));
    if (fecha_ && !opciones.alFinal)
        flujo->addWidget(new Hace(*fecha_));

    auto *capa = capas::fila(this);
    if (opciones.alFinal)
        capa->addStretch(1);
    // Under a question, the stretch pushes the row to the end. Otherwise the row takes the full
    // width.
    capa->addWidget(fila, opciones.alFinal ? 0 : 1);

    // Any change in what is being read redraws every row, so only the row whose text matches shows
    // "Dejar de leer".
    connect(&en_voz_alta::LaVoz::leyendo(), &AvisaCambios::cambio, this, &AccionesDeLaRespuesta::mostrar);
    mostrar();
}

AccionesDeLaRespuesta::~AccionesDeLaRespuesta()
{
    // Leaving a conversation, or a bubble leaving the list, stops its reading.
    if (leyendoEsto())
        Errores::avisar(en_voz_alta::LaVoz::callar());
}

bool AccionesDeLaRespuesta::leyendoEsto() const
{
    // The match is on the whole text, so two bubbles with identical text both show as being read.
    return en_voz_alta::LaVoz::leyendo().valor() == texto_;
}

void AccionesDeLaRespuesta::copiar()
{
    // The clipboard gets the cleaned text, not the mark-up kept in texto_.
    QGuiApplication::clipboard()->setText(texto_limpio::textoLimpio(texto_));
    copiado_ = true;
    temporizador_->start(Plazos::actuales().copiado); // a second press starts the time again
    mostrar();
}

void AccionesDeLaRespuesta::mostrar()
{
    // The copy button is never shown as active; only its icon and label change while the
    // confirmation lasts.
    copiar_->poner(copiado_ ? icono::visto : icono::copiar,
                   copiado_ ? QStringLiteral("Copiado") : QStringLiteral("Copiar"), false);
    const bool leyendo = leyendoEsto();
    leer_->poner(leyendo ? icono::cuadradoLleno : icono::altavoz,
                 leyendo ? QStringLiteral("Dejar de leer") : QStringLiteral("Leer en voz alta"), leyendo);
}
