/*
 * Builds the widgets of the case screen from the values worked out in logica_de_la_ficha: the top
 * bar with its back link and previous/next stepping, the case header card, the action row, round
 * labels and the collapsible ruling cards. The widgets emit signals such as atras, irA,
 * verSimilares, alternarFavorita, alternar and abrirPdf instead of acting, so the page that owns
 * them decides what happens. Acordeon keeps its open state in abierta_, and setAbierta keeps its
 * chevrons, button labels, divider and content in step; setDentro swaps the content and reapplies
 * that state. Colours are given as Colores members or Tinta so that painting follows the theme.
 */
#include "app_quira/pantallas/ficha/marco.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/insignia_al_final.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/rejilla_auto.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ficha {

namespace {

// The origin label used when DeDonde gives none.
const QString kPorDefecto = QStringLiteral("Compendio");

// A labelled tile. An absent or empty value shows a dash in the faint colour, and a given colour
// overrides the strong text colour. Mono or coloured values use weight 700, others 600. The
// closing stretch keeps the text at the top when tiles in a row differ in height.
QWidget *cajon(const QString &etiqueta, const std::optional<QString> &valor, std::optional<QColor Colores::*> color = {},
               bool mono = false)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 5);
    capa->addWidget(texto(etiqueta.toUpper(), Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.08, .peso = 700})));
    const bool vacio = !valor || valor->isEmpty();
    const Tinta tinta = vacio ? Tinta(&Colores::textoTenue) : color ? Tinta(*color) : Tinta(&Colores::textoFuerte);
    const int peso = mono || color ? 700 : 600;
    capa->addWidget(texto(vacio ? QStringLiteral("—") : *valor,
                          mono ? Letra::mono(12.5, {.alto = 1.35, .color = tinta, .peso = peso})
                               : Letra::manrope(13.5, {.alto = 1.35, .color = tinta, .peso = peso})));
    capa->addStretch();
    return new Caja(w, &Colores::superficieHundida, Tinta(&Colores::linea), 10, QMargins(12, 10, 12, 10));
}

// The one-line label of an action button: its type shrinks, down to 60 %, so that
// the whole word fits a narrow button.
class RotuloQueCabe : public TextoAcotado
{
public:
    // One line only, so the text shrinks instead of wrapping.
    RotuloQueCabe(const QString &t, qreal tamano, Tinta color)
        : TextoAcotado(t, Letra::manrope(tamano, {.color = color, .peso = 700}), 1), tamano_(tamano), color_(color)
    {
    }

    // Asks for the width of the full-size type whatever it shows, so that a smaller
    // type never makes it narrower still.
    QSize sizeHint() const override { return {int(std::ceil(natural())), TextoAcotado::sizeHint().height()}; }

protected:
    // The scale is the width over the natural width, clamped to [0.6, 1], and the size is rounded
    // to quarter points. Example: size 13, natural 100, width 80 gives 0.8, then 10.4, then
    // round(41.6)/4 = 10.5; width 50 clamps to 0.6, giving 7.75. The style is only reset when the
    // size actually changes.
    void resizeEvent(QResizeEvent *evento) override
    {
        TextoAcotado::resizeEvent(evento);
        const qreal escala = std::clamp(width() / natural(), 0.6, 1.0);
        const qreal tamano = std::round(tamano_ * escala * 4) / 4;
        if (tamano != estilo().tamano)
            setEstilo(Letra::manrope(tamano, {.color = color_, .peso = 700}));
    }

private:
    // The width of the full-size text plus 2 px of slack; the colour has no bearing on the
    // metrics, so it is left out.
    qreal natural() const
    {
        return QFontMetricsF(Letra::manrope(tamano_, {.peso = 700}).fuente).horizontalAdvance(texto()) + 2;
    }

    // The full size, which every rescale starts from, and the colour reapplied on each restyle.
    qreal tamano_;
    Tinta color_;
};

// A button of the action row.
Pulsable *boton(QWidget *contenido, const QString &etiqueta, bool principal)
{
    // The main button is filled magenta with no border; the others sit on the surface colour with
    // a border. Ignored horizontal sizing lets the row's equal stretch split the width whatever
    // the labels say, and the height is fixed at 44.
    auto *caja = new Caja(contenido, principal ? Tinta(magentaDeMarca) : Tinta(&Colores::superficie),
                          principal ? std::nullopt : std::optional<Tinta>(&Colores::borde), 10, QMargins(6, 0, 6, 0));
    caja->capa()->setAlignment(contenido, Qt::AlignCenter);
    auto *p = new Pulsable(caja, {}, etiqueta);
    p->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    p->setFixedHeight(44);
    return p;
}

// Reuses the widget's existing opacity effect rather than stacking new ones, and switches it off
// at full opacity so the widget paints normally.
void ponerOpacidad(QWidget *w, qreal opacidad)
{
    auto *efecto = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
    if (!efecto) {
        efecto = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(efecto);
    }
    efecto->setOpacity(opacidad);
    efecto->setEnabled(opacidad < 1);
}

} // namespace

// etiqueta_ starts with the default label; ponerEtiqueta sets the real one now and again when the
// bar is shown.
Cabecera::Cabecera(const QString &titulo, const QStringList &numeros, qsizetype posicion, QWidget *parent)
    : QWidget(parent),
      etiqueta_(texto(kPorDefecto, Letra::manrope(12.5, {.color = &Colores::textoCuerpo, .peso = 600}), 1))
{
    auto *enlace = new QWidget;
    auto *e = capas::fila(enlace, 4);
    // Room for the focus ring, drawn inside the link's edge, after the label's last letter.
    e->setContentsMargins(0, 0, 6, 0);
    e->addWidget(Svg::icono(icono::chevronIzquierda, &Colores::textoCuerpo, 16), 0, Qt::AlignVCenter);
    e->addWidget(etiqueta_, 1, Qt::AlignVCenter);
    volver_ = new Pulsable(enlace, [this] { emit atras(); });
    // 110 matches the label's maximum width, 20 covers the 16 px chevron and the 4 px spacing, and
    // 6 the right margin set above.
    volver_->setMaximumWidth(110 + 20 + 6);
    volver_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto *fila = capas::fila(this, 0);
    fila->setContentsMargins(12, 4, 12, 5);
    fila->addWidget(volver_);
    fila->addSpacing(10);
    fila->addWidget(texto(titulo, Letra::mono(13, {.color = &Colores::textoFuerte, .peso = 700}), 1), 1, Qt::AlignVCenter);
    // Stepping appears only with a valid position and at least two numbers. The buttons at either
    // end are built disabled, and the lambdas index posicion - 1 and posicion + 1, relying on
    // that. Position 2 of 10 reads "3 de 10".
    if (posicion >= 0 && numeros.size() >= 2) {
        anterior_ = new Paso(Paso::atras, posicion > 0);
        siguiente_ = new Paso(Paso::adelante, posicion < numeros.size() - 1);
        connect(anterior_, &Paso::tocado, this, [this, numeros, posicion] { emit irA(numeros[posicion - 1]); });
        connect(siguiente_, &Paso::tocado, this, [this, numeros, posicion] { emit irA(numeros[posicion + 1]); });
        fila->addWidget(anterior_);
        fila->addWidget(texto(QStringLiteral("%1 de %2").arg(posicion + 1).arg(numeros.size()),
                              Letra::mono(11, {.color = &Colores::textoApagado}), 1),
                        0, Qt::AlignVCenter);
        fila->addWidget(siguiente_);
    }
    ponerEtiqueta();
}

// The next button is checked first; with neither focused, there is no value.
std::optional<Paso::Sentido> Cabecera::pasoConFoco() const
{
    if (siguiente_ && siguiente_->hasFocus())
        return Paso::adelante;
    if (anterior_ && anterior_->hasFocus())
        return Paso::atras;
    return std::nullopt;
}

// Focuses the button in the requested direction and falls back to the other one when that is
// missing or disabled; if neither qualifies, focus is left alone.
void Cabecera::enfocarPaso(Paso::Sentido sentido)
{
    Paso *hacia = sentido == Paso::adelante ? siguiente_ : anterior_;
    Paso *otro = sentido == Paso::adelante ? anterior_ : siguiente_;
    for (Paso *p : {hacia, otro}) {
        if (p && p->isEnabled()) {
            p->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QString Cabecera::etiqueta() const
{
    return DeDonde::de(this).value_or(kPorDefecto);
}

// The label's maximum width is reapplied each time, and the back button's spoken label comes from
// DeDonde::volverA for the same origin.
void Cabecera::ponerEtiqueta()
{
    const QString e = etiqueta();
    etiqueta_->setTexto(e);
    etiqueta_->setMaximumWidth(110);
    volver_->setEtiqueta(DeDonde::volverA(e));
}

void Cabecera::showEvent(QShowEvent *evento)
{
    // The page is put inside its origin label only after it is built.
    ponerEtiqueta();
    QWidget::showEvent(evento);
}

// Paints only a 1-px bottom rule in the theme's line colour; there is no background fill.
void Cabecera::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
}

// The marks show only when hayMarcas holds, and an empty carátula reads "Sin carátula". The tiles
// follow filasClave, plus a decision tile coloured by colorDeLaDecision. The decision tile and the
// axes are skipped for a court-only case.
QWidget *cabeceraDeLaCausa(const Causa &c)
{
    auto *interior = new QWidget;
    auto *capa = capas::columna(interior, 8);
    if (hayMarcas(c))
        capa->addWidget(marcas(c));
    const QString caratula = formato::caratula(c.actor().value_or(QString()), c.demandado().value_or(QString()));
    capa->addWidget(texto(caratula.isEmpty() ? QStringLiteral("Sin carátula") : caratula,
                          Letra::manrope(21, {.alto = 1.25, .color = &Colores::textoFuerte, .peso = 800})));
    capa->addWidget(texto(formato::numeroDeCausa(c.causa()), Letra::mono(12, {.color = &Colores::textoApagado})));
    capa->addSpacing(4);
    auto *cajones = new QWidget;
    // The grid fits as many tiles of at least 150 px per row as the width allows.
    auto *rejilla = new RejillaAuto({.anchoMinimo = 150, .separacion = 11}, cajones);
    rejilla->addWidget(cajon(QStringLiteral("Tribunal"), c.tribunalCorto() ? c.tribunalCorto() : c.tribunal()));
    rejilla->addWidget(cajon(QStringLiteral("Primera resolución"), formato::fecha(c.fechaPrimera()), std::nullopt, true));
    if (!c.soloDeLaCorte() && !c.rotulos().oculta(QStringLiteral("cuantia")))
        rejilla->addWidget(cajon(c.rotulos().cuantia(), cuantiaDeLaCausa(c), std::nullopt, true));
    if (!c.soloDeLaCorte())
        rejilla->addWidget(cajon(c.rotulos().decision(),
                                 c.resultadoDeLaDemanda() ? std::optional(textoDeLaDecision(c)) : std::nullopt,
                                 colorDeLaDecision(c.resultadoDeLaDemanda())));
    capa->addWidget(cajones);
    if (!c.soloDeLaCorte()) {
        capa->addSpacing(4);
        capa->addWidget(ejes(c, true));
    }
    return new Caja(interior, &Colores::superficie, Tinta(&Colores::borde), 14, QMargins(18, 16, 18, 18));
}

// The favourite button starts with no label and no handler; setFavorita fills in its icon, label
// and tap action. Only "Similares" is the main, filled button.
Acciones::Acciones(std::optional<bool> favorita, bool favoritoActivo, QWidget *parent) : QWidget(parent)
{
    auto *fila = capas::fila(this, 8);
    auto *contenido = new QWidget;
    auto *f = capas::fila(contenido, 6);
    estrella_ = Svg::icono(icono::estrella, &Colores::textoCuerpo, 16);
    f->addWidget(estrella_, 0, Qt::AlignVCenter);
    f->addWidget(new RotuloQueCabe(QStringLiteral("Favorito"), 13, &Colores::textoFuerte), 1, Qt::AlignVCenter);
    favorito_ = boton(contenido, QString(), false);
    resumen_ = boton(new RotuloQueCabe(QStringLiteral("Resumen PDF"), 13, &Colores::textoFuerte),
                     QStringLiteral("Resumen PDF"), false);
    resumen_->setOnTap([this] { emit verResumen(); });
    similares_ = boton(new RotuloQueCabe(QStringLiteral("Similares"), 13, tintaOscura),
                       QStringLiteral("Similares"), true);
    similares_->setOnTap([this] { emit verSimilares(); });
    for (Pulsable *p : {favorito_, resumen_, similares_})
        fila->addWidget(p, 1);
    setFavorita(favorita, favoritoActivo);
}

// An unknown favourite state (no value) shows an empty star and, like an inactive state, disables
// the button, clears its handler and dims its content to half opacity.
void Acciones::setFavorita(std::optional<bool> favorita, bool activo)
{
    const bool llena = favorita.value_or(false);
    estrella_->setTexto(llena ? icono::estrellaLlena : icono::estrella);
    estrella_->setColores({{QStringLiteral("c"), llena ? Tinta(&Colores::oro) : Tinta(&Colores::textoCuerpo)}});
    favorito_->setEtiqueta(llena ? QStringLiteral("Quitar de favoritos") : QStringLiteral("Marcar como favorita"));
    const bool actua = favorita.has_value() && activo;
    favorito_->setOnTap(actua ? std::function<void()>([this] { emit alternarFavorita(); }) : nullptr);
    favorito_->setEnabled(actua);
    ponerOpacidad(favorito_->child(), actua ? 1 : 0.5);
}

QWidget *rotuloDeLaVuelta(qint64 vuelta, const std::optional<QDateTime> &fecha)
{
    auto *t = texto(textoDeLaVuelta(vuelta, fecha),
                    Letra::mono(10.5, {.color = &Colores::textoApagado, .em = 0.1, .peso = 700}));
    // The 8 px top margin separates the label from the card above it.
    t->setContentsMargins(2, 8, 2, 0);
    return t;
}

// Only an appeal's open border is a theme member (bordeAbierto_); the others get a fixed brand
// colour in fijoAbierto_, and paintEvent checks bordeAbierto_ first.
Acordeon::Acordeon(const Resolucion &r, Opciones opciones, QWidget *parent)
    : QWidget(parent), id_(r.idActuacion()), abierta_(opciones.abierta), dentro_(new QWidget), raya_(new QWidget)
{
    capas::columna(dentro_);
    if (r.esApelacion())
        bordeAbierto_ = &Colores::naranja;
    else
        fijoAbierto_ = r.esCasacion() ? violetaDeMarca : magentaDeMarca;

    // The dot follows the same mapping as colorDeEtapa: violet, orange, blue, else the accent.
    QColor Colores::*punto = &Colores::acento;
    if (r.esCasacion())
        punto = &Colores::violeta;
    else if (r.esApelacion())
        punto = &Colores::naranja;
    else if (r.esConstitucional())
        punto = &Colores::azul;

    // The dot, the title with its line and note.
    auto *titulos = new QWidget;
    auto *t = capas::columna(titulos, 3);
    t->addWidget(texto(tituloDelAcordeon(r), Letra::manrope(14.5, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 700})));
    const QString linea = lineaDelAcordeon(r);
    if (!linea.isEmpty())
        t->addWidget(texto(linea, Letra::mono(10.5, {.alto = 1.4, .color = &Colores::textoApagado})));
    if (const auto nota = notaDeCasacion(r))
        t->addWidget(texto(*nota, Letra::manrope(12, {.alto = 1.4, .color = &Colores::violeta, .peso = 600})));

    auto *punto_ = new Caja(nullptr, punto, std::nullopt, 100);
    punto_->setFixedSize(10, 10);

    Pildora::De de {.casacion = r.esCasacion(), .apelacion = r.esApelacion(), .constitucional = r.esConstitucional()};
    // Cassations and appeals show the appeal's outcome, constitutional rulings the court's
    // decision, and others the claim's outcome. Only appeals and non-constitutional instance
    // rulings get a worded label.
    const std::optional<QString> resultado = r.esCasacion() || r.esApelacion() ? r.resultadoDelRecurso()
                                             : r.esConstitucional()            ? r.decisionDeLaCorte()
                                                                               : r.resultadoDeLaDemanda();
    // An appeal's outcome is a code that the subject's labels word, as a claim's is.
    const std::optional<QString> rotulo = r.esApelacion()                              ? r.rotulos().resultado(r.resultadoDelRecurso())
                                          : r.esDeInstancia() && !r.esConstitucional() ? r.rotulos().resultado(r.resultadoDeLaDemanda())
                                                                                       : std::nullopt;
    auto *pildora = new Pildora(resultado, rotulo, de, 11);
    // A court's decision written out in full must not widen a narrow page.
    pildora->setMinimumWidth(1);

    // The PDF button exists only when the ruling has a document; setConPdf decides whether tapping
    // it does anything.
    if (r.documentoUrl()) {
        const QString frase = fraseDeEtapa(r);
        auto *rotuloPdf = texto(QStringLiteral("Sentencia ") + frase + QStringLiteral(" PDF"),
                                Letra::manrope(12, {.color = &Colores::acento, .peso = 600}), 1);
        auto *caja = new Caja(rotuloPdf, Tinta(QColor(Qt::transparent)), Tinta(&Colores::acento), 100, QMargins(11, 4, 11, 4));
        pdf_ = new Pulsable(caja, {}, QStringLiteral("Sentencia ") + frase + QStringLiteral(" en PDF"), 32);
        pdf_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setConPdf(opciones.conPdf);
    }

    // A down chevron that turns half a turn while the card is open.
    const auto chevron = [this] {
        // Each chevron is registered in giros_ at the current angle, so setAbierta turns all of
        // them; the tablet layout has one inside a second toggle.
        Svg *s = Svg::icono(icono::chevronAbajo, &Colores::textoApagado, 18);
        giros_.append(Giro::de(s, abierta_ ? 180 : 0, 150));
        return s;
    };
    // Wraps a widget as a tap target that emits alternar and registers it, so that setAbierta
    // keeps its spoken label current; the tablet layout makes two of them.
    const auto alternador = [this](QWidget *w) {
        auto *p = new Pulsable(w, [this] { emit alternar(); }, QString(), Pulsable::kEnLinea);
        alternadores_.append(p);
        return p;
    };

    auto *capa = capas::columna(this);
    capa->setContentsMargins(16, 12, 16, 12);
    // The wide layout makes the head row one toggle and places the pill and PDF button below it,
    // indented 20 px to line up with the title (10 px dot plus 10 px spacing). The tablet layout
    // puts the pill beside the titles and leaves the PDF button outside the toggle.
    if (!opciones.tableta) {
        auto *cabeza = new QWidget;
        auto *f = capas::fila(cabeza, 10);
        f->addWidget(punto_, 0, Qt::AlignTop);
        f->addWidget(titulos, 1);
        f->addWidget(chevron(), 0, Qt::AlignTop);
        capa->addWidget(alternador(cabeza));
        auto *abajo = new QWidget;
        auto *flujo = new Flujo(8, 6, Qt::AlignVCenter, abajo);
        flujo->setContentsMargins(20, 8, 0, 0);
        flujo->addWidget(pildora);
        if (pdf_)
            flujo->addWidget(pdf_);
        capa->addWidget(abajo);
        capa->addWidget(raya_);
        capa->addWidget(dentro_);
    } else {
        auto *cabeza = new QWidget;
        auto *f = capas::fila(cabeza, 12);
        f->addWidget(punto_, 0, Qt::AlignVCenter);
        // A long decision goes under the title rather than break its words.
        auto *conPildora = new QWidget;
        auto *fp = new InsigniaAlFinal(12, conPildora);
        fp->addWidget(titulos);
        fp->addWidget(pildora);
        f->addWidget(conPildora, 1);
        auto *cabezaEntera = new QWidget;
        auto *ff = capas::fila(cabezaEntera, 10);
        ff->addWidget(alternador(cabeza), 1);
        if (pdf_)
            ff->addWidget(pdf_, 0, Qt::AlignVCenter);
        ff->addWidget(alternador(chevron()), 0, Qt::AlignVCenter);
        capa->addWidget(cabezaEntera);
        // Here the divider gets a fixed 1-px height and 10 px of space above it.
        raya_->setFixedHeight(1);
        capa->addSpacing(10);
        capa->addWidget(raya_);
        capa->addWidget(dentro_);
    }
    // Applies the initial state, which also hides the still-empty content.
    setAbierta(opciones.abierta);
}

// Without a PDF button, this does nothing. false clears the handler, so the button stays visible
// but tapping it does nothing.
void Acordeon::setConPdf(bool conPdf)
{
    if (!pdf_)
        return;
    pdf_->setOnTap(conPdf ? std::function<void()>([this] { emit abrirPdf(); }) : nullptr);
}

// Deletes the previous content widgets and their layout items before adding the new ones, then
// reapplies the open state so the content and divider show only when the card is open.
void Acordeon::setDentro(const QList<QWidget *> &piezas)
{
    QLayout *capa = dentro_->layout();
    while (QLayoutItem *item = capa->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget *p : piezas)
        capa->addWidget(p);
    setAbierta(abierta_);
}

// Each chevron is given the target angle together with whether the card is visible. The divider
// and content show only when the card is open and has content.
void Acordeon::setAbierta(bool abierta)
{
    abierta_ = abierta;
    for (Giro *g : giros_)
        g->girar(abierta ? 180 : 0, isVisible());
    const QString etiqueta = abierta ? QStringLiteral("Cerrar esta sentencia") : QStringLiteral("Abrir esta sentencia");
    for (Pulsable *p : alternadores_)
        p->setEtiqueta(etiqueta);
    const bool conDentro = abierta && dentro_->layout()->count() > 0;
    raya_->setVisible(conDentro);
    dentro_->setVisible(conDentro);
    update();
}

// A closed card gets the theme border at 1 px. An open one uses the appeal's theme colour or the
// fixed colour at 1.5 px, inset by 0.75 px so the stroke stays inside the widget. The divider is
// painted across the full width at raya_'s y.
void Acordeon::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor borde = !abierta_ ? c.borde : bordeAbierto_ ? c.*bordeAbierto_ : fijoAbierto_;
    p.setPen(QPen(borde, abierta_ ? 1.5 : 1));
    p.setBrush(c.superficie);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
    if (raya_->isVisible())
        p.fillRect(QRectF(0, raya_->y(), width(), 1), c.linea);
}

} // namespace ficha
