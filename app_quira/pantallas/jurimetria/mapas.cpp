/*
 * Builds the heat-map sections of the jurimetrics tab, a judge map and a criterion map, each laid
 * out as a TablaDeMapa grid of outcome columns whose cell shade grows with the count. The free
 * functions in mapas pick and order the columns, compute the shade, and fold criterion categories
 * under their parent. Each section collects its rows in armar and hands them to
 * SeccionDeMapa::mostrarTabla, which replaces the previous table wholesale and brings keyboard
 * focus back; folding a row or the show-all link just flips state and calls armar again. Tapping a
 * non-empty cell emits abrirCifra with the case-search keys for that judge or category and that
 * outcome.
 */
#include "app_quira/pantallas/jurimetria/mapas.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/tema/tamano.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

using lectura_de_cifras::unidas;

namespace mapas {

// Columns keep the first-seen order of outcomes and total the counts of each; an outcome is
// flagged as "other" when its first cell carries the code cc-365.
QStringList columnas(const QList<CeldaDeColumna> &celdas, bool reordenar)
{
    QStringList r;
    QHash<QString, qint64> total;
    QHash<QString, bool> otras;
    for (const CeldaDeColumna &c : celdas) {
        if (!total.contains(c.sentido)) {
            r.append(c.sentido);
            otras.insert(c.sentido, c.codigo == u"cc-365");
        }
        total[c.sentido] += c.cuantas;
    }
    // When reordering, "other" outcomes sink to the end and the rest go by descending total, with
    // stable_sort keeping first-seen order among ties: totals A=5, B=9 and a cc-365 outcome C=20
    // give B, A, C.
    if (reordenar)
        std::stable_sort(r.begin(), r.end(), [&](const QString &a, const QString &b) {
            if (otras.value(a) != otras.value(b))
                return !otras.value(a);
            return total.value(a) > total.value(b);
        });
    return r;
}

// Empty cells get a fixed faint 0.12; the rest scale linearly from 0.25 up to 1.0 at the maximum:
// with max 40, n 10 gives 0.25 + 0.75 × 0.25 = 0.4375. A maximum below 1 is taken as 1.
qreal opacidad(qint64 n, qint64 max)
{
    if (n <= 0)
        return 0.12;
    return 0.25 + 0.75 * double(n) / double(std::max<qint64>(1, max));
}

namespace {

// Keys each group by its code, else its label; on a repeated key QHash::insert keeps the later
// group, the same choice comoSeLee makes.
QHash<QString, const JurimetriaGrupo *> indice(const QList<JurimetriaGrupo> &categorias)
{
    QHash<QString, const JurimetriaGrupo *> r;
    for (const JurimetriaGrupo &g : categorias)
        r.insert(g.codigo().value_or(g.etiqueta()), &g);
    return r;
}

} // namespace

// The display name of a category: the non-empty label of the last group with that key, else the
// label on the first map cell of that category, else the key itself. The cell scan stops at the
// first cell of the category even when that cell has no label.
QString comoSeLee(const QString &codigo, const QList<JurimetriaCelda> &mapa, const QList<JurimetriaGrupo> &categorias)
{
    const JurimetriaGrupo *g = nullptr;
    for (const JurimetriaGrupo &c : categorias)
        if (c.codigo().value_or(c.etiqueta()) == codigo)
            g = &c; // a later group of the same key wins
    if (g && !g->etiqueta().isEmpty())
        return g->etiqueta();
    for (const JurimetriaCelda &c : mapa)
        if (c.categoria() == codigo) {
            if (c.etiqueta())
                return *c.etiqueta();
            break;
        }
    return codigo;
}

// Categories whose group has a non-empty madre are keyed by the text before their last dot, so
// "3.1" and "3.2" share group "3", and a dotless one lands under an empty key; other categories
// form a group under their own key. The group name comes from the first category that reaches it:
// the madre text, or that category's reading.
QList<GrupoDeCriterio> gruposDeCriterio(const QList<JurimetriaCelda> &mapa, const QList<JurimetriaGrupo> &categorias)
{
    const QHash<QString, const JurimetriaGrupo *> indexadas = indice(categorias);
    QStringList orden;
    QHash<QString, qint64> sumas;
    for (const JurimetriaCelda &c : mapa) {
        if (!sumas.contains(c.categoria()))
            orden.append(c.categoria());
        sumas[c.categoria()] += c.cuantas();
    }
    QList<GrupoDeCriterio> grupos;
    QHash<QString, qsizetype> donde;
    for (const QString &k : std::as_const(orden)) {
        const JurimetriaGrupo *g = indexadas.value(k);
        const bool conMadre = g && g->madre() && !g->madre()->isEmpty();
        QString clave = k;
        if (conMadre) {
            const qsizetype punto = k.lastIndexOf(u'.');
            clave = punto < 0 ? QString() : k.left(punto);
        }
        auto it = donde.constFind(clave);
        if (it == donde.constEnd()) {
            it = donde.insert(clave, grupos.size());
            grupos.append({clave, {}, {}, 0});
        }
        GrupoDeCriterio &r = grupos[*it];
        if (r.nombre.isEmpty())
            r.nombre = conMadre ? *g->madre() : comoSeLee(k, mapa, categorias);
        r.hijas.append(k);
        r.suma += sumas.value(k);
    }
    // Groups go by total count, largest first, ties in the order first seen.
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.suma > b.suma; });
    return grupos;
}

} // namespace mapas

// ---- The table ----

namespace {

// Pixel size from the style's size, rounded to the nearest integer and never below 1.
QFont fuenteDe(const Estilo &e)
{
    QFont f = e.fuente;
    f.setPixelSize(std::max(1, int(std::lround(e.tamano))));
    return f;
}

// The outcome names over the columns: a tiny monospace caption.
QFont fuenteDeLaCabecera()
{
    return fuenteDe(Letra::mono(8.5, {.em = 0.06}));
}

} // namespace

// Makes one Pulsable per foldable row name and one per cell with a count above zero; dondeCelda_
// keeps each cell's row and column so colocar can place it, while zero cells are only painted.
TablaDeMapa::TablaDeMapa(QStringList columnas, QList<Fila> filas, qint64 max, QWidget *parent)
    : QWidget(parent), columnas_(std::move(columnas)), filas_(std::move(filas)), max_(std::max<qint64>(1, max))
{
    for (int f = 0; f < filas_.size(); ++f) {
        const Fila &fila = filas_[f];
        if (fila.desplegar) {
            auto *p = new Pulsable(nullptr, fila.desplegar, fila.nombre, Pulsable::kEnLinea, this);
            p->setDesplegado(fila.desplegada);
            nombres_.append(p);
            // The table is made anew on each toggle: the toggled row's chevron turns
            // from where the old table left it.
            if (fila.recienAlternada && !giro_) {
                // Only the first freshly toggled row animates: its Giro starts at the old angle (0
                // folded, 90 unfolded), turns to the new one and repaints the table on each step.
                filaQueGira_ = f;
                giro_ = new Giro(*fila.desplegada ? 0 : 90, 120, this);
                connect(giro_, &Giro::cambio, this, qOverload<>(&QWidget::update));
                giro_->girar(*fila.desplegada ? 90 : 0);
            }
        }
        for (int c = 0; c < fila.celdas.size(); ++c) {
            const Celda &celda = fila.celdas[c];
            if (celda.n <= 0)
                continue;
            celdas_.append(new Pulsable(nullptr, celda.abrir, celda.etiqueta, Pulsable::kEnLinea, this));
            dondeCelda_.append({f, c});
        }
    }
    colocar();
}

// The name column is 140 wide on phones, else 40% of the available width capped at 270, plus 12: a
// width of 500 gives 212, one of 1000 gives 282. Layout is skipped only when that width is
// unchanged and the table already has a size.
void TablaDeMapa::setAnchoDisponible(qreal ancho)
{
    const qreal primera = tamano::de(this) == Tamano::telefono ? 140 : std::min(0.4 * ancho, 270.0) + 12;
    if (primera == primera_ && width() > 0)
        return;
    primera_ = primera;
    colocar();
    update();
}

std::optional<std::pair<int, const Giro *>> TablaDeMapa::giro() const
{
    if (!giro_)
        return std::nullopt;
    return std::pair<int, const Giro *>(filaQueGira_, giro_);
}

// Cells sit right of the name column and below the header, inset 1.5 on each side to leave a gap
// between neighbours.
QRectF TablaDeMapa::rectDeCelda(int fila, int columna) const
{
    return QRectF(primera_ + columna * kColumna, cabecera_ + fila * kAltoDeFila, kColumna, kAltoDeFila)
        .adjusted(1.5, 1.5, -1.5, -1.5);
}

void TablaDeMapa::colocar()
{
    const QFontMetricsF medida(fuenteDeLaCabecera());
    // The header grows to fit the tallest wrapped column caption plus 8, never below kCabecera.
    cabecera_ = kCabecera;
    for (const QString &c : columnas_)
        cabecera_ = std::max(cabecera_, std::ceil(medida.boundingRect(QRectF(0, 0, kColumna - 4, 1e4),
                                                                     Qt::AlignCenter | Qt::TextWordWrap, c)
                                                      .height()) + 8);
    setFixedSize(QSizeF(primera_ + columnas_.size() * kColumna, cabecera_ + filas_.size() * kAltoDeFila).toSize());
    int n = 0;
    // nombres_ holds only the foldable rows, in row order, so n walks it in step with the rows
    // that have desplegar, as the constructor appended them.
    for (int f = 0; f < filas_.size(); ++f)
        if (filas_[f].desplegar)
            nombres_[n++]->setGeometry(QRectF(0, cabecera_ + f * kAltoDeFila, primera_, kAltoDeFila).toAlignedRect());
    for (qsizetype i = 0; i < celdas_.size(); ++i)
        celdas_[i]->setGeometry(rectDeCelda(dondeCelda_[i].first, dondeCelda_[i].second).toAlignedRect());
}

void TablaDeMapa::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Colores &col = Colores::de();
    const QFont cabecera = fuenteDeLaCabecera();
    const QFont nombre = fuenteDe(Letra::manrope(12.5));
    const QFont cuenta = fuenteDe(Letra::mono(12, {.peso = 700}));
    p.setFont(cabecera);
    p.setPen(col.textoApagado);
    for (int c = 0; c < columnas_.size(); ++c)
        p.drawText(QRectF(primera_ + c * kColumna + 2, 0, kColumna - 4, cabecera_), Qt::AlignCenter | Qt::TextWordWrap,
                   columnas_[c]);
    // Rows wholly outside the dirty rectangle are skipped; the header is drawn on every paint.
    const QRect sucio = evento->rect();
    for (int f = 0; f < filas_.size(); ++f) {
        const qreal y = cabecera_ + f * kAltoDeFila;
        if (y > sucio.bottom() || y + kAltoDeFila < sucio.top())
            continue;
        const Fila &fila = filas_[f];
        // The name.
        qreal x = fila.hija ? 14 : 0;
        if (!fila.hija) {
            if (fila.desplegada) {
                p.save();
                p.translate(x + 4.5, y + kAltoDeFila / 2);
                // The animating row takes the Giro's current angle; the others point right when
                // folded and down when unfolded.
                p.rotate(f == filaQueGira_ ? giro_->angulo() : *fila.desplegada ? 90 : 0);
                p.setPen(QPen(col.textoApagado, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QPolygonF {QPointF(-1.8, -3.6), QPointF(1.8, 0), QPointF(-1.8, 3.6)});
                p.restore();
                x += 9 + 4;
            } else if (fila.alinear) {
                x += 13;
            }
        }
        p.setFont(nombre);
        p.setPen(fila.hija ? col.textoApagado : col.textoCuerpo);
        const qreal ancho = std::max<qreal>(0, primera_ - x - 8);
        p.drawText(QRectF(x, y, ancho, kAltoDeFila), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(nombre).elidedText(fila.nombre, Qt::ElideRight, ancho));
        // The cells.
        p.setFont(cuenta);
        // Every cell is painted, empty ones faint and without a number; the clickable Pulsables
        // over non-empty cells are placed on top by colocar.
        for (int c = 0; c < fila.celdas.size(); ++c) {
            const qint64 n = fila.celdas[c].n;
            const QRectF r = rectDeCelda(f, c);
            p.setPen(Qt::NoPen);
            p.setBrush(colores::conOpacidad(magentaDeMarca, mapas::opacidad(n, max_)));
            const qreal radio = fila.hija ? 4 : 6;
            p.drawRoundedRect(r, radio, radio);
            if (n > 0) {
                p.setPen(col.inverso);
                p.drawText(r, Qt::AlignCenter, QString::number(n));
            }
        }
    }
}

// ---- Common ground of the maps ----

void SeccionDeMapa::resizeEvent(QResizeEvent *evento)
{
    SeccionDeJurimetria::resizeEvent(evento);
    // The table fits the scrolling row's width once that is laid out, else the section's width
    // less 30.
    if (tabla_ && desplazable_)
        tabla_->setAnchoDisponible(desplazable_->width() > 0 ? desplazable_->width() : width() - 30);
}

// Each new table gets a new FilaDesplazable, which the caller adds to a layout; before the section
// has a usable width, 600 is assumed.
void SeccionDeMapa::ponerTabla(TablaDeMapa *tabla)
{
    tabla_ = tabla;
    desplazable_ = new FilaDesplazable(0);
    desplazable_->poner({tabla});
    tabla->setAnchoDisponible(width() > 30 ? width() - 30 : 600);
}

namespace {

// Swaps the built piece: the old one leaves the layout and is hidden at once, and is deleted once
// control returns to the event loop.
void reponer(QVBoxLayout *capa, QWidget *&armado, QWidget *nuevo)
{
    if (armado) {
        capa->removeWidget(armado);
        armado->hide();
        armado->deleteLater();
    }
    armado = nuevo;
    capa->addWidget(nuevo);
}

QWidget *enlace(const QString &texto, std::function<void()> alTocar)
{
    return new EnlaceCentrado(texto, std::move(alTocar), 13, 4);
}

} // namespace

void SeccionDeMapa::mostrarTabla(const QStringList &columnas, const std::function<QString(const QString &)> &nombreDelSentido,
                                 const QList<TablaDeMapa::Fila> &filas, qint64 max, QWidget *verTodos)
{
    // The table is made anew: the keyboard stays on the row it unfolded, or on the link.
    QWidget *foco = QApplication::focusWidget();
    // Focus counts only when it sits inside the current piece; a focused row name is remembered by
    // its label, since the new table brings new Pulsables.
    const bool conFoco = armado_ && foco && armado_->isAncestorOf(foco);
    const bool enLaTabla = conFoco && tabla_ && tabla_->isAncestorOf(foco);
    const auto *pulsable = qobject_cast<const Pulsable *>(foco);
    const QString nombre = enLaTabla && pulsable ? pulsable->etiqueta() : QString();
    // Let go of it first: hidden, the old control would pass the focus down the window,
    // and a screen reader would read each control it went by.
    if (conFoco)
        foco->clearFocus();

    QStringList cabeceras;
    for (const QString &s : columnas)
        cabeceras.append(nombreDelSentido(s).toUpper());
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 8);
    // ponerTabla points tabla_ and desplazable_ at the new table before reponer drops the old
    // piece that held their predecessors.
    ponerTabla(new TablaDeMapa(cabeceras, filas, max));
    capa->addWidget(desplazable_);
    if (verTodos)
        capa->addWidget(verTodos);
    reponer(contenido_, armado_, w);

    QWidget *nuevo = nullptr;
    // Focus returns to the row name with the same label, the last one if several share it, or to
    // the show-all link or the first Pulsable inside it.
    if (enLaTabla) {
        for (Pulsable *p : tabla_->nombres())
            if (p->etiqueta() == nombre)
                nuevo = p;
    } else if (conFoco && verTodos) {
        nuevo = qobject_cast<Pulsable *>(verTodos) ? verTodos : verTodos->findChild<Pulsable *>();
    }
    // Once shown: the layout shows the new pieces from the event loop.
    if (nuevo)
        QTimer::singleShot(0, nuevo, [nuevo] { nuevo->setFocus(Qt::TabFocusReason); });
}

// ---- Judge map ----

MapaDePonentes::MapaDePonentes(QList<JurimetriaCeldaDePonente> celdas, std::function<QString(const QString &)> nombreDelSentido,
                               QWidget *parent)
    : SeccionDeMapa(parent), celdas_(std::move(celdas)), nombreDelSentido_(std::move(nombreDelSentido))
{
    // One pass gathers the cells for the columns, the highest single count and each judge's total,
    // keeping judges in first-seen order with their label or, lacking one, their code.
    QList<mapas::CeldaDeColumna> deColumna;
    QHash<QString, qsizetype> donde;
    QList<qint64> sumas;
    for (const JurimetriaCeldaDePonente &c : std::as_const(celdas_)) {
        deColumna.append({c.sentido(), c.codigo(), c.cuantas()});
        max_ = std::max(max_, c.cuantas());
        auto it = donde.constFind(c.ponente());
        if (it == donde.constEnd()) {
            it = donde.insert(c.ponente(), ponentes_.size());
            ponentes_.append({c.ponente(), c.etiqueta().value_or(c.ponente())});
            sumas.append(0);
        }
        sumas[*it] += c.cuantas();
    }
    // Judge columns are always reordered, so the "other" outcome goes last.
    columnas_ = mapas::columnas(deColumna, true);
    // Judges are sorted by total, largest first, through an index list so each pair moves as one;
    // ties keep first-seen order.
    QList<qsizetype> orden(ponentes_.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&sumas](qsizetype a, qsizetype b) { return sumas[a] > sumas[b]; });
    QList<std::pair<QString, QString>> ordenados;
    for (qsizetype i : orden)
        ordenados.append(ponentes_[i]);
    ponentes_ = ordenados;

    auto *cuerpo = new QWidget;
    auto *columna = capas::columna(cuerpo, 9);
    columna->addWidget(new TextoAcotado(QStringLiteral("Decisiones de la Corte"),
                                        Letra::manrope(11.5, {.alto = 1.35, .color = &Colores::textoApagado, .peso = 600})));
    // contenido_ is the slot that mostrarTabla refills on each armar.
    contenido_ = new QVBoxLayout;
    contenido_->setContentsMargins(0, 0, 0, 0);
    columna->addLayout(contenido_);
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Resultado por ponente"), cuerpo));
    armar();
}

void MapaDePonentes::alternarTodos()
{
    todos_ = !todos_;
    armar();
}

void MapaDePonentes::armar()
{
    QList<TablaDeMapa::Fila> filas;
    for (qsizetype i = 0; i < ponentes_.size() && (todos_ || i < 10); ++i) {
        const auto &[codigo, etiqueta] = ponentes_[i];
        TablaDeMapa::Fila fila {etiqueta, false, std::nullopt, {}, {}};
        for (const QString &s : std::as_const(columnas_)) {
            const JurimetriaCeldaDePonente *c = nullptr;
            for (const JurimetriaCeldaDePonente &x : std::as_const(celdas_))
                if (x.ponente() == codigo && x.sentido() == s) {
                    c = &x;
                    break;
                }
            // A missing combination becomes a zero cell with no action, and the table makes no
            // Pulsable for it.
            const qint64 n = c ? c->cuantas() : 0;
            TablaDeMapa::Celda celda {n,
                                      formato::singularOPlural(n, QStringLiteral("Ver la única"), QStringLiteral("Ver las %1").arg(n))
                                          + QStringLiteral(" · %1 · %2").arg(etiqueta, s),
                                      {}};
            if (c) {
                const QString titulo = etiqueta + QStringLiteral(" · ") + s;
                const QString sub = lectura_de_cifras::cuantasEn(n, c->unidad(), QStringLiteral("resoluciones"));
                // The keys start from the universe of the cell's unit, add the judge's code, then
                // the outcome codes or the outcome text; a later key replaces an earlier one of
                // the same name.
                const ObjetoJson claves = unidas(unidas(FiltroDeLaCifra::universoDe(c->unidad()), {{"Ponente", codigo}}),
                                                 lectura_de_cifras::filtroDeLosCodigos(c->codigos(), s));
                celda.abrir = [this, titulo, sub, claves] { emit abrirCifra(titulo, sub, claves); };
            }
            fila.celdas.append(celda);
        }
        filas.append(fila);
    }
    // The link appears only past 10 judges and flips between the first 10 and all of them.
    mostrarTabla(columnas_, nombreDelSentido_, filas, max_,
                 ponentes_.size() <= 10 ? nullptr
                                        : enlace(todos_ ? QStringLiteral("Ver sólo los primeros 10")
                                                        : QStringLiteral("Ver los ") + QString::number(ponentes_.size())
                                                              + QStringLiteral(" ponentes"),
                                                 [this] { alternarTodos(); }));
}

// ---- Criterion map ----

MapaDeCriterio::MapaDeCriterio(QList<JurimetriaCelda> mapa, QList<JurimetriaCelda> mapaDeRamas, QList<JurimetriaGrupo> categorias,
                               std::function<QString(const QString &)> nombreDelSentido, QWidget *parent)
    : SeccionDeMapa(parent), mapa_(std::move(mapa)), mapaDeRamas_(std::move(mapaDeRamas)), categorias_(std::move(categorias)),
      nombreDelSentido_(std::move(nombreDelSentido))
{
    // Columns are reordered only when some cell has a code starting with cc-; otherwise they keep
    // the order the cells arrive in.
    QList<mapas::CeldaDeColumna> deColumna;
    bool conCc = false;
    for (const JurimetriaCelda &c : std::as_const(mapa_)) {
        deColumna.append({c.sentido(), c.codigo(), c.cuantas()});
        max_ = std::max(max_, c.cuantas());
        conCc = conCc || (c.codigo() && c.codigo()->startsWith(u"cc-"));
    }
    columnas_ = mapas::columnas(deColumna, conCc);
    grupos_ = mapas::gruposDeCriterio(mapa_, categorias_);
    auto *cuerpo = new QWidget;
    contenido_ = capas::columna(cuerpo);
    capas::columna(this)->addWidget(seccion::bloque(QStringLiteral("Mapa de criterio"), cuerpo));
    armar();
}

void MapaDeCriterio::alternarTodas()
{
    todas_ = !todas_;
    armar();
}

// Flips a group's unfolded state; alternada_ holds the code only while armar runs, so only the
// table built now animates that row's chevron.
void MapaDeCriterio::alternar(const QString &codigo)
{
    if (!desplegadas_.remove(codigo))
        desplegadas_.insert(codigo);
    alternada_ = codigo;
    armar();
    alternada_.clear();
}

// The keys ask for judgments of that category; a child row adds CategoriaSinRamas, then come the
// outcome codes of the source cell, or the outcome text when there is no source cell.
TablaDeMapa::Celda MapaDeCriterio::celda(const QString &nombre, const QString &codigo, const QString &s, qint64 n, bool hija,
                                         const JurimetriaCelda *origen)
{
    TablaDeMapa::Celda c {n,
                          formato::singularOPlural(n, QStringLiteral("Ver la única causa"), QStringLiteral("Ver las %1 causas").arg(n))
                              + QStringLiteral(" · %1 · %2").arg(nombre, s),
                          {}};
    const QString titulo = nombre + QStringLiteral(" · ") + s;
    const QString sub = formato::cuantos(n, QStringLiteral("sentencia"), QStringLiteral("sentencias"));
    ObjetoJson claves {{"EsSentencia", true}, {"Categoria", codigo}};
    if (hija)
        claves.poner(QStringLiteral("CategoriaSinRamas"), true);
    claves = unidas(claves, lectura_de_cifras::filtroDeLosCodigos(origen ? origen->codigos() : QStringList(), s));
    c.abrir = [this, titulo, sub, claves] { emit abrirCifra(titulo, sub, claves); };
    return c;
}

// With no map cells a skeleton is shown instead, and tabla_ and desplazable_ are cleared so a
// resize touches no table.
void MapaDeCriterio::armar()
{
    if (mapa_.isEmpty()) {
        tabla_ = nullptr;
        desplazable_ = nullptr;
        reponer(contenido_, armado_, new Esqueleto(5));
        return;
    }
    auto primera = [](const QList<JurimetriaCelda> &lista, const QString &categoria, const QString &s) -> const JurimetriaCelda * {
        for (const JurimetriaCelda &c : lista)
            if (c.categoria() == categoria && c.sentido() == s)
                return &c;
        return nullptr;
    };
    QList<TablaDeMapa::Fila> filas;
    for (qsizetype i = 0; i < grupos_.size() && (todas_ || i < 10); ++i) {
        const mapas::GrupoDeCriterio &g = grupos_[i];
        // A group folds when it has two or more categories, or when its only category reads
        // differently from the group name, as a lone "3.1" under a madre does.
        const bool despliega = g.hijas.size() >= 2 || mapas::comoSeLee(g.hijas.first(), mapa_, categorias_) != g.nombre;
        const bool desplegada = despliega && desplegadas_.contains(g.codigo);
        // Parent rows set alinear so non-foldable names line up with foldable ones.
        TablaDeMapa::Fila fila {g.nombre, false, std::nullopt, {}, {}, true};
        if (despliega) {
            fila.desplegada = desplegada;
            const QString codigo = g.codigo;
            fila.desplegar = [this, codigo] { alternar(codigo); };
            fila.recienAlternada = codigo == alternada_;
        }
        for (const QString &s : std::as_const(columnas_)) {
            // A parent cell takes the branch map's count for its group and outcome when there is
            // one; otherwise it sums, for that outcome, the first cell of each of its categories.
            if (const JurimetriaCelda *rama = primera(mapaDeRamas_, g.codigo, s)) {
                fila.celdas.append(celda(g.nombre, g.codigo, s, rama->cuantas(), false, rama));
            } else {
                qint64 n = 0;
                for (const QString &k : g.hijas)
                    if (const JurimetriaCelda *c = primera(mapa_, k, s))
                        n += c->cuantas();
                fila.celdas.append(celda(g.nombre, g.codigo, s, n, false, nullptr));
            }
        }
        filas.append(fila);
        if (!desplegada)
            continue;
        // An unfolded group is followed by one child row per category, each cell taken from the
        // map itself.
        for (const QString &k : g.hijas) {
            const QString nombre = mapas::comoSeLee(k, mapa_, categorias_);
            TablaDeMapa::Fila hija {nombre, true, std::nullopt, {}, {}};
            for (const QString &s : std::as_const(columnas_)) {
                const JurimetriaCelda *c = primera(mapa_, k, s);
                hija.celdas.append(celda(nombre, k, s, c ? c->cuantas() : 0, true, c));
            }
            filas.append(hija);
        }
    }
    // The link appears only past 10 groups and flips between the first 10 and all of them.
    mostrarTabla(columnas_, nombreDelSentido_, filas, max_,
                 grupos_.size() <= 10 ? nullptr
                                      : enlace(todas_ ? QStringLiteral("Ver sólo las primeras 10")
                                                      : QStringLiteral("Ver las ") + QString::number(grupos_.size())
                                                            + QStringLiteral(" categorías"),
                                               [this] { alternarTodas(); }));
}
