/*
 * Builds the "what Quira read" list under a finished answer: LoLeido keeps one TarjetaDeLoLeido
 * per target that can be opened, reusing cards by key across rebuilds. A card shows a kind chip, a
 * title, an optional detail and outcome pills, first from the target itself, then from a record
 * taken from the turn's labels or fetched. When a record names a case the card emits causaSabida;
 * LoLeido keeps the first one per key and rebuilds, showing the rulings of one case as one card,
 * the first, with their outcomes in date order. Cards switch between a one-row and a stacked
 * layout as the window width changes.
 */
#include "app_quira/pantallas/chat/respuesta/tarjetas_de_lo_leido.h"

#include "app_quira/pantallas/chat/respuesta/abrir_destino.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QGridLayout>
#include <QSet>
#include <QTimer>

#include <algorithm>

using lo_leido::Destino;
using lo_leido::FichaDeLoLeido;

namespace {

// The card's inner horizontal padding, also used by resizeEvent to work out the width inside.
constexpr int kRellenoH = 15;
constexpr int kEntre = 13;

QColor Colores::*colorDelTipo(const QString &tipo)
{
    // "Sentencia" is shown in the accent colour, "Causa" and any kind starting with "Consulta" in
    // gold, and every other kind in violet.
    if (tipo == u"Sentencia")
        return &Colores::acento;
    if (tipo == u"Causa" || tipo.startsWith(QLatin1String("Consulta")))
        return &Colores::oro;
    return &Colores::violeta;
}

// An outcome's pill.
Burbuja *pildora(const QString &sentido)
{
    return new Burbuja({.texto = sentido,
                        .color = Tinta(lo_leido::colorDelSentido(sentido)),
                        .tamano = 11,
                        .fondo = Tinta(&Colores::tinte),
                        .peso = 600,
                        .vertical = 3});
}

} // namespace

TarjetaDeLoLeido::TarjetaDeLoLeido(const Destino &destino, std::shared_ptr<const RotulosDelTurno> rotulos,
                                   std::optional<QStringList> sentidos, QWidget *parent)
    : Pulsable(nullptr, {}, QString(), kBoton, parent), destino_(destino), rotulos_(std::move(rotulos)),
      sentidos_(std::move(sentidos)),
      tipo_(new TextoAcotado(QString(), Letra::manrope(11, {.peso = 600}), 1)),
      titulo_(new TextoAcotado(QString(), Letra::mono(13, {.color = &Colores::textoFuerte}))),
      detalle_(new TextoAcotado(QString(), Letra::mono(10, {.color = &Colores::textoApagado}))),
      pildoras_(new QWidget), flujo_(new Flujo(6, 4, Qt::AlignVCenter, pildoras_)),
      ver_(new TextoAcotado(QStringLiteral("Ver →"), Letra::manrope(12, {.color = &Colores::acento, .peso = 600}))),
      columna_(new QWidget)
{
    chip_ = new Caja(tipo_, &Colores::tinte, std::nullopt, 100, QMargins(11, 4, 11, 4));
    chip_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    ver_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *textos = capas::columna(columna_, 2);
    textos->addWidget(titulo_);
    textos->addWidget(detalle_);
    textos->addWidget(pildoras_);

    auto *cuerpo = new QWidget;
    rejilla_ = new QGridLayout(cuerpo);
    rejilla_->setContentsMargins(0, 0, 0, 0);
    auto *caja = new Caja(cuerpo, &Colores::superficieElevada, Tinta(&Colores::borde), 11,
                          QMargins(kRellenoH, 13, kRellenoH, 13));
    ponerChild(caja);
    setOnTap([this] { Errores::avisar(lo_leido::abrirDestino(this, destino_)); });

    // The record from the labels is set right away so the first mostrar() already uses it; pedir()
    // below applies it again on the next turn of the event loop.
    ficha_ = lo_leido::fichaDeLosRotulos(destino_, rotulos_.get());
    ancha_ = !tamano::esTableta(this); // so that the first arrangement is laid out
    ajustarAlAncho();
    tamano::alCambiarLaVentana(this, [this] { ajustarAlAncho(); });
    mostrar();
    Errores::avisar(pedir());
}

void TarjetaDeLoLeido::actualizar(const Destino &destino, std::shared_ptr<const RotulosDelTurno> rotulos,
                                  std::optional<QStringList> sentidos)
{
    // A new norm, number or labels pointer needs a new record; a change of outcomes alone only
    // repaints.
    const bool otra = destino.norma != destino_.norma || destino.numero != destino_.numero || rotulos != rotulos_;
    destino_ = destino;
    rotulos_ = std::move(rotulos);
    sentidos_ = std::move(sentidos);
    mostrar();
    if (otra)
        Errores::avisar(pedir());
}

QString TarjetaDeLoLeido::tipo() const
{
    return tipo_->texto();
}

QString TarjetaDeLoLeido::titulo() const
{
    return titulo_->texto();
}

QString TarjetaDeLoLeido::detalle() const
{
    // A hidden detail reads as empty.
    return detalle_->isHidden() ? QString() : detalle_->texto();
}

QStringList TarjetaDeLoLeido::pildoras() const
{
    QStringList r;
    for (const Burbuja *b : pildoras_->findChildren<Burbuja *>(Qt::FindDirectChildrenOnly))
        r.append(b->texto());
    return r;
}

QCoro::Task<> TarjetaDeLoLeido::pedir()
{
    const auto vigia = Vigia<TarjetaDeLoLeido>::nuevaConsulta(this, pedido_);
    if (const std::optional<FichaDeLoLeido> deLosRotulos = lo_leido::fichaDeLosRotulos(destino_, rotulos_.get())) {
        // Applied once the list in the making is built, never while it is.
        QTimer::singleShot(0, this, [this, ficha = *deLosRotulos, pedido = pedido_] {
            if (pedido == pedido_)
                aplicar(ficha);
        });
        co_return;
    }
    const Destino destino = destino_;
    auto pedida = lo_leido::fichaDe(destino);
    const std::optional<FichaDeLoLeido> ficha = co_await std::move(pedida);
    // A fetch that returns no record keeps the record already shown.
    if (vigia && ficha)
        aplicar(*ficha);
}

void TarjetaDeLoLeido::aplicar(const FichaDeLoLeido &ficha)
{
    ficha_ = ficha;
    mostrar();
    // Only a record that names a case is passed on to LoLeido.
    if (ficha.causa)
        emit causaSabida(destino_.clave, *ficha.causa, ficha.fecha, ficha.sentido);
}

void TarjetaDeLoLeido::mostrar()
{
    // Without a record the target's own kind and label are shown.
    const QString tipo = ficha_ ? ficha_->tipo : destino_.tipo;
    const QString titulo = ficha_ ? ficha_->titulo : destino_.rotulo;
    tipo_->setTexto(tipo);
    tipo_->setEstilo(Letra::manrope(11, {.color = colorDelTipo(tipo), .peso = 600}));
    titulo_->setTexto(titulo);
    setEtiqueta(QStringLiteral("Ver ") + titulo);

    // The detail shows only on a wide card, with a record detail and no outcome, since an outcome
    // pill takes its place.
    const bool conDetalle = ficha_ && ficha_->detalle && !ficha_->sentido && ancha_;
    detalle_->setTexto(conDetalle ? *ficha_->detalle : QString());
    detalle_->setEstilo(Letra::mono(10, {.color = tipo.startsWith(QLatin1String("Consulta")) ? &Colores::oro
                                                                                            : &Colores::textoApagado}));
    detalle_->setVisible(conDetalle);

    QStringList sentidos;
    // Outcomes from LoLeido win only when there are two or more, the rulings of one case;
    // otherwise the record's own outcome, if any, gives a single pill.
    if (sentidos_ && sentidos_->size() > 1)
        sentidos = *sentidos_;
    else if (ficha_ && ficha_->sentido)
        sentidos = {*ficha_->sentido};
    // The pills are rebuilt only when their texts differ from the current ones; this loop deletes
    // the pill and arrow widgets too.
    if (sentidos != pildoras()) {
        while (QLayoutItem *item = flujo_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (qsizetype i = 0; i < sentidos.size(); ++i) {
            // An arrow goes between pills, so three outcomes show as A → B → C.
            if (i > 0)
                flujo_->addWidget(new TextoAcotado(QStringLiteral("→"),
                                                   Letra::manrope(11, {.color = &Colores::textoApagado})));
            flujo_->addWidget(pildora(sentidos.at(i)));
        }
    }
    pildoras_->setVisible(!sentidos.isEmpty());
}

void TarjetaDeLoLeido::ajustarAlAncho()
{
    const bool ancha = tamano::esTableta(this);
    // Without a change of width class nothing is laid out again.
    if (ancha == ancha_)
        return;
    ancha_ = ancha;
    // The three widgets leave the grid and the stretches are cleared before they are placed for
    // the new arrangement.
    for (QWidget *w : {static_cast<QWidget *>(chip_), columna_, static_cast<QWidget *>(ver_)})
        rejilla_->removeWidget(w);
    for (int c = 0; c < 3; ++c)
        rejilla_->setColumnStretch(c, 0);
    if (ancha) {
        // One row: the kind, the title column, "Ver →".
        rejilla_->setHorizontalSpacing(kEntre);
        rejilla_->setVerticalSpacing(0);
        rejilla_->addWidget(chip_, 0, 0, Qt::AlignVCenter);
        rejilla_->addWidget(columna_, 0, 1);
        rejilla_->addWidget(ver_, 0, 2, Qt::AlignVCenter);
        rejilla_->setColumnStretch(1, 1);
    } else {
        // The kind and "Ver →" above, the title column under them.
        rejilla_->setHorizontalSpacing(kEntre);
        rejilla_->setVerticalSpacing(8);
        rejilla_->addWidget(chip_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        rejilla_->addWidget(ver_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
        rejilla_->addWidget(columna_, 1, 0, 1, 3);
        rejilla_->setColumnStretch(1, 1);
    }
    // mostrar() runs again because whether the detail shows depends on ancha_;
    // resizeEvent(nullptr) applies the chip's width limit for the new arrangement without calling
    // the base handler.
    mostrar();
    resizeEvent(nullptr);
}

void TarjetaDeLoLeido::resizeEvent(QResizeEvent *evento)
{
    if (evento)
        Pulsable::resizeEvent(evento);
    // The kind takes at most 45 % of the inside of a wide card, and leaves room for
    // "Ver →" on a narrow one.
    const int dentro = qMax(0, width() - 2 * kRellenoH);
    // Example: a 300-pixel card has 270 inside; wide, the chip gets at most 121; narrow, with "Ver
    // →" 40 wide, at most 270 − 40 − 13 = 217; never less than 40.
    const int tope = ancha_ ? int(dentro * 0.45) : dentro - ver_->sizeHint().width() - kEntre;
    chip_->setMaximumWidth(qMax(40, tope));
}

LoLeido::LoLeido(QWidget *parent) : QWidget(parent), capa_(capas::columna(this))
{
    capa_->setContentsMargins(0, 22, 0, 0);
    capa_->addWidget(new TextoAcotado(QStringLiteral("FUNDAMENTOS · LO QUE QUIRA LEYÓ"),
                                      Letra::mono(10, {.color = &Colores::textoApagado, .em = 0.12})));
    capa_->addSpacing(11);
    auto *lista = new QWidget;
    lista_ = capas::columna(lista, 9);
    capa_->addWidget(lista);
}

void LoLeido::poner(const QList<Destino> &destinos, std::shared_ptr<const RotulosDelTurno> rotulos)
{
    // After the first call, the same targets with the same labels pointer skip the rebuild;
    // puesto_ makes the first call build even an empty list.
    if (puesto_ && destinos == destinos_ && rotulos == rotulos_)
        return;
    puesto_ = true;
    destinos_ = destinos;
    rotulos_ = std::move(rotulos);
    construir();
}

void LoLeido::alSaberLaCausa(const QString &clave, const QString &causa, const std::optional<QString> &fecha,
                             const std::optional<QString> &sentido)
{
    // The first record for a key wins, so later emissions from the same card cause no further
    // rebuilds.
    if (suyas_.contains(clave))
        return;
    suyas_.insert(clave, {causa, fecha, sentido});
    construir();
}

void LoLeido::construir()
{
    QList<const Destino *> guardados;
    for (const Destino &d : std::as_const(destinos_))
        if (d.abrible())
            guardados.append(&d);

    // The rulings of one case: the first stands for all, with their outcomes by date.
    QSet<QString> causasSabidas;
    QHash<QString, QList<const Destino *>> porCausa;
    QStringList causas;
    for (const Destino *d : std::as_const(guardados)) {
        const auto it = suyas_.constFind(d->clave);
        if (it == suyas_.cend())
            continue;
        // Compared by id: the record may write the number with its dashes.
        const QString causa = lo_leido::idDeCausa(it->causa);
        causasSabidas.insert(causa);
        // causas keeps the order in which cases are first seen, so the merged cards follow the
        // list's order.
        if (!porCausa.contains(causa))
            causas.append(causa);
        porCausa[causa].append(d);
    }
    QSet<QString> cubiertas;
    QHash<QString, QStringList> sentidos;
    for (const QString &causa : std::as_const(causas)) {
        QList<const Destino *> grupo = porCausa.value(causa);
        // A case with one ruling is not merged and that card keeps its own pill.
        if (grupo.size() < 2)
            continue;
        for (qsizetype i = 1; i < grupo.size(); ++i)
            cubiertas.insert(grupo.at(i)->clave);
        // The standing card is taken before sorting, so it stays the first-listed ruling while the
        // outcomes follow date order; dates are compared as strings and a ruling with no date
        // sorts first.
        const QString primera = grupo.first()->clave;
        std::stable_sort(grupo.begin(), grupo.end(), [this](const Destino *a, const Destino *b) {
            return suyas_.value(a->clave).fecha.value_or(QString()) < suyas_.value(b->clave).fecha.value_or(QString());
        });
        QStringList deLaCausa;
        for (const Destino *d : std::as_const(grupo))
            if (const std::optional<QString> &s = suyas_.value(d->clave).sentido)
                deLaCausa.append(*s);
        sentidos.insert(primera, deLaCausa);
    }

    // Existing cards are keyed by target; each one reused is taken out, so those left at the end
    // are the ones to remove.
    QHash<QString, TarjetaDeLoLeido *> antes;
    for (TarjetaDeLoLeido *t : std::as_const(tarjetas_))
        antes.insert(t->destino().clave, t);
    QList<TarjetaDeLoLeido *> nuevas;
    for (const Destino *d : std::as_const(guardados)) {
        if (cubiertas.contains(d->clave))
            continue;
        // A target for a case is dropped when that case is already known from a ruling, whose card
        // stands for it.
        if (d->clave.startsWith(QLatin1String("causa:")) && d->causa && causasSabidas.contains(lo_leido::idDeCausa(*d->causa)))
            continue;
        const std::optional<QStringList> suyos =
            sentidos.contains(d->clave) ? std::optional(sentidos.value(d->clave)) : std::nullopt;
        TarjetaDeLoLeido *t = antes.take(d->clave);
        if (t) {
            t->actualizar(*d, rotulos_, suyos);
        } else {
            t = new TarjetaDeLoLeido(*d, rotulos_, suyos);
            // Only new cards are connected; reused cards keep their connection.
            connect(t, &TarjetaDeLoLeido::causaSabida, this, &LoLeido::alSaberLaCausa);
        }
        nuevas.append(t);
    }
    // A card that is no longer shown goes; it may be the one telling its case now.
    for (TarjetaDeLoLeido *t : std::as_const(antes)) {
        t->hide();
        t->deleteLater();
    }
    // The layout is rebuilt only when the cards or their order changed.
    if (nuevas != tarjetas_) {
        while (QLayoutItem *item = lista_->takeAt(0))
            delete item;
        for (TarjetaDeLoLeido *t : std::as_const(nuevas))
            lista_->addWidget(t);
    }
    tarjetas_ = nuevas;
}
