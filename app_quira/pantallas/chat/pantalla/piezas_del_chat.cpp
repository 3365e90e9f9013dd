#include "app_quira/pantallas/chat/pantalla/piezas_del_chat.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/dictado/boton_de_dictar.h"
#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/pantallas/chat/respuesta/acciones_de_la_respuesta.h"
#include "app_quira/piezas/anillo_de_foco.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tema.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QString kPista = QStringLiteral("Pregunta sobre la ley y la jurisprudencia del Ecuador…");

// A dividing line of the theme across the top or the bottom of `w`.
void linea(QWidget *w, bool abajo)
{
    QPainter p(w);
    p.fillRect(QRectF(0, abajo ? w->height() - 1 : 0, w->width(), 1), Colores::de().linea);
}

} // namespace

// --- The header ---

CabeceraDelChat::CabeceraDelChat(QWidget *parent) : QWidget(parent)
{
    auto *marco = new Caja(Svg::icono(icono::panelLateral, &Colores::textoCuerpo, 17), &Colores::superficie,
                           Tinta(&Colores::borde), 8, QMargins(6, 6, 6, 6));
    lateral_ = new Pulsable(marco, [this] { emit pulsarElLateral(); }, QString(), 34);

    titulo_ = new TextoAcotado(QString(), Letra::manrope(15, {.color = &Colores::textoFuerte, .peso = 700}), 1);
    zona_ = new QWidget;
    auto *filaDelTitulo = capas::fila(zona_, 9);
    filaDelTitulo->addWidget(new Isotipo(20), 0, Qt::AlignVCenter);
    filaDelTitulo->addWidget(titulo_, 1, Qt::AlignVCenter);
    zona_->installEventFilter(this);
    titulo_->installEventFilter(this);

    auto *fila = capas::fila(this, 12);
    fila->setContentsMargins(12, 8, 16, 9);
    fila->addWidget(lateral_, 0, Qt::AlignVCenter);
    fila->addWidget(zona_, 1);
    connect(&Tema::actual(), &Tema::cambio, this, qOverload<>(&QWidget::update));
}

void CabeceraDelChat::poner(const QString &titulo, bool lateralVisible)
{
    titulo_->setTexto(titulo);
    lateral_->setEtiqueta(lateralVisible ? QStringLiteral("Ocultar las conversaciones")
                                         : QStringLiteral("Mostrar las conversaciones"));
}

QString CabeceraDelChat::titulo() const
{
    return titulo_->texto();
}

void CabeceraDelChat::paintEvent(QPaintEvent *)
{
    linea(this, true);
}

bool CabeceraDelChat::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == zona_ || objeto == titulo_)) {
        emit tocarDosVeces();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- A question ---

BurbujaDePregunta::BurbujaDePregunta(const QString &texto, QWidget *parent) : QWidget(parent)
{
    texto_ = new TextoAcotado(texto, Letra::manrope(14.5, {.alto = 1.5, .color = QColor(Qt::white)}));
    burbuja_ = new Caja(texto_, violetaDeMarca, std::nullopt, 16, QMargins(15, 10, 15, 11));
    burbuja_->setEsquinas({16, 16, 5, 16});
    burbuja_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *columna = capas::columna(this, 4);
    columna->addWidget(burbuja_, 0, Qt::AlignRight);
    columna->addWidget(new AccionesDeLaRespuesta(texto, std::nullopt, {.alFinal = true}), 0, Qt::AlignRight);
}

QString BurbujaDePregunta::texto() const
{
    return texto_->texto();
}

void BurbujaDePregunta::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    ajustar();
}

void BurbujaDePregunta::ajustar()
{
    const QWidget *ventana = window();
    const int tope = std::min(width(), int(0.78 * (ventana ? ventana->width() : width())));
    if (burbuja_->maximumWidth() != tope)
        burbuja_->setMaximumWidth(std::max(tope, 60));
}

// --- The composer ---

EscribirAlChat::EscribirAlChat(Dictado *dictado, QWidget *parent) : QWidget(parent), dictado_(dictado)
{
    campo_ = new LineaDeTexto(Letra::manrope(14.5), 9);
    // Named by its hint, which it shows only while the conversation is empty.
    campo_->setAccessibleName(kPista);
    campo_->setAccion(Qt::EnterKeySend);
    connect(campo_, &QLineEdit::returnPressed, this, &EscribirAlChat::enviar);
    connect(campo_, &QLineEdit::textChanged, this, [this] { mostrarBoton(); });

    auto *boton = new BotonDeDictar(dictado);
    boton->setFocusPolicy(Qt::TabFocus); // a press leaves the focus in the field
    dictar_ = boton;

    icono_ = Svg::icono(icono::flechaArriba, tintaOscura, 16);
    disco_ = new Caja(icono_, magentaDeMarca, std::nullopt, 100, QMargins(8, 8, 8, 8));
    disco_->setFixedSize(34, 34);
    disco_->capa()->setAlignment(icono_, Qt::AlignCenter);
    boton_ = new Pulsable(disco_, [this] { pulsar(); }, QString(), 34);
    boton_->setFocusPolicy(Qt::TabFocus);
    disco_->setGraphicsEffect(new QGraphicsOpacityEffect(disco_));

    auto *fila = new QWidget;
    auto *capaFila = capas::fila(fila, 6);
    capaFila->addWidget(campo_, 1, Qt::AlignVCenter);
    capaFila->addWidget(dictar_, 0, Qt::AlignVCenter);
    capaFila->addWidget(boton_, 0, Qt::AlignVCenter);
    caja_ = new Caja(fila, &Colores::superficie, magentaDeMarca, 16, QMargins(14, 4, 6, 4));

    nota_ = new TextoAcotado(QString(), Letra::manrope(11.5, {.color = &Colores::textoApagado}));
    nota_->setAlineacion(Qt::AlignHCenter);

    auto *columna = capas::columna(this, 6);
    columna->setContentsMargins(16, 10, 16, 10);
    columna->addWidget(caja_);
    columna->addWidget(nota_);
    poner({});
}

void EscribirAlChat::poner(const Estado &estado)
{
    // The stop button gives way to send with the focus on it: the lawyer stopped the
    // answer, or it ended while they were about to. The focus goes to the field, for
    // the next question: left on send, a second Enter would send what is drafted there.
    if (estado_.ocupado && !estado.ocupado && botonConFoco())
        darElFocoAlCampo();
    estado_ = estado;
    caja_->setBorde(estado.ocupado ? Tinta(&Colores::borde) : Tinta(magentaDeMarca));
    campo_->setEnabled(!estado.bloqueado);
    campo_->setPlaceholderText(estado.vacia ? kPista : QString());
    dictar_->setVisible(dictado_->puedeDictar() && !estado.ocupado && !estado.bloqueado);
    nota_->setTexto(estado.nota);
    nota_->setVisible(!estado.nota.isEmpty());
    mostrarBoton();
}

void EscribirAlChat::mostrarBoton()
{
    const bool activo = estado_.ocupado ? estado_.puedeDetener
                                        : !estado_.bloqueado && !campo_->text().trimmed().isEmpty();
    if (estado_.ocupado) {
        // The failure leads the name: a screen reader on the button hears it change.
        boton_->setEtiqueta(estado_.noSeDetuvo
                                ? QStringLiteral("No se pudo detener la respuesta: dejar de esperarla aquí")
                                : QStringLiteral("Detener la respuesta"));
        icono_->setTexto(icono::cuadradoLleno);
        icono_->setColores({{QStringLiteral("c"), &Colores::fondo}});
        disco_->setFondo(&Colores::textoFuerte);
        disco_->setBorde(std::nullopt);
    } else {
        boton_->setEtiqueta(QStringLiteral("Enviar la consulta"));
        icono_->setTexto(icono::flechaArriba);
        icono_->setColores({{QStringLiteral("c"), activo ? Tinta(tintaOscura) : Tinta(&Colores::textoApagado)}});
        disco_->setFondo(activo ? Tinta(magentaDeMarca) : Tinta(&Colores::tinte));
        disco_->setBorde(activo ? std::nullopt : std::optional(Tinta(&Colores::borde)));
    }
    static_cast<QGraphicsOpacityEffect *>(disco_->graphicsEffect())
        ->setOpacity(estado_.ocupado && !activo ? 0.5 : 1);
    // Send gone inactive (its question sent, the field emptied) hands the focus to the
    // field; disabled with it, Qt would hand it on to the tab bar.
    if (!estado_.ocupado && !activo && botonConFoco())
        darElFocoAlCampo();
    // Inactive while its stop is asked for, the stop button keeps the focus the lawyer
    // put on it, without its action: there they hear whether it stopped.
    boton_->setOnTap(activo ? std::function<void()>([this] { pulsar(); }) : std::function<void()>());
    boton_->setEnabled(activo || (estado_.ocupado && botonConFoco()));
}

bool EscribirAlChat::botonConFoco() const
{
    return boton_->window()->focusWidget() == boton_;
}

void EscribirAlChat::darElFocoAlCampo()
{
    // Not as by Tab, which would select what is drafted there for the next key to replace.
    if (campo_->isEnabled())
        campo_->setFocus(Qt::OtherFocusReason);
}

void EscribirAlChat::pulsar()
{
    if (estado_.ocupado)
        emit detener();
    else
        emit enviar();
}


// --- The composer's bar ---

BarraDelComposer::BarraDelComposer(QWidget *parent) : QWidget(parent)
{
    connect(&Tema::actual(), &Tema::cambio, this, qOverload<>(&QWidget::update));
}

void BarraDelComposer::paintEvent(QPaintEvent *)
{
    linea(this, false);
}

// --- The drag handle ---

TiradorDelLateral::TiradorDelLateral(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(kAncho);
    setCursor(Qt::SplitHCursor);
    setAccessibleName(QStringLiteral("Ajustar el ancho del historial"));
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus); // the arrows move it, Home gives the default width back
}

void TiradorDelLateral::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (encima_ || arrastrando_)
        p.fillRect(rect(), Colores::de().borde);
    if (anillo_ && hasFocus())
        anillo_de_foco::pintar(p, rect(), kAncho / 2.0);
}

void TiradorDelLateral::focusInEvent(QFocusEvent *evento)
{
    // Reached by Tab it shows the ring; taken by a press, to hear Escape, it does not.
    anillo_ = anillo_de_foco::seMuestra(evento->reason());
    update();
}

void TiradorDelLateral::focusOutEvent(QFocusEvent *)
{
    anillo_ = false;
    update();
}

void TiradorDelLateral::enterEvent(QEnterEvent *)
{
    encima_ = true;
    update();
}

void TiradorDelLateral::leaveEvent(QEvent *)
{
    encima_ = false;
    update();
}

void TiradorDelLateral::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    arrastrando_ = true;
    ultimo_ = evento->globalPosition().x();
    setFocus(Qt::MouseFocusReason); // Escape cancels the drag
    update();
}

void TiradorDelLateral::mouseMoveEvent(QMouseEvent *evento)
{
    if (!arrastrando_)
        return;
    const qreal x = evento->globalPosition().x();
    const qreal d = x - ultimo_;
    ultimo_ = x;
    if (d != 0)
        emit arrastrar(d);
}

void TiradorDelLateral::mouseReleaseEvent(QMouseEvent *evento)
{
    if (!arrastrando_ || evento->button() != Qt::LeftButton)
        return;
    arrastrando_ = false;
    update();
    emit soltar();
}

void TiradorDelLateral::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        emit tocarDosVeces();
}

void TiradorDelLateral::keyPressEvent(QKeyEvent *evento)
{
    constexpr qreal kPaso = 10;
    switch (evento->key()) {
    case Qt::Key_Escape:
        if (arrastrando_)
            cancelar();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        emit arrastrar(evento->key() == Qt::Key_Left ? -kPaso : kPaso);
        emit soltar();
        break;
    case Qt::Key_Home:
        emit tocarDosVeces();
        break;
    default:
        QWidget::keyPressEvent(evento);
    }
}

void TiradorDelLateral::cancelar()
{
    arrastrando_ = false;
    update();
}

// --- A bubble held until it is seen ---

BurbujaDiferida::BurbujaDiferida(const ChatMensaje &mensaje, QWidget *parent) : QWidget(parent), mensaje_(mensaje)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BurbujaDiferida::sizeHint() const
{
    return {400, heightForWidth(400)};
}

int BurbujaDiferida::heightForWidth(int ancho) const
{
    // About the bubble's lines at this width, with the room of its actions below.
    const bool pregunta = mensaje_.quien() == ChatQuien::abogado;
    const qreal porLinea = std::max(120, pregunta ? int(ancho * 0.78) - 30 : ancho - 40) / 7.4;
    int lineas = 0;
    for (QStringView parrafo : QStringView(mensaje_.texto()).split(u'\n'))
        lineas += std::max(1, int(std::ceil(parrafo.size() / porLinea)));
    return lineas * (pregunta ? 22 : 21) + (pregunta ? 56 : 80);
}

void BurbujaDiferida::paintEvent(QPaintEvent *)
{
    if (avisada_)
        return;
    avisada_ = true;
    emit aLaVista();
}
