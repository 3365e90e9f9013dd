#include "app_quira/pantallas/jurimetria/similares_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QGraphicsOpacityEffect>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown when a request throws, and given to loQueDijo together with the messages of a failed
// answer.
const QString kNoSePudo = QStringLiteral("No se pudieron buscar las causas similares.");

const QList<std::pair<QString, QString>> kEjes = {{QStringLiteral("Todo el caso"), QStringLiteral("todo")},
                                                  {QStringLiteral("Argumentos"), QStringLiteral("argumentos")},
                                                  {QStringLiteral("Criterio del tribunal"), QStringLiteral("criterio")},
                                                  {QStringLiteral("Jurisprudencia"), QStringLiteral("jurisprudencia")}};

// One axis chip: a pill, magenta when picked.
Pulsable *chipDeEje(const QString &etiqueta, bool elegido, std::function<void()> alTocar)
{
    auto *texto = new TextoAcotado(etiqueta,
                                   Letra::manrope(12.5, {.color = elegido ? Tinta(tintaOscura) : Tinta(&Colores::textoSegundo),
                                                         .peso = elegido ? 700 : 400}),
                                   1);
    auto *caja = elegido ? new Caja(texto, magentaDeMarca, std::nullopt, 100, QMargins(14, 7, 14, 7))
                         : new Caja(texto, &Colores::tinte, Tinta(&Colores::borde), 100, QMargins(14, 7, 14, 7));
    auto *p = new Pulsable(caja, std::move(alTocar), QString(), 36);
    p->setMarcado(elegido);
    return p;
}

} // namespace

SimilaresPage::SimilaresPage(QString numero, CompendioCausa causa, Compendio compendio, QWidget *parent)
    : QWidget(parent), numero_(std::move(numero)), causa_(std::move(causa)), compendio_(std::move(compendio))
{
    auto *encabezado = new QWidget;
    auto *columna = capas::columna(encabezado, 5);
    columna->addWidget(new TextoAcotado(QStringLiteral("Causas similares"),
                                        Letra::manrope(17, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 700})));
    // The bold range starts at antes's length and spans negrita's length: 6 and 7 here, so only
    // "por qué" is bold.
    const QString antes = QStringLiteral("Elige "), negrita = QStringLiteral("por qué");
    auto *explica = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoApagado}));
    QTextCharFormat bold;
    bold.setFontWeight(700);
    explica->setTexto(antes + negrita + QStringLiteral(" se comparan. Cada resultado dice qué tiene en común."),
                      {{int(antes.size()), int(negrita.size()), bold}});
    columna->addWidget(explica);

    fila_ = new FilaDesplazable(8);
    textoDeError_ = new TextoDeFallo(QString());
    carga_ = new Carga(4);
    connect(carga_, &Carga::reintentar, this, [this] { traer(); });
    es_ = new TextoAcotado(QString(), Letra::manrope(13.5, {.alto = 1.5, .color = &Colores::textoCuerpo}));
    lista_ = new QWidget;
    capaDeLaLista_ = capas::columna(lista_, 14);
    auto *nota = new TextoAcotado(QStringLiteral("El resumen es de IA; la sentencia original prevalece. Quira asiste, no "
                                                 "sustituye el criterio profesional."),
                                  Letra::manrope(11.5, {.alto = 1.45, .color = &Colores::textoApagado}));

    auto *pantalla = new PantallaDeDetalle({.titulo = formato::numeroDeCausa(numero_),
                                            .volverA = QStringLiteral("Compendio"),
                                            .hijos = {encabezado, fila_, textoDeError_, carga_, es_, lista_, nota},
                                            .anchoMaximo = 1280,
                                            .seleccionable = false,
                                            .tituloEnMono = true});
    capas::columna(this)->addWidget(pantalla);
    pintarChips();
    traer();
}

SimilaresPage::~SimilaresPage() = default;

// Both case rows and reason texts are direct children of the list, but only the FilaDeCausa ones
// are returned.
QList<FilaDeCausa *> SimilaresPage::filas() const
{
    return lista_->findChildren<FilaDeCausa *>(QString(), Qt::FindDirectChildrenOnly);
}

void SimilaresPage::elegirEje(const QString &eje)
{
    // Choosing the same axis again neither repaints the chips nor refetches.
    if (eje == eje_)
        return;
    eje_ = eje;
    pintarChips();
    traer();
}

QCoro::Task<> SimilaresPage::traer()
{
    // Taken before any state changes, so every later check against it refers to this call.
    const auto vigia = Vigia<SimilaresPage>::nuevaConsulta(this, pedido_);
    cargando_ = true;
    error_.reset();
    // A cached axis is shown at once: no request is made, and cargando_ is false again before
    // anything is painted.
    if (const auto it = porEje_.constFind(eje_); it != porEje_.constEnd()) {
        mostrado_ = *it;
        cargando_ = false;
        reconstruir();
        co_return;
    }
    // Paints the loading state. With nothing shown yet the loader waits; with an earlier answer
    // still shown, that list stays visible but dimmed.
    reconstruir();
    // The axis is copied before the await, so the answer is stored under the axis it was asked for
    // even if eje_ changes meanwhile.
    const QString eje = eje_;
    try {
        const QString numero = numero_;
        const auto respuesta = co_await causa_.similares(numero, eje);
        if (!vigia)
            co_return;
        // An answer without data is a failure: its messages become the error, nothing is cached,
        // and the previous answer stays in mostrado_.
        if (!respuesta.data()) {
            error_ = piezas::loQueDijo(respuesta.messages(), kNoSePudo);
            cargando_ = false;
            reconstruir();
            co_return;
        }
        const Similares similares = *respuesta.data();
        // Only case numbers not yet in filasPorNumero_ are searched. For example, if three similar
        // cases come back and one was fetched for an earlier axis, the search asks for two.
        QSet<QString> faltan;
        for (const Similar &s : similares.similares())
            if (!filasPorNumero_.contains(s.causa()))
                faltan.insert(s.causa());
        if (!faltan.isEmpty()) {
            const FiltrosPuestos ninguno;
            const QString sinTexto, orden = QStringLiteral("reciente");
            // The limit equals the number of missing cases.
            const qint64 tope = faltan.size();
            const auto filas = co_await compendio_.causas(0, ninguno, sinTexto, tope, orden, faltan);
            if (!vigia)
                co_return;
            // A search that failed is a failure, not an axis without rows: nothing is
            // kept, so choosing the axis again asks again.
            if (!filas.data()) {
                error_ = piezas::loQueDijo(filas.messages(), kNoSePudo);
                cargando_ = false;
                reconstruir();
                co_return;
            }
            // Labels are merged into the page's cache; insert replaces the labels of a subject
            // already present.
            const QHash<QString, Rotulos> &rotulos = filas.data()->rotulosPorMateria();
            for (auto it = rotulos.cbegin(); it != rotulos.cend(); ++it)
                rotulosPorMateria_.insert(it.key(), it.value());
            for (const CausaFila &f : filas.data()->filas())
                filasPorNumero_.insert(f.causa(), f);
        }
        // The answer is cached only after its rows are fetched, so revisiting the axis never needs
        // another search.
        porEje_.insert(eje, similares);
        mostrado_ = similares;
        cargando_ = false;
        reconstruir();
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia) {
            error_ = kNoSePudo;
            cargando_ = false;
            reconstruir();
        }
    }
}

void SimilaresPage::pintarChips()
{
    // The keyboard stays on the chip picked with it: the chips are made anew.
    const auto conElFoco = std::find_if(chips_.cbegin(), chips_.cend(), [](const Pulsable *c) { return c->hasFocus(); });
    const bool conFoco = conElFoco != chips_.cend();
    // Let go of it first: hidden, the old chip would pass the focus down the window.
    if (conFoco)
        (*conElFoco)->clearFocus();
    QList<QWidget *> chips;
    chips_.clear();
    Pulsable *elegido = nullptr;
    for (const auto &[etiqueta, valor] : kEjes) {
        const QString v = valor;
        // v copies the axis value, so each chip's callback keeps its own axis.
        Pulsable *p = chipDeEje(etiqueta, valor == eje_, [this, v] { elegirEje(v); });
        if (valor == eje_)
            elegido = p;
        chips_.append(p);
        chips.append(p);
    }
    fila_->poner(chips);
    // Once the new chips show: the layout shows them from the event loop.
    if (conFoco && elegido)
        QTimer::singleShot(0, elegido, [elegido] { elegido->setFocus(Qt::TabFocusReason); });
}

void SimilaresPage::reconstruir()
{
    textoDeError_->mostrar(error_);
    // The loader waits only while loading with nothing to show. It is started or stopped only when
    // its state differs, so repeated calls do not restart it.
    const bool esperando = cargando_ && !mostrado_;
    if (esperando && !carga_->espera())
        carga_->esperar();
    else if (!esperando && carga_->espera())
        carga_->terminar();
    carga_->setVisible(esperando);

    // The service's text replaces the list only when the answer has no similar cases and carries
    // that text.
    const bool conEs = mostrado_ && mostrado_->similares().isEmpty() && mostrado_->es();
    es_->setTexto(conEs ? *mostrado_->es() : QString());
    es_->setVisible(conEs);

    // The rows are made again only for another answer.
    const bool otra = mostrado_.has_value() != pintado_.has_value()
        || (mostrado_ && (mostrado_->similares().size() != pintado_->similares().size()
                          || !std::equal(mostrado_->similares().cbegin(), mostrado_->similares().cend(),
                                         pintado_->similares().cbegin(), [](const Similar &a, const Similar &b) {
                                             return a.causa() == b.causa() && a.porQueSeParece() == b.porQueSeParece();
                                         })));
    if (otra) {
        // Each old widget is hidden at once, because deleteLater removes it only when the event
        // loop runs again; the layout item is deleted now.
        while (QLayoutItem *item = capaDeLaLista_->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // pintado_ is recorded even when nothing is shown, so the next comparison sees the change.
        pintado_ = mostrado_;
        if (mostrado_) {
            // Every row gets the numbers of all the answer's cases in order, including any the
            // search did not return.
            QStringList numeros;
            for (const Similar &s : mostrado_->similares())
                numeros.append(s.causa());
            for (const Similar &s : mostrado_->similares()) {
                const auto it = filasPorNumero_.constFind(s.causa());
                if (it == filasPorNumero_.constEnd())
                    continue; // the search did not return it
                // A row without a subject, or whose subject has no cached labels, gets empty
                // labels.
                const Rotulos rotulos = it->idMateria() ? rotulosPorMateria_.value(*it->idMateria(), Rotulos()) : Rotulos();
                // Made in the list, so that it knows its window's size from the start.
                auto *fila = new FilaDeCausa(*it, rotulos, QStringLiteral("Similares"), numeros, std::nullopt, false, lista_);
                capaDeLaLista_->addWidget(fila);
                // The reason text goes just under its row, and only when the answer gives one.
                if (s.porQueSeParece())
                    capaDeLaLista_->addWidget(new TextoAcotado(*s.porQueSeParece(),
                                                               Letra::manrope(12, {.alto = 1.45, .color = &Colores::textoSegundo})));
            }
        }
    }
    // The list is hidden while nothing is shown, and while the service's text stands in for it.
    lista_->setVisible(mostrado_ && !conEs);
    // While a new axis loads over an old answer, the list is drawn at half opacity. Setting a new
    // effect, or nullptr, makes Qt delete the previous one.
    if (cargando_ && mostrado_) {
        auto *efecto = new QGraphicsOpacityEffect(lista_);
        efecto->setOpacity(0.5);
        lista_->setGraphicsEffect(efecto);
    } else {
        lista_->setGraphicsEffect(nullptr);
    }
}
