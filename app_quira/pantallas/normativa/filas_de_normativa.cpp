/*
 * Builds the tappable cards of the legislation index: FilaDeNorma for a norm and FilaDeConsulta
 * for a consultation. Each constructor collects its pieces, skipping absent fields, and hands them
 * to tarjetaCon. tarjetaCon stacks the pieces in a card wrapped in a Pulsable whose tap then emits
 * abrir. A scanned norm also gets a link that emits abrirPdf. A consultation's cited norms open
 * directly through paginas.
 */
#include "app_quira/pantallas/normativa/filas_de_normativa.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/citas_agrupadas.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/runtime/errores.h"

#include <QHBoxLayout>

namespace {

const QMargins kRellenoDeTarjeta(16, 14, 16, 14);

Estilo cursiva(Estilo e)
{
    e.fuente.setItalic(true);
    return e;
}

// A tag of the first line: monospaced bold capitals on a tinted pill.
QWidget *etiqueta(const QString &texto, Tinta color)
{
    // The text is upper-cased, and the fixed size policy keeps the pill from stretching inside the
    // flow.
    auto *t = new TextoAcotado(texto.toUpper(), Letra::mono(9.5, {.color = color, .em = 0.04, .peso = 700}));
    auto *caja = new Caja(t, &Colores::tinte, std::nullopt, 5, QMargins(7, 3, 7, 3));
    caja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return caja;
}

QWidget *pildoraDeOro(QList<QWidget *> piezas)
{
    auto *dentro = new QWidget;
    auto *fila = capas::fila(dentro, 5);
    for (QWidget *p : piezas)
        fila->addWidget(p, 0, Qt::AlignVCenter);
    // Filled with gold at 12% opacity and outlined in gold.
    auto *caja = new Caja(dentro, colores::conOpacidad(Colores::de().oro, 0.12), &Colores::oro, 100, QMargins(8, 3, 8, 3));
    caja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return caja;
}

// The tappable card of a row: the pieces one under another, 7 apart.
Pulsable *tarjetaCon(const QList<QWidget *> &piezas, std::optional<Tinta> borde)
{
    auto *dentro = new QWidget;
    auto *columna = capas::columna(dentro, 7);
    for (QWidget *p : piezas)
        columna->addWidget(p);
    // The Pulsable starts with an empty action; each row sets its own through setOnTap.
    return new Pulsable(new Tarjeta(dentro, borde, kRellenoDeTarjeta), {}, QString(), Pulsable::kBoton);
}

} // namespace

FilaDeNorma::FilaDeNorma(const NormativaFila &f, QWidget *parent) : QWidget(parent), fila_(f)
{
    QList<QWidget *> piezas;

    auto *etiquetas = new QWidget;
    auto *flujo = new Flujo(6, 6, Qt::AlignVCenter, etiquetas);
    if (f.tipo())
        flujo->addWidget(etiqueta(*f.tipo(), f.troncal() ? Tinta(&Colores::acento) : Tinta(&Colores::textoCuerpo)));
    if (f.materia())
        flujo->addWidget(etiqueta(*f.materia(), &Colores::textoCuerpo));
    if (f.troncal())
        flujo->addWidget(pildoraDeOro({new TextoAcotado(QStringLiteral("Troncal"),
                                                        Letra::manrope(10.5, {.color = &Colores::oro, .peso = 700}))}));
    // The validity pill needs both an estado and a vigencia within it.
    if (f.estado() && f.estado()->vigencia())
        flujo->addWidget(new PastillaDeVigencia(f.estado(), false));
    if (f.ultimaReforma())
        flujo->addWidget(new TextoAcotado(QStringLiteral("reforma ") + formato::fecha(f.ultimaReforma()),
                                          Letra::mono(10, {.color = &Colores::textoApagado})));
    // The tag line is kept only when at least one tag went in. Otherwise it is deleted, since
    // nothing else owns it.
    if (flujo->count() > 0)
        piezas.append(etiquetas);
    else
        delete etiquetas;

    piezas.append(new TextoAcotado(f.nombre(), Letra::manrope(15, {.alto = 1.35, .color = &Colores::textoFuerte, .peso = 700})));

    QStringList tamano;
    // Article and page counts, each only when present, join into one line with " · "; with
    // neither, the line is left out.
    if (f.articulos())
        tamano.append(formato::miles(*f.articulos()) + u' '
                      + formato::singularOPlural(*f.articulos(), QStringLiteral("artículo"), QStringLiteral("artículos")));
    if (f.paginas())
        tamano.append(formato::miles(*f.paginas()) + u' '
                      + formato::singularOPlural(*f.paginas(), QStringLiteral("página"), QStringLiteral("páginas")));
    if (!tamano.isEmpty())
        piezas.append(new TextoAcotado(tamano.join(QStringLiteral(" · ")),
                                       Letra::manrope(12, {.color = &Colores::textoApagado})));

    // A blank publication text counts as missing.
    const QString publicado = f.publicado().value_or(QString()).trimmed();
    if (!publicado.isEmpty())
        piezas.append(new TextoAcotado(publicado, cursiva(Letra::manrope(12, {.alto = 1.4, .color = &Colores::textoSegundo}))));

    // A scanned norm gets a gold warning pill, a stretch, and a right-aligned link whose tap emits
    // abrirPdf instead of abrir.
    if (f.deEscaneo()) {
        auto *linea = new QWidget;
        auto *fila = capas::fila(linea, 10);
        fila->addWidget(pildoraDeOro({Svg::icono(icono::aviso, &Colores::oro, 11),
                                      new TextoAcotado(QStringLiteral("Texto de escaneo · puede tener erratas"),
                                                       Letra::manrope(10.5, {.color = &Colores::oro, .peso = 600}))}),
                        0, Qt::AlignVCenter);
        fila->addStretch(1);
        pdf_ = new Pulsable(new TextoAcotado(QStringLiteral("Abrir el PDF original"),
                                             Letra::manrope(12, {.color = &Colores::acento, .peso = 600})),
                            [this] { emit abrirPdf(); }, QString(), Pulsable::kEnLinea);
        fila->addWidget(pdf_, 0, Qt::AlignVCenter);
        piezas.append(linea);
    }

    // Only scanned norms get the gold card border.
    tarjeta_ = tarjetaCon(piezas, f.deEscaneo() ? std::optional<Tinta>(&Colores::oro) : std::nullopt);
    tarjeta_->setOnTap([this] { emit abrir(); });
    capas::columna(this)->addWidget(tarjeta_);
}

FilaDeConsulta::FilaDeConsulta(const ConsultaFila &f, QWidget *parent) : QWidget(parent), fila_(f)
{
    QList<QWidget *> piezas;

    // The line appears when either value exists. A missing oficio leaves an empty text with
    // stretch 1, which keeps the date at the right.
    if (f.oficio() || f.fecha()) {
        auto *linea = new QWidget;
        auto *fila = capas::fila(linea, 10);
        fila->addWidget(new TextoAcotado(f.oficio().value_or(QString()),
                                         Letra::mono(12, {.color = &Colores::textoFuerte, .peso = 700})),
                        1, Qt::AlignBaseline);
        if (f.fecha())
            fila->addWidget(new TextoAcotado(formato::fecha(f.fecha()), Letra::mono(11, {.color = &Colores::textoApagado})),
                            0, Qt::AlignBaseline);
        piezas.append(linea);
    }
    if (f.referencia())
        piezas.append(new TextoAcotado(*f.referencia(),
                                       Letra::manrope(14, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600})));
    if (f.consultante())
        piezas.append(new TextoAcotado(*f.consultante(), Letra::manrope(12, {.color = &Colores::textoApagado})));
    // Always shown: the number of cited norms, or "Sin base jurídica enlazada" when the count is
    // zero.
    piezas.append(new TextoAcotado(f.normasCitadas() != 0
                                       ? formato::cuantos(f.normasCitadas(), QStringLiteral("norma citada"),
                                                          QStringLiteral("normas citadas"))
                                       : QStringLiteral("Sin base jurídica enlazada"),
                                   Letra::manrope(11.5, {.color = &Colores::textoApagado})));
    // One CitasAgrupadas per group from piezas::agrupadasPorNorma, each given the full list and
    // its own group; taps open the cited norm labelled "Normativa".
    for (const piezas::GrupoDeNormas &g : piezas::agrupadasPorNorma(f.normas())) {
        auto *citas = new CitasAgrupadas(f.normas(), g);
        connect(citas, &CitasAgrupadas::citaPulsada, this, [this](const QString &norma, const std::optional<QString> &articulo) {
            Errores::avisar(paginas::abrirNormaCitada(this, QStringLiteral("Normativa"), norma, articulo));
        });
        piezas.append(citas);
    }

    tarjeta_ = tarjetaCon(piezas, std::nullopt);
    tarjeta_->setOnTap([this] { emit abrir(); });
    capas::columna(this)->addWidget(tarjeta_);
}
