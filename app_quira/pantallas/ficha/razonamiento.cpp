/*
 * Builds the widgets for the reasoning part of a case record: the rule that decided, each side's
 * arguments, the numbered grounds, a cassation's causales, the cited case law, the outcome and the
 * votes. The data comes from a Resolucion and its optional Lectura. Where the reading or one of
 * its parts is still missing, an Esqueleto placeholder or a null content stands in. Most builders
 * hand their content to a Bloque with a title, and its colours follow the casacion and apelacion
 * flags. Causales and jurisprudencia instead draw their own card, or a top-padded bare wrapper
 * when donde.enAcordeon is set. donde.ancha chooses one or two columns, and donde.pagina is the
 * page that norm links open from.
 */
#include "app_quira/pantallas/ficha/razonamiento.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/punteado.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include "app_services/runtime/errores.h"

namespace ficha {

namespace {

// Manrope at the given size (12 unless told otherwise), with line height 1.5 and the muted text
// colour; it sets the small explanatory print below the blocks.
Estilo muted(qreal tamano = 12)
{
    return Letra::manrope(tamano, {.alto = 1.5, .color = &Colores::textoApagado});
}

// The name of the first party of a side.
std::optional<QString> nombreDe(const Resolucion &r, bool actor)
{
    // Parties are scanned in partesSinRepetir order and the first one on the asked side wins. With
    // no party on that side the result is nullopt, and the side's header then shows only its
    // label.
    for (const Parte &p : r.partesSinRepetir())
        if (p.esActor() == actor)
            return p.nombres();
    return std::nullopt;
}

// Builds one side's column: a 3px bar in `barra`, then the label and name upper-cased and joined
// by " · " (label "actora" with no name gives just "ACTORA"). Each argument point follows as its
// own paragraph, and the cited norms come last as linked spans.
QWidget *lado(const Donde &donde, const QString &etiqueta, const std::optional<QString> &nombre,
              const std::optional<ArgumentoParte> &argumentos, Tinta barra, Tinta color)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 8);
    auto *arriba = new Caja(nullptr, barra, std::nullopt, 2);
    arriba->setFixedHeight(3);
    capa->addWidget(arriba);
    QString cabecera = etiqueta.toUpper();
    if (nombre)
        cabecera += QStringLiteral(" · ") + nombre->toUpper();
    capa->addWidget(texto(cabecera, Letra::mono(10, {.alto = 1.4, .color = color, .em = 0.06, .peso = 700})));
    if (argumentos) {
        for (const QString &p : argumentos->puntos())
            capa->addWidget(texto(p, estiloDeParrafo(false)));
        if (!argumentos->normativa().isEmpty()) {
            QList<TextoConEnlaces::Tramo> partes;
            for (const Norma &n : argumentos->normativa()) {
                // The separator goes only between norms, so the line never starts with " · ".
                if (!partes.isEmpty())
                    partes.append({QStringLiteral(" · ")});
                partes.append(tramo(donde, n.etiqueta(), n.slug(), n.articulo(), n.aFecha()));
            }
            capa->addWidget(new TextoConEnlaces(partes, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoApagado})));
        }
    }
    // The stretch keeps the column's items at the top when the widget is given more height than it
    // needs.
    capa->addStretch();
    return w;
}

} // namespace

// Shows the key criterion in bold, or a two-line skeleton while it is missing. A divider and the
// "Norma decisiva" caption follow, then the norm's chip. When there is no label but
// sinNormaDecisiva is set, a note says the ruling names none; with neither, nothing sits between
// the caption and the closing remark.
QWidget *laReglaQueDecidio(const Donde &donde, const std::optional<Lectura> &lectura, bool sinNormaDecisiva)
{
    auto *c = new QWidget;
    auto *capa = capas::columna(c, 10);
    if (lectura && lectura->criterioClave())
        capa->addWidget(texto(*lectura->criterioClave(),
                              Letra::manrope(14.5, {.alto = 1.5, .color = &Colores::textoFuerte, .peso = 600})));
    else
        capa->addWidget(new Esqueleto(2));
    auto *raya = new Caja(nullptr, &Colores::linea, std::nullopt, 0);
    raya->setFixedHeight(1);
    capa->addWidget(raya);
    capa->addWidget(texto(QStringLiteral("Norma decisiva"), Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.08, .peso = 700})));
    const std::optional<Norma> norma = lectura ? lectura->normaDecisiva() : std::nullopt;
    // A norm for which etiquetaDeLaNorma yields nothing is handled like no norm at all and falls
    // through to the sinNormaDecisiva branch.
    const std::optional<QString> etiqueta = norma ? etiquetaDeLaNorma(*norma) : std::nullopt;
    if (etiqueta) {
        auto *fila = new QWidget;
        auto *f = capas::fila(fila, 6);
        f->addWidget(texto(*etiqueta, Letra::manrope(12.5, {.color = &Colores::acento, .peso = 600})));
        std::function<void()> abrir;
        // Only a norm with a slug can be opened. Without one, `abrir` stays empty, no chevron is
        // added and the chip reads as static text without the hand cursor.
        if (norma->slug()) {
            f->addWidget(Svg::icono(icono::chevronDerecha, &Colores::acento, 14), 0, Qt::AlignVCenter);
            // The lambda captures a QPointer to the page and its own copy of the norm, so it does
            // not depend on `lectura` living on, and it does nothing once the page is gone.
            const QPointer<QWidget> pagina = donde.pagina;
            const Norma n = *norma;
            abrir = [pagina, n] {
                if (pagina)
                    Errores::avisar(paginas::abrirNormaCitada(pagina, QStringLiteral("el caso"), *n.slug(), n.articulo(), n.aFecha()));
            };
        }
        // The chip wraps the whole row of label and chevron. Radius 100 rounds its ends into a
        // pill.
        auto *chip = new Caja(fila, &Colores::tinte, Tinta(&Colores::borde), 100, QMargins(11, 5, 11, 5));
        auto *pulsable = new Pulsable(chip, abrir, *etiqueta, Pulsable::kEnLinea);
        pulsable->setRol(norma->slug() ? QAccessible::Link : QAccessible::StaticText);
        pulsable->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        if (norma->slug())
            pulsable->setCursor(Qt::PointingHandCursor);
        capa->addWidget(pulsable, 0, Qt::AlignLeft);
    } else if (sinNormaDecisiva) {
        capa->addWidget(noTiene(QStringLiteral("Esta sentencia no señala una norma decisiva.")));
    }
    capa->addWidget(texto(QStringLiteral("Una sola: la que decidió el pleito. Las demás normas del fallo van enlazadas en su párrafo."),
                          muted(11.5)));
    return new Bloque(donde, {.titulo = QStringLiteral("La regla que decidió"), .contenido = c,
                              .borde = Tinta(magentaDeMarca), .mantenerMarco = true});
}

// Content is built only when the reading has arguments for at least one side; otherwise it stays
// null and the Bloque gets none. Both sides are always added, so a side without arguments shows
// just its header. The colours swap in cassation: there the actor's side is gold and the
// defendant's violet, while elsewhere it is the other way round.
QWidget *argumentos(const Donde &donde, const QString &titulo, const Resolucion &r, const QString &actora,
                    const QString &demandada, bool casacion)
{
    const std::optional<Lectura> &l = r.lectura();
    QWidget *contenido = nullptr;
    if (l && (l->argumentosDelActor() || l->argumentosDelDemandado())) {
        contenido = new QWidget;
        auto *rejilla = new Rejilla(donde.ancha ? 2 : 1, 14, contenido);
        const Tinta violeta(violetaDeMarca), oro(&Colores::oro), violetaTexto(&Colores::violeta);
        rejilla->addWidget(lado(donde, actora, nombreDe(r, true), l->argumentosDelActor(), casacion ? oro : violeta,
                                casacion ? oro : violetaTexto));
        rejilla->addWidget(lado(donde, demandada, nombreDe(r, false), l->argumentosDelDemandado(),
                                casacion ? violeta : oro, casacion ? violetaTexto : oro));
    }
    return new Bloque(donde, {.titulo = titulo, .contenido = contenido, .casacion = casacion});
}

// Builds one ground as a sunken card. In cassation the location, or the point's number when there
// is none, sits beside the object, each with stretch 1. Otherwise the heading is "number ·
// object". The body uses linked spans when the ground has them and plain text when not. Any
// literal quote goes in italics beside a magenta stripe.
QWidget *punto(const Fundamento &f, qsizetype indice, const std::optional<QString> &ubicacion, bool casacion,
               const Donde &donde)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 8);
    const Estilo negrita = Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700});
    if (casacion) {
        auto *fila = new QWidget;
        auto *f2 = capas::fila(fila, 10);
        auto *donde2 = texto(ubicacion.value_or(numeroDelPunto(indice)),
                             Letra::mono(10.5, {.alto = 1.4, .color = &Colores::violeta, .peso = 700}));
        f2->addWidget(donde2, 1, Qt::AlignTop);
        f2->addWidget(texto(f.objeto(), negrita), 1, Qt::AlignTop);
        capa->addWidget(fila);
    } else {
        capa->addWidget(texto(numeroDelPunto(indice) + QStringLiteral(" · ") + f.objeto(), negrita));
    }
    if (!f.tramos().isEmpty()) {
        QList<TextoConEnlaces::Tramo> partes;
        for (const Tramo &t : f.tramos())
            partes.append(tramo(donde, t));
        capa->addWidget(new TextoConEnlaces(partes, estiloDeParrafo(false)));
    } else {
        capa->addWidget(texto(f.texto(), estiloDeParrafo(false)));
    }
    // In cassation the location already heads the card, so it is not repeated as "— location"
    // under the quote.
    const bool conUbicacion = !casacion && ubicacion;
    if (f.literal() || conUbicacion) {
        auto *cita = new QWidget;
        auto *c = capas::columna(cita, 4);
        if (f.literal()) {
            Estilo italica = Letra::manrope(12.5, {.alto = 1.55, .color = &Colores::textoCuerpo});
            italica.fuente.setItalic(true);
            c->addWidget(texto(*f.literal(), italica));
        }
        if (conUbicacion)
            c->addWidget(texto(QStringLiteral("— ") + *ubicacion, muted(11)));
        capa->addWidget(new ConFranja(magentaDeMarca, 2, Tinta(QColor(Qt::transparent)), std::nullopt, 0,
                                      QMargins(10, 2, 0, 2), cita));
    }
    return new Caja(w, &Colores::superficieHundida, Tinta(&Colores::linea), 10, QMargins(13, 12, 13, 12));
}

// The grounds are walked section by section as porApartado groups them. Cards wait in `cola` and
// are flushed before each section title and once at the end. Spacing is 14 before a title, 6 for
// the first row after a title and 11 between other rows, with none above the first item.
QWidget *fundamento(const Donde &donde, const QString &titulo, const std::optional<Lectura> &lectura, Pildora::De de)
{
    const bool casacion = de.casacion;
    const QList<Fundamento> puntos = lectura ? lectura->fundamento() : QList<Fundamento>();
    QWidget *contenido = nullptr;
    if (!puntos.isEmpty()) {
        contenido = new QWidget;
        auto *capa = capas::columna(contenido);
        QList<QWidget *> cola;
        bool primero = true;
        bool trasTitulo = false;
        // Empties the queue into the column: one card per row, or pairs in a two-column Rejilla on
        // wide pages, with an odd last card alone. Three queued cards on a wide page give the rows
        // (0,1) and (2). Resetting trasTitulo means only the first row after a title gets the 6px
        // gap.
        const auto soltar = [&] {
            for (qsizetype i = 0; i < cola.size(); i += donde.ancha ? 2 : 1) {
                if (!primero)
                    capa->addSpacing(trasTitulo ? 6 : 11);
                primero = false;
                trasTitulo = false;
                if (!donde.ancha) {
                    capa->addWidget(cola[i]);
                    continue;
                }
                auto *fila = new QWidget;
                auto *rejilla = new Rejilla(2, 11, fila);
                rejilla->addWidget(cola[i]);
                if (i + 1 < cola.size())
                    rejilla->addWidget(cola[i + 1]);
                capa->addWidget(fila);
            }
            cola.clear();
        };
        // a.puntos holds indices into `puntos`. The pointer stays valid because `puntos` is a
        // local const list that is not changed during the loop.
        const Fundamento *base = puntos.constData();
        for (const Apartado &a : porApartado(puntos)) {
            if (a.titulo) {
                soltar();
                if (!primero)
                    capa->addSpacing(14);
                primero = false;
                capa->addWidget(texto(*a.titulo, Letra::manrope(13, {.color = casacion ? Tinta(&Colores::violeta)
                                                                                         : Tinta(&Colores::acento),
                                                                      .peso = 700})));
                trasTitulo = true;
            }
            for (const qsizetype i : a.puntos) {
                std::optional<QString> ubicacion;
                // A location is kept only for grounds outside a titled section, and only when it
                // is not blank after trimming.
                if (!a.titulo && base[i].ubicacion() && !base[i].ubicacion()->trimmed().isEmpty())
                    ubicacion = base[i].ubicacion()->trimmed();
                // The ground is copied into the builder lambda because the card is built later.
                // `largo` is the text's length plus the literal's, and it feeds the height
                // estimate.
                const Fundamento f = base[i];
                const qsizetype largo = f.texto().size() + f.literal().value_or(QString()).size();
                // Long reasonings are laid out as they near the view.
                cola.append(new Diferida([=] { return punto(f, i, ubicacion, casacion, donde); },
                                         [largo](int w) {
                                             // Estimates the height before the card is built: 80
                                             // for the heading and padding, plus the text of
                                             // `largo` characters at size 13 with line height 1.6.
                                             // The width is w minus the card's two 13px side
                                             // margins, but never below 100; w = 400 gives 374.
                                             return 80 + Diferida::altoDeTexto(largo, 13, 1.6, std::max(100, w - 26));
                                         }));
            }
        }
        soltar();
    }
    // Cassation swaps both the heading colour of the sections and the explanation.
    return new Bloque(donde, {.titulo = titulo, .contenido = contenido, .casacion = casacion, .apelacion = de.apelacion,
                              .explicacion = casacion ? QStringLiteral("Por puntos y con su apartado, igual que en instancia. "
                                                                       "Aquí está el razonamiento de la Corte Nacional.")
                                                      : QStringLiteral("Análisis por objeto de controversia.")});
}

// Shows a heading and a legend of the four verdicts, then a card per causal, or a two-line
// skeleton when the list is empty. A verdict badge's look comes from aspectoDelVeredicto: it is
// filled with the tint or only outlined, and faded with an opacity effect when that opacity is
// below 1.
QWidget *causales(const Donde &donde, const QList<Causal> &lista)
{
    auto *interior = new QWidget;
    auto *capa = capas::columna(interior, 8);
    capa->addWidget(texto(QStringLiteral("CAUSALES ANALIZADAS"), Letra::mono(10, {.color = &Colores::violeta, .em = 0.1, .peso = 700})));
    capa->addWidget(new TextoConEnlaces({{QStringLiteral("Cuatro veredictos: acogida · rechazada · ")},
                                         {QStringLiteral("inadmitida"), std::nullopt, 700},
                                         {QStringLiteral(" (no pasó la admisión) · ")},
                                         {QStringLiteral("no analizada"), std::nullopt, 700},
                                         {QStringLiteral(" (otra ya decidió). Los dos últimos no son un rechazo.")}},
                                        muted(11.5)));
    if (lista.isEmpty())
        capa->addWidget(new Esqueleto(2));
    for (const Causal &c : lista) {
        auto *caja = new QWidget;
        auto *columna = capas::columna(caja, 6);
        QStringList titulo;
        if (c.rotulo())
            titulo.append(*c.rotulo());
        // The title takes precedence over the causal's own text. With neither and no rotulo, the
        // heading is empty.
        if (const auto t = c.titulo() ? c.titulo() : c.causal())
            titulo.append(*t);
        auto *fila = new QWidget;
        auto *flujo = new Flujo(10, 4, Qt::AlignVCenter, fila);
        auto *t = texto(titulo.join(QStringLiteral(" · ")), Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700}));
        // The Expanding policy lets the title take the row's spare width, so the badge wraps to
        // the next line only when space runs short.
        t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        flujo->addWidget(t);
        if (c.veredictoRotulo()) {
            const AspectoDelVeredicto a = aspectoDelVeredicto(c.veredicto());
            auto *insignia = new Burbuja({.texto = *c.veredictoRotulo(), .color = a.color, .tamano = 11,
                                          .fondo = a.relleno ? std::optional<Tinta>(&Colores::tinte) : std::nullopt,
                                          .borde = a.relleno ? std::nullopt : std::optional<Tinta>(&Colores::borde)});
            if (a.opacidad < 1) {
                auto *efecto = new QGraphicsOpacityEffect(insignia);
                efecto->setOpacity(a.opacidad);
                insignia->setGraphicsEffect(efecto);
            }
            flujo->addWidget(insignia);
        }
        columna->addWidget(fila);
        if (c.razon())
            columna->addWidget(texto(*c.razon(), estiloDeParrafo(false)));
        capa->addWidget(new Caja(caja, &Colores::superficieHundida, Tinta(&Colores::linea), 10, QMargins(12, 10, 12, 10)));
    }
    // Inside an accordion the list has no card frame of its own, only a 14px top margin.
    if (donde.enAcordeon) {
        auto *w = new QWidget;
        auto *c = capas::columna(w);
        c->setContentsMargins(0, 14, 0, 0);
        c->addWidget(interior);
        return w;
    }
    return new Caja(interior, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(16, 14, 16, 16));
}

// Has three states. With no case-law list yet, it shows a one-line skeleton and no count. With an
// empty list, it shows a note that the ruling cites nothing, with an extra remark in cassation,
// inside a dashed frame. Otherwise there is one line per citation, its reason after a dash in the
// muted colour, and the count in the header.
QWidget *jurisprudencia(const Donde &donde, const std::optional<Lectura> &lectura, bool casacion)
{
    const std::optional<QList<Cita>> citas = lectura ? lectura->jurisprudencia() : std::nullopt;
    auto *interior = new QWidget;
    auto *capa = capas::columna(interior, 8);
    auto *cabecera = new QWidget;
    auto *fila = capas::fila(cabecera, 8);
    const Estilo mono = Letra::mono(10, {.color = &Colores::acento, .em = 0.1, .peso = 700});
    fila->addWidget(texto(QStringLiteral("JURISPRUDENCIA CITADA"), mono), 1);
    if (citas)
        fila->addWidget(texto(QString::number(citas->size()), mono));
    capa->addWidget(cabecera);
    if (!citas) {
        capa->addWidget(new Esqueleto(1));
    } else if (citas->isEmpty()) {
        capa->addWidget(new TextoConEnlaces(
            {{QStringLiteral("Esta sentencia no cita ningún fallo anterior. ")},
             {casacion ? QStringLiteral("Que no cite es un dato: en casación, resolver sin precedente dice algo del criterio.")
                       : QStringLiteral("Que no cite es un dato."),
              Tinta(&Colores::textoApagado)}},
            estiloDeParrafo(false)));
    } else {
        for (const Cita &c : *citas) {
            QList<TextoConEnlaces::Tramo> t {{c.cita()}};
            if (c.motivo())
                t.append({QStringLiteral(" — ") + *c.motivo(), Tinta(&Colores::textoApagado)});
            capa->addWidget(new TextoConEnlaces(t, estiloDeParrafo(false)));
        }
    }
    QWidget *tarjeta;
    // Only a known, empty list gets the dashed frame. Its padding is set here because Punteado is
    // given no margins.
    if (citas && citas->isEmpty()) {
        auto *relleno = new QWidget;
        auto *r = capas::columna(relleno);
        r->setContentsMargins(16, 14, 16, 16);
        r->addWidget(interior);
        // A ruling that cites no case law: dashes 4 long every 7.
        tarjeta = new Punteado(relleno, &Colores::borde, std::nullopt, {}, std::nullopt, {13, 4, 3});
    } else {
        tarjeta = new Caja(interior, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(16, 14, 16, 16));
    }
    // Inside an accordion the card sits under a 10px top margin.
    if (!donde.enAcordeon)
        return tarjeta;
    auto *w = new QWidget;
    auto *c = capas::columna(w);
    c->setContentsMargins(0, 10, 0, 0);
    c->addWidget(tarjeta);
    return w;
}

// A constitutional ruling shows one paragraph: the court's decision capitalised in bold with ". "
// after it, then the text. Other rulings show the outcome pill, then the text. The border is plain
// in cassation, orange on appeal and magenta otherwise, whichever branch ran.
QWidget *resolucion(const Donde &donde, const DeLaResolucion &d)
{
    auto *c = new QWidget;
    auto *capa = capas::columna(c, 8);
    if (d.constitucional) {
        QList<TextoConEnlaces::Tramo> t;
        const QString decision = d.decisionDeLaCorte.value_or(QString()).trimmed();
        // A decision that is blank after trimming is left out, so the paragraph then starts
        // straight with the text.
        if (!decision.isEmpty())
            t.append({formato::conMayuscula(decision) + QStringLiteral(". "), std::nullopt, 700});
        if (d.texto)
            t.append({*d.texto});
        capa->addWidget(new TextoConEnlaces(t, estiloDeParrafo(false)));
    } else {
        auto *pildora = new Pildora(d.codigo, d.rotulo, {.casacion = d.casacion, .apelacion = d.apelacion}, 15);
        // A subject's long wording of the outcome must not widen a narrow page.
        pildora->setMinimumWidth(1);
        pildora->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        capa->addWidget(pildora, 0, Qt::AlignLeft);
        if (d.texto)
            capa->addWidget(texto(*d.texto, estiloDeParrafo(false)));
    }
    const Tinta borde = d.casacion ? Tinta(&Colores::borde) : d.apelacion ? Tinta(&Colores::naranja) : Tinta(magentaDeMarca);
    return new Bloque(donde, {.titulo = QStringLiteral("Resolución"), .contenido = c, .casacion = d.casacion,
                              .apelacion = d.apelacion, .borde = borde});
}

// Returns one Bloque per kind of vote that votosSeparados yields, and an empty list when it yields
// none. Each group of judges is listed by name. When literalesDe gives exactly one text for the
// kind, it is quoted once at the end; otherwise each group's literal follows its own judges. Two
// groups sharing one text thus show both name lines and a single quote.
QList<QWidget *> votos(const Donde &donde, const std::optional<Lectura> &lectura, Pildora::De de)
{
    QList<QWidget *> r;
    const Estilo cita = Letra::manrope(13, {.alto = 1.6, .color = &Colores::textoSegundo});
    for (const VotosDeUnTipo &tipo : votosSeparados(lectura)) {
        auto *c = new QWidget;
        auto *capa = capas::columna(c, 8);
        const QStringList literales = literalesDe(tipo.votos);
        for (const GrupoDeVotos &g : gruposDeVotos(tipo.votos)) {
            capa->addWidget(texto(enLista(g.jueces), Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 700})));
            if (literales.size() != 1 && g.literal)
                capa->addWidget(new TextoLargo(QStringLiteral("«") + *g.literal + QStringLiteral("»"), cita, 10));
        }
        if (literales.size() == 1)
            capa->addWidget(new TextoLargo(QStringLiteral("«") + literales.first() + QStringLiteral("»"), cita, 10));
        r.append(new Bloque(donde, {.titulo = tipo.titulo, .contenido = c, .casacion = de.casacion, .apelacion = de.apelacion}));
    }
    return r;
}


} // namespace ficha
