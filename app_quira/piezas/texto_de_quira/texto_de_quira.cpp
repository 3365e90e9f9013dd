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
#include <QVBoxLayout>

using lo_leido::Destino;
using marcado::Clase;
using marcado::TrozoDeQuira;

// One block as it was built: what it shows and its view.
struct TextoDeQuira::Pintado
{
    TrozoDeQuira trozo;
    QHash<QString, int> inicio;
    bool cursor = false;
    bool ultimo = false;
    BloqueDeTexto *vista = nullptr;

    bool igual(const Pintado &otro) const
    {
        return cursor == otro.cursor && ultimo == otro.ultimo && inicio == otro.inicio && trozo == otro.trozo;
    }
};

namespace {

const tabla::Sentido kSentido = resultado::sentidoDeLaCelda;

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

TextoDeQuira::TextoDeQuira(QWidget *parent) : QWidget(parent), columna_(new QVBoxLayout(this))
{
    columna_->setContentsMargins(0, 0, 0, 0);
    columna_->setSpacing(0);
    connect(&Tema::actual(), &Tema::cambio, this, [this] { construir(true); });
}

TextoDeQuira::~TextoDeQuira() = default;

QList<BloqueDeTexto *> TextoDeQuira::bloques() const
{
    QList<BloqueDeTexto *> r;
    for (const Pintado &p : pintados_)
        r.append(p.vista);
    return r;
}

void TextoDeQuira::poner(const Entrada &entrada)
{
    const bool comprobar = pintados_.isEmpty() || entrada.incompleta != entrada_.incompleta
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
    const QList<TrozoDeQuira> trozos = lector_.leer(texto);

    ContextoDeQuira contexto{.colores = Colores::de(), .sinEnlaces = e.incompleta};
    contexto.destinos = citas::destinosDeLaConstruccion(e.destinos, e.norma, e.incompleta, e.texto,
                                                         &LoQueSeSabe::existe);
    QList<QHash<QString, int>> inicios(trozos.size());
    if (!e.incompleta && e.enlaces) {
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
    todo = todo || nuevoModo != modo_;
    modo_ = nuevoModo;

    QList<Pintado> nuevos;
    for (qsizetype i = 0; i < trozos.size(); ++i) {
        Pintado p{trozos.at(i), inicios.at(i), e.cursor && i == trozos.size() - 1, i == trozos.size() - 1};
        BloqueDeTexto *antes = i < pintados_.size() ? pintados_.at(i).vista : nullptr;
        if (!todo && antes && pintados_.at(i).igual(p))
            p.vista = antes;
        else
            p.vista = pintar(p, contexto, antes);
        if (p.vista == antes)
            pintados_[i].vista = nullptr;
        nuevos.append(std::move(p));
    }
    if (trozos.isEmpty() && e.cursor) {
        Pintado solo{.cursor = true, .ultimo = true};
        if (!todo && pintados_.size() == 1 && pintados_.first().trozo.lineas.isEmpty() && pintados_.first().cursor)
            solo.vista = std::exchange(pintados_[0].vista, nullptr);
        else
            solo.vista = pintar(solo, contexto, nullptr);
        solo.trozo.clase = Clase::parrafo;
        nuevos.append(std::move(solo));
    }
    // The column keeps the items of the blocks that stayed in place; the rest goes in
    // again, in order, each block with its gap below (none below the last).
    const auto enSuSitio = [&](qsizetype i) {
        const QLayoutItem *item = columna_->itemAt(int(2 * i));
        return i < pintados_.size() && i < nuevos.size() && pintados_.at(i).vista == nullptr && item
               && item->widget() == nuevos.at(i).vista && pintados_.at(i).trozo.clase == nuevos.at(i).trozo.clase;
    };
    qsizetype quedan = 0;
    while (enSuSitio(quedan))
        ++quedan;
    for (Pintado &viejo : pintados_)
        if (viejo.vista) {
            viejo.vista->hide(); // gone from the column now, deleted once the loop is back
            viejo.vista->deleteLater();
        }
    pintados_ = std::move(nuevos);
    while (columna_->count() > qMax<qsizetype>(0, 2 * quedan - 1))
        delete columna_->takeAt(columna_->count() - 1);
    for (qsizetype i = quedan; i < pintados_.size(); ++i) {
        if (i > 0)
            columna_->addSpacing(huecoDebajo(pintados_.at(i - 1).trozo.clase));
        columna_->addWidget(pintados_.at(i).vista);
    }
}

BloqueDeTexto *TextoDeQuira::pintar(const Pintado &p, ContextoDeQuira contexto, BloqueDeTexto *antes)
{
    const TrozoDeQuira &t = p.trozo;
    contexto.inicio = p.inicio;
    BloqueDeTexto *vista = nullptr;
    if (t.clase == Clase::tabla) {
        vista = new TablaDeQuira(t.filas, contexto, 0, {}, this);
    } else {
        // The block being written is written again in its own view, as a rebuild would.
        const bool sirve = antes && !qobject_cast<TablaDeQuira *>(antes);
        vista = sirve ? antes : new BloqueDeTexto(BloqueDeTexto::Ancho::delBloque, this);
        if (sirve) {
            vista->document()->clear();
            vista->setMargenes(QMargins());
            vista->setBarra(std::nullopt, 0);
        }
        Escritura e(QTextCursor(vista->document()), contexto);
        std::optional<CuentaDeCitas> cuenta = contexto.nueva();
        switch (t.clase) {
        case Clase::parrafo:
            if (!t.lineas.isEmpty())
                parrafo(e, Tira::unir(t.lineas, QStringLiteral("\n")),
                        Letra::manrope(15, {.alto = 1.75, .color = &Colores::textoSegundo}), cuenta);
            break;
        case Clase::titulo:
            parrafo(e, t.lineas.value(0),
                    Letra::manrope(14, {.alto = 1.5, .color = &Colores::textoFuerte, .peso = 700}), cuenta);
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
                b.setTopMargin(i > 0 ? 10 : 0);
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
        if (p.cursor) {
            e.cursor().movePosition(QTextCursor::End);
            objetos_en_linea::cursor(e.cursor());
        }
        vista->cambiado(e.destinos());
    }
    if (vista != antes)
        connect(vista, &BloqueDeTexto::abrir, this, &TextoDeQuira::abrir);
    return vista;
}
