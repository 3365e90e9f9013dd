#include "app_quira/piezas/texto_acotado.h"

#include "app_quira/piezas/seleccion.h"
#include "app_quira/tema/tema.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCache>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

// The colours a part of a text may take from the theme, by their place here, which a
// format keeps in this property.
constexpr int kColorDelTema = QTextFormat::UserProperty + 1;
QColor Colores::*const kColoresDelTema[] = {&Colores::textoFuerte, &Colores::textoSegundo, &Colores::textoCuerpo,
                                            &Colores::textoApagado, &Colores::textoTenue,  &Colores::acento,
                                            &Colores::oro,          &Colores::verde,       &Colores::rojo,
                                            &Colores::violeta,      &Colores::azul,        &Colores::naranja};

// Screen readers read the whole text, also where the screen shows it cut.
class TextoAccesible : public QAccessibleWidget
{
public:
    explicit TextoAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TextoAcotado *>(widget())->texto();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("TextoAcotado") && objeto && objeto->isWidgetType())
        return new TextoAccesible(static_cast<QWidget *>(objeto));
    return nullptr;
}

// Wide enough for no line of a text to wrap.
constexpr int kSinLimite = 1 << 20;

// The widest run of a text that no line may break: laid out at no width, each line
// holds one.
qreal corridaMasAncha(const QString &texto, const QFont &fuente, const QList<QTextLayout::FormatRange> &formatos)
{
    QTextLayout capa(QString(texto).replace(QLatin1Char('\n'), QChar::LineSeparator), fuente);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    capa.setTextOption(opcion);
    capa.setFormats(formatos);
    qreal ancho = 0;
    capa.beginLayout();
    for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine()) {
        l.setLineWidth(0);
        ancho = std::max(ancho, l.naturalTextWidth());
    }
    capa.endLayout();
    return ancho;
}

} // namespace

struct TextoAcotado::Maqueta
{
    int ancho = -1;
    // Laid out where no line wraps, each line starting at the left edge, it is also the
    // layout at any width from its widest line up.
    std::optional<int> desde;
    QString texto;
    QTextLayout cuerpo;
    // The last line shown, with its ellipsis, when the text is cut.
    std::unique_ptr<QTextLayout> cola;
    int visibles = 0;
    // Where the shown text ends: the whole text, or the cut before the ellipsis.
    int fin = 0;
    bool desborda = false;
    int alto = 0;

    bool sirveA(int a) const { return a == ancho || (desde && a >= *desde); }
};

// What a text laid out where no line wraps gives: its widest line and its height
// there, and the layout itself when that serves wider widths too.
struct TextoAcotado::Natural
{
    QSize sinPartir;
    std::shared_ptr<const Maqueta> maqueta;
};

namespace {

// A text in a style, as laid out: what gives the same layout.
struct ClaveNatural
{
    QString texto;
    QFont fuente;
    qreal interlineado;
    int alineacion;
    int maximo;
    QList<QTextLayout::FormatRange> formatos;

    bool operator==(const ClaveNatural &) const = default;
};

size_t qHash(const ClaveNatural &c, size_t semilla = 0)
{
    return qHashMulti(semilla, c.texto, c.fuente, c.interlineado, c.alineacion, c.maximo, c.formatos.size());
}

} // namespace

QTextCharFormat enColorDelTema(QColor Colores::*color, QTextCharFormat formato)
{
    const auto *fin = std::end(kColoresDelTema);
    const auto *cual = std::find(std::begin(kColoresDelTema), fin, color);
    Q_ASSERT(cual != fin);
    formato.setProperty(kColorDelTema, int(cual - std::begin(kColoresDelTema)));
    formato.setForeground(Colores::de().*color);
    return formato;
}

TextoAcotado::TextoAcotado(const QString &texto, const Estilo &estilo, int maximoDeLineas, QWidget *parent)
    : QWidget(parent), texto_(texto), estilo_(estilo), maximo_(std::max(0, maximoDeLineas))
{
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    setFont(estilo_.fuente);
    medirEstilo();
}

TextoAcotado::~TextoAcotado() = default;

void TextoAcotado::medirEstilo()
{
    medidas_ = {estilo_.interlineado(), estilo_.lineaDeBase(), estilo_.anchoDeLosPuntos()};
}

void TextoAcotado::setTexto(const QString &texto, const QList<QTextLayout::FormatRange> &formatos)
{
    if (texto == texto_ && formatos == formatos_)
        return;
    texto_ = texto;
    formatos_ = formatos;
    ancla_ = cursor_ = 0;
    if (!conColoresDelTema_ && std::any_of(formatos_.cbegin(), formatos_.cend(), [](const QTextLayout::FormatRange &f) {
            return f.format.hasProperty(kColorDelTema);
        })) {
        conColoresDelTema_ = true;
        connect(&Tema::actual(), &Tema::cambio, this, &TextoAcotado::recolorear);
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent evento(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&evento);
    }
    cambiado();
}

void TextoAcotado::setEstilo(const Estilo &estilo)
{
    estilo_ = estilo;
    setFont(estilo_.fuente);
    medirEstilo();
    cambiado();
}

void TextoAcotado::setMaximoDeLineas(int maximo)
{
    maximo = std::max(0, maximo);
    if (maximo == maximo_)
        return;
    maximo_ = maximo;
    cambiado();
}

void TextoAcotado::setAlineacion(Qt::Alignment alineacion)
{
    alineacion_ = alineacion & Qt::AlignHorizontal_Mask;
    cambiado();
}

void TextoAcotado::recolorear()
{
    for (QTextLayout::FormatRange &f : formatos_)
        if (f.format.hasProperty(kColorDelTema))
            f.format.setForeground(Colores::de().*kColoresDelTema[f.format.intProperty(kColorDelTema)]);
    cambiado();
}

void TextoAcotado::cambiado()
{
    actual_.reset();
    ultima_.reset();
    alturas_.olvidar();
    natural_.reset();
    sinPartir_.reset();
    corridaMasAncha_.reset();
    updateGeometry();
    update();
    // Measured once the change has been laid out, however many changes came first.
    if (!medidaPendiente_) {
        medidaPendiente_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                medidaPendiente_ = false;
                medir();
            },
            Qt::QueuedConnection);
    }
}

void TextoAcotado::medir()
{
    if (!conAncho_)
        return;
    // Without a limit nothing is cut: no layout to ask for.
    const bool desborda = maximo_ > 0 && maqueta().desborda;
    if (desborda == desborda_)
        return;
    desborda_ = desborda;
    emit desbordaCambio(desborda_);
}

void TextoAcotado::resizeEvent(QResizeEvent *)
{
    conAncho_ = true;
    medir();
}

const TextoAcotado::Maqueta &TextoAcotado::maqueta() const
{
    if (!actual_ || !actual_->sirveA(width())) {
        if (ultima_ && ultima_->sirveA(width()))
            actual_ = std::move(ultima_);
        else
            actual_ = armar(width());
    }
    return *actual_;
}

std::unique_ptr<TextoAcotado::Maqueta> TextoAcotado::armar(int ancho, bool todas) const
{
    auto m = std::make_unique<Maqueta>();
    m->ancho = ancho;
    // A line break of the text is a forced break of the layout (same length: the
    // formats keep their positions).
    m->texto = texto_;
    m->texto.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextOption opcion(alineacion_);
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m->cuerpo.setText(m->texto);
    m->cuerpo.setFont(estilo_.fuente);
    m->cuerpo.setTextOption(opcion);
    m->cuerpo.setFormats(formatos_);
    m->cuerpo.setCacheEnabled(true);

    const qreal alto = medidas_.interlineado;
    const qreal base = medidas_.base;
    int n = 0;
    m->cuerpo.beginLayout();
    for (;;) {
        QTextLine linea = m->cuerpo.createLine();
        if (!linea.isValid())
            break;
        linea.setLineWidth(ancho);
        linea.setPosition(QPointF(0, n * alto + base - linea.ascent()));
        ++n;
        // One line past the limit is enough to know that the text does not fit.
        if (!todas && maximo_ > 0 && n > maximo_)
            break;
    }
    m->cuerpo.endLayout();

    m->desborda = maximo_ > 0 && n > maximo_;
    m->visibles = m->desborda ? maximo_ : n;
    m->alto = int(std::ceil(m->visibles * alto));
    m->fin = int(m->texto.size());
    if (!m->desborda)
        return m;

    // The last line shown, cut where the ellipsis fits after it.
    const QTextLine ultima = m->cuerpo.lineAt(maximo_ - 1);
    const int inicio = ultima.textStart();
    int fin = inicio + ultima.textLength();
    while (fin > inicio && m->texto.at(fin - 1).isSpace())
        --fin;
    const qreal x0 = ultima.cursorToX(inicio);
    const qreal cabe = ancho - medidas_.puntos;
    int corte = fin;
    if (ultima.cursorToX(fin) - x0 > cabe) {
        corte = std::min(fin, ultima.xToCursor(x0 + cabe, QTextLine::CursorBetweenCharacters));
        while (corte > inicio && ultima.cursorToX(corte) - x0 > cabe)
            corte = m->cuerpo.previousCursorPosition(corte);
    }
    while (corte > inicio && m->texto.at(corte - 1).isSpace())
        --corte;
    m->fin = corte;

    // The formats of the kept part; the ellipsis takes the one of the letter before it.
    QList<QTextLayout::FormatRange> formatos;
    for (const QTextLayout::FormatRange &f : formatos_) {
        const int desde = std::max(f.start, inicio);
        int hasta = std::min(f.start + f.length, corte);
        if (corte > inicio && f.start <= corte - 1 && corte - 1 < f.start + f.length)
            hasta = corte + 1;
        if (hasta > desde)
            formatos.append({desde - inicio, hasta - desde, f.format});
    }
    opcion.setWrapMode(QTextOption::NoWrap);
    m->cola = std::make_unique<QTextLayout>(m->texto.mid(inicio, corte - inicio) + Estilo::kPuntos, estilo_.fuente);
    m->cola->setTextOption(opcion);
    m->cola->setFormats(formatos);
    m->cola->beginLayout();
    QTextLine linea = m->cola->createLine();
    linea.setLineWidth(ancho);
    linea.setPosition(QPointF(0, (maximo_ - 1) * alto + base - linea.ascent()));
    m->cola->endLayout();
    return m;
}

QStringList TextoAcotado::lineasMostradas() const
{
    const Maqueta &m = maqueta();
    QStringList r;
    const int enteras = m.desborda ? m.visibles - 1 : m.visibles;
    for (int i = 0; i < enteras; ++i) {
        const QTextLine linea = m.cuerpo.lineAt(i);
        QString texto = m.texto.mid(linea.textStart(), linea.textLength());
        while (!texto.isEmpty() && texto.back().isSpace())
            texto.chop(1);
        r.append(texto);
    }
    if (m.cola)
        r.append(m.cola->text());
    return r;
}

int TextoAcotado::anchoSinPartir() const
{
    if (!corridaMasAncha_)
        corridaMasAncha_ = int(std::ceil(corridaMasAncha(texto_, estilo_.fuente, formatos_)));
    return *corridaMasAncha_;
}

int TextoAcotado::heightForWidth(int ancho) const
{
    // Layouts ask at the width they offer; a text limited in width wraps at its limit.
    ancho = std::min(ancho, maximumWidth());
    if (actual_ && actual_->sirveA(ancho))
        return actual_->alto;
    // As wide as its widest line or wider, no line wraps.
    if (sinPartir_ && ancho >= sinPartir_->width())
        return sinPartir_->height();
    if (const auto alto = alturas_.de(ancho))
        return *alto;
    std::unique_ptr<Maqueta> m = armar(ancho);
    const int alto = m->alto;
    alturas_.recordar(ancho, alto);
    // The width a layout asks last is most often the one it gives.
    (ancho == width() ? actual_ : ultima_) = std::move(m);
    return alto;
}

QSize TextoAcotado::sizeHint() const
{
    if (!natural_) {
        const Natural n = natural();
        sinPartir_ = n.sinPartir;
        natural_ = QSize(sinPartir_->width(), heightForWidth(sinPartir_->width()));
        // The layout that the widget's width makes once that is as wide as its widest
        // line, as most often: kept, it is not made a second time to be drawn.
        if (n.maqueta && (!actual_ || !actual_->sirveA(width())))
            actual_ = n.maqueta;
    }
    return *natural_;
}

TextoAcotado::Natural TextoAcotado::natural() const
{
    // The same few texts in the same few styles come back on every screen and every
    // visit (labels, chips, buttons, dates): each is shaped once. Emptied before the
    // application goes, as its layouts hold the application's fonts.
    static QCache<ClaveNatural, Natural> conocidas(100000);
    static const bool vaciar = (qAddPostRoutine([] { conocidas.clear(); }), true);
    Q_UNUSED(vaciar);
    ClaveNatural clave{texto_, estilo_.fuente, medidas_.interlineado, int(alineacion_), maximo_, formatos_};
    if (const Natural *n = conocidas.object(clave))
        return *n;

    // Every line of the text laid out where none wraps: the widest is the natural
    // width, and the height there is the height at that width.
    std::unique_ptr<Maqueta> m = armar(kSinLimite, true);
    qreal ancho = 0;
    bool alBorde = true;
    for (int i = 0; i < m->cuerpo.lineCount(); ++i) {
        const QTextLine linea = m->cuerpo.lineAt(i);
        ancho = std::max(ancho, linea.naturalTextWidth());
        alBorde = alBorde && linea.naturalTextRect().left() == 0;
    }
    Natural n{QSize(int(std::ceil(ancho)), m->alto), nullptr};
    // Whole and drawn from the left edge, it is the layout at any width from its
    // widest line up.
    if (!m->desborda && alBorde) {
        m->desde = n.sinPartir.width();
        n.maqueta = std::move(m);
    }
    const qsizetype costo = texto_.size() + 1;
    conocidas.insert(std::move(clave), new Natural(n), costo);
    return n;
}

QSize TextoAcotado::minimumSizeHint() const
{
    const int puntos = int(std::ceil(medidas_.puntos));
    return QSize(std::min(sizeHint().width(), puntos), int(std::ceil(medidas_.interlineado)));
}

void TextoAcotado::paintEvent(QPaintEvent *)
{
    const Maqueta &m = maqueta();
    QPainter pintor(this);
    if (ancla_ != cursor_) {
        const int a = std::min(ancla_, cursor_), b = std::max(ancla_, cursor_);
        const qreal alto = medidas_.interlineado;
        for (int i = 0; i < m.visibles; ++i) {
            const QTextLine linea = m.cuerpo.lineAt(i);
            const int desde = std::max(a, linea.textStart());
            const int hasta = std::min({b, linea.textStart() + linea.textLength(), m.fin});
            if (desde >= hasta)
                continue;
            const qreal x1 = linea.cursorToX(desde), x2 = linea.cursorToX(hasta);
            pintor.fillRect(QRectF(std::min(x1, x2), i * alto, std::abs(x2 - x1), alto),
                            palette().color(QPalette::Highlight));
        }
    }
    pintor.setPen(estilo_.color ? estilo_.color->actual() : palette().color(foregroundRole()));
    const int enteras = m.desborda ? m.visibles - 1 : m.visibles;
    for (int i = 0; i < enteras; ++i)
        m.cuerpo.lineAt(i).draw(&pintor, QPointF());
    if (m.cola)
        m.cola->draw(&pintor, QPointF());
}

int TextoAcotado::posicion(const QPointF &punto) const
{
    const Maqueta &m = maqueta();
    if (m.visibles == 0)
        return 0;
    const int i = std::clamp(int(std::floor(punto.y() / medidas_.interlineado)), 0, m.visibles - 1);
    const int p = m.cuerpo.lineAt(i).xToCursor(punto.x(), QTextLine::CursorBetweenCharacters);
    return std::clamp(p, 0, m.fin);
}

QList<QRectF> TextoAcotado::rectangulos(int desde, int largo) const
{
    const Maqueta &m = maqueta();
    const int hasta = std::min(desde + largo, m.fin);
    QList<QRectF> r;
    for (int i = 0; i < m.visibles; ++i) {
        const QTextLine linea = m.cuerpo.lineAt(i);
        const int a = std::max(desde, linea.textStart());
        const int b = std::min(hasta, linea.textStart() + linea.textLength());
        if (a >= b)
            continue;
        const qreal x1 = linea.cursorToX(a), x2 = linea.cursorToX(b);
        r.append(QRectF(std::min(x1, x2), i * medidas_.interlineado, std::abs(x2 - x1), medidas_.interlineado));
    }
    return r;
}

QString TextoAcotado::seleccionado() const
{
    const int a = std::min(ancla_, cursor_), b = std::max(ancla_, cursor_);
    return texto_.mid(a, b - a);
}

void TextoAcotado::seleccionar(int ancla, int cursor)
{
    const int largo = int(texto_.size());
    ancla_ = std::clamp(ancla, 0, largo);
    cursor_ = std::clamp(cursor, 0, largo);
    update();
}

void TextoAcotado::seleccionarTodo()
{
    seleccionar(0, int(texto_.size()));
}

void TextoAcotado::copiar() const
{
    const QString texto = seleccionado();
    if (!texto.isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}

void TextoAcotado::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton || !seleccion::puedeSeleccionar(this)) {
        evento->ignore();
        return;
    }
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::MouseFocusReason);
    const int p = posicion(evento->position());
    seleccionar(p, p);
}

void TextoAcotado::mouseMoveEvent(QMouseEvent *evento)
{
    if (!(evento->buttons() & Qt::LeftButton) || !seleccion::puedeSeleccionar(this)) {
        evento->ignore();
        return;
    }
    seleccionar(ancla_, posicion(evento->position()));
}

void TextoAcotado::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton || !seleccion::puedeSeleccionar(this)) {
        evento->ignore();
        return;
    }
    // The word under the pointer.
    const int p = posicion(evento->position());
    QTextBoundaryFinder palabras(QTextBoundaryFinder::Word, texto_);
    palabras.setPosition(p);
    const int desde = palabras.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem)
                          ? p
                          : int(palabras.toPreviousBoundary());
    palabras.setPosition(p);
    const int hasta = palabras.boundaryReasons().testFlag(QTextBoundaryFinder::EndOfItem)
                          ? p
                          : int(palabras.toNextBoundary());
    if (desde >= 0 && hasta >= 0)
        seleccionar(desde, hasta);
}

void TextoAcotado::contextMenuEvent(QContextMenuEvent *evento)
{
    if (!seleccion::puedeSeleccionar(this)) {
        evento->ignore();
        return;
    }
    seleccion::menu(this, ancla_ != cursor_, [this] { copiar(); }, [this] { seleccionarTodo(); })
        ->popup(evento->globalPos());
}

void TextoAcotado::keyPressEvent(QKeyEvent *evento)
{
    if (evento == QKeySequence::Copy) {
        copiar();
    } else if (evento == QKeySequence::SelectAll && seleccion::puedeSeleccionar(this)) {
        seleccionarTodo();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void TextoAcotado::focusOutEvent(QFocusEvent *evento)
{
    // One selection at a time; the context menu keeps it.
    if (evento->reason() != Qt::PopupFocusReason)
        seleccionar(0, 0);
    QWidget::focusOutEvent(evento);
}

void TextoAcotado::enterEvent(QEnterEvent *evento)
{
    if (seleccion::puedeSeleccionar(this))
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    QWidget::enterEvent(evento);
}
