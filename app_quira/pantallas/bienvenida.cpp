/*
 * Lays out the welcome screen as two stacked blocks, each centred by a Columna capped at 520 px.
 * The presentation block holds the brand mark, the tagline, a two-colour title and a description.
 * The actions block holds an optional failure notice, an optional sign-up button and the sign-in
 * line, and their taps emit pideCrearCuenta and pideEntrar. Neither block sits in a layout of this
 * widget, so colocar positions them by hand whenever the size or their content changes. The
 * actions block overlaps the bottom of the presentation and is raised above it.
 */
#include "app_quira/pantallas/bienvenida.h"

#include "app_quira/marca/marca.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/tamano.h"
#include "app_quira/tema/tema.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace bienvenida {

// The width of the "0" glyph in the style's font, the same measure as the CSS ch unit.
qreal ch(const Estilo &estilo)
{
    return QFontMetricsF(estilo.fuente).horizontalAdvance(QStringLiteral("0"));
}

} // namespace bienvenida

namespace {

constexpr int kAltoEnTelefono = 376;
constexpr qreal kAnchoDeColumna = 520;
const QString kPregunta = QStringLiteral("¿Ya tienes cuenta? ");
const QString kEntrar = QStringLiteral("Inicia sesión");

// The sign-in line, "Inicia sesión" in the accent colour and bold.
void escribirLaLinea(TextoAcotado *linea)
{
    QTextCharFormat resalte;
    resalte.setForeground(Colores::de().acento);
    resalte.setFontWeight(700);
    // The highlight starts after the question and spans the link. "¿Ya tienes cuenta? " is 19
    // UTF-16 units, so the range is (19, 13).
    linea->setTexto(kPregunta + kEntrar, {{int(kPregunta.size()), int(kEntrar.size()), resalte}});
}

} // namespace

BienvenidaPage::BienvenidaPage(bool ofreceElAlta, const QString &aviso, QWidget *parent)
    : QWidget(parent), presentacion_(new QWidget(this)), acciones_(new QWidget(this))
{
    setObjectName(QStringLiteral("bienvenida"));

    auto *textos = new QWidget;
    auto *columna = capas::columna(textos);
    columna->addWidget(new Marca(30, 21, 10), 0, Qt::AlignLeft);
    columna->addSpacing(42);
    columna->addWidget(new TextoAcotado(QStringLiteral("INTELIGENCIA LEGAL DEL ECUADOR"),
                                        Letra::mono(10, {.color = &Colores::textoApagado, .em = 0.16})));
    columna->addSpacing(14);
    const auto titulo = [](Tinta color) {
        return Letra::manrope(31, {.alto = 1.12, .color = color, .em = -0.03, .peso = 800});
    };
    columna->addWidget(new TextoAcotado(QStringLiteral("El criterio jurídico,"), titulo(&Colores::textoFuerte)));
    columna->addWidget(new TextoAcotado(QStringLiteral("potenciado por IA"), titulo(&Colores::acento)));
    columna->addSpacing(14);
    const Estilo cuerpo = Letra::manrope(14, {.alto = 1.55, .color = &Colores::textoCuerpo});
    auto *descripcion = new TextoAcotado(
        QStringLiteral("Quira responde tus consultas con la ley y la jurisprudencia viva del Ecuador, y cita "
                       "cada norma y cada sentencia con su número y su fecha, para que puedas comprobarlo\u00A0todo."),
        cuerpo);
    // The description is capped at 32 ch of 14 pt Manrope, rounded down to whole pixels.
    descripcion->setMaximumWidth(int(std::floor(32 * bienvenida::ch(Letra::manrope(14)))));
    columna->addWidget(descripcion);
    presentacion_->setLayout(new Columna(textos, kAnchoDeColumna));

    auto *botones = new QWidget;
    // The vertical Expanding policy together with the leading stretch pushes the notice, button
    // and sign-in line to the bottom of the block.
    botones->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *abajo = capas::columna(botones);
    abajo->addStretch();
    // aviso_ is created only for a non-empty notice, and showEvent relies on that to decide
    // whether to move focus.
    if (!aviso.isEmpty()) {
        aviso_ = new AvisoDeFallo;
        aviso_->setTexto(aviso);
        abajo->addWidget(aviso_);
    }
    if (ofreceElAlta) {
        crearCuenta_ = new BotonMagenta(QStringLiteral("Crear cuenta gratis"), [this] { emit pideCrearCuenta(); }, 12, 15);
        abajo->addWidget(crearCuenta_);
        abajo->addSpacing(20);
    }
    auto *linea = new TextoAcotado(QString(), Letra::manrope(13.5, {.color = &Colores::textoApagado}));
    linea->setAlineacion(Qt::AlignHCenter);
    escribirLaLinea(linea);
    // The highlight format holds a concrete colour taken when the line was written, so the line is
    // rewritten on each theme change. The connection ends with linea.
    connect(&Tema::actual(), &Tema::cambio, linea, [linea] { escribirLaLinea(linea); });
    entrar_ = new Pulsable(linea, [this] { emit pideEntrar(); });
    abajo->addWidget(entrar_);
    acciones_->setLayout(new Columna(botones, kAnchoDeColumna));

    colocar();
}

QSize BienvenidaPage::minimumSizeHint() const
{
    // Any width is accepted, but the height must fit both blocks stacked, without counting their
    // overlap.
    return QSize(0, presentacion_->minimumSizeHint().height() + acciones_->minimumSizeHint().height());
}

void BienvenidaPage::colocar()
{
    const Tamano clase = tamano::de(this);
    const bool telefono = clase == Tamano::telefono;
    const QMargins zona = ConVentana::zonaSegura(this);

    // Top margins depend on the size class: phone 38, iPad portrait 76 (bottom 60), others 54
    // (bottom 46). The safe zone's left, top and right are added to them.
    QMargins arriba = telefono ? QMargins(28, 38, 28, 0)
                               : clase == Tamano::ipadVertical ? QMargins(28, 76, 28, 60) : QMargins(28, 54, 28, 46);
    arriba += QMargins(zona.left(), zona.top(), zona.right(), 0);
    presentacion_->layout()->setContentsMargins(arriba);
    QMargins abajo = telefono ? QMargins(24, 26, 24, 26) : QMargins(28, 40, 28, 40);
    abajo += QMargins(zona.left(), 0, zona.right(), zona.bottom());
    acciones_->layout()->setContentsMargins(abajo);

    // On a phone the presentation has a fixed height of 376. Elsewhere its layout's heightForWidth
    // sets the height.
    const int alto = telefono ? kAltoEnTelefono : presentacion_->layout()->heightForWidth(width());
    presentacion_->setGeometry(0, 0, width(), alto);
    // The actions block starts a little above the end of the presentation, over it.
    const int desde = alto - (telefono ? 22 : 24);
    // Example on a phone 800 px tall: desde is 376 − 22 = 354, so the actions take 446 px, or the
    // layout's minimum if that is larger, even past the bottom edge.
    const int minimo = acciones_->layout()->heightForWidth(width());
    acciones_->setGeometry(0, desde, width(), std::max(height() - desde, minimo));
    // Where the blocks overlap, the actions block must be drawn over the presentation.
    acciones_->raise();
}

void BienvenidaPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Read out once, as the screen comes.
    if (aviso_ && !std::exchange(avisado_, true))
        aviso_->setFocus(Qt::OtherFocusReason);
}

void BienvenidaPage::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocar();
}

bool BienvenidaPage::event(QEvent *evento)
{
    // Because colocar places the blocks by hand, a change in their content would otherwise leave
    // their geometry stale.
    if (evento->type() == QEvent::LayoutRequest)
        colocar();
    return QWidget::event(evento);
}

void BienvenidaPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    colores::pintarHero(p, Colores::de(), rect());
}
