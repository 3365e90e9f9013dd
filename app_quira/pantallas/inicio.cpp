/*
 * Builds the home page: a header with the brand and a profile avatar, a greeting, a question box
 * and a set of cards leading to the app's sections or to the service's web site. InicioPage stacks
 * these in a column inside a scroll area and connects the box's preguntada signal to its own
 * preguntar slot. CajaDeConsulta filters its field's key presses so Enter sends and Shift+Enter
 * breaks the line, then clears the field and emits the trimmed text. Each Modulo builds one card;
 * Accesos lays them out and rebuilds its grid only when the window crosses the tablet width. The
 * greeting and avatar initial are refreshed on every Sesion::cambio.
 */
#include "app_quira/pantallas/inicio.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/marca.h"
#include "app_quira/marca/marcas_de_fuera.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/sombra_debajo.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tamano.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/ajustes.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QTextEdit>
#include <QScrollArea>
#include <QUrl>

#include <functional>

using principal::Destino;

namespace inicio {

namespace {

// The question field grows with its text up to this many lines and scrolls past them.
constexpr int kMaximoDeLineas = 4;



// An address of the service's public web site.
QString delSitio(const QString &ruta)
{
    // Keeps the configured site's scheme and host but replaces its path with `ruta` and its query
    // with "desde=app".
    QUrl url(ajustes::web());
    url.setPath(ruta);
    url.setQuery(QStringLiteral("desde=app"));
    return url.toString();
}

// ChatGPT's mark, white in the dark theme and black in the light one.
class MarcaDeChatGpt : public QWidget
{
public:
    MarcaDeChatGpt()
    {
        setFixedSize(44, 44);
        setAccessibleName(QStringLiteral("ChatGPT"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Shared by every instance: each theme's file is read once, and a file that fails to open
        // caches an empty string that is not retried.
        static QHash<bool, QString> textos;
        const bool oscuro = Tema::actual().oscuro();
        if (!textos.contains(oscuro)) {
            QFile archivo(marcas_de_fuera::chatGpt(oscuro));
            textos.insert(oscuro, archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString());
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        svg::pintar(p, QRectF(rect()), textos.value(oscuro));
    }
};

// One card: the icon on its tile, the title and the description, and the end mark.
struct Modulo
{
    QWidget *imagen = nullptr; // fills the tile; else `icono`
    QString icono;
    std::optional<Tinta> color;
    QString titulo;
    QString descripcion;
    std::function<void()> accion;
    bool externo = false;

    // The icon's "c" colour is replaced by `color` when given; a card with `imagen` uses that
    // widget as is instead of an Svg. The end mark is an outward arrow for external cards and a
    // right arrow otherwise, and the title becomes the Pulsable's label.
    Pulsable *construir() const
    {
        QWidget *dibujo = imagen;
        if (!dibujo) {
            TintasDeSvg colores;
            if (color)
                colores.append({QStringLiteral("c"), *color});
            dibujo = new Svg(icono, colores, 22, 22);
        }
        // The 44x44 tile centres the drawing, matching the 44x44 ChatGPT mark.
        auto *azulejo = new Caja(nullptr, &Colores::tinte, std::nullopt, 11);
        azulejo->setFixedSize(44, 44);
        azulejo->capa()->addWidget(dibujo, 0, Qt::AlignCenter);

        auto *textos = new QWidget;
        auto *columna = capas::columna(textos, 2);
        columna->addWidget(new TextoAcotado(titulo, Letra::manrope(16, {.color = &Colores::textoFuerte, .peso = 700})));
        columna->addWidget(new TextoAcotado(descripcion, Letra::manrope(12, {.color = &Colores::textoApagado})));

        auto *contenido = new QWidget;
        auto *fila = capas::fila(contenido, 14);
        fila->addWidget(azulejo, 0, Qt::AlignVCenter);
        fila->addWidget(textos, 1, Qt::AlignVCenter);
        fila->addWidget(externo ? Svg::icono(icono::haciaFuera, &Colores::acento, 17)
                                : Svg::icono(icono::flechaDerecha, &Colores::acento, 18),
                        0, Qt::AlignVCenter);

        auto *caja = new Caja(contenido, &Colores::superficie, &Colores::borde, 14, QMargins(18, 18, 18, 18));
        return new Pulsable(caja, accion, titulo);
    }
};

} // namespace

// The cards: on a window at least 768 wide the first one alone and the others two by
// two, else all of them one under another.
class Accesos : public QWidget
{
public:
    // The list must not be empty, as first() is taken. The first card sits alone in the column;
    // the rest are parented to otros_ now and placed by ordenar.
    explicit Accesos(const QList<Pulsable *> &tarjetas) : tarjetas_(tarjetas), otros_(new QWidget)
    {
        columna_ = capas::columna(this);
        columna_->addWidget(tarjetas_.first());
        columna_->addWidget(otros_);
        for (Pulsable *t : tarjetas_.mid(1))
            t->setParent(otros_);
        ordenar();
        // Reacts to window size changes; ordenar itself skips when the class is unchanged.
        tamano::alCambiarLaVentana(this, [this] { ordenar(); });
    }

    const QList<Pulsable *> &tarjetas() const { return tarjetas_; }

private:
    void ordenar()
    {
        const bool tableta = tamano::esTableta(this);
        // The first call always builds, because otros_ has no layout yet; later calls rebuild only
        // when the tablet class flips.
        if (otros_->layout() && tableta == tableta_)
            return;
        tableta_ = tableta;
        // Deleting the old grid leaves the cards as children of otros_, so they can be added to
        // the new one.
        delete otros_->layout();
        auto *rejilla = new Rejilla(tableta ? 2 : 1, tableta ? 16 : 11, otros_);
        for (Pulsable *t : tarjetas_.mid(1))
            rejilla->addWidget(t);
        // The column spacing matches the grid's, so the gap under the first card equals the gaps
        // between the others.
        columna_->setSpacing(tableta ? 16 : 11);
    }

    QList<Pulsable *> tarjetas_;
    QWidget *otros_;
    QVBoxLayout *columna_;
    bool tableta_ = false;
};

namespace {

// The question field: Manrope 14, one line when empty, growing with its text up to
// four lines and scrolling beyond, its cursor in the brand magenta.
class CampoDeConsulta : public QTextEdit
{
public:
    CampoDeConsulta()
    {
        setFont(Letra::manrope(14).fuente);
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setPlaceholderText(QStringLiteral("Nueva consulta a Quira…"));
        setAccessibleName(QStringLiteral("Nueva consulta a Quira…"));
        setTabChangesFocus(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A fixed vertical policy leaves the height entirely to ajustarAlto.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(0);
        // The document margin is zeroed so the 10 viewport margins alone set the top and bottom
        // padding that ajustarAlto adds back.
        setViewportMargins(0, kMargen, 0, kMargen);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        colorear();
        // Recoloured on every theme change so both the cursor and existing text follow the theme.
        connect(&Tema::actual(), &Tema::cambio, this, [this] { colorear(); });
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { ajustarAlto(); });
        ajustarAlto();
    }

private:
    static constexpr int kMargen = 10;

    // The cursor is drawn in the palette's text colour: that is the magenta, and the
    // text carries its own colour.
    void colorear()
    {
        const Colores &c = Colores::de();
        QPalette p = palette();
        p.setColor(QPalette::Text, magentaDeMarca);
        p.setColor(QPalette::PlaceholderText, c.textoApagado);
        p.setColor(QPalette::Base, Qt::transparent);
        setPalette(p);
        QTextCharFormat formato;
        formato.setForeground(c.textoFuerte);
        // Undo is paused so the recolouring is not an undoable step; merging over the whole
        // document recolours text already typed, and mergeCurrentCharFormat colours what is typed
        // next.
        document()->setUndoRedoEnabled(false);
        QTextCursor todo(document());
        todo.select(QTextCursor::Document);
        todo.mergeCharFormat(formato);
        document()->setUndoRedoEnabled(true);
        mergeCurrentCharFormat(formato);
    }

    void ajustarAlto()
    {
        const qreal linea = QFontMetricsF(font()).lineSpacing();
        // The height is at least one line and at most four lines plus 1; e.g. with 20 line spacing
        // an empty field is 20 + 20 = 40 high and the tallest is 81 + 20 = 101.
        const qreal alto = std::clamp(document()->size().height(), linea, kMaximoDeLineas * linea + 1);
        setFixedHeight(int(std::ceil(alto)) + 2 * kMargen);
    }
};

} // namespace

CajaDeConsulta::CajaDeConsulta(QWidget *parent)
    : QWidget(parent), campo_(new CampoDeConsulta)
{
    // The filter lets the box see the field's Enter presses before the text edit does.
    campo_->installEventFilter(this);

    auto *flecha = Svg::icono(icono::flechaArriba, tintaOscura, 15);
    auto *boton = new Caja(nullptr, magentaDeMarca, std::nullopt, 9);
    boton->setFixedSize(34, 34);
    boton->capa()->addWidget(flecha, 0, Qt::AlignCenter);
    enviar_ = new Pulsable(boton, [this] { preguntar(); }, QStringLiteral("Preguntar a Quira"));

    auto *simbolo = new Svg(Isotipo::compacto, {{QStringLiteral("c"), &Colores::acento}, {QStringLiteral("mg"), magentaDeMarca}},
                            19, 19);
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 10);
    fila->addWidget(simbolo, 0, Qt::AlignVCenter);
    fila->addWidget(campo_, 1, Qt::AlignVCenter);
    fila->addWidget(enviar_, 0, Qt::AlignVCenter);

    // The 14 radius here is matched by the shadow's corners that InicioPage draws under this box.
    auto *caja = new Caja(contenido, &Colores::superficie, magentaDeMarca, 14, QMargins(14, 6, 8, 6));
    capas::columna(this)->addWidget(caja);
}

bool CajaDeConsulta::eventFilter(QObject *objeto, QEvent *evento)
{
    // Both Enter variants are consumed, so the text edit never handles them itself.
    if (objeto == campo_ && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Enter sends; Shift+Enter starts a new line: a plain "\n", where the text
        // edit would put a line separator (U+2028) into the question.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (tecla->modifiers() & Qt::ShiftModifier)
                campo_->textCursor().insertText(QStringLiteral("\n"));
            else
                preguntar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void CajaDeConsulta::preguntar()
{
    // A blank field still emits, with an empty string; the field loses focus and is emptied before
    // the signal.
    const QString texto = campo_->toPlainText().trimmed();
    campo_->clearFocus();
    campo_->clear();
    emit preguntada(texto);
}

} // namespace inicio

InicioPage::InicioPage(Sesion &sesion, QWidget *parent)
    : QWidget(parent), sesion_(sesion), vista_(new QScrollArea)
{
    setObjectName(QStringLiteral("inicio"));

    inicial_ = new TextoAcotado(QString(), Letra::manrope(12, {.color = &Colores::textoSegundo, .peso = 700}), 1);
    inicial_->setAlineacion(Qt::AlignHCenter);
    auto *circulo = new Caja(nullptr, &Colores::tinte, &Colores::borde, 15);
    circulo->setFixedSize(30, 30);
    circulo->capa()->addWidget(inicial_, 0, Qt::AlignCenter);
    // Tapping the avatar asks for the profile destination.
    avatar_ = new Pulsable(circulo, [this] { emit irA(Destino::perfil); }, QStringLiteral("Perfil"));

    auto *cabecera = new QWidget;
    auto *fila = capas::fila(cabecera, 0);
    fila->addWidget(new Marca(26, 18, 10), 0, Qt::AlignVCenter);
    fila->addStretch();
    fila->addWidget(avatar_);

    saludo_ = new TextoAcotado(QString(), Letra::manrope(13, {.color = &Colores::textoApagado}));
    auto *lineaDelSaludo = new QWidget;
    capas::columna(lineaDelSaludo)->addWidget(saludo_);
    lineaDelSaludo->layout()->setContentsMargins(0, 0, 0, 4);
    auto *titular = new TextoAcotado(QStringLiteral("¿Qué necesitas resolver hoy?"),
                                     Letra::manrope(23, {.color = &Colores::textoFuerte, .em = -0.03, .peso = 800}));
    caja_ = new inicio::CajaDeConsulta;
    connect(caja_, &inicio::CajaDeConsulta::preguntada, this, &InicioPage::preguntar);

    // Makes a tap action that emits irA with the given destination.
    const auto ir = [this](Destino d) { return [this, d] { emit irA(d); }; };
    // Seven cards in display order; the first, the assistant, is the one that stands alone. The
    // last two open pages of the service's site through delSitio and carry the outward arrow; the
    // Claude card gives no colour, so its mark keeps its own.
    const QList<inicio::Modulo> modulos = {
        {.icono = icono::burbuja, .color = &Colores::acento, .titulo = QStringLiteral("Asistente Legal IA"),
         .descripcion = QStringLiteral("Pregúntale a Quira sobre sentencias y normativa."), .accion = ir(Destino::chat)},
        {.icono = icono::lupa, .color = &Colores::acento, .titulo = QStringLiteral("Compendio"),
         .descripcion = QStringLiteral("Busca y explora la jurisprudencia del Ecuador."), .accion = ir(Destino::compendio)},
        {.icono = icono::libro, .color = &Colores::violeta, .titulo = QStringLiteral("Normativa"),
         .descripcion = QStringLiteral("Normas con su articulado, convenios, resoluciones y consultas."),
         .accion = ir(Destino::normativa)},
        {.icono = icono::radar, .color = &Colores::acento, .titulo = QStringLiteral("Radar"),
         .descripcion = QStringLiteral("Tus causas vigiladas: te avisa cuando se mueven."), .accion = ir(Destino::radar)},
        {.icono = icono::grafica, .color = &Colores::acento, .titulo = QStringLiteral("Jurimetría"),
         .descripcion = QStringLiteral("Tendencias y casos análogos."), .accion = ir(Destino::jurimetria)},
        {.icono = marcas_de_fuera::claude(), .titulo = QStringLiteral("Quira en Claude"),
         .descripcion = QStringLiteral("Pregúntale a Claude con la jurisprudencia de Quira."),
         .accion = [] { piezas::abrirFuera(inicio::delSitio(QStringLiteral("/quira-claude"))); }, .externo = true},
        {.imagen = new inicio::MarcaDeChatGpt, .titulo = QStringLiteral("Quira en ChatGPT"),
         .descripcion = QStringLiteral("Pregúntale a ChatGPT con la jurisprudencia de Quira."),
         .accion = [] { piezas::abrirFuera(inicio::delSitio(QStringLiteral("/quira-chatgpt"))); }, .externo = true},
    };
    QList<Pulsable *> tarjetas;
    // The cards are built in the list's order, which is also the order tarjetas() returns.
    for (const inicio::Modulo &m : modulos)
        tarjetas.append(m.construir());
    accesos_ = new inicio::Accesos(tarjetas);

    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido);
    columna->addWidget(cabecera);
    columna->addSpacing(13);
    columna->addWidget(lineaDelSaludo);
    columna->addWidget(titular);
    columna->addSpacing(18);
    columna->addWidget(caja_);
    columna->addSpacing(18);
    columna->addWidget(accesos_);
    columna->addStretch();

    auto *pagina = new QWidget;
    auto *centrada = new Columna(contenido, 1000);
    // Side and bottom margins of 18, and only 1 at the top.
    centrada->setContentsMargins(18, 1, 18, 18);
    pagina->setLayout(centrada);
    // Draws the question box's shadow on the page with 14-radius corners, reading the shadow from
    // Colores::de() through the lambda.
    new SombraDebajo(caja_, pagina, Esquinas::todas(14), []() -> const Sombra & { return Colores::de().sombra; });

    vista_de_pagina::preparar(vista_, pagina);
    capas::columna(this)->addWidget(new ConIrAbajo(vista_, vista_, 13));

    // The greeting and initial are set now and again on each session change.
    connect(&sesion_, &Sesion::cambio, this, &InicioPage::ponerElNombre);
    ponerElNombre();
}

QList<Pulsable *> InicioPage::tarjetas() const
{
    return accesos_->tarjetas();
}

void InicioPage::ponerElNombre()
{
    const QString pila = sesion_.nombreDePila();
    saludo_->setTexto(QStringLiteral("Hola, ") + pila);
    // Without a first name there is no greeting line.
    saludo_->parentWidget()->setVisible(!pila.isEmpty());
    inicial_->setTexto(sesion_.inicial());
}
