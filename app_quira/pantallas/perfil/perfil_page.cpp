/*
 * Builds the profile tab: a title, an identity card that follows the session, and an options card
 * whose rows open the inline account forms, the alert settings, the AI permission check, the legal
 * pages outside the app, or the sign-out sheet. PerfilPage owns the state, which form is open and
 * which success line shows, in estado_, and every change reaches the card through reconstruir(),
 * which hands it to Opciones::poner. Opciones never changes that state: it only emits what was
 * tapped, and the forms report cancel, save and deletion through it back to PerfilPage, which
 * updates estado_ or calls alSalir. The side margins follow the window's size.
 */
#include "app_quira/pantallas/perfil/perfil_page.h"

#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kMiCuenta = QStringLiteral("Mi cuenta");
// Width given to the Columna of both the header and the list.
constexpr qreal kAncho = 1000;

// The violet circle with the user's initial.
class Circulo : public QWidget
{
public:
    // The initial is a plain child placed by setInicial, not in a layout; the fixed size must be
    // set first, since setInicial centres by width() and height().
    Circulo() : inicial_(new TextoAcotado(QString(), Letra::manrope(19, {.color = &Colores::textoSegundo, .peso = 700})))
    {
        setFixedSize(50, 50);
        inicial_->setParent(this);
        inicial_->setAlineacion(Qt::AlignHCenter);
    }

    void setInicial(const QString &inicial)
    {
        inicial_->setTexto(inicial);
        // Centres the text vertically: if it needs 26 px of the 50, it goes at y 12.
        const int alto = inicial_->heightForWidth(width());
        inicial_->setGeometry(0, (height() - alto) / 2, width(), alto);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(c.borde, 1));
        p.setBrush(c.tinte);
        // Inset by half a pixel so the one-pixel pen falls inside the widget.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    TextoAcotado *inicial_;
};

// The identity card: it follows the session.
class Quien : public Caja
{
public:
    // Connected to Sesion::cambio, so the initial, name and address are redrawn whenever the
    // session changes.
    explicit Quien(Sesion &sesion)
        : Caja(nullptr, &Colores::superficie, Tinta(&Colores::borde), 14, QMargins(18, 18, 18, 18)),
          sesion_(sesion), circulo_(new Circulo),
          nombre_(new TextoAcotado(QString(), Letra::manrope(16, {.color = &Colores::textoFuerte, .peso = 700}))),
          correo_(new TextoAcotado(QString(), Letra::manrope(12, {.color = &Colores::textoApagado})))
    {
        auto *textos = new QVBoxLayout;
        textos->setContentsMargins(0, 0, 0, 0);
        textos->setSpacing(2);
        textos->addWidget(nombre_);
        textos->addWidget(correo_);
        auto *fila = new QHBoxLayout;
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(14);
        fila->addWidget(circulo_, 0, Qt::AlignVCenter);
        fila->addLayout(textos, 1);
        capa()->addLayout(fila);
        connect(&sesion_, &Sesion::cambio, this, [this] { aplicar(); });
        aplicar();
    }

private:
    void aplicar()
    {
        circulo_->setInicial(sesion_.inicial());
        nombre_->setTexto(sesion_.nombre());
        correo_->setTexto(sesion_.correo());
        // The address line takes no room when the session has no address.
        correo_->setVisible(!sesion_.correo().isEmpty());
    }

    Sesion &sesion_;
    Circulo *circulo_;
    TextoAcotado *nombre_;
    TextoAcotado *correo_;
};

// One option's row: its text across the width, a hairline below unless it is the last.
class Fila : public QWidget
{
public:
    Fila(const QString &texto, Tinta color)
    {
        auto *capa = new QVBoxLayout(this);
        capa->setContentsMargins(16, 14, 16, 14);
        capa->addWidget(new TextoAcotado(texto, Letra::manrope(13.5, {.color = color})));
    }

    void setUltima(bool ultima)
    {
        ultima_ = ultima;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Without its line, the last row sits against the card's own border.
        if (ultima_)
            return;
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
    }

private:
    bool ultima_ = false;
};

// The question of the sign-out sheet and its two answers.
QWidget *preguntaDeSalida(Hoja &h)
{
    auto *w = new QWidget;
    auto *capa = new QVBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(new TextoAcotado(QStringLiteral("¿Cerrar sesión?"),
                                     Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700})));
    capa->addSpacing(4);
    capa->addWidget(new TextoAcotado(
        QStringLiteral("Se olvidará este dispositivo y habrá que volver a entrar con tu correo y tu clave."),
        Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoApagado})));
    capa->addSpacing(14);
    auto *botones = new QHBoxLayout;
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(8);
    Hoja *hoja = &h; // the buttons live inside the sheet
    botones->addWidget(new BotonDeCuenta(QStringLiteral("Seguir dentro"), [hoja] { hoja->cerrar(QVariant(false)); },
                                         {.peso = 600}), 1);
    botones->addWidget(new BotonDeCuenta(QStringLiteral("Cerrar sesión"), [hoja] { hoja->cerrar(QVariant(true)); },
                                         {.principal = true}), 1);
    capa->addLayout(botones);
    return w;
}

} // namespace

namespace perfil {

// The options card with the inline forms: it shows the screen's state (`poner`) and
// tells what was asked by its signals. A form that closes loses what was typed in it.
class Opciones : public Caja
{
    Q_OBJECT

public:
    using Forma = PerfilPage::Forma;

    // Each form row is followed by its slot for the form and, for the profile and password rows,
    // by its success line; deletion has no success line. filas_, huecos_ and hechos_ are indexed
    // by int(Forma), so perfil and clave must be 0 and 1, and baja below 3.
    explicit Opciones(Sesion &sesion) : Caja(nullptr, &Colores::superficie, Tinta(&Colores::borde), 14), sesion_(sesion)
    {
        QVBoxLayout *c = capa();
        c->setSpacing(0);
        c->addWidget(filas_[int(Forma::perfil)] =
                         opcion(QStringLiteral("Editar perfil"), [this] { emit alternar(Forma::perfil); }));
        c->addWidget(hueco(Forma::perfil));
        c->addWidget(hecho(Forma::perfil));
        c->addWidget(filas_[int(Forma::clave)] =
                         opcion(QStringLiteral("Cambiar contraseña"), [this] { emit alternar(Forma::clave); }));
        c->addWidget(hueco(Forma::clave));
        c->addWidget(hecho(Forma::clave));
        c->addWidget(opcion(QStringLiteral("Notificaciones"), [this] { emit notificaciones(); }));
        c->addWidget(opcion(QStringLiteral("Permiso para la IA"), [this] { permiso_de_ia::revisarPermisoDeIa(this); }));
        c->addWidget(opcion(QStringLiteral("Términos"), [] { legal(QStringLiteral("legales/terminos")); }));
        c->addWidget(opcion(QStringLiteral("Política de Privacidad"),
                            [] { legal(QStringLiteral("legales/privacidad")); }));
        c->addWidget(opcion(QStringLiteral("Cerrar sesión"), [this] { emit cerrarSesion(); }));
        c->addWidget(filas_[int(Forma::baja)] = opcion(QStringLiteral("Eliminar mi cuenta"),
                                                       [this] { emit alternar(Forma::baja); }, Tinta(&Colores::rojo)));
        // The Fila inside the deletion row: the only row whose bottom line changes, since it is
        // the card's last.
        eliminar_ = static_cast<Fila *>(filas_[int(Forma::baja)]->child());
        c->addWidget(hueco(Forma::baja));
    }

    // First drops the open form when the state asks for none or for another one: hidden at once,
    // deleted later. Then builds the asked one if none is built. Example: profile open, "Cambiar
    // contraseña" tapped, so EditarPerfil goes and a CambiarClave goes into the password row's
    // slot.
    void poner(const PerfilPage::Estado &estado)
    {
        if (abierto_ && (!estado.abierta || *estado.abierta != formaAbierta_)) {
            abierto_->hide();
            abierto_->deleteLater();
            abierto_ = nullptr;
        }
        if (estado.abierta && !abierto_) {
            const Forma f = *estado.abierta;
            formaAbierta_ = f;
            const auto cancelar = [this] { emit cancelada(); };
            // `f` is captured so the signal says which form saved.
            const auto alGuardado = [this, f](QString texto) { emit guardada(f, texto); };
            switch (f) {
            case Forma::perfil:
                abierto_ = new EditarPerfil(sesion_, cancelar, alGuardado);
                break;
            case Forma::clave:
                abierto_ = new CambiarClave(sesion_, cancelar, alGuardado);
                break;
            case Forma::baja:
                // Deletion reports through its own signal, not through a saved message.
                abierto_ = new EliminarCuenta(sesion_, cancelar, [this] { emit cuentaEliminada(); });
                break;
            }
            huecos_[int(f)]->layout()->addWidget(abierto_);
            // Tab goes from the row into its form, and the form's first field takes the focus.
            foco::trasDe(filas_[int(f)], abierto_);
            foco::alPrimero(abierto_);
        }
        for (int i = 0; i < 2; ++i) { // the deletion has no line: it leaves
            // A success line shows only for the form named in estado.hecho; its wrapper is hidden
            // otherwise, so empty lines take no room.
            const bool ver = estado.hecho && int(estado.hecho->first) == i;
            hechos_[i]->setTexto(ver ? estado.hecho->second : QString());
            hechos_[i]->parentWidget()->setVisible(ver);
        }
        // With no form open the comparison is true too: the deletion row draws its line only while
        // its form is open beneath it.
        eliminar_->setUltima(estado.abierta != Forma::baja);
    }

signals:
    void alternar(PerfilPage::Forma forma);
    void cancelada();
    void guardada(PerfilPage::Forma forma, const QString &texto);
    void cuentaEliminada();
    void notificaciones();
    void cerrarSesion();

private:
    static Pulsable *opcion(const QString &texto, std::function<void()> onTap, std::optional<Tinta> color = std::nullopt)
    {
        // Rows without a colour use textoSegundo; the Pulsable is given the row's text as its
        // label.
        return new Pulsable(new Fila(texto, color.value_or(Tinta(&Colores::textoSegundo))), std::move(onTap), texto,
                            Pulsable::kBoton);
    }

    // An empty slot with no margins, taking no room until a form is added to its layout.
    QWidget *hueco(Forma fila)
    {
        auto *w = new QWidget;
        auto *capa = new QVBoxLayout(w);
        capa->setContentsMargins(0, 0, 0, 0);
        huecos_[int(fila)] = w;
        return w;
    }

    // The green line under a form's row; the returned wrapper is what poner shows and hides.
    QWidget *hecho(Forma fila)
    {
        auto *texto = new TextoAcotado(QString(), Letra::manrope(12.5, {.color = &Colores::verde}));
        auto *w = new QWidget;
        auto *capa = new QVBoxLayout(w);
        capa->setContentsMargins(16, 0, 16, 12);
        capa->addWidget(texto);
        hechos_[int(fila)] = texto;
        return w;
    }

    static void legal(const QString &ruta)
    {
        // The public site's address from the settings, a slash, then the path: for example
        // ".../legales/terminos".
        piezas::abrirFuera(ajustes::web() + u'/' + ruta);
    }

    Sesion &sesion_;
    QWidget *abierto_ = nullptr;
    // Meaningful only while abierto_ is set.
    Forma formaAbierta_ = Forma::perfil;
    Pulsable *filas_[3] {};
    QWidget *huecos_[3] {};
    TextoAcotado *hechos_[2] {};
    Fila *eliminar_ = nullptr;
};

} // namespace perfil

// Wires the card's signals to the state: cancel closes the form, save closes it and shows its
// success line, deletion calls alSalir, and the other rows open pages or the sign-out sheet.
PerfilPage::PerfilPage(Sesion &sesion, std::function<void()> alSalir, AvisosDelRadar &avisos, QWidget *parent)
    : QWidget(parent), sesion_(sesion), alSalir_(std::move(alSalir)), avisos_(avisos), opciones_(new perfil::Opciones(sesion))
{
    auto *titulo = new TextoAcotado(kMiCuenta, Letra::manrope(20, {.color = &Colores::textoFuerte, .peso = 800}));
    auto *cabecera = new QWidget;
    auto *columnaDeCabecera = new Columna(titulo, kAncho, cabecera);

    auto *lista = new QWidget;
    auto *capaDeLista = new QVBoxLayout(lista);
    capaDeLista->setContentsMargins(0, 0, 0, 0);
    capaDeLista->setSpacing(12);
    capaDeLista->addWidget(new Quien(sesion));
    capaDeLista->addWidget(opciones_);
    connect(opciones_, &perfil::Opciones::alternar, this, &PerfilPage::alternar);
    connect(opciones_, &perfil::Opciones::cancelada, this, [this] {
        // The success line is not cleared here; opening a form already cleared it.
        estado_.abierta.reset();
        reconstruir();
    });
    connect(opciones_, &perfil::Opciones::guardada, this, [this](Forma forma, const QString &texto) {
        // The saved form closes, and only its success line shows.
        estado_ = {.abierta = std::nullopt, .hecho = std::pair(forma, texto)};
        reconstruir();
    });
    connect(opciones_, &perfil::Opciones::cuentaEliminada, this, [this] {
        const std::function<void()> alSalir = alSalir_; // it may close this screen
        alSalir();
    });
    connect(opciones_, &perfil::Opciones::notificaciones, this,
            [this] { piezas::abrir(this, paginas::avisos(avisos_), kMiCuenta); });
    // The sign-out coroutine is handed to Errores::avisar.
    connect(opciones_, &perfil::Opciones::cerrarSesion, this, [this] { Errores::avisar(cerrarSesion()); });
    // Puts the initial state: no form, no success line.
    reconstruir();
    auto *contenido = new QWidget;
    new Columna(lista, kAncho, contenido);
    auto *marco = new QWidget;
    auto *capaDelMarco = new QVBoxLayout(marco);
    capaDelMarco->addWidget(contenido);
    capaDelMarco->addStretch(1);

    auto *vista = new QScrollArea;
    vista_de_pagina::preparar(vista, marco);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(cabecera);
    capa->addWidget(vista, 1);
    // The side margin is worked out from this widget and applied to the header and the list alike,
    // once now and again at each window change.
    const auto margenes = [columnaDeCabecera, capaDelMarco, this] {
        const int lado = tamano::margenLateral(this);
        columnaDeCabecera->setContentsMargins(lado, 4, lado, 12);
        capaDelMarco->setContentsMargins(lado, 0, lado, 16);
    };
    margenes();
    tamano::alCambiarLaVentana(this, margenes);
}

void PerfilPage::reconstruir()
{
    // The only way the state reaches the card.
    opciones_->poner(estado_);
}

void PerfilPage::alternar(Forma forma)
{
    // Any tap on a form row clears the success line. Tapping the open form's row closes it;
    // tapping another switches to that one.
    estado_.hecho.reset();
    estado_.abierta = estado_.abierta == forma ? std::nullopt : std::optional(forma);
    reconstruir();
}

QCoro::Task<> PerfilPage::cerrarSesion()
{
    const Vigia<PerfilPage> vigia(this);
    // No answer, when the sheet is dismissed, is treated like "Seguir dentro".
    const std::optional<QVariant> respuesta =
        co_await hoja::mostrarSinCabecera(opciones_, preguntaDeSalida, QStringLiteral("¿Cerrar sesión?"), 20);
    if (!vigia || !respuesta || !respuesta->toBool())
        co_return;
    // Copied before the await, since leaving may close this screen.
    const std::function<void()> alSalir = alSalir_;
    try {
        co_await sesion_.salir();
    } catch (...) {
        // Nothing was forgotten: the user stays signed in, on this screen.
        Errores::anotar(std::current_exception());
        co_return;
    }
    // Reached only once the session has been left.
    alSalir();
}

#include "perfil_page.moc"
