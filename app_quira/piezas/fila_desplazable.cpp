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
    QList<foco::EnLaFila> enLaFila;
    for (QWidget *p : piezas)
        enLaFila.append({p});
    poner(enLaFila);
}

void FilaDesplazable::poner(const QList<foco::EnLaFila> &piezas)
{
    auto *fila = static_cast<QHBoxLayout *>(contenido_->layout());
    const QList<foco::EnLaFila> viejas = std::exchange(enLaFila_, piezas);
    piezas_.clear();
    QWidget *conFoco = QApplication::focusWidget();
    QWidget *piezaConFoco = nullptr; // the old piece that holds the keyboard focus
    for (const foco::EnLaFila &v : viejas) {
        if (conFoco && (v.control == conFoco || v.control->isAncestorOf(conFoco)))
            piezaConFoco = v.control;
        fila->removeWidget(v.control);
    }
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        QWidget *pieza = piezas[i].control;
        piezas_.append(pieza);
        // The row scrolls rather than squeeze a piece below its size: a chip shows its
        // whole label.
        QSizePolicy politica = pieza->sizePolicy();
        politica.setHorizontalPolicy(QSizePolicy::Fixed);
        pieza->setSizePolicy(politica);
        fila->insertWidget(int(i), pieza, 0, Qt::AlignVCenter);
        pieza->installEventFilter(this);
        // Shown now, not once the loop runs, unless hidden on purpose: the keyboard
        // focus may go to one at once.
        if (isVisible() && !pieza->testAttribute(Qt::WA_WState_ExplicitShowHide))
            pieza->show();
    }
    contenido_->adjustSize();
    ajustarAlto();
    // Put once the page was built (chips that came with a result), they would join the
    // end of the window's Tab order, after the list below them: they go where they show.
    foco::trasDe(this, this);
    // The focus goes straight to the piece now in the place of the one that had it, with
    // the ring it showed: hidden, the old one would hand it down the window, through
    // controls a screen reader would say.
    const auto *pulsable = qobject_cast<const Pulsable *>(conFoco);
    foco::relevarEnLaFila(viejas, enLaFila_, piezaConFoco, pulsable && pulsable->muestraElAnillo());
    // Later: the piece whose tap put the new ones may still be running.
    for (const foco::EnLaFila &v : viejas) {
        v.control->hide();
        v.control->deleteLater();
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
