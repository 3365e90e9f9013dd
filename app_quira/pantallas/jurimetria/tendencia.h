#pragma once

#include "app_quira/pantallas/jurimetria/seccion.h"
#include "app_quira/pantallas/jurimetria/zonas_pintadas.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_quira/tema/colores.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>

#include <functional>
#include <optional>

// One line of the trend: which figure of a year it draws, how, and which cases a
// point of it opens.
struct SerieDeTendencia
{
    std::function<JurimetriaCifra(const JurimetriaAnio &)> cifra;
    bool discontinua = false;
    int dy = 0; // where its point labels sit, from the point
    std::function<ObjetoJson(const JurimetriaAnio &)> filtro;
    QString nombre;
};

// The geometry of the trend chart, in the chart's own coordinates: the grid from
// x 30, 100 % at y 12 and 0 % at y 146, years from x 38 to 16 before the right edge.
namespace tendencia {

inline constexpr qreal kAlto = 184;
inline constexpr qreal kInicioDeLaRejilla = 30;
// The room the chart keeps above 100 % and right of its last year, where labels may go.
inline constexpr qreal kMargen = 8;

// The favourable and cassation series of the favourable form.
QList<SerieDeTendencia> seriesDe(const QString &favorablesA);
// The one series of the Court form.
const QList<SerieDeTendencia> &seriesDeLaCorte();
// The series that apply to some year.
QList<SerieDeTendencia> conservadas(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series);
// The years from the first to the last with a share in some series; all without any.
QList<JurimetriaAnio> delPrimeroAlUltimo(const QList<JurimetriaAnio> &anios, const QList<SerieDeTendencia> &series);

qreal paso(int n, qreal ancho);
qreal xDe(int i, int n, qreal ancho);
qreal enY(qreal porciento);
// Whether the year at `i` shows its number: all of them from 520 wide, else the
// first, the last and the middle one.
bool conNumero(int i, int n, qreal ancho);
// The pieces of a series' line: a year without a share breaks it.
QList<QPolygonF> tramos(const QList<JurimetriaAnio> &anios, const SerieDeTendencia &serie, qreal ancho);
// The dashes of a piece: 2 long every 7 along it, the last one cut at its end.
QList<QLineF> guiones(const QPolygonF &tramo);

} // namespace tendencia

// The trend chart: grid, axis, lines, point labels and years, painted once per
// width and colours. Its zones are every year column, then every point of every
// series (a point lies over its column): each opens its cases.
class GraficoDeTendencia : public ZonasPintadas
{
    Q_OBJECT

public:
    GraficoDeTendencia(QList<JurimetriaAnio> anios, QList<SerieDeTendencia> series, bool deLaCorte,
                       QWidget *parent = nullptr);

    // The width the geometry is laid on (the widget keeps a few pixels more on the
    // right and above, so that no label is cut).
    qreal ancho() const;
    qsizetype cuantasColumnas() const { return anios_.size(); }
    qsizetype cuantosPuntos() const { return puntos_.size(); }
    // Paints the chart at `ancho` on `pintor`; what the widget paints.
    void pintar(QPainter &pintor, qreal ancho) const;
    // How many times the painting was made anew (not merely shown again).
    int vecesPintado() const { return vecesPintado_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    qsizetype cuantasZonas() const override { return anios_.size() + puntos_.size(); }
    QRect zona(qsizetype i) const override;
    QString etiquetaDeZona(qsizetype i) const override;
    bool zonaActiva(qsizetype) const override { return true; }
    std::optional<qsizetype> zonaEn(const QPoint &punto) const override;
    void tocarZona(qsizetype i) override;

    static constexpr int kArriba = int(tendencia::kMargen);
    static constexpr int kDerecha = int(tendencia::kMargen);

signals:
    void abrirCifra(const QString &titulo, const QString &subtitulo, const ObjetoJson &claves);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    // A year of a series with a share.
    struct Punto
    {
        qsizetype serie;
        int anio; // its place among the years
        double porciento;
    };

    QList<JurimetriaAnio> anios_;
    QList<SerieDeTendencia> series_;
    bool deLaCorte_;
    QList<Punto> puntos_;
    // What the painting was made for: the size, the screen's scale and the colours.
    struct ClaveDelDibujo
    {
        QSize tamano;
        qreal escala;
        QList<QRgb> colores;
        bool operator==(const ClaveDelDibujo &) const = default;
    };
    QImage dibujo_;
    std::optional<ClaveDelDibujo> claveDelDibujo_;
    int vecesPintado_ = 0;
};

// The trend section: a card with the chart and its legend, or nothing when no
// series applies.
class JurimetriaTendencia : public SeccionDeJurimetria
{
    Q_OBJECT

public:
    JurimetriaTendencia(const QList<JurimetriaAnio> &porAnio, bool deLaCorte, const QString &favorablesA,
                        QWidget *parent = nullptr);

    // None when the section draws nothing.
    GraficoDeTendencia *grafico() const { return grafico_; }
    const QString &titulo() const { return titulo_; }

private:
    GraficoDeTendencia *grafico_ = nullptr;
    QString titulo_;
};

// A legend mark: a line 18 wide, solid or dashed.
class RayaDeLeyenda : public QWidget
{
    Q_OBJECT

public:
    RayaDeLeyenda(Tinta color, bool discontinua, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {18, 3}; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Tinta color_;
    bool discontinua_;
};
