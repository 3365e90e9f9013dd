#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"

#include "app_quira/piezas/anillo_de_foco.h"
#include "app_quira/piezas/barras_finas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rueda_de_lado.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/piezas/texto_de_quira/objetos_en_linea.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

// The text of `marco` as a screen reader reads it: each paragraph on a line, a table
// row by row with its cells joined by commas, a pill as its words.
QString textoParaLeer(const QTextFrame *marco)
{
    QStringList lineas;
    const auto anadir = [&lineas](QTextCursor tramo) {
        if (const QString t = objetos_en_linea::textoPlano(tramo).simplified(); !t.isEmpty())
            lineas.append(t);
    };
    for (auto it = marco->begin(); !it.atEnd(); ++it) {
        if (const QTextBlock b = it.currentBlock(); b.isValid()) {
            QTextCursor tramo(b);
            tramo.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            anadir(tramo);
        } else if (const auto *tabla = qobject_cast<const QTextTable *>(it.currentFrame())) {
            for (int f = 0; f < tabla->rows(); ++f) {
                QStringList celdas;
                for (int c = 0; c < tabla->columns(); ++c) {
                    const QTextTableCell celda = tabla->cellAt(f, c);
                    if (celda.row() != f || celda.column() != c) // the rest of a spanning cell
                        continue;
                    QTextCursor tramo = celda.firstCursorPosition();
                    tramo.setPosition(celda.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    if (const QString t = objetos_en_linea::textoPlano(tramo).simplified(); !t.isEmpty())
                        celdas.append(t);
                }
                if (!celdas.isEmpty())
                    lineas.append(celdas.join(QStringLiteral(", ")));
            }
        } else if (it.currentFrame()) {
            if (const QString t = textoParaLeer(it.currentFrame()); !t.isEmpty())
                lineas.append(t);
        }
    }
    return lineas.join(u'\n');
}

} // namespace

BloqueDeTexto::BloqueDeTexto(Ancho ancho, QWidget *parent) : QTextBrowser(parent), ancho_(ancho)
{
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(ancho == Ancho::delBloque ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setLineWrapMode(ancho == Ancho::delBloque ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The links' controls are the Tab stops; the text takes the focus from a click.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    document()->setUndoRedoEnabled(false);
    objetos_en_linea::registrar(document());
    if (ancho != Ancho::delBloque) {
        barras_finas::poner(this);
        rueda_de_lado::poner(this);
        anillo_ = new AnilloDeFoco(this);
        connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &BloqueDeTexto::pararElTabulador);
    }

    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        const auto i = indiceDe(url);
        if (i && *i < destinos_.size())
            emit abrir(destinos_.at(*i));
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &BloqueDeTexto::colocarLosEnlaces);
    // The document is laid out again when it likes (a new width, a new font).
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &BloqueDeTexto::colocarLosEnlaces, Qt::QueuedConnection);
}

QString BloqueDeTexto::href(int indice)
{
    return QStringLiteral("#d") + QString::number(indice);
}

std::optional<int> BloqueDeTexto::indiceDe(const QUrl &href)
{
    const QString f = href.toString();
    if (!f.startsWith(u"#d"))
        return std::nullopt;
    bool ok = false;
    const int i = f.mid(2).toInt(&ok);
    return ok && i >= 0 ? std::optional<int>(i) : std::nullopt;
}

void BloqueDeTexto::cambiado(const QList<lo_leido::Destino> &destinos)
{
    destinos_ = destinos;
    // The widget's own cursor moved along with the text written before it.
    setTextCursor(QTextCursor(document()));
    horizontalScrollBar()->setValue(0);
    // One control for each link: its fragments in a row with the same target.
    tramos_.clear();
    QList<EnlacesSobreElTexto::Enlace> enlaces;
    QString anterior;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString href = f.charFormat().isAnchor() ? f.charFormat().anchorHref() : QString();
            const QString texto = f.text().replace(QChar::LineSeparator, u' ');
            if (!href.isEmpty() && href == anterior && !tramos_.isEmpty() && tramos_.last().second == f.position()) {
                tramos_.last().second = f.position() + f.length();
                enlaces.last().texto += texto;
            } else if (const auto i = indiceDe(QUrl(href)); i && *i < destinos_.size()) {
                tramos_.append({f.position(), f.position() + f.length()});
                enlaces.append({texto, [this, d = destinos_.at(*i)] { emit abrir(d); }});
            }
            anterior = href;
        }
    enlaces_.poner(enlaces);
    for (Pulsable *p : enlaces_.controles())
        p->installEventFilter(this);
    if (ancho_ != Ancho::delBloque) {
        // What is cut at the block's edge is heard all the same.
        if (const QString nombre = textoParaLeer(document()->rootFrame()); nombre != accessibleName())
            setAccessibleName(nombre);
    }
    alturas_.olvidar();
    updateGeometry();
    colocarLosEnlaces();
}

bool BloqueDeTexto::muestraElAnillo() const
{
    return anillo_ && !anillo_->isHidden();
}

void BloqueDeTexto::pararElTabulador()
{
    // Left to the pointer alone, what lies past the edge could not be read by keyboard.
    setFocusPolicy(horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum() ? Qt::StrongFocus
                                                                                         : Qt::ClickFocus);
}

void BloqueDeTexto::colocarLosEnlaces()
{
    if (tramos_.isEmpty())
        return;
    QAbstractTextDocumentLayout *maqueta = document()->documentLayout();
    const QPoint origen = viewport()->geometry().topLeft()
                          - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (qsizetype i = 0; i < tramos_.size(); ++i) {
        const auto [desde, hasta] = tramos_.at(i);
        const QTextBlock b = document()->findBlock(desde);
        const QRectF delBloque = maqueta->blockBoundingRect(b); // lays the block out first
        const QTextLayout *capa = b.layout();
        const QTextLine linea = capa ? capa->lineForTextPosition(desde - b.position()) : QTextLine();
        if (!linea.isValid()) {
            enlaces_.colocar(i, std::nullopt);
            continue;
        }
        const int fin = std::min(hasta - b.position(), linea.textStart() + linea.textLength());
        const qreal x1 = linea.cursorToX(desde - b.position()), x2 = linea.cursorToX(fin);
        const QPointF arriba = delBloque.topLeft() - capa->boundingRect().topLeft();
        const QRectF r(arriba + QPointF(std::min(x1, x2), linea.y()), QSizeF(std::abs(x2 - x1), linea.height()));
        enlaces_.colocar(i, r.toAlignedRect().translated(origen));
    }
}

bool BloqueDeTexto::eventFilter(QObject *objeto, QEvent *evento)
{
    // A link reached by Tab in a table scrolled sideways comes into view.
    if (evento->type() == QEvent::FocusIn && ancho_ != Ancho::delBloque
        && enlaces_.controles().contains(qobject_cast<Pulsable *>(objeto))) {
        const QRect r = static_cast<QWidget *>(objeto)->geometry().translated(-viewport()->geometry().topLeft());
        QScrollBar *barra = horizontalScrollBar();
        if (r.left() < 0)
            barra->setValue(barra->value() + r.left());
        else if (r.right() > viewport()->width())
            barra->setValue(barra->value() + r.right() - viewport()->width());
    }
    return QTextBrowser::eventFilter(objeto, evento);
}

void BloqueDeTexto::setMargenes(const QMargins &margenes)
{
    if (margenes == margenes_)
        return;
    margenes_ = margenes;
    setViewportMargins(margenes);
    alturas_.olvidar();
    updateGeometry();
    colocarLosEnlaces();
}

void BloqueDeTexto::setBarra(std::optional<Tinta> color, int grosor)
{
    barra_ = color;
    grosor_ = grosor;
    update();
}

void BloqueDeTexto::setCaja(Tinta fondo, Tinta borde, qreal radio)
{
    caja_ = Caja{fondo, borde, radio};
    update();
}

bool BloqueDeTexto::event(QEvent *evento)
{
    const bool r = QTextBrowser::event(evento);
    if (evento->type() == QEvent::Paint) {
        QPainter p(this);
        if (caja_) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(caja_->borde.actual(), 1));
            p.setBrush(caja_->fondo.actual());
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), caja_->radio, caja_->radio);
        }
        if (barra_ && grosor_ > 0)
            p.fillRect(QRect(0, 0, grosor_, height()), barra_->actual());
    }
    return r;
}

void BloqueDeTexto::setAnchoDelDocumento(qreal ancho)
{
    if (qFuzzyCompare(document()->textWidth(), ancho))
        return;
    document()->setTextWidth(ancho);
    alturas_.olvidar();
    updateGeometry();
}

qreal BloqueDeTexto::altoDelDocumento(int ancho) const
{
    const qreal util = qMax(0, ancho - margenes_.left() - margenes_.right());
    if (ancho_ != Ancho::delBloque || document()->textWidth() == util)
        return document()->size().height() + margenes_.top() + margenes_.bottom();
    document()->setTextWidth(util);
    const qreal alto = document()->size().height();
    // A layout weighing another width must not leave the text shown laid out at it:
    // its lines would run past the block's edge. A block not placed yet shows nothing,
    // and is laid out again at its width once placed.
    if (ancho != width() && testAttribute(Qt::WA_Resized))
        document()->setTextWidth(viewport()->width());
    return alto + margenes_.top() + margenes_.bottom();
}

int BloqueDeTexto::conLaBarra(qreal alto) const
{
    int r = qCeil(alto);
    if (ancho_ != Ancho::delBloque
        && document()->size().width() > width() - margenes_.left() - margenes_.right() + 0.5)
        r += horizontalScrollBar()->sizeHint().height();
    return r;
}

int BloqueDeTexto::heightForWidth(int ancho) const
{
    // Layouts weighing what their parts would like ask at widths no window gives (the
    // unwrapped width of a title beside the text), and each new width lays the whole
    // text out again: a block is never wider than its window, nor measured wider.
    if (const QWidget *ventana = window(); ventana != this && ventana->testAttribute(Qt::WA_Resized))
        ancho = std::min(ancho, ventana->width());
    std::optional<int> alto = alturas_.de(ancho);
    if (!alto) {
        alto = qCeil(altoDelDocumento(ancho));
        alturas_.recordar(ancho, *alto);
    }
    return conLaBarra(*alto);
}

QSize BloqueDeTexto::sizeHint() const
{
    // Not placed yet, its width is Qt's first guess, narrower than any column.
    const int w = testAttribute(Qt::WA_Resized) && width() > 0 ? width() : 400;
    return {w, heightForWidth(w)};
}

QSize BloqueDeTexto::minimumSizeHint() const
{
    return {0, 0};
}

void BloqueDeTexto::resizeEvent(QResizeEvent *evento)
{
    // A layout most often measures a block last at the width it then gives it, and Qt
    // would lay the whole text out again for that new width: laid out there already,
    // the block lets Qt see a resize of the same width.
    if (ancho_ == Ancho::delBloque && evento->size().width() != evento->oldSize().width()
        && document()->textWidth() == viewport()->width()) {
        QResizeEvent mismoAncho(evento->size(), QSize(evento->size().width(), evento->oldSize().height()));
        QTextBrowser::resizeEvent(&mismoAncho);
    } else {
        QTextBrowser::resizeEvent(evento);
    }
    if (ancho_ != Ancho::delBloque && evento->size().width() != evento->oldSize().width())
        emit anchoCambiado(width());
    if (heightForWidth(width()) != height())
        updateGeometry();
    colocarLosEnlaces();
}

void BloqueDeTexto::contextMenuEvent(QContextMenuEvent *evento)
{
    seleccion::menu(
        this, textCursor().hasSelection(), [this] { copy(); }, [this] { selectAll(); })
        ->popup(evento->globalPos());
}

void BloqueDeTexto::wheelEvent(QWheelEvent *evento)
{
    // The page scrolls, not the block (a block wider than its room takes its sideways
    // turns before they come here).
    evento->ignore();
}

void BloqueDeTexto::keyPressEvent(QKeyEvent *evento)
{
    if (ancho_ != Ancho::delBloque) {
        // Left and Right scroll it (the view's own keys), Home and End go to its edges;
        // up and down are the page's, which scrolls.
        switch (evento->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
            if (evento->modifiers() != Qt::NoModifier)
                break;
            horizontalScrollBar()->triggerAction(evento->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                                : QAbstractSlider::SliderToMaximum);
            evento->accept();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Space:
            evento->ignore();
            return;
        default:
            break;
        }
    }
    QTextBrowser::keyPressEvent(evento);
}

QVariant BloqueDeTexto::inputMethodQuery(Qt::InputMethodQuery consulta) const
{
    // Where the focus is, for a view that brings it into sight: the whole of a block that
    // is one stop, not the line of its text cursor.
    if (consulta == Qt::ImCursorRectangle && ancho_ != Ancho::delBloque)
        return rect();
    return QTextBrowser::inputMethodQuery(consulta);
}

QMimeData *BloqueDeTexto::createMimeDataFromSelection() const
{
    auto *datos = new QMimeData;
    datos->setText(objetos_en_linea::textoPlano(textCursor()));
    return datos;
}
