/*
 * Builds the radar card of one followed case, its status dot and its spoken name. The constructor
 * makes the parts that last: the box, the title row with the bell, and the foot with the links.
 * `armar` rebuilds everything else from `causa_` and hands the full piece list to
 * `piezas_del_radar::reemplazar`, passing the kept title row and foot back in each time.
 * `setCausa` calls `armar` only for a changed case, and `setPuedeDejar` switches the unfollow link
 * and its dimming together. Taps on the card, the bell and the links leave only as the signals
 * `abrir`, `alternarSilencio` and `dejar`.
 */
#include "app_quira/pantallas/radar/tarjeta_de_causa.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

namespace {

Estilo apagado(qreal tamano = 12)
{
    // The grey body style. The size defaults to 12, and line height and colour are fixed.
    return Letra::manrope(tamano, {.alto = 1.45, .color = &Colores::textoApagado});
}

TextoAcotado *texto(const QString &t, const Estilo &estilo)
{
    return new TextoAcotado(t, estilo);
}

// A tag: small monospaced text in `tinta`, in a pill outlined in the border colour.
QWidget *marca(const QString &t, Tinta tinta)
{
    // A 100 radius on a box this small draws it as a pill, with a transparent fill and the border
    // colour as its outline.
    return new Caja(texto(t, Letra::mono(9.5, {.color = tinta, .em = 0.06, .peso = 700})), Tinta(Qt::transparent),
                    Tinta(&Colores::borde), 100, QMargins(7, 2, 7, 2));
}

// The pill of a case left out of the daily e-mail.
QWidget *pildoraSilenciada()
{
    // A bell icon and the word side by side, both in gold, inside a gold-outlined pill.
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 4);
    fila->addWidget(Svg::icono(piezas_del_radar::campanaTachada, &Colores::oro, 11), 0, Qt::AlignVCenter);
    fila->addWidget(texto(QStringLiteral("Silenciada"), Letra::manrope(11, {.color = &Colores::oro, .peso = 700})), 0,
                    Qt::AlignVCenter);
    return new Caja(w, Tinta(Qt::transparent), Tinta(&Colores::oro), 100, QMargins(7, 2, 8, 2));
}

// A link inside the card: it takes its own taps, so none reaches the card behind it,
// even while disabled.
Pulsable *enlace(QWidget *contenido, std::function<void()> alTocar, const QString &etiqueta = {})
{
    auto *p = new Pulsable(contenido, std::move(alTocar), etiqueta, Pulsable::kEnLinea);
    // With this flag, mouse events the link leaves unhandled do not travel on to the card behind
    // it.
    p->setAttribute(Qt::WA_NoMousePropagation);
    // Fixed width, so a link keeps the width of its text and does not spread across the row.
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return p;
}

// The last movement, when it is news rather than part of the first load.
QWidget *ultimoMovimiento(const RadarMovimiento &m, bool hoy)
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 6);
    auto *cabeza = new QWidget;
    auto *fila = capas::fila(cabeza, 8);
    // `hoy` sets the heading, its colour and the stripe: accent and "SE MOVIÓ" for today's news,
    // grey otherwise.
    fila->addWidget(texto(hoy ? QStringLiteral("SE MOVIÓ") : QStringLiteral("ÚLTIMO MOVIMIENTO"),
                          Letra::mono(9.5, {.color = hoy ? Tinta(&Colores::acento) : Tinta(&Colores::textoApagado),
                                            .em = 0.06,
                                            .peso = 700})),
                    0, Qt::AlignBottom);
    fila->addStretch(1);
    // The movement's date is used when it has one. Otherwise the text shows when it was detected,
    // after "detectado ".
    const QString cuando = m.fecha() ? formato::fecha(m.fecha())
                                     : QStringLiteral("detectado ") + lectura::cuandoSeDetecto(m.detectadaEl());
    fila->addWidget(texto(cuando, Letra::mono(10.5, {.color = &Colores::textoSegundo})), 0, Qt::AlignBottom);
    columna->addWidget(cabeza);
    // The detail is used first, then the type, then a fixed sentence. An empty string counts as
    // missing.
    const QString detalle = m.detalle() && !m.detalle()->isEmpty() ? *m.detalle()
                            : m.tipo() && !m.tipo()->isEmpty()     ? *m.tipo()
                                                                   : QStringLiteral("Movimiento en el expediente.");
    columna->addWidget(new TextoLargo(detalle, Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoCuerpo}), 4));
    if (m.constanciaEs())
        columna->addWidget(texto(*m.constanciaEs(), apagado(11.5)));
    // The side stripe is brand magenta for news today and the border colour otherwise.
    return new ConFranja(hoy ? Tinta(magentaDeMarca) : Tinta(&Colores::borde), 3, &Colores::tinte, std::nullopt, 8,
                         QMargins(12, 10, 12, 10), w);
}

} // namespace

QString TarjetaDeCausa::nombreDe(const RadarCausa &causa)
{
    const lectura::CausaSeguida leida = lectura::causaSeguidaDe(causa);
    // The parts are joined with ". ", so a new case reads as number, title and then "Nueva", each
    // followed by a full stop except the last.
    QStringList partes {formato::numeroDeCausa(causa.idJuicio()), leida.titulo};
    if (causa.silenciadaDesde())
        partes.append(QStringLiteral("Silenciada"));
    if (causa.sinRevisar())
        partes.append(QStringLiteral("Sin revisar"));
    // A state made only of spaces is skipped, but a kept state is added untrimmed.
    if (causa.estado() && !causa.estado()->trimmed().isEmpty())
        partes.append(*causa.estado());
    const std::optional<RadarMovimiento> &ultima = causa.ultima();
    // A case with no movement is "Nueva". One whose last movement came with the first load adds no
    // movement part.
    if (!ultima) {
        partes.append(QStringLiteral("Nueva"));
    } else if (!ultima->deLaPrimeraCarga()) {
        const QString que = ultima->tipo() && !ultima->tipo()->isEmpty() ? *ultima->tipo()
                                                                         : QStringLiteral("movimiento en el expediente");
        partes.append(lectura::seMovioHoy(causa) ? QStringLiteral("Se movió hoy: ") + que
                                                  : QStringLiteral("Último movimiento: ") + que);
    }
    // The same "more than 89 days" rule as the quiet group. 120 days reads "Sin movimiento desde
    // hace 120 días".
    if (causa.diasQuieta() && *causa.diasQuieta() > 89)
        partes.append(QStringLiteral("Sin movimiento desde hace %1 días").arg(*causa.diasQuieta()));
    return partes.join(QStringLiteral(". "));
}

PuntoDeEstado::PuntoDeEstado(lectura::ColorDeCausa color, QWidget *parent) : QWidget(parent), color_(color)
{
    // Fixed at the 10 by 10 size hint.
    setFixedSize(sizeHint());
}

std::optional<Tinta> PuntoDeEstado::relleno() const
{
    switch (color_) {
    case lectura::ColorDeCausa::movida:
        return Tinta(magentaDeMarca);
    case lectura::ColorDeCausa::quieta:
        return Tinta(&Colores::oro);
    case lectura::ColorDeCausa::normal:
        return Tinta(&Colores::borde);
    case lectura::ColorDeCausa::nueva:
        // A new case gets no fill, so it is drawn as a ring.
        break;
    }
    return std::nullopt;
}

void PuntoDeEstado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 px so the antialiased edge is not clipped at the widget border.
    const QRectF caja = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (const std::optional<Tinta> r = relleno()) {
        p.setPen(Qt::NoPen);
        p.setBrush(r->actual());
        p.drawEllipse(caja);
    } else {
        p.setPen(QPen(Colores::de().borde, 2));
        p.setBrush(Qt::NoBrush);
        // Inset once more, so the 2 px pen of the ring stays inside the widget.
        p.drawEllipse(caja.adjusted(1, 1, -1, -1));
    }
}

TarjetaDeCausa::TarjetaDeCausa(const RadarCausa &causa, bool puedeDejar, QWidget *parent)
    : Pulsable(nullptr, {}, {}, kBoton, parent), causa_(causa), puedeDejar_(puedeDejar), contenido_(new QWidget),
      conTitulo_(new QWidget), pie_(new QWidget)
{
    capas::columna(contenido_, 8);
    caja_ = new Caja(contenido_, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(14, 12, 14, 12));
    ponerChild(caja_);
    // A tap anywhere else on the card opens the case.
    setOnTap([this] { emit abrir(); });

    // The bell and the links stay through every reading of the case: rebuilt, they
    // would take the focus and a screen reader's place with them.
    auto *fila = capas::fila(conTitulo_, 12);
    titulo_ = texto({}, Letra::manrope(15.5, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 700}));
    fila->addWidget(titulo_, 1, Qt::AlignVCenter);
    // Created with no image; `armar` sets the icon and its colour.
    iconoDeCampana_ = Svg::icono({}, &Colores::textoCuerpo, 16);
    campana_ = enlace(new Caja(iconoDeCampana_, &Colores::tinte, Tinta(&Colores::borde), 9, QMargins(9, 9, 9, 9)),
                      [this] { emit alternarSilencio(); });
    fila->addWidget(campana_, 0, Qt::AlignTop);

    abajo_ = capas::fila(pie_, 14);
    abajo_->addStretch(1); // the state's place
    // Opens the case, like a tap on the card.
    verActuaciones_ = enlace(texto(QStringLiteral("Ver actuaciones →"),
                                   Letra::manrope(13, {.color = &Colores::acento, .peso = 700})),
                             [this] { emit abrir(); });
    abajo_->addWidget(verActuaciones_, 0, Qt::AlignVCenter);
    auto *dejar = texto(QStringLiteral("Dejar de seguir"), Letra::manrope(13, {.color = &Colores::textoApagado}));
    // The dimming is owned by the label and switched on only while unfollowing is off.
    // `setPuedeDejar` reaches it again through the link's child.
    auto *atenuado = new QGraphicsOpacityEffect(dejar);
    atenuado->setOpacity(0.5);
    atenuado->setEnabled(!puedeDejar_);
    dejar->setGraphicsEffect(atenuado);
    dejarDeSeguir_ = enlace(dejar, [this] { emit this->dejar(); });
    dejarDeSeguir_->setEnabled(puedeDejar_);
    abajo_->addWidget(dejarDeSeguir_, 0, Qt::AlignVCenter);

    // Fills everything that depends on the case, including the state's place in the foot.
    armar();
}

void TarjetaDeCausa::setCausa(const RadarCausa &causa)
{
    // The dashboard is read again every few seconds while a case loads: a case that
    // did not change keeps its card as it is laid out.
    if (causa == causa_)
        return;
    causa_ = causa;
    armar();
    // Pieces built anew join the end of the window's Tab order.
    foco::trasDe(this, this);
}

void TarjetaDeCausa::setPuedeDejar(bool puede)
{
    if (puede == puedeDejar_)
        return;
    puedeDejar_ = puede;
    dejarDeSeguir_->setEnabled(puede);
    // The link's child is the label, so this is the dimming effect set up in the constructor.
    dejarDeSeguir_->child()->graphicsEffect()->setEnabled(!puede);
}

void TarjetaDeCausa::armar()
{
    // Read once and used for the dot, the tags and the title.
    const lectura::CausaSeguida leida = lectura::causaSeguidaDe(causa_);
    const bool silenciada = causa_.silenciadaDesde().has_value();
    // Read out whole, the card would say every line; it says what tells it apart.
    setEtiqueta(nombreDe(causa_));
    // An unreviewed case is outlined in brand magenta.
    caja_->setBorde(causa_.sinRevisar() ? Tinta(magentaDeMarca) : Tinta(&Colores::borde));
    QList<QWidget *> piezas;

    auto *cabecera = new QWidget;
    auto *flujo = new Flujo(8, 6, Qt::AlignVCenter, cabecera);
    // A new dot is made on every build, so `punto()` returns the one for the current reading.
    punto_ = new PuntoDeEstado(leida.color);
    flujo->addWidget(punto_);
    flujo->addWidget(texto(formato::numeroDeCausa(causa_.idJuicio()),
                           Letra::mono(13, {.color = &Colores::textoFuerte, .peso = 700})));
    if (silenciada)
        flujo->addWidget(pildoraSilenciada());
    if (!causa_.ultima())
        flujo->addWidget(marca(QStringLiteral("NUEVA"), &Colores::textoApagado));
    if (causa_.sinRevisar())
        flujo->addWidget(marca(QStringLiteral("SIN REVISAR"), &Colores::acento));
    piezas.append(cabecera);

    if (!leida.etiquetas.isEmpty())
        piezas.append(texto(leida.etiquetas.join(QStringLiteral(" · ")),
                            Letra::mono(10, {.color = &Colores::textoApagado, .em = 0.04})));

    titulo_->setTexto(leida.titulo);
    // The icon shows the state the bell will switch to: a plain bell on a silenced case, which
    // offers to hear it again, and a struck bell otherwise.
    iconoDeCampana_->setTexto(silenciada ? piezas_del_radar::campana : piezas_del_radar::campanaTachada);
    // The `c` colour key is gold on a silenced case and body colour otherwise.
    iconoDeCampana_->setColores({{QStringLiteral("c"), silenciada ? Tinta(&Colores::oro) : Tinta(&Colores::textoCuerpo)}});
    campana_->setEtiqueta(silenciada ? QStringLiteral("Reactivar el correo") : QStringLiteral("Silenciar en el correo"));
    // The kept row goes back in, so the focus and the spoken place on the bell stay.
    piezas.append(conTitulo_);

    const std::optional<RadarMovimiento> &ultima = causa_.ultima();
    // A last movement from the first load is not news. In that case, or with no movement, the
    // silence text is shown instead, if there is one.
    if (ultima && !ultima->deLaPrimeraCarga())
        piezas.append(ultimoMovimiento(*ultima, lectura::seMovioHoy(causa_)));
    else if (causa_.silencioEs())
        piezas.append(texto(*causa_.silencioEs(), apagado(12.5)));

    // Same 89-day threshold as the spoken name.
    if (causa_.diasQuieta() && *causa_.diasQuieta() > 89) {
        auto *quieta = new QWidget;
        auto *linea = capas::fila(quieta);
        linea->addWidget(texto(QStringLiteral("Sin movimiento · "), apagado(12.5)), 0, Qt::AlignBottom);
        linea->addWidget(texto(QString::number(*causa_.diasQuieta()) + QStringLiteral(" días"),
                               Letra::mono(12, {.color = &Colores::textoApagado})),
                         0, Qt::AlignBottom);
        linea->addStretch(1);
        piezas.append(quieta);
    }
    // The two optional notes, in this order, each shown only when present.
    for (const auto *nota : {&causa_.avisoDelSilencio(), &causa_.vigilanciaEs()})
        if (*nota)
            piezas.append(texto(**nota, apagado(11.5)));
    if (causa_.rondaEs())
        piezas.append(texto(*causa_.rondaEs(), Letra::manrope(12.5, {.alto = 1.45, .color = &Colores::rojo})));
    if (causa_.cargaEs())
        piezas.append(texto(*causa_.cargaEs(), Letra::manrope(12.5, {.alto = 1.45, .color = &Colores::textoCuerpo})));

    // Place 0 of the foot is always the state's slot: the constructor's stretch or the last
    // build's pill or stretch. It is taken out and freed here, and `delete` on the null widget of
    // a stretch does nothing.
    QLayoutItem *lugarDelEstado = abajo_->takeAt(0);
    delete lugarDelEstado->widget();
    delete lugarDelEstado;
    if (causa_.estado()) {
        auto *pildora = new Caja(new TextoAcotado(*causa_.estado(),
                                                  Letra::manrope(11, {.color = &Colores::textoSegundo, .peso = 600}), 1),
                                 &Colores::tinte, std::nullopt, 100, QMargins(9, 3, 9, 3));
        // It gives way to the links on a narrow card, cut with an ellipsis.
        pildora->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Even on a narrow card the pill keeps at least 40 px.
        pildora->setMinimumWidth(40);
        // Put back at place 0, so the next build finds the slot in the same place.
        abajo_->insertWidget(0, pildora, 1, Qt::AlignVCenter);
    } else {
        abajo_->insertStretch(0, 1);
    }
    piezas.append(pie_);

    // The content takes the new pieces, with the kept title row and foot among them.
    piezas_del_radar::reemplazar(contenido_, piezas);
}
