/*
 * Builds the body of a court file: a route card, a movements card with a time line laid out row by
 * row, and a side column with the file's data and its parties. CuerpoDelExpediente builds the
 * movements card once. ponerTodo then refills the route, the side column and the texts from
 * ficha_, and rebuilds the rows only when asked to. ponerHitos appends HitoDelExpediente rows from
 * ordenados_, up to visibles_, into a ListaDeHitos. ListaDeHitos places its rows itself: it caches
 * their heights for up to three widths and measures again only rows that are new or that posted a
 * LayoutRequest.
 */
#include "app_quira/pantallas/cuerpo_del_expediente.h"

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

#include <QResizeEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kSangria = 24;  // the text of a movement, from the time line
// The dot's diameter; the time line runs down at half this, through the dot's centre.
constexpr qreal kPunto = 12;
// The gap below each movement except the last.
constexpr int kEntreHitos = 18;
const QMargins kRellenoDeTarjeta(16, 15, 16, 15);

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
    const QList<RadarPaso> pasos = ficha.recorridoPorFecha();
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido);
    columna->addWidget(cabeceraDeTarjeta(QStringLiteral("POR DÓNDE HA IDO"),
                                         datoDeCabecera(formato::cuantos(pasos.size(), QStringLiteral("tramo"),
                                                                         QStringLiteral("tramos")))));
    columna->addSpacing(6);
    columna->addWidget(new TextoConEnlaces(
        {{QStringLiteral("Cada tramo es una judicatura con actividad propia. ")},
         {QStringLiteral("Pueden solaparse"), std::nullopt, 700},
         {QStringLiteral(": la causa principal y un incidente de apelación corren a la vez.")}},
        Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoSegundo})));
    // The id of the court the case is at now, or nullopt when the case has no court. It marks the
    // matching stretch.
    const std::optional<QString> aqui = ficha.causa().judicatura() ? ficha.causa().judicatura()->id() : std::nullopt;
    for (const RadarPaso &paso : pasos) {
        columna->addSpacing(12);
        columna->addWidget(new Raya);
        columna->addSpacing(12);
        const auto &j = paso.judicatura();
        QList<TextoConEnlaces::Tramo> nombre {
            {j && j->nombre() ? *j->nombre() : QStringLiteral("Judicatura no consta")}};
        // Only a stretch with a known court equal to the current one gets the mark. With no
        // current court, no stretch is marked.
        if (aqui && j && j->id() == aqui)
            nombre.append({QStringLiteral("  AQUÍ AHORA"), Tinta(&Colores::acento), 700});
        columna->addWidget(new TextoConEnlaces(nombre, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600})));
        columna->addSpacing(3);
        QString fechas = formato::fecha(paso.desde());
        // A stretch with no end date shows only its start, followed by the count, as in "fecha · 3
        // actuaciones".
        if (paso.hasta())
            fechas += QStringLiteral(" — ") + formato::fecha(paso.hasta());
        fechas += QStringLiteral(" · ")
            + formato::cuantos(paso.actuaciones(), QStringLiteral("actuación"), QStringLiteral("actuaciones"));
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
    // esActor is optional: true gives "Actor", false gives "Demandado", and empty adds no role
    // word.
    if (p.esActor())
        rol.append(*p.esActor() ? QStringLiteral("Actor") : QStringLiteral("Demandado"));
    if (const QString tipo = p.tipo().value_or(QString()).trimmed(); !tipo.isEmpty())
        rol.append(tipo);
    if (!rol.isEmpty()) {
        // The colour follows the same three cases: muted when the role is unknown, accent for an
        // actor, gold for a defendant.
        const Tinta color = !p.esActor() ? Tinta(&Colores::textoApagado)
                            : *p.esActor() ? Tinta(&Colores::acento) : Tinta(&Colores::oro);
        // For an actor with kind "natural", the line reads "ACTOR · NATURAL".
        columna->addWidget(new TextoAcotado(rol.join(QStringLiteral(" · ")).toUpper(),
                                            Letra::mono(9.5, {.color = color, .em = 0.06, .peso = 700})));
    }
    columna->addWidget(new TextoAcotado(p.nombre().value_or(QString()),
                                        Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600})));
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
    // An Esqueleto of 2 stands in when the case lists no parties.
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
    // The filing date is formatted only when it exists. Otherwise nullopt reaches the card, which
    // shows "No consta".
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
// each row's height is kept for the widths asked (the layouts above also ask at
// their natural width) and asked again only when that row changed, and rows are
// moved only from the first one whose place changed: adding rows at the end lays
// out those rows alone.
class ListaDeHitos : public QWidget
{
public:
    ListaDeHitos()
    {
        // Height-for-width makes the parent layouts ask heightForWidth for a width instead of
        // relying on a fixed hint.
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    const QList<HitoDelExpediente *> &hitos() const { return hitos_; }

    // Each new row is watched for LayoutRequest. Its height is cached as 0 and it is marked dirty
    // at every cached width, so the first measure adds its whole height to the total and lowers
    // desde_ to it.
    void agregar(const QList<HitoDelExpediente *> &nuevos)
    {
        for (HitoDelExpediente *h : nuevos) {
            h->setParent(this);
            h->installEventFilter(this);
            hitos_.append(h);
            arribas_.append(0);
            for (Medidas &m : medidas_) {
                m.altos.append(0);
                // hitos_.size() - 1 is the index of the row just appended.
                m.sucias.append(hitos_.size() - 1);
            }
            h->show();
        }
        cambiado();
    }

    // Dropping medidas_ forgets every cached width, so the next measure starts from scratch.
    // Resetting desde_ to 0 places from the top.
    void vaciar()
    {
        for (HitoDelExpediente *h : std::as_const(hitos_)) {
            h->removeEventFilter(this);
            h->hide();
            h->deleteLater();
        }
        hitos_.clear();
        arribas_.clear();
        medidas_.clear();
        desde_ = 0;
        cambiado();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override { return medir(ancho).total; }
    // As wide as its place, whatever that is.
    QSize sizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 300)}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A row whose content changed: only it is measured again.
        if (evento->type() == QEvent::LayoutRequest) {
            // A row no longer in the list returns -1 and is ignored.
            const qsizetype i = hitos_.lastIndexOf(static_cast<HitoDelExpediente *>(objeto));
            if (i >= 0) {
                // The row is marked once per cached width, so the next measure at each width asks
                // only it again.
                for (Medidas &m : medidas_)
                    if (!m.sucias.contains(i))
                        m.sucias.append(i);
                cambiado();
            }
        }
        // The event is passed on and not consumed, so the row still handles its own layout.
        return QWidget::eventFilter(objeto, evento);
    }

    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        // Heights at the new width may have been measured through heightForWidth while another
        // width was placed, which does not lower desde_. So after a width change every row is
        // placed again. A height-only resize keeps desde_.
        if (evento->oldSize().width() != width())
            desde_ = 0;
        colocar();
    }

private:
    // The rows' heights at one width.
    struct Medidas
    {
        int ancho;
        QList<int> altos;
        QList<qsizetype> sucias; // rows to measure again
        int total = 0;
    };
    // When a fourth width is asked, the entry created earliest is dropped. Entries found again are
    // not moved forward.
    static constexpr qsizetype kAnchosGuardados = 3;

    void cambiado()
    {
        // updateGeometry makes the layouts above ask the height again; colocar then moves the rows
        // that changed at once.
        updateGeometry();
        colocar();
    }

    // Finds or creates the entry for this width. A new entry starts with every row dirty at height
    // 0 and a total of 0, so every row is measured. Each dirty row is then asked its height and
    // the total is adjusted by the difference.
    const Medidas &medir(int ancho) const
    {
        auto it = std::find_if(medidas_.begin(), medidas_.end(), [ancho](const Medidas &m) { return m.ancho == ancho; });
        if (it == medidas_.end()) {
            Medidas m {ancho, QList<int>(hitos_.size(), 0), {}, 0};
            for (qsizetype i = 0; i < hitos_.size(); ++i)
                m.sucias.append(i);
            if (medidas_.size() == kAnchosGuardados)
                medidas_.removeLast();
            medidas_.prepend(std::move(m));
            it = medidas_.begin();
        }
        Medidas &m = *it;
        // Only the width the widget has now decides where placing starts. Other widths only keep
        // totals for layout queries.
        const bool colocadas = ancho == width();
        for (const qsizetype i : std::as_const(m.sucias)) {
            const int alto = hitos_[i]->heightForWidth(ancho);
            if (alto == m.altos[i])
                continue;
            // Example: heights 40 and 60 give a total of 100. If row 1 grows to 80, the total
            // becomes 120, and at the placed width desde_ drops to 1.
            m.total += alto - m.altos[i];
            m.altos[i] = alto;
            if (colocadas)
                desde_ = std::min(desde_, i);
        }
        m.sucias.clear();
        return m;
    }

    void colocar()
    {
        // Before the widget has a width nothing is placed. desde_ is kept, so the rows are placed
        // once a width arrives.
        if (width() <= 0)
            return;
        const Medidas &m = medir(width());
        for (qsizetype i = desde_; i < hitos_.size(); ++i) {
            // Rows before desde_ keep their tops. Example: with desde_ 2, arribas_[1] at 30 and
            // altos[1] at 50, row 2 starts at 80.
            arribas_[i] = i == 0 ? 0 : arribas_[i - 1] + m.altos[i - 1];
            hitos_[i]->setGeometry(0, arribas_[i], width(), m.altos[i]);
        }
        // Later calls place nothing until a height changes or rows are appended, which lower
        // desde_ again through medir.
        desde_ = hitos_.size();
    }

    QList<HitoDelExpediente *> hitos_;
    QList<int> arribas_;
    // mutable because the const heightForWidth fills and trims the cache.
    mutable QList<Medidas> medidas_; // the widths asked last first
    mutable qsizetype desde_ = 0;    // the first row to place again
};

// A movement from the file's first load is never counted as new, even when it was detected today.
HitoDelExpediente::HitoDelExpediente(const RadarMovimiento &m, bool ultimo, QWidget *parent)
    : QWidget(parent),
      nuevo_(!m.deLaPrimeraCarga() && lectura::cuandoSeDetecto(m.detectadaEl()) == QLatin1String("hoy"))
{
    auto *columna = capas::columna(this);
    primeraLinea_ = new QWidget;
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
    // A movement without a detail gets a fixed sentence instead; the text is clamped to 10 lines.
    columna->addWidget(new TextoLargo(m.detalle().value_or(QStringLiteral("Sin razón actuarial en el portal.")),
                                      Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoCuerpo}), 10));
    // The detection line appears only for movements not from the first load that carry a detection
    // date.
    if (!m.deLaPrimeraCarga() && m.detectadaEl()) {
        columna->addSpacing(4);
        columna->addWidget(new TextoAcotado(QStringLiteral("Detectado ") + lectura::cuandoSeDetecto(m.detectadaEl()),
                                            chico()));
    }
    setUltimo(ultimo);
}

void HitoDelExpediente::setUltimo(bool ultimo)
{
    // The margin check lets the constructor's first call through: ultimo_ already starts false,
    // but the layout's left margin is not kSangria yet.
    if (ultimo == ultimo_ && layout()->contentsMargins().left() == kSangria)
        return;
    ultimo_ = ultimo;
    // The left margin leaves room for the dot and the line. The bottom gap exists only between
    // movements.
    layout()->setContentsMargins(kSangria, 0, 0, ultimo ? 0 : kEntreHitos);
    // A repaint is needed because the line below the dot depends on ultimo_.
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
        // An empty value counts as missing and shows "No consta" in tenue italics.
        const bool consta = valor && !valor->isEmpty();
        auto *dato = consta ? new TextoAcotado(*valor, Letra::manrope(12.5, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600}))
                            : new TextoAcotado(QStringLiteral("No consta"), Letra::manrope(12.5, {.color = &Colores::textoTenue}));
        if (!consta) {
            Estilo e = dato->estilo();
            e.fuente.setItalic(true);
            dato->setEstilo(e);
        }
        dato->setAlineacion(Qt::AlignRight);
        // Stretch 1 gives the value all the width the label leaves; right alignment keeps it at
        // the card's edge.
        capa->addWidget(dato, 1, Qt::AlignTop);
        columna->addWidget(fila);
    }
    // The single note comes first, then the others. The hairline appears only when there is at
    // least one note.
    QStringList todas;
    if (nota)
        todas.append(*nota);
    todas.append(notas);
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
    // The texts start empty; ponerTodo fills them.
    cuantas_ = datoDeCabecera(QString());
    columna->addWidget(cabeceraDeTarjeta(QStringLiteral("RECUENTO DE ACTUACIONES"), cuantas_));
    constancia_ = new TextoAcotado(QString(), chico());
    columna->addSpacing(6);
    columna->addWidget(constancia_);
    columna->addSpacing(18);
    lista_ = new ListaDeHitos;
    columna->addWidget(lista_);
    // The slot gets a loading text or placeholder only when the file has no movements.
    sinActuaciones_ = new QWidget;
    capas::columna(sinActuaciones_);
    columna->addWidget(sinActuaciones_);
    pieDeLista_ = new QWidget;
    auto *pie = capas::columna(pieDeLista_);
    pie->addSpacing(14);
    pie->addWidget(new Raya);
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
    new ConLateral(principal, lateral_, 300, 16, true, this);

    // Fills the cards and the first rows from the file given.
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
    // visibles_ is not reset by setFicha, so a new file keeps the count. Starting from the rows
    // already listed builds only the new ones.
    visibles_ += kMas;
    ponerHitos(lista_->hitos().size());
}

void CuerpoDelExpediente::ponerTodo(bool conHitos)
{
    using piezas_del_radar::reemplazar;
    const RadarCausa &causa = ficha_.causa();
    // Without a route, no card is built and the slot is hidden.
    reemplazar(recorrido_, ficha_.recorrido().isEmpty() ? QList<QWidget *>() : QList<QWidget *> {recorrido(ficha_)});
    recorrido_->setVisible(!ficha_.recorrido().isEmpty());
    reemplazar(lateral_, {datos(ficha_), partes(causa)});

    // The count comes from the case's own figure, not from the movements loaded.
    cuantas_->setTexto(QString::number(causa.cuantasActuaciones()) + QStringLiteral(" · de la más reciente"));
    constancia_->setTexto(ficha_.constanciaEs().value_or(QString()));
    constancia_->setVisible(ficha_.constanciaEs().has_value());
    comoSeRecoge_->setTexto(ficha_.comoSeRecoge().value_or(QString()));
    comoSeRecoge_->setVisible(ficha_.comoSeRecoge().has_value());
    // The slot's content is replaced only while there are no movements; otherwise the slot is just
    // hidden.
    if (ficha_.movimientos().isEmpty())
        reemplazar(sinActuaciones_, {causa.cargaEs() ? static_cast<QWidget *>(new TextoAcotado(*causa.cargaEs(), chico()))
                                                  : new Esqueleto(3)});
    sinActuaciones_->setVisible(ficha_.movimientos().isEmpty());

    if (conHitos) {
        // The order is recomputed only together with the rows. The list is emptied and refilled
        // from the first movement up to visibles_.
        ordenados_ = ficha_.movimientosPorFecha();
        lista_->vaciar();
        ponerHitos(0);
    }
}

void CuerpoDelExpediente::ponerHitos(qsizetype desde)
{
    // Example: with visibles_ at 15 and 12 movements, the list stops at 12 and the footer is
    // hidden.
    const qsizetype hasta = std::min<qsizetype>(visibles_, ordenados_.size());
    // The previous last row loses its "last" state only when rows follow it, so its line then
    // reaches down to them.
    if (desde < hasta && !lista_->hitos().isEmpty())
        lista_->hitos().last()->setUltimo(false);
    QList<HitoDelExpediente *> nuevos;
    for (qsizetype i = desde; i < hasta; ++i)
        nuevos.append(new HitoDelExpediente(ordenados_.at(i), i == hasta - 1));
    lista_->agregar(nuevos);
    // The footer, with its link, stays while any movement is not listed.
    pieDeLista_->setVisible(hasta < ordenados_.size());
}

QList<HitoDelExpediente *> CuerpoDelExpediente::hitos() const
{
    return lista_->hitos();
}
