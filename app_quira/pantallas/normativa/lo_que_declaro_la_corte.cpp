/*
 * Builds the card of court findings. The constructor puts findings on the whole norm first, builds
 * the first kCerrada blocks at once, and hands the rest to a ListaPorTandas that makes each block
 * through uno() only when it is needed. alternar() flips abierto_, and mostrar() then shows or
 * hides that list and retitles the link. A block's "Ver la sentencia" tap goes through
 * abrirLaSentencia(), which opens either the case's page or the ruling's PDF.
 */
#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"

#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_services/runtime/errores.h"

#include <QPainter>

#include <algorithm>

namespace {

// How many findings the closed card shows. The link counts only those past it, so 5 findings read
// "Ver más (2)".
constexpr int kCerrada = 3;
// What a finding not yet measured counts for in the open card's height: the gap and
// hairline above it, its pill, four lines of summary and its link.
constexpr double kAltoSupuesto = 170;

// The hairline between two findings.
class Raya : public QWidget
{
public:
    Raya()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Colores::de().linea); }
};

// The validity the court declared, as the pill shows it.
NormativaEstado estadoDeclarado(const Pronunciamiento &p)
{
    // Only "inconstitucionalidad" takes the unconstitutional look. Any other declaration shows as
    // in force, with the court's own label as the pill's text.
    return NormativaEstado(p.declara() == u"inconstitucionalidad" ? QStringLiteral("inconstitucional")
                                                                  : QStringLiteral("vigente"),
                           p.declaraRotulo());
}

// One finding, with the room and hairline that part it from the one above.
class Uno : public QWidget
{
public:
    // `ver`: the link to the ruling, or null when there is none.
    Uno(const Pronunciamiento &p, bool primero, Pulsable *ver) : ver_(ver)
    {
        // The first block gets only a small top gap and every later one gets a hairline with room
        // on both sides, so a line falls between findings and never above the first.
        auto *uno = capas::columna(this);
        if (primero) {
            uno->addSpacing(11);
        } else {
            uno->addSpacing(14);
            uno->addWidget(new Raya);
            uno->addSpacing(14);
        }
        // `arriba` records whether anything is already in the block, so the 8-pixel gap goes only
        // between parts; a block with just a link gets none.
        bool arriba = false;
        if (p.declaraRotulo()) {
            uno->addWidget(new PastillaDeVigencia(estadoDeclarado(p), false), 0, Qt::AlignLeft);
            arriba = true;
        }
        const QString es = p.es().value_or(QString()).trimmed();
        if (!es.isEmpty()) {
            if (arriba)
                uno->addSpacing(8);
            uno->addWidget(new TextoLargo(es, Letra::manrope(13, {.alto = 1.65, .color = &Colores::textoSegundo}), 4));
            arriba = true;
        }
        if (ver) {
            ver->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (arriba)
                uno->addSpacing(8);
            uno->addWidget(ver, 0, Qt::AlignLeft);
        }
    }

    Pulsable *ver() const { return ver_; }

private:
    Pulsable *ver_;
};

} // namespace

LoQueDeclaroLaCorte::LoQueDeclaroLaCorte(const QList<Pronunciamiento> &pronunciamientos, QString etiqueta,
                                         QWidget *parent)
    : QWidget(parent), orden_(pronunciamientos), etiqueta_(std::move(etiqueta))
{
    // stable_partition keeps the received order inside each group: first the findings on the whole
    // norm, then the rest.
    std::stable_partition(orden_.begin(), orden_.end(), [](const Pronunciamiento &p) { return p.normaEntera(); });
    // With no findings the widget hides before building any layout, so it takes no room.
    if (orden_.isEmpty()) {
        hide();
        return;
    }

    auto *dentro = new QWidget;
    auto *columna = capas::columna(dentro);
    columna->addWidget(new Rotulo(
        QStringLiteral("Lo que ha declarado la Corte Constitucional · %1").arg(orden_.size()), std::nullopt, true));
    for (qsizetype i = 0; i < std::min<qsizetype>(kCerrada, orden_.size()); ++i) {
        primeros_.append(uno(i));
        columna->addWidget(primeros_.last());
    }
    if (orden_.size() > kCerrada) {
        // Row i of this list is finding kCerrada + i, so its row 0 is the fourth finding;
        // kAltoSupuesto is the height counted for rows not yet built.
        resto_ = new ListaPorTandas(0, kAltoSupuesto);
        resto_->mostrar(1, orden_.size() - kCerrada, [this](qsizetype i) { return uno(kCerrada + i); });
        columna->addWidget(resto_);
        enlace_ = new EnlaceCentrado(QString(), [this] { alternar(); }, 12, 10);
        columna->addWidget(enlace_);
    }
    capas::columna(this)->addWidget(new Tarjeta(dentro, std::nullopt, QMargins(16, 16, 16, 16)));
    mostrar();
}

QWidget *LoQueDeclaroLaCorte::uno(qsizetype indice)
{
    const Pronunciamiento &p = orden_.at(indice);
    Pulsable *ver = nullptr;
    // A link is made only when there is something to open: both case and proceeding, or a
    // web-address document. The tap captures its own copy of the finding.
    if ((p.causa() && p.actuacion()) || documento_publico::esDireccionWeb(p.documento()))
        ver = new Pulsable(new TextoAcotado(QStringLiteral("Ver la sentencia"),
                                            Letra::manrope(12.5, {.color = &Colores::acento, .peso = 600})),
                           [this, p] { abrirLaSentencia(p); }, QStringLiteral("Ver la sentencia"), Pulsable::kEnLinea);
    // Only index 0 counts as first, so the first block in resto_ still gets its hairline.
    return new Uno(p, indice == 0, ver);
}

int LoQueDeclaroLaCorte::mostrados() const
{
    return abierto_ ? int(orden_.size()) : std::min<int>(kCerrada, int(orden_.size()));
}

Pulsable *LoQueDeclaroLaCorte::verLaSentencia(int indice) const
{
    // Indexes past primeros_ ask resto_ for its row, which is null while that row is not built.
    // The cast holds because uno() makes every block as an Uno.
    QWidget *bloque = indice < primeros_.size() ? primeros_.at(indice)
                      : resto_                  ? resto_->fila(indice - kCerrada)
                                                : nullptr;
    return bloque ? static_cast<Uno *>(bloque)->ver() : nullptr;
}

void LoQueDeclaroLaCorte::alternar()
{
    abierto_ = !abierto_;
    mostrar();
}

void LoQueDeclaroLaCorte::mostrar()
{
    if (resto_)
        resto_->setVisible(abierto_);
    if (enlace_)
        enlace_->setTexto(abierto_ ? QStringLiteral("Ver menos")
                                   : QStringLiteral("Ver más (%1)").arg(orden_.size() - kCerrada));
}

void LoQueDeclaroLaCorte::abrirLaSentencia(const Pronunciamiento &p)
{
    // Case and proceeding open the case's page; only otherwise is the ruling opened as a PDF,
    // titled just "Sentencia" when it has no number.
    if (p.causa() && p.actuacion()) {
        Errores::avisar(piezas::abrir(this, paginas::ficha(*p.causa(), CompendioCausa(false), {}), etiqueta_));
        return;
    }
    const QString titulo = (QStringLiteral("Sentencia ") + p.sentencia().value_or(QString())).trimmed();
    Errores::avisar(visor_de_pdf::verPdf(this, etiqueta_, documento_publico::deLaDireccion(p.documento().value_or(QString())),
                                         titulo));
}
