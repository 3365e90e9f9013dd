/*
 * Builds the card for one compendium case in a list. The top line holds an affinity ring, a stage
 * tag, an archived badge, the entity and action tags, a date and a star; below come the
 * categories, the case number with its parties, the excerpt that matched, and the court, amount
 * and outcome pills. FilaDeCausa keeps the row data and rebuilds the whole card through armar
 * whenever the window crosses between phone size and wider. The wide card puts the categories in a
 * side column and carries the star; the narrow card shows them inline. Tapping the card opens the
 * case record, and the star emits alternarFavorita only once the favourite state is known.
 */
#include "app_quira/pantallas/compendio/fila_de_causa.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/tema/tamano.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace fila_de_causa {

// Only these three codes give a grey text; no state or any other code gives none, and then no grey
// bubble is drawn.
std::optional<QString> estadoGris(const std::optional<QString> &estadoDeCasacion)
{
    if (!estadoDeCasacion)
        return std::nullopt;
    if (*estadoDeCasacion == u"en plazo")
        return QStringLiteral("En plazo de casación");
    if (*estadoDeCasacion == u"sin recurso")
        return QStringLiteral("No subió a casación");
    if (*estadoDeCasacion == u"pendiente")
        return QStringLiteral("Casación pendiente");
    return std::nullopt;
}

int porciento(double afinidad)
{
    // Fraction to a whole percent, halves rounded away from zero: 0.876 gives 88 and 0.125 gives
    // 13.
    return int(std::lround(afinidad * 100));
}

} // namespace fila_de_causa

namespace {

// The size passed to every Pildora and BurbujaGris on the card.
constexpr qreal kPildora = 10;

QWidget *sinMargenes(QLayout *capa)
{
    // Zeroes the layout's margins and wraps it in a bare widget.
    auto *w = new QWidget;
    capa->setContentsMargins(0, 0, 0, 0);
    w->setLayout(capa);
    return w;
}

Tinta tintaDeEtapa(const QString &etapa)
{
    // Any stage other than these three takes the accent colour.
    if (etapa == u"casación")
        return &Colores::oro;
    if (etapa == u"apelación")
        return &Colores::naranja;
    if (etapa == u"constitucional")
        return &Colores::azul;
    return &Colores::acento;
}

// A stage or entity tag: bold monospaced capitals on a tinted box.
QWidget *etiqueta(const QString &texto, Tinta color, qreal tamano = 10)
{
    // The tag's text is held to one line.
    auto *t = new TextoAcotado(texto, Letra::mono(tamano, {.color = color, .em = 0.04, .peso = 700}), 1);
    auto *caja = new Caja(t, &Colores::tinte, std::nullopt, 5, QMargins(8, 3, 8, 3));
    caja->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return caja;
}

// The ruling that tells most about the case for this query: the first one the text
// matched, else the last one.
const CausaResolucion *reveladora(const CausaFila &f)
{
    // Returns null when the row has no rulings; every caller checks for that.
    for (const CausaResolucion &r : f.resoluciones())
        if (r.casoElTexto())
            return &r;
    return f.resoluciones().isEmpty() ? nullptr : &f.resoluciones().constLast();
}

// A ring filled clockwise from the top by `fraccion`, on a disc of the background colour.
class Anillo : public QWidget
{
public:
    Anillo(qreal fraccion, Tinta anillo, Tinta fondo, QWidget *hijo)
        : fraccion_(fraccion), anillo_(anillo), fondo_(fondo)
    {
        setFixedSize(38, 38);
        auto *capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(hijo, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // A square the size of the widget's width, centred vertically; at the fixed 38 by 38 it
        // fills the widget.
        const QRectF circulo(0, (height() - width()) / 2.0, width(), width());
        p.setBrush(fondo_.en(c));
        p.drawEllipse(circulo);
        p.setBrush(anillo_.en(c));
        // From the top (-pi/2), clockwise: Qt's angles run counter-clockwise in 1/16 degrees.
        p.drawPie(circulo, 90 * 16, -int(std::round(fraccion_ * 360 * 16)));
    }

private:
    qreal fraccion_;
    Tinta anillo_, fondo_;
};

QWidget *afinidad(double valor)
{
    // For example, 0.876 becomes 88, shown as "88%" and drawn as a ring 0.88 full.
    const int p = fila_de_causa::porciento(valor);
    auto *cifra = new TextoAcotado(QString::number(p) + u'%', Letra::mono(10, {.color = &Colores::acento, .peso = 700}), 1);
    cifra->setAlineacion(Qt::AlignHCenter);
    // A 29-pixel disc with radius 14.5 is round, and inside the 38-pixel ring it leaves a band of
    // (38 − 29) / 2 = 4.5 pixels.
    auto *disco = new Caja(cifra, &Colores::superficie, std::nullopt, 14.5);
    disco->capa()->setAlignment(cifra, Qt::AlignCenter);
    disco->setFixedSize(29, 29);
    auto *columna = new QVBoxLayout;
    columna->setSpacing(3);
    columna->addWidget(new Anillo(p / 100.0, magentaDeMarca, &Colores::tinte, disco), 0, Qt::AlignHCenter);
    auto *rotulo = new TextoAcotado(QStringLiteral("AFINIDAD"),
                                    Letra::manrope(8, {.color = &Colores::textoApagado, .em = 0.04}), 1);
    rotulo->setAlineacion(Qt::AlignHCenter);
    columna->addWidget(rotulo, 0, Qt::AlignHCenter);
    auto *w = sinMargenes(columna);
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return w;
}

// A category tag of a row: the label in violet capitals, cut to one line.
QWidget *categoria(const QString &texto, qreal tamano, int alto, int relleno)
{
    // Upper-cased and held to one line.
    auto *t = new TextoAcotado(texto.toUpper(),
                               Letra::manrope(tamano, {.color = &Colores::violeta, .em = 0.04, .peso = 700}), 1);
    auto *caja = new Caja(t, &Colores::tinte, Tinta(&Colores::borde), 5, QMargins(relleno, 0, relleno, 0));
    caja->capa()->setAlignment(t, Qt::AlignVCenter);
    caja->setFixedHeight(alto);
    caja->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return caja;
}

// The categories of a narrow row: as many tags as fit in two lines; the rest is cut.
class CategoriasEnLinea : public QWidget
{
public:
    // dentro_ lies outside any layout. resizeEvent places it at the flow's full height, and this
    // widget reports at most kAlto, so lines beyond that are cut off.
    explicit CategoriasEnLinea(const QStringList &categorias) : dentro_(new QWidget(this))
    {
        auto *flujo = new Flujo(5, 5);
        for (const QString &c : categorias)
            flujo->addWidget(categoria(c, 9.3, 21, 7));
        dentro_->setLayout(flujo);
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    // Two lines of 21-pixel tags with 5 pixels between them make 21 + 5 + 21 = 47, which is kAlto.
    int heightForWidth(int ancho) const override { return std::min(kAlto, dentro_->heightForWidth(ancho)); }
    QSize sizeHint() const override { return {dentro_->sizeHint().width(), heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // dentro_ is given the full height of the flow, so tags past the reported height fall
        // outside and are not seen.
        dentro_->setGeometry(0, 0, width(), dentro_->heightForWidth(width()));
    }

private:
    static constexpr int kAlto = 47;
    QWidget *dentro_;
};

// The pills of each stage and round, a divider between rounds, and the grey state of
// a case that did not reach cassation.
QWidget *capsulas(const CausaFila &f, const Rotulos &rotulos)
{
    const auto &etapas = f.resultadosPorEtapa();
    // The highest round, never below 1.
    qint64 ultima = 1;
    for (const ResultadoDeEtapa &e : etapas)
        ultima = std::max(ultima, e.vuelta());
    bool casacion = false, constitucional = false;
    for (const ResultadoDeEtapa &e : etapas) {
        // Cassation counts only in the last round; a constitutional stage counts in any round.
        casacion = casacion || (e.vuelta() == ultima && e.etapa() == u"casación");
        constitucional = constitucional || e.etapa() == u"constitucional";
    }
    auto *flujo = new Flujo(6, 5, Qt::AlignVCenter);
    for (qsizetype i = 0; i < etapas.size(); ++i) {
        const ResultadoDeEtapa &e = etapas[i];
        // A divider goes in wherever two consecutive entries differ in round, so rounds split
        // cleanly only when entries come grouped by round.
        if (i > 0 && e.vuelta() != etapas[i - 1].vuelta()) {
            auto *raya = new Caja(nullptr, &Colores::linea, std::nullopt, 0);
            raya->setFixedSize(1, 20);
            flujo->addWidget(raya);
        }
        // Constitutional and cassation pills get no label from rotulos; the others are labelled
        // through rotulos.resultado.
        if (e.etapa() == u"constitucional")
            flujo->addWidget(new Pildora(e.resultado(), std::nullopt, {.constitucional = true}, kPildora));
        else if (e.etapa() == u"casación")
            flujo->addWidget(new Pildora(e.resultado(), std::nullopt, {.casacion = true}, kPildora));
        else
            flujo->addWidget(new Pildora(e.resultado(), rotulos.resultado(e.resultado()),
                                         {.apelacion = e.etapa() == u"apelación"}, kPildora));
    }
    // The grey state shows only when no cassation in the last round and no constitutional stage
    // was drawn.
    if (!casacion && !constitucional)
        if (const auto gris = fila_de_causa::estadoGris(f.estadoDeCasacion()))
            flujo->addWidget(new BurbujaGris(*gris, kPildora));
    return sinMargenes(flujo);
}

// The outcome of a row without pills per stage: the claim (or the court's decision),
// then the cassation's outcome or the case's grey state.
QWidget *pildoras(const CausaFila &f, const Rotulos &rotulos, const CausaResolucion *reveladora)
{
    auto *flujo = new Flujo(6, 5, Qt::AlignVCenter);
    // When the revealing ruling is constitutional, the court's decision is the only pill.
    if (reveladora && reveladora->etapa() == u"constitucional") {
        flujo->addWidget(new Pildora(reveladora->decisionDeLaCorte(), std::nullopt, {.constitucional = true}, kPildora));
    } else {
        flujo->addWidget(new Pildora(f.resultadoDeLaDemanda(), rotulos.resultado(f.resultadoDeLaDemanda()), {},
                                     kPildora));
        // Reaching cassation shows the appeal's result; otherwise the grey state, if there is one.
        if (f.llegoACasacion())
            flujo->addWidget(new Pildora(f.resultadoDelRecurso(), std::nullopt, {.casacion = true}, kPildora));
        else if (const auto gris = fila_de_causa::estadoGris(f.estadoDeCasacion()))
            flujo->addWidget(new BurbujaGris(*gris, kPildora));
    }
    return sinMargenes(flujo);
}

// The wide row's column of categories: a hairline on its left and the first four.
QWidget *columnaDeCategorias(const QStringList &categorias)
{
    auto *columna = new QVBoxLayout;
    columna->setSpacing(4);
    // Only the first four categories appear in the wide card; the rest are not shown.
    for (const QString &c : categorias.mid(0, 4))
        columna->addWidget(categoria(c, 11, 24, 8));
    columna->addStretch(1);
    auto *franja = new ConFranja(&Colores::borde, 1, QColor(Qt::transparent), std::nullopt, 0, QMargins(14, 0, 0, 0),
                                 sinMargenes(columna));
    // A fixed width, so the main column takes all the remaining space.
    franja->setFixedWidth(190);
    return franja;
}

} // namespace

// A radius of 100 on a short pill rounds its ends fully.
Archivado::Archivado(QWidget *parent)
    : Caja(new TextoAcotado(QStringLiteral("ARCHIVADO"),
                            Letra::mono(10, {.color = &Colores::textoCuerpo, .em = 0.08, .peso = 700}), 1),
           &Colores::linea, std::nullopt, 100, QMargins(10, 3, 10, 3), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FilaDeCausa::FilaDeCausa(CausaFila fila, Rotulos rotulos, QString deDonde, QStringList numeros,
                         std::optional<bool> favorita, bool conEstrella, QWidget *parent)
    : QWidget(parent), fila_(std::move(fila)), rotulos_(std::move(rotulos)), deDonde_(std::move(deDonde)),
      numeros_(std::move(numeros)), favorita_(favorita), conEstrella_(conEstrella)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    // Anything but the phone size counts as wide.
    ancha_ = tamano::de(this) != Tamano::telefono;
    armar();
    // The card is rebuilt only when the size class actually flips, not on every resize.
    tamano::alCambiarLaVentana(this, [this] {
        const bool ancha = tamano::de(this) != Tamano::telefono;
        if (ancha == ancha_)
            return;
        ancha_ = ancha;
        armar();
    });
}

FilaDeCausa::~FilaDeCausa() = default;

void FilaDeCausa::setFavorita(std::optional<bool> favorita)
{
    if (favorita == favorita_)
        return;
    favorita_ = favorita;
    pintarEstrella();
}

void FilaDeCausa::setNumeros(QStringList numeros)
{
    numeros_ = std::move(numeros);
}

void FilaDeCausa::armar()
{
    // The old card is hidden now and deleted later. The star pointers belonged to it and are
    // cleared, because a narrow card has no star and pintarEstrella checks for one.
    if (tarjeta_) {
        tarjeta_->hide();
        tarjeta_->deleteLater();
        estrella_ = nullptr;
        dibujoDeLaEstrella_ = nullptr;
    }
    QWidget *dentro = contenido();
    if (ancha_) {
        auto *lado = new QHBoxLayout;
        lado->setSpacing(18);
        lado->addWidget(dentro, 1);
        lado->addWidget(columnaDeCategorias(fila_.categorias()));
        dentro = sinMargenes(lado);
    }
    auto *caja = new Caja(dentro, &Colores::superficie, Tinta(&Colores::borde), 13, QMargins(14, 14, 14, 14));
    // numeros_ is read at tap time, so a later setNumeros takes effect without a rebuild.
    tarjeta_ = new Pulsable(caja, [this] {
        piezas::abrir(this, paginas::ficha(fila_.causa(), CompendioCausa(true), numeros_), deDonde_);
    });
    layout()->addWidget(tarjeta_);
    // The list measures the row at once. A card put in a row already shown counts
    // only once shown; in a row not shown yet it counts as it is, and shows with the
    // row: shown on its own, it would be laid out there and then at a size no one
    // sees, its texts measured at that width.
    if (isVisible())
        tarjeta_->show();
    // Applies the stored favourite state to the new card's star, if it has one.
    pintarEstrella();
}

void FilaDeCausa::pintarEstrella()
{
    if (!estrella_)
        return;
    // An unknown state is drawn as an empty star.
    const bool llena = favorita_.value_or(false);
    dibujoDeLaEstrella_->setTexto(llena ? icono::estrellaLlena : icono::estrella);
    dibujoDeLaEstrella_->setColores({{QStringLiteral("c"), llena ? Tinta(&Colores::oro) : Tinta(&Colores::textoApagado)}});
    estrella_->setEtiqueta(llena ? QStringLiteral("Quitar de favoritos") : QStringLiteral("Marcar como favorita"));
    // Unknown favourites: half seen and inert.
    static_cast<QGraphicsOpacityEffect *>(dibujoDeLaEstrella_->graphicsEffect())->setOpacity(favorita_ ? 1 : 0.5);
    // No tap action while the state is unknown, so a tap cannot toggle a state no one knows.
    estrella_->setOnTap(favorita_ ? std::function<void()>([this] { emit alternarFavorita(); }) : nullptr);
    estrella_->setEnabled(favorita_.has_value());
}

QWidget *FilaDeCausa::contenido()
{
    const CausaFila &f = fila_;
    // May be null; the stage tag and its date are then skipped.
    const CausaResolucion *telling = reveladora(f);
    auto *columna = new QVBoxLayout;
    columna->setSpacing(0);

    // 1. The top line.
    auto *arriba = new QHBoxLayout;
    arriba->setSpacing(0);
    if (f.afinidad()) {
        arriba->addWidget(afinidad(*f.afinidad()), 0, Qt::AlignTop);
        arriba->addSpacing(10);
    }
    auto *marcas = new Flujo(7, 5, Qt::AlignVCenter);
    if (telling) {
        // For example, stage "apelación" with subject "laboral" reads "APELACIÓN · LABORAL". A
        // subject equal to the stage, ignoring case, is not repeated.
        QString texto = telling->etapa().toUpper();
        const QString materia = f.materia().value_or(QString());
        if (!materia.isEmpty() && materia.compare(telling->etapa(), Qt::CaseInsensitive) != 0)
            texto += QStringLiteral(" · ") + materia.toUpper();
        if (f.tribunalCorto())
            texto += QStringLiteral(" · ") + *f.tribunalCorto();
        marcas->addWidget(etiqueta(texto, tintaDeEtapa(telling->etapa())));
    }
    if (f.archivada())
        marcas->addWidget(new Archivado);
    // The entity and action tag appears only on wide cards.
    if (ancha_) {
        QStringList partes;
        for (const auto &p : {f.entidad(), f.tipoAccion()})
            if (p && !p->isEmpty())
                partes.append(*p);
        if (!partes.isEmpty())
            marcas->addWidget(etiqueta(partes.join(QStringLiteral(" · ")).toUpper(), &Colores::acento, 10.5));
    }
    arriba->addWidget(sinMargenes(marcas), 1, Qt::AlignVCenter);
    // Uses the revealing ruling's date, else the row's last date; with neither, no date is shown.
    std::optional<QDateTime> fecha = telling ? telling->fecha() : std::nullopt;
    if (!fecha)
        fecha = f.fechaUltima();
    if (fecha) {
        arriba->addSpacing(8);
        arriba->addWidget(new TextoAcotado(formato::fecha(fecha), Letra::mono(10.5, {.color = &Colores::textoTenue}), 1),
                          0, Qt::AlignTop);
    }
    // Only a wide card with conEstrella_ gets a star; narrow cards never do.
    if (ancha_ && conEstrella_) {
        arriba->addSpacing(8);
        dibujoDeLaEstrella_ = Svg::icono(icono::estrella, &Colores::textoApagado, 16);
        // The opacity effect that pintarEstrella casts to and adjusts.
        dibujoDeLaEstrella_->setGraphicsEffect(new QGraphicsOpacityEffect(dibujoDeLaEstrella_));
        // Created with no action; pintarEstrella sets the tap once the state is known.
        estrella_ = new Pulsable(dibujoDeLaEstrella_, {}, QString(), Pulsable::kEnLinea);
        estrella_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        arriba->addWidget(estrella_, 0, Qt::AlignTop);
    }
    columna->addLayout(arriba);

    // 2. The categories of a narrow row.
    if (!ancha_ && !f.categorias().isEmpty()) {
        columna->addSpacing(7);
        columna->addWidget(new CategoriasEnLinea(f.categorias()));
    }

    // 3. The case number and the parties.
    columna->addSpacing(9);
    // The case number, then the parties when there are any, within three lines.
    QString causa = formato::numeroDeCausa(f.causa());
    const QString caratula = formato::caratula(f.actor().value_or(QString()), f.demandado().value_or(QString()));
    if (!caratula.isEmpty())
        causa += QStringLiteral(" · ") + caratula;
    columna->addWidget(new TextoAcotado(causa, Letra::mono(12.5, {.color = &Colores::textoFuerte}), 3));
    columna->addSpacing(9);

    // 4. Why it matched.
    if (f.porQueAparece()) {
        // The excerpt is wrapped in ellipses and held to four lines.
        auto *porque = new TextoConEnlaces(
            {{.texto = QStringLiteral("Por qué aparece: "), .color = Tinta(&Colores::acento), .peso = 700},
             {.texto = QStringLiteral("…") + *f.porQueAparece() + QStringLiteral("…")}},
            Letra::manrope(11, {.alto = 1.5, .color = &Colores::textoSegundo}));
        porque->setMaximoDeLineas(4);
        columna->addWidget(new ConFranja(magentaDeMarca, 2, &Colores::tinte, std::nullopt, 7, QMargins(11, 8, 11, 8),
                                         porque));
        columna->addSpacing(9);
    }

    // 5. The court, the amount and the outcome.
    auto *abajo = new Flujo(10, 6, Qt::AlignVCenter);
    // The short court name is preferred; without either name, no court text appears.
    if (const auto tribunal = f.tribunalCorto() ? f.tribunalCorto() : f.tribunal())
        abajo->addWidget(new TextoAcotado(*tribunal, Letra::manrope(11, {.color = &Colores::textoCuerpo}), 2));
    if (f.cuantiaValor()) {
        abajo->addWidget(new TextoAcotado(QStringLiteral("Cuantía ") + formato::dinero(*f.cuantiaValor()),
                                          Letra::mono(10.5, {.color = &Colores::textoApagado}), 1));
    }
    // Per-stage capsules when the row has stage results, else the summary pills.
    abajo->addWidget(f.resultadosPorEtapa().isEmpty() ? pildoras(f, rotulos_, telling) : capsulas(f, rotulos_));
    columna->addLayout(abajo);
    return sinMargenes(columna);
}
