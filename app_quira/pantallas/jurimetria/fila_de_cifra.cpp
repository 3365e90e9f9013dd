/*
 * Paints a ranked list of counted rows in a single widget and lays each row out on demand from its
 * index and the current width, instead of using child widgets. Each row's geometry comes from
 * medidas(), which positions, hit testing and painting all share. Zones are built lazily from the
 * rows and kept until cambiaronLasFilas() drops them with the cached widest-numbers width.
 * insertar() and quitar() pass the first changed zone and the zone shift to zonasCambiaron(). One
 * Giro turns one chevron at a time, and animada_ names that row. A row's explanation shows as a
 * tooltip on hover through event(), or after a 500 ms press through presion_.
 */
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"

#include "app_quira/formato/formato.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/texto_llano.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/tema/tamano.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace {

// Rows are spaced by altoDeFila() plus this gap, and sizeHint() drops the gap after the last row.
constexpr int kEntreFilas = 11;
// A child row starts this far in, leaving room for its guide line drawn at x = 12.
constexpr int kIndentado = 26;
constexpr int kMarca = 15;       // the chevron, 10, and 5 after it
constexpr int kEntreNumeros = 10;
// The Giro is built with this duration, which is the 120 ms turn the header describes.
constexpr int kGiroMs = 120;

// Built once on first use and shared by every instance.
const Estilo &estiloDelNombre()
{
    static const Estilo e = Letra::manrope(13, {.alto = 1.35});
    return e;
}

const Estilo &estiloDeLosNumeros()
{
    static const Estilo e = Letra::mono(11.5, {.alto = 1.35});
    return e;
}

// Rounded up to whole pixels so rows stack on integer y positions.
int altoDeTexto(const Estilo &e)
{
    return int(std::ceil(e.interlineado()));
}

// The numbers' line and the dotted line 2 under it.
int altoDeLosNumeros()
{
    return altoDeTexto(estiloDeLosNumeros()) + 2;
}

// One line fits whichever is taller, the name or the numbers with their dotted line.
int altoDeLinea()
{
    return std::max(altoDeTexto(estiloDelNombre()), altoDeLosNumeros());
}

// Rounded up so pieces placed by adding widths never overlap.
qreal anchoDe(const QFontMetricsF &m, const QString &texto)
{
    return std::ceil(m.horizontalAdvance(texto));
}

} // namespace

// Where the parts of one row lie at the current width.
struct FilasDeCifra::Medidas
{
    QRect fila;       // the whole row, indented on a child
    QRectF marca;     // the chevron, when the row has one
    QRectF nombre;
    QRectF barra;
    QRectF numeros;   // the whole group
    // Left edges of the count, the slash and the base, each found by adding the widths before it.
    qreal xCuenta = 0, xBarraInclinada = 0, xBase = 0;
    qreal anchoPorciento = 0, anchoCuenta = 0, anchoBase = 0;
    // Stays empty on a row without a base.
    QRectF base;
};

// ---- The rows ----

FilasDeCifra::FilasDeCifra(QList<DatosDeFila> filas, QWidget *parent)
    : ZonasPintadas(parent), filas_(std::move(filas)), presion_(new QTimer(this)), giro_(new Giro(0, kGiroMs, this))
{
    // The height is fixed by cambiaronLasFilas() from the row count, so only the width follows the
    // layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    presion_->setSingleShot(true);
    // A press held 500 ms shows the explanation, and pulsadaCambio() restarts or stops this timer.
    presion_->setInterval(500);
    connect(presion_, &QTimer::timeout, this, [this] {
        // The press may have ended before the timer fired.
        if (!zonaPulsada())
            return;
        const qsizetype fila = blancos()[*zonaPulsada()].fila;
        const DatosDeFila &d = filas_[fila];
        if (d.explicacion && !d.explicacion->isEmpty()) {
            const QRect r = medidas(fila).fila;
            // Passing the row's rectangle keeps the tooltip tied to the row.
            QToolTip::showText(mapToGlobal(r.bottomLeft()), texto_llano::paraAyuda(*d.explicacion), this, r);
        }
    });

    // Only the chevron box is repainted, grown by 2 px to take in the antialiased stroke. When the
    // turn ends, giro() reads the row's stored state again.
    connect(giro_, &Giro::cambio, this, [this] {
        if (animada_ >= 0 && animada_ < filas_.size())
            update(medidas(animada_).marca.toAlignedRect().adjusted(-2, -2, 2, 2));
        if (!giro_->girando())
            animada_ = -1;
    });

    // On a phone-sized window the bar moves under the line and rows grow taller, so a change of
    // size class remeasures everything.
    angosta_ = tamano::de(this) == Tamano::telefono;
    tamano::alCambiarLaVentana(this, [this] {
        const bool angosta = tamano::de(this) == Tamano::telefono;
        if (angosta != angosta_) {
            angosta_ = angosta;
            cambiaronLasFilas();
        }
    });
    // Sets the first height and zones.
    cambiaronLasFilas();
}

FilasDeCifra::~FilasDeCifra() = default;

int FilasDeCifra::altoDeFila() const
{
    // A narrow row adds a 5 px gap and the 6 px bar under the line. With a 18 px line, that is 29
    // px.
    return angosta_ ? altoDeLinea() + 5 + 6 : altoDeLinea();
}

int FilasDeCifra::yDe(qsizetype fila) const
{
    // With 18 px rows the pitch is 29, so row 3 starts at y = 87.
    return int(fila) * (altoDeFila() + kEntreFilas);
}

QSize FilasDeCifra::sizeHint() const
{
    // With two 18 px rows the height is 2 × 29 − 11 = 47. With no rows it is 0.
    return {300, filas_.isEmpty() ? 0 : yDe(filas_.size()) - kEntreFilas};
}

QSize FilasDeCifra::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

// Both caches go stale on any change to the rows or the size class.
void FilasDeCifra::cambiaronLasFilas(qsizetype desdeLaZona, qsizetype corrimiento)
{
    blancos_.reset();
    anchoDeLosNumeros_.reset();
    zonasCambiaron(desdeLaZona, corrimiento);
    setFixedHeight(sizeHint().height());
    update();
}

// Each row has exactly one row zone, so indexOf finds it. A row past the end maps to the zone
// count, so an insertion at the end lands after the last zone.
qsizetype FilasDeCifra::primeraZonaDe(qsizetype fila) const
{
    if (fila >= filas_.size())
        return blancos().size();
    return blancos().indexOf(Blanco {fila, Parte::fila});
}

void FilasDeCifra::insertar(qsizetype en, const QList<DatosDeFila> &filas)
{
    if (filas.isEmpty())
        return;
    // Taken before insertion, where the first new row will begin.
    const qsizetype zona = primeraZonaDe(en);
    // Keeps the turning chevron on its own row once later rows shift down.
    if (animada_ >= en)
        animada_ += filas.size();
    for (qsizetype i = 0; i < filas.size(); ++i)
        filas_.insert(en + i, filas[i]);
    // The rebuilt zones are needed so the count of new zones below sees the inserted rows. For
    // example, two rows with a row zone and a numbers zone each give nuevas = 4.
    blancos_.reset();
    const qsizetype nuevas = primeraZonaDe(en + filas.size()) - zona;
    cambiaronLasFilas(zona, nuevas);
}

void FilasDeCifra::quitar(qsizetype en, qsizetype cuantas)
{
    // Clamped to the rows that exist after en, and nothing happens when none remain.
    cuantas = std::min(cuantas, filas_.size() - en);
    if (cuantas <= 0)
        return;
    // Counted before removal, while the removed rows' zones still exist.
    const qsizetype zona = primeraZonaDe(en), idas = primeraZonaDe(en + cuantas) - zona;
    // A turning row after the removed range shifts back. One inside the range is dropped.
    if (animada_ >= en + cuantas)
        animada_ -= cuantas;
    else if (animada_ >= en)
        animada_ = -1;
    filas_.remove(en, cuantas);
    cambiaronLasFilas(zona, -idas);
}

void FilasDeCifra::ponerDesplegada(qsizetype fila, bool desplegada)
{
    DatosDeFila &d = filas_[fila];
    // Only rows that carry a chevron change, and the same state again is ignored.
    if (!d.desplegada || *d.desplegada == desplegada)
        return;
    d.desplegada = desplegada;
    // animada_ is cleared before the Giro is set to the starting angle, so that change repaints no
    // other row. Only then is the row named and turned to its end angle, and the turn is passed
    // isVisible().
    animada_ = -1;
    giro_->girar(desplegada ? 0 : 90, false);
    animada_ = fila;
    giro_->girar(desplegada ? 90 : 0, isVisible());
    update(medidas(fila).marca.toAlignedRect().adjusted(-2, -2, 2, 2));
    // Tells accessibility that the expanded flag of the row's zone changed.
    QAccessible::State cambio;
    cambio.expanded = true;
    avisarEstado(primeraZonaDe(fila), cambio);
}

qreal FilasDeCifra::giro(qsizetype fila) const
{
    // Only the turning row reads the Giro. Other rows read 90 when unfolded and 0 when folded or
    // without a chevron.
    if (fila == animada_)
        return giro_->angulo();
    return filas_[fila].desplegada.value_or(false) ? 90 : 0;
}

const QList<FilasDeCifra::Blanco> &FilasDeCifra::blancos() const
{
    // Per row, in Tab order: the row, then its numbers when it both unfolds and opens, then its
    // base. A row with all three actions and a base gives 3 zones.
    if (!blancos_) {
        QList<Blanco> r;
        r.reserve(filas_.size());
        for (qsizetype i = 0; i < filas_.size(); ++i) {
            const DatosDeFila &d = filas_[i];
            r.append({i, Parte::fila});
            if (d.conDesplegar && d.conAbrir)
                r.append({i, Parte::numeros});
            if (d.base && d.conAbrirLaBase)
                r.append({i, Parte::base});
        }
        blancos_ = std::move(r);
    }
    return *blancos_;
}

bool FilasDeCifra::activo(const Blanco &b) const
{
    const DatosDeFila &d = filas_[b.fila];
    switch (b.parte) {
    case Parte::fila:
        // A row that neither unfolds nor opens is still a zone but inactive.
        return d.conDesplegar || d.conAbrir;
    case Parte::numeros:
        return d.conDesplegar && d.conAbrir;
    case Parte::base:
        return d.base && d.conAbrirLaBase;
    }
    return false;
}

QString FilasDeCifra::etiquetaDeZona(qsizetype i) const
{
    const Blanco &b = blancos()[i];
    const DatosDeFila &d = filas_[b.fila];
    switch (b.parte) {
    case Parte::fila:
        // A row that unfolds is labelled by its name. So is one with no action. A row that only
        // opens says it shows its cases.
        if (d.conDesplegar || !d.conAbrir)
            return d.nombre;
        return QStringLiteral("Ver las causas de ") + d.nombre;
    case Parte::numeros:
        return QStringLiteral("Ver las causas de ") + d.nombre;
    case Parte::base:
        // The wording depends on d.base, so a base of 12 gives "Ver las 12 con fallo de fondo de"
        // followed by the name.
        return formato::singularOPlural(d.base.value_or(0), QStringLiteral("Ver la única"),
                                        QStringLiteral("Ver las %1").arg(d.base.value_or(0)))
            + QStringLiteral(" con fallo de fondo de ") + d.nombre;
    }
    return {};
}

QString FilasDeCifra::descripcionDeZona(qsizetype i) const
{
    const Blanco &b = blancos()[i];
    if (b.parte != Parte::fila)
        return {};
    const DatosDeFila &d = filas_[b.fila];
    // The share "45 %", count "9" and base 20 give "45 % · 9/20".
    QString r = d.porciento + QStringLiteral(" · ") + d.cuenta;
    if (d.base)
        r += u'/' + QString::number(*d.base);
    return r;
}

qreal FilasDeCifra::anchoDeLosNumeros(const DatosDeFila &d, const QFontMetricsF &fm)
{
    // Share, a 10 px gap, count, then slash and base. Widths 30, 12, 7 and 14 give 30 + 10 + 12 +
    // 7 + 14 = 73.
    qreal grupo = anchoDe(fm, d.porciento) + kEntreNumeros + anchoDe(fm, d.cuenta);
    if (d.base)
        grupo += anchoDe(fm, QStringLiteral("/")) + anchoDe(fm, QString::number(*d.base));
    return grupo;
}

qreal FilasDeCifra::anchoDeLosNumeros() const
{
    // Cached until the rows change, so that every bar ends at one x.
    if (!anchoDeLosNumeros_) {
        const QFontMetricsF fm(estiloDeLosNumeros().fuente);
        qreal mayor = 0;
        for (const DatosDeFila &d : filas_)
            mayor = std::max(mayor, anchoDeLosNumeros(d, fm));
        anchoDeLosNumeros_ = mayor;
    }
    return *anchoDeLosNumeros_;
}

FilasDeCifra::Medidas FilasDeCifra::medidas(qsizetype fila) const
{
    const DatosDeFila &d = filas_[fila];
    Medidas m;
    // A child row moves right by 26 px and loses that much width.
    const int x0 = d.hija ? kIndentado : 0;
    const int ancho = std::max(0, width() - x0);
    const int y0 = yDe(fila);
    const int linea = altoDeLinea();
    m.fila = QRect(x0, y0, ancho, altoDeFila());

    int x = 0;
    // The chevron and an aligned row without one both push the name 15 px right.
    if (d.desplegada) {
        m.marca = QRectF(x0, y0 + (linea - 10) / 2, 10, 10);
        x = kMarca;
    } else if (d.alinear) {
        x = kMarca;
    }

    const QFontMetricsF fm(estiloDeLosNumeros().fuente);
    m.anchoPorciento = anchoDe(fm, d.porciento);
    m.anchoCuenta = anchoDe(fm, d.cuenta);
    const qreal barraInclinada = d.base ? anchoDe(fm, QStringLiteral("/")) : 0;
    if (d.base)
        m.anchoBase = anchoDe(fm, QString::number(*d.base));
    const qreal grupo = anchoDeLosNumeros(d, fm);
    // The numbers sit flush against the row's right edge.
    const qreal xNumeros = x0 + ancho - grupo;
    const qreal altoNumeros = altoDeLosNumeros();
    m.numeros = QRectF(xNumeros, y0 + (linea - altoNumeros) / 2, grupo, altoNumeros);
    m.xCuenta = xNumeros + m.anchoPorciento + kEntreNumeros;
    m.xBarraInclinada = m.xCuenta + m.anchoCuenta;
    m.xBase = m.xBarraInclinada + barraInclinada;
    if (d.base)
        m.base = QRectF(m.xBase, m.numeros.top(), m.anchoBase, altoNumeros);

    const qreal altoNombre = altoDeTexto(estiloDelNombre());
    if (angosta_) {
        // A narrow row's name stops 8 px before the numbers, and the bar takes the full width 5 px
        // under the line.
        m.nombre = QRectF(x0 + x, y0 + (linea - altoNombre) / 2, std::max<qreal>(0, ancho - x - 8 - grupo), altoNombre);
        m.barra = QRectF(x0, y0 + linea + 5, ancho, 6);
    } else {
        // The name column is 40 % of the width, up to 270 px. At 500 px it is 200, and from 675 px
        // on it is 270.
        const int nombre = int(std::min(0.4 * ancho, 270.0));
        m.nombre = QRectF(x0 + x, y0 + (linea - altoNombre) / 2, std::max(0, nombre - x), altoNombre);
        // Every track of the list ends at one x, before the widest numbers.
        const qreal xBarra = x0 + nombre + 12, finDeLasBarras = width() - anchoDeLosNumeros() - 12;
        // At a width of 800 with the widest numbers 90 px, the bar runs from 282 to 698, which is
        // 416 px.
        m.barra = QRectF(xBarra, y0 + (linea - 6) / 2, std::max<qreal>(0, finDeLasBarras - xBarra), 6);
    }
    return m;
}

QRectF FilasDeCifra::barra(qsizetype fila) const
{
    return medidas(fila).barra;
}

QRect FilasDeCifra::rectangulo(const Blanco &b) const
{
    const Medidas m = medidas(b.fila);
    switch (b.parte) {
    case Parte::fila:
        return m.fila;
    case Parte::numeros:
        // Rounded outward to whole pixels for hit testing and the focus ring.
        return m.numeros.toAlignedRect();
    case Parte::base:
        return m.base.toAlignedRect();
    }
    return {};
}

std::optional<bool> FilasDeCifra::zonaDesplegada(qsizetype i) const
{
    const Blanco &b = blancos()[i];
    const DatosDeFila &d = filas_[b.fila];
    // Only the row zone of an unfolding row reports a state, and nullopt marks every other zone as
    // not expandable.
    if (b.parte != Parte::fila || !d.conDesplegar)
        return std::nullopt;
    return d.desplegada;
}

std::optional<qsizetype> FilasDeCifra::zonaEn(const QPoint &punto) const
{
    if (filas_.isEmpty() || punto.y() < 0)
        return std::nullopt;
    // A point in the gap under a row gets that row's index, but the contains check below rejects
    // it, as it does for points left of a child's indentation.
    const qsizetype fila = punto.y() / (altoDeFila() + kEntreFilas);
    if (fila >= filas_.size())
        return std::nullopt;
    const Medidas m = medidas(fila);
    if (!m.fila.contains(punto))
        return std::nullopt;
    // The numbers and the base are buttons inside the row.
    for (const Parte parte : {Parte::base, Parte::numeros}) {
        const Blanco b {fila, parte};
        if (activo(b) && rectangulo(b).contains(punto))
            return blancos().indexOf(b);
    }
    return primeraZonaDe(fila);
}

void FilasDeCifra::tocar(const Blanco &b)
{
    // A stale or inactive target does nothing.
    if (b.fila < 0 || b.fila >= filas_.size() || !activo(b))
        return;
    const DatosDeFila &d = filas_[b.fila];
    switch (b.parte) {
    case Parte::fila:
        // A row that unfolds does so even when it also opens, and its numbers zone handles
        // opening.
        if (d.conDesplegar)
            emit desplegar(b.fila);
        else
            emit abrir(b.fila);
        return;
    case Parte::numeros:
        emit abrir(b.fila);
        return;
    case Parte::base:
        emit abrirLaBase(b.fila);
        return;
    }
}

// ---- Painting ----

void FilasDeCifra::paintEvent(QPaintEvent *evento)
{
    if (filas_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the rows in the painted area, with one more each side for a child's guide.
    const int paso = altoDeFila() + kEntreFilas;
    // One extra row on each side is painted, because a child's guide line reaches 6 px into the
    // gaps.
    const qsizetype desde = std::max<qsizetype>(0, evento->rect().top() / paso - 1);
    const qsizetype hasta = std::min<qsizetype>(filas_.size() - 1, evento->rect().bottom() / paso + 1);
    for (qsizetype i = desde; i <= hasta; ++i)
        pintarFila(p, i);
    // Painted after the rows so it lies over them.
    pintarAnillo(p);
}

void FilasDeCifra::pintarFila(QPainter &p, qsizetype fila) const
{
    const DatosDeFila &d = filas_[fila];
    const Medidas m = medidas(fila);
    const Colores &c = Colores::de();
    p.save();
    // The whole row dims while any of its zones is pressed.
    if (zonaPulsada() && blancos()[*zonaPulsada()].fila == fila)
        p.setOpacity(0.7);

    if (d.hija)
        p.fillRect(QRectF(12, m.fila.top() - 6, 1, m.fila.height() + 12), c.linea);

    if (d.desplegada) {
        p.save();
        p.translate(m.marca.center());
        p.rotate(giro(fila));
        // In a 10 px box r is 3.5. The polyline points right at 0 degrees and down once turned 90.
        const qreal r = m.marca.width() / 2.0 - 1.5;
        p.setPen(QPen(c.textoApagado, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF {QPointF(-r / 2, -r), QPointF(r / 2, 0), QPointF(-r / 2, r)});
        p.restore();
    }

    // The name, in one line cut with an ellipsis.
    const Estilo &nombre = estiloDelNombre();
    p.setFont(nombre.fuente);
    p.setPen(d.hija ? c.textoCuerpo : c.textoSegundo);
    const QString cortado = QFontMetricsF(nombre.fuente).elidedText(d.nombre, Qt::ElideRight, m.nombre.width());
    p.drawText(QPointF(m.nombre.left(), m.nombre.top() + nombre.lineaDeBase()), cortado);

    // The bar.
    p.setPen(Qt::NoPen);
    p.setBrush(c.tinte);
    p.drawRoundedRect(m.barra, 3, 3);
    // A fraction of 0.25 on a 400 px track fills 100 px, and 0 draws the track alone.
    const double fraccion = std::clamp(d.fraccion, 0.0, 1.0);
    if (fraccion > 0) {
        p.setBrush(d.hija ? colores::conOpacidad(c.violeta, 0.55) : violetaDeMarca);
        p.drawRoundedRect(QRectF(m.barra.topLeft(), QSizeF(m.barra.width() * fraccion, m.barra.height())), 3, 3);
    }

    // The numbers, a dotted line under those that open.
    const Estilo &numeros = estiloDeLosNumeros();
    p.setFont(numeros.fuente);
    const qreal base = m.numeros.top() + numeros.lineaDeBase();
    // Half a pixel up, so the 1 px dotted line falls on a pixel row.
    const qreal bajo = m.numeros.bottom() - 0.5;
    const auto texto = [&](qreal x, qreal ancho, const QString &t, const QColor &color, bool subrayado) {
        p.setPen(color);
        p.drawText(QPointF(x, base), t);
        if (subrayado) {
            p.setPen(QPen(c.linea, 1, Qt::DotLine));
            p.drawLine(QPointF(x, bajo), QPointF(x + ancho, bajo));
        }
    };
    texto(m.numeros.left(), m.anchoPorciento, d.porciento, d.hija ? c.textoApagado : c.textoCuerpo, d.conAbrir);
    // The count is underlined only when the row opens and the count is marked as a link.
    texto(m.xCuenta, m.anchoCuenta, d.cuenta, c.textoApagado, d.conAbrir && d.cuentaEsEnlace);
    if (d.base) {
        texto(m.xBarraInclinada, 0, QStringLiteral("/"), c.textoApagado, false);
        texto(m.xBase, m.anchoBase, QString::number(*d.base), c.textoApagado, d.conAbrir);
    }
    p.restore();
}

// ---- Pointer, keyboard, focus ----

bool FilasDeCifra::event(QEvent *evento)
{
    // Returning true even without an explanation stops the base class from showing a tooltip of
    // its own.
    if (evento->type() == QEvent::ToolTip) {
        auto *ayuda = static_cast<QHelpEvent *>(evento);
        const std::optional<qsizetype> i = zonaEn(ayuda->pos());
        const qsizetype fila = i ? blancos()[*i].fila : -1;
        const std::optional<QString> explicacion = i ? filas_[fila].explicacion : std::nullopt;
        if (explicacion && !explicacion->isEmpty()) {
            // Passing the row's rectangle keeps the tooltip tied to that row.
            QToolTip::showText(ayuda->globalPos(), texto_llano::paraAyuda(*explicacion), this, medidas(fila).fila);
        } else {
            QToolTip::hideText();
            evento->ignore();
        }
        return true;
    }
    return QWidget::event(evento);
}

void FilasDeCifra::pulsadaCambio(std::optional<qsizetype> antes)
{
    // A whole row looks pressed; a long press on one with an explanation shows it.
    for (const std::optional<qsizetype> &i : {antes, zonaPulsada()})
        if (i && *i < blancos().size())
            update(medidas(blancos()[*i].fila).fila.adjusted(0, -1, 0, 1));
    presion_->stop();
    // Only a row with an explanation starts the timer. An empty one is filtered when it fires.
    if (zonaPulsada() && filas_[blancos()[*zonaPulsada()].fila].explicacion)
        presion_->start();
}
