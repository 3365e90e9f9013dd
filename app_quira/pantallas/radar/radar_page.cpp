#include "app_quira/pantallas/radar/radar_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/svg.h"
#include "app_quira/notificadores/enlaces.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/campo_del_juicio.h"
#include "app_quira/pantallas/radar/discontinuo.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/lista_de_tarjetas.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/pantallas/radar/tirar_para_refrescar.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/plazos.h"
#include "app_services/utilities/vigia.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>
#include <tuple>

namespace {

const QString kNoSeConsulto = QStringLiteral("No se pudo consultar el radar en este momento.");
const QString kNoSeDejo = QStringLiteral("No se pudo dejar de seguir la causa en este momento.");
const QString kNoSeAnadio = QStringLiteral("No se pudo añadir la causa en este momento.");
const QString kRadar = QStringLiteral("Radar");
constexpr qreal kAncho = 1060;
constexpr int kIrAlAltaMs = 250;

Estilo apagado(qreal tamano = 12.5)
{
    return Letra::manrope(tamano, {.alto = 1.5, .color = &Colores::textoApagado});
}

TextoAcotado *texto(const QString &t, const Estilo &estilo)
{
    return new TextoAcotado(t, estilo);
}

// The non-empty texts of a reply's messages.
QStringList textosDe(const QList<Message> &mensajes)
{
    QStringList r;
    for (const Message &m : mensajes)
        if (!m.text().isEmpty())
            r.append(m.text());
    return r;
}

// The radar's magenta button: the landed primary button, compact or not, with a
// plus before its text or not, at the full width or as wide as its content; dimmed
// to half and inert while it has nothing to do.
class BotonDelRadar : public BotonMagenta
{
public:
    BotonDelRadar(const QString &t, std::function<void()> alTocar, bool compacto, bool conMas, bool centrado)
        : BotonMagenta(t, std::move(alTocar), 10, compacto ? 9 : 13, compacto ? 13 : 15), opacidad_(new QGraphicsOpacityEffect(this))
    {
        auto *caja = static_cast<Caja *>(child());
        if (conMas) {
            // The text moves into a row behind the plus, both centred together.
            QLayoutItem *item = caja->capa()->takeAt(0);
            QWidget *rotulo = item->widget();
            delete item;
            auto *fila = new QWidget;
            auto *capa = capas::fila(fila, 8);
            capa->addStretch(1);
            capa->addWidget(Svg::icono(piezas_del_radar::mas, Tinta(tintaOscura), compacto ? 14 : 16), 0, Qt::AlignVCenter);
            rotulo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
            capa->addWidget(rotulo, 0, Qt::AlignVCenter);
            capa->addStretch(1);
            caja->capa()->addWidget(fila);
        }
        if (centrado)
            setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        opacidad_->setOpacity(0.5);
        opacidad_->setEnabled(false);
        caja->setGraphicsEffect(opacidad_);
    }

    void setHabilitado(bool habilitado)
    {
        setEnabled(habilitado);
        opacidad_->setEnabled(!habilitado);
    }

private:
    QGraphicsOpacityEffect *opacidad_;
};

// A chip of the group row: filled with magenta while chosen.
class Chip : public Pulsable
{
public:
    Chip(const QString &t, std::function<void()> alTocar)
        : Pulsable(nullptr, std::move(alTocar), t, kEnLinea), texto_(texto(t, Letra::manrope(12.5))),
          caja_(new Caja(texto_, &Colores::tinte, Tinta(&Colores::borde), 100, QMargins(13, 7, 13, 7)))
    {
        ponerChild(caja_);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setElegido(false);
    }

    void setElegido(bool elegido)
    {
        if (marcado() == elegido)
            return;
        setMarcado(elegido);
        caja_->setFondo(elegido ? Tinta(magentaDeMarca) : Tinta(&Colores::tinte));
        caja_->setBorde(elegido ? std::nullopt : std::optional<Tinta>(&Colores::borde));
        texto_->setEstilo(Letra::manrope(12.5, {.color = elegido ? Tinta(tintaOscura) : Tinta(&Colores::textoCuerpo),
                                                .peso = elegido ? 700 : 500}));
    }

private:
    TextoAcotado *texto_;
    Caja *caja_;
};

// The IdJuicio of a case as the latest alerts write it: 5-4-5 when it has 14 characters.
QString enTresPartes(const QString &id)
{
    return id.size() == 14 ? id.left(5) + u'-' + id.mid(5, 4) + u'-' + id.mid(9) : id;
}

// Where a case goes among the latest alerts, the latest first: by the date of its
// last movement, or else by when it was detected, to the second, and then by the
// zone it is written in; none without a date, or with one outside the years 1 to
// 9999. Read from the date itself: writing every case's date out would cost more
// than the rest of a dashboard read again.
using OrdenDelAviso = std::tuple<qint64, int, QString>;

std::optional<OrdenDelAviso> ordenDelAviso(const RadarCausa &c)
{
    if (!c.ultima())
        return std::nullopt;
    static const QDate kPrimero(1, 1, 1), kUltimo(9999, 12, 31);
    const std::optional<QDateTime> &f = c.ultima()->fecha() ? c.ultima()->fecha() : c.ultima()->detectadaEl();
    if (!f || !f->isValid())
        return std::nullopt;
    const QDate dia = f->date();
    if (dia < kPrimero || dia > kUltimo)
        return std::nullopt;
    const QString tras = f->timeSpec() == Qt::LocalTime ? QString()
                         : f->timeSpec() == Qt::UTC     ? QStringLiteral("Z")
                                                        : f->toString(Qt::ISODate).mid(19);
    return std::tuple(dia.toJulianDay(), f->time().msecsSinceStartOfDay() / 1000, tras);
}

} // namespace

namespace radar_page {

// The three counters, in as many columns as the window's width allows.
class Indicadores : public QWidget
{
public:
    Indicadores()
    {
        const struct
        {
            const char *rotulo, *pie;
            bool resaltado;
        } cajas[] = {{"En seguimiento", "causas activas", false},
                     {"Movimientos hoy", "detectados hoy", true},
                     {"Sin movimiento", "más de 90 días", false}};
        for (const auto &c : cajas) {
            auto *w = new QWidget;
            auto *fila = capas::fila(w, 10);
            auto *textos = new QWidget;
            auto *columna = capas::columna(textos, 3);
            columna->addWidget(texto(QString::fromUtf8(c.rotulo).toUpper(),
                                     Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.08, .peso = 700})));
            columna->addWidget(texto(QString::fromUtf8(c.pie), apagado(11.5)));
            fila->addWidget(textos, 1, Qt::AlignVCenter);
            auto *valor = texto(QStringLiteral("·"), Letra::mono(26, {.color = c.resaltado ? Tinta(&Colores::acento)
                                                                                             : Tinta(&Colores::textoFuerte),
                                                                       .peso = 700}));
            fila->addWidget(valor, 0, Qt::AlignVCenter);
            valores_.append(valor);
            cajas_.append(new Caja(w, &Colores::superficie,
                                   c.resaltado ? Tinta(magentaDeMarca) : Tinta(&Colores::borde), 12,
                                   QMargins(14, 12, 16, 12)));
        }
        tamano::alCambiarLaVentana(this, [this] { ordenar(); });
        ordenar();
    }

    int columnas() const { return columnas_; }

    void poner(const std::optional<RadarTablero> &t, bool cargando)
    {
        const bool sinCifras = cargando || !t;
        const qint64 cifras[] = {t ? t->enSeguimiento() : 0, t ? t->seMovieron() : 0, t ? t->quietas() : 0};
        for (int i = 0; i < 3; ++i)
            valores_[i]->setTexto(sinCifras ? QStringLiteral("·") : QString::number(cifras[i]));
    }

private:
    // The window's width, not the column's, sets the columns.
    void ordenar()
    {
        const int columnas = tamano::esAncha(this) ? 3 : tamano::esTableta(this) ? 2 : 1;
        if (columnas == columnas_)
            return;
        columnas_ = columnas;
        delete layout();
        auto *rejilla = new Rejilla(columnas, tamano::esTableta(this) ? 14 : 8, this);
        for (Caja *c : std::as_const(cajas_))
            rejilla->addWidget(c);
    }

    QList<Caja *> cajas_;
    QList<TextoAcotado *> valores_;
    int columnas_ = 0;
};

// The add form, its confirmation and the service's word under it.
class Alta : public QWidget
{
public:
    Alta(RadarPage *pagina) : campo_(new CampoDelJuicio)
    {
        auto *w = new QWidget;
        auto *columna = capas::columna(w, 0);
        columna->addWidget(new Rotulo(QStringLiteral("Seguir una causa"), std::nullopt, true));
        columna->addSpacing(4);
        columna->addWidget(texto(QStringLiteral("cualquier materia de la Función Judicial · no entra al Compendio"),
                                 Letra::mono(10, {.color = &Colores::textoApagado})));
        columna->addSpacing(8);
        columna->addWidget(new TextoConEnlaces(
            {{QStringLiteral("Por su número de juicio, 14 dígitos, ")},
             {QStringLiteral("como está en el expediente"), std::nullopt, 700},
             {QStringLiteral(": con guiones o sin ellos. No se busca por nombre: el portal pide el número.")}},
            apagado(12.5)));
        columna->addSpacing(12);
        columna->addWidget(campo_);
        columna->addSpacing(10);
        boton_ = new BotonDelRadar(QStringLiteral("Seguir una causa"), [pagina] { pagina->pedirAlta(); }, false, true,
                                   false);
        columna->addWidget(boton_);

        // The confirmation.
        auto *c = new QWidget;
        auto *cc = capas::columna(c, 8);
        auto *titulo = new QWidget;
        auto *ft = capas::fila(titulo, 6);
        ft->addWidget(Svg::icono(icono::visto, &Colores::verde, 15), 0, Qt::AlignVCenter);
        ft->addWidget(texto(QStringLiteral("Número válido · ¿lo añadimos?"),
                            Letra::manrope(13, {.color = &Colores::verde, .peso = 700})),
                      1, Qt::AlignVCenter);
        cc->addWidget(titulo);
        numero_ = texto(QString(), Letra::mono(16, {.color = &Colores::textoFuerte, .peso = 700}));
        cc->addWidget(numero_);
        altaEs_ = texto(QString(), apagado(12));
        cc->addWidget(altaEs_);
        auto *botones = new QWidget;
        auto *fb = capas::fila(botones, 10);
        seguir_ = new BotonDelRadar(QStringLiteral("Seguir esta causa"), [pagina] {
            if (pagina->porConfirmar())
                Errores::avisar(pagina->seguir(*pagina->porConfirmar()));
        }, true, false, false);
        fb->addWidget(seguir_, 1);
        auto *noEs = new BotonDeTarjeta(QStringLiteral("No es ésta"), [pagina] { pagina->noEsEsta(); });
        fb->addWidget(noEs, 1);
        cc->addWidget(botones);
        // Each with the room above it, which goes with it while it is hidden.
        confirmar_ = conHueco(new Caja(c, &Colores::superficieHundida, Tinta(&Colores::verde), 10, QMargins(14, 12, 14, 12)));
        columna->addWidget(confirmar_);
        aviso_ = texto(QString(), Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoSegundo}));
        lugarDelAviso_ = conHueco(aviso_);
        columna->addWidget(lugarDelAviso_);
        capas::columna(this)->addWidget(new Caja(w, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(16, 15, 16, 15)));
    }

    CampoDelJuicio *campo() const { return campo_; }

    void poner(const RadarPage &p)
    {
        boton_->setHabilitado(!p.ocupada() && campo_->completo());
        confirmar_->setVisible(p.porConfirmar().has_value());
        if (p.porConfirmar()) {
            numero_->setTexto(formato::numeroDeCausa(lectura::soloDigitos(*p.porConfirmar())));
            const std::optional<QString> altaEs = p.tablero() ? p.tablero()->altaEs() : std::nullopt;
            altaEs_->setTexto(altaEs.value_or(QString()));
            altaEs_->setVisible(altaEs.has_value());
            seguir_->setTexto(p.ocupada() ? QStringLiteral("Añadiendo…") : QStringLiteral("Seguir esta causa"));
            seguir_->setHabilitado(!p.ocupada());
        }
        aviso_->setTexto(p.aviso().value_or(QString()));
        lugarDelAviso_->setVisible(p.aviso().has_value());
    }

private:
    static QWidget *conHueco(QWidget *pieza)
    {
        auto *w = new QWidget;
        capas::columna(w)->addWidget(pieza);
        w->layout()->setContentsMargins(0, 10, 0, 0);
        return w;
    }

    CampoDelJuicio *campo_;
    BotonDelRadar *boton_;
    QWidget *confirmar_;
    TextoAcotado *numero_;
    TextoAcotado *altaEs_;
    BotonDelRadar *seguir_;
    TextoAcotado *aviso_;
    QWidget *lugarDelAviso_;
};

// The main column: counters, the add form, the notices, the failure line, and the
// loading box, the empty tray or the groups with their cards.
class Principal : public QWidget
{
public:
    explicit Principal(RadarPage *pagina)
        : indicadores(new Indicadores), alta(new Alta(pagina)), avisos(new QWidget), fallo(new TextoDeFallo(QString())),
          filtros(new FilaDesplazable(8)), lista(new ListaDeTarjetas),
          ninguna(texto(QStringLiteral("Ninguna causa en este grupo."), apagado(13))),
          comoSeRecoge(texto(QString(), apagado(12)))
    {
        capas::columna(avisos, 10);
        const std::pair<const char *, RadarPage::Filtro> grupos[] = {{"Todas", RadarPage::Filtro::todas},
                                                                      {"Se movieron", RadarPage::Filtro::movieron},
                                                                      {"Recién seguidas", RadarPage::Filtro::nuevas},
                                                                      {"Quietas", RadarPage::Filtro::quietas}};
        QList<QWidget *> piezas;
        for (const auto &[nombre, grupo] : grupos) {
            auto *chip = new Chip(QString::fromUtf8(nombre), [pagina, g = grupo] { pagina->setGrupo(g); });
            chips.append(chip);
            piezas.append(chip);
        }
        filtros->poner(piezas);
        espera = new EsperaConTope([pagina] { Errores::avisar(pagina->consultar()); }, new Esqueleto(4));
        vacia = hacerVacia(pagina);
        columna = capas::columna(this, 14);
        for (QWidget *w : QList<QWidget *> {indicadores, alta, avisos, fallo, espera, vacia, filtros, lista, ninguna,
                                            comoSeRecoge})
            columna->addWidget(w);
    }

    Indicadores *indicadores;
    Alta *alta;
    QWidget *avisos;
    QStringList textosDeAvisos;
    TextoDeFallo *fallo;
    EsperaConTope *espera;
    QWidget *vacia;
    FilaDesplazable *filtros;
    QList<Chip *> chips;
    ListaDeTarjetas *lista;
    TextoAcotado *ninguna;
    TextoAcotado *comoSeRecoge;
    QVBoxLayout *columna;

private:
    static QWidget *hacerVacia(RadarPage *pagina)
    {
        auto *w = new QWidget;
        auto *c = capas::columna(w, 0);
        c->addWidget(texto(QStringLiteral("BANDEJA VACÍA · ASÍ SE LLEGA AL RADAR"),
                           Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.1, .peso = 700})));
        c->addSpacing(18);
        c->addWidget(new Caja(Svg::icono(icono::radar, &Colores::acento, 26), &Colores::tinte, std::nullopt, 14,
                              QMargins(13, 13, 13, 13)),
                     0, Qt::AlignHCenter);
        c->addSpacing(14);
        auto *titulo = texto(QStringLiteral("No sigues ninguna causa todavía"),
                             Letra::manrope(17, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800}));
        titulo->setAlineacion(Qt::AlignHCenter);
        c->addWidget(titulo);
        c->addSpacing(8);
        auto *parrafo = new TextoConEnlaces(
            {{QStringLiteral("Añade una por su número de juicio y Quira la vigilará por ti: te avisa cuando se mueve, "
                             "sin que entres a revisar. Sirve para ")},
             {QStringLiteral("cualquier materia de la Función Judicial"), std::nullopt, 700},
             {QStringLiteral(", no sólo tributario. Las causas de la Corte Constitucional no: están en otro portal.")}},
            Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoSegundo}));
        parrafo->setAlineacion(Qt::AlignHCenter);
        c->addWidget(parrafo);
        c->addSpacing(16);
        c->addWidget(new BotonDelRadar(QStringLiteral("Seguir mi primera causa"), [pagina] { pagina->irAlAlta(); },
                                       false, true, true),
                     0, Qt::AlignHCenter);
        c->addSpacing(14);
        auto *pie = texto(QStringLiteral("Dejar de seguir una causa la saca de tu Radar y deja de avisarte. Lo que "
                                         "Quira ya detectó en ella no se borra."),
                          apagado(11.5));
        pie->setAlineacion(Qt::AlignHCenter);
        c->addWidget(pie);
        return new Discontinuo(new Caja(w, &Colores::superficie, std::nullopt, 14, QMargins(20, 18, 20, 22)),
                               &Colores::borde, 14);
    }
};

// "Cómo te avisamos": the two channels, each a switch.
class ComoTeAvisamos : public QWidget
{
public:
    explicit ComoTeAvisamos(RadarPage *pagina)
    {
        auto *w = new QWidget;
        auto *c = capas::columna(w, 12);
        c->addWidget(new Rotulo(QStringLiteral("Cómo te avisamos"), Tinta(&Colores::textoApagado)));
        telefono_ = fila(c, piezas_del_radar::campana, QStringLiteral("Notificaciones"),
                         QStringLiteral("En el teléfono, tras cada revisión del Radar"));
        correo_ = fila(c, icono::sobre, QStringLiteral("Correo diario"), QStringLiteral("Uno al día, a tu hora"));
        connect(telefono_, &Interruptor::pedido, pagina,
                [pagina](bool v) { Errores::avisar(pagina->cambiarAviso(std::nullopt, v)); });
        connect(correo_, &Interruptor::pedido, pagina,
                [pagina](bool v) { Errores::avisar(pagina->cambiarAviso(v, std::nullopt)); });
        c->addWidget(new TextoConEnlaces({{QStringLiteral("Un solo correo al día"), std::nullopt, 700},
                                          {QStringLiteral(" con todo lo que se movió, y en el teléfono ")},
                                          {QStringLiteral("sólo cuando hay algo nuevo"), std::nullopt, 700},
                                          {QStringLiteral(". Nunca uno por movimiento.")}},
                                         apagado(12)));
        capas::columna(this)->addWidget(new Tarjeta(w, std::nullopt, QMargins(16, 15, 16, 15)));
    }

    Interruptor *telefono() const { return telefono_; }
    Interruptor *correo() const { return correo_; }

    void poner(const std::optional<RadarAvisos> &a)
    {
        telefono_->setEncendido(a && a->telefono());
        correo_->setEncendido(a && a->correo());
        telefono_->setEnabled(a.has_value());
        correo_->setEnabled(a.has_value());
    }

private:
    static Interruptor *fila(QVBoxLayout *c, const QString &icono, const QString &titulo, const QString &subtitulo)
    {
        auto *w = new QWidget;
        auto *f = capas::fila(w, 10);
        f->addWidget(Svg::icono(icono, &Colores::textoSegundo, 17), 0, Qt::AlignTop);
        auto *textos = new QWidget;
        auto *t = capas::columna(textos, 2);
        t->addWidget(texto(titulo, Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 600})));
        t->addWidget(texto(subtitulo, apagado(11.5)));
        f->addWidget(textos, 1);
        auto *interruptor = new Interruptor(false, titulo);
        interruptor->setEnabled(false);
        f->addWidget(interruptor, 0, Qt::AlignVCenter);
        c->addWidget(w);
        return interruptor;
    }

    Interruptor *telefono_;
    Interruptor *correo_;
};

// "Últimos avisos": the four latest movements, or a placeholder.
class UltimosAvisos : public QWidget
{
public:
    UltimosAvisos() : entradas_(new QWidget), esqueleto_(new Esqueleto(3))
    {
        auto *w = new QWidget;
        auto *c = capas::columna(w, 12);
        c->addWidget(new Rotulo(QStringLiteral("Últimos avisos"), Tinta(&Colores::textoApagado)));
        capas::columna(entradas_, 12);
        c->addWidget(entradas_);
        c->addWidget(esqueleto_);
        capas::columna(this)->addWidget(new Tarjeta(w, std::nullopt, QMargins(16, 15, 16, 15)));
    }

    void poner(const QList<RadarCausa> &causas)
    {
        const QList<RadarCausa> ultimas = RadarPage::ultimosAvisos(causas);
        QList<std::tuple<QString, OrdenDelAviso, QString>> claves;
        for (const RadarCausa &c : ultimas)
            claves.append({c.idJuicio(), *ordenDelAviso(c), c.ultima()->tipo().value_or(QString())});
        esqueleto_->setVisible(ultimas.isEmpty());
        entradas_->setVisible(!ultimas.isEmpty());
        if (claves == claves_ && !ultimas.isEmpty())
            return;
        claves_ = claves;
        QList<QWidget *> piezas;
        for (const RadarCausa &c : ultimas)
            piezas.append(entrada(c));
        piezas_del_radar::reemplazar(entradas_, piezas);
    }

private:
    static QWidget *entrada(const RadarCausa &c)
    {
        const RadarMovimiento &m = *c.ultima();
        auto *w = new QWidget;
        auto *col = capas::columna(w, 3);
        auto *linea = new QWidget;
        auto *fila = capas::fila(linea, 0);
        const QString tipo = m.tipo() && !m.tipo()->isEmpty() ? *m.tipo() : QStringLiteral("Movimiento");
        fila->addWidget(texto(tipo + QStringLiteral(" en "),
                              Letra::manrope(12.5, {.color = &Colores::textoFuerte, .peso = 600})),
                        0, Qt::AlignBottom);
        fila->addWidget(texto(enTresPartes(c.idJuicio()), Letra::mono(11.5, {.color = &Colores::textoFuerte})), 0,
                        Qt::AlignBottom);
        fila->addStretch(1);
        col->addWidget(linea);
        col->addWidget(texto(m.fecha() ? formato::fecha(m.fecha()) : lectura::cuandoSeDetecto(m.detectadaEl()),
                             Letra::mono(10.5, {.color = &Colores::textoApagado})));
        return w;
    }

    QWidget *entradas_;
    Esqueleto *esqueleto_;
    QList<std::tuple<QString, OrdenDelAviso, QString>> claves_;
};

} // namespace radar_page

using namespace radar_page;

RadarPage::RadarPage(Radar radar, Valor<int> &vueltas, AvisosDelRadar &delRadar, QWidget *parent)
    : QWidget(parent), radar_(radar), avisos_(delRadar)
{
    // The header, which does not scroll.
    cabecera_ = new QWidget;
    auto *arriba = new QWidget;
    auto *ca = capas::columna(arriba, 6);
    auto *fila = new QWidget;
    auto *ff = capas::fila(fila, 10);
    ff->addWidget(new Isotipo(26), 0, Qt::AlignVCenter);
    ff->addWidget(texto(QStringLiteral("Radar de Expedientes"),
                        Letra::manrope(20, {.alto = 1.2, .color = &Colores::textoFuerte, .peso = 800})),
                  1, Qt::AlignVCenter);
    auto *pildora = new QWidget;
    auto *fp = capas::fila(pildora, 6);
    fp->addWidget(Svg::icono(piezas_del_radar::campana, &Colores::textoSegundo, 14), 0, Qt::AlignVCenter);
    fp->addWidget(texto(QStringLiteral("Avisos"), Letra::manrope(12.5, {.color = &Colores::textoFuerte, .peso = 700})),
                  0, Qt::AlignVCenter);
    auto *avisos = new Pulsable(new Caja(pildora, &Colores::superficie, Tinta(&Colores::borde), 100, QMargins(12, 6, 13, 6)),
                                [this] { abrirAvisos(); }, QStringLiteral("Avisos"));
    avisos->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ff->addWidget(avisos, 0, Qt::AlignVCenter);
    ca->addWidget(fila);
    ca->addWidget(texto(QStringLiteral("Quira vigila tus causas y te avisa cuando se mueven. Tú no entras a revisar: te "
                                       "avisan."),
                        apagado(13)));
    auto *columnaDeCabecera = new Columna(arriba, kAncho, cabecera_);

    // The body: the main column and, at its side or below it, the side panel.
    principal_ = new Principal(this);
    auto *lateral = new QWidget;
    auto *cl = capas::columna(lateral, 14);
    comoTeAvisamos_ = new ComoTeAvisamos(this);
    ultimosAvisos_ = new UltimosAvisos;
    cl->addWidget(comoTeAvisamos_);
    cl->addWidget(ultimosAvisos_);
    auto *cuerpo = new QWidget;
    new ConLateral(principal_, lateral, 300, 16, false, cuerpo);
    auto *contenido = new QWidget;
    new Columna(cuerpo, kAncho, contenido);
    auto *marco = new QWidget;
    auto *capaDelMarco = new QVBoxLayout(marco);
    capaDelMarco->addWidget(contenido);
    capaDelMarco->addStretch(1);
    vista_ = new QScrollArea;
    vista_de_pagina::preparar(vista_, marco);
    tirador_ = new TirarParaRefrescar(vista_);
    connect(tirador_, &TirarParaRefrescar::refrescar, this, [this] {
        Errores::avisar([](RadarPage *pagina) -> QCoro::Task<> {
            const Vigia<RadarPage> vigia(pagina);
            co_await pagina->consultar();
            if (vigia)
                pagina->tirador_->terminar();
        }(this));
    });

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(cabecera_);
    capa->addWidget(new ConIrArriba(vista_, 20), 1);
    const auto margenes = [columnaDeCabecera, capaDelMarco, this] {
        const int lado = tamano::margenLateral(this);
        columnaDeCabecera->setContentsMargins(lado, 14, lado, 12);
        capaDelMarco->setContentsMargins(lado, 4, lado, 24);
    };
    margenes();
    tamano::alCambiarLaVentana(this, margenes);

    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &RadarPage::refrescar);

    ListaDeTarjetas *lista = principal_->lista;
    connect(lista, &ListaDeTarjetas::abrir, this,
            [this](const RadarCausa &c) { Errores::avisar(abrirElExpediente(c.idJuicio())); });
    connect(lista, &ListaDeTarjetas::alternarSilencio, this,
            [this](const RadarCausa &c) { Errores::avisar(alternarSilencio(c)); });
    connect(lista, &ListaDeTarjetas::dejar, this, [this](const QString &id) { Errores::avisar(dejar(id)); });
    connect(campo(), &CampoDelJuicio::editado, this, [this] {
        porConfirmar_.reset(); // a change closes the confirmation
        reconstruir();
    });
    connect(campo(), &CampoDelJuicio::listo, this, &RadarPage::pedirAlta);

    reconsulta_.setSingleShot(true);
    connect(&reconsulta_, &QTimer::timeout, this, [this] { Errores::avisar(consultar()); });
    limite_.setSingleShot(true);
    connect(&limite_, &QTimer::timeout, this, [this] {
        dejarDeEsperar();
        reconstruir();
    });

    connect(&vueltas, &AvisaCambios::cambio, this, [this] { Errores::avisar(consultar()); });
    connect(&enlaces::enlacePendiente(), &AvisaCambios::cambio, this, &RadarPage::alEnlace);
    connect(&avisos_, &AvisosDelRadar::cambio, this, &RadarPage::reconstruir);
    reconstruir();
    Errores::avisar(consultar());
    // A link that was pending before the tab existed, once it has been drawn.
    QTimer::singleShot(0, this, &RadarPage::alEnlace);
    // A failed read is only logged: the switches stay disabled.
    Errores::avisar(avisos_.leer());
}

const std::optional<RadarAvisos> &RadarPage::avisos() const
{
    return avisos_.avisos();
}

RadarPage::~RadarPage() = default;

CampoDelJuicio *RadarPage::campo() const
{
    return principal_->alta->campo();
}

ListaDeTarjetas *RadarPage::lista() const
{
    return principal_->lista;
}

QList<qsizetype> RadarPage::delGrupo(const QList<RadarCausa> &causas, Filtro grupo)
{
    const QDate hoy = Reloj::hoy();
    QList<qsizetype> r;
    for (qsizetype i = 0; i < causas.size(); ++i) {
        const RadarCausa &c = causas[i];
        bool dentro = true;
        switch (grupo) {
        case Filtro::todas:
            break;
        case Filtro::movieron:
            dentro = lectura::seMovioHoy(c, hoy);
            break;
        case Filtro::nuevas:
            dentro = !c.ultima();
            break;
        case Filtro::quietas:
            dentro = c.diasQuieta().value_or(0) > 89;
            break;
        }
        if (dentro)
            r.append(i);
    }
    return r;
}

QList<RadarCausa> RadarPage::ultimosAvisos(const QList<RadarCausa> &causas)
{
    QList<std::pair<OrdenDelAviso, qsizetype>> conOrden;
    conOrden.reserve(causas.size());
    for (qsizetype i = 0; i < causas.size(); ++i)
        if (auto orden = ordenDelAviso(causas[i]))
            conOrden.append({std::move(*orden), i});
    // The latest first; of those alike, the one that comes first in the dashboard.
    const qsizetype cuantas = std::min<qsizetype>(4, conOrden.size());
    std::partial_sort(conOrden.begin(), conOrden.begin() + cuantas, conOrden.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return b.first < a.first;
        return a.second < b.second;
    });
    QList<RadarCausa> r;
    for (qsizetype i = 0; i < cuantas; ++i)
        r.append(causas[conOrden[i].second]);
    return r;
}

void RadarPage::setGrupo(Filtro grupo)
{
    if (grupo == grupo_)
        return;
    grupo_ = grupo;
    reconstruir();
}

void RadarPage::irAlAlta()
{
    ir_abajo::desplazar(vista_, 0, kIrAlAltaMs);
    campo()->linea()->setFocus(Qt::OtherFocusReason);
}

void RadarPage::pedirAlta()
{
    if (ocupada_ || !campo()->completo())
        return;
    porConfirmar_ = campo()->texto();
    reconstruir();
}

void RadarPage::noEsEsta()
{
    porConfirmar_.reset();
    reconstruir();
}

void RadarPage::refrescar()
{
    tirador_->empezar();
}

QCoro::Task<std::optional<RadarTablero>> RadarPage::consultar()
{
    const Vigia<RadarPage> vigia(this);
    const Radar radar = radar_;
    std::optional<RadarTablero> leido;
    try {
        const ResponseModel<RadarTablero> r = co_await radar.tablero();
        if (!vigia)
            co_return std::nullopt;
        leido = r.data();
        aplicar(r);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            fallo_ = kNoSeConsulto;
    }
    if (!vigia)
        co_return std::nullopt;
    cargando_ = false;
    reconstruir();
    co_return leido;
}

void RadarPage::aplicar(const ResponseModel<RadarTablero> &r)
{
    fallo_.reset();
    if (r.data()) {
        tablero_ = r.data();
        ++version_;
    }
    if (const QStringList textos = textosDe(r.messages()); !textos.isEmpty())
        aviso_ = textos.first();
    cargando_ = false;
    reconstruir();
    seguirEsperando();
    if (r.data()) {
        const QList<RadarCausa> &causas = r.data()->causas();
        emit sinRevisar(std::any_of(causas.begin(), causas.end(), [](const RadarCausa &c) { return c.sinRevisar(); }));
    }
}

void RadarPage::alEnlace()
{
    const std::optional<EnlaceDelRadar> enlace = enlaces::enlacePendiente().valor();
    if (!enlace)
        return;
    // Taken at once, so that it is never acted on twice; acted on once drawn.
    enlaces::enlacePendiente().poner(std::nullopt);
    QTimer::singleShot(0, this, [this, enlace = *enlace] {
        if (enlace.refrescar)
            Errores::avisar(consultar());
        if (enlace.causa)
            Errores::avisar(abrirElExpediente(*enlace.causa));
        else if (enlace.avisos)
            abrirAvisos();
    });
}

QCoro::Task<> RadarPage::abrirElExpediente(QString idJuicio)
{
    const Vigia<RadarPage> vigia(this);
    QCoro::Task<> abierta = piezas::abrir(this, paginas::expediente(idJuicio, avisos_), kRadar);
    co_await std::move(abierta);
    if (!vigia)
        co_return;
    co_await consultar();
}

void RadarPage::abrirAvisos()
{
    // Coming back reads nothing again: the side panel already shows what changed there.
    Errores::avisar(piezas::abrir(this, paginas::avisos(avisos_), kRadar));
}

QCoro::Task<> RadarPage::alternarSilencio(RadarCausa causa)
{
    if (!tablero_)
        co_return;
    const Vigia<RadarPage> vigia(this);
    const bool silenciar = !causa.silenciadaDesde();
    const QString id = causa.idJuicio();
    const std::optional<QDateTime> desde =
        silenciar ? std::optional(QDateTime(Reloj::ahora().date(), QTime(0, 0))) : std::nullopt;
    QList<RadarCausa> causas = tablero_->causas();
    for (RadarCausa &c : causas)
        if (c.idJuicio() == id)
            c = c.conSilencio(desde);
    tablero_ = tablero_->conCausas(std::move(causas));
    ++version_;
    reconstruir();
    try {
        const ResponseModel<RadarAvisos> r = co_await avisos_.silenciar(id, silenciar);
        if (vigia) {
            if (const QString dicho = textosDe(r.messages()).join(u' '); !dicho.isEmpty()) {
                aviso_ = dicho;
                reconstruir();
            }
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia) {
            fallo_ = AvisosDelRadar::kNoSeCambioElCorreo;
            reconstruir();
        }
    }
    if (!vigia)
        co_return;
    co_await consultar();
}

QCoro::Task<> RadarPage::dejar(QString idJuicio)
{
    if (ocupada_)
        co_return;
    const Vigia<RadarPage> vigia(this);
    ocupada_ = true;
    reconstruir();
    const Radar radar = radar_;
    try {
        co_await radar.dejar(idJuicio);
        if (vigia)
            co_await consultar();
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            fallo_ = kNoSeDejo;
    }
    if (!vigia)
        co_return;
    ocupada_ = false;
    reconstruir();
}

QCoro::Task<> RadarPage::cambiarAviso(std::optional<bool> correo, std::optional<bool> telefono)
{
    const std::optional<RadarAvisos> &actuales = avisos_.avisos();
    if (!actuales)
        co_return;
    const Vigia<RadarPage> vigia(this);
    const AvisosDelRadar::Guardado guardado =
        co_await avisos_.cambiar(actuales->con({.correo = correo, .telefono = telefono}));
    if (!vigia || !guardado.fallo)
        co_return;
    fallo_ = guardado.fallo;
    reconstruir();
}

QCoro::Task<> RadarPage::seguir(QString numero)
{
    const Vigia<RadarPage> vigia(this);
    ocupada_ = true;
    aviso_.reset();
    reconstruir();
    const Radar radar = radar_;
    try {
        const ResponseModel<RadarSeguimiento> r = co_await radar.seguir(numero);
        if (!vigia)
            co_return;
        const QStringList textos = textosDe(r.messages());
        aviso_ = !textos.isEmpty() ? std::optional(textos.first()) : r.data() ? r.data()->aviso() : std::nullopt;
        reconstruir();
        const std::optional<RadarTablero> leido = co_await consultar();
        if (!vigia)
            co_return;
        bool listada = false;
        if (leido && r.data())
            for (const RadarCausa &c : leido->causas())
                listada = listada || c.idJuicio() == r.data()->idJuicio();
        if ((r.data() && r.data()->vigilada()) || listada) {
            campo()->limpiar();
            porConfirmar_.reset();
            esperada_ = r.data() ? r.data()->idJuicio() : numero;
            limite_.start(Plazos::actuales().radarLimite);
            seguirEsperando();
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            fallo_ = kNoSeAnadio;
    }
    if (!vigia)
        co_return;
    ocupada_ = false;
    reconstruir();
}

void RadarPage::seguirEsperando()
{
    if (!esperada_)
        return;
    if (tablero_)
        for (const RadarCausa &c : tablero_->causas())
            if (c.idJuicio() == *esperada_ && (c.ultima() || !c.cargaEs())) {
                dejarDeEsperar();
                return;
            }
    reconsulta_.start(Plazos::actuales().radarReconsulta);
}

void RadarPage::dejarDeEsperar()
{
    reconsulta_.stop();
    limite_.stop();
    esperada_.reset();
}

void RadarPage::reconstruir()
{
    Principal *p = principal_;
    p->indicadores->poner(tablero_, cargando_);
    p->alta->poner(*this);

    const QStringList textos = tablero_ ? tablero_->avisos() : QStringList();
    if (textos != p->textosDeAvisos) {
        p->textosDeAvisos = textos;
        QList<QWidget *> dorados;
        for (const QString &t : textos)
            dorados.append(new AvisoDorado(std::nullopt, t));
        piezas_del_radar::reemplazar(p->avisos, dorados);
    }
    p->avisos->setVisible(!textos.isEmpty());

    p->fallo->mostrar(fallo_);

    const bool esperando = cargando_ && !tablero_;
    if (p->espera) {
        if (esperando) {
            p->espera->show();
        } else {
            // A later wait would be a new box: this one is done.
            p->espera->hide();
            p->espera->deleteLater();
            p->espera = nullptr;
        }
    }
    const bool vacio = tablero_ && tablero_->causas().isEmpty();
    const bool conCausas = tablero_ && !tablero_->causas().isEmpty();
    p->vacia->setVisible(vacio);
    p->filtros->setVisible(conCausas);
    for (qsizetype i = 0; i < p->chips.size(); ++i)
        p->chips[i]->setElegido(int(i) == int(grupo_));
    // The cards and the latest alerts change only with the dashboard, the group or
    // the busy flag, not at every keystroke of the number field. A dashboard read
    // again as it was (the re-read while a case loads) is not compared whole here:
    // the list and the latest alerts each look at what they show of it.
    const std::tuple<int, Filtro, bool> puesto {version_, grupo_, ocupada_};
    if (puesto != puesto_) {
        const bool otroTablero = std::get<0>(puesto) != std::get<0>(puesto_);
        const bool otroGrupo = std::get<1>(puesto) != std::get<1>(puesto_);
        puesto_ = puesto;
        const QList<RadarCausa> causas = tablero_ ? tablero_->causas() : QList<RadarCausa>();
        if (otroTablero || otroGrupo)
            delGrupo_ = RadarPage::delGrupo(causas, grupo_);
        vacioElGrupo_ = delGrupo_.isEmpty();
        p->lista->poner(causas, delGrupo_, !ocupada_);
        if (otroTablero)
            ultimosAvisos_->poner(causas);
    }
    p->lista->setVisible(conCausas && !vacioElGrupo_);
    p->ninguna->setVisible(conCausas && vacioElGrupo_);
    const std::optional<QString> comoSeRecoge = tablero_ ? tablero_->comoSeRecoge() : std::nullopt;
    p->comoSeRecoge->setTexto(comoSeRecoge.value_or(QString()));
    p->comoSeRecoge->setVisible(comoSeRecoge.has_value());

    comoTeAvisamos_->poner(avisos_.avisos());
}
