/*
 * Builds the widgets of an answer's view on the Caja and Pulsable bases: a waiting card, a
 * thinking card that lists steps with their durations, bordered or dashed status lines, notices
 * with an optional link, and the PDF report card. Each widget keeps its TextoAcotado children as
 * members and rewrites their text in mostrar or setTexto, and the getters read those same texts
 * back. Pensando keeps one Paso per step and adds or deletes them only at the end. Each Paso
 * restyles itself only when it flips between current and done.
 */
#include "app_quira/pantallas/chat/respuesta/piezas_de_la_respuesta.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"

#include <QPainter>
#include <QPainterPath>

namespace respuesta {

namespace {

// An icon held `arriba` pixels down, to sit on the first line of the text beside it.
QWidget *iconoArriba(const QString &icono, Tinta color, int lado, int arriba)
{
    auto *w = new QWidget;
    capas::columna(w)->addWidget(Svg::icono(icono, color, lado));
    // Only the top margin is set, so the icon sits `arriba` lower and no room is added on the
    // other sides.
    w->layout()->setContentsMargins(0, arriba, 0, 0);
    return w;
}

} // namespace

ConFilete::ConFilete(QWidget *hijo, int arriba, int abajo, QWidget *parent)
    : QWidget(parent), arriba_(arriba), abajo_(abajo)
{
    capas::columna(this)->addWidget(hijo);
    setFilete(true);
}

void ConFilete::setFilete(bool filete)
{
    filete_ = filete;
    // Room for the hairline is `arriba` above, 1 for the line itself and `abajo` below: with 13
    // and 11 the child starts 25 down. Turning the line off removes all three, not only the line.
    layout()->setContentsMargins(0, filete ? arriba_ + 1 + abajo_ : 0, 0, 0);
    // Repaints so the line appears or vanishes along with the margin.
    update();
}

void ConFilete::paintEvent(QPaintEvent *)
{
    if (!filete_)
        return;
    QPainter p(this);
    // A one-pixel line at y = arriba_ across the full width, in the theme's line colour as read at
    // paint time.
    p.fillRect(QRect(0, arriba_, width(), 1), Colores::de().linea);
}

Tarjeta::Tarjeta(QWidget *hijo, QWidget *parent)
    : Caja(hijo, &Colores::superficie, &Colores::borde, 13, QMargins(17, 15, 17, 15), parent)
{
}

EnEspera::EnEspera(QWidget *parent)
    : Tarjeta(nullptr, parent), tiempo_(new TextoAcotado(QString(), Letra::mono(11, {.color = &Colores::textoApagado})))
{
    // The card starts empty and is filled through capa(): first a header row holding the clock,
    // the title (stretched to take the free width) and the elapsed time.
    auto *cabeza = new QWidget;
    auto *fila = capas::fila(cabeza, 9);
    fila->addWidget(Svg::icono(icono::reloj, &Colores::oro, 15));
    fila->addWidget(new TextoAcotado(QStringLiteral("Tu consulta está en espera"),
                                     Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700})),
                    1);
    fila->addWidget(tiempo_);
    capa()->addWidget(cabeza);
    capa()->addSpacing(7);
    // The five minutes are the service's limit for a queued question: the app only tells it.
    capa()->addWidget(new TextoConEnlaces(
        {{QStringLiteral("No hay servidor libre ahora mismo. Empieza sola en cuanto lo haya; si pasa de ")},
         {QStringLiteral("5 minutos"), Tinta(&Colores::textoSegundo), 700},
         {QStringLiteral(" se cancela. Puedes salir y volver.")}},
        Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoCuerpo})));
}

void EnEspera::mostrar(qint64 segundos)
{
    // The time gets a leading "· " so it trails the title in the header row.
    tiempo_->setTexto(QStringLiteral("· ") + duracion(segundos));
}

QString EnEspera::tiempo() const
{
    return tiempo_->texto();
}

namespace {

// The current step's dot, 7 across, in the middle of the first line.
class Punto : public QWidget
{
public:
    Punto() { setFixedSize(14, 18); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(magentaDeMarca);
        // A dot 7 across, centred at (7, 9) in the 14×18 box, which puts it at mid-height of an
        // 18-pixel first line.
        p.drawEllipse(QPointF(7, 9), 3.5, 3.5);
    }
};

} // namespace

// One step: its mark (the dot for the current one, a check for those done), its text
// and its time.
class Pensando::Paso : public QWidget
{
public:
    Paso()
        : punto_(new Punto), visto_(iconoArriba(icono::visto, &Colores::verde, 14, 2)), texto_(new TextoAcotado),
          tiempo_(new TextoAcotado)
    {
        auto *fila = capas::fila(this, 9);
        auto *marca = new QWidget;
        // The mark column is fixed at 14 wide so texts line up whether the dot or the check shows;
        // the stretch keeps the mark at the top.
        marca->setFixedWidth(14);
        auto *capa = capas::columna(marca);
        capa->addWidget(punto_);
        capa->addWidget(visto_);
        capa->addStretch(1);
        fila->addWidget(marca);
        fila->addWidget(texto_, 1);
        fila->addWidget(tiempo_, 0, Qt::AlignTop);
    }

    void mostrar(const QString &texto, const QString &tiempo, bool actual)
    {
        // Visibility and styles change only on the first call or when the step flips between
        // current and done. Text and time are set only when they differ, so a step that has not
        // changed causes no new layout.
        if (!actual_ || *actual_ != actual) {
            actual_ = actual;
            punto_->setVisible(actual);
            visto_->setVisible(!actual);
            texto_->setEstilo(actual ? Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600})
                                     : Letra::manrope(13, {.color = &Colores::textoApagado}));
            tiempo_->setEstilo(
                Letra::mono(10.5, {.color = actual ? Tinta(&Colores::acento) : Tinta(&Colores::textoApagado)}));
        }
        if (texto_->texto() != texto)
            texto_->setTexto(texto);
        if (tiempo_->texto() != tiempo)
            tiempo_->setTexto(tiempo);
    }
    QString texto() const { return texto_->texto(); }
    QString tiempo() const { return tiempo_->texto(); }

private:
    QWidget *punto_;
    QWidget *visto_;
    TextoAcotado *texto_;
    TextoAcotado *tiempo_;
    std::optional<bool> actual_;
};

Pensando::Pensando(QWidget *parent)
    : Tarjeta(nullptr, parent), lista_(new QWidget),
      total_(new TextoAcotado(QString(), Letra::mono(11.5, {.color = &Colores::textoCuerpo})))
{
    capaDeLaLista_ = capas::columna(lista_, 9);
    capa()->addWidget(lista_);
    auto *totales = new QWidget;
    auto *fila = capas::fila(totales, 9);
    const Estilo apagado = Letra::manrope(11.5, {.color = &Colores::textoApagado});
    fila->addWidget(new TextoAcotado(QStringLiteral("Quira lleva"), apagado));
    fila->addWidget(total_);
    fila->addStretch(1);
    fila->addWidget(new TextoAcotado(QStringLiteral("Puede tardar unos minutos"), apagado));
    // Below the steps the total stands over a hairline, 13 below them and 11 above it.
    pie_ = new ConFilete(totales, 13, 11);
    capa()->addWidget(pie_);
}

void Pensando::mostrar(const QList<ChatPaso> &pasos, const std::optional<QDateTime> &desde)
{
    // Steps are added and removed only at the end, so the widget for step i is reused for step i
    // on every call.
    while (pasos_.size() < pasos.size()) {
        pasos_.append(new Paso);
        capaDeLaLista_->addWidget(pasos_.last());
    }
    while (pasos_.size() > pasos.size())
        delete pasos_.takeLast();
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        const bool actual = i == pasos.size() - 1;
        // An earlier step lasted until the next began.
        const qint64 segundos = actual ? *segundosDesde(pasos[i].fecha)
                                       : pasos[i].fecha.msecsTo(pasos[i + 1].fecha) / 1000;
        pasos_[i]->mostrar(pasos[i].texto, duracion(segundos), actual);
    }
    // With no steps the list hides and the hairline goes with its margin, so the total row sits at
    // the top of the card.
    lista_->setVisible(!pasos.isEmpty());
    pie_->setFilete(!pasos.isEmpty());
    const std::optional<qint64> total = segundosDesde(desde);
    // With no start time the total is left blank.
    total_->setTexto(total ? duracion(*total) : QString());
}

QStringList Pensando::textos() const
{
    QStringList r;
    // Read back from the widgets, so this reflects what was last shown.
    for (const Paso *p : pasos_)
        r.append(p->texto());
    return r;
}

QStringList Pensando::tiempos() const
{
    QStringList r;
    for (const Paso *p : pasos_)
        r.append(p->tiempo());
    return r;
}

QString Pensando::total() const
{
    return total_->texto();
}

Linea::Linea(const QString &icono, Tinta color, QWidget *contenido, bool discontinua, QWidget *parent)
    : Caja(nullptr, &Colores::tinte, discontinua ? std::nullopt : std::optional<Tinta>(&Colores::borde), 10,
           QMargins(13, 10, 13, 10), parent),
      discontinua_(discontinua)
{
    auto *fila = new QWidget;
    auto *capa = capas::fila(fila, 9);
    capa->addWidget(iconoArriba(icono, color, 14, 2), 0, Qt::AlignTop);
    capa->addWidget(contenido, 1);
    this->capa()->addWidget(fila);
}

void Linea::paintEvent(QPaintEvent *evento)
{
    // The base paints the ground and border first, and the dashes are drawn over them.
    Caja::paintEvent(evento);
    if (!discontinua_)
        return;
    // Dashes 4 long, one starting every 7 along the outline.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pluma(Colores::de().borde, 1, Qt::CustomDashLine, Qt::FlatCap);
    pluma.setDashPattern({4, 3}); // in pen widths
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    // The outline is inset by half a pixel so the 1-wide pen falls on whole pixels inside the
    // widget.
    p.drawPath(Esquinas::todas(13).forma(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
}

Volver::Volver(const QString &texto, QWidget *parent) : Pulsable(nullptr, {}, QString(), kEnLinea, parent)
{
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 6);
    fila->setContentsMargins(0, 4, 0, 4);
    fila->addWidget(Svg::icono(icono::flechaCircular, &Colores::acento, 12));
    fila->addWidget(new TextoAcotado(texto, Letra::manrope(12, {.color = &Colores::acento, .peso = 700})));
    // The icon-and-text row, with 4 above and below, becomes the Pulsable's clickable child.
    ponerChild(w);
}

// compacto takes the radius from 12 to 11, the padding down by one on each side, the icon from 16
// to 14 with its drop from 3 to 2, the font from 13 to 12.5, and the row spacing from 12 to 11.
Aviso::Aviso(const QString &icono, Tinta color, bool compacto, QWidget *parent)
    : Caja(nullptr, &Colores::superficie, &Colores::borde, compacto ? 11 : 12,
           compacto ? QMargins(15, 12, 15, 12) : QMargins(16, 13, 16, 13), parent),
      texto_(new TextoAcotado(QString(), compacto ? Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo})
                                                  : Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoCuerpo}))),
      compacto_(compacto)
{
    auto *w = new QWidget;
    fila_ = capas::fila(w, compacto ? 11 : 12);
    fila_->addWidget(iconoArriba(icono, color, compacto ? 14 : 16, compacto ? 2 : 3), 0, Qt::AlignTop);
    fila_->addWidget(texto_, 1);
    capa()->addWidget(w);
}

void Aviso::setTexto(const QString &texto)
{
    texto_->setTexto(texto);
}

QString Aviso::texto() const
{
    return texto_->texto();
}

Volver *Aviso::accion(const QString &texto)
{
    // Made only once: later calls return the same link and ignore `texto`, so the first text
    // stays.
    if (!accion_) {
        accion_ = new Volver(texto);
        // Added after the stretched text, so the link sits at the right end of the row.
        fila_->addWidget(accion_, 0, Qt::AlignVCenter);
    }
    return accion_;
}

namespace {

// The badge of the report card: "PDF" on a tinted sheet with a magenta edge.
class Insignia : public QWidget
{
public:
    Insignia()
    {
        // A fixed 38×46 sheet with the "PDF" label centred in it.
        setFixedSize(38, 46);
        auto *pdf = new TextoAcotado(QStringLiteral("PDF"), Letra::mono(9.5, {.color = &Colores::acento, .peso = 700}));
        pdf->setAlineacion(Qt::AlignHCenter);
        capas::columna(this)->addWidget(pdf, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(magentaDeMarca, 1.5));
        p.setBrush(Colores::de().tinte);
        // Inset by half the 1.5 pen so that the stroke stays inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    }
};

} // namespace

TarjetaDelInforme::TarjetaDelInforme(QWidget *parent)
    : Pulsable(nullptr, {}, QStringLiteral("Abrir el informe en PDF"), kBoton, parent),
      titulo_(new TextoAcotado(QString(), Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700}))),
      detalle_(new TextoAcotado(QString(), Letra::manrope(11.5, {.alto = 1.5, .color = &Colores::textoApagado})))
{
    auto *fila = new QWidget;
    auto *capa = capas::fila(fila, 13);
    capa->addWidget(new Insignia);
    auto *textos = new QWidget;
    auto *columna = capas::columna(textos, 3);
    columna->addWidget(titulo_);
    columna->addWidget(detalle_);
    capa->addWidget(textos, 1);
    capa->addWidget(new TextoAcotado(QStringLiteral("Abrir →"),
                                     Letra::manrope(12.5, {.color = &Colores::acento, .peso = 700})));
    // The inner card carries the magenta border. The outer frame adds 3 above it and is what the
    // Pulsable makes clickable.
    auto *tarjeta = new Caja(fila, &Colores::superficie, magentaDeMarca, 12, QMargins(16, 14, 16, 14));
    auto *marco = new QWidget;
    capas::columna(marco)->addWidget(tarjeta);
    marco->layout()->setContentsMargins(0, 3, 0, 0);
    ponerChild(marco);
}

void TarjetaDelInforme::mostrar(const QString &asunto, std::optional<int> paginas)
{
    titulo_->setTexto(QStringLiteral("Informe · ") + asunto);
    // The page count follows "A4": with 3 pages the detail ends "A4 · 3 páginas", and with an
    // unknown count it ends at "A4".
    detalle_->setTexto(QStringLiteral("Con las citas, la tabla y los fundamentos. A4") + textoDePaginas(paginas));
}

QString TarjetaDelInforme::titulo() const
{
    return titulo_->texto();
}

QString TarjetaDelInforme::detalle() const
{
    return detalle_->texto();
}

QString textoDePaginas(std::optional<int> paginas)
{
    // An unknown count gives an empty string, so callers can always append the result.
    if (!paginas)
        return QString();
    return QStringLiteral(" · ") + formato::cuantos(*paginas, QStringLiteral("página"), QStringLiteral("páginas"));
}

} // namespace respuesta
