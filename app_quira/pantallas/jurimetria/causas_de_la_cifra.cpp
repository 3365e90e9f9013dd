/*
 * Lists the cases that one jurimetrics figure counts, fetched from the Compendio API in pages and
 * optionally narrowed by words, under a header whose link pops the page off its Navegador.
 * CausasDeLaCifra keeps its state in a few fields: the last result, the words it was searched
 * with, a busy flag and an error. Every fetch goes through pedir. pedir sets the busy flag, calls
 * reconstruir, awaits the API, then merges or replaces the result and calls reconstruir again.
 * reconstruir only derives what each piece shows from that state. After the await, and in the
 * failure path, pedir first checks a Vigia built from pedido_; when it reads false, pedir leaves
 * the state and the widgets alone.
 */
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Shown when a failed answer brings no message of its own, and after any exception.
const QString kNoSePudo = QStringLiteral("No se pudieron traer las causas de esta cifra.");

} // namespace

CabeceraDeLaCifra::CabeceraDeLaCifra(const QString &titulo, const QString &subtitulo, QWidget *parent) : QWidget(parent)
{
    auto *enlace = new QWidget;
    auto *fila = capas::fila(enlace, 4);
    fila->addWidget(Svg::icono(icono::chevronIzquierda, &Colores::textoCuerpo, 16), 0, Qt::AlignVCenter);
    fila->addWidget(new TextoAcotado(QStringLiteral("Jurimetría"), Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600}), 1),
                    0, Qt::AlignVCenter);
    // The link looks up the nearest Navegador from this header and does nothing if none is found.
    volver_ = new Pulsable(enlace, [this] {
        if (Navegador *n = Navegador::de(this))
            n->pop();
    }, QStringLiteral("Volver a la jurimetría"));
    // Maximum width keeps the tappable area to the chevron and the word, not the whole row.
    volver_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *capa = capas::columna(this, 2);
    capa->setContentsMargins(16, 0, 16, 11);
    capa->addWidget(volver_, 0, Qt::AlignLeft);
    capa->addWidget(new TextoAcotado(titulo, Letra::manrope(13, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 600}), 2));
    if (!subtitulo.isEmpty())
        capa->addWidget(new TextoAcotado(subtitulo, Letra::manrope(11.5, {.alto = 1.4, .color = &Colores::textoApagado})));
}

void CabeceraDeLaCifra::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A one-pixel line along the bottom edge separates the header from the body.
    p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
}

CausasDeLaCifra::CausasDeLaCifra(QString titulo, QString subtitulo, FiltroDeLaCifra filtro, Compendio api, QWidget *parent)
    : QWidget(parent), titulo_(std::move(titulo)), filtro_(std::move(filtro)), api_(std::move(api))
{
    // Submitting searches with the box's words. Clearing empties the field and passes an explicit
    // empty string, so the unfiltered first page comes back.
    caja_ = new CajaDeBusqueda(
        QStringLiteral("Busque dentro de estas causas…"), [this] { buscar(); },
        [this] {
            caja_->campo()->clear();
            buscar(QString());
        },
        QStringLiteral("Buscar"));
    textoDeError_ = new TextoDeFallo(QString());
    carga_ = new Carga([] {
        return new TextoAcotado(QStringLiteral("Trayendo las causas…"),
                                Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoApagado}));
    });
    // A retry asks again for the first page with the current search words.
    connect(carga_, &Carga::reintentar, this, [this] { pedir(); });
    cuenta_ = new TextoAcotado(QString(), Letra::mono(11, {.alto = 1.4, .color = &Colores::textoSegundo}));
    lista_ = new ListaDeCausas(titulo_, false);
    vacia_ = new TextoAcotado(QString(), Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoSegundo}));
    cargarMas_ = new EnlaceCentrado(QStringLiteral("Cargar 30 causas más"), [this] {
        // Acts only when there is a next page and no request is running, so repeated taps cannot
        // ask for the same page twice.
        if (resultado_ && resultado_->siguiente() && !ocupada_)
            pedir(*resultado_->siguiente());
    }, 13.5, 6);
    // Has no action; reconstruir shows it in place of the link while a further page loads.
    cargando_ = new EnlaceCentrado(QStringLiteral("Cargando…"), {}, 13.5, 6);

    auto *capa = capas::columna(this);
    capa->addWidget(new CabeceraDeLaCifra(titulo_, subtitulo));
    capa->addWidget(new CuerpoDeDetalle({caja_, textoDeError_, carga_, cuenta_, lista_, vacia_, cargarMas_, cargando_}, false, 1280), 1);
    // The first page is requested at once, before the widget is shown.
    pedir();
}

CausasDeLaCifra::~CausasDeLaCifra() = default;

EnlaceCentrado *CausasDeLaCifra::cargarMas() const
{
    // Returns whichever of the two links is visible, or nullptr when there is no result or no next
    // page.
    return cargarMas_->isVisibleTo(this) ? cargarMas_ : cargando_->isVisibleTo(this) ? cargando_ : nullptr;
}

void CausasDeLaCifra::buscar(std::optional<QString> texto)
{
    // Given text takes precedence over the box. Trimming makes "  ley " and "ley" the same search.
    textoBuscado_ = texto.value_or(caja_->campo()->text()).trimmed();
    pedir();
}

QCoro::Task<> CausasDeLaCifra::pedir(qint64 desde)
{
    const auto vigia = Vigia<CausasDeLaCifra>::nuevaConsulta(this, pedido_);
    // A further page belongs to the search its rows came from, whatever the box says now.
    const bool masDeLoMismo = desde > 0 && resultado_;
    const QString texto = masDeLoMismo ? textoDelResultado_ : textoBuscado_;
    // The rebuild before the await shows the busy state: "Cargando…" replaces the link, and the
    // empty-list sentence hides.
    ocupada_ = true;
    error_.reset();
    reconstruir();
    try {
        // A local copy lives in the coroutine frame for the whole await.
        const FiltroDeLaCifra filtro = filtro_;
        const auto respuesta = co_await api_.causasDeLaCifra(desde, filtro, texto);
        if (!vigia)
            co_return;
        if (!respuesta.hasErrors() && respuesta.data()) {
            if (masDeLoMismo) {
                // conMas merges the new page into the kept result, while the list only appends the
                // new rows. For example, 30 shown plus 30 fetched gives 60.
                resultado_ = resultado_->conMas(*respuesta.data());
                lista_->anadir(respuesta.data()->filas(), resultado_->rotulosPorMateria());
            } else {
                resultado_ = *respuesta.data();
                // Recorded only on success, so the count line and the empty sentence quote the
                // words these rows actually came from.
                textoDelResultado_ = texto;
                lista_->poner(resultado_->filas(), resultado_->rotulosPorMateria());
            }
        } else {
            error_ = piezas::loQueDijo(respuesta.messages(), kNoSePudo);
            // A failed further page keeps the rows already shown. A failed first page clears them,
            // so rows from an earlier search do not stay on screen.
            if (desde == 0) {
                resultado_.reset();
                lista_->poner({}, {});
            }
        }
    } catch (...) {
        // A stale request neither logs nor sets an error; the result is kept either way.
        if (vigia) {
            Errores::anotar(std::current_exception());
            error_ = kNoSePudo;
        }
    }
    if (vigia) {
        ocupada_ = false;
        reconstruir();
    }
}

QString CausasDeLaCifra::cuenta() const
{
    return cuenta_->isVisibleTo(this) ? cuenta_->texto() : QString();
}

QString CausasDeLaCifra::vacia() const
{
    return vacia_->isVisibleTo(this) ? vacia_->texto() : QString();
}

void CausasDeLaCifra::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Focus goes to the box on the first show only.
    if (!mostrada_) {
        mostrada_ = true;
        caja_->campo()->setFocus(Qt::OtherFocusReason);
    }
}

void CausasDeLaCifra::reconstruir()
{
    textoDeError_->mostrar(error_);
    // The spinner runs only while nothing has arrived yet. It is started or stopped only on a
    // change, so each rebuild does not restart it.
    const bool esperando = !resultado_ && !error_;
    if (esperando && !carga_->espera())
        carga_->esperar();
    else if (!esperando && carga_->espera())
        carga_->terminar();
    carga_->setVisible(esperando);

    if (resultado_) {
        // The parts are joined with " · ": the case count, the resolution count when there is one,
        // and the search words when present.
        QStringList partes {compendio::cuantasCausas(*resultado_)};
        if (const auto resoluciones = compendio::cuantasResoluciones(*resultado_))
            partes.append(*resoluciones);
        if (!textoDelResultado_.isEmpty())
            partes.append(QStringLiteral("acotadas por «") + textoDelResultado_ + QStringLiteral("»"));
        cuenta_->setTexto(partes.join(QStringLiteral(" · ")));
    }
    cuenta_->setVisible(resultado_.has_value());
    lista_->setVisible(resultado_ && !resultado_->filas().isEmpty());
    // The empty sentence waits until no request is running, so a search still in flight never
    // shows it.
    const bool vacia = resultado_ && resultado_->filas().isEmpty() && !ocupada_;
    vacia_->setTexto(textoDelResultado_.isEmpty()
                         ? QStringLiteral("Ninguna causa casa con esta cifra.")
                         : QStringLiteral("Ninguna de estas causas casa con «") + textoDelResultado_ + QStringLiteral("»."));
    vacia_->setVisible(vacia);
    // The two links share this condition and swap on the busy flag, so at most one is ever
    // visible.
    const bool conMas = resultado_ && resultado_->siguiente().has_value();
    cargarMas_->setVisible(conMas && !ocupada_);
    cargando_->setVisible(conMas && ocupada_);
}
