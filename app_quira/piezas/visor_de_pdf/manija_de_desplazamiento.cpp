/*
 * Draws a rounded box with the page number and turns a left-button drag into arrastrada signals.
 * The press records where in the box it took hold, each move reports the pointer's y in the parent
 * minus that offset, and the release ends the drag. The widget never moves itself; whoever handles
 * arrastrada places it.
 */
#include "app_quira/piezas/visor_de_pdf/manija_de_desplazamiento.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>

ManijaDeDesplazamiento::ManijaDeDesplazamiento(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kAncho, kAlto);
    setCursor(Qt::SizeVerCursor);
    letra_ = QFont(QStringLiteral("Space Mono"));
    letra_.setPixelSize(11);
    auto *sombra = new QGraphicsDropShadowEffect(this);
    sombra->setColor(QColor(0, 0, 0, 64));
    sombra->setBlurRadius(6);
    sombra->setOffset(0, 0);
    setGraphicsEffect(sombra);
}

void ManijaDeDesplazamiento::setPagina(std::optional<int> pagina)
{
    // An unchanged page causes no repaint and no new accessible name.
    if (pagina == pagina_)
        return;
    pagina_ = pagina;
    setAccessibleName(pagina ? QString::number(*pagina) : QString());
    update();
}

void ManijaDeDesplazamiento::setColores(const ColoresDelVisor &colores)
{
    colores_ = colores;
    update();
}

void ManijaDeDesplazamiento::setLetra(const QFont &letra)
{
    letra_ = letra;
    update();
}

void ManijaDeDesplazamiento::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colores_.borde, 1));
    p.setBrush(colores_.superficie);
    // Inset by half a pixel so that the 1 px border falls on whole pixels rather than blurring
    // across two.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (!pagina_)
        return;
    p.setFont(letra_);
    p.setPen(colores_.textoSegundo);
    p.drawText(rect(), Qt::AlignCenter, QString::number(*pagina_));
}

void ManijaDeDesplazamiento::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // The offset from the box's top: a press 10 px down keeps the pointer 10 px below the top
    // while dragging.
    agarre_ = qRound(e->position().y());
}

void ManijaDeDesplazamiento::mouseMoveEvent(QMouseEvent *e)
{
    if (!agarre_)
        return QWidget::mouseMoveEvent(e);
    // With the pointer at y 300 in the parent and a hold of 10, this emits 290. Moves outside a
    // drag go to QWidget.
    emit arrastrada(qRound(mapToParent(e->position()).y()) - *agarre_);
}

void ManijaDeDesplazamiento::mouseReleaseEvent(QMouseEvent *e)
{
    // Only the left button ends the drag, as only it starts one.
    if (e->button() == Qt::LeftButton)
        agarre_.reset();
    QWidget::mouseReleaseEvent(e);
}
