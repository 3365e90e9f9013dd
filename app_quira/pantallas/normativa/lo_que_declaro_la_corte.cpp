#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"

#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/capas.h"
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

constexpr int kCerrada = 3;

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
    return NormativaEstado(p.declara() == u"inconstitucionalidad" ? QStringLiteral("inconstitucional")
                                                                  : QStringLiteral("vigente"),
                           p.declaraRotulo());
}

} // namespace

LoQueDeclaroLaCorte::LoQueDeclaroLaCorte(const QList<Pronunciamiento> &pronunciamientos, QString etiqueta,
                                         QWidget *parent)
    : QWidget(parent), orden_(pronunciamientos), etiqueta_(std::move(etiqueta))
{
    std::stable_partition(orden_.begin(), orden_.end(), [](const Pronunciamiento &p) { return p.normaEntera(); });
    if (orden_.isEmpty()) {
        hide();
        return;
    }

    auto *dentro = new QWidget;
    auto *columna = capas::columna(dentro);
    columna->addWidget(new Rotulo(
        QStringLiteral("Lo que ha declarado la Corte Constitucional · %1").arg(orden_.size()), std::nullopt, true));
    for (qsizetype i = 0; i < orden_.size(); ++i) {
        const Pronunciamiento &p = orden_[i];
        auto *bloque = new QWidget;
        auto *uno = capas::columna(bloque);
        if (i == 0) {
            uno->addSpacing(11);
        } else {
            uno->addSpacing(14);
            uno->addWidget(new Raya);
            uno->addSpacing(14);
        }
        bool arriba = false;
        if (p.declaraRotulo()) {
            auto *pastilla = new PastillaDeVigencia(estadoDeclarado(p), false);
            uno->addWidget(pastilla, 0, Qt::AlignLeft);
            arriba = true;
        }
        const QString es = p.es().value_or(QString()).trimmed();
        if (!es.isEmpty()) {
            if (arriba)
                uno->addSpacing(8);
            uno->addWidget(new TextoLargo(es, Letra::manrope(13, {.alto = 1.65, .color = &Colores::textoSegundo}), 4));
            arriba = true;
        }
        Pulsable *ver = nullptr;
        const bool aLaFicha = p.causa() && p.actuacion();
        if (aLaFicha || documento_publico::esDireccionWeb(p.documento())) {
            ver = new Pulsable(new TextoAcotado(QStringLiteral("Ver la sentencia"),
                                                Letra::manrope(12.5, {.color = &Colores::acento, .peso = 600})),
                               [this, p] { abrirLaSentencia(p); }, QStringLiteral("Ver la sentencia"),
                               Pulsable::kEnLinea);
            ver->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            if (arriba)
                uno->addSpacing(8);
            uno->addWidget(ver, 0, Qt::AlignLeft);
        }
        verLaSentencia_.append(ver);
        bloques_.append(bloque);
        columna->addWidget(bloque);
    }
    if (orden_.size() > kCerrada) {
        enlace_ = new EnlaceCentrado(QString(), [this] { alternar(); }, 12, 10);
        columna->addWidget(enlace_);
    }
    capas::columna(this)->addWidget(new Tarjeta(dentro, std::nullopt, QMargins(16, 16, 16, 16)));
    mostrar();
}

int LoQueDeclaroLaCorte::mostrados() const
{
    return abierto_ ? int(orden_.size()) : std::min<int>(kCerrada, int(orden_.size()));
}

void LoQueDeclaroLaCorte::alternar()
{
    abierto_ = !abierto_;
    mostrar();
}

void LoQueDeclaroLaCorte::mostrar()
{
    for (qsizetype i = 0; i < bloques_.size(); ++i)
        bloques_[i]->setVisible(i < mostrados());
    if (enlace_)
        enlace_->setTexto(abierto_ ? QStringLiteral("Ver menos")
                                   : QStringLiteral("Ver más (%1)").arg(orden_.size() - kCerrada));
}

void LoQueDeclaroLaCorte::abrirLaSentencia(const Pronunciamiento &p)
{
    if (p.causa() && p.actuacion()) {
        Errores::avisar(piezas::abrir(this, paginas::ficha(*p.causa(), CompendioCausa(false), {}), etiqueta_));
        return;
    }
    const QString titulo = (QStringLiteral("Sentencia ") + p.sentencia().value_or(QString())).trimmed();
    Errores::avisar(visor_de_pdf::verPdf(this, etiqueta_, documento_publico::deLaDireccion(p.documento().value_or(QString())),
                                         titulo));
}
