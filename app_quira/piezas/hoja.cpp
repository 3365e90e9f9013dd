#include "app_quira/piezas/hoja.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/barras_finas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/sombra.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/movimiento.h"

#include <QCoro/QCoroFuture>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

const char *const kAnfitrion = "quiraAnfitrionDeHojas";
constexpr int kAnchoMaximo = 640;
constexpr qreal kRadio = 20;
constexpr int kAbrirMs = 250;
constexpr int kCerrarMs = 200;
// A drag that pulls the panel down by this share of its height closes it.
constexpr qreal kArrastreQueCierra = 0.3;
constexpr int kOpcionesSinFiltro = 10;

const Sombra &sombraDelPanel()
{
    static const Sombra s{.color = QColor(0, 0, 0, 102), .desplazamiento = {0, -18}, .difuminado = 50};
    return s;
}

// The grab handle.
class Asa : public QWidget
{
public:
    Asa() { setFixedSize(38, 4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Colores::de().borde);
        p.drawRoundedRect(rect(), 2, 2); // radius 3 on a bar 4 high: its ends are round
    }
};

// A scroll view as tall as its content, which scrolls once the sheet has less room.
class Desplazable : public QScrollArea
{
public:
    explicit Desplazable(QWidget *contenido)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setWidget(contenido);
        contenido->setAutoFillBackground(false); // setWidget turned it on: the panel shows through
        barras_finas::poner(this);
        // Over controls the view is no Tab stop of its own, an unseen one between them:
        // Tab goes from control to control, and the view scrolls to the one focused.
        // Over text alone it keeps the focus, for the keys to scroll it.
        const QList<QWidget *> partes = contenido->findChildren<QWidget *>();
        if (std::any_of(partes.cbegin(), partes.cend(), [](const QWidget *w) { return w->focusPolicy() & Qt::TabFocus; }))
            setFocusPolicy(Qt::NoFocus);
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override
    {
        const QWidget *w = widget();
        return w->hasHeightForWidth() ? w->heightForWidth(ancho) : w->sizeHint().height();
    }
    QSize sizeHint() const override { return QSize(widget()->sizeHint().width(), heightForWidth(width())); }
    QSize minimumSizeHint() const override { return QSize(0, 0); }
};

// One option: its radio mark, 12 px and its text, with a line below.
class FilaDeOpcion : public QWidget
{
public:
    explicit FilaDeOpcion(const QString &texto)
    {
        auto *capa = new QHBoxLayout(this);
        capa->setContentsMargins(0, 11, 0, 11);
        capa->setSpacing(12);
        capa->addWidget(new Redondita(false), 0, Qt::AlignVCenter);
        capa->addWidget(new TextoAcotado(texto, Letra::manrope(13.5, {.alto = 1.35, .color = &Colores::textoSegundo})),
                        1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
    }
};

// The options of a choice sheet under their filter field.
class ListaDeOpciones : public QWidget
{
public:
    ListaDeOpciones(Hoja &hoja, const QList<OpcionDeHoja> &opciones)
    {
        auto *capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(0);
        if (opciones.size() > kOpcionesSinFiltro) {
            const QString pista = QStringLiteral("Filtrar ") + hoja.titulo().toLower() + QChar(0x2026);
            capa->addWidget(new CajaDeFiltrar(pista, [this](const QString &t) { filtrar(t); }));
            capa->addSpacing(8);
        }
        auto *filas = new QWidget;
        auto *columna = new QVBoxLayout(filas);
        columna->setContentsMargins(0, 0, 0, 0);
        columna->setSpacing(0);
        QPointer<Hoja> laHoja(&hoja);
        for (const OpcionDeHoja &o : opciones) {
            const QString valor = o.valor;
            auto *fila = new Pulsable(new FilaDeOpcion(o.texto), [laHoja, valor] {
                if (laHoja)
                    laHoja->cerrar(QVariant(valor));
            }, o.texto, Pulsable::kBoton);
            columna->addWidget(fila);
            filas_.append({fila, formato::sinTildes(o.texto)});
        }
        columna->addStretch(1);
        capa->addWidget(new Desplazable(filas), 1);
    }

private:
    void filtrar(const QString &texto)
    {
        const QString clave = formato::sinTildes(texto.trimmed());
        for (const auto &[fila, llave] : std::as_const(filas_))
            fila->setVisible(clave.isEmpty() || llave.contains(clave));
    }

    QList<std::pair<Pulsable *, QString>> filas_;
};

} // namespace

CajaDeFiltrar::CajaDeFiltrar(const QString &pista, std::function<void(const QString &)> alCambiar, QWidget *parent)
    : QWidget(parent), campo_(new LineaDeTexto(Letra::manrope(13.5), 11))
{
    campo_->setPlaceholderText(pista);
    campo_->setAccessibleName(pista);
    caja_ = new Caja(campo_, &Colores::superficieHundida, &Colores::borde, 10, QMargins(12, 0, 12, 0));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(caja_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    campo_->installEventFilter(this);
    connect(campo_, &QLineEdit::textChanged, this, [alCambiar = std::move(alCambiar)](const QString &t) {
        if (alCambiar)
            alCambiar(t);
    });
}

QLineEdit *CajaDeFiltrar::campo() const
{
    return campo_;
}

bool CajaDeFiltrar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == campo_ && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        caja_->setBorde(campo_->hasFocus() ? Tinta(magentaDeMarca) : Tinta(&Colores::borde));
    return QWidget::eventFilter(objeto, evento);
}

Redondita::Redondita(bool elegida, QWidget *parent) : QWidget(parent), elegida_(elegida)
{
    setFixedSize(18, 18);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Redondita::setElegida(bool elegida)
{
    elegida_ = elegida;
    update();
}

void Redondita::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(elegida_ ? magentaDeMarca : Colores::de().borde, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    if (elegida_) {
        p.setPen(Qt::NoPen);
        p.setBrush(magentaDeMarca);
        p.drawEllipse(QRectF(rect()).center(), 4, 4);
    }
}

// The panel: the surface with its round top corners and magenta top edge; a press on
// its own room (not on a control) starts a drag.
class Hoja::Panel : public QWidget
{
public:
    Panel(Hoja *hoja) : QWidget(hoja), hoja_(hoja) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caja(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(c.superficie);
        p.drawPath(Esquinas::arriba(kRadio).forma(caja));
        // The top edge, round corners included.
        const qreal r = kRadio - 0.5;
        QPainterPath borde;
        borde.moveTo(0.5, kRadio);
        borde.arcTo(QRectF(0.5, 0.5, 2 * r, 2 * r), 180, -90);
        borde.lineTo(caja.right() - kRadio, 0.5);
        borde.arcTo(QRectF(caja.right() - 0.5 - 2 * r, 0.5, 2 * r, 2 * r), 90, -90);
        p.setPen(QPen(magentaDeMarca, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(borde);
    }

    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            inicio_ = e->globalPosition().y();
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (inicio_)
            hoja_->arrastrar(std::max(0.0, e->globalPosition().y() - *inicio_));
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (inicio_ && e->button() == Qt::LeftButton) {
            inicio_.reset();
            hoja_->soltar();
        }
        e->accept();
    }

private:
    Hoja *hoja_;
    std::optional<qreal> inicio_;
};

Hoja::Hoja(QWidget *anfitrion, const QString &titulo, bool conCabecera, int margenInferior, qreal altoMaximo)
    : QWidget(anfitrion), titulo_(titulo), panel_(new Panel(this)), animacion_(new QVariantAnimation(this)),
      altoMaximo_(altoMaximo)
{
    promesa_.start();
    // It takes the focus as it opens (its name is said) and holds the keys its controls
    // leave, but it is no stop of Tab: that goes round its controls.
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(anfitrion->rect());
    setAccessibleName(titulo_);
    anfitrion->installEventFilter(this);
    connect(animacion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { mover(v.toReal()); });

    auto *capa = new QVBoxLayout(panel_);
    capa->setContentsMargins(18, 14, 18, margenInferior + ConVentana::zonaSegura(anfitrion).bottom());
    capa->setSpacing(0);
    capa->addWidget(new Asa, 0, Qt::AlignHCenter);
    capa->addSpacing(14);
    if (!conCabecera)
        return;

    auto *x = new Caja(Svg::icono(icono::equis, &Colores::textoCuerpo, 14), &Colores::tinte, std::nullopt, 8,
                       QMargins(8, 8, 8, 8));
    x->setFixedSize(30, 30);
    auto *cerrar = new Pulsable(x, [this] { this->cerrar(); }, QStringLiteral("Cerrar"), Pulsable::kBoton);
    cerrar->setFixedWidth(30);
    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(new TextoAcotado(titulo_, Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700})), 1,
                    Qt::AlignVCenter);
    fila->addWidget(cerrar, 0, Qt::AlignVCenter);
    capa->addLayout(fila);
    capa->addSpacing(6);
}

Hoja::~Hoja()
{
    if (!cerrada_) {
        // Its host went: whoever waits learns that nothing was chosen.
        promesa_.addResult(std::nullopt);
        promesa_.finish();
    }
}

QWidget *Hoja::panel() const
{
    return panel_;
}

Hoja *Hoja::sobre(const QWidget *anfitrion)
{
    const QList<Hoja *> hojas = anfitrion->findChildren<Hoja *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto i = hojas.crbegin(); i != hojas.crend(); ++i) {
        if (!(*i)->cerrada())
            return *i;
    }
    return nullptr;
}

void Hoja::abrir(QWidget *contenido)
{
    contenido_ = contenido;
    if (contenido_)
        static_cast<QVBoxLayout *>(panel_->layout())->addWidget(contenido_, 1);
    raise();
    show();
    focoAnterior_.guardar();
    setFocus(Qt::PopupFocusReason);
    QWidgetList debajo;
    for (QObject *o : parent()->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w != this && !w->isWindow())
            debajo.append(w);
    tapados_.tapar(debajo);
    if (movimiento::reducido()) {
        mover(1);
    } else {
        animacion_->setStartValue(0.0);
        animacion_->setEndValue(1.0);
        animacion_->setDuration(kAbrirMs);
        animacion_->setEasingCurve(QEasingCurve::OutCubic);
        animacion_->start();
    }
}

void Hoja::cerrar(std::optional<QVariant> valor)
{
    if (cerrada_)
        return;
    cerrada_ = true;
    // The ring shows when the keyboard opened or closed the sheet: a key closing it, or
    // a control of the sheet that Tab reached.
    QWidget *ahora = QApplication::focusWidget();
    const bool dentro = ahora && (ahora == this || isAncestorOf(ahora));
    const bool teclado = focoAnterior_.porTeclado() || cerradaConTecla_ || (dentro && ahora != this);
    // Uncovered first: the focus goes back there, or whoever waits puts it there.
    tapados_.destapar();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool conValor = valor.has_value();
    promesa_.addResult(std::move(valor));
    promesa_.finish();
    if (conValor) {
        // Whoever waits acts on the value first, and may put another control in place of
        // the one that opened the sheet (a filter chip set): given back at once, the
        // focus would stop on the one that goes, which a screen reader starts to say.
        // It leaves the sheet for nowhere, and is given back once the waiter woke (its
        // wake-up was queued first), unless the waiter put it somewhere.
        if (dentro)
            ahora->clearFocus();
        QWidget *ventana = window();
        const auto devolver = [ventana, atras = focoAnterior_, teclado]() mutable {
            if (!ventana->focusWidget())
                atras.devolver(teclado);
        };
        QMetaObject::invokeMethod(ventana, devolver, Qt::QueuedConnection);
    } else if (!focoAnterior_.devolver(teclado) && dentro) {
        ahora->clearFocus();
    }
    // Fading out, it is out of Tab's reach too.
    setEnabled(false);
    if (movimiento::reducido()) {
        hide();
        deleteLater();
        return;
    }
    animacion_->stop();
    animacion_->setStartValue(subida_);
    animacion_->setEndValue(0.0);
    animacion_->setDuration(kCerrarMs);
    animacion_->setEasingCurve(QEasingCurve::InCubic);
    connect(animacion_, &QVariantAnimation::finished, this, &QObject::deleteLater);
    animacion_->start();
}

void Hoja::setPredeterminado(Pulsable *boton)
{
    predeterminado_ = boton;
}

bool Hoja::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parent() && evento->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        colocar();
    } else if (objeto == parent() && evento->type() == QEvent::ChildAdded) {
        // A page pushed on the host while the sheet is open goes under it, out of the
        // keyboard's reach as the rest (once made: it is not whole yet); a newer sheet
        // goes over it.
        QObject *hijo = static_cast<QChildEvent *>(evento)->child();
        if (!qobject_cast<Hoja *>(hijo))
            raise();
        QTimer::singleShot(0, this, [this, nuevo = QPointer<QObject>(hijo)] {
            auto *w = qobject_cast<QWidget *>(nuevo.data());
            if (w && !cerrada_ && w->parent() == parent() && !w->isWindow() && !qobject_cast<Hoja *>(w))
                tapados_.tapar({w});
        });
    }
    return QWidget::eventFilter(objeto, evento);
}

int Hoja::altoDelPanel(int ancho) const
{
    const QLayout *capa = panel_->layout();
    const int natural = capa->hasHeightForWidth() ? capa->totalHeightForWidth(ancho) : capa->totalSizeHint().height();
    const int tope = int(std::floor(window()->height() * altoMaximo_));
    return std::min({natural, tope, height()});
}

void Hoja::colocar()
{
    const int ancho = std::min(width(), kAnchoMaximo);
    const int alto = altoDelPanel(ancho);
    const qreal y = height() - alto * subida_ + bajada_;
    panel_->setGeometry((width() - ancho) / 2, int(std::lround(y)), ancho, alto);
    update();
}

void Hoja::mover(qreal subida)
{
    subida_ = subida;
    colocar();
}

void Hoja::arrastrar(qreal bajada)
{
    if (cerrada_)
        return;
    bajada_ = bajada;
    colocar();
}

void Hoja::soltar()
{
    if (cerrada_)
        return;
    if (bajada_ > panel_->height() * kArrastreQueCierra) {
        cerrar();
        return;
    }
    bajada_ = 0;
    colocar();
}

void Hoja::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor cortina = Colores::de().cortina;
    cortina.setAlphaF(cortina.alphaF() * std::clamp(subida_, 0.0, 1.0));
    p.fillRect(rect(), cortina);
    p.setRenderHint(QPainter::Antialiasing);
    sombra::pintar(p, QRectF(panel_->geometry()), Esquinas::arriba(kRadio), sombraDelPanel());
}

void Hoja::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton && !panel_->geometry().contains(evento->position().toPoint()))
        cerrar();
}

void Hoja::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        cerradaConTecla_ = true;
        cerrar();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        // Kept from the page under the sheet; a held Enter (the one that asked for the
        // sheet, say) presses nothing.
        evento->accept();
        if (predeterminado_ && !evento->isAutoRepeat()) {
            cerradaConTecla_ = true;
            predeterminado_->tocar();
        }
        return;
    }
    QWidget::keyPressEvent(evento);
}

namespace hoja {

void serAnfitrion(QWidget *w)
{
    w->setProperty(kAnfitrion, true);
}

QWidget *anfitrionDe(QWidget *contexto)
{
    for (QWidget *w = contexto; w; w = w->parentWidget()) {
        if (w->property(kAnfitrion).toBool())
            return w;
    }
    return contexto->window();
}

namespace {

QCoro::Task<std::optional<QVariant>> mostrarEn(Hoja *h, const Contenido &contenido)
{
    QFuture<std::optional<QVariant>> resultado = h->resultado();
    h->abrir(contenido ? contenido(*h) : nullptr);
    // The future outlives the sheet: it completes also when the host goes first.
    co_return co_await resultado;
}

} // namespace

QCoro::Task<std::optional<QVariant>> mostrar(QWidget *contexto, Contenido contenido, QString titulo)
{
    co_return co_await mostrarEn(new Hoja(anfitrionDe(contexto), titulo), contenido);
}

QCoro::Task<std::optional<QVariant>> mostrarSinCabecera(QWidget *contexto, Contenido contenido, QString titulo,
                                                        int margenInferior, qreal altoMaximo)
{
    co_return co_await mostrarEn(new Hoja(anfitrionDe(contexto), titulo, false, margenInferior, altoMaximo),
                                 contenido);
}

QWidget *desplazable(QWidget *contenido)
{
    return new Desplazable(contenido);
}

QCoro::Task<std::optional<QString>> elegirEnHoja(QWidget *contexto, QList<OpcionDeHoja> opciones, QString titulo,
                                                 bool ordenar)
{
    if (ordenar)
        opciones = formato::ordenarParaCombo(opciones, [](const OpcionDeHoja &o) { return o.texto; });
    const Contenido lista = [opciones](Hoja &h) { return new ListaDeOpciones(h, opciones); };
    const std::optional<QVariant> valor = co_await mostrar(contexto, lista, titulo);
    if (!valor)
        co_return std::nullopt;
    co_return valor->toString();
}

QCoro::Task<> explicarEnHoja(QWidget *contexto, QString texto, QString titulo)
{
    const Contenido parrafo = [texto](Hoja &) {
        auto *t = new TextoAcotado(texto, Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoCuerpo}));
        auto *margen = new QWidget;
        auto *capa = new QVBoxLayout(margen);
        capa->setContentsMargins(4, 12, 4, 6);
        capa->addWidget(t);
        auto *vista = new Desplazable(margen);
        vista->setAccessibleName(texto); // the stop the keys scroll says what it holds
        return vista;
    };
    co_await mostrar(contexto, parrafo, titulo);
}

} // namespace hoja
