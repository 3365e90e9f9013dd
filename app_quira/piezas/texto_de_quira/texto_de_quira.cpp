#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"

#include "app_quira/pantallas/compendio/resultado.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/piezas/texto_de_quira/objetos_en_linea.h"
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"
#include "app_quira/tema/tema.h"
#include "app_quira/texto/citas.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using lo_leido::Destino;
using marcado::Clase;
using marcado::TrozoDeQuira;

// One block as it was read: what it shows.
struct TextoDeQuira::Pintado
{
    TrozoDeQuira trozo;
    QHash<QString, int> inicio;
    bool cursor = false;
    bool ultimo = false;

    bool igual(const Pintado &otro) const
    {
        return cursor == otro.cursor && ultimo == otro.ultimo && inicio == otro.inicio && trozo == otro.trozo;
    }
};

// Consecutive blocks shown in one view, and the build it came from (0: out of date).
struct TextoDeQuira::Tramo
{
    QList<Pintado> pintados;
    qsizetype largo = 0; // the characters of its blocks
    BloqueDeTexto *vista = nullptr;
    quint64 vuelta = 0;
    bool resto = false; // past the slice read: kept as the last build showed it

    Clase ultima() const { return pintados.last().trozo.clase; }
    bool igual(const Tramo &otro) const
    {
        return pintados.size() == otro.pintados.size()
               && std::equal(pintados.begin(), pintados.end(), otro.pintados.begin(),
                             [](const Pintado &a, const Pintado &b) { return a.igual(b); });
    }
};

namespace {

const tabla::Sentido kSentido = resultado::sentidoDeLaCelda;

// A run of headings, paragraphs and lists closes once it holds this many characters:
// a view written again while the answer grows, or laid out again at a new width,
// costs no more than that however long the answer.
constexpr qsizetype kLargoDelTramo = 4000;
// The characters built, and those read for the first time, in one turn of the loop;
// the rest waits for the next turns.
constexpr qsizetype kLargoPorVuelta = 10000;
constexpr qsizetype kLeidoPorVuelta = 30000;

// A quote (its bar and margins) and a table are views of their own.
bool aparte(Clase clase)
{
    return clase == Clase::cita || clase == Clase::tabla;
}

qsizetype largoDe(const TrozoDeQuira &t)
{
    qsizetype r = 0;
    for (const Tira &l : t.lineas)
        r += l.size();
    for (const QList<Tira> &fila : t.filas)
        for (const Tira &celda : fila)
            r += celda.size();
    return r;
}

int huecoDebajo(Clase clase)
{
    switch (clase) {
    case Clase::parrafo: return 14;
    case Clase::titulo: return 10;
    default: return 16;
    }
}

QString huella(const Destino &d)
{
    const auto o = [](const std::optional<QString> &s) { return s.value_or(QStringLiteral("\x1e")); };
    const auto n = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("\x1e"); };
    return QStringList{d.clave, d.tipo, d.rotulo, o(d.norma), o(d.numero), n(d.idArticulo), o(d.nombreDeLaNorma),
                       n(d.idConsulta), n(d.idActuacion), o(d.causa)}
        .join(u'\x1f');
}

QString huella(const EnlaceComprobado &e)
{
    const auto o = [](const std::optional<QString> &s) { return s.value_or(QStringLiteral("\x1e")); };
    QStringList r{e.cita(), e.tipo(), o(e.norma()), o(e.numero()), o(e.causa()),
                  e.idConsulta() ? QString::number(*e.idConsulta()) : QString()};
    for (const PosicionDeCita &p : e.posiciones())
        r.append(QString::number(p.inicio) + u'-' + QString::number(p.fin));
    return r.join(u'\x1f');
}

void parrafo(Escritura &e, const Tira &texto, const Estilo &estilo, std::optional<CuentaDeCitas> &cuenta,
             qreal arriba = 0)
{
    QTextBlockFormat b = Escritura::parrafo(estilo);
    b.setTopMargin(arriba);
    e.cursor().setBlockFormat(b);
    e.enLinea(texto, estilo, cuenta);
}

} // namespace

TextoDeQuira::TextoDeQuira(QWidget *parent)
    : QWidget(parent), columna_(new QVBoxLayout(this)), siguiente_(new QTimer(this))
{
    columna_->setContentsMargins(0, 0, 0, 0);
    columna_->setSpacing(0);
    siguiente_->setSingleShot(true);
    siguiente_->setInterval(0);
    connect(siguiente_, &QTimer::timeout, this, [this] { porLeer_ ? construir(false) : seguir(); });
    connect(&Tema::actual(), &Tema::cambio, this, [this] { construir(true); });
}

TextoDeQuira::~TextoDeQuira() = default;

QList<BloqueDeTexto *> TextoDeQuira::bloques() const
{
    QList<BloqueDeTexto *> r;
    for (const Tramo &t : tramos_)
        if (t.vista)
            r.append(t.vista);
    return r;
}

bool TextoDeQuira::pendiente() const
{
    return siguiente_->isActive();
}

void TextoDeQuira::poner(const Entrada &entrada)
{
    const bool comprobar = tramos_.isEmpty() || entrada.incompleta != entrada_.incompleta
                           || entrada.norma != entrada_.norma || entrada.texto != entrada_.texto;
    entrada_ = entrada;
    construir(false);
    if (comprobar)
        Errores::avisar([](TextoDeQuira *yo) -> QCoro::Task<> {
            Vigia<TextoDeQuira> vigia(yo);
            const auto norma = yo->entrada_.norma;
            if (yo->entrada_.incompleta || !norma || yo->entrada_.enlaces)
                co_return;
            QStringList pendientes;
            for (const QString &n : citas::numerosSinDestino(yo->entrada_.texto, yo->entrada_.destinos))
                if (!LoQueSeSabe::existe(*norma, n))
                    pendientes.append(n);
            if (pendientes.isEmpty())
                co_return;
            co_await LoQueSeSabe::comprobar(*norma, pendientes);
            if (vigia)
                yo->construir(true);
        }(this));
}

void TextoDeQuira::construir(bool todo)
{
    const Entrada &e = entrada_;
    const QString texto = e.incompleta ? marcado::sinMarcaAbierta(marcado::valido(e.texto)) : marcado::valido(e.texto);
    // A long stretch the reader has not met yet is read a slice a turn, each up to a
    // blank line: the blocks before one are those the whole text gives. Verified
    // citations are counted over the whole answer, which is read at once.
    const bool comprobada = !e.incompleta && e.enlaces;
    const qsizetype conocido =
        std::mismatch(texto.cbegin(), texto.cend(), leido_.cbegin(), leido_.cend()).first - texto.cbegin();
    qsizetype hasta = texto.size();
    if (!comprobada && hasta - conocido > kLeidoPorVuelta) {
        const qsizetype blanca = texto.indexOf(QStringLiteral("\n\n"), conocido + kLeidoPorVuelta);
        if (blanca >= 0)
            hasta = blanca + 2;
    }
    leido_ = texto.left(hasta);
    porLeer_ = hasta < texto.size();
    const QList<TrozoDeQuira> trozos = lector_.leer(leido_);

    ContextoDeQuira contexto{.colores = Colores::de(), .sinEnlaces = e.incompleta};
    contexto.destinos = citas::destinosDeLaConstruccion(e.destinos, e.norma, e.incompleta, e.texto,
                                                         &LoQueSeSabe::existe);
    QList<QHash<QString, int>> inicios(trozos.size());
    if (comprobada) {
        contexto.comprobado =
            std::make_shared<LoComprobado>(texto, *e.enlaces, citas::loQueSeCuenta(trozos, kSentido));
        inicios = citas::iniciosDeLosTrozos(trozos, *contexto.comprobado, kSentido);
    }

    // What every block shares: another one (targets, mode, theme) builds them all again.
    QStringList modo{e.incompleta ? QStringLiteral("i") : QStringLiteral("c"), contexto.colores.textoFuerte.name(),
                     contexto.colores.acento.name(), contexto.colores.fondo.name()};
    for (const Destino &d : contexto.destinos)
        modo.append(huella(d));
    if (contexto.comprobado) {
        modo.append(texto);
        for (const EnlaceComprobado &x : *e.enlaces)
            modo.append(huella(x));
    }
    const QString nuevoModo = modo.join(u'\x1d');
    if (todo || nuevoModo != modo_)
        ++vuelta_; // every view built before is out of date
    modo_ = nuevoModo;

    QList<Pintado> pintados;
    pintados.reserve(trozos.size() + 1);
    for (qsizetype i = 0; i < trozos.size(); ++i)
        pintados.append({trozos.at(i), inicios.at(i), e.cursor && !porLeer_ && i == trozos.size() - 1,
                         i == trozos.size() - 1});
    if (trozos.isEmpty() && e.cursor && !porLeer_)
        pintados.append({.cursor = true, .ultimo = true});

    QList<Tramo> nuevos;
    for (Pintado &p : pintados) {
        if (nuevos.isEmpty() || aparte(p.trozo.clase) || aparte(nuevos.last().ultima())
            || nuevos.last().largo >= kLargoDelTramo)
            nuevos.append(Tramo{});
        nuevos.last().largo += largoDe(p.trozo);
        nuevos.last().pintados.append(std::move(p));
    }

    // A view stays where it was; it is up to date when it shows the same blocks from
    // this build. Past a slice still to read, the views of the last build stay shown
    // until the reading reaches them; the views left over go.
    for (qsizetype i = 0; i < nuevos.size() && i < tramos_.size(); ++i) {
        Tramo &n = nuevos[i];
        n.vista = std::exchange(tramos_[i].vista, nullptr);
        n.vuelta = tramos_.at(i).vuelta == vuelta_ && tramos_.at(i).igual(n) ? vuelta_ : 0;
    }
    for (qsizetype i = nuevos.size(); porLeer_ && i < tramos_.size(); ++i) {
        nuevos.append(std::exchange(tramos_[i], {}));
        nuevos.last().resto = true;
    }
    for (const Tramo &viejo : std::as_const(tramos_))
        if (viejo.vista)
            quitar(viejo.vista);
    tramos_ = std::move(nuevos);
    contexto_ = std::move(contexto);
    seguir();
}

void TextoDeQuira::seguir()
{
    // The views out of date are built again in order, as many as one turn takes. Past
    // that a view of the last build stays shown until its turn comes.
    qsizetype queda = kLargoPorVuelta;
    bool falta = false;
    for (Tramo &t : tramos_) {
        if (t.vuelta == vuelta_ || t.resto)
            continue;
        if (queda <= 0) {
            falta = true;
            continue;
        }
        BloqueDeTexto *antes = t.vista;
        t.vista = pintar(t, contexto_, antes);
        t.vuelta = vuelta_;
        queda -= t.largo;
        if (antes && antes != t.vista)
            quitar(antes);
    }
    // The column keeps the items of the views in place; the rest goes in again, in
    // order, each view with the gap of its last block below (none below the last).
    // A view not built yet, and the ones after it, wait for their turn.
    const auto enSuSitio = [&](qsizetype i) {
        const QLayoutItem *item = columna_->itemAt(int(2 * i));
        if (i >= tramos_.size() || !tramos_.at(i).vista || !item || item->widget() != tramos_.at(i).vista)
            return false;
        QLayoutItem *hueco = i > 0 ? columna_->itemAt(int(2 * i - 1)) : nullptr;
        return i == 0
               || (hueco->spacerItem()
                   && hueco->spacerItem()->sizeHint().height() == huecoDebajo(tramos_.at(i - 1).ultima()));
    };
    qsizetype quedan = 0;
    while (enSuSitio(quedan))
        ++quedan;
    while (columna_->count() > qMax<qsizetype>(0, 2 * quedan - 1))
        delete columna_->takeAt(columna_->count() - 1);
    for (qsizetype i = quedan; i < tramos_.size() && tramos_.at(i).vista; ++i) {
        if (i > 0)
            columna_->addSpacing(huecoDebajo(tramos_.at(i - 1).ultima()));
        columna_->addWidget(tramos_.at(i).vista);
    }
    if (falta || porLeer_)
        siguiente_->start();
    else
        siguiente_->stop();
}

void TextoDeQuira::quitar(BloqueDeTexto *vista)
{
    vista->hide(); // gone from the column now, deleted once the loop is back
    vista->deleteLater();
}

BloqueDeTexto *TextoDeQuira::pintar(const Tramo &tramo, ContextoDeQuira contexto, BloqueDeTexto *antes)
{
    const TrozoDeQuira &primero = tramo.pintados.first().trozo;
    contexto.inicio = tramo.pintados.first().inicio;
    BloqueDeTexto *vista = nullptr;
    if (primero.clase == Clase::tabla) {
        vista = new TablaDeQuira(primero.filas, contexto, 0, {}, this);
    } else {
        // The run being written is written again in its own view, as a rebuild would.
        const bool sirve = antes && !qobject_cast<TablaDeQuira *>(antes);
        vista = sirve ? antes : new BloqueDeTexto(BloqueDeTexto::Ancho::delBloque, this);
        if (sirve) {
            vista->document()->clear();
            vista->setMargenes(QMargins());
            vista->setBarra(std::nullopt, 0);
        }
        Escritura e(QTextCursor(vista->document()), contexto);
        // One edit: the view lays its document out once, when it is written.
        e.cursor().beginEditBlock();
        for (qsizetype j = 0; j < tramo.pintados.size(); ++j) {
            const TrozoDeQuira &t = tramo.pintados.at(j).trozo;
            // Each block counts the verified citations from its own start, and stands
            // below the one before as far as its own view would.
            contexto.inicio = tramo.pintados.at(j).inicio;
            std::optional<CuentaDeCitas> cuenta = contexto.nueva();
            const qreal arriba = j > 0 ? huecoDebajo(tramo.pintados.at(j - 1).trozo.clase) : 0;
            if (j > 0)
                e.cursor().insertBlock();
            switch (t.clase) {
            case Clase::parrafo:
                parrafo(e, Tira::unir(t.lineas, QStringLiteral("\n")),
                        Letra::manrope(15, {.alto = 1.75, .color = &Colores::textoSegundo}), cuenta, arriba);
                break;
            case Clase::titulo:
                parrafo(e, t.lineas.value(0),
                        Letra::manrope(14, {.alto = 1.5, .color = &Colores::textoFuerte, .peso = 700}), cuenta, arriba);
                break;
            case Clase::lista: {
                const Estilo marca = Letra::mono(13, {.alto = 1.9, .color = &Colores::acento, .peso = 700});
                const Estilo texto = Letra::manrope(14.5, {.alto = 1.7, .color = &Colores::textoSegundo});
                QStringList marcas;
                qreal ancho = 0;
                for (qsizetype i = 0; i < t.lineas.size(); ++i) {
                    marcas.append(t.ordenada ? t.numeros.value(i) + u'.' : QStringLiteral("•"));
                    ancho = qMax(ancho, QFontMetricsF(marca.fuente).horizontalAdvance(marcas.last()));
                }
                const qreal sangria = ancho + 12;
                for (qsizetype i = 0; i < t.lineas.size(); ++i) {
                    if (i > 0)
                        e.cursor().insertBlock();
                    QTextBlockFormat b = Escritura::parrafo(texto);
                    b.setTopMargin(i > 0 ? 10 : arriba);
                    b.setLeftMargin(sangria);
                    b.setTextIndent(-sangria);
                    b.setTabPositions({QTextOption::Tab(sangria, QTextOption::LeftTab)});
                    e.cursor().setBlockFormat(b);
                    e.texto(marcas.at(i) + u'\t', Escritura::formato(marca, contexto.colores));
                    e.enLinea(t.lineas.at(i), texto, cuenta);
                }
                break;
            }
            case Clase::cita: {
                vista->setMargenes(QMargins(16, 3, 0, 3));
                vista->setBarra(Tinta(magentaDeMarca), 3);
                Estilo estilo = Letra::manrope(14, {.alto = 1.7, .color = &Colores::textoFuerte});
                estilo.fuente.setItalic(true);
                // Whatever the quoted lines hold, each inner block shows as one text.
                const auto dentro = marcado::trozos(t.lineas);
                for (qsizetype i = 0; i < dentro.size(); ++i) {
                    if (i > 0)
                        e.cursor().insertBlock();
                    parrafo(e, Tira::unir(dentro.at(i).lineas, QStringLiteral("\n")), estilo, cuenta, i > 0 ? 6 : 0);
                }
                break;
            }
            case Clase::tabla:
                break;
            }
        }
        if (tramo.pintados.last().cursor) {
            e.cursor().movePosition(QTextCursor::End);
            objetos_en_linea::cursor(e.cursor());
        }
        e.cursor().endEditBlock();
        vista->cambiado(e.destinos());
    }
    if (vista != antes)
        connect(vista, &BloqueDeTexto::abrir, this, &TextoDeQuira::abrir);
    return vista;
}
