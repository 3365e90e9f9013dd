/*
 * Draws the wordmark from a one-line `QTextLayout` with two character formats: the first letters
 * in strong text and the last `kAcentuadas` in the accent colour. The layout is built afresh from
 * `Colores::de()` for each `sizeHint` and each paint, so a theme change needs only a repaint. The
 * size policy is fixed and the minimum hint equals the hint, so the widget always takes exactly
 * the text's measured size.
 */
#include "app_quira/marca/logotipo.h"

#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace {

const QString kNombre = QStringLiteral("Quira");
// How many letters at the end of the name take the accent colour.
constexpr int kAcentuadas = 2;

std::unique_ptr<QTextLayout> maqueta(qreal tamano, const Colores &colores)
{
    const Estilo estilo = Letra::manrope(tamano, {.em = -0.03, .peso = 700});
    auto lay = std::make_unique<QTextLayout>(kNombre, estilo.fuente);
    QTextCharFormat fuerte;
    fuerte.setForeground(colores.textoFuerte);
    QTextCharFormat acento;
    acento.setForeground(colores.acento);
    // For "Quira" (5 letters): corte = 5 − 2 = 3, so "Qui" is strong and "ra" is accent.
    const int corte = int(kNombre.size()) - kAcentuadas;
    lay->setFormats({{0, corte, fuerte}, {corte, kAcentuadas, acento}});
    lay->beginLayout();
    // A single line with no width set is never wrapped, so `lineAt(0)` holds the whole name.
    lay->createLine();
    lay->endLayout();
    return lay;
}

} // namespace

Logotipo::Logotipo(qreal tamano, QWidget *parent) : QWidget(parent), tamano_(tamano)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Screen readers announce the name, since the widget only paints it.
    setAccessibleName(kNombre);
}

QSize Logotipo::sizeHint() const
{
    const auto lay = maqueta(tamano_, Colores::de());
    const QTextLine linea = lay->lineAt(0);
    // Rounded up so a fractional width such as 61.3 gives 62 and the last letter is never clipped.
    return QSize(int(std::ceil(linea.naturalTextWidth())), int(std::ceil(linea.height())));
}

void Logotipo::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    maqueta(tamano_, Colores::de())->draw(&pintor, QPointF());
}
