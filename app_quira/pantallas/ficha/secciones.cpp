/*
 * Builds the widgets of a case record, each returned without a parent for the caller to place: the
 * section card Bloque, label/value rows, the case's tags, axes, timeline and key data, the
 * parties, a ruling's data rows with a link to its case of origin, paragraphs whose spans link to
 * cited norms, evidence lists and the collapsible list of impugned acts. Most builders read a
 * Donde: `enAcordeon` switches between a framed card and a layout set apart only by space inside a
 * ruling card, `tableta` picks wide or narrow arrangements, and `pagina` is captured as a QPointer
 * so a tap does nothing once that page is gone. A section with nothing to show either returns null
 * or hands Bloque a null content, which Bloque replaces with a two-bar placeholder.
 */
#include "app_quira/pantallas/ficha/secciones.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/piezas/insignia_al_final.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/rejilla_auto.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_services/runtime/errores.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ficha {

namespace {

// The value text of a row that has none; it only appears when filasDeDatos is called with
// `conHueco`.
const QString kGuion = QStringLiteral("—");

// Small bold monospaced style with wide letter spacing, used for the upper-cased labels of grid
// cells, axes and the timeline title; muted unless a colour is given.
Estilo etiquetaMono(Tinta color = &Colores::textoApagado)
{
    return Letra::mono(9.5, {.color = color, .em = 0.08, .peso = 700});
}

// A pill of text on a fill, as wide as its text.
QWidget *etiqueta(const QString &t, const Estilo &estilo, Tinta fondo, std::optional<Tinta> borde, qreal radio)
{
    auto *caja = new Caja(texto(t, estilo, 1), fondo, borde, radio, QMargins(9, 3, 9, 3));
    // Maximum horizontal policy keeps the pill at its text's width instead of stretching across a
    // row or flow line.
    caja->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return caja;
}

// Wraps the pieces in a Flujo whose horizontal and vertical gaps are the same `separacion`; an
// empty list gives an empty widget.
QWidget *enFlujo(const QList<QWidget *> &piezas, int separacion = 6)
{
    auto *w = new QWidget;
    auto *flujo = new Flujo(separacion, separacion, Qt::AlignVCenter, w);
    for (QWidget *p : piezas)
        flujo->addWidget(p);
    return w;
}

// The small circle of a timeline event or a ruling card.
class Punto : public QWidget
{
public:
    Punto(QColor Colores::*color, qreal lado) : color_(color), lado_(lado)
    {
        // The side is rounded up so a fractional diameter still fits inside the fixed size.
        setFixedSize(int(std::ceil(lado)), int(std::ceil(lado)));
        // Clicks pass through the dot to the row underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Colores::de().*color_);
        p.drawEllipse(QRectF(0, 0, lado_, lado_));
    }

private:
    // A pointer to a Colores member rather than a colour, so each paint reads it from
    // Colores::de().
    QColor Colores::*color_;
    qreal lado_;
};

// One event hanging on the timeline's hairline (tablet).
class HitoEnLinea : public QWidget
{
public:
    HitoEnLinea(QColor Colores::*color, QWidget *contenido, bool ultimo) : color_(color), ultimo_(ultimo)
    {
        auto *capa = capas::columna(this);
        // The 20 left margin leaves room for the hairline at x 4.5 and the 9-wide dot spanning x 1
        // to 10; the 12 bottom margin spaces events and is dropped for the last one.
        capa->setContentsMargins(20, 0, 0, ultimo ? 0 : 12);
        capa->addWidget(contenido);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The hairline runs the full height so it meets the next event's line; on the last event
        // it stops at y 8, under its dot (which spans y 3 to 12), so nothing hangs below the final
        // event.
        p.fillRect(QRectF(4.5, 0, 1, ultimo_ ? 8 : height()), c.linea);
        p.setPen(Qt::NoPen);
        p.setBrush(c.*color_);
        p.drawEllipse(QRectF(1, 3, 9, 9));
    }

private:
    QColor Colores::*color_;
    bool ultimo_;
};

// Colours an event by the ruling whose idActuacion matches it, checked in order cassation
// (violet), appeal (orange), constitutional (blue), else accent; the first matching ruling
// decides, and events that are not rulings, lack an id or match none get the border colour.
QColor Colores::*puntoDe(const Causa &c, const Hito &h)
{
    if (h.esResolucion() && h.idActuacion())
        for (const Resolucion &r : c.resoluciones())
            if (r.idActuacion() == *h.idActuacion()) {
                if (r.esCasacion())
                    return &Colores::violeta;
                if (r.esApelacion())
                    return &Colores::naranja;
                if (r.esConstitucional())
                    return &Colores::azul;
                return &Colores::acento;
            }
    return &Colores::borde;
}

} // namespace

TextoAcotado *texto(const QString &t, const Estilo &estilo, int maximoDeLineas)
{
    return new TextoAcotado(t, estilo, maximoDeLineas);
}

Bloque::Bloque(const Donde &donde, const Seccion &s, QWidget *parent)
    : QWidget(parent), titulo_(s.titulo), contenido_(s.contenido)
{
    // Cassation wins over appeal if both are set; neither gives the accent colour.
    const Tinta color = s.casacion ? Tinta(&Colores::violeta) : s.apelacion ? Tinta(&Colores::naranja) : Tinta(&Colores::acento);
    auto *interior = new QWidget;
    auto *columna = capas::columna(interior);
    columna->addWidget(texto(s.titulo.toUpper(), Letra::mono(10, {.color = color, .em = 0.1, .peso = 700})));
    if (s.explicacion) {
        columna->addSpacing(4);
        columna->addWidget(texto(*s.explicacion, Letra::manrope(11.5, {.alto = 1.5, .color = &Colores::textoApagado})));
    }
    // Less space under the title inside a ruling card (8) than in a standalone card (11).
    columna->addSpacing(donde.enAcordeon ? 8 : 11);
    // A null content shows a 2-bar Esqueleto, while contenido_ stays null so contenido() tells
    // callers the placeholder is showing.
    columna->addWidget(s.contenido ? s.contenido : new Esqueleto(2));

    auto *capa = capas::columna(this);
    // Inside a ruling card without `mantenerMarco` the section is only set apart by a 10 top
    // margin; with `mantenerMarco` it keeps the same margin and also gets the framed card below.
    if (donde.enAcordeon && !s.mantenerMarco) {
        capa->setContentsMargins(0, 10, 0, 0);
        capa->addWidget(interior);
        return;
    }
    if (donde.enAcordeon)
        capa->setContentsMargins(0, 10, 0, 0);
    // The border falls back to the plain border colour when the section gives none.
    capa->addWidget(new Caja(interior, &Colores::superficie, s.borde.value_or(&Colores::borde), 12,
                             QMargins(16, 14, 16, 16)));
}

// Each kept row becomes a label at stretch 0, top-aligned, and a value at stretch 1; a label found
// in `enlaces` has its builder called to make a fresh value widget, otherwise the value is
// right-aligned text, the faint dash when empty.
QList<QWidget *> filasDeDatos(const QList<FilaDeDato> &filas, bool conHueco, const Enlaces &enlaces)
{
    QList<QWidget *> r;
    for (const FilaDeDato &f : filas) {
        // Rows without a value are dropped unless `conHueco`; a linked label on a dropped row is
        // never built.
        if (!f.conValor() && !conHueco)
            continue;
        auto *fila = new QWidget;
        auto *capa = capas::fila(fila, 10);
        capa->addWidget(texto(f.etiqueta, Letra::manrope(12, {.alto = 1.4, .color = &Colores::textoApagado})), 0,
                        Qt::AlignTop);
        QWidget *valor;
        if (enlaces.contains(f.etiqueta)) {
            valor = enlaces.value(f.etiqueta)();
        } else {
            auto *t = texto(f.conValor() ? *f.valor : kGuion,
                            Letra::manrope(12.5, {.alto = 1.4,
                                                  .color = f.conValor() ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::textoTenue),
                                                  .peso = 600}));
            t->setAlineacion(Qt::AlignRight);
            valor = t;
        }
        capa->addWidget(valor, 1);
        r.append(fila);
    }
    return r;
}

// Outside a ruling card the rows stack 9 apart via filasDeDatos without gaps; inside, valueless
// rows are dropped and the rest become chips when `enChips`, else a grid of label-over-value
// cells. If no row survives, `contenido` stays null and Bloque shows its placeholder. `enChips`
// only matters inside a ruling card.
QWidget *filas(const Donde &donde, const QString &titulo, const QList<FilaDeDato> &lista, bool casacion,
               const Enlaces &enlaces, bool enChips)
{
    QWidget *contenido = nullptr;
    if (!donde.enAcordeon) {
        const QList<QWidget *> r = filasDeDatos(lista, false, enlaces);
        if (!r.isEmpty()) {
            contenido = new QWidget;
            auto *capa = capas::columna(contenido, 9);
            for (QWidget *w : r)
                capa->addWidget(w);
        }
    } else {
        QList<FilaDeDato> conValor = lista;
        // Filters a copy, so the caller's list is left as given.
        conValor.removeIf([](const FilaDeDato &f) { return !f.conValor(); });
        if (!conValor.isEmpty() && enChips) {
            QList<QWidget *> chips;
            for (const FilaDeDato &f : conValor) {
                // Chips always show the raw value as "label: value" with the value bold; `enlaces`
                // is not consulted in this branch.
                auto *t = new TextoConEnlaces({{f.etiqueta + QStringLiteral(": ")}, {*f.valor, std::nullopt, 700}},
                                              Letra::manrope(12, {.color = &Colores::textoCuerpo}));
                // The 100 radius gives the chip rounded capsule ends.
                auto *chip = new Caja(t, &Colores::tinte, Tinta(&Colores::borde), 100, QMargins(11, 5, 11, 5));
                chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
                chips.append(chip);
            }
            contenido = enFlujo(chips, 7);
        } else if (!conValor.isEmpty()) {
            contenido = new QWidget;
            auto *rejilla = new RejillaAuto({.anchoMinimo = 190, .separacion = 20, .entreFilas = 11}, contenido);
            for (const FilaDeDato &f : conValor) {
                auto *celda = new QWidget;
                auto *capa = capas::columna(celda, 3);
                capa->addWidget(texto(f.etiqueta.toUpper(), etiquetaMono()));
                capa->addWidget(enlaces.contains(f.etiqueta)
                                    ? enlaces.value(f.etiqueta)()
                                    : texto(*f.valor, Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoFuerte,
                                                                          .peso = 600})));
                // The stretch keeps label and value at the top of a cell that is taller than its
                // content.
                capa->addStretch();
                rejilla->addWidget(celda);
            }
        }
    }
    // Only `casacion` is passed on, so the title is violet or accent, never orange.
    return new Bloque(donde, {.titulo = titulo, .contenido = contenido, .casacion = casacion});
}

QWidget *noTiene(const QString &frase)
{
    return texto(frase, Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoCuerpo}));
}

QWidget *aviso(const QString &t)
{
    auto *fila = new QWidget;
    auto *capa = capas::fila(fila, 10);
    Svg *icono = Svg::icono(icono::aviso, &Colores::rojo, 16);
    // Clearing the icon's accessible name leaves the notice text as the only thing read aloud.
    icono->setAccessibleName(QString());
    capa->addWidget(icono, 0, Qt::AlignTop);
    capa->addWidget(texto(t, Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoFuerte})), 1);
    return new Caja(fila, &Colores::tinte, Tinta(&Colores::rojo), 10, QMargins(12, 10, 12, 10));
}

// A gold 3-wide stripe on a tinted box; inside a ruling card it is wrapped with the same 10 top
// margin Bloque uses there.
QWidget *avisoDeEscaneo(bool enAcordeon)
{
    auto *caja = new ConFranja(
        &Colores::oro, 3, &Colores::tinte, Tinta(&Colores::borde), 10, QMargins(12, 10, 12, 10),
        texto(QStringLiteral("Esta resolución es un documento escaneado: lo que Quira leyó de ella puede tener "
                             "errores de lectura. El PDF es el original."),
              Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo})));
    if (!enAcordeon)
        return caja;
    auto *w = new QWidget;
    auto *capa = capas::columna(w);
    capa->setContentsMargins(0, 10, 0, 0);
    capa->addWidget(caja);
    return w;
}

// Up to three pieces in this order: the entity label when non-empty, the first category
// upper-cased, and the archived badge; none of them gives an empty flow.
QWidget *marcas(const Causa &c)
{
    QList<QWidget *> r;
    const QString entidad = entidadDeLasMarcas(c);
    if (!entidad.isEmpty())
        r.append(etiqueta(entidad, Letra::mono(10, {.color = &Colores::acento, .em = 0.06, .peso = 700}), &Colores::tinte,
                          std::nullopt, 6));
    if (!c.categorias().isEmpty())
        r.append(etiqueta(c.categorias().first().toUpper(), Letra::manrope(10.5, {.color = &Colores::violeta, .peso = 700}),
                          &Colores::tinte, Tinta(&Colores::borde), 6));
    if (c.archivada())
        r.append(new Archivado);
    return enFlujo(r);
}

QWidget *ejes(const Causa &c, bool tableta)
{
    auto *w = new QWidget;
    // The static_cast gives both branches of the conditional the common QLayout type: a
    // RejillaAuto on tablets, a column 10 apart otherwise.
    QLayout *capa = tableta ? static_cast<QLayout *>(new RejillaAuto({.anchoMinimo = 220, .separacion = 10, .sinRelleno = true}, w))
                            : capas::columna(w, 10);
    for (const Eje &e : ejesDe(c)) {
        auto *interior = new QWidget;
        auto *fila = new InsigniaAlFinal(10, interior);
        auto *textos = new QWidget;
        auto *columna = capas::columna(textos, 3);
        columna->addWidget(texto(e.etiqueta.toUpper(), etiquetaMono()));
        if (!e.estado.isEmpty())
            columna->addWidget(texto(e.estado, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600})));
        fila->addWidget(textos);
        // A bubble axis shows its result or an empty string; other axes get a Pildora coloured by
        // their cassation/appeal flags.
        QWidget *insignia = e.insignia == Eje::Insignia::burbuja
                                ? static_cast<QWidget *>(new BurbujaGris(e.resultado.value_or(QString()), 12))
                                : new Pildora(e.resultado, e.rotulo, {.casacion = e.casacion, .apelacion = e.apelacion}, 12);
        insignia->setMinimumWidth(1); // a long wording must not widen a narrow page
        fila->addWidget(insignia);
        // The stripe follows the same precedence as the pill: cassation violetaDeMarca, then
        // appeal orange, else green.
        const Tinta franja = e.casacion ? Tinta(violetaDeMarca) : e.apelacion ? Tinta(&Colores::naranja) : Tinta(&Colores::verde);
        capa->addWidget(new ConFranja(franja, 4, &Colores::superficie, Tinta(&Colores::linea), 10,
                                      QMargins(12, 10, 12, 10), interior));
    }
    return w;
}

QWidget *categorias(const Donde &donde, const QStringList &lista)
{
    QWidget *contenido = nullptr;
    // With no categories the content stays null and the section shows Bloque's placeholder.
    if (!lista.isEmpty()) {
        QList<QWidget *> r;
        for (const QString &c : lista)
            r.append(etiqueta(c, Letra::manrope(12, {.color = &Colores::oro, .peso = 600}), &Colores::tinte, std::nullopt, 100));
        contenido = enFlujo(r);
    }
    return new Bloque(donde, {.titulo = QStringLiteral("Categorías"), .contenido = contenido});
}

QWidget *cronologia(const Causa &c, bool tableta)
{
    auto *interior = new QWidget;
    // On tablets the column spacing is 0 because each HitoEnLinea spaces itself with its bottom
    // margin, and any gap would break the hairline between events.
    auto *capa = capas::columna(interior, tableta ? 0 : 9);
    capa->addWidget(texto(QStringLiteral("CRONOLOGÍA"), etiquetaMono(&Colores::acento)));
    capa->addSpacing(tableta ? 12 : 3);
    const QList<Hito> &hitos = c.cronologia();
    for (qsizetype i = 0; i < hitos.size(); ++i) {
        const Hito &h = hitos[i];
        auto *fecha = texto(formato::fecha(h.fecha()), Letra::mono(10.5, {.color = &Colores::textoApagado}));
        auto *que = texto(h.que(), Letra::manrope(12.5, {.alto = 1.4, .color = &Colores::textoCuerpo}));
        if (tableta) {
            auto *contenido = new QWidget;
            auto *columna = capas::columna(contenido, 2);
            columna->addWidget(fecha);
            columna->addWidget(que);
            // `i + 1 == hitos.size()` marks the final event, whose hairline stops at its dot.
            capa->addWidget(new HitoEnLinea(puntoDe(c, h), contenido, i + 1 == hitos.size()));
        } else {
            auto *fila = new QWidget;
            auto *f = capas::fila(fila, 8);
            f->addWidget(new Punto(puntoDe(c, h), 8), 0, Qt::AlignTop);
            // A fixed 74 width for the date keeps every description starting at the same x.
            fecha->setFixedWidth(74);
            f->addWidget(fecha, 0, Qt::AlignTop);
            f->addWidget(que, 1);
            capa->addWidget(fila);
        }
    }
    return new Tarjeta(interior, std::nullopt, QMargins(16, 14, 16, 14));
}

QWidget *datosClave(const Causa &c)
{
    auto *interior = new QWidget;
    auto *capa = capas::columna(interior, 9);
    // Called with `conHueco`, so key rows without a value still appear with the dash.
    for (QWidget *f : filasDeDatos(filasClave(c), true))
        capa->addWidget(f);
    // The decision row is left out for a case that is only at the Court; its value colour comes
    // from the claim's result.
    if (!c.soloDeLaCorte()) {
        capa->addSpacing(4);
        auto *fila = new QWidget;
        auto *f = capas::fila(fila, 10);
        f->addWidget(texto(c.rotulos().decision(), Letra::manrope(12, {.alto = 1.4, .color = &Colores::textoApagado})));
        auto *decision = texto(textoDeLaDecision(c), Letra::manrope(13, {.alto = 1.4,
                                                                         .color = colorDeLaDecision(c.resultadoDeLaDemanda()),
                                                                         .peso = 700}));
        decision->setAlineacion(Qt::AlignRight);
        f->addWidget(decision, 1);
        capa->addWidget(fila);
    }
    return new Tarjeta(interior, std::nullopt, QMargins(16, 14, 16, 14));
}

// Each party reads "names · role" with the lower-cased role bold, e.g. "X · actor"; for a party
// taken from the ruling ("fallo") with a capacity it adds " · por su <capacity> <representative>"
// when represented, else " · <capacity>".
QWidget *partes(const QList<Parte> &lista, const Rotulos &rotulos)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 6);
    for (const Parte &p : lista) {
        QList<TextoConEnlaces::Tramo> t {
            {p.nombres() + QStringLiteral(" · ")},
            {(p.esActor() ? rotulos.parteActora() : rotulos.parteDemandada()).toLower(), std::nullopt, 700},
        };
        if (p.origen() == u"fallo" && p.enCalidadDe()) {
            t.append({p.representadoPor() ? QStringLiteral(" · por su ") + *p.enCalidadDe() + u' ' + *p.representadoPor()
                                          : QStringLiteral(" · ") + *p.enCalidadDe()});
        }
        capa->addWidget(new TextoConEnlaces(t, estiloDeParrafo(false)));
    }
    return w;
}

// The number is the first span and the only one with an action, so enlaces().first() is its link
// and gets the "Abrir la causa" label.
QWidget *numeroQueAbre(const QString &numero, const std::optional<QString> &detras, std::function<void()> alTocar,
                       bool enAcordeon)
{
    QList<TextoConEnlaces::Tramo> t {
        {.texto = numero, .color = Tinta(&Colores::acento), .peso = 600, .accion = std::move(alTocar)}};
    if (detras)
        t.append({QStringLiteral(" · ") + *detras});
    auto *p = new TextoConEnlaces(t, Letra::manrope(12.5, {.alto = 1.4, .color = &Colores::textoFuerte}));
    p->enlaces().first()->setEtiqueta(QStringLiteral("Abrir la causa ") + numero);
    // Left-aligned inside a ruling card's grid cells, right-aligned elsewhere to match the value
    // column of filasDeDatos rows.
    p->setAlineacion(enAcordeon ? Qt::AlignLeft : Qt::AlignRight);
    return p;
}

Paso::Paso(Sentido sentido, bool activo, std::function<void()> alTocar, QWidget *parent)
    : Pulsable(Svg::icono(sentido == atras ? icono::chevronIzquierda : icono::chevronDerecha, &Colores::textoCuerpo, 18),
               activo ? std::move(alTocar) : std::function<void()>(),
               sentido == atras ? QStringLiteral("Causa anterior") : QStringLiteral("Causa siguiente"), kBoton, parent)
{
    setFixedWidth(32);
    setEnabled(activo);
    if (!activo) {
        // The 0.35 opacity dims only the chevron icon (child()), not the button's box.
        auto *efecto = new QGraphicsOpacityEffect(child());
        efecto->setOpacity(0.35);
        child()->setGraphicsEffect(efecto);
    }
}

// Ruling data rows and linked text.

QWidget *datosDeLaResolucion(const Donde &donde, const Resolucion &r)
{
    const QList<FilaDeDato> lista = filasDeLaResolucion(r);
    // No rows means no section at all, rather than a placeholder card.
    if (lista.isEmpty())
        return nullptr;
    Enlaces enlaces;
    const std::optional<JuicioDeOrigen> &origen = r.juicioDeOrigen();
    // The origin link is offered only when the origin has an id and a non-empty number.
    if (origen && origen->idJuicio() && origen->numero() && !origen->numero()->isEmpty()) {
        const QString id = *origen->idJuicio();
        const QString numero = *origen->numero();
        const std::optional<QString> detras = origen->loDeDetras();
        // Everything the link needs is copied into locals so the lambdas keep their own values
        // after `donde` and `r` go away; the page is a QPointer that the click checks first.
        const QPointer<QWidget> pagina = donde.pagina;
        const QString desde = formato::numeroDeCausa(donde.numero);
        const bool enAcordeon = donde.enAcordeon;
        // The key must equal the row label exactly for filas to swap in this widget; each call of
        // the builder makes a new numeroQueAbre.
        enlaces.insert(QStringLiteral("Juicio de origen"), [=] {
            return numeroQueAbre(numero, detras, [=] {
                if (pagina)
                    Errores::avisar(piezas::abrir(pagina, paginas::ficha(id, CompendioCausa(true), {}), desde));
            }, enAcordeon);
        });
    }
    return filas(donde, QStringLiteral("Datos de la resolución"), lista, false, enlaces);
}

Estilo estiloDeParrafo(bool principal)
{
    return principal ? Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoFuerte, .peso = 500})
                     : Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoSegundo});
}

QWidget *parrafo(const std::optional<QString> &t, bool principal)
{
    // Absent or whitespace-only text yields null, so callers can skip the paragraph.
    if (!t || t->trimmed().isEmpty())
        return nullptr;
    return texto(*t, estiloDeParrafo(principal));
}

TextoConEnlaces::Tramo tramo(const Donde &donde, const Tramo &t)
{
    return tramo(donde, t.texto(), t.slug(), t.articulo(), t.aFecha());
}

TextoConEnlaces::Tramo tramo(const Donde &donde, const QString &texto, const std::optional<QString> &conSlug,
                             const std::optional<QString> &articulo, const std::optional<QString> &al)
{
    // A span without a slug is plain text; with one it becomes an accent, weight-600, dashed link.
    if (!conSlug)
        return {texto};
    const QPointer<QWidget> pagina = donde.pagina;
    const QString slug = *conSlug;
    return {.texto = texto, .color = Tinta(&Colores::acento), .peso = 600, .discontinuo = true,
            .accion = [=] {
                // The tap opens the cited norm, with its article and date when given, only if the
                // page is still alive.
                if (pagina)
                    Errores::avisar(paginas::abrirNormaCitada(pagina, QStringLiteral("el caso"), slug, articulo, al));
            }};
}

QWidget *enlazado(const Donde &donde, const std::optional<QString> &t, const QList<Tramo> &tramos, bool principal)
{
    if (!t || t->trimmed().isEmpty())
        return nullptr;
    // Without spans the plain text is shown; with spans the paragraph is built only from them and
    // `t` serves just as the blankness check.
    if (tramos.isEmpty())
        return parrafo(t, principal);
    QList<TextoConEnlaces::Tramo> partes;
    for (const Tramo &x : tramos)
        partes.append(tramo(donde, x));
    return new TextoConEnlaces(partes, estiloDeParrafo(principal));
}

QWidget *pruebas(const QString &etiquetaDelLado, const QList<Prueba> &lista, bool tableta)
{
    if (lista.isEmpty())
        return nullptr;
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 7);
    capa->addWidget(texto(etiquetaDelLado, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 700})));
    const Estilo estilo = Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoSegundo});
    for (const Prueba &p : lista) {
        auto *fila = new QWidget;
        auto *f = capas::fila(fila, 0);
        f->addWidget(texto(QStringLiteral("•  "), estilo), 0, Qt::AlignTop);
        auto *cuerpo = new QWidget;
        auto *linea = new Flujo(6, 4, Qt::AlignVCenter, cuerpo);
        // The capsule of how it was taken sits in the flow after the evidence text.
        QList<TextoConEnlaces::Tramo> partes {{p.prueba()}};
        // Whitespace-only "practicada" counts as none, e.g. "  " gives no capsule.
        const QString practicada = p.practicada().value_or(QString()).trimmed();
        // Without a capsule the reason joins the evidence text as "evidence — reason"; with one it
        // follows the capsule as its own "— reason" piece so it wraps after it.
        if (practicada.isEmpty() && p.motivo())
            partes.append({QStringLiteral(" — ") + *p.motivo()});
        linea->addWidget(new TextoConEnlaces(partes, estilo));
        if (!practicada.isEmpty()) {
            linea->addWidget(etiqueta(practicada, Letra::mono(10, {.color = &Colores::textoApagado}), Tinta(QColor(Qt::transparent)),
                                      Tinta(&Colores::borde), 100));
            if (p.motivo())
                linea->addWidget(new TextoConEnlaces({{QStringLiteral("— ") + *p.motivo()}}, estilo));
        }
        f->addWidget(cuerpo, 1);
        capa->addWidget(fila);
    }
    // On tablets the list sits in a sunken framed box; otherwise it is returned bare.
    if (!tableta)
        return w;
    return new Caja(w, &Colores::superficieHundida, Tinta(&Colores::linea), 10, QMargins(12, 10, 12, 10));
}

ActosImpugnados::ActosImpugnados(const QStringList &actos, QWidget *parent)
    : QWidget(parent), actos_(actos),
      cuerpo_(texto(QString(), Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoSegundo})))
{
    auto *capa = capas::columna(this, 6);
    capa->addWidget(cuerpo_);
    // The toggle link exists only for more than kPrimeros acts; otherwise enlace_ stays null and
    // mostrar returns early.
    if (actos_.size() > kPrimeros) {
        rotuloDelEnlace_ = texto(QString(), Letra::manrope(12.5, {.color = &Colores::acento, .peso = 600}), 1);
        // The lambda captures `this`; the Pulsable is laid out inside this widget, so it is not
        // used after the widget is gone.
        enlace_ = new Pulsable(rotuloDelEnlace_, [this] {
            verTodos_ = !verTodos_;
            mostrar();
        }, QString(), Pulsable::kEnLinea);
        enlace_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        capa->addWidget(enlace_, 0, Qt::AlignLeft);
    }
    mostrar();
}

void ActosImpugnados::mostrar()
{
    // first(kPrimeros) is reached only when there are more than kPrimeros acts; e.g. 14 acts show
    // the first 10 joined by " · " with "Ver los 14", and after a tap all 14 with "Ver menos".
    const bool todos = verTodos_ || actos_.size() <= kPrimeros;
    cuerpo_->setTexto((todos ? actos_ : actos_.first(kPrimeros)).join(QStringLiteral(" · ")));
    if (!enlace_)
        return;
    const QString t = verTodos_ ? QStringLiteral("Ver menos") : QStringLiteral("Ver los %1").arg(actos_.size());
    rotuloDelEnlace_->setTexto(t);
    // The accessible label is kept equal to the visible wording.
    enlace_->setEtiqueta(t);
}

} // namespace ficha
