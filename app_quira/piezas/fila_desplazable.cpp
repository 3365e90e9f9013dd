#include "app_quira/piezas/fila_desplazable.h"

#include "app_quira/piezas/barras_finas.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rueda_de_lado.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

FilaDesplazable::FilaDesplazable(int separacion, QWidget *parent)
    : QWidget(parent), separacion_(separacion), vista_(new QScrollArea), contenido_(new QWidget)
{
    auto *fila = capas::fila(contenido_, separacion_);
    fila->addStretch(1);
    contenido_->setAutoFillBackground(false);

    vista_->setFrameShape(QFrame::NoFrame);
    vista_->setWidgetResizable(true);
    vista_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vista_->setFocusPolicy(Qt::NoFocus);
    vista_->setWidget(contenido_);
    // setWidget turns the content's filling back on; the row lies on its parent's colour.
    contenido_->setAutoFillBackground(false);
    vista_->viewport()->setAutoFillBackground(false);
    vista_->setAutoFillBackground(false);
    barras_finas::poner(vista_);
    rueda_de_lado::poner(vista_);
    vista_->horizontalScrollBar()->installEventFilter(this);

    capas::columna(this)->addWidget(vista_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ajustarAlto();
}

void FilaDesplazable::poner(const QList<QWidget *> &piezas)
{
    auto *fila = static_cast<QHBoxLayout *>(contenido_->layout());
    const QList<QWidget *> viejas = std::exchange(piezas_, piezas);
    QWidget *conFoco = QApplication::focusWidget();
    qsizetype lugar = -1; // of the piece that holds the keyboard focus
    for (qsizetype i = 0; i < viejas.size(); ++i) {
        if (conFoco && (viejas[i] == conFoco || viejas[i]->isAncestorOf(conFoco)))
            lugar = i;
        fila->removeWidget(viejas[i]);
    }
    for (qsizetype i = 0; i < piezas_.size(); ++i) {
        // The row scrolls rather than squeeze a piece below its size: a chip shows its
        // whole label.
        QSizePolicy politica = piezas_[i]->sizePolicy();
        politica.setHorizontalPolicy(QSizePolicy::Fixed);
        piezas_[i]->setSizePolicy(politica);
        fila->insertWidget(int(i), piezas_[i], 0, Qt::AlignVCenter);
        piezas_[i]->installEventFilter(this);
        // Shown now, not once the loop runs, unless hidden on purpose: the keyboard
        // focus may go to one at once.
        if (isVisible() && !piezas_[i]->testAttribute(Qt::WA_WState_ExplicitShowHide))
            piezas_[i]->show();
    }
    contenido_->adjustSize();
    ajustarAlto();
    // Put once the page was built (chips that came with a result), they would join the
    // end of the window's Tab order, after the list below them: they go where they show.
    foco::trasDe(this, this);
    // The focus goes straight to the piece now in the place of the one that had it (the
    // last, when there are fewer), with the ring it showed: hidden, the old one would
    // hand it down the window, through controls a screen reader would say.
    if (lugar >= 0 && !piezas_.isEmpty()) {
        QWidget *sucesor = piezas_[std::min(lugar, piezas_.size() - 1)];
        sucesor->show(); // now, not from the event loop, to take the focus
        const auto *pulsable = qobject_cast<const Pulsable *>(conFoco);
        sucesor->setFocus(pulsable && pulsable->muestraElAnillo() ? Qt::TabFocusReason : Qt::MouseFocusReason);
    }
    // Later: the piece whose tap put the new ones may still be running.
    for (QWidget *p : viejas) {
        p->hide();
        p->deleteLater();
    }
}

void FilaDesplazable::mostrar(QWidget *pieza)
{
    vista_->ensureWidgetVisible(pieza, 0, 0);
}

bool FilaDesplazable::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && piezas_.contains(objeto))
        mostrar(static_cast<QWidget *>(objeto));
    else if ((evento->type() == QEvent::Show || evento->type() == QEvent::Hide)
             && objeto == vista_->horizontalScrollBar())
        // The bar comes and goes with the room: the row makes room for it below.
        QTimer::singleShot(0, this, &FilaDesplazable::ajustarAlto);
    else if (evento->type() == QEvent::LayoutRequest || evento->type() == QEvent::Resize)
        ajustarAlto();
    return false;
}

void FilaDesplazable::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ajustarAlto();
}

void FilaDesplazable::ajustarAlto()
{
    const QScrollBar *barra = vista_->horizontalScrollBar();
    const int alto = contenido_->sizeHint().height() + (barra->isVisibleTo(vista_) ? barra->sizeHint().height() : 0);
    if (alto != height() || minimumHeight() != alto)
        setFixedHeight(alto);
}
