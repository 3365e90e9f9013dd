/*
 * Holds the process's light or dark choice and the colours that go with it, and pushes them into
 * Qt's palettes. The choice is worked out again from the forcing, the desktop settings and the
 * palette seen at startup. A change either jumps to the target colours or animates there from the
 * current ones, and every step goes through poner, which stores the colours and emits cambio.
 * actual() creates the single instance and, in a widget application, ties the application palette
 * to cambio; vestir ties one window's own Window colour to it in the same way.
 */
#include "app_quira/tema/tema.h"

#include "app_quira/tema/ajustes_del_escritorio.h"
#include "app_quira/tema/movimiento.h"

#include <QApplication>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

constexpr int kTransicionMs = 200;

} // namespace

// The comparison is case-sensitive, so "Oscuro" is not recognised: it gets the warning and leaves
// the choice to the desktop. An empty or unset variable gives none without a warning.
std::optional<bool> Tema::forzadoPor(const QString &texto)
{
    if (texto == QLatin1String("oscuro"))
        return true;
    if (texto == QLatin1String("claro"))
        return false;
    if (!texto.isEmpty())
        qWarning("QUIRA_TEMA=%s no es \"claro\" ni \"oscuro\": manda el escritorio.", qPrintable(texto));
    return std::nullopt;
}

Tema::Tema(AjustesDelEscritorio *escritorio, bool paletaOscura, QObject *parent)
    : QObject(parent), escritorio_(escritorio), paletaOscura_(paletaOscura),
      forzado_(forzadoPor(qEnvironmentVariable("QUIRA_TEMA")))
{
    oscuro_ = elegido();
    colores_ = oscuro_ ? Colores::oscuro() : Colores::claro();
    if (escritorio_)
        connect(escritorio_, &AjustesDelEscritorio::cambio, this, &Tema::reconsiderar);
}

Tema &Tema::actual()
{
    static QPointer<Tema> unico;
    if (unico)
        return *unico;
    // Without a QApplication no palette is read or set, so paletaOscura is false and the theme
    // starts light unless it is forced or the desktop prefers dark. Lightness runs from 0 to 255,
    // so below 128 counts as dark.
    const bool conVentanas = qobject_cast<QApplication *>(QCoreApplication::instance());
    // The desktop's palette, read before the theme puts its own in its place.
    const bool paletaOscura = conVentanas && QApplication::palette().color(QPalette::Window).lightness() < 128;
    // The QPointer is cleared if the instance is destroyed along with the application object, and
    // the next call then builds a fresh one.
    unico = new Tema(&AjustesDelEscritorio::delProceso(), paletaOscura, QCoreApplication::instance());
    if (conVentanas) {
        const auto aplicar = [] {
            QApplication::setPalette(paleta(unico->colores()));
            // Widgets that hold a palette of their own still paint with the new colours.
            for (QWidget *ventana : QApplication::topLevelWidgets())
                ventana->update();
        };
        aplicar();
        // Connected to cambio, the application palette is set again at every transition step as
        // well as at each final change.
        connect(unico, &Tema::cambio, unico, aplicar);
    }
    return *unico;
}

bool Tema::decidir(std::optional<bool> forzado, std::optional<bool> delEscritorio, bool paletaOscura)
{
    // E.g. with no forcing, a silent desktop and a dark startup palette, value_or falls through to
    // true. A desktop preference of false would win over that palette.
    return forzado.value_or(delEscritorio.value_or(paletaOscura));
}

bool Tema::elegido() const
{
    return decidir(forzado_, escritorio_ ? escritorio_->oscuro() : std::nullopt, paletaOscura_);
}

void Tema::forzar(std::optional<bool> oscuro)
{
    forzado_ = oscuro;
    // Stopping the running transition keeps its finished handler from later overwriting the forced
    // colours. The forced choice then applies at once, without animation, and cambio is emitted
    // even when the choice did not change.
    if (transicion_)
        transicion_->stop();
    oscuro_ = elegido();
    poner(oscuro_ ? Colores::oscuro() : Colores::claro());
}

void Tema::vestir(QWidget *ventana)
{
    // It is connected with the window as context, so the connection ends when the window is
    // destroyed. Only Window is replaced, and the window's other palette colours stay as they
    // were.
    const auto poner = [this, ventana] {
        QPalette p = ventana->palette();
        p.setColor(QPalette::Window, colores_.fondo);
        ventana->setPalette(p);
    };
    poner();
    connect(this, &Tema::cambio, ventana, poner);
}

void Tema::reconsiderar()
{
    const bool nuevo = elegido();
    // Desktop changes that leave the choice as it is do nothing, so they neither restart nor cut
    // short a transition.
    if (nuevo == oscuro_)
        return;
    oscuro_ = nuevo;
    const Colores &hacia = oscuro_ ? Colores::oscuro() : Colores::claro();
    if (movimiento::reducido()) {
        if (transicion_)
            transicion_->stop();
        poner(hacia);
        return;
    }
    // From wherever the colours are now, also when a transition was still under way.
    const Colores desde = colores_;
    // Deleting the previous animation also drops its connections, so only the new animation's
    // steps reach poner.
    delete transicion_;
    transicion_ = new QVariantAnimation(this);
    transicion_->setDuration(kTransicionMs);
    transicion_->setStartValue(0.0);
    transicion_->setEndValue(1.0);
    connect(transicion_, &QVariantAnimation::valueChanged, this, [this, desde, &hacia](const QVariant &t) {
        poner(Colores::entre(desde, hacia, t.toReal()));
    });
    // Finishing sets the exact target colours, whatever the last interpolated step was.
    connect(transicion_, &QVariantAnimation::finished, this, [this, &hacia] { poner(hacia); });
    transicion_->start();
}

void Tema::poner(const Colores &colores)
{
    colores_ = colores;
    emit cambio();
}

QPalette Tema::paleta(const Colores &c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.fondo);
    p.setColor(QPalette::WindowText, c.textoFuerte);
    p.setColor(QPalette::Base, c.superficie);
    p.setColor(QPalette::AlternateBase, c.superficieHundida);
    p.setColor(QPalette::Text, c.textoFuerte);
    p.setColor(QPalette::PlaceholderText, c.textoApagado);
    p.setColor(QPalette::Button, c.superficie);
    p.setColor(QPalette::ButtonText, c.textoFuerte);
    p.setColor(QPalette::BrightText, c.acento);
    p.setColor(QPalette::ToolTipBase, c.superficieElevada);
    p.setColor(QPalette::ToolTipText, c.textoFuerte);
    // The selection colour is violetaDeMarca at 35% opacity in both themes, not a colour taken
    // from `c`.
    p.setColor(QPalette::Highlight, colores::conOpacidad(violetaDeMarca, 0.35));
    p.setColor(QPalette::HighlightedText, c.textoFuerte);
    p.setColor(QPalette::Link, c.acento);
    p.setColor(QPalette::LinkVisited, c.acento);
    p.setColor(QPalette::Light, c.superficie);
    p.setColor(QPalette::Midlight, c.superficieHundida);
    p.setColor(QPalette::Mid, c.borde);
    p.setColor(QPalette::Dark, c.textoTenue);
    p.setColor(QPalette::Shadow, c.sombra.color);
    // setColor without a group has set every group above; here only the three text roles are given
    // a dimmer disabled colour.
    for (const QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rol, c.textoTenue);
    return p;
}
