/*
 * Builds the jurimetrics figure cards (comparables, favourable, accepted, duration, cassation)
 * from an observatory into a grid of boxes. anadirCifra and anadirDato build the big value text
 * and hand it to anadir. anadir stacks the label, value, subtitle and note in a Caja. When the
 * card has a tuple of title, description and JSON filter, anadir wraps the Caja in a Pulsable
 * whose tap emits abrirCifra with those three. The cards are added in a fixed order into cajas_,
 * and colocar places them once all exist, and again whenever the window changes size.
 */
#include "app_quira/pantallas/jurimetria/cifras.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/tema/tamano.h"

#include <QGridLayout>
#include <QVBoxLayout>

using lectura_de_cifras::unidas;

namespace cifras {

// The note is the share's base; it returns none when there is no total, or when the base covers
// the total and there is no unit to name. For example, base 40 of total 50 gives "sobre 40 de 50",
// and base 50 of total 50 with no unit gives nothing. The unit is worded for the total even when
// the base is smaller.
std::optional<QString> nota(const JurimetriaCifra &c)
{
    if (c.total() < 1 || (c.base() >= c.total() && c.unidad().isEmpty()))
        return std::nullopt;
    QString r = c.base() < c.total()
        ? QStringLiteral("sobre ") + formato::miles(c.base()) + QStringLiteral(" de ") + formato::miles(c.total())
        : QStringLiteral("sobre ") + formato::miles(c.total());
    if (!c.unidad().isEmpty())
        r += u' ' + lectura_de_cifras::unidadPara(c.total(), c.unidad(), QString());
    return r;
}

} // namespace cifras

JurimetriaCifras::JurimetriaCifras(const JurimetriaObservatorio &o, QWidget *parent) : SeccionDeJurimetria(parent)
{
    rejilla_ = new QGridLayout(this);
    rejilla_->setContentsMargins(0, 0, 0, 0);
    rejilla_->setSpacing(9);
    // Gives the filter of each figure's universe; each card's filter adds its own keys on top of
    // it.
    const auto universoDe = &FiltroDeLaCifra::universoDe;

    const QString comparables = formato::miles(o.comparables());
    const QString unidad = lectura_de_cifras::unidadPara(o.comparables(), o.comparablesUnidad(), QString());
    // The unit becomes the subtitle only when it is non-empty. The description is trimmed so a
    // missing unit leaves no trailing space.
    anadirDato(QStringLiteral("Comparables"), comparables, unidad.isEmpty() ? std::nullopt : std::optional<QString>(unidad),
               std::tuple {QStringLiteral("Comparables"), (comparables + u' ' + unidad).trimmed(),
                           universoDe(o.comparablesUnidad())});

    const JurimetriaCifra &fav = o.favorables();
    if (fav.aplica()) {
        // Without a stated side, the favourable share is read as favourable "al contribuyente".
        const QString a = o.favorablesA().value_or(QStringLiteral("al contribuyente"));
        anadirCifra(QStringLiteral("Favorables"), fav, a,
                    {QStringLiteral("Favorables ") + a,
                     QString::number(lectura_de_cifras::favorablesDe(fav)) + QStringLiteral(" de ") + QString::number(fav.base())
                         + QStringLiteral(" con fallo de fondo"),
                     unidas(universoDe(fav.unidad()), {{"ResultadoDeLaDemanda", "acepta-demanda"}})});
    }
    // The accepted figure is optional; its filter is built from the figure's own codes rather than
    // a fixed key.
    if (o.aceptadas() && o.aceptadas()->aplica()) {
        const JurimetriaCifra &c = *o.aceptadas();
        anadirCifra(QStringLiteral("Aceptadas"), c, QStringLiteral("por la Corte"),
                    {QStringLiteral("Aceptadas por la Corte"),
                     QString::number(lectura_de_cifras::favorablesDe(c)) + QStringLiteral(" de ") + QString::number(c.base())
                         + QStringLiteral(" que deciden lo pedido"),
                     unidas(universoDe(c.unidad()), lectura_de_cifras::filtroDeLosCodigos(c.codigos(), QString()))});
    }
    // When the mean duration is missing, the card still shows "—" in a muted colour, but with no
    // tap action. A mean of 2.36 shows as "2.4 a".
    if (o.aplica()) {
        std::optional<QString> valor;
        std::optional<std::tuple<QString, QString, ObjetoJson>> abrir;
        if (const auto d = o.duracionMediaAnios()) {
            const QString n = QString::number(*d, 'f', 1);
            valor = n + QStringLiteral(" a");
            abrir = std::tuple {QStringLiteral("Duración media de la causa"),
                                n + QStringLiteral(" años de media, sobre las que tienen fecha de ingreso y de resolución"),
                                unidas(universoDe(o.comparablesUnidad()), {{"TieneDuracion", true}})};
        }
        anadirDato(QStringLiteral("Duración"), valor, QStringLiteral("media de la causa"), abrir);
    }
    const JurimetriaCifra &cas = o.subenACasacion();
    // A card is added only for a figure that applies, so the number of cards varies.
    if (cas.aplica())
        anadirCifra(QStringLiteral("Casación"), cas, QStringLiteral("sube a la CNJ"),
                    {QStringLiteral("Suben a la CNJ"),
                     QString::number(lectura_de_cifras::favorablesDe(cas)) + QStringLiteral(" de ") + QString::number(cas.base())
                         + u' ' + lectura_de_cifras::unidadPara(cas.base(), cas.unidad(), QStringLiteral("causas")),
                     unidas(universoDe(cas.unidad()), {{"SubioACasacion", true}})});

    // colocar needs all cards in place; the callback lays them out again when the window's size
    // class changes.
    colocar();
    tamano::alCambiarLaVentana(this, [this] { colocar(); });
}

void JurimetriaCifras::anadir(const QString &etiqueta, QWidget *valor, std::optional<QString> subtitulo,
                              std::optional<QString> nota, std::optional<std::tuple<QString, QString, ObjetoJson>> abrir)
{
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido, 4);
    columna->addWidget(new TextoAcotado(etiqueta.toUpper(), Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.08}), 1));
    columna->addWidget(valor);
    if (subtitulo)
        columna->addWidget(new TextoAcotado(*subtitulo, Letra::manrope(12, {.alto = 1.35, .color = &Colores::textoSegundo})));
    if (nota)
        columna->addWidget(new TextoAcotado(*nota, Letra::manrope(11, {.alto = 1.35, .color = &Colores::textoApagado})));
    // The stretch keeps the text at the top when a row makes the boxes taller than their content.
    columna->addStretch(1);
    auto *caja = new Caja(contenido, &Colores::superficie, Tinta(&Colores::borde), 13, QMargins(14, 12, 14, 12));
    QWidget *pieza = caja;
    if (abrir) {
        auto [titulo, sub, claves] = *abrir;
        // The title, description and filter are captured by value, so the tap does not depend on
        // the tuple's lifetime.
        pieza = new Pulsable(caja, [this, titulo, sub, claves] { emit abrirCifra(titulo, sub, claves); },
                             QStringLiteral("Ver las causas de ") + etiqueta, Pulsable::kEnLinea);
        // The label says what a tap does; the figure itself is read after it.
        QStringList dice;
        // The accessible description reads every text in the card in order: label, value, subtitle
        // and note.
        for (const TextoAcotado *t : contenido->findChildren<TextoAcotado *>())
            dice.append(t->texto());
        pieza->setAccessibleDescription(dice.join(QStringLiteral(", ")));
    }
    // Vertical Expanding gives the boxes in one grid row the same height.
    pieza->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // cajas_ and etiquetas_ stay parallel, one entry per card at the same index.
    cajas_.append(pieza);
    etiquetas_.append(etiqueta);
}

void JurimetriaCifras::anadirCifra(const QString &etiqueta, const JurimetriaCifra &cifra, const QString &subtitulo,
                                   std::tuple<QString, QString, ObjetoJson> abrir)
{
    // A share with a percentage shows it large in green; otherwise the card says "no consta".
    QWidget *valor = cifra.porciento()
        ? new TextoAcotado(*lectura_de_cifras::comoPorciento(cifra), Letra::mono(24, {.alto = 1.15, .color = &Colores::verde, .peso = 700}), 1)
        : new TextoAcotado(QStringLiteral("no consta"), Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoApagado}), 1);
    anadir(etiqueta, valor, subtitulo, cifras::nota(cifra), std::move(abrir));
}

void JurimetriaCifras::anadirDato(const QString &etiqueta, std::optional<QString> valor, std::optional<QString> subtitulo,
                                  std::optional<std::tuple<QString, QString, ObjetoJson>> abrir)
{
    // A missing value is muted and shown as "—".
    const Estilo e = Letra::mono(24, {.alto = 1.15, .color = valor ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::textoApagado), .peso = 700});
    anadir(etiqueta, new TextoAcotado(valor.value_or(QStringLiteral("—")), e, 1), std::move(subtitulo), std::nullopt,
           std::move(abrir));
}

void JurimetriaCifras::colocar()
{
    const int n = int(cajas_.size());
    // All cards go in one row when the window is wide or there are fewer than three; otherwise two
    // per row. The early return skips relayout while the count per row is unchanged.
    const int porFila = tamano::esAncha(this) || n < 3 ? n : 2;
    if (porFila == porFila_)
        return;
    porFila_ = porFila;
    for (QWidget *c : std::as_const(cajas_))
        rejilla_->removeWidget(c);
    // Clears the column stretch an earlier layout may have left, before setting it again for the
    // current column count.
    for (int c = 0; c < 4; ++c)
        rejilla_->setColumnStretch(c, 0);
    for (int i = 0; i < n; ++i) {
        const int fila = i / porFila, columna = i % porFila;
        // An odd last card in two columns spans both. For example, five narrow cards fill rows
        // (0,1) and (2,3), and card 4 takes a whole row.
        const bool sola = porFila == 2 && i == n - 1 && n % 2 == 1;
        rejilla_->addWidget(cajas_[i], fila, columna, 1, sola ? 2 : 1);
    }
    for (int c = 0; c < porFila; ++c)
        rejilla_->setColumnStretch(c, 1);
}
