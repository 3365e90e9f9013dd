#include "app_quira/pantallas/jurimetria/tendencia.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/letra.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using lectura_de_cifras::redondo;

namespace tendencia {

namespace {

QList<ValorJson> textos(const QStringList &l)
{
    return QList<ValorJson>(l.cbegin(), l.cend());
}

} // namespace

QList<SerieDeTendencia> seriesDe(const QString &favorablesA)
{
    return {
        {[](const JurimetriaAnio &a) { return a.favorables(); }, false, -12,
         [](const JurimetriaAnio &) {
             return ObjetoJson {{"EsSentencia", true}, {"ResultadoDeLaDemanda", "acepta-demanda"}};
         },
         QStringLiteral("Favorables ") + favorablesA},
        {[](const JurimetriaAnio &a) { return a.subenACasacion(); }, true, 10,
         [](const JurimetriaAnio &) { return ObjetoJson {{"SubioACasacion", true}}; }, QStringLiteral("Suben a la CNJ")},
    };
}

const QList<SerieDeTendencia> &seriesDeLaCorte()
{
    static const QList<SerieDeTendencia> series = {
        {[](const JurimetriaAnio &a) { return a.aceptadas().value_or(JurimetriaCifra()); }, false, -12,
         [](const JurimetriaAnio &a) {
             return ObjetoJson {{"EsSentencia", true},
                                {"ResultadosDeLaDemanda", textos(a.aceptadas() ? a.aceptadas()->codigos() : QStringList())}};
         },
         QStringLiteral("Aceptadas por la Corte")}};
    return series;
}

QList<SerieDeTendencia> conservadas(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series)
{
    QList<SerieDeTendencia> r;
    for (const SerieDeTendencia &s : series)
        if (std::any_of(anios.cbegin(), anios.cend(), [&s](const JurimetriaAnio &a) { return s.cifra(a).aplica(); }))
            r.append(s);
    return r;
}

QList<JurimetriaAnio> delPrimeroAlUltimo(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series)
{
    auto conCifra = [&series](const JurimetriaAnio &a) {
        return std::any_of(series.cbegin(), series.cend(), [&a](const SerieDeTendencia &s) { return s.cifra(a).porciento().has_value(); });
    };
    qsizetype desde = -1, hasta = -1;
    for (qsizetype i = 0; i < anios.size(); ++i)
        if (conCifra(anios[i])) {
            if (desde < 0)
                desde = i;
            hasta = i;
        }
    if (desde < 0)
        return anios;
    return anios.mid(desde, hasta - desde + 1);
}

qreal paso(int n, qreal ancho)
{
    return (ancho - 16 - 38) / (n < 2 ? 1 : n - 1);
}

qreal xDe(int i, int n, qreal ancho)
{
    if (n == 1)
        return (ancho - 16 + 38) / 2;
    return 38 + i * paso(n, ancho);
}

qreal enY(qreal porciento)
{
    return 146 - porciento / 100 * 134;
}

bool conNumero(int i, int n, qreal ancho)
{
    return ancho >= 520 || i == 0 || i == n - 1 || i == n / 2;
}

QList<QPolygonF> tramos(const QList<JurimetriaAnio> &anios, const SerieDeTendencia &serie, qreal ancho)
{
    QList<QPolygonF> r;
    bool seguido = false;
    const int n = int(anios.size());
    for (int i = 0; i < n; ++i) {
        const std::optional<double> p = serie.cifra(anios[i]).porciento();
        if (!p) {
            seguido = false;
            continue;
        }
        if (!seguido)
            r.append(QPolygonF());
        r.last().append(QPointF(xDe(i, n, ancho), enY(*p)));
        seguido = true;
    }
    return r;
}

QList<QLineF> guiones(const QPolygonF &tramo)
{
    QList<QLineF> r;
    qreal andado = 0; // along the whole piece
    for (qsizetype k = 1; k < tramo.size(); ++k) {
        const QLineF lado(tramo[k - 1], tramo[k]);
        const qreal largo = lado.length();
        if (largo <= 0)
            continue;
        // The first dash that reaches into this side.
        qreal inicio = std::floor(andado / 7) * 7;
        for (; inicio < andado + largo; inicio += 7) {
            const qreal a = std::max(inicio, andado), b = std::min(inicio + 2, andado + largo);
            if (b > a)
                r.append(QLineF(lado.pointAt((a - andado) / largo), lado.pointAt((b - andado) / largo)));
        }
        andado += largo;
    }
    if (tramo.size() == 1)
        r.append(QLineF(tramo.first(), tramo.first())); // a lone point: a round dot
    return r;
}

namespace {

// The least room between a label's ink and a line's edge or another label.
constexpr qreal kHolgura = 2;
constexpr qreal kMedioTrazo = 1.5; // the lines are 3 wide

// Whether the segment from `a` to `b` meets `r` (a lone point when they are one).
bool cruza(QPointF a, QPointF b, const QRectF &r)
{
    qreal desde = 0, hasta = 1;
    // Keeps the part of the segment on the inner side of one edge: p * t <= q.
    const auto recorta = [&desde, &hasta](qreal p, qreal q) {
        if (p == 0)
            return q >= 0;
        const qreal t = q / p;
        if (p < 0)
            desde = std::max(desde, t);
        else
            hasta = std::min(hasta, t);
        return desde <= hasta;
    };
    const qreal dx = b.x() - a.x(), dy = b.y() - a.y();
    return recorta(-dx, a.x() - r.left()) && recorta(dx, r.right() - a.x()) && recorta(-dy, a.y() - r.top())
        && recorta(dy, r.bottom() - a.y());
}

// What a label must keep clear of: the lines, the labels placed so far, and the
// axis, the years and the edges around the place the chart leaves for them.
class Estorbos
{
public:
    Estorbos(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series, qreal ancho)
        : n_(int(anios.size())), ancho_(ancho), paso_(paso(n_, ancho))
    {
        for (const SerieDeTendencia &s : series) {
            QList<std::optional<QPointF>> puntos;
            puntos.reserve(n_);
            for (int i = 0; i < n_; ++i) {
                const std::optional<double> p = s.cifra(anios[i]).porciento();
                puntos.append(p ? std::optional(QPointF(xDe(i, n_, ancho), enY(*p))) : std::nullopt);
            }
            lineas_.append(std::move(puntos));
        }
    }

    const std::optional<QPointF> &punto(qsizetype serie, int anio) const { return lineas_[serie][anio]; }

    bool libre(const QRectF &caja) const
    {
        // Right of the axis labels (which end 4 before the grid), above the years.
        if (caja.left() < kInicioDeLaRejilla - 4 + kHolgura || caja.right() > ancho_ + kMargen - 1
            || caja.top() < 1 - kMargen || caja.bottom() > 170 - kHolgura)
            return false;
        const QRectF cerca = caja.adjusted(-kHolgura, -kHolgura, kHolgura, kHolgura);
        // The labels are placed year by year, none further from its point than its
        // width and a little: only the last few can reach this one.
        for (qsizetype k = puestas_.size() - 1; k >= 0 && puestas_[k].x + alcance_ >= cerca.left(); --k)
            if (puestas_[k].caja.intersects(cerca))
                return false;
        const QRectF trazo = cerca.adjusted(-kMedioTrazo, -kMedioTrazo, kMedioTrazo, kMedioTrazo);
        // Only the sides that span some of its width.
        int desde = 0, hasta = n_ - 1;
        if (n_ > 1 && paso_ > 0) {
            desde = std::max(0, int(std::floor((trazo.left() - 38) / paso_)));
            hasta = std::min(n_ - 1, int(std::ceil((trazo.right() - 38) / paso_)));
        }
        for (const QList<std::optional<QPointF>> &puntos : lineas_)
            for (int i = desde; i <= hasta; ++i) {
                if (!puntos[i])
                    continue;
                const bool antes = i > 0 && puntos[i - 1], despues = i + 1 < n_ && puntos[i + 1];
                if ((despues && cruza(*puntos[i], *puntos[i + 1], trazo))
                    || (antes && i == desde && cruza(*puntos[i - 1], *puntos[i], trazo))
                    || (!antes && !despues && trazo.contains(*puntos[i]))) // a lone point, drawn as a dot
                    return false;
            }
        return true;
    }

    // `x` is its point's.
    void poner(const QRectF &caja, qreal x)
    {
        puestas_.append({caja, x});
        alcance_ = std::max(alcance_, caja.right() - x);
    }

private:
    struct Puesta
    {
        QRectF caja;
        qreal x;
    };

    int n_;
    qreal ancho_;
    qreal paso_;
    QList<QList<std::optional<QPointF>>> lineas_; // each series' point of each year
    QList<Puesta> puestas_;
    qreal alcance_ = 0; // how far right of its point a label placed reaches, at most
};

// A point's label: the share, the box its ink covers, and where its text starts.
struct EtiquetaDePunto
{
    qsizetype serie;
    QString texto;
    QRectF caja;
    QPointF origen; // the start of the text's baseline
};

// The point labels at `ancho`, in the font of `medida`, year by year and series by
// series. A label stands where its series puts it, centred over or under its point,
// when its ink keeps 2 pixels clear of every line, of the labels already placed, of
// the axis, the years and the edges; else at the first clear place of a few around
// its point: nudged aside, the same on the other side, over or under it to the left
// or right, a little farther, beside it. A label with no clear place is left out:
// its point is still there to press.
QList<EtiquetaDePunto> etiquetas(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series, qreal ancho,
                                 const QFontMetricsF &medida)
{
    Estorbos estorbos(anios, series, ancho);
    QList<EtiquetaDePunto> puestas;
    for (int i = 0; i < anios.size(); ++i)
        for (qsizetype k = 0; k < series.size(); ++k) {
            const std::optional<QPointF> &punto = estorbos.punto(k, i);
            if (!punto)
                continue;
            const std::optional<double> p = series[k].cifra(anios[i]).porciento();
            const QString texto = QString::number(redondo(*p)) + u'%';
            const QRectF tinta = medida.tightBoundingRect(texto);
            const qreal w = tinta.width(), h = tinta.height();
            // The other side is where the chart puts the other series' labels.
            const qreal suyo = series[k].dy, otro = suyo < 0 ? 10 : -12;
            const auto lado = [](qreal v) { return v < 0 ? -1.0 : 1.0; };
            QList<QPointF> centros;
            for (const qreal v : {suyo, otro})
                for (const qreal x : {0.0, -w / 3, w / 3})
                    centros.append({x, v});
            for (const qreal v : {suyo, otro})
                for (const qreal x : {-1.0, 1.0})
                    centros.append({x * (w / 2 + 4), lado(v) * (h / 2 + 4)});
            for (const qreal v : {suyo, otro})
                for (const qreal x : {0.0, -w / 3, w / 3})
                    centros.append({x, v + lado(v) * 8});
            for (const qreal x : {-1.0, 1.0})
                centros.append({x * (w / 2 + 5), 0});
            for (const QPointF &c : std::as_const(centros)) {
                const QPointF origen = *punto + c - tinta.center();
                const QRectF caja = tinta.translated(origen);
                if (estorbos.libre(caja)) {
                    estorbos.poner(caja, punto->x());
                    puestas.append({k, texto, caja, origen});
                    break;
                }
            }
        }
    return puestas;
}

} // namespace

} // namespace tendencia

namespace {

const QList<QColor Colores::*> kColoresDeSerie = {&Colores::verde, &Colores::violeta};

QColor colorDeSerie(int i)
{
    return Colores::de().*kColoresDeSerie[std::min<qsizetype>(i, kColoresDeSerie.size() - 1)];
}

QFont fuente(const Estilo &e)
{
    QFont f = e.fuente;
    f.setPixelSize(std::max(1, int(std::lround(e.tamano))));
    return f;
}

// The point labels: small bold monospace.
QFont fuenteDePunto()
{
    return fuente(Letra::mono(9.5, {.peso = 700}));
}

} // namespace

GraficoDeTendencia::GraficoDeTendencia(QList<JurimetriaAnio> anios, QList<SerieDeTendencia> series, bool deLaCorte,
                                       QWidget *parent)
    : ZonasPintadas(parent), anios_(std::move(anios)), series_(std::move(series)), deLaCorte_(deLaCorte)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(tendencia::kAlto) + kArriba);
    for (qsizetype s = 0; s < series_.size(); ++s)
        for (int i = 0; i < anios_.size(); ++i)
            if (const std::optional<double> p = series_[s].cifra(anios_[i]).porciento())
                puntos_.append({s, i, *p});
    zonasCambiaron();
}

qreal GraficoDeTendencia::ancho() const
{
    return std::max<qreal>(0, width() - kDerecha);
}

QSize GraficoDeTendencia::sizeHint() const
{
    return {600, int(tendencia::kAlto) + kArriba};
}

QSize GraficoDeTendencia::minimumSizeHint() const
{
    return {120, int(tendencia::kAlto) + kArriba};
}

QRect GraficoDeTendencia::zona(qsizetype i) const
{
    const qreal w = ancho();
    const int n = int(anios_.size());
    if (i < n) {
        const qreal c = tendencia::paso(n, w);
        return QRectF(tendencia::xDe(int(i), n, w) - c / 2, 10 + kArriba, c, 174).toAlignedRect();
    }
    const Punto &p = puntos_[i - n];
    const QPointF centro(tendencia::xDe(p.anio, n, w), tendencia::enY(p.porciento) + kArriba);
    return QRectF(centro - QPointF(11, 11), QSizeF(22, 22)).toAlignedRect();
}

std::optional<qsizetype> GraficoDeTendencia::zonaEn(const QPoint &punto) const
{
    // The points lie over the columns: the last one painted first.
    for (qsizetype k = puntos_.size() - 1; k >= 0; --k)
        if (zona(anios_.size() + k).contains(punto))
            return anios_.size() + k;
    const int n = int(anios_.size());
    if (n == 0)
        return std::nullopt;
    const qreal c = tendencia::paso(n, ancho());
    const qsizetype cerca = n == 1 || c <= 0 ? 0 : std::clamp<qsizetype>(qRound((punto.x() - 38) / c), 0, n - 1);
    for (qsizetype i = std::max<qsizetype>(0, cerca - 1); i <= std::min<qsizetype>(n - 1, cerca + 1); ++i)
        if (zona(i).contains(punto))
            return i;
    return std::nullopt;
}

QString GraficoDeTendencia::etiquetaDeZona(qsizetype i) const
{
    if (i < anios_.size()) {
        const JurimetriaAnio &a = anios_[i];
        const qint64 total = deLaCorte_ ? (a.aceptadas() ? a.aceptadas()->total() : 0) : a.subenACasacion().total();
        return QString::number(a.anio()) + QStringLiteral(" · ")
            + (deLaCorte_ ? formato::singularOPlural(total, QStringLiteral("ver la única resolución"),
                                                     QStringLiteral("ver las %1 resoluciones").arg(total))
                          : formato::singularOPlural(total, QStringLiteral("ver la única causa"),
                                                     QStringLiteral("ver las %1 causas").arg(total)));
    }
    const Punto &p = puntos_[i - anios_.size()];
    return series_[p.serie].nombre + QStringLiteral(" en ") + QString::number(anios_[p.anio].anio()) + QStringLiteral(" · ver las causas");
}

void GraficoDeTendencia::tocarZona(qsizetype i)
{
    if (i < anios_.size()) {
        const JurimetriaAnio &a = anios_[i];
        ObjetoJson claves {{"Anio", a.anio()}};
        QString subtitulo;
        if (deLaCorte_) {
            const qint64 total = a.aceptadas() ? a.aceptadas()->total() : 0;
            subtitulo = lectura_de_cifras::cuantasEn(total, a.aceptadas() ? a.aceptadas()->unidad() : QString(),
                                                     QStringLiteral("resoluciones"));
            claves.poner(QStringLiteral("EsSentencia"), true);
        } else {
            const JurimetriaCifra &c = a.subenACasacion();
            subtitulo = lectura_de_cifras::cuantasEn(c.total(), c.unidad(), QStringLiteral("causas"));
        }
        emit abrirCifra(QStringLiteral("Año ") + QString::number(a.anio()), subtitulo, claves);
        return;
    }
    const Punto &p = puntos_[i - anios_.size()];
    const SerieDeTendencia &s = series_[p.serie];
    const JurimetriaAnio &a = anios_[p.anio];
    const JurimetriaCifra c = s.cifra(a);
    emit abrirCifra(s.nombre + QStringLiteral(" · ") + QString::number(a.anio()),
                    QString::number(redondo(p.porciento)) + QStringLiteral("% de ")
                        + lectura_de_cifras::cuantasEn(c.base(), c.unidad(), QStringLiteral("causas")),
                    lectura_de_cifras::unidas(ObjetoJson {{"Anio", a.anio()}}, s.filtro(a)));
}

void GraficoDeTendencia::pintar(QPainter &pintor, qreal w) const
{
    const Colores &col = Colores::de();
    pintor.setRenderHint(QPainter::Antialiasing);
    const int n = int(anios_.size());
    const Estilo pequena = Letra::mono(9.5, {.color = &Colores::textoApagado});
    const QFont fPequena = fuente(pequena), fPunto = fuenteDePunto();

    const QList<tendencia::EtiquetaDePunto> etiquetas = tendencia::etiquetas(anios_, series_, w, QFontMetricsF(fPunto));

    // The grid and its axis.
    pintor.setFont(fPequena);
    for (int p : {100, 75, 50, 25, 0}) {
        const qreal y = tendencia::enY(p);
        // The area a one-pixel line with square ends covers, filled (a line's outline
        // costs the rasterizer tenfold), broken where it would cross a point's label.
        QRectF linea(tendencia::kInicioDeLaRejilla - 0.5, y - 0.5, w - tendencia::kInicioDeLaRejilla + 1, 1);
        QList<QRectF> huecos;
        for (const tendencia::EtiquetaDePunto &e : etiquetas)
            if (const QRectF hueco = e.caja.adjusted(-2, -2, 2, 2); hueco.intersects(linea))
                huecos.append(hueco);
        std::sort(huecos.begin(), huecos.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        for (const QRectF &hueco : std::as_const(huecos)) {
            if (hueco.left() > linea.left())
                pintor.fillRect(QRectF(linea.topLeft(), QPointF(hueco.left(), linea.bottom())), col.linea);
            linea.setLeft(std::max(linea.left(), hueco.right()));
        }
        if (linea.width() > 0)
            pintor.fillRect(linea, col.linea);
        pintor.setPen(col.textoApagado);
        pintor.drawText(QRectF(0, y - 7, 26, 14), Qt::AlignRight | Qt::AlignVCenter, QString::number(p) + u'%');
    }

    // The lines.
    for (qsizetype k = 0; k < series_.size(); ++k) {
        const SerieDeTendencia &s = series_[k];
        QPen pluma(colorDeSerie(int(k)), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pintor.setPen(pluma);
        pintor.setBrush(Qt::NoBrush);
        for (const QPolygonF &t : tendencia::tramos(anios_, s, w)) {
            if (s.discontinua) {
                const QList<QLineF> g = tendencia::guiones(t);
                pintor.drawLines(g.constData(), int(g.size()));
            } else if (t.size() == 1) {
                pintor.drawPoint(t.first());
            } else {
                // Side by side, their round caps making the joins: the rasterizer's work
                // on one outline grows with the area it spans, and a line across the
                // whole chart costs several times its sides drawn apart.
                for (qsizetype k = 0; k + 1 < t.size(); ++k)
                    pintor.drawLine(t.at(k), t.at(k + 1));
            }
        }
    }

    // The years, then the point labels over them.
    pintor.setFont(fPequena);
    pintor.setPen(col.textoApagado);
    const qreal c = tendencia::paso(n, w);
    for (int i = 0; i < n; ++i)
        if (tendencia::conNumero(i, n, w)) {
            const qreal x = tendencia::xDe(i, n, w);
            pintor.drawText(QRectF(x - std::max<qreal>(c, 30) / 2, 10 + 174 - 14, std::max<qreal>(c, 30), 14),
                            Qt::AlignHCenter | Qt::AlignBottom, QString::number(anios_[i].anio()));
        }
    pintor.setFont(fPunto);
    for (const tendencia::EtiquetaDePunto &e : etiquetas) {
        pintor.setPen(colorDeSerie(int(e.serie)));
        pintor.drawText(e.origen, e.texto);
    }
}

void GraficoDeTendencia::paintEvent(QPaintEvent *)
{
    const Colores &col = Colores::de();
    const qreal escala = devicePixelRatioF();
    const ClaveDelDibujo clave {size(), escala, {col.verde.rgba(), col.violeta.rgba(), col.linea.rgba(), col.textoApagado.rgba()}};
    // Kept as pixels: the thick antialiased lines cost the most to draw, and the
    // chart is painted again on every frame around it (a press, the page settling).
    if (claveDelDibujo_ != clave) {
        dibujo_ = QImage(size() * escala, QImage::Format_ARGB32_Premultiplied);
        dibujo_.setDevicePixelRatio(escala);
        dibujo_.fill(Qt::transparent);
        QPainter p(&dibujo_);
        p.translate(0, kArriba);
        pintar(p, ancho());
        p.end();
        claveDelDibujo_ = clave;
        ++vecesPintado_;
    }
    QPainter pintor(this);
    if (const std::optional<qsizetype> i = zonaPulsada(); i && *i < anios_.size())
        pintor.fillRect(zona(*i), colores::conOpacidad(col.tinte, 0.6)); // the column pressed
    pintor.drawImage(QPoint(0, 0), dibujo_);
    pintarAnillo(pintor);
}

RayaDeLeyenda::RayaDeLeyenda(Tinta color, bool discontinua, QWidget *parent)
    : QWidget(parent), color_(color), discontinua_(discontinua)
{
    setFixedSize(18, 3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RayaDeLeyenda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_.actual(), 3, Qt::SolidLine, Qt::RoundCap));
    const QPolygonF linea {QPointF(1.5, 1.5), QPointF(16.5, 1.5)};
    if (discontinua_) {
        const QList<QLineF> g = tendencia::guiones(linea);
        p.drawLines(g.constData(), int(g.size()));
    } else {
        p.drawPolyline(linea);
    }
}

namespace {

QWidget *leyenda(Tinta color, const QString &texto, bool discontinua)
{
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 6);
    fila->addWidget(new RayaDeLeyenda(color, discontinua), 0, Qt::AlignVCenter);
    fila->addWidget(new TextoAcotado(texto, Letra::manrope(11.5, {.color = &Colores::textoApagado}), 1), 0, Qt::AlignVCenter);
    return w;
}

} // namespace

JurimetriaTendencia::JurimetriaTendencia(const QList<JurimetriaAnio> &porAnio, bool deLaCorte, const QString &favorablesA,
                                         QWidget *parent)
    : SeccionDeJurimetria(parent)
{
    auto *capa = capas::columna(this);
    const QList<SerieDeTendencia> series =
        tendencia::conservadas(porAnio, deLaCorte ? tendencia::seriesDeLaCorte() : tendencia::seriesDe(favorablesA));
    if (series.isEmpty()) {
        hide();
        return;
    }
    const QList<JurimetriaAnio> anios = tendencia::delPrimeroAlUltimo(porAnio, series);
    titulo_ = (deLaCorte ? QStringLiteral("Tendencia de aceptadas") : QStringLiteral("Tendencia de fallos favorables"))
        + QStringLiteral(" · ") + QString::number(anios.first().anio()) + QChar(0x2013) + QString::number(anios.last().anio());
    grafico_ = new GraficoDeTendencia(anios, series, deLaCorte);
    connect(grafico_, &GraficoDeTendencia::abrirCifra, this, &SeccionDeJurimetria::abrirCifra);

    auto *leyendas = new QWidget;
    auto *fila = capas::fila(leyendas, 12);
    if (deLaCorte) {
        fila->addWidget(leyenda(&Colores::verde, QStringLiteral("aceptadas por la Corte"), false));
    } else {
        if (std::any_of(series.cbegin(), series.cend(), [](const SerieDeTendencia &s) { return !s.discontinua; }))
            fila->addWidget(leyenda(&Colores::verde, QStringLiteral("favorables ") + favorablesA, false));
        if (std::any_of(series.cbegin(), series.cend(), [](const SerieDeTendencia &s) { return s.discontinua; }))
            fila->addWidget(leyenda(&Colores::violeta, QStringLiteral("suben a la CNJ"), true));
    }
    fila->addStretch(1);

    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido, 10);
    columna->addWidget(grafico_);
    columna->addWidget(leyendas);
    capa->addWidget(seccion::bloque(titulo_, contenido));
}
