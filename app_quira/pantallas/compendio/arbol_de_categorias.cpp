/*
 * Builds the category picker. `ramas` turns a flat list of categories into sorted parent branches
 * for a filter text, and `ArbolDeCategorias` lays those branches out as tappable rows, with a
 * toggle on each parent that has children. A filter change rebuilds every row through `armar`,
 * while a toggle only shows or hides one child box in place. Whether a branch is open comes first
 * from `abiertas_`, the user's explicit toggles, and otherwise from the filter and the chosen
 * value.
 */
#include "app_quira/pantallas/compendio/arbol_de_categorias.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace arbol_de_categorias {

QList<Rama> ramas(const QList<Categoria> &categorias, const QString &filtro)
{
    // Trimmed and compared without accents; an empty result turns filtering off below.
    const QString q = formato::sinTildes(filtro.trimmed());
    const auto tiene = [&q](const Categoria &c) { return formato::sinTildes(c.etiqueta()).contains(q); };
    const auto porEtiqueta = [](const Categoria &a, const Categoria &b) {
        return formato::sinTildes(a.etiqueta()) < formato::sinTildes(b.etiqueta());
    };
    QList<Rama> r;
    for (const Categoria &madre : categorias) {
        // Categories that have a parent never start a branch; they are only gathered as children.
        if (madre.madre())
            continue;
        QList<Categoria> hijas;
        for (const Categoria &c : categorias)
            if (c.madre() == madre.valor() && c.cuantas() > 0)
                hijas.append(c);
        // For example, a parent at count 0 whose only child has count 0 is dropped; if that child
        // has count 3, the parent stays with that child alone.
        if (madre.cuantas() <= 0 && hijas.isEmpty())
            continue;
        std::stable_sort(hijas.begin(), hijas.end(), porEtiqueta);
        // A matching parent keeps all its counted children; otherwise only the matching children
        // remain, and with none the branch is dropped. For example, the filter "sal" on "Laboral"
        // with "Despidos" and "Salarios" keeps only "Salarios".
        if (!q.isEmpty() && !tiene(madre)) {
            hijas.removeIf([&tiene](const Categoria &c) { return !tiene(c); });
            if (hijas.isEmpty())
                continue;
        }
        r.append({madre, hijas});
    }
    // Stable sorts keep the input order among equal labels.
    std::stable_sort(r.begin(), r.end(), [&porEtiqueta](const Rama &a, const Rama &b) {
        return porEtiqueta(a.madre, b.madre);
    });
    return r;
}

QCoro::Task<std::optional<QString>> elegirCategoria(QWidget *contexto, QList<Categoria> categorias)
{
    // Named before the wait: g++ 12 destroys a temporary of a co_await expression twice.
    const hoja::Contenido arbol = [categorias](Hoja &h) {
        // In this sheet no category is marked as chosen.
        auto *a = new ArbolDeCategorias(categorias, QString());
        // A tap closes the sheet with the category's value, which becomes the task's result.
        QObject::connect(a, &ArbolDeCategorias::elegida, &h, [&h](const QString &v) { h.cerrar(v); });
        return a;
    };
    const QString titulo = QStringLiteral("Categoría");
    co_return co_await hoja::mostrarHoja<QString>(contexto, arbol, titulo);
}

} // namespace arbol_de_categorias

namespace {

// Width of the toggle column; a parent without children gets the same gap, so all labels line up.
constexpr int kAnchoDelConmutador = 26;
constexpr int kChevron = 10;

// The branch chevron points right and turns a quarter turn down while open.
constexpr int kGiroMs = 120;

} // namespace

// A parent row with its toggle, and the box of its children.
struct ArbolDeCategorias::Fila
{
    QString madre;
    QString etiqueta;
    // Null, like `giro` and `hijas`, for a parent without children; `alternar` skips such rows.
    Pulsable *conmutador = nullptr;
    Giro *giro = nullptr; // of the chevron
    QWidget *hijas = nullptr;
};

ArbolDeCategorias::ArbolDeCategorias(QList<Categoria> categorias, QString elegida, QWidget *parent)
    : QWidget(parent), categorias_(std::move(categorias)), elegida_(std::move(elegida))
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(10);
    // Every change of the filter text rebuilds the rows.
    capa->addWidget(new CajaDeFiltrar(QStringLiteral("Filtrar categoría…"), [this](const QString &t) { filtrar(t); }));
    auto *contenido = new QWidget;
    lista_ = new QVBoxLayout(contenido);
    lista_->setContentsMargins(0, 0, 0, 0);
    lista_->setSpacing(0);
    // The rows first: the sheet's view over controls takes no focus of its own, and
    // over none yet it would be a nameless stop before the first category.
    armar();
    capa->addWidget(hoja::desplazable(contenido));
}

ArbolDeCategorias::~ArbolDeCategorias()
{
    // The row records are plain structs owned by this list; their widgets go with their parent
    // widgets.
    qDeleteAll(filas_);
}

bool ArbolDeCategorias::abierta(const QString &madre) const
{
    // An explicit toggle wins, whichever way it went.
    const auto marcada = abiertas_.constFind(madre);
    if (marcada != abiertas_.cend())
        return *marcada;
    // With no toggle, every branch is open while a non-blank filter is typed; otherwise only the
    // parent whose own value is the chosen one is open.
    return !filtro_.trimmed().isEmpty() || madre == elegida_;
}

void ArbolDeCategorias::filtrar(const QString &texto)
{
    filtro_ = texto;
    // Typing forgets every toggle, so the filter's default of open applies again.
    abiertas_.clear();
    armar();
}

void ArbolDeCategorias::alternar(const QString &madre)
{
    // The new state is the opposite of the current one; stored as explicit, it lasts until the
    // filter changes.
    const bool ahora = !abierta(madre);
    abiertas_.insert(madre, ahora);
    // Only the rows of this parent change; nothing is rebuilt.
    for (Fila *f : std::as_const(filas_)) {
        if (f->madre != madre || !f->hijas)
            continue;
        f->hijas->setVisible(ahora);
        f->giro->girar(ahora ? 90 : 0);
        // The accessible label names what the next tap will do.
        f->conmutador->setEtiqueta((ahora ? QStringLiteral("Plegar ") : QStringLiteral("Desplegar ")) + f->etiqueta);
    }
}

QWidget *ArbolDeCategorias::fila(const Categoria &categoria, bool esMadre)
{
    auto *dentro = new QWidget;
    auto *h = new QHBoxLayout(dentro);
    h->setContentsMargins(0, 11, 0, 11);
    h->setSpacing(12);
    h->addWidget(new Redondita(categoria.valor() == elegida_), 0, Qt::AlignVCenter);
    const Estilo estilo = esMadre ? Letra::manrope(14, {.alto = 1.35, .color = &Colores::textoFuerte, .peso = 600})
                                  : Letra::manrope(13.5, {.alto = 1.35, .color = &Colores::textoSegundo});
    h->addWidget(new TextoAcotado(categoria.etiqueta(), estilo), 1, Qt::AlignVCenter);
    // The value is captured by copy, because the category reference lives only for this call.
    return new Pulsable(dentro, [this, valor = categoria.valor()] { emit elegida(valor); }, categoria.etiqueta());
}

void ArbolDeCategorias::armar()
{
    while (QLayoutItem *item = lista_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once, because deletion waits for the event loop.
            w->hide();
            w->deleteLater(); // a tap of it may be running
        }
        delete item;
    }
    // The old records go now; their widgets were scheduled for deletion above.
    qDeleteAll(filas_);
    filas_.clear();

    for (const arbol_de_categorias::Rama &rama : arbol_de_categorias::ramas(categorias_, filtro_)) {
        auto *f = new Fila{rama.madre.valor(), rama.madre.etiqueta()};
        filas_.append(f);
        // After `filtrar` has cleared the toggles, this is true for every branch while a filter is
        // typed.
        const bool abiertaAhora = abierta(f->madre);

        auto *cabeza = new QWidget;
        auto *h = new QHBoxLayout(cabeza);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        if (!rama.hijas.isEmpty()) {
            Svg *chevron = Svg::icono(icono::chevronDerecha, &Colores::textoApagado, kChevron);
            // Starts at 90 degrees for an open branch and turns over `kGiroMs` on each toggle.
            f->giro = Giro::de(chevron, abiertaAhora ? 90 : 0, kGiroMs);
            auto *caja = new QWidget;
            caja->setFixedWidth(kAnchoDelConmutador);
            auto *c = new QHBoxLayout(caja);
            c->setContentsMargins(0, 0, 0, 0);
            c->addWidget(chevron, 0, Qt::AlignLeft | Qt::AlignVCenter);
            f->conmutador = new Pulsable(caja, [this, madre = f->madre] { alternar(madre); },
                                         (abiertaAhora ? QStringLiteral("Plegar ") : QStringLiteral("Desplegar "))
                                             + f->etiqueta);
            f->conmutador->setFixedWidth(kAnchoDelConmutador);
            h->addWidget(f->conmutador);
        } else {
            h->addSpacing(kAnchoDelConmutador);
        }
        h->addWidget(fila(rama.madre, true), 1);
        lista_->addWidget(cabeza);

        if (rama.hijas.isEmpty())
            continue;
        auto *columna = new QWidget;
        auto *v = new QVBoxLayout(columna);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        for (const Categoria &hija : rama.hijas)
            v->addWidget(fila(hija, false));
        f->hijas = new QWidget;
        auto *sangria = new QHBoxLayout(f->hijas);
        // The children are indented 13 from the left, inside a ConFranja built with the border
        // colour.
        sangria->setContentsMargins(13, 0, 0, 0);
        sangria->addWidget(new ConFranja(&Colores::borde, 1, QColor(Qt::transparent), std::nullopt, 0,
                                         QMargins(8, 0, 0, 0), columna));
        lista_->addWidget(f->hijas);
        // Only this box is shown or hidden by a toggle of its parent.
        f->hijas->setVisible(abiertaAhora);
    }
}
