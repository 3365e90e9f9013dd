#include "app_quira/piezas/lista_con_buscador_fijo.h"

#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/suelta_el_teclado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/tema/tamano.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kSobreLaCabecera = 4;
constexpr int kBajoLaCabecera = 11;
constexpr int kBajoElBuscador = 12;
constexpr int kBajoLaLista = 73; // room for the floating button
constexpr qreal kBotonAbajo = 13;

} // namespace

ListaConBuscadorFijo::ListaConBuscadorFijo(QWidget *cabecera, QWidget *buscador, QWidget *lista,
                                           std::optional<qreal> anchoMaximo, QWidget *parent)
    : QWidget(parent), vista_(new QScrollArea)
{
    const auto enColumna = [this, anchoMaximo](QWidget *hijo) {
        auto *w = new QWidget;
        columnas_.append(new Columna(hijo, anchoMaximo, w));
        return w;
    };

    auto *contenido = new QWidget;
    auto *capa = new QVBoxLayout(contenido);
    capa->setContentsMargins(0, kSobreLaCabecera, 0, kBajoLaLista);
    capa->setSpacing(0);
    capa->addWidget(enColumna(cabecera));
    capa->addSpacing(kBajoLaCabecera);
    hueco_ = new QWidget;
    capa->addWidget(hueco_);
    vista_de_pagina::preparar(vista_, contenido);

    // The pinned area lives on the view's viewport, beside the scrolling content, so
    // that it stays where it is put.
    fijado_ = enColumna(buscador);
    columnas_.constLast()->setContentsMargins(0, 0, 0, kBajoElBuscador);
    fijado_->setParent(vista_->viewport());
    fijado_->setAutoFillBackground(true); // Colores.fondo: the page's own background
    fijado_->setBackgroundRole(QPalette::Window);
    // The list joins the page after the search area is put on the viewport: the
    // Tab order follows the order widgets join a window in, and goes down the page as
    // it reads, header, search area, list.
    capa->addWidget(enColumna(lista));
    capa->addStretch(1);

    conIrArriba_ = new ConIrArriba(vista_, kBotonAbajo);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(conIrArriba_);

    hueco_->installEventFilter(this);
    fijado_->installEventFilter(this);
    vista_->viewport()->installEventFilter(this);
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ListaConBuscadorFijo::alDesplazar);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { descubrir(ahora); });
    ajustarMargenes();
    tamano::alCambiarLaVentana(this, [this] { ajustarMargenes(); });
}

ListaConBuscadorFijo::~ListaConBuscadorFijo()
{
    // The view is a child that goes after this part of the object.
    vista_->verticalScrollBar()->disconnect(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QWidget *w : {hueco_, fijado_, vista_->viewport()})
        w->removeEventFilter(this);
}

void ListaConBuscadorFijo::ajustarMargenes()
{
    const int m = tamano::margenLateral(this);
    for (QLayout *c : std::as_const(columnas_)) {
        const QMargins antes = c->contentsMargins();
        c->setContentsMargins(m, antes.top(), m, antes.bottom());
    }
}

QRect ListaConBuscadorFijo::zonaDelBuscador() const
{
    return QRect(fijado_->mapTo(this, QPoint(0, 0)), fijado_->size());
}

bool ListaConBuscadorFijo::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type t = evento->type();
    if ((objeto == hueco_ && (t == QEvent::Move || t == QEvent::Resize))
        || (objeto == vista_->viewport() && t == QEvent::Resize)
        || (objeto == fijado_ && t == QEvent::LayoutRequest))
        colocar();
    return QWidget::eventFilter(objeto, evento);
}

void ListaConBuscadorFijo::colocar()
{
    const int ancho = vista_->viewport()->width();
    QLayout *capa = fijado_->layout();
    const int alto = capa->hasHeightForWidth() ? capa->totalHeightForWidth(ancho) : capa->totalSizeHint().height();
    if (hueco_->height() != alto)
        hueco_->setFixedHeight(alto);
    // Where its place has scrolled to, but never above the top of the view.
    const int y = std::max(0, hueco_->y() - vista_->verticalScrollBar()->value());
    fijado_->setGeometry(0, y, ancho, alto);
    fijado_->raise();
}

void ListaConBuscadorFijo::alDesplazar(int valor)
{
    const int antes = anterior_;
    anterior_ = valor;
    colocar();
    // A value cut back because the content shrank is no scroll of the user's.
    if (antes > vista_->verticalScrollBar()->maximum())
        return;
    // What goes away is the typing: a control the keyboard is on (a filter chip just
    // chosen, the page then brought back to its top) keeps the focus, or the next Tab
    // would start over from the window's first control.
    QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco) || !SueltaElTeclado::esCampoDeTexto(foco))
        return;
    // Tab scrolls the control it reaches into sight: that scroll follows the keyboard.
    QWidget *lista = vista_->widget();
    if (lista->isAncestorOf(foco)
        && vista_->viewport()->rect().intersects(QRect(foco->mapTo(vista_->viewport(), QPoint()), foco->size())))
        return;
    foco->clearFocus();
}

void ListaConBuscadorFijo::descubrir(QWidget *foco)
{
    if (!foco || !vista_->widget()->isAncestorOf(foco))
        return;
    // A control reached upwards (Shift+Tab) would be drawn under the pinned search
    // area: the list comes down until it shows below it. The view scrolls it in from
    // below by itself.
    constexpr int kMargen = 12;
    QScrollBar *barra = vista_->verticalScrollBar();
    const int y = foco->mapTo(vista_->widget(), QPoint()).y();
    const int tope = y - fijado_->height() - kMargen;
    if (barra->value() > tope)
        barra->setValue(std::max(0, tope));
}

namespace lista_con_buscador_fijo {

void alPrincipio(QAbstractScrollArea *controlador)
{
    if (controlador)
        controlador->verticalScrollBar()->setValue(0);
}

} // namespace lista_con_buscador_fijo
