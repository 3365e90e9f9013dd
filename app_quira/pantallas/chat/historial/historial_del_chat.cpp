/*
 * Builds the chat screen's side panel and turns a list of conversations into grouped, ordered
 * entries for a list that builds its widgets on demand. poner() stores the list and the open id,
 * then calls mostrarLista(). mostrarLista() asks historial::grupos for groups, flattens them into
 * entradas_ with one key per entry, updates the rows already built, and hands the keys and the
 * factory hacer() to ListaPorTandas. The order and grouping are read from Preferencias in the
 * constructor and written back on each choice. The choice menu is rebuilt from scratch whenever it
 * opens or changes.
 */
#include "app_quira/pantallas/chat/historial/historial_del_chat.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/historial/fila_de_conversacion.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/preferencias.h"

#include <QPainter>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

// These are the preference keys. The stored values are historial::nombre's strings, read back
// through ordenDe and agrupadoDe.
const QString kClaveDeOrden = QStringLiteral("quira.chat.orden");
const QString kClaveDeAgrupado = QStringLiteral("quira.chat.agrupado");
// The room between rows, and the height of a row not built yet.
constexpr int kEntreFilas = 2;
// 38 matches the height FilaDeConversacion gives its line.
constexpr double kAltoDeFila = 38;

// The room above a heading is 8 for the first group and 12 for the rest. The same number goes into
// the heading's top margin, its list key and encabezados().
int arriba(const historial::GrupoDelHistorial &g)
{
    return g.primero ? 8 : 12;
}

// A group heading: upper case, monospaced and muted, a pin before "Fijadas"; 8 above
// the first heading and 12 above the others.
QWidget *encabezado(const historial::GrupoDelHistorial &g)
{
    auto *w = new QWidget;
    auto *fila = capas::fila(w, 5);
    fila->setContentsMargins(10, arriba(g), 10, 4);
    if (g.chincheta)
        fila->addWidget(Svg::icono(icono::chinchetaLlena, &Colores::textoApagado, 11), 0, Qt::AlignVCenter);
    fila->addWidget(new TextoAcotado(g.titulo.toUpper(),
                                     Letra::mono(10.5, {.color = &Colores::textoApagado, .em = 0.08, .peso = 700}), 1),
                    1, Qt::AlignVCenter);
    // The accessible name keeps the title as given; only the shown text is upper case.
    w->setAccessibleName(g.titulo);
    return w;
}

// A choice in the order or grouping menu, with a check mark when it is the current one.
Pulsable *opcionElegible(const QString &texto, bool elegida, std::function<void()> alPulsar)
{
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 8);
    fila->setContentsMargins(10, 0, 10, 0);
    auto *marca = Svg::icono(icono::visto, &Colores::acento, 14);
    // The mark and an empty 14×14 box show one at a time, so every choice's text starts at the
    // same x, checked or not.
    marca->setVisible(elegida);
    auto *hueco = new QWidget;
    hueco->setFixedSize(14, 14);
    hueco->setVisible(!elegida);
    fila->addWidget(marca, 0, Qt::AlignVCenter);
    fila->addWidget(hueco, 0, Qt::AlignVCenter);
    fila->addWidget(new TextoAcotado(texto,
                                     Letra::manrope(13, {.color = elegida ? Tinta(&Colores::textoFuerte)
                                                                          : Tinta(&Colores::textoCuerpo),
                                                         .peso = elegida ? 700 : 500}),
                                     1),
                    1, Qt::AlignVCenter);
    auto *p = new Pulsable(contenido, std::move(alPulsar), QString(), 34);
    p->setMarcado(elegida);
    return p;
}

// The sort and grouping buttons: an icon, the value and a down chevron.
Pulsable *botonDeEleccion(const QString &dibujo, TextoAcotado *valor, const QString &etiqueta,
                          std::function<void()> alPulsar)
{
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 4);
    fila->addWidget(Svg::icono(dibujo, &Colores::textoApagado, 13), 0, Qt::AlignVCenter);
    fila->addWidget(valor, 1, Qt::AlignVCenter);
    fila->addWidget(Svg::icono(icono::chevronAbajo, &Colores::textoApagado, 11), 0, Qt::AlignVCenter);
    auto *caja = new Caja(contenido, &Colores::superficie, Tinta(&Colores::borde), 8, QMargins(7, 6, 5, 6));
    return new Pulsable(caja, std::move(alPulsar), etiqueta, 34);
}

// The first character (grapheme) of the name in upper case, "?" for no name.
QString inicial(const QString &nombre)
{
    if (nombre.isEmpty())
        return QStringLiteral("?");
    // Grapheme bounds keep a base letter and its combining marks together. For example, an E
    // followed by a combining accent yields both code units, upper-cased.
    QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, nombre);
    const qsizetype fin = f.toNextBoundary();
    // toNextBoundary gives -1 when no boundary is found; a single code unit is used then.
    return nombre.left(fin > 0 ? fin : 1).toUpper();
}

// The bar at the foot, with its dividing line above.
class BarraDeCuenta : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Only the 1-pixel line at the top is painted; the rest is the account row.
        p.fillRect(QRectF(0, 0, width(), 1), Colores::de().linea);
    }
};

} // namespace

HistorialDelChat::HistorialDelChat(Chat chat, const QString &nombre, QWidget *parent)
    : QWidget(parent), chat_(chat)
{
    // The remembered choice is read before the buttons are built, so the first mostrarBotones
    // shows it.
    recordar();

    // "Nueva consulta".
    auto *contenidoNueva = new QWidget;
    auto *filaNueva = capas::fila(contenidoNueva, 7);
    filaNueva->addWidget(Svg::icono(icono::mas, tintaOscura, 16), 0, Qt::AlignVCenter);
    filaNueva->addWidget(new TextoAcotado(QStringLiteral("Nueva consulta"),
                                          Letra::manrope(13.5, {.color = tintaOscura, .peso = 700}), 1),
                         1, Qt::AlignVCenter);
    auto *nueva = new Pulsable(new Caja(contenidoNueva, magentaDeMarca, std::nullopt, 10, QMargins(12, 9, 12, 9)),
                               [this] { emit this->nueva(); }, QString(), 40);

    valorDeOrden_ = new TextoAcotado(QString(), Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600}), 1);
    botonDeOrden_ = botonDeEleccion(icono::lineas, valorDeOrden_, QStringLiteral("Ordenar por"),
                                    [this] { abrirMenu(Menu::orden); });
    valorDeAgrupar_ = new TextoAcotado(QString(), Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600}), 1);
    botonDeAgrupar_ = botonDeEleccion(icono::cajasApiladas, valorDeAgrupar_, QStringLiteral("Agrupar por"),
                                      [this] { abrirMenu(Menu::agrupado); });
    auto *botones = new QWidget;
    auto *filaDeBotones = capas::fila(botones, 6);
    filaDeBotones->addWidget(botonDeOrden_, 1);
    filaDeBotones->addWidget(botonDeAgrupar_, 1);

    auto *opciones = new QWidget;
    opciones_ = capas::columna(opciones);
    // The menu box always exists. mostrarMenu fills opciones_ and shows or hides the box.
    menu_ = new Caja(opciones, &Colores::superficieElevada, Tinta(&Colores::borde), 10, QMargins(0, 4, 0, 4));

    lista_ = new ListaPorTandas(kEntreFilas, kAltoDeFila);

    auto *nota = new TextoAcotado(QStringLiteral("Una conversación sin actividad se borra sola a los 30 días."),
                                  Letra::manrope(11.5, {.color = &Colores::textoApagado}));
    nota->setContentsMargins(10, 10, 10, 0);

    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido, 8);
    columna->setContentsMargins(8, 12, 8, 20);
    columna->addWidget(nueva);
    columna->addWidget(botones);
    columna->addWidget(menu_);
    columna->addWidget(lista_);
    columna->addWidget(nota);
    columna->addStretch(1);
    auto *vista = new QScrollArea;
    vista_de_pagina::preparar(vista, contenido);
    auto *conIrArriba = new ConIrArriba(vista, 10.6);

    // The account row.
    auto *circulo = new TextoAcotado(inicial(nombre), Letra::manrope(12, {.color = tintaOscura, .peso = 800}), 1);
    circulo->setAlineacion(Qt::AlignCenter);
    auto *disco = new Caja(circulo, violetaDeMarca, std::nullopt, 100, QMargins(0, 4, 0, 4));
    disco->setFixedSize(28, 28);
    auto *contenidoCuenta = new QWidget;
    auto *filaCuenta = capas::fila(contenidoCuenta, 9);
    filaCuenta->setContentsMargins(12, 0, 12, 0);
    filaCuenta->addWidget(disco, 0, Qt::AlignVCenter);
    filaCuenta->addWidget(new TextoAcotado(nombre, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600}), 1),
                          1, Qt::AlignVCenter);
    auto *cuenta = new Pulsable(contenidoCuenta, [this] { emit miCuenta(); }, QStringLiteral("Mi cuenta"), 48);
    auto *barra = new BarraDeCuenta;
    capas::columna(barra)->addWidget(cuenta);
    barra->layout()->setContentsMargins(0, 4, 0, 4);

    auto *capa = capas::columna(this);
    capa->addWidget(conIrArriba, 1);
    capa->addWidget(barra);

    // These calls fill the two button values and hide the menu, since menuAbierto_ starts at
    // ninguno. The list stays empty until poner().
    mostrarBotones();
    mostrarMenu();
}

void HistorialDelChat::recordar()
{
    // Any failure reading preferences is only logged and leaves the defaults. An unknown stored
    // name keeps the current value through value_or.
    try {
        Preferencias &p = Preferencias::actuales();
        const std::optional<QVariant> orden = p.leer(kClaveDeOrden);
        const std::optional<QVariant> agrupado = p.leer(kClaveDeAgrupado);
        if (orden)
            orden_ = historial::ordenDe(orden->toString()).value_or(orden_);
        if (agrupado)
            agrupado_ = historial::agrupadoDe(agrupado->toString()).value_or(agrupado_);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void HistorialDelChat::guardar(const QString &clave, const QString &valor)
{
    // A failed write is only logged; the choice still holds on screen.
    try {
        Preferencias::actuales().escribir(clave, valor);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void HistorialDelChat::poner(const QList<ChatConversacion> &conversaciones, std::optional<qint64> idActual)
{
    conversaciones_ = conversaciones;
    idActual_ = idActual;
    mostrarLista();
}

void HistorialDelChat::abrirMenu(Menu menu)
{
    // Pressing the button of the open menu closes it; pressing the other button switches to its
    // menu. For example, with orden open, Agrupar por opens agrupado.
    menuAbierto_ = menuAbierto_ == menu ? Menu::ninguno : menu;
    mostrarMenu();
}

void HistorialDelChat::elegirOrden(historial::Orden orden)
{
    orden_ = orden;
    menuAbierto_ = Menu::ninguno;
    mostrarBotones();
    mostrarMenu();
    mostrarLista();
    // The choice is saved last, after the panel already shows the new order.
    guardar(kClaveDeOrden, historial::nombre(orden));
}

void HistorialDelChat::elegirAgrupado(historial::Agrupado agrupado)
{
    agrupado_ = agrupado;
    menuAbierto_ = Menu::ninguno;
    mostrarBotones();
    mostrarMenu();
    mostrarLista();
    guardar(kClaveDeAgrupado, historial::nombre(agrupado));
}

void HistorialDelChat::mostrarBotones()
{
    valorDeOrden_->setTexto(historial::corto(historial::etiqueta(orden_)));
    valorDeAgrupar_->setTexto(historial::etiqueta(agrupado_));
}

void HistorialDelChat::mostrarMenu()
{
    // Every old choice is deleted, widget and layout item, before the new ones go in. takeAt
    // returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = opciones_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (menuAbierto_ == Menu::orden)
        for (historial::Orden o : historial::kOrdenes)
            opciones_->addWidget(opcionElegible(historial::etiqueta(o), o == orden_, [this, o] { elegirOrden(o); }));
    else if (menuAbierto_ == Menu::agrupado)
        for (historial::Agrupado a : historial::kAgrupados)
            opciones_->addWidget(opcionElegible(historial::etiqueta(a), a == agrupado_, [this, a] { elegirAgrupado(a); }));
    menu_->setVisible(menuAbierto_ != Menu::ninguno);
    // The choices are new widgets, made after the rest of the window.
    foco::trasDe(this, this);
}

void HistorialDelChat::mostrarLista()
{
    grupos_ = historial::grupos(conversaciones_, orden_, agrupado_);
    entradas_.clear();
    posiciones_.clear();
    QStringList claves;
    for (qsizetype g = 0; g < grupos_.size(); ++g) {
        const historial::GrupoDelHistorial &grupo = grupos_.at(g);
        // A heading with less room above it is another heading.
        if (!grupo.titulo.isEmpty()) {
            entradas_.append({g, -1});
            // For example, a later heading "Hoy" is keyed g12Hoy, but g8Hoy when it is the first
            // group.
            claves.append(QStringLiteral("g%1%2").arg(arriba(grupo)).arg(grupo.titulo));
        }
        for (qsizetype i = 0; i < grupo.filas.size(); ++i) {
            const qint64 id = grupo.filas.at(i).idConversacion();
            // The row's index in entradas_ is its size before the append.
            posiciones_.insert(id, entradas_.size());
            entradas_.append({g, i});
            // A row's key is c plus its id, for example c42, so it keeps its key when it moves
            // between groups.
            claves.append(QStringLiteral("c%1").arg(id));
        }
    }
    // The rows kept show their conversation as it is now; one no longer in the list
    // waits aside, hidden, and goes in time.
    for (QWidget *w : lista_->guardadas()) {
        // Headings among the kept widgets are skipped.
        auto *f = qobject_cast<FilaDeConversacion *>(w);
        if (!f)
            continue;
        const qint64 id = f->conversacion().idConversacion();
        // Only rows still in the list are updated, with their new data and whether they are the
        // open one.
        if (const auto p = posiciones_.constFind(id); p != posiciones_.cend()) {
            const auto [g, i] = entradas_.at(*p);
            f->poner(grupos_.at(g).filas.at(i), idActual_ == id);
        }
    }
    // The factory reads entradas_ and grupos_ when it runs, possibly after this returns. Both are
    // rebuilt only here.
    lista_->poner(claves, [this](qsizetype indice) { return hacer(indice); });
}

QWidget *HistorialDelChat::hacer(qsizetype indice)
{
    // An i below zero marks a heading.
    const auto [g, i] = entradas_.at(indice);
    const historial::GrupoDelHistorial &grupo = grupos_.at(g);
    if (i < 0)
        return encabezado(grupo);
    const ChatConversacion &c = grupo.filas.at(i);
    // A fresh row's signals are wired to the panel's signals of the same name, which pass them on.
    auto *f = new FilaDeConversacion(chat_, c, idActual_ == c.idConversacion());
    connect(f, &FilaDeConversacion::abrir, this, &HistorialDelChat::abrir);
    connect(f, &FilaDeConversacion::refrescar, this, &HistorialDelChat::refrescar);
    connect(f, &FilaDeConversacion::borrada, this, &HistorialDelChat::borrada);
    return f;
}

FilaDeConversacion *HistorialDelChat::fila(qint64 idConversacion) const
{
    const auto p = posiciones_.constFind(idConversacion);
    // The static_cast relies on posiciones_ recording only row entries, never headings.
    return p != posiciones_.cend() ? static_cast<FilaDeConversacion *>(lista_->fila(*p)) : nullptr;
}

QList<std::pair<QString, int>> HistorialDelChat::encabezados() const
{
    QList<std::pair<QString, int>> r;
    // Only groups with a title have a heading, the same test mostrarLista uses.
    for (const historial::GrupoDelHistorial &g : grupos_)
        if (!g.titulo.isEmpty())
            r.append({g.titulo, arriba(g)});
    return r;
}
