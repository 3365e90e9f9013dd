/*
 * Builds a labelled text field: a LineaDeTexto in a bordered Caja below its label, with an eye
 * toggle for passwords. The options pick the keyboard hints, the Enter key's action, an optional
 * length limit through the Limite validator and masking through the shared ConPuntos style. The
 * border tint comes from tintaDelBorde (red on error, violet while focused, the plain border
 * otherwise) and is reapplied by setConError, which the event filter also calls on every focus
 * change. Enter runs `alEnviar` when given, else moves the focus on for a "siguiente" action.
 */
#include "app_quira/piezas/campo.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/estilo_compartido.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QValidator>

#include <algorithm>

namespace {

// The side of the eye's square tap area.
constexpr int kOjo = 44;

// Hidden text shows each character as "•".
class ConPuntos : public QProxyStyle
{
public:
    int styleHint(StyleHint pista, const QStyleOption *opcion, const QWidget *w, QStyleHintReturn *r) const override
    {
        if (pista == SH_LineEdit_PasswordCharacter)
            return 0x2022;
        return QProxyStyle::styleHint(pista, opcion, w, r);
    }
};

// The eye drawing's side; paintEvent scales a 24-unit design down to it.
constexpr int kDibujo = 16;

// Plain text and names both get no hints.
Qt::InputMethodHints pistasDe(Teclado t)
{
    switch (t) {
    case Teclado::correo:
        return Qt::ImhEmailCharactersOnly;
    case Teclado::nombre:
        return Qt::ImhNone;
    case Teclado::numero:
        return Qt::ImhDigitsOnly;
    case Teclado::telefono:
        return Qt::ImhDialableCharactersOnly;
    case Teclado::texto:
        break;
    }
    return Qt::ImhNone;
}

// "ninguna" falls through to the platform's default Enter key.
Qt::EnterKeyType teclaDe(AccionDelTeclado a)
{
    switch (a) {
    case AccionDelTeclado::siguiente:
        return Qt::EnterKeyNext;
    case AccionDelTeclado::listo:
        return Qt::EnterKeyDone;
    case AccionDelTeclado::enviar:
        return Qt::EnterKeySend;
    case AccionDelTeclado::buscar:
        return Qt::EnterKeySearch;
    case AccionDelTeclado::ninguna:
        break;
    }
    return Qt::EnterKeyDefault;
}

} // namespace

// Refuses text beyond the limit, counted in UTF-16 units: an edit of a full field is
// refused whole; a longer text typed or pasted into a shorter one is cut at the limit,
// never through the middle of a character that takes two units.
class Campo::Limite : public QValidator
{
public:
    Limite(int maximo, QObject *padre) : QValidator(padre), maximo_(maximo) {}

    // With a limit of 5: from "abcde", typing "x" gives "abcdex", which is refused and "abcde"
    // restored. From "abc", pasting "defgh" gives "abcdefgh", cut to "abcde".
    State validate(QString &texto, int &cursor) const override
    {
        if (texto.size() > maximo_) {
            if (anterior_.size() >= maximo_) {
                // Moves the cursor back by the units the edit added, never below 0.
                cursor = std::max(0, int(cursor - (texto.size() - anterior_.size())));
                texto = anterior_;
            } else {
                // If the cut would fall between a high and a low surrogate, it moves one unit
                // earlier, leaving the text one unit under the limit.
                int corte = maximo_;
                if (corte > 0 && texto.at(corte - 1).isHighSurrogate() && texto.size() > corte
                    && texto.at(corte).isLowSurrogate())
                    --corte;
                texto.truncate(corte);
            }
            // The cursor never lies past the end of the kept text.
            cursor = std::min(cursor, int(texto.size()));
        }
        // The last accepted text, which the next over-long edit is measured against; it starts
        // empty, so the first over-long text is cut rather than refused.
        anterior_ = texto;
        // Always acceptable, since any excess has already been removed here.
        return Acceptable;
    }

private:
    int maximo_;
    mutable QString anterior_;
};

// The eye: its outline, the pupil and, while the password shows, a slash.
class Campo::Ojo : public QWidget
{
public:
    explicit Ojo(QWidget *padre = nullptr) : QWidget(padre) { setFixedSize(kDibujo, kDibujo); }

    void setTachado(bool tachado)
    {
        tachado_ = tachado;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The eye is designed on a 24 by 24 grid.
        p.scale(kDibujo / 24.0, kDibujo / 24.0);
        // The colour is read at every paint, so the eye follows the theme.
        QPen pluma(Colores::de().textoTenue, 2);
        pluma.setCapStyle(Qt::RoundCap);
        pluma.setJoinStyle(Qt::RoundJoin);
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        // An almond outline of four curves through (2,12), (12,5), (22,12) and (12,19), around a
        // pupil of radius 3 at the centre.
        QPainterPath contorno(QPointF(2, 12));
        contorno.cubicTo(QPointF(2, 12), QPointF(5, 5), QPointF(12, 5));
        contorno.cubicTo(QPointF(19, 5), QPointF(22, 12), QPointF(22, 12));
        contorno.cubicTo(QPointF(22, 12), QPointF(19, 19), QPointF(12, 19));
        contorno.cubicTo(QPointF(5, 19), QPointF(2, 12), QPointF(2, 12));
        contorno.closeSubpath();
        p.drawPath(contorno);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        // The slash runs corner to corner across the eye.
        if (tachado_)
            p.drawLine(QPointF(3, 21), QPointF(21, 3));
    }

private:
    bool tachado_ = false;
};

Campo::Campo(const QString &etiqueta, const OpcionesDeCampo &o, QWidget *parent)
    : QWidget(parent), linea_(new LineaDeTexto(Letra::manrope(14), 13)), alEnviar_(o.alEnviar),
      accion_(o.accionDelTeclado), esContrasena_(o.esContrasena), conError_(o.conError)
{
    linea_->setPlaceholderText(o.pista);
    linea_->setAccessibleName(etiqueta);
    linea_->setAccion(teclaDe(o.accionDelTeclado));
    Qt::InputMethodHints pistas = pistasDe(o.tipoDeTeclado);
    if (esContrasena_) {
        // Only password fields take the shared bullet style.
        linea_->setStyle(estiloCompartido<ConPuntos>());
        // Keeps the password out of prediction and automatic capitals, on top of the keyboard
        // type's own hints.
        pistas |= Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    }
    linea_->setInputMethodHints(pistas);
    // The validator is parented to the line, so it is deleted with it.
    if (o.largoMaximo)
        linea_->setValidator(new Limite(*o.largoMaximo, linea_));
    if (esContrasena_) {
        // A password copied from a note or an e-mail often brings its line end, which
        // is never part of it (a space may be). Only the user's edits: a paste.
        connect(linea_, &QLineEdit::textEdited, this, [this](const QString &texto) {
            // Only line ends at the very end are trimmed: "abc\r\n" becomes "abc", while spaces
            // and line ends inside stay.
            qsizetype fin = texto.size();
            while (fin > 0 && (texto.at(fin - 1) == u'\n' || texto.at(fin - 1) == u'\r'))
                --fin;
            if (fin < texto.size()) {
                // The cursor is clamped to the shorter text.
                const int cursor = std::min(linea_->cursorPosition(), int(fin));
                // A text set in code does not emit textEdited, so this does not run again on its
                // own change.
                linea_->setText(texto.left(fin));
                linea_->setCursorPosition(cursor);
            }
        });
    }
    // Watches the line's focus events to recolour the border.
    linea_->installEventFilter(this);
    connect(linea_, &QLineEdit::returnPressed, this, [this] {
        // An action that sends takes precedence over moving the focus.
        if (alEnviar_)
            alEnviar_();
        else if (accion_ == AccionDelTeclado::siguiente)
            if (QWidget *siguiente = foco::siguiente(linea_))
                siguiente->setFocus(Qt::TabFocusReason);
    });

    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(linea_, 1);
    if (esContrasena_) {
        // The whole 44 square takes the tap; the eye sits at its right.
        auto *area = new QWidget;
        auto *dentro = new QHBoxLayout(area);
        dentro->setContentsMargins(0, 0, 0, 0);
        dibujoDelOjo_ = new Ojo;
        dentro->addWidget(dibujoDelOjo_, 0, Qt::AlignRight | Qt::AlignVCenter);
        // The tap toggles whether the password shows.
        ojo_ = new Pulsable(area, [this] { alternar(); }, QString(), Pulsable::kBoton);
        ojo_->setFixedSize(kOjo, kOjo);
        fila->addWidget(ojo_, 0, Qt::AlignVCenter);
    }
    // Its border is set at the end of the constructor by setConError.
    caja_ = new Caja(nullptr, &Colores::superficieHundida, &Colores::borde, 10, QMargins(14, 0, 14, 0));
    caja_->capa()->addLayout(fila);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(6);
    capa->addWidget(new TextoAcotado(etiqueta, Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600})));
    capa->addWidget(caja_);
    // As tall as the label needs at the field's width: a fixed height would keep the
    // label's one line, and a label that wraps would crush the box. The box keeps its
    // own height whatever it is given.
    caja_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    // Applies the initial state: enabled or not, the echo mode and the eye's label, then the
    // border for the current error and focus.
    setHabilitado(o.habilitado);
    aplicarMostrar();
    setConError(conError_);
}

Campo::~Campo() = default;

QLineEdit *Campo::controlador() const
{
    return linea_;
}

QString Campo::texto() const
{
    return linea_->text();
}

void Campo::setConError(bool conError)
{
    conError_ = conError;
    // Recomputes the border tint from the error and the current focus.
    caja_->setBorde(tintaDelBorde());
}

void Campo::setHabilitado(bool habilitado)
{
    linea_->setEnabled(habilitado);
}

void Campo::setPista(const QString &pista)
{
    linea_->setPlaceholderText(pista);
}

Tinta Campo::tintaDelBorde() const
{
    // An error outranks focus: a focused field with an error keeps the red border.
    if (conError_)
        return &Colores::rojo;
    return linea_->hasFocus() ? Tinta(violetaDeMarca) : Tinta(&Colores::borde);
}

QColor Campo::colorDelBorde() const
{
    return tintaDelBorde().actual();
}

bool Campo::eventFilter(QObject *objeto, QEvent *evento)
{
    // Called with the current error state only to refresh the border.
    if (objeto == linea_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        setConError(conError_); // the border follows the focus
    // The event is never filtered out; the line still handles it.
    return QWidget::eventFilter(objeto, evento);
}

void Campo::alternar()
{
    mostrar_ = !mostrar_;
    aplicarMostrar();
}

void Campo::aplicarMostrar()
{
    // A field that is not a password always shows its text.
    const bool oculto = esContrasena_ && !mostrar_;
    linea_->setEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    // Only password fields have the eye.
    if (ojo_) {
        // The slash is drawn while the password shows.
        dibujoDelOjo_->setTachado(mostrar_);
        // The spoken name says what the next tap will do.
        ojo_->setEtiqueta(mostrar_ ? QStringLiteral("Ocultar la contraseña") : QStringLiteral("Mostrar la contraseña"));
    }
}
