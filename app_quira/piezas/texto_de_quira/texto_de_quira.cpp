#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"

#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/piezas/texto_de_quira/objetos_en_linea.h"
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/tema/tema.h"
#include "app_quira/texto/citas.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QCryptographicHash>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using lo_leido::Destino;
using marcado::Clase;
using marcado::TrozoDeQuira;

// One block of the text read: where its run stands, its place among the run's blocks,
// and what the views are laid out from. A few bytes, however long the block.
struct TextoDeQuira::Resumen
{
    int corrida = 0;
    int fin = 0; // the run's
    int indice = 0;
    int largo = 0; // its characters
    Clase clase = Clase::parrafo;
    bool sigue = false;   // the rest of a long paragraph
    bool cerrada = false; // the run's

    bool operator==(const Resumen &) const = default;
};

// Consecutive blocks shown in one view, the gap above it and the key of its row.
struct TextoDeQuira::Tramo
{
    qsizetype primero = 0;
    qsizetype cuantos = 0;
    qsizetype largo = 0; // the characters of its blocks
    Clase ultima = Clase::parrafo;
    bool cursor = false;
    int hueco = 0;
    QString clave;
};

namespace {

const tabla::Sentido kSentido = resultado::sentidoDeLaCelda;

// A run of headings, paragraphs and lists closes once it holds this many characters:
// a view written again while the answer grows, or laid out again at a new width,
// costs no more than that however long the answer. A paragraph longer than twice
// that is read in parts at least that long, each a view of its own, right below the
// one before: a long paragraph costs no more than many short ones.
constexpr qsizetype kLargoDelTramo = 4000;
// The characters read for the first time in one turn of the loop; the rest waits for
// the next turns.
constexpr qsizetype kLeidoPorVuelta = 30000;
// Views kept aside, hidden, once out of reach: each holds a few thousand characters.
constexpr qsizetype kApartados = 2;
// An answer up to this long has all its views built, near the view or not, so that a
// screen reader reads it whole wherever it stands in the chat; a longer one only those
// near the view.
constexpr qsizetype kEntera = 60000;
// A view not laid out yet is guessed from its characters, each block taking a line of
// its own: about a third of a pixel a character, until views are measured.
constexpr int kLineaDelBloque = 80;
constexpr double kAltoPorCaracter = 0.35;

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

// The view a row of the list holds, below its gap.
BloqueDeTexto *vistaDe(QWidget *fila)
{
    return static_cast<BloqueDeTexto *>(fila->layout()->itemAt(0)->widget());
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

QList<marcado::Corrida> corridas(const QString &texto, qsizetype desde, qsizetype hasta)
{
    QList<marcado::Corrida> r = marcado::corridas(texto, desde, hasta);
    for (marcado::Corrida &c : r)
        c.trozos = marcado::enPartes(std::move(c.trozos), kLargoDelTramo);
    return r;
}

} // namespace

TextoDeQuira::TextoDeQuira(QWidget *parent)
    : QWidget(parent), lista_(new ListaPorTandas(0, kAltoPorCaracter)), siguiente_(new QTimer(this))
{
    auto *columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(lista_);
    lista_->setApartadas(kApartados);
    siguiente_->setSingleShot(true);
    siguiente_->setInterval(0);
    connect(siguiente_, &QTimer::timeout, this, [this] { construir(false); });
    connect(&Tema::actual(), &Tema::cambio, this, [this] { construir(true); });
}

TextoDeQuira::~TextoDeQuira() = default;

QList<BloqueDeTexto *> TextoDeQuira::bloques() const
{
    QList<BloqueDeTexto *> r;
    for (QWidget *f : lista_->construidas())
        r.append(vistaDe(f));
    return r;
}

bool TextoDeQuira::pendiente() const
{
    return siguiente_->isActive() || !lista_->colocada();
}

void TextoDeQuira::poner(const Entrada &entrada)
{
    const bool comprobar = modo_.isEmpty() || entrada.incompleta != entrada_.incompleta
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
    const QString texto = e.incompleta ? marcado::aMedioEscribir(e.texto) : marcado::valido(e.texto);
    // Verified citations are counted over the whole answer, which is read at once.
    // Otherwise the runs closed before the first change keep their blocks, and a long
    // stretch not read yet is read a slice a turn, each up to a blank line.
    const bool comprobada = !e.incompleta && e.enlaces;
    const qsizetype conocido =
        std::mismatch(texto.cbegin(), texto.cend(), leido_.cbegin(), leido_.cbegin() + hasta_).first - texto.cbegin();
    qsizetype quedan = 0;
    while (!comprobada && quedan < resumenes_.size() && resumenes_.at(quedan).cerrada
           && resumenes_.at(quedan).fin <= conocido)
        ++quedan;
    const qsizetype desde = quedan > 0 ? resumenes_.at(quedan - 1).fin : 0;
    hasta_ = texto.size();
    if (!comprobada && hasta_ - desde > kLeidoPorVuelta) {
        const qsizetype blanca = texto.indexOf(QStringLiteral("\n\n"), desde + kLeidoPorVuelta);
        if (blanca >= 0)
            hasta_ = blanca + 2;
    }
    // The text is kept whole, shared with the answer's; only what is read of it counts.
    leido_ = texto;
    const bool porLeer = hasta_ < texto.size();
    const QList<Resumen> antes = resumenes_;
    resumenes_.resize(quedan);
    QList<TrozoDeQuira> trozos; // verified mode: every block, to count the citations
    for (marcado::Corrida &c : corridas(leido_, desde, hasta_)) {
        for (qsizetype j = 0; j < c.trozos.size(); ++j)
            resumenes_.append({int(c.inicio), int(c.fin), int(j), int(largoDe(c.trozos.at(j))), c.trozos.at(j).clase,
                               c.trozos.at(j).sigue, c.cerrada});
        if (comprobada)
            trozos += std::move(c.trozos);
    }

    ContextoDeQuira contexto{.colores = Colores::de(), .sinEnlaces = e.incompleta};
    contexto.destinos = citas::destinosDeLaConstruccion(e.destinos, e.norma, e.incompleta, e.texto,
                                                         &LoQueSeSabe::existe);
    inicios_.clear();
    if (comprobada) {
        contexto.comprobado =
            std::make_shared<LoComprobado>(texto, *e.enlaces, citas::loQueSeCuenta(trozos, kSentido));
        inicios_ = citas::iniciosDeLosTrozos(trozos, *contexto.comprobado, kSentido);
    }

    // What every view shares: another one (targets, mode, theme) builds them all again.
    QStringList modo{e.incompleta ? QStringLiteral("i") : QStringLiteral("c"), contexto.colores.textoFuerte.name(),
                     contexto.colores.acento.name(), contexto.colores.fondo.name()};
    for (const Destino &d : contexto.destinos)
        modo.append(huella(d));
    if (contexto.comprobado) {
        modo.append(texto);
        for (const EnlaceComprobado &x : *e.enlaces)
            modo.append(huella(x));
    }
    const QByteArray nuevoModo = QCryptographicHash::hash(modo.join(u'\x1d').toUtf8(), QCryptographicHash::Sha1);
    const bool mismoModo = !todo && nuevoModo == modo_;
    modo_ = nuevoModo;
    contexto_ = std::move(contexto);

    // The part of a paragraph before another fills a view: the next part starts one of
    // its own, with no gap above it.
    QList<Tramo> nuevos;
    for (qsizetype b = 0; b < resumenes_.size(); ++b) {
        const Resumen &r = resumenes_.at(b);
        if (nuevos.isEmpty() || aparte(r.clase) || aparte(nuevos.last().ultima)
            || nuevos.last().largo >= kLargoDelTramo)
            nuevos.append(
                Tramo{.primero = b, .hueco = nuevos.isEmpty() || r.sigue ? 0 : huecoDebajo(nuevos.last().ultima)});
        Tramo &t = nuevos.last();
        ++t.cuantos;
        t.largo += r.largo;
        t.ultima = r.clase;
    }
    if (e.cursor && !porLeer) {
        if (nuevos.isEmpty())
            nuevos.append(Tramo{});
        nuevos.last().cursor = true;
    }

    // A view keeps its row when it shows the same blocks of the same text; the view
    // being written is written again in its own row, where it is built. Any other
    // gets a new key, and its row is built when the view nears it. In another mode
    // (the answer revealed whole, its links checked, another theme) the same blocks
    // keep their keys too, so that the list keeps the heights it measured for them:
    // the rows built are written again in place, and those put aside, which show the
    // last mode, are let go. Else every height would be guessed again, and the view
    // would jump, or show no row for a frame, at the end of every long answer.
    const auto mismos = [&](const Tramo &n, const Tramo &v) {
        if (n.cuantos != v.cuantos || n.cursor != v.cursor || n.hueco != v.hueco)
            return false;
        for (qsizetype k = 0; k < n.cuantos; ++k) {
            const Resumen &r = resumenes_.at(n.primero + k);
            if (!(r == antes.at(v.primero + k)) || r.fin > conocido)
                return false;
        }
        return true;
    };
    QStringList claves;
    claves.reserve(nuevos.size());
    QList<int> pesos;
    pesos.reserve(nuevos.size());
    for (qsizetype i = 0; i < nuevos.size(); ++i) {
        Tramo &n = nuevos[i];
        const Tramo *v = i < tramos_.size() ? &tramos_.at(i) : nullptr;
        QWidget *puesta = v ? lista_->fila(i) : nullptr;
        if (v && mismos(n, *v) && (mismoModo || !puesta)) {
            n.clave = v->clave;
        } else if (puesta && n.hueco == v->hueco && n.cuantos > 0 && v->cuantos > 0
                   && resumenes_.at(n.primero).corrida == antes.at(v->primero).corrida
                   && resumenes_.at(n.primero).indice == antes.at(v->primero).indice) {
            n.clave = v->clave;
            BloqueDeTexto *vista = vistaDe(puesta);
            if (BloqueDeTexto *otra = pintar(n, vista); otra != vista) {
                delete puesta->layout()->replaceWidget(vista, otra);
                // Shown now: a layout shows a new child of a shown row only at the next
                // turn of the loop, and the row would be laid out empty meanwhile.
                otra->show();
                vista->hide();
                vista->deleteLater();
            }
        } else {
            n.clave = QString::number(++clave_);
        }
        claves.append(n.clave);
        pesos.append(int(n.largo + kLineaDelBloque * std::max<qsizetype>(n.cuantos, 1)));
    }
    tramos_ = std::move(nuevos);
    if (!mismoModo)
        lista_->soltarApartadas();
    lista_->setTodas(texto.size() <= kEntera);
    lista_->poner(claves, [this](qsizetype i) { return fila(i); }, pesos);
    if (porLeer)
        siguiente_->start();
}

QWidget *TextoDeQuira::fila(qsizetype i)
{
    auto *f = new QWidget;
    auto *capa = new QVBoxLayout(f);
    capa->setContentsMargins(0, tramos_.at(i).hueco, 0, 0);
    capa->addWidget(pintar(tramos_.at(i), nullptr));
    return f;
}

BloqueDeTexto *TextoDeQuira::pintar(const Tramo &tramo, BloqueDeTexto *antes)
{
    // The view's blocks, read again from their runs.
    QList<TrozoDeQuira> trozos;
    QList<QHash<QString, int>> inicios(tramo.cuantos);
    if (tramo.cuantos > 0) {
        const Resumen &a = resumenes_.at(tramo.primero);
        const Resumen &z = resumenes_.at(tramo.primero + tramo.cuantos - 1);
        for (marcado::Corrida &c : corridas(leido_, a.corrida, z.fin))
            trozos += std::move(c.trozos);
        trozos = trozos.mid(a.indice, tramo.cuantos);
        if (!inicios_.isEmpty())
            inicios = inicios_.mid(tramo.primero, tramo.cuantos);
    }
    ContextoDeQuira contexto = contexto_;
    BloqueDeTexto *vista = nullptr;
    if (!trozos.isEmpty() && trozos.first().clase == Clase::tabla) {
        contexto.inicio = inicios.first();
        vista = new TablaDeQuira(trozos.first().filas, contexto, 0, {}, this);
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
        for (qsizetype j = 0; j < trozos.size(); ++j) {
            const TrozoDeQuira &t = trozos.at(j);
            // Each block counts the verified citations from its own start, and stands
            // below the one before as far as its own view would.
            contexto.inicio = inicios.at(j);
            std::optional<CuentaDeCitas> cuenta = contexto.nueva();
            const qreal arriba = j > 0 ? huecoDebajo(trozos.at(j - 1).clase) : 0;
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
        if (tramo.cursor) {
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
