/*
 * Builds the detail page of one consultation. The constructor puts a loading skeleton and a
 * failure text in a column inside a PantallaDeDetalle, then starts cargar. cargar fetches the
 * consultation, stores it or a failure message, and calls reconstruir. reconstruir brings the
 * title, skeleton and failure text in line with consulta_, cargando_ and fallo_, and builds the
 * body through ponerCuerpo the first time a consultation is present. After that, cargar asks for
 * the number of consultations on the same norm and article. ponerCuenta writes that number into
 * the thread box; it also runs when the body is built, so the text shows whatever count is known
 * at that moment.
 */
#include "app_quira/pantallas/normativa/consulta_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/citas_agrupadas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QPainter>
#include <QVBoxLayout>

namespace {

// Fallback text for a missing consultation: passed to piezas::loQueDijo when the answer has no
// data, and used by reconstruir while fallo_ is empty.
const QString kNoConsta = QStringLiteral("No consta.");
// Stored in fallo_ when the request throws instead of answering.
const QString kNoSePudo = QStringLiteral("No se pudo abrir la consulta en este momento.");
const QMargins kRelleno(16, 16, 16, 16);
// Line cap given to the TextoLargo of each section card.
constexpr int kLineas = 10;

TextoAcotado *texto(const QString &t, const Estilo &estilo)
{
    return new TextoAcotado(t, estilo);
}

Estilo cuerpo()
{
    return Letra::manrope(13.5, {.alto = 1.65, .color = &Colores::textoSegundo});
}

Estilo monoPequeno(Tinta color = &Colores::textoApagado)
{
    return Letra::mono(10, {.alto = 1.4, .color = color, .em = 0.08});
}

// A missing value and a blank one both become an empty string, so seccion treats them the same
// way.
QString recortado(const std::optional<QString> &t)
{
    return t.value_or(QString()).trimmed();
}

// The hairline between the basis and the thread.
class Raya : public QWidget
{
public:
    // One pixel high and horizontally expanding, so the rule spans the whole width of the card.
    Raya()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    // The line colour is read from Colores::de() on every paint rather than stored.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Colores::de().linea); }
};

// A card of one section: its label, and the text cut to 10 lines, or bars.
QWidget *seccion(QWidget *rotulo, const QString &t, int barras)
{
    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 10);
    c->addWidget(rotulo);
    // Text takes priority. Without text, a positive barras draws that many skeleton bars. With
    // zero bars, as antecedentes passes, the card shows only its label.
    if (!t.isEmpty())
        c->addWidget(new TextoLargo(t, cuerpo(), kLineas));
    else if (barras > 0)
        c->addWidget(new Esqueleto(barras));
    return new Tarjeta(dentro, std::nullopt, kRelleno);
}

} // namespace

ConsultaPage::ConsultaPage(qint64 id, NormativaApi api, QWidget *parent) : QWidget(parent), id_(id), api_(api)
{
    auto *contenido = new QWidget;
    contenido_ = capas::columna(contenido, 12);
    esqueleto_ = new Esqueleto(6);
    contenido_->addWidget(esqueleto_);
    textoDeFallo_ = new TextoDeFallo(QString());
    contenido_->addWidget(textoDeFallo_);
    pantalla_ = new PantallaDeDetalle({.titulo = QString(),
                                       .volverA = QStringLiteral("Normativa"),
                                       .hijos = {contenido},
                                       .anchoMaximo = 1180,
                                       .seleccionable = true,
                                       .tituloEnMono = true});
    capas::columna(this)->addWidget(pantalla_);
    // Runs once before loading, with cargando_ still true, so the skeleton shows and the failure
    // text stays hidden.
    reconstruir();
    // The load task is handed to Errores::avisar, and the constructor returns without waiting for
    // it.
    Errores::avisar(cargar());
}

ConsultaPage::~ConsultaPage() = default;

QString ConsultaPage::entidad() const
{
    const QString e = consulta_ ? consulta_->fila().entidad().value_or(QString()) : QString();
    // An empty entity counts as no entity, so it also falls back to "SRI".
    return e.isEmpty() ? QStringLiteral("SRI") : e;
}

QCoro::Task<> ConsultaPage::cargar()
{
    // Tested after each co_await. When it reads false, the coroutine stops before touching any
    // member of the page.
    const Vigia<ConsultaPage> vigia(this);
    try {
        const auto r = co_await api_.consulta(id_);
        if (!vigia)
            co_return;
        consulta_ = r.data();
        // Without data, fallo_ takes the answer's own message, or kNoConsta when piezas::loQueDijo
        // finds none; consulta_ then stays empty.
        if (!r.data())
            fallo_ = piezas::loQueDijo(r.messages(), kNoConsta);
    } catch (...) {
        // The exception is recorded even if the page is gone; fallo_ is only set while the page
        // still exists.
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        fallo_ = kNoSePudo;
    }
    // Cleared on both the success path and the failure path, so reconstruir always hides the
    // skeleton after the first request.
    cargando_ = false;
    reconstruir();
    // The count needs both a norm and an article. ponerCuenta also dereferences articulo(), and
    // textoDelHilo_ only exists when both are present.
    if (!consulta_ || !consulta_->norma() || !consulta_->articulo())
        co_return;
    FiltroDeConsultas filtro;
    filtro.articulo = *consulta_->articulo();
    try {
        // Asks for page 1 of the norm's consultations filtered by this article; only total() is
        // used.
        const auto r = co_await api_.consultas(*consulta_->norma(), 1, filtro);
        if (!vigia)
            co_return;
        if (r.data()) {
            cuantas_ = r.data()->total();
            ponerCuenta();
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void ConsultaPage::reconstruir()
{
    pantalla_->cabecera()->titulo()->setTexto(consulta_ ? consulta_->fila().oficio().value_or(QString()) : QString());
    esqueleto_->setVisible(cargando_);
    // The failure text appears only after loading has ended without a consultation.
    textoDeFallo_->setVisible(!cargando_ && !consulta_);
    textoDeFallo_->setTexto(fallo_.value_or(kNoConsta));
    // cuerpo_ guards the build, so the body is created once even if reconstruir runs again.
    if (consulta_ && !cuerpo_)
        ponerCuerpo();
}

void ConsultaPage::ponerCuerpo()
{
    const ConsultaFila &f = consulta_->fila();
    cuerpo_ = new QWidget;
    auto *c = capas::columna(cuerpo_, 12);
    c->addWidget(cabecera());
    if (f.avisoDeLaFecha())
        c->addWidget(new Descargo(*f.avisoDeLaFecha(), true));
    // The legal-basis card (when baseJuridica returns one) and then the extract link form the side
    // list passed to piezas::alLado together with the three sections.
    QList<QWidget *> laterales;
    if (QWidget *base = baseJuridica())
        laterales.append(base);
    // The link exists only when documento_publico::hayRuta accepts origenPdf; otherwise extracto_
    // stays null.
    if (documento_publico::hayRuta(consulta_->origenPdf())) {
        auto *enlace = new EnlaceCentrado(QStringLiteral("Abrir el extracto publicado por el ") + entidad(),
                                          [this] { Errores::avisar(verElExtracto()); }, 12.5, 6);
        extracto_ = enlace->pulsable();
        laterales.append(enlace);
    }
    c->addWidget(piezas::alLado(laterales, {antecedentes(), pregunta(), absolucion()}));
    contenido_->addWidget(cuerpo_);
    // Fills the thread text as soon as it exists, before any count arrives; cuantas_ is still
    // empty at this point.
    ponerCuenta();
}

QWidget *ConsultaPage::cabecera()
{
    const ConsultaFila &f = consulta_->fila();
    auto *w = new QWidget;
    auto *c = capas::columna(w, 6);
    c->addWidget(texto(f.referencia().value_or(QStringLiteral("Consulta absuelta")),
                       Letra::manrope(21, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800})));
    auto *linea = new QWidget;
    auto *flujo = new Flujo(12, 4, Qt::AlignVCenter, linea);
    flujo->addWidget(texto(f.consultante().value_or(QStringLiteral("Consultante no identificado")),
                           Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoApagado})));
    // The date joins the consultant line only when present; the consultant always shows, with a
    // fallback text.
    if (f.fecha())
        flujo->addWidget(texto(formato::fecha(f.fecha()), Letra::mono(12, {.alto = 1.4, .color = &Colores::textoApagado})));
    c->addWidget(linea);
    return w;
}

QWidget *ConsultaPage::antecedentes()
{
    const QString t = recortado(consulta_->antecedentes());
    // Paragraphs are counted with Parrafos::partir. An empty text gives "no consta" instead of a
    // count, and with 0 bars the card shows only its label.
    const qsizetype parrafos = Parrafos::partir(t).size();
    const QString dato = t.isEmpty() ? QStringLiteral("no consta")
                                     : formato::cuantos(parrafos, QStringLiteral("párrafo"), QStringLiteral("párrafos"))
                                           + QStringLiteral(" · el caso que contó");
    return seccion(new Rotulo(QStringLiteral("Antecedentes"), std::nullopt, true, std::nullopt,
                              texto(dato, Letra::mono(10.5, {.alto = 1.4, .color = &Colores::textoApagado}))),
                   t, 0);
}

QWidget *ConsultaPage::pregunta()
{
    // An empty question shows 2 skeleton bars in place of text.
    return seccion(new Rotulo(QStringLiteral("Pregunta"), std::nullopt, true), recortado(consulta_->pregunta()), 2);
}

QWidget *ConsultaPage::absolucion()
{
    // An empty answer shows 3 skeleton bars in place of text.
    return seccion(new Rotulo(QStringLiteral("Absolución"), std::nullopt, true), recortado(consulta_->absolucion()), 3);
}

QWidget *ConsultaPage::baseJuridica()
{
    const ConsultaFicha &k = *consulta_;
    const QString base = recortado(k.baseJuridica());
    // The basis half needs a quoted basis or at least one cited norm. The thread half needs the
    // named text or both norm and article. With neither, the result is null and ponerCuerpo leaves
    // the card out.
    const bool conBase = !base.isEmpty() || !k.fila().normas().isEmpty();
    const bool conArticulo = k.norma() && k.articulo();
    const bool conHilo = k.nombradoEs() || conArticulo;
    if (!conBase && !conHilo)
        return nullptr;

    auto *dentro = new QWidget;
    auto *c = capas::columna(dentro, 10);
    if (conBase) {
        c->addWidget(new Rotulo(QStringLiteral("Base jurídica"), Tinta(&Colores::textoApagado), false,
                                QString::number(k.fila().normas().size())));
        const QStringList piezas {QStringLiteral("Dos cosas distintas: lo que "), QStringLiteral("escribió el ") + entidad(),
                                  QStringLiteral(", y lo que de ahí "), QStringLiteral("se pudo resolver"), QStringLiteral(".")};
        QTextCharFormat negrita = enColorDelTema(&Colores::textoFuerte);
        negrita.setFontWeight(QFont::Bold);
        QList<QTextLayout::FormatRange> formatos;
        int desde = 0;
        // Odd pieces get a bold range, and desde advances by each piece's length. With "SRI",
        // piece 0 is 28 units long, so bold covers {28, 15} for "escribió el SRI", then {61, 16}
        // for "se pudo resolver".
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            if (i % 2 == 1)
                formatos.append({desde, int(piezas[i].size()), negrita});
            desde += int(piezas[i].size());
        }
        auto *frase = texto(QString(), Letra::manrope(12.5, {.alto = 1.55, .color = &Colores::textoApagado}));
        frase->setTexto(piezas.join(QString()), formatos);
        c->addWidget(frase);
        if (!base.isEmpty()) {
            auto *cita = new QWidget;
            auto *cc = capas::columna(cita, 6);
            cc->addWidget(texto(QStringLiteral("LO QUE CITÓ EL ") + entidad().toUpper(), monoPequeno()));
            Estilo italica = Letra::manrope(12.5, {.alto = 1.55, .color = &Colores::textoCuerpo});
            italica.fuente.setItalic(true);
            cc->addWidget(texto(QStringLiteral("«") + base + QStringLiteral("»"), italica));
            c->addWidget(new ConFranja(&Colores::oro, 3, &Colores::superficieHundida, std::nullopt, 8, QMargins(12, 10, 12, 10), cita));
        }
        if (k.baseJuridicaEs())
            c->addWidget(texto(*k.baseJuridicaEs(), Letra::manrope(11.5, {.alto = 1.5, .color = &Colores::textoApagado})));
        auto *citas = new CitasAgrupadas(k.fila().normas(), std::nullopt);
        // Each tapped citation opens the cited norm and article, labelled "la consulta".
        connect(citas, &CitasAgrupadas::citaPulsada, this, [this](const QString &norma, const std::optional<QString> &articulo) {
            Errores::avisar(paginas::abrirNormaCitada(this, QStringLiteral("la consulta"), norma, articulo));
        });
        c->addWidget(citas);
    }
    if (conHilo) {
        // The hairline and its 4-pixel gaps appear only when both halves are shown.
        if (conBase) {
            c->addSpacing(4);
            c->addWidget(new Raya);
            c->addSpacing(4);
        }
        c->addWidget(texto(QStringLiteral("SEGUIR EL HILO"), monoPequeno()));
        const Estilo apagado = Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoApagado});
        // Without a norm and an article, the thread is only the named text and is not tappable, so
        // hilo_ stays null.
        if (!conArticulo) {
            c->addWidget(texto(*k.nombradoEs(), apagado));
        } else {
            auto *caja = new QWidget;
            auto *cc = capas::columna(caja, 5);
            // Left empty here; ponerCuenta fills it once the body exists and again when the count
            // arrives.
            textoDelHilo_ = texto(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::acento, .peso = 600}));
            cc->addWidget(textoDelHilo_);
            if (k.nombradoEs())
                cc->addWidget(texto(*k.nombradoEs(), apagado));
            // The tap reads the norm and article from consulta_ again; both were present when the
            // box was built.
            auto *hundida = new Hundida(caja, Tinta(magentaDeMarca), std::nullopt, QMargins(13, 11, 13, 11), [this] {
                Errores::avisar(paginas::abrirNormaCitada(this, QStringLiteral("la consulta"), *consulta_->norma(),
                                                         *consulta_->articulo()));
            });
            // findChild returns the first Pulsable under the box, which hilo() then exposes.
            hilo_ = hundida->findChild<Pulsable *>();
            c->addWidget(hundida);
        }
    }
    return new Tarjeta(dentro, std::nullopt, kRelleno);
}

void ConsultaPage::ponerCuenta()
{
    // Nothing to write until a thread box with an article exists.
    if (!textoDelHilo_)
        return;
    // The row's label wins. Without it, an article "12" gives "…consultas sobre el Art. 12", and
    // once cuantas_ is known the formatted count follows after " · ".
    const QString etiqueta = consulta_->etiqueta().value_or(QStringLiteral("Art. ") + *consulta_->articulo());
    QString t = QStringLiteral("Lo que se ha contestado en consultas sobre el ") + etiqueta;
    if (cuantas_)
        t += QStringLiteral(" · ") + formato::miles(*cuantas_);
    textoDelHilo_->setTexto(t);
}

QCoro::Task<> ConsultaPage::verElExtracto()
{
    // Checked again because this is public and may run before loading or without a PDF path.
    if (!consulta_ || !documento_publico::hayRuta(consulta_->origenPdf()))
        co_return;
    std::optional<int> pagina;
    // The page number, if any, is narrowed to int so the viewer opens at that page.
    if (consulta_->origenPagina())
        pagina = int(*consulta_->origenPagina());
    co_await visor_de_pdf::verPdf(this, QStringLiteral("la consulta"), documento_publico::enLaWeb(*consulta_->origenPdf()),
                                  QStringLiteral("Extracto publicado por el ") + entidad(), pagina);
}
