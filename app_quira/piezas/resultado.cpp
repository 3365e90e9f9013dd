/*
 * Reads outcome texts of rulings and draws them as pills. The resultado functions trim and
 * lower-case a text, then compare it with fixed codes or patterns. Pildora::aspectoDe turns an
 * outcome and its court into a Burbuja::Aspecto, and Burbuja measures and paints that look. A
 * pill's size is fixed at construction from its font metrics, while its Tinta colours are resolved
 * through Colores::de() on every paint. The first Burbuja built installs a factory that gives
 * screen readers the pill's text.
 */
#include "app_quira/piezas/resultado.h"

#include "app_quira/formato/formato.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/tema/letra.h"
#include "app_services/common/expresion_ecma.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace resultado {

bool esSinFondo(const QString &texto)
{
    const QString t = texto.trimmed().toLower();
    // Both sides are compared after trimming and lower-casing, so spacing and case make no
    // difference.
    return t == u"sin pronunciamiento sobre el fondo" || t == u"sin-fondo";
}

bool noConsta(const std::optional<QString> &texto)
{
    // The text is trimmed before both checks, so "  No-Consta " also counts as nothing recorded.
    return !texto || texto->trimmed().isEmpty() || texto->trimmed().toLower() == u"no-consta";
}

std::optional<QString> sentidoDeLaCelda(const QString &texto)
{
    // The patterns are compiled once per process and then shared by every call.
    static const QRegularExpression parcial = expresion_ecma::compilar(QStringLiteral("^parcialmente\\b"));
    static const QRegularExpression mal = expresion_ecma::compilar(QStringLiteral(
        "^(sin lugar|rechazad[ao]|no casad?[ao]|no casa|desechad[ao]|improcedente|inadmitid[ao]|inadmisible)$"));
    static const QRegularExpression bien =
        expresion_ecma::compilar(QStringLiteral("^(con lugar|aceptad[ao]|casad[ao]|casa|procedente|admitid[ao])$"));
    // Bold markers `**` are stripped before matching, so "**Con lugar**" reads as "con lugar" and
    // gives "bien".
    const QString t = QString(texto).remove(QStringLiteral("**")).trimmed().toLower();
    // "parcialmente" only has to start the text, while the other two patterns must match all of
    // it: "parcialmente con lugar" is "medio", but "con lugar en parte" matches nothing.
    if (parcial.match(t).hasMatch())
        return QStringLiteral("medio");
    if (mal.match(t).hasMatch())
        return QStringLiteral("mal");
    if (bien.match(t).hasMatch())
        return QStringLiteral("bien");
    return std::nullopt;
}

} // namespace resultado

namespace {

// The side padding around the text, used both for the pill's width and for the text's rectangle
// when painting.
constexpr int kAcross = 9;

// Screen readers read a pill as the text it shows.
class BurbujaAccesible : public QAccessibleWidget
{
public:
    explicit BurbujaAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // Only the name is replaced; every other text comes from the default widget interface.
        if (t == QAccessible::Name)
            return static_cast<const Burbuja *>(widget())->texto();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    // Qt asks the factories with each class name up the object's meta-object chain, so BurbujaGris
    // and Pildora also reach this match.
    if (clase == QLatin1String("Burbuja") && objeto && objeto->isWidgetType())
        return new BurbujaAccesible(static_cast<QWidget *>(objeto));
    return nullptr;
}

} // namespace

Burbuja::Burbuja(const Aspecto &aspecto, QWidget *parent) : QWidget(parent), aspecto_(aspecto)
{
    // A function-local static runs its initialiser once, so the factory is installed by the first
    // pill only; the comma expression just gives the static a value.
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
    const Estilo estilo = Letra::manrope(aspecto_.tamano, {.peso = aspecto_.peso});
    fuente_ = estilo.fuente;
    const QFontMetricsF m(fuente_);
    // The width is the text's advance plus the side padding twice, and the height is the line
    // spacing plus `vertical` twice; e.g. an advance of 40.3 gives 41 + 18 = 59 pixels across.
    tamano_ = QSize(int(std::ceil(m.horizontalAdvance(aspecto_.texto))) + 2 * kAcross,
                    int(std::ceil(estilo.interlineado())) + 2 * aspecto_.vertical);
    // Together with minimumSizeHint returning sizeHint, this keeps a pill from ever stretching or
    // shrinking in a layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Burbuja::sizeHint() const
{
    return tamano_;
}

void Burbuja::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja(rect());
    // A radius of half the height turns both ends into semicircles.
    const Esquinas estadio = Esquinas::todas(caja.height() / 2);
    if (aspecto_.fondo) {
        p.setPen(Qt::NoPen);
        p.setBrush(aspecto_.fondo->en(c));
        p.drawPath(estadio.forma(caja));
    }
    if (aspecto_.borde) {
        QPen pluma(aspecto_.borde->en(c), 1);
        if (aspecto_.discontinuo) {
            // 3 drawn and 3 left out along the outline, from its start.
            pluma.setDashPattern({3, 3});
            pluma.setCapStyle(Qt::FlatCap);
        }
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        // The one-pixel pen is drawn half a pixel in, so the whole line falls inside the widget;
        // the radius is taken from the inset height so the ends stay round.
        const QRectF dentro = caja.adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawPath(Esquinas::todas(dentro.height() / 2).forma(dentro));
    }
    p.setFont(fuente_);
    p.setPen(aspecto_.color.en(c));
    // The text is centred within the box minus its side padding.
    p.drawText(caja.adjusted(kAcross, 0, -kAcross, 0), Qt::AlignCenter | Qt::TextSingleLine, aspecto_.texto);
}

BurbujaGris::BurbujaGris(const QString &texto, qreal tamano, QWidget *parent)
    : Burbuja(aspectoDe(texto, tamano), parent)
{
}

Burbuja::Aspecto BurbujaGris::aspectoDe(const QString &texto, qreal tamano)
{
    return {.texto = texto, .color = &Colores::textoCuerpo, .tamano = tamano, .fondo = Tinta(&Colores::linea)};
}

Pildora::Pildora(const std::optional<QString> &resultado, const std::optional<QString> &rotulo, De de, qreal tamano,
                 QWidget *parent)
    : Burbuja(aspectoDe(resultado, rotulo, de, tamano), parent)
{
}

Burbuja::Aspecto Pildora::aspectoDe(const std::optional<QString> &resultado, const std::optional<QString> &rotulo,
                                    De de, qreal tamano)
{
    // This is tested first: the branches below dereference `resultado`, which noConsta has already
    // found present.
    if (resultado::noConsta(resultado))
        return {.texto = QStringLiteral("No consta"), .color = &Colores::textoTenue, .tamano = tamano,
                .borde = Tinta(&Colores::borde), .discontinuo = true, .peso = 500};
    const QString mostrado =
        formato::conMayuscula(rotulo && !rotulo->trimmed().isEmpty() ? *rotulo : resultado.value_or(QString()));
    const auto conBorde = [&](QColor Colores::*color, const QString &texto) {
        return Aspecto{.texto = texto, .color = color, .tamano = tamano, .borde = Tinta(&Colores::borde),
                       .vertical = 2};
    };
    // The court flags are tested in this order, so with several set the first one here decides.
    if (de.apelacion)
        return conBorde(&Colores::naranja, mostrado);
    if (de.casacion)
        return conBorde(&Colores::violeta, mostrado);
    // A constitutional outcome shows the raw outcome text, ignoring `rotulo` and capitalisation.
    if (de.constitucional)
        return conBorde(&Colores::textoSegundo, *resultado);
    if (resultado::esSinFondo(*resultado))
        return BurbujaGris::aspectoDe(mostrado, tamano);
    // The prefix is compared case-insensitively but without trimming; any other text is green.
    const bool niega = resultado->toLower().startsWith(u"niega");
    return {.texto = mostrado, .color = niega ? &Colores::rojo : &Colores::verde, .tamano = tamano,
            .fondo = Tinta(&Colores::tinte)};
}
