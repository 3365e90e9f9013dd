/*
 * The legislation list page: a header, a strip of division tabs, a search box, facet chips and a
 * result list that NormativaApi fills one page at a time. Each action (submitting or clearing a
 * search, changing tab, picking a chip, asking for more) changes the state and starts consultar.
 * consultar marks the load, redraws, awaits the service and stores the reply in normas_ or
 * consultas_, according to the division's family. reconstruir then redraws tabs, chips and list
 * from that state alone. A reply is applied only while its Vigia on pedido_ still holds, and a
 * request for more continues the stored result with the Ajustes that produced it.
 */
#include "app_quira/pantallas/normativa/normativa_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/con_el_isotipo.h"
#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/normativa/filas_de_normativa.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QLineEdit>
#include <QScrollArea>

#include <array>

namespace {

// The fixed data of one tab. clave is the division's key: it is kept in division_ and sent as the
// norms filter's division. pestana is the tab label, pista the search box's placeholder and
// accessible name, and singular and plural the nouns of a count. The consultations' nouns are
// empty because their count is worded in ponerLista.
struct Division
{
    QString clave, pestana, pista, singular, plural;
};

// Built once, on the first call. The order is the tabs' order in buscador, and the first entry is
// divisionDe's fallback.
const std::array<Division, 4> &divisiones()
{
    static const std::array<Division, 4> d {{
        {QStringLiteral("normas"), QStringLiteral("Normas"), QStringLiteral("Busque una norma por su nombre…"),
         QStringLiteral("norma"), QStringLiteral("normas")},
        {QStringLiteral("tratados"), QStringLiteral("Tratados"), QStringLiteral("Busque un tratado por su nombre…"),
         QStringLiteral("tratado"), QStringLiteral("tratados")},
        {QStringLiteral("resoluciones"), QStringLiteral("Resoluciones"),
         QStringLiteral("Busque una resolución por su nombre…"), QStringLiteral("resolución"),
         QStringLiteral("resoluciones")},
        {QStringLiteral("consultas"), QStringLiteral("Consultas"), QStringLiteral("Busque en las absoluciones…"),
         QString(), QString()},
    }};
    return d;
}

// The division of a key; any other key counts as "normas".
const Division &divisionDe(const QString &clave)
{
    for (const Division &d : divisiones())
        if (d.clave == clave)
            return d;
    return divisiones()[0];
}

bool esDeConsultas(const QString &division)
{
    return division == u"consultas";
}

// The noun of a count in a norm division.
QString loQueSon(const QString &division, qint64 n)
{
    // Picks the division's singular or plural noun by n through formato::singularOPlural. It is
    // only called with norm divisions, whose nouns are set.
    const Division &d = divisionDe(division);
    return formato::singularOPlural(n, d.singular, d.plural);
}

const QString kNoSePudo = QStringLiteral("No se pudo consultar la normativa en este momento.");
// Page size of every request in both families, and also the number in the norms' link for more.
constexpr int kTope = 30;

} // namespace

// The three sections are built before anything reads the pieces, because reconstruir needs caja_,
// chips_, carga_ and the lists to exist. reconstruir then shows the waiting state, and the first
// query starts at once with empty text and default filters.
NormativaPage::NormativaPage(NormativaApi api, QString division, QWidget *parent)
    : QWidget(parent), api_(api), division_(std::move(division))
{
    pagina_ = new ListaConBuscadorFijo(titular(), buscador(), lista(), 1180);
    capas::columna(this)->addWidget(pagina_);
    reconstruir();
    Errores::avisar(consultar());
}

NormativaPage::~NormativaPage() = default;

void NormativaPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only the first show focuses the search field, so coming back to the page leaves the focus
    // where it was.
    if (!mostrada_) {
        mostrada_ = true;
        caja_->campo()->setFocus(Qt::OtherFocusReason);
    }
}

bool NormativaPage::enConsultas() const
{
    return esDeConsultas(division_);
}

Pulsable *NormativaPage::pestana(const QString &division) const
{
    for (const auto &[clave, p] : pestanas_)
        if (clave == division)
            return p;
    return nullptr;
}

EsperaConTope *NormativaPage::espera() const
{
    return carga_->espera();
}

ListaPorTandas *NormativaPage::filas() const
{
    // Chosen by the current division, so norm tabs and the consultations tab give different lists
    // even while the other family's result is still held.
    return enConsultas() ? filasDeConsultas_ : filasDeNormas_;
}

QWidget *NormativaPage::titular()
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 10);
    columna->setContentsMargins(0, 18, 0, 14);
    columna->addWidget(new ConElIsotipo(
        new TextoAcotado(QStringLiteral("Normativa"), Letra::manrope(24, {.color = &Colores::textoFuerte, .peso = 800}))));
    const QString antes = QStringLiteral("Las normas con su articulado, los tratados, las resoluciones y lo que las "
                                         "entidades contestaron a quien les consultó. ");
    const QString fuerte = QStringLiteral("No obligan igual");
    const QString despues = QStringLiteral(": la ley obliga a todos; la absolución, sólo a quien consultó.");
    QTextCharFormat negrita = enColorDelTema(&Colores::textoFuerte);
    negrita.setFontWeight(QFont::Bold);
    auto *parrafo = new TextoAcotado(QString(), Letra::manrope(13.5, {.alto = 1.55, .color = &Colores::textoSegundo}));
    // The single format range starts right after antes and spans fuerte, so only "No obligan
    // igual" is bold: its start is antes.size() and its length is 16.
    parrafo->setTexto(antes + fuerte + despues, {{int(antes.size()), int(fuerte.size()), negrita}});
    columna->addWidget(parrafo);
    return w;
}

QWidget *NormativaPage::buscador()
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 10);
    columna->setContentsMargins(0, 6, 0, 10);

    auto *tira = new FilaDesplazable(4);
    QList<QWidget *> pestanas;
    for (const Division &d : divisiones()) {
        auto *texto = new TextoAcotado(d.pestana, Letra::manrope(12.5, {.peso = 700}));
        auto *caja = new Caja(texto, QColor(Qt::transparent), std::nullopt, 8, QMargins(14, 7, 14, 7));
        // Each tab captures its own key by value and switches to it. The object name gives each
        // tab a distinct name, e.g. "division-tratados".
        auto *p = new Pulsable(caja, [this, clave = d.clave] { cambiarDeDivision(clave); }, d.pestana,
                               Pulsable::kEnLinea);
        p->setObjectName(QStringLiteral("division-") + d.clave);
        p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pestanas.append(p);
        pestanas_.append({d.clave, p});
    }
    tira->poner(pestanas);
    columna->addWidget(new Hundida(tira, std::nullopt, std::nullopt, QMargins(4, 4, 4, 4)));

    // Submitting runs buscar. The clear action empties the field and then runs buscar too, so
    // clearing starts a query with no text. caja_ is read only when a lambda runs, after it has
    // been assigned.
    caja_ = new CajaDeBusqueda(divisionDe(division_).pista, [this] { buscar(); },
                               [this] {
                                   caja_->campo()->clear();
                                   buscar();
                               },
                               QStringLiteral("Buscar"));
    columna->addWidget(caja_);

    chips_ = new FilaDesplazable(6);
    columna->addWidget(chips_);
    return w;
}

QWidget *NormativaPage::lista()
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 10);
    columna->setContentsMargins(0, 4, 0, 24);
    aviso_ = new QWidget;
    capas::columna(aviso_);
    textoDeFallo_ = new TextoDeFallo(QString());
    carga_ = new Carga(6);
    // Retry puts the wait back and repeats the query with the current settings.
    connect(carga_, &Carga::reintentar, this, [this] {
        carga_->esperar();
        Errores::avisar(consultar());
    });
    cuenta_ = new TextoAcotado(QString(), Letra::manrope(12, {.color = &Colores::textoApagado}));
    filasDeNormas_ = new ListaPorTandas(10);
    filasDeConsultas_ = new ListaPorTandas(10);
    nada_ = new TextoAcotado(QStringLiteral("Sin resultados para esa búsqueda."),
                             Letra::manrope(13.5, {.alto = 1.5, .color = &Colores::textoCuerpo}));
    mas_ = new EnlaceCentrado(QString(), {}, 12, 6);
    // Stacked in this order: the consultations' notice, the failure, the wait, the count, the two
    // row lists (only one is shown at a time), the empty text and the link for more. The stretch
    // keeps them at the top.
    for (QWidget *p : {aviso_, static_cast<QWidget *>(textoDeFallo_), static_cast<QWidget *>(carga_),
                       static_cast<QWidget *>(cuenta_),
                       static_cast<QWidget *>(filasDeNormas_), static_cast<QWidget *>(filasDeConsultas_),
                       static_cast<QWidget *>(nada_), static_cast<QWidget *>(mas_)})
        columna->addWidget(p);
    columna->addStretch(1);
    return w;
}

void NormativaPage::buscar()
{
    // Only a submitted search changes texto_, so typing alone starts no query. Division and
    // filters stay as they are.
    texto_ = caja_->campo()->text().trimmed();
    Errores::avisar(consultar());
}

void NormativaPage::cambiarDeDivision(const QString &clave)
{
    // Tapping the tab already shown does nothing, not even a new query.
    if (clave == division_)
        return;
    division_ = clave;
    // Every change of division drops the type and norm-entity filters. The other filters carry
    // over, and so does the search text.
    filtros_.tipo.reset();
    filtros_.entidadDeNormas.reset();
    caja_->campo()->setPlaceholderText(divisionDe(division_).pista);
    caja_->campo()->setAccessibleName(divisionDe(division_).pista);
    reconstruir();
    lista_con_buscador_fijo::alPrincipio(pagina_->controlador());
    Errores::avisar(consultar());
}

void NormativaPage::filtrar(const std::function<void(FiltrosDeNormativa &)> &cambio)
{
    cambio(filtros_);
    reconstruir();
    lista_con_buscador_fijo::alPrincipio(pagina_->controlador());
    Errores::avisar(consultar());
}

QCoro::Task<> NormativaPage::consultar(bool mas)
{
    // Each call takes a new Vigia on pedido_. Once a later call takes another, this one tests
    // false and its reply, or its failure, is dropped.
    const auto vigia = Vigia<NormativaPage>::nuevaConsulta(this, pedido_);
    // Loading is marked and drawn before the await, so the link reads "Cargando…" at once while
    // the rows already shown stay.
    cargando_ = true;
    fallo_.reset();
    reconstruir();

    // The next page continues the result it extends, with the settings that made it.
    const bool deConsultas = enConsultas();
    // seguir holds only when more was asked and the family's result has a next offset. E.g. mas
    // true with normas_->pagina.siguiente() empty gives seguir false, which means a fresh query
    // from offset 0 with the current division, text and filters.
    const bool seguir = mas && (deConsultas ? consultas_ && consultas_->pagina.siguiente()
                                            : normas_ && normas_->pagina.siguiente());
    // A continuation reuses the stored Ajustes rather than the current ones, so page two is asked
    // with the same division, text and filters as page one.
    const Ajustes ajustes = !seguir ? Ajustes {division_, texto_, filtros_}
                                    : deConsultas ? consultas_->ajustes : normas_->ajustes;
    const qint64 desde = !seguir ? 0 : deConsultas ? *consultas_->pagina.siguiente() : *normas_->pagina.siguiente();
    const FiltrosDeNormativa &f = ajustes.filtros;
    try {
        if (deConsultas) {
            std::optional<qint64> anio;
            bool esNumero = false;
            // The year filter is a string. "2019" becomes 2019, while an absent or non-numeric
            // value leaves anio unset, so no year is sent.
            if (const int n = f.anio.value_or(QString()).toInt(&esNumero); esNumero)
                anio = n;
            const FiltroDeConsultas filtro {.anio = anio, .desde = desde, .entidad = f.entidadDeConsultas,
                                            .texto = ajustes.texto};
            const auto r = co_await api_.consultas(f.citada, kTope, filtro);
            if (!vigia)
                co_return;
            // With no data, the service's own message (or kNoSePudo) is shown, and any stored
            // result is kept as it was.
            if (!r.data()) {
                fallo_ = piezas::loQueDijo(r.messages(), kNoSePudo);
            } else if (seguir) {
                // A next page appends its rows and replaces the page (totals, next offset,
                // facets). The generation stays, so the list is shown the same result, grown.
                consultas_->filas += r.data()->filas();
                consultas_->pagina = *r.data();
            } else {
                consultas_ = DeConsultas {r.data()->filas(), *r.data(), ajustes, ++generaciones_};
            }
        } else {
            // marca turns into at most one flag: "escaneo" sets deEscaneo, "troncal" sets troncal,
            // and any other value sets neither.
            const FiltroDeNormas filtro {.deEscaneo = f.marca == u"escaneo",
                                         .desde = desde,
                                         .division = ajustes.division,
                                         .entidad = f.entidadDeNormas,
                                         .estado = f.estado,
                                         .materia = f.materia,
                                         .tipo = f.tipo,
                                         .troncal = f.marca == u"troncal"};
            const auto r = co_await api_.buscar(ajustes.texto, kTope, filtro);
            if (!vigia)
                co_return;
            if (!r.data()) {
                fallo_ = piezas::loQueDijo(r.messages(), kNoSePudo);
            } else if (seguir) {
                normas_->filas += r.data()->filas();
                normas_->pagina = *r.data();
            } else {
                normas_ = DeNormas {r.data()->filas(), *r.data(), ajustes, ++generaciones_};
            }
        }
    } catch (...) {
        // A superseded request's failure is neither logged nor shown.
        if (!vigia)
            co_return;
        // An exception from the current request is logged and shown as the generic message.
        Errores::anotar(std::current_exception());
        fallo_ = kNoSePudo;
    }
    if (!vigia)
        co_return;
    // Only the newest request ends the load. A superseded one leaves cargando_ to the request that
    // replaced it.
    cargando_ = false;
    reconstruir();
}

QCoro::Task<> NormativaPage::abrirElPdf(NormativaFila fila)
{
    // The PDF comes from the norm's own record. With a document route it opens in the viewer over
    // this page; otherwise a non-empty origin on the row opens outside; otherwise nothing happens.
    // The vigia is tested before the viewer is opened.
    const Vigia<NormativaPage> vigia(this);
    const auto r = co_await api_.norma(fila.norma());
    const std::optional<QString> documento = r.data() ? r.data()->documentoUrl() : std::nullopt;
    if (documento_publico::hayRuta(documento)) {
        if (!vigia)
            co_return;
        co_await visor_de_pdf::verPdf(this, QStringLiteral("Normativa"), documento_publico::enLaWeb(*documento),
                                      fila.nombre());
    } else if (!fila.origen().value_or(QString()).isEmpty()) {
        co_await piezas::abrirFuera(*fila.origen());
    }
}

QCoro::Task<> NormativaPage::desplegar(ChipDeNormativa chip)
{
    const Vigia<NormativaPage> vigia(this);
    // A sheet offers the chip's options. A dismissed sheet (no value) or a page gone meanwhile
    // changes nothing.
    const std::optional<QString> valor = co_await hoja::elegirEnHoja(this, chip.opciones, chip.texto);
    if (!vigia || !valor)
        co_return;
    // filtrar calls the lambda before it returns, so capturing chip and valor by reference holds.
    filtrar([&chip, &valor](FiltrosDeNormativa &f) { chip.elegir(f, *valor); });
}

void NormativaPage::reconstruir()
{
    ponerPestanas();
    ponerChips();
    ponerLista();
}

void NormativaPage::ponerPestanas()
{
    for (const auto &[clave, p] : std::as_const(pestanas_)) {
        const bool actual = clave == division_;
        // Each tab's child is the Caja made in buscador, which is what the static cast relies on.
        // The selected tab gets the brand fill, dark text and the "Seleccionada" description.
        auto *caja = static_cast<Caja *>(p->child());
        caja->setFondo(actual ? Tinta(magentaDeMarca) : Tinta(QColor(Qt::transparent)));
        caja->findChild<TextoAcotado *>()->setEstilo(
            Letra::manrope(12.5, {.color = actual ? Tinta(tintaOscura) : Tinta(&Colores::textoApagado), .peso = 700}));
        p->setAccessibleDescription(actual ? QStringLiteral("Seleccionada") : QString());
    }
}

void NormativaPage::ponerChips()
{
    // Chips come from the filters and from the current family's last page, which holds its facets.
    // With no result yet, that page is passed as null.
    const QList<ChipDeNormativa> chips =
        enConsultas() ? chips_de_normativa::deConsultas(filtros_, consultas_ ? &consultas_->pagina : nullptr)
                      : chips_de_normativa::deNormas(filtros_, normas_ ? &normas_->pagina : nullptr, division_);
    // The same chips again are left alone, so that the one with the keyboard focus keeps it.
    QStringList firma;
    for (const ChipDeNormativa &c : chips) {
        // The signature holds each chip's class number with its text, then each option's value,
        // text and count joined by tabs, with -1 for no count. E.g. an option with value "ley",
        // text "Ley" and no count gives "ley\tLey\t-1".
        firma.append(QString::number(int(c.clase)) + c.texto);
        for (const OpcionDeHoja &o : c.opciones)
            firma.append(o.valor + u'\t' + o.texto + u'\t' + QString::number(o.cuantas.value_or(-1)));
    }
    // Unchanged chips are kept only while some exist, so an empty signature seen twice still
    // reaches poner, with an empty list.
    if (firma == chipsPuestos_ && !chips_->piezas().isEmpty())
        return;
    chipsPuestos_ = firma;
    // Every chip is made anew: the one with the focus gives it to the chip of its filter
    // now, else to the one in its place.
    QList<foco::EnLaFila> piezas;
    for (const ChipDeNormativa &c : chips) {
        QWidget *chip = nullptr;
        // puesto and simple chips apply their change directly on tap. desplegable chips first open
        // a sheet through desplegar.
        switch (c.clase) {
        case ChipDeNormativa::Clase::puesto:
            chip = new ChipPuesto(c.texto, [this, cambio = c.cambio] { filtrar(cambio); });
            break;
        case ChipDeNormativa::Clase::simple:
            chip = new ChipDesplegable(c.texto, [this, cambio = c.cambio] { filtrar(cambio); }, true);
            break;
        case ChipDeNormativa::Clase::desplegable:
            chip = new ChipDesplegable(c.texto, [this, c] { Errores::avisar(desplegar(c)); });
            break;
        }
        // c.filtro lets the focus pass to the chip of the same filter, and the flag is true only
        // for the puesto kind.
        piezas.append({chip, c.filtro, c.clase == ChipDeNormativa::Clase::puesto});
    }
    chips_->poner(piezas);
    chips_->setVisible(!piezas.isEmpty());
}

void NormativaPage::ponerLista()
{
    const bool deConsultas = enConsultas();
    const bool hay = deConsultas ? consultas_.has_value() : normas_.has_value();

    // Only the consultations' page carries a notice. Its widget is remade only when the text
    // changes, and it is hidden when the text is empty.
    const QString aviso = deConsultas && consultas_ ? consultas_->pagina.aviso().value_or(QString()) : QString();
    if (aviso != avisoPuesto_) {
        avisoPuesto_ = aviso;
        qDeleteAll(aviso_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        if (!aviso.isEmpty())
            aviso_->layout()->addWidget(new Descargo(aviso, false));
    }
    aviso_->setVisible(!aviso.isEmpty());

    textoDeFallo_->setTexto(fallo_.value_or(QString()));
    textoDeFallo_->setVisible(fallo_.has_value());

    // The skeleton stands only while the division's family has no result yet.
    if (hay && carga_->espera())
        carga_->terminar();
    else if (!hay && !carga_->espera())
        carga_->esperar();

    // The two row lists show only for the family that has a result and the count only when there
    // is one. The empty text and the link start hidden and are shown further down only as the
    // result calls for them. With no result, nothing more is done.
    filasDeNormas_->setVisible(hay && !deConsultas);
    filasDeConsultas_->setVisible(hay && deConsultas);
    cuenta_->setVisible(hay);
    nada_->setVisible(false);
    mas_->setVisible(false);
    if (!hay)
        return;

    qint64 total = 0;
    qsizetype filas = 0;
    std::optional<qint64> siguiente;
    QString nada = QStringLiteral("Sin resultados para esa búsqueda.");
    QString cargarMas;
    if (deConsultas) {
        const ConsultasResultado &p = consultas_->pagina;
        total = p.total();
        filas = consultas_->filas.size();
        siguiente = p.siguiente();
        // E.g. with both year bounds, 2010 and 2023, the count ends in " · 2010–2023". With either
        // bound missing, nothing is appended.
        QString cuenta = formato::miles(total) + u' '
            + formato::singularOPlural(total, QStringLiteral("consulta absuelta"), QStringLiteral("consultas absueltas"));
        if (p.desdeAnio() && p.hastaAnio())
            cuenta += QStringLiteral(" · %1–%2").arg(*p.desdeAnio()).arg(*p.hastaAnio());
        cuenta_->setTexto(cuenta);
        // The page's own empty wording, when given, replaces the default one.
        if (p.vacioEs())
            nada = *p.vacioEs();
        cargarMas = QStringLiteral("Cargar 30 consultas más");
        // Rows are made on demand, by index. The lambda reads consultas_ when it is called, so it
        // sees rows appended later.
        filasDeConsultas_->mostrar(consultas_->generacion, filas,
                                   [this](qsizetype i) { return filaDeConsulta(consultas_->filas.at(i)); });
    } else {
        // The count and the link speak of the division that made the result.
        const QString &division = normas_->ajustes.division;
        total = normas_->pagina.total();
        filas = normas_->filas.size();
        siguiente = normas_->pagina.siguiente();
        cuenta_->setTexto(formato::miles(total) + u' ' + loQueSon(division, total));
        cargarMas = QStringLiteral("Cargar %1 %2 más").arg(kTope).arg(loQueSon(division, kTope));
        filasDeNormas_->mostrar(normas_->generacion, filas,
                                [this](qsizetype i) { return filaDeNorma(normas_->filas.at(i)); });
    }

    nada_->setTexto(nada);
    // The empty text waits for the load to end, so a new query does not flash it.
    nada_->setVisible(filas == 0 && !cargando_);
    if (siguiente) {
        // While loading, the link reads "Cargando…", has no handler and is disabled, so it cannot
        // start a second request for the same page.
        mas_->setTexto(cargando_ ? QStringLiteral("Cargando…") : cargarMas);
        mas_->pulsable()->setOnTap(cargando_ ? std::function<void()>() : [this] { Errores::avisar(consultar(true)); });
        mas_->pulsable()->setEnabled(!cargando_);
        mas_->setVisible(true);
    }
}

QWidget *NormativaPage::filaDeNorma(const NormativaFila &fila)
{
    auto *w = new FilaDeNorma(fila);
    // The row is read from w at tap time. The norm page opens with "Normativa" passed along, the
    // same label given to the consultation rows.
    connect(w, &FilaDeNorma::abrir, this, [this, w] {
        Errores::avisar(piezas::abrir(this, paginas::norma(w->fila().norma(), w->fila().nombre()),
                                      QStringLiteral("Normativa")));
    });
    connect(w, &FilaDeNorma::abrirPdf, this, [this, w] { Errores::avisar(abrirElPdf(w->fila())); });
    return w;
}

QWidget *NormativaPage::filaDeConsulta(const ConsultaFila &fila)
{
    auto *w = new FilaDeConsulta(fila);
    connect(w, &FilaDeConsulta::abrir, this, [this, w] {
        Errores::avisar(paginas::abrirConsulta(this, w->fila().consulta(), QStringLiteral("Normativa")));
    });
    return w;
}
