/*
 * Builds the body of a followed case's page: a route card, the movements card with its paged list,
 * and a side column with the file's data and its parties. CuerpoDelExpediente builds the movements
 * card once; each `setFicha` then calls `ponerTodo`. `ponerTodo` replaces the route and side cards
 * and, unless the new file shares its movement list with the old one, empties ListaDeHitos and
 * refills it through `ponerHitos`. ListaDeHitos positions the HitoDelExpediente rows by hand and
 * keeps their heights per width. Each row paints its own dot and the line down to the next row.
 */
#include "app_quira/pantallas/radar/cuerpo_del_expediente.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/texto_largo.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSangria = 24;  // the text of a movement, from the time line
// Diameter of a movement's dot; the time line runs through its centre at kPunto / 2.
constexpr qreal kPunto = 12;
// Bottom margin under every row but the last, so the line also crosses this gap.
constexpr int kEntreHitos = 18;
const QMargins kRellenoDeTarjeta(16, 15, 16, 15);

// Small muted text for secondary lines: representatives, detection times and card notes.
Estilo chico()
{
    return Letra::manrope(11, {.alto = 1.5, .color = &Colores::textoApagado});
}

// A card's header: its label at the left and a value at the right.
QWidget *cabeceraDeTarjeta(const QString &rotulo, TextoAcotado *dato)
{
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 8);
    fila->addWidget(new Rotulo(rotulo), 0, Qt::AlignVCenter);
    fila->addStretch(1);
    fila->addWidget(dato, 0, Qt::AlignVCenter);
    return w;
}

TextoAcotado *datoDeCabecera(const QString &texto)
{
    return new TextoAcotado(texto, Letra::mono(10.5, {.color = &Colores::textoApagado}));
}

// A tag of a movement's kind.
QWidget *etiqueta(const QString &texto, bool nuevo)
{
    auto *t = new TextoAcotado(texto, Letra::mono(10, {.color = nuevo ? Tinta(&Colores::acento) : Tinta(&Colores::textoSegundo),
                                                       .peso = 600}));
    return new Caja(t, &Colores::tinte, std::nullopt, 5, QMargins(6, 2, 6, 2));
}

// The route card: each stretch, oldest first, with its court and its dates.
QWidget *recorrido(const RadarFicha &ficha)
{
    // The route's stretches in date order; their count heads the card, e.g. "3 tramos".
    const QList<RadarPaso> pasos = ficha.recorridoPorFecha();
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido);
    columna->addWidget(cabeceraDeTarjeta(QStringLiteral("POR DÓNDE HA IDO"),
                                         datoDeCabecera(QString::number(pasos.size()) + QStringLiteral(" tramos"))));
    columna->addSpacing(6);
    columna->addWidget(new TextoConEnlaces(
        {{QStringLiteral("Cada tramo es una judicatura con actividad propia. ")},
         {QStringLiteral("Pueden solaparse"), std::nullopt, 700},
         {QStringLiteral(": la causa principal y un incidente de apelación corren a la vez.")}},
        Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoSegundo})));
    // The id of the case's current court, if known; a stretch with the same id gets the AQUÍ AHORA
    // tag, and with no current court no stretch is tagged.
    const std::optional<QString> aqui = ficha.causa().judicatura() ? ficha.causa().judicatura()->id() : std::nullopt;
    for (const RadarPaso &paso : pasos) {
        columna->addSpacing(12);
        columna->addWidget(new Raya);
        columna->addSpacing(12);
        const auto &j = paso.judicatura();
        QList<TextoConEnlaces::Tramo> nombre {
            {j && j->nombre() ? *j->nombre() : QStringLiteral("Judicatura no consta")}};
        if (aqui && j && j->id() == aqui)
            nombre.append({QStringLiteral("  AQUÍ AHORA"), Tinta(&Colores::acento), 700});
        columna->addWidget(new TextoConEnlaces(nombre, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600})));
        columna->addSpacing(3);
        QString fechas = formato::fecha(paso.desde());
        // An open stretch shows only its start date, a closed one "start — end"; both end with the
        // count of actions.
        if (paso.hasta())
            fechas += QStringLiteral(" — ") + formato::fecha(paso.hasta());
        fechas += QStringLiteral(" · ") + QString::number(paso.actuaciones()) + QStringLiteral(" actuaciones");
        columna->addWidget(new TextoAcotado(fechas, Letra::mono(10.5, {.color = &Colores::textoApagado})));
    }
    return new Tarjeta(contenido, std::nullopt, kRellenoDeTarjeta);
}

// One party: its role, its name and who represents it.
QWidget *parte(const RadarParte &p)
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 3);
    QStringList rol;
    // `esActor` has three states: true names the actor, false the defendant, and empty adds no
    // role.
    if (p.esActor())
        rol.append(*p.esActor() ? QStringLiteral("Actor") : QStringLiteral("Demandado"));
    // A blank type adds nothing; with neither a role nor a type the whole role line is left out.
    if (const QString tipo = p.tipo().value_or(QString()).trimmed(); !tipo.isEmpty())
        rol.append(tipo);
    if (!rol.isEmpty()) {
        // The colour follows the same three states: accent for the actor, gold for the defendant,
        // muted when the side is unknown even if a type is shown.
        const Tinta color = !p.esActor() ? Tinta(&Colores::textoApagado)
                            : *p.esActor() ? Tinta(&Colores::acento) : Tinta(&Colores::oro);
        columna->addWidget(new TextoAcotado(rol.join(QStringLiteral(" · ")).toUpper(),
                                            Letra::mono(9.5, {.color = color, .em = 0.06, .peso = 700})));
    }
    columna->addWidget(new TextoAcotado(p.nombre().value_or(QString()),
                                        Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600})));
    // The representative line appears only when lectura::representaDe returns someone.
    if (const auto quien = lectura::representaDe(p))
        columna->addWidget(new TextoAcotado(QStringLiteral("Representado por ") + *quien, chico()));
    return w;
}

QWidget *partes(const RadarCausa &causa)
{
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido);
    columna->addWidget(new Rotulo(QStringLiteral("PARTES"), Tinta(&Colores::textoApagado)));
    columna->addSpacing(12);
    // With no parties yet, a two-line skeleton takes their place.
    if (causa.partes().isEmpty())
        columna->addWidget(new Esqueleto(2));
    for (qsizetype i = 0; i < causa.partes().size(); ++i) {
        if (i > 0)
            columna->addSpacing(13);
        columna->addWidget(parte(causa.partes().at(i)));
    }
    return new Tarjeta(contenido, std::nullopt, kRellenoDeTarjeta);
}

QWidget *datos(const RadarFicha &ficha)
{
    const RadarCausa &c = ficha.causa();
    // Only a known intake date is formatted; an unknown one reaches TarjetaDeDatos empty and reads
    // "No consta".
    const std::optional<QString> ingreso =
        c.fechaIngreso() ? std::optional(formato::fecha(c.fechaIngreso())) : std::nullopt;
    return new TarjetaDeDatos(QStringLiteral("Datos del expediente"),
                              {{QStringLiteral("Judicatura"), c.judicatura() ? c.judicatura()->nombre() : std::nullopt},
                               {QStringLiteral("Materia"), c.materia()},
                               {QStringLiteral("Acción"), c.tipoAccion()},
                               {QStringLiteral("Ingreso"), ingreso},
                               {QStringLiteral("Juez"), ficha.ponente()}},
                              ficha.juezEs(), {});
}

} // namespace

// The movements listed, one under another. A long file lists hundreds of them, so
// each row's height is kept for the width and asked again only when that row
// changed, and rows are moved only from the first one whose place changed: adding
// rows at the end lays out those rows alone.
class ListaDeHitos : public QWidget
{
public:
    // Height-for-width, so the parent layout asks for the height at the width it offers.
    ListaDeHitos()
    {
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    const QList<HitoDelExpediente *> &hitos() const { return hitos_; }

    // Each new row is reparented, filtered for its LayoutRequest events, given an unknown height
    // (-1) and marked dirty; `cambiado` then measures and places only what changed.
    void agregar(const QList<HitoDelExpediente *> &nuevos)
    {
        for (HitoDelExpediente *h : nuevos) {
            h->setParent(this);
            h->installEventFilter(this);
            hitos_.append(h);
            altos_.append(-1);
            arribas_.append(0);
            sucias_.append(hitos_.size() - 1);
            h->show();
        }
        cambiado();
    }

    // Rows are hidden at once and deleted on a later event-loop pass; every list and counter goes
    // back to empty.
    void vaciar()
    {
        for (HitoDelExpediente *h : std::as_const(hitos_)) {
            h->removeEventFilter(this);
            h->hide();
            h->deleteLater();
        }
        hitos_.clear();
        altos_.clear();
        arribas_.clear();
        sucias_.clear();
        total_ = 0;
        desde_ = 0;
        cambiado();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override
    {
        // A width other than both the kept one and the current one is summed fresh, so the kept
        // heights stay tied to a single width.
        if (ancho != ancho_ && ancho_ >= 0 && ancho != width()) {
            // A layout probing another width: answered without the kept heights.
            int suma = 0;
            for (const HitoDelExpediente *h : hitos_)
                suma += h->heightForWidth(ancho);
            return suma;
        }
        // `medir` may switch the kept width, which marks every row dirty, before the running total
        // is returned.
        medir(ancho);
        return total_;
    }
    // As wide as its place, whatever that is.
    QSize sizeHint() const override { return {0, heightForWidth(ancho_ > 0 ? ancho_ : 300)}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A row whose content changed: only it is measured again.
        if (evento->type() == QEvent::LayoutRequest) {
            const qsizetype i = hitos_.lastIndexOf(static_cast<HitoDelExpediente *>(objeto));
            if (i >= 0 && !sucias_.contains(i)) {
                sucias_.append(i);
                cambiado();
            }
        }
        // The event still goes on to the row.
        return QWidget::eventFilter(objeto, evento);
    }

    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        // A new width reaches `medir` through `colocar`, so every row is remeasured and placed
        // again.
        colocar();
    }

private:
    void cambiado()
    {
        // updateGeometry tells the parent layout that the height may have changed; the rows are
        // then placed at once.
        updateGeometry();
        colocar();
    }

    // The heights of the rows not measured at this width; the first row whose place
    // changed is noted in `desde_`.
    void medir(int ancho) const
    {
        // A new width invalidates every kept height: all rows become dirty, and placing starts
        // again from the first.
        if (ancho != ancho_) {
            ancho_ = ancho;
            desde_ = 0;
            sucias_.clear();
            for (qsizetype i = 0; i < hitos_.size(); ++i)
                sucias_.append(i);
        }
        for (const qsizetype i : std::as_const(sucias_)) {
            const int alto = hitos_[i]->heightForWidth(ancho);
            // A row whose height is unchanged and which lies above the first moved row is skipped;
            // any other row adds its difference to the total, with an unmeasured row (-1) counted
            // as 0. Example: rows of 40 and 60 give 100; the second growing to 75 adds 15 for a
            // total of 115, and `desde_` becomes 1.
            if (alto == altos_[i] && i < desde_)
                continue;
            total_ += alto - std::max(altos_[i], 0);
            altos_[i] = alto;
            desde_ = std::min(desde_, i);
        }
        sucias_.clear();
    }

    void colocar()
    {
        // Nothing is placed while the widget has no width.
        if (width() <= 0)
            return;
        medir(width());
        // Each row from `desde_` on is stacked under the one before it, while the rows above keep
        // their places; afterwards `desde_` points past the end, so the next pass moves nothing
        // unless a height changed.
        for (qsizetype i = desde_; i < hitos_.size(); ++i) {
            arribas_[i] = i == 0 ? 0 : arribas_[i - 1] + altos_[i - 1];
            hitos_[i]->setGeometry(0, arribas_[i], width(), altos_[i]);
        }
        desde_ = hitos_.size();
    }

    QList<HitoDelExpediente *> hitos_;
    mutable QList<int> altos_;
    QList<int> arribas_;
    mutable QList<qsizetype> sucias_;
    mutable int ancho_ = -1;
    mutable int total_ = 0;
    mutable qsizetype desde_ = 0;
};

// A movement counts as new only if it came after the first load and was detected "hoy"; a new
// movement gets a magenta dot, an accent tag and the word "nueva".
HitoDelExpediente::HitoDelExpediente(const RadarMovimiento &m, bool ultimo, QWidget *parent)
    : QWidget(parent),
      nuevo_(!m.deLaPrimeraCarga() && lectura::cuandoSeDetecto(m.detectadaEl()) == QLatin1String("hoy"))
{
    auto *columna = capas::columna(this);
    primeraLinea_ = new QWidget;
    // The first line flows and wraps: the date, the kind tag, "nueva" and "con documento".
    auto *flujo = new Flujo(9, 4, Qt::AlignVCenter, primeraLinea_);
    flujo->addWidget(new TextoAcotado(formato::fecha(m.fecha()), Letra::mono(11, {.color = &Colores::textoFuerte})));
    if (const QString tipo = m.tipo().value_or(QString()).trimmed(); m.tipo())
        flujo->addWidget(etiqueta(tipo, nuevo_));
    if (nuevo_)
        flujo->addWidget(new TextoAcotado(QStringLiteral("nueva"), Letra::manrope(11, {.color = &Colores::acento, .peso = 700})));
    if (m.tieneDocumento())
        flujo->addWidget(new TextoAcotado(QStringLiteral("con documento"), Letra::manrope(11, {.color = &Colores::textoApagado})));
    columna->addWidget(primeraLinea_);
    columna->addSpacing(5);
    // A movement without detail shows a fixed sentence instead.
    columna->addWidget(new TextoLargo(m.detalle().value_or(QStringLiteral("Sin razón actuarial en el portal.")),
                                      Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoCuerpo}), 10));
    // Movements from the first load have no detection line.
    if (!m.deLaPrimeraCarga() && m.detectadaEl()) {
        columna->addSpacing(4);
        columna->addWidget(new TextoAcotado(QStringLiteral("Detectado ") + lectura::cuandoSeDetecto(m.detectadaEl()),
                                            chico()));
    }
    setUltimo(ultimo);
}

void HitoDelExpediente::setUltimo(bool ultimo)
{
    // The margin check lets the constructor's first call apply the margins even when `ultimo`
    // equals the field's starting value.
    if (ultimo == ultimo_ && layout()->contentsMargins().left() == kSangria)
        return;
    ultimo_ = ultimo;
    layout()->setContentsMargins(kSangria, 0, 0, ultimo ? 0 : kEntreHitos);
    update();
}

void HitoDelExpediente::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The dot sits on the middle of the first line.
    const qreal centro = primeraLinea_->geometry().top() + std::min<qreal>(primeraLinea_->height(), 20) / 2;
    if (!ultimo_)
        p.fillRect(QRectF(kPunto / 2 - 0.5, centro, 1, height() - centro), c.borde);
    p.setPen(Qt::NoPen);
    p.setBrush(nuevo_ ? magentaDeMarca : violetaDeMarca);
    p.drawEllipse(QRectF(0, centro - kPunto / 2, kPunto, kPunto));
}

// A card titled `titulo` with label–value rows, then a rule, then `nota` followed by `notas`, each
// on its own line.
TarjetaDeDatos::TarjetaDeDatos(const QString &titulo, const QList<Fila> &filas, std::optional<QString> nota,
                               const QStringList &notas, QWidget *parent)
    : QWidget(parent)
{
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido);
    columna->addWidget(new Rotulo(titulo, Tinta(&Colores::textoApagado)));
    for (const auto &[rotulo, valor] : filas) {
        columna->addSpacing(11);
        auto *fila = new QWidget;
        auto *capa = capas::fila(fila, 12);
        capa->addWidget(new TextoAcotado(rotulo, Letra::manrope(12.5, {.color = &Colores::textoApagado})), 0, Qt::AlignTop);
        // An empty string counts as missing, the same as no value.
        const bool consta = valor && !valor->isEmpty();
        auto *dato = consta ? new TextoAcotado(*valor, Letra::manrope(12.5, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600}))
                            : new TextoAcotado(QStringLiteral("No consta"), Letra::manrope(12.5, {.color = &Colores::textoTenue}));
        // The missing mark is italic and faint, set through a copy of the style.
        if (!consta) {
            Estilo e = dato->estilo();
            e.fuente.setItalic(true);
            dato->setEstilo(e);
        }
        dato->setAlineacion(Qt::AlignRight);
        capa->addWidget(dato, 1, Qt::AlignTop);
        columna->addWidget(fila);
    }
    QStringList todas;
    if (nota)
        todas.append(*nota);
    todas.append(notas);
    // With no notes there is no rule either.
    if (!todas.isEmpty()) {
        columna->addSpacing(12);
        columna->addWidget(new Raya);
        for (const QString &n : std::as_const(todas)) {
            columna->addSpacing(12);
            columna->addWidget(new TextoAcotado(n, chico()));
        }
    }
    capas::columna(this)->addWidget(new Tarjeta(contenido, std::nullopt, kRellenoDeTarjeta));
}

CuerpoDelExpediente::CuerpoDelExpediente(const RadarFicha &ficha, QWidget *parent) : QWidget(parent), ficha_(ficha)
{
    // The movements card, built once: a new file changes its texts and rows.
    auto *tarjeta = new QWidget;
    auto *columna = capas::columna(tarjeta);
    // The header's value, filled by `ponerTodo`.
    cuantas_ = datoDeCabecera(QString());
    columna->addWidget(cabeceraDeTarjeta(QStringLiteral("RECUENTO DE ACTUACIONES"), cuantas_));
    constancia_ = new TextoAcotado(QString(), chico());
    columna->addSpacing(6);
    columna->addWidget(constancia_);
    columna->addSpacing(18);
    lista_ = new ListaDeHitos;
    columna->addWidget(lista_);
    // Holds the waiting sentence or the skeleton while the file has no movements.
    sinActuaciones_ = new QWidget;
    capas::columna(sinActuaciones_);
    columna->addWidget(sinActuaciones_);
    pieDeLista_ = new QWidget;
    auto *pie = capas::columna(pieDeLista_);
    pie->addSpacing(14);
    pie->addWidget(new Raya);
    // Each press shows kMas more rows, built and appended without rebuilding the rows already
    // shown.
    verMas_ = new EnlaceCentrado(QStringLiteral("Ver 10 más"), [this] { verMas(); }, 12.5, 8);
    pie->addWidget(verMas_);
    columna->addWidget(pieDeLista_);
    comoSeRecoge_ = new TextoAcotado(QString(), chico());
    columna->addSpacing(12);
    columna->addWidget(comoSeRecoge_);
    actuaciones_ = new Tarjeta(tarjeta, std::nullopt, kRellenoDeTarjeta);

    recorrido_ = new QWidget;
    capas::columna(recorrido_);
    auto *principal = new QWidget;
    auto *columnaPrincipal = capas::columna(principal, 12);
    columnaPrincipal->addWidget(recorrido_);
    columnaPrincipal->addWidget(actuaciones_);
    lateral_ = new QWidget;
    capas::columna(lateral_, 12);
    // ConLateral joins the main column and the side column under this widget.
    new ConLateral(principal, lateral_, 300, 16, true, this);

    // The first fill builds the rows too.
    ponerTodo(true);
}

void CuerpoDelExpediente::setFicha(const RadarFicha &ficha)
{
    // A copy of the same file (a silence changed) shares its movements: the rows stay.
    const bool mismas = ficha.movimientos().isSharedWith(ficha_.movimientos());
    ficha_ = ficha;
    ponerTodo(!mismas);
}

void CuerpoDelExpediente::verMas()
{
    visibles_ += kMas;
    // Only the rows past the ones already shown are created.
    ponerHitos(lista_->hitos().size());
}

void CuerpoDelExpediente::ponerTodo(bool conHitos)
{
    using piezas_del_radar::reemplazar;
    const RadarCausa &causa = ficha_.causa();
    // The route card exists only for a non-empty route; otherwise its holder is hidden.
    reemplazar(recorrido_, ficha_.recorrido().isEmpty() ? QList<QWidget *>() : QList<QWidget *> {recorrido(ficha_)});
    recorrido_->setVisible(!ficha_.recorrido().isEmpty());
    // The side column is rebuilt every time, from the data card and the parties card.
    reemplazar(lateral_, {datos(ficha_), partes(causa)});

    cuantas_->setTexto(QString::number(causa.cuantasActuaciones()) + QStringLiteral(" · de la más reciente"));
    constancia_->setTexto(ficha_.constanciaEs().value_or(QString()));
    constancia_->setVisible(ficha_.constanciaEs().has_value());
    comoSeRecoge_->setTexto(ficha_.comoSeRecoge().value_or(QString()));
    comoSeRecoge_->setVisible(ficha_.comoSeRecoge().has_value());
    // With no movements, the cause's loading sentence shows if it has one, otherwise a three-line
    // skeleton; with movements the holder is only hidden.
    if (ficha_.movimientos().isEmpty())
        reemplazar(sinActuaciones_, {causa.cargaEs() ? static_cast<QWidget *>(new TextoAcotado(*causa.cargaEs(), chico()))
                                                  : new Esqueleto(3)});
    sinActuaciones_->setVisible(ficha_.movimientos().isEmpty());

    if (conHitos) {
        // The sorted copy is kept so that `verMas` can page through it.
        ordenados_ = ficha_.movimientosPorFecha();
        lista_->vaciar();
        ponerHitos(0);
    }
}

void CuerpoDelExpediente::ponerHitos(qsizetype desde)
{
    // Rows go up to `visibles_`, capped at the number of movements. Example: 25 movements,
    // `visibles_` at 20 and 10 rows shown gives rows 10–19, and the footer stays visible because
    // 20 < 25.
    const qsizetype hasta = std::min<qsizetype>(visibles_, ordenados_.size());
    // The old last row loses its end state only when rows are really added, so that its line
    // reaches the new rows.
    if (desde < hasta && !lista_->hitos().isEmpty())
        lista_->hitos().last()->setUltimo(false);
    QList<HitoDelExpediente *> nuevos;
    for (qsizetype i = desde; i < hasta; ++i)
        nuevos.append(new HitoDelExpediente(ordenados_.at(i), i == hasta - 1));
    lista_->agregar(nuevos);
    pieDeLista_->setVisible(hasta < ordenados_.size());
}

QList<HitoDelExpediente *> CuerpoDelExpediente::hitos() const
{
    return lista_->hitos();
}
