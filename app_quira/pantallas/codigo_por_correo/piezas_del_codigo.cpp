/*
 * Builds the pieces of the screen where a code sent by email is typed: the six-cell code box, the
 * status lines under it, the red notice, links, the back row, the title, the lead text, the button
 * and the "ask for another" row. CajaDeCodigo keeps a hidden QLineEdit over its row of cells and
 * paints the cells from that field's text, so typing, pasting and focus all go through the field.
 * EstadoDelCodigo rebuilds its column on each state change from the free helpers `nota`, `linea`
 * and `aviso`. The two `errorDe` overloads turn server messages or a caught exception into the
 * text shown.
 */
#include "app_quira/pantallas/codigo_por_correo/piezas_del_codigo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/tema/tema.h"
#include "app_services/utilities/fallas_de_red.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>

namespace codigo_por_correo {

// Outside the unnamed namespace, so these texts can be named from other files.
const QString kVencido = QStringLiteral("Este código venció: valía una hora. Pide uno nuevo.");
const QString kSinCuenta = QStringLiteral("No hay ninguna cuenta con este correo.");

namespace {

const QString kGeneral = QStringLiteral("No pudimos completarlo. Vuelve a intentarlo en unos minutos.");
// The digit count: the text filter stops at it and paintEvent draws exactly this many cells.
constexpr int kCeldas = 6;
constexpr int kAltoDeFila = 52;
constexpr int kEntreCeldas = 8;

} // namespace

// Joins the non-empty texts with a space; for example "A", "" and "B" give "A B", and no texts or
// only empty ones give kGeneral.
QString errorDe(const QList<Message> &mensajes)
{
    QStringList textos;
    for (const Message &m : mensajes)
        if (!m.text().isEmpty())
            textos.append(m.text());
    return textos.isEmpty() ? kGeneral : textos.join(QLatin1Char(' '));
}

// Rethrows to test the exception's type: only an ApiException with status 429 gets its own text,
// while any other status or exception type falls through to kGeneral.
QString errorDe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.statusCode() == 429)
            return QStringLiteral("Espera un minuto antes de volver a intentarlo.");
    } catch (...) {
    }
    return kGeneral;
}

// A bold span (weight 700, textoSegundo) to place inside TextoConEnlaces paragraphs.
TextoConEnlaces::Tramo fuerte(const QString &texto)
{
    return {.texto = texto, .color = Tinta(&Colores::textoSegundo), .peso = 700};
}

// No margins and no spacing, so the gaps between pieces come only from their explicit addSpacing
// calls.
QVBoxLayout *columnaEn(QWidget *w)
{
    auto *capa = new QVBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    return capa;
}

CajaDeCodigo::CajaDeCodigo(QWidget *parent)
    : QWidget(parent), fila_(new QWidget), campo_(new QLineEdit(fila_))
{
    auto *capa = columnaEn(this);
    capa->addWidget(new TextoAcotado(QStringLiteral("Código"),
                                     Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600})));
    capa->addSpacing(6);
    fila_->setFixedHeight(kAltoDeFila);
    // The filter keeps the field covering the whole row after each resize (see eventFilter).
    fila_->installEventFilter(this);
    capa->addWidget(fila_);
    capa->addSpacing(10);

    // The field lies over the whole row, unseen: the cells show what it holds.
    auto *invisible = new QGraphicsOpacityEffect(campo_);
    invisible->setOpacity(0);
    campo_->setGraphicsEffect(invisible);
    campo_->setFrame(false);
    campo_->setContextMenuPolicy(Qt::NoContextMenu);
    campo_->setInputMethodHints(Qt::ImhDigitsOnly);
    campo_->setAccessibleName(QStringLiteral("Código de 6 dígitos"));
    campo_->installEventFilter(this);
    // Keeps only digits, at most kCeldas of them; pasting "12a-345678" leaves "123456". Only the
    // pass whose text is already clean repaints and emits cambio.
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString &texto) {
        QString digitos;
        for (const QChar c : texto)
            if (c >= u'0' && c <= u'9' && digitos.size() < kCeldas)
                digitos.append(c);
        if (digitos != texto) {
            campo_->setText(digitos); // comes back here once more, already clean
            return;
        }
        update();
        emit cambio();
    });
    // Emits completa on Enter whatever the number of digits.
    connect(campo_, &QLineEdit::returnPressed, this, &CajaDeCodigo::completa);
    // Focusing the box focuses the hidden field, which is what receives keys.
    setFocusProxy(campo_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString CajaDeCodigo::codigo() const
{
    return campo_->text();
}

void CajaDeCodigo::setConFallo(bool conFallo)
{
    conFallo_ = conFallo;
    update();
}

// A failure paints every cell red; otherwise, with focus, the cell where the next digit goes is
// violet, held at the last cell when full: 3 digits mark cell 3, 6 digits mark cell 5.
QColor CajaDeCodigo::bordeDeLaCelda(int i) const
{
    const Colores &c = Colores::de();
    if (conFallo_)
        return c.rojo;
    if (campo_->hasFocus() && i == std::min(int(campo_->text().size()), kCeldas - 1))
        return violetaDeMarca;
    return c.borde;
}

bool CajaDeCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == fila_ && evento->type() == QEvent::Resize)
        campo_->setGeometry(fila_->rect());
    // The cell borders depend on hasFocus, so a focus change needs a repaint.
    if (objeto == campo_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(objeto, evento);
}

void CajaDeCodigo::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect fila = fila_->geometry();
    // Splits the row minus the five gaps evenly; a row 340 wide gives (340 - 40) / 6 = 50 per
    // cell.
    const qreal ancho = (fila.width() - kEntreCeldas * (kCeldas - 1)) / qreal(kCeldas);
    const Estilo estilo = Letra::mono(22, {.peso = 700});
    p.setFont(estilo.fuente);
    const QString texto = campo_->text();
    for (int i = 0; i < kCeldas; ++i) {
        const QRectF celda(fila.left() + i * (ancho + kEntreCeldas), fila.top(), ancho, fila.height());
        const qreal grosor = conFallo_ ? 1.5 : 1;
        p.setPen(QPen(bordeDeLaCelda(i), grosor));
        p.setBrush(c.superficieHundida);
        // Inset by half the pen width so the whole stroke stays inside the cell.
        const qreal m = grosor / 2;
        p.drawRoundedRect(celda.adjusted(m, m, -m, -m), 10, 10);
        if (i < texto.size()) {
            p.setPen(c.textoFuerte);
            p.drawText(celda, Qt::AlignCenter, texto.at(i));
        }
    }
}

EstadoDelCodigo::EstadoDelCodigo(QWidget *parent) : QWidget(parent), capa_(columnaEn(this))
{
    setEstado(Estado::normal());
}

void EstadoDelCodigo::setEstado(const Estado &estado)
{
    // Empties the column first, widgets deleted later and items (spacings too) at once, so each
    // state starts from nothing.
    while (QLayoutItem *viejo = capa_->takeAt(0)) {
        if (viejo->widget())
            viejo->widget()->deleteLater();
        delete viejo;
    }
    switch (estado.tipo) {
    case Estado::Tipo::normal:
        capa_->addWidget(nota(QStringLiteral("Vale una hora y sirve una sola vez. Si no te llega, revisa también "
                                             "la carpeta de correo no deseado."),
                              12));
        capa_->addSpacing(12);
        break;
    case Estado::Tipo::reenviado:
        capa_->addWidget(linea(icono::visto, &Colores::verde,
                               new TextoConEnlaces({{.texto = QStringLiteral("Te enviamos un código nuevo. "
                                                                             "El anterior ya no sirve.")}},
                                                   Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::verde}))));
        break;
    case Estado::Tipo::fallo:
        // The clock icon marks an expired code, the exclamation any other failure.
        capa_->addWidget(aviso({{.texto = estado.mensaje}}, estado.vencido));
        break;
    }
}

QWidget *linea(const QString &icono, Tinta color, TextoConEnlaces *texto)
{
    auto *w = new QWidget;
    auto *fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 0, 0, 12);
    fila->setSpacing(8);
    auto *dibujo = Svg::icono(icono, color, 14);
    dibujo->setObjectName(QStringLiteral("icono"));
    dibujo->setProperty("icono", icono);
    // The icon sits on the first line of the text.
    auto *columna = new QVBoxLayout;
    columna->setContentsMargins(0, 2, 0, 0);
    columna->addWidget(dibujo);
    columna->addStretch(1);
    fila->addLayout(columna);
    fila->addWidget(texto, 1);
    return w;
}

QWidget *aviso(const QList<TextoConEnlaces::Tramo> &texto, bool vencido)
{
    auto *parrafo = new TextoConEnlaces(texto, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::rojo}));
    QWidget *w = linea(vencido ? icono::reloj : icono::exclamacion, &Colores::rojo, parrafo);
    w->setObjectName(QStringLiteral("aviso"));
    // The notice is named by its paragraph's text for assistive tools.
    w->setAccessibleName(parrafo->texto());
    // A live region: the failure is read out as soon as it shows.
    QAccessibleEvent alerta(parrafo, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
    return w;
}

Pulsable *enlace(const QString &texto, std::function<void()> alPulsar)
{
    auto *letrero = new TextoAcotado(texto, Letra::manrope(12.5, {.color = &Colores::acento, .peso = 600}));
    letrero->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *p = new Pulsable(letrero, std::move(alPulsar), texto, Pulsable::kBoton);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    p->setCursor(Qt::PointingHandCursor);
    return p;
}

QWidget *volver(const QString &texto, std::function<void()> alPulsar)
{
    auto *dentro = new QWidget;
    auto *fila = new QHBoxLayout(dentro);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(4);
    fila->addWidget(Svg::icono(icono::chevronIzquierda, &Colores::textoApagado, 14));
    fila->addWidget(new TextoAcotado(texto, Letra::manrope(12.5, {.color = &Colores::textoApagado})));
    dentro->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fila->setAlignment(Qt::AlignVCenter);
    auto *p = new Pulsable(dentro, std::move(alPulsar), texto, Pulsable::kBoton);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    p->setCursor(Qt::PointingHandCursor);
    auto *w = new QWidget;
    auto *capa = columnaEn(w);
    capa->addWidget(p, 0, Qt::AlignLeft);
    capa->addSpacing(6);
    return w;
}

QWidget *titulo(const QString &texto)
{
    auto *w = new QWidget;
    auto *capa = columnaEn(w);
    capa->addWidget(new TextoAcotado(texto, Letra::manrope(21, {.color = &Colores::textoFuerte, .em = -0.02, .peso = 800})));
    capa->addSpacing(6);
    return w;
}

QWidget *bajada(const QList<TextoConEnlaces::Tramo> &trozos)
{
    auto *w = new QWidget;
    auto *capa = columnaEn(w);
    capa->addWidget(new TextoConEnlaces(trozos, Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoApagado})));
    capa->addSpacing(20);
    return w;
}

QWidget *nota(const QString &texto, qreal tamano)
{
    return new TextoAcotado(texto, Letra::manrope(tamano, {.alto = 1.5, .color = &Colores::textoApagado}));
}

Boton::Boton(QWidget *parent)
    : QWidget(parent), boton_(new BotonMagenta(QString(), {}, 12, 15)), opacidad_(new QGraphicsOpacityEffect(this))
{
    columnaEn(this)->addWidget(boton_);
    setGraphicsEffect(opacidad_);
}

void Boton::poner(const QString &texto, std::function<void()> accion)
{
    // With no action the button is drawn at half opacity.
    opacidad_->setOpacity(accion ? 1 : 0.5);
    boton_->setTexto(texto);
    boton_->setOnTap(std::move(accion));
}

PedirOtro::PedirOtro(QWidget *parent)
    : QWidget(parent)
{
    auto *flujo = new Flujo(8, 0, Qt::AlignVCenter, this);
    texto_ = new TextoAcotado(QStringLiteral("¿No te llegó?"), Letra::manrope(12.5, {.color = &Colores::textoApagado}));
    texto_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Built with no text and no action; setPidiendo fills both just below.
    enlace_ = enlace(QString(), {});
    flujo->addWidget(texto_);
    flujo->addWidget(enlace_);
    setPidiendo(false);
}

void PedirOtro::setPidiendo(bool pidiendo)
{
    const QString texto = pidiendo ? QStringLiteral("Enviando código…") : QStringLiteral("Pedir otro código");
    // The cast relies on `enlace` having wrapped a TextoAcotado as its child.
    static_cast<TextoAcotado *>(enlace_->child())->setTexto(texto);
    enlace_->setEtiqueta(texto);
    // While a code is being requested the link gets an empty handler; otherwise a tap emits pedir.
    enlace_->setOnTap(pidiendo ? std::function<void()>() : [this] { emit pedir(); });
    // The text's width changes and the sizes are Fixed, so the layout must be told to measure
    // again.
    enlace_->updateGeometry();
}

} // namespace codigo_por_correo
