#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/tema/tamano.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kIndentado = 26;

// A chevron pointing right, turned down while unfolded.
class Chevron : public QWidget
{
public:
    Chevron(int lado, bool abierto, QWidget *parent = nullptr) : QWidget(parent), angulo_(abierto ? 90 : 0)
    {
        setFixedSize(lado, lado);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(angulo_);
        const qreal m = width() / 2.0 - 1.5;
        p.setPen(QPen(Colores::de().textoApagado, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF {QPointF(-m / 2, -m), QPointF(m / 2, 0), QPointF(-m / 2, m)});
    }

private:
    qreal angulo_;
};

// The bar: a track and the share filled from the left.
class Barra : public QWidget
{
public:
    Barra(double fraccion, bool hija) : fraccion_(std::clamp(fraccion, 0.0, 1.0)), hija_(hija)
    {
        setFixedHeight(6);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const Colores &c = Colores::de();
        p.setBrush(c.tinte);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        if (fraccion_ <= 0)
            return;
        p.setBrush(hija_ ? colores::conOpacidad(c.violeta, 0.55) : violetaDeMarca);
        p.drawRoundedRect(QRectF(0, 0, width() * fraccion_, height()), 3, 3);
    }

private:
    double fraccion_;
    bool hija_;
};

// A text with a dotted line under it, when it is a link.
class Subrayado : public QWidget
{
public:
    Subrayado(TextoAcotado *texto, bool conLinea) : conLinea_(conLinea)
    {
        capas::columna(this)->addWidget(texto);
        layout()->setContentsMargins(0, 0, 0, 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!conLinea_)
            return;
        QPainter p(this);
        p.setPen(QPen(Colores::de().linea, 1, Qt::DotLine));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }

private:
    bool conLinea_;
};

TextoAcotado *numero(const QString &texto, Tinta color)
{
    return new TextoAcotado(texto, Letra::mono(11.5, {.alto = 1.35, .color = color}), 1);
}

} // namespace

FilaDeCifra::FilaDeCifra(DatosDeFila datos, QWidget *parent) : QWidget(parent), datos_(std::move(datos))
{
    lienzo_ = new QWidget;
    if (datos_.desplegada)
        marca_ = new Chevron(10, *datos_.desplegada, lienzo_);
    nombre_ = new TextoAcotado(datos_.nombre,
                               Letra::manrope(13, {.alto = 1.35, .color = datos_.hija ? &Colores::textoCuerpo : &Colores::textoSegundo}),
                               1);
    nombre_->setParent(lienzo_);
    barra_ = new Barra(datos_.fraccion, datos_.hija);
    barra_->setParent(lienzo_);

    // The numbers.
    grupo_ = new QWidget;
    auto *fila = capas::fila(grupo_, 0);
    const bool enlace = datos_.conAbrir;
    fila->addWidget(new Subrayado(numero(datos_.porciento, datos_.hija ? &Colores::textoApagado : &Colores::textoCuerpo), enlace));
    fila->addSpacing(10);
    fila->addWidget(new Subrayado(numero(datos_.cuenta, &Colores::textoApagado), enlace && datos_.cuentaEsEnlace));
    if (datos_.base) {
        fila->addWidget(numero(QStringLiteral("/"), &Colores::textoApagado));
        QWidget *base = new Subrayado(numero(QString::number(*datos_.base), &Colores::textoApagado), enlace);
        if (datos_.conAbrirLaBase) {
            base_ = new Pulsable(base, [this] { emit abrirLaBase(); },
                                 QStringLiteral("Ver las ") + QString::number(*datos_.base)
                                     + QStringLiteral(" con fallo de fondo de ") + datos_.nombre,
                                 Pulsable::kEnLinea);
            base = base_;
        }
        fila->addWidget(base);
    }
    QWidget *grupo = grupo_;
    if (datos_.conDesplegar && datos_.conAbrir) {
        numeros_ = new Pulsable(grupo_, [this] { emit abrir(); }, QStringLiteral("Ver las causas de ") + datos_.nombre,
                                Pulsable::kEnLinea);
        grupo = numeros_;
    }
    grupo_ = grupo;
    grupo_->setParent(lienzo_);

    std::function<void()> alTocar;
    QString etiqueta;
    if (datos_.conDesplegar) {
        alTocar = [this] { emit desplegar(); };
        etiqueta = datos_.nombre;
    } else if (datos_.conAbrir) {
        alTocar = [this] { emit abrir(); };
        etiqueta = QStringLiteral("Ver las causas de ") + datos_.nombre;
    }
    toda_ = new Pulsable(lienzo_, alTocar, etiqueta, Pulsable::kEnLinea);
    auto *capa = capas::columna(this);
    capa->setContentsMargins(datos_.hija ? kIndentado : 0, 0, 0, 0);
    capa->addWidget(toda_);

    presion_ = new QTimer(this);
    presion_->setSingleShot(true);
    presion_->setInterval(500);
    if (datos_.explicacion && !datos_.explicacion->isEmpty()) {
        setToolTip(*datos_.explicacion);
        toda_->setToolTip(*datos_.explicacion);
        connect(toda_, &Pulsable::pulsadoCambio, this, [this](bool pulsado) {
            if (pulsado)
                presion_->start();
            else
                presion_->stop();
        });
        connect(presion_, &QTimer::timeout, this, [this] {
            QToolTip::showText(toda_->mapToGlobal(QPoint(0, toda_->height())), *datos_.explicacion, toda_);
        });
    }

    angosta_ = tamano::de(this) == Tamano::telefono;
    tamano::alCambiarLaVentana(this, [this] {
        const bool angosta = tamano::de(this) == Tamano::telefono;
        if (angosta != angosta_) {
            angosta_ = angosta;
            updateGeometry();
            colocar();
        }
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

int FilaDeCifra::altoDeLinea() const
{
    return std::max(nombre_->sizeHint().height(), grupo_->sizeHint().height());
}

QSize FilaDeCifra::sizeHint() const
{
    return {300, angosta_ ? altoDeLinea() + 5 + 6 : altoDeLinea()};
}

QSize FilaDeCifra::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void FilaDeCifra::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocar();
}

void FilaDeCifra::colocar()
{
    setFixedHeight(sizeHint().height());
    const int ancho = width() - (datos_.hija ? kIndentado : 0);
    const int linea = altoDeLinea();
    int x = 0;
    if (marca_) {
        marca_->move(0, (linea - marca_->height()) / 2);
        x = marca_->width() + 5;
    } else if (datos_.alinear) {
        x = 15;
    }
    const QSize numeros = grupo_->sizeHint();
    if (angosta_) {
        const int nombre = std::max(0, ancho - x - 8 - numeros.width());
        nombre_->setGeometry(x, (linea - nombre_->sizeHint().height()) / 2, nombre, nombre_->sizeHint().height());
        grupo_->setGeometry(ancho - numeros.width(), (linea - numeros.height()) / 2, numeros.width(), numeros.height());
        barra_->setGeometry(0, linea + 5, ancho, 6);
    } else {
        const int nombre = int(std::min(0.4 * ancho, 270.0));
        nombre_->setGeometry(x, (linea - nombre_->sizeHint().height()) / 2, std::max(0, nombre - x), nombre_->sizeHint().height());
        const int xNumeros = ancho - numeros.width();
        grupo_->setGeometry(xNumeros, (linea - numeros.height()) / 2, numeros.width(), numeros.height());
        const int xBarra = nombre + 12;
        barra_->setGeometry(xBarra, (linea - 6) / 2, std::max(0, xNumeros - 12 - xBarra), 6);
    }
}

void FilaDeCifra::paintEvent(QPaintEvent *)
{
    if (!datos_.hija)
        return;
    QPainter p(this);
    p.fillRect(QRectF(12, 0, 1, height()), Colores::de().linea);
}

QWidget *FilaDeCifra::filas(const QList<FilaDeCifra *> &filas)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 11);
    for (FilaDeCifra *f : filas)
        capa->addWidget(f);
    return w;
}
