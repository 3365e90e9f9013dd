/*
 * Builds the main screen's bottom bar as six equal-width items. Each item is a Pulsable wrapping a
 * column with a hand-painted icon over a one-line label. The constructor stores the items in
 * elementos_ in the order of its items table, and every later lookup indexes that array by the
 * Destino's integer value. poner recolours every item at once: the accent colour for the current
 * one, the muted colour for the rest, and the dot only on the radar's item. The bar paints its own
 * background and a 1 px top rule.
 */
#include "app_quira/pantallas/barra_inferior.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>
#include <QPainter>

using principal::Destino;

namespace barra_inferior {

namespace {

constexpr int kIcono = 21;
// The dot reaches 4 above the icon and 5 beyond its right edge: the icon is drawn
// with that room around it, the same on both sides so that it stays centred.
constexpr int kArriba = 4;
constexpr int kLado = 5;
constexpr int kPunto = 11;

// The icon, and the radar's dot over its top-right corner.
class Icono : public QWidget
{
public:
    // Room is left on both sides and on top for the dot: with kIcono 21, kLado 5 and kArriba 4 the
    // widget is 31 × 25, and the icon sits at (5, 4).
    explicit Icono(const QString &svg) : svg_(svg) { setFixedSize(kIcono + 2 * kLado, kIcono + kArriba); }

    void poner(Tinta color, bool punto)
    {
        color_ = color;
        punto_ = punto;
        update();
    }
    bool punto() const { return punto_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tint is resolved against the current palette at paint time and handed to
        // svg::conColores under the key "c", so each repaint uses the palette in force.
        svg::pintar(p, QRectF(kLado, kArriba, kIcono, kIcono), svg::conColores(svg_, {{QStringLiteral("c"), color_.en(c)}}));
        if (!punto_)
            return;
        // With the numbers above this is the 11 × 11 square at (20, 0), touching the widget's
        // top-right corner.
        const QRectF punto(kLado + kIcono + kLado - kPunto, 0, kPunto, kPunto);
        // A 2 px ring in the bar's background colour, drawn on a circle shrunk by 1 px per side,
        // sets the magenta dot apart from the icon under it.
        p.setPen(QPen(c.fondoDeBarra, 2));
        p.setBrush(magentaDeMarca);
        p.drawEllipse(punto.adjusted(1, 1, -1, -1));
    }

private:
    QString svg_;
    Tinta color_ = &Colores::textoApagado;
    bool punto_ = false;
};

} // namespace

class Elemento : public Pulsable
{
public:
    Elemento(QWidget *contenido, Icono *icono, TextoAcotado *rotulo, std::function<void()> alTocar,
             const QString &etiqueta)
        : Pulsable(contenido, std::move(alTocar), etiqueta, kElementoDeBarra), icono_(icono), rotulo_(rotulo)
    {
    }

    void poner(bool actual, bool punto)
    {
        // Tinta holds a pointer to a Colores member, so the icon keeps the role rather than a
        // fixed colour.
        const Tinta color = actual ? Tinta(&Colores::acento) : Tinta(&Colores::textoApagado);
        icono_->poner(color, punto);
        rotulo_->setEstilo(Letra::manrope(9, {.color = color}));
        setMarcado(actual);
    }
    bool punto() const { return icono_->punto(); }

private:
    Icono *icono_;
    TextoAcotado *rotulo_;
};

} // namespace barra_inferior

using barra_inferior::Elemento;

BarraInferior::BarraInferior(std::function<void(Destino)> alIr, QWidget *parent) : QWidget(parent)
{
    struct Item
    {
        Destino destino;
        const char *rotulo;
        const QString &icono;
    };
    // This order fixes each item's index, and elemento, conPunto and poner look items up by
    // int(destino), so the Destino values must follow this same order.
    const Item items[kElementos] = {
        {Destino::inicio, "Inicio", icono::casa},         {Destino::chat, "Asistente", icono::burbuja},
        {Destino::compendio, "Compendio", icono::lupa},   {Destino::normativa, "Normativa", icono::libro},
        {Destino::radar, "Radar", icono::radar},          {Destino::jurimetria, "Jurimetría", icono::grafica},
    };

    auto *fila = new QWidget;
    fila->setMaximumWidth(600);
    auto *capaDeFila = new QHBoxLayout(fila);
    capaDeFila->setContentsMargins(6, 4, 6, 0);
    capaDeFila->setSpacing(0);
    for (int i = 0; i < kElementos; ++i) {
        const Item &item = items[i];
        const QString rotulo = QString::fromUtf8(item.rotulo);
        auto *contenido = new QWidget;
        auto *columna = capas::columna(contenido, 3);
        auto *icono = new barra_inferior::Icono(item.icono);
        auto *texto = new TextoAcotado(rotulo, Letra::manrope(9), 1);
        texto->setAlineacion(Qt::AlignHCenter);
        columna->addWidget(icono, 0, Qt::AlignHCenter);
        columna->addWidget(texto);
        const Destino destino = item.destino;
        // The lambda captures destino and a copy of alIr by value. The label text is also passed
        // to Pulsable as its etiqueta.
        elementos_[i] = new Elemento(contenido, icono, texto, [alIr, destino] { alIr(destino); }, rotulo);
        elementos_[i]->setObjectName(principal::texto(destino));
        // A stretch of 1 on each item splits the row, at most 600 px wide, evenly.
        capaDeFila->addWidget(elementos_[i], 1);
    }

    auto *capa = new QHBoxLayout(this);
    // The 1 px top margin leaves the rule painted in paintEvent uncovered.
    capa->setContentsMargins(0, 1, 0, 0);
    capa->addWidget(fila);
    // paintEvent fills the whole rect, so Qt does not need to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Pulsable *BarraInferior::elemento(Destino destino) const
{
    // The account has no item, so it gets null; every other value indexes the array directly.
    return destino == Destino::perfil ? nullptr : elementos_[int(destino)];
}

bool BarraInferior::conPunto() const
{
    // The dot's state is read back from the radar item's icon, so it reflects the last call to
    // poner.
    return elementos_[int(Destino::radar)]->punto();
}

void BarraInferior::poner(Destino puesto, bool radarSinRevisar)
{
    // An item is current only when its index equals int(puesto). The dot is set only on the
    // radar's item, and only when radarSinRevisar is true.
    for (int i = 0; i < kElementos; ++i)
        elementos_[i]->poner(int(puesto) == i, Destino(i) == Destino::radar && radarSinRevisar);
}

void BarraInferior::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.fillRect(rect(), c.fondoDeBarra);
    p.fillRect(QRect(0, 0, width(), 1), c.linea);
}
