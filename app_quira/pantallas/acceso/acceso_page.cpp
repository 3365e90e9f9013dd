/*
 * Implements the sign-in screen: a scrolling page with the brand, a card and a link back to the
 * welcome screen. The card holds the tabs, the sign-in form, and at most one other piece: sign-up,
 * company choice, password recovery or address verification. `reconstruir` picks that piece from
 * `paso_`, `crear_` and `empresas_`, swaps it in when the choice changes, and refreshes the form's
 * error, button text and tap. The coroutines `entrar`, `elegir` and `entrarEn` set `ocupado_`,
 * await the session, check through `Vigia` that the page still exists, and then rebuild to show
 * the outcome.
 */
#include "app_quira/pantallas/acceso/acceso_page.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/marca.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/pantallas/codigo_por_correo/recuperar_contrasena.h"
#include "app_quira/pantallas/codigo_por_correo/verificar_correo.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/sombra.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/proxy/cuenta/registro.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QScrollArea>
#include <QScrollBar>

using codigo_por_correo::columnaEn;

namespace {

// Sample address used as the hint in the e-mail fields.
const QString kEjemplo = QStringLiteral("nombre@estudiojuridico.ec");
// Shown when `entrar` or `elegir` fails with an exception.
const QString kFalloDeEntrada = QStringLiteral("No pudimos iniciar sesión. Vuelva a intentarlo.");

// Opens a page of the public web site outside the app; what the opener answers is not looked at.
void abrirFuera(const QString &ruta)
{
    // Joins the site's base address and the path with a single "/", for example
    // `legales/terminos`.
    piezas::abrirFuera(ajustes::web() + QLatin1Char('/') + ruta);
}

// The card's title, an optional subtitle, and 22 below.
QWidget *tituloDeTarjeta(const QString &titulo, const QString &bajada = QString())
{
    auto *w = new QWidget;
    auto *capa = columnaEn(w);
    capa->addWidget(new TextoAcotado(titulo, Letra::manrope(21, {.color = &Colores::textoFuerte, .em = -0.02, .peso = 800})));
    // The subtitle and its 6-pixel gap appear only when a subtitle is given.
    if (!bajada.isEmpty()) {
        capa->addSpacing(6);
        capa->addWidget(new TextoAcotado(bajada, Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoApagado})));
    }
    capa->addSpacing(22);
    return w;
}

// The primary button of the access forms.
BotonMagenta *botonPrincipal()
{
    // Created without text or action: `reconstruir` sets both, according to `ocupado_`.
    return new BotonMagenta(QString(), {}, 12, 15);
}

// The terms box: a check box and the sentence with its two links.
class Terminos : public QWidget
{
    Q_OBJECT

public:
    // The box never toggles itself. A tap emits `cambio` with the opposite of `aceptados_`, and
    // the owner calls `setAceptados` back, so what is shown always follows the owner's state.
    Terminos()
    {
        casilla_ = new Caja(nullptr, &Colores::superficie, &Colores::borde, 5);
        casilla_->setFixedSize(20, 20);
        visto_ = Svg::icono(icono::visto, tintaOscura, 14);
        casilla_->capa()->addWidget(visto_, 0, Qt::AlignCenter);
        pulsable_ = new Pulsable(casilla_, [this] { emit cambio(!aceptados_); }, QString(), Pulsable::kBoton);
        pulsable_->setFixedWidth(20);
        pulsable_->setCursor(Qt::PointingHandCursor);
        // Each link keeps its own copy of the path for its tap action.
        const auto enlace = [](const QString &texto, const QString &ruta) {
            return TextoConEnlaces::Tramo {.texto = texto, .color = Tinta(&Colores::acento), .peso = 600,
                                           .accion = [ruta] { abrirFuera(ruta); }};
        };
        auto *frase = new TextoConEnlaces({{.texto = QStringLiteral("Acepto los ")},
                                           enlace(QStringLiteral("Términos"), QStringLiteral("legales/terminos")),
                                           {.texto = QStringLiteral(" y la ")},
                                           enlace(QStringLiteral("Política de Privacidad"), QStringLiteral("legales/privacidad")),
                                           {.texto = QStringLiteral(" de Quira.")}},
                                          Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo}));
        frase->setObjectName(QStringLiteral("terminos"));
        auto *fila = new QHBoxLayout(this);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(9);
        fila->addWidget(pulsable_, 0, Qt::AlignVCenter);
        fila->addWidget(frase, 1, Qt::AlignVCenter);
        // Starts unticked, with the tick hidden and the label offering acceptance.
        setAceptados(false);
    }

    // Accepted: magenta fill and border with the tick shown. Otherwise: surface and border colours
    // with the tick hidden. The accessible label names what the next tap will do.
    void setAceptados(bool aceptados)
    {
        aceptados_ = aceptados;
        casilla_->setFondo(aceptados ? Tinta(magentaDeMarca) : Tinta(&Colores::superficie));
        casilla_->setBorde(aceptados ? Tinta(magentaDeMarca) : Tinta(&Colores::borde));
        visto_->setVisible(aceptados);
        pulsable_->setEtiqueta(aceptados ? QStringLiteral("No aceptar los términos") : QStringLiteral("Aceptar los términos"));
    }

signals:
    // The box was tapped: the terms are to be `aceptados` or not.
    void cambio(bool aceptados);

private:
    bool aceptados_ = false;
    Caja *casilla_;
    QWidget *visto_;
    Pulsable *pulsable_;
};

} // namespace

namespace acceso {

// The two tabs above the card: "Iniciar sesión" and "Crear cuenta".
class Pestanas : public Caja
{
    Q_OBJECT

public:
    // Builds the sign-in tab at index 0 and the sign-up tab at index 1; `setCrear` relies on that
    // order in `pestanas_`.
    Pestanas()
        : Caja(nullptr, &Colores::superficie, &Colores::borde, 12, QMargins(4, 4, 4, 4))
    {
        auto *fila = new QHBoxLayout;
        fila->setSpacing(4);
        for (const bool crear : {false, true}) {
            const QString texto = crear ? QStringLiteral("Crear cuenta") : QStringLiteral("Iniciar sesión");
            auto *letrero = new TextoAcotado(texto);
            letrero->setAlineacion(Qt::AlignHCenter);
            auto *fondo = new Caja(letrero, &Colores::superficie, std::nullopt, 9, QMargins(8, 0, 8, 0));
            fondo->capa()->setAlignment(Qt::AlignVCenter);
            // A tap only emits `elegida`. The owner decides, then calls `setCrear` to restyle both
            // tabs.
            auto *pestana = new Pulsable(fondo, [this, crear] { emit elegida(crear); }, QString(), Pulsable::kBoton);
            pestana->setCursor(Qt::PointingHandCursor);
            fila->addWidget(pestana, 1);
            pestanas_.append({fondo, letrero});
        }
        capa()->addLayout(fila);
    }

    void setCrear(bool crear)
    {
        for (int i = 0; i < 2; ++i) {
            // Example: with `crear` true, only i = 1 gets the strong tint, the strong colour and
            // weight 600.
            const bool elegida = (i == 1) == crear;
            pestanas_[i].first->setFondo(elegida ? Tinta(&Colores::tinteFuerte) : Tinta(&Colores::superficie));
            pestanas_[i].second->setEstilo(Letra::manrope(13.5, {.color = elegida ? Tinta(&Colores::textoFuerte)
                                                                                 : Tinta(&Colores::textoApagado),
                                                                .peso = elegida ? 600 : 500}));
        }
    }

signals:
    // The sign-up tab when `crear`, the sign-in one otherwise.
    void elegida(bool crear);

private:
    QList<std::pair<Caja *, TextoAcotado *>> pestanas_;
};

// The choice of a company, one button each, in the service's order. The buttons are
// built a batch at a time, as the page is scrolled (or tabbed) near the last one: a
// user with thousands of companies sees the first ones at once.
class ElegirEmpresa : public QWidget
{
    Q_OBJECT

public:
    // Buttons built per batch. With 75 companies the list grows to 30, then 60, then 75 as the
    // view nears the end.
    static constexpr int kLote = 30;

    explicit ElegirEmpresa(const QList<OrganizationResult> &empresas) : empresas_(empresas)
    {
        auto *capa = columnaEn(this);
        capa->addWidget(tituloDeTarjeta(QStringLiteral("Elige la empresa"),
                                        QStringLiteral("Tu usuario tiene acceso a varias. ¿Con cuál quieres entrar?")));
        aviso_ = new AvisoDeFallo;
        capa->addWidget(aviso_);
        filas_ = new QVBoxLayout;
        filas_->setContentsMargins(0, 0, 0, 0);
        filas_->setSpacing(10);
        capa->addLayout(filas_);
        crecer(); // before the link back, which comes after them in Tab order
        capa->addSpacing(16);
        otro_ = codigo_por_correo::enlace(QStringLiteral("← Entrar con otro usuario"), {});
        capa->addWidget(otro_, 0, Qt::AlignLeft);
    }

    // While busy, every company button and the link back lose their tap. Otherwise the saved
    // actions return. `ocupado_` is kept so that batches built later also start without an action.
    void actualizar(const QString &error, bool ocupado)
    {
        ocupado_ = ocupado;
        aviso_->setTexto(error);
        for (const auto &[boton, accion] : botones_)
            boton->setOnTap(ocupado ? std::function<void()>() : accion);
        otro_->setOnTap(ocupado ? std::function<void()>() : [this] { emit otroUsuario(); });
    }

    // The buttons built so far.
    qsizetype construidas() const { return botones_.size(); }

signals:
    void elegida(qint64 organizacion);
    // "Entrar con otro usuario".
    void otroUsuario();

protected:
    // Looks once, on the first show with a scroll area above it, for the nearest `QScrollArea`
    // ancestor. Scrolling and range changes then trigger `quizaCrecer`. With no scroll area, only
    // the first batch is ever built.
    void showEvent(QShowEvent *evento) override
    {
        QWidget::showEvent(evento);
        if (vista_)
            return;
        for (QWidget *w = parentWidget(); w && !vista_; w = w->parentWidget())
            vista_ = qobject_cast<QScrollArea *>(w);
        if (!vista_)
            return;
        const QScrollBar *barra = vista_->verticalScrollBar();
        connect(barra, &QScrollBar::valueChanged, this, &ElegirEmpresa::quizaCrecer);
        connect(barra, &QScrollBar::rangeChanged, this, &ElegirEmpresa::quizaCrecer);
        quizaCrecer();
    }

private:
    // Another batch, once the last button built comes within a screen of the view.
    void quizaCrecer()
    {
        // Nothing to do without a view, before the first batch, or once every company has a
        // button.
        if (!vista_ || construidas() == 0 || construidas() >= empresas_.size())
            return;
        const QWidget *ultimo = filas_->itemAt(filas_->count() - 1)->widget();
        // The bottom edge of the last built button, in the viewport's coordinates.
        const int abajo = ultimo->mapTo(vista_->viewport(), QPoint(0, ultimo->height())).y();
        // Example: with a 600-pixel viewport, a bottom at 1100 builds another batch; a bottom at
        // 1300 waits for more scrolling.
        if (abajo > 2 * vista_->viewport()->height())
            return;
        crecer(); // laid out, they change the view's range: a look again then
    }

    void crecer()
    {
        // Example: 75 companies with 60 built gives `hasta` = 75, so 15 more.
        const qsizetype hasta = std::min(empresas_.size(), construidas() + kLote);
        for (qsizetype i = construidas(); i < hasta; ++i) {
            const OrganizationResult &e = empresas_[i];
            auto *nombre = new TextoAcotado(e.name(), Letra::manrope(14, {.color = &Colores::textoFuerte, .peso = 600}));
            nombre->setAlineacion(Qt::AlignHCenter);
            auto *caja = new Caja(nombre, &Colores::superficie, &Colores::borde, 12, QMargins(16, 13, 16, 13));
            // Each button's action carries its own company id.
            const auto accion = [this, id = e.organizationId()] { emit elegida(id); };
            // A batch built while busy starts without a tap; `actualizar` restores it later from
            // `botones_`.
            auto *boton = new Pulsable(caja, ocupado_ ? std::function<void()>() : accion, QString(), Pulsable::kBoton);
            boton->setCursor(Qt::PointingHandCursor);
            filas_->addWidget(boton);
            // A later batch is made after the link back: Tab reaches it after the batch before.
            if (!botones_.isEmpty())
                QWidget::setTabOrder(botones_.constLast().first, boton);
            botones_.append({boton, accion});
        }
    }

    QList<OrganizationResult> empresas_;
    bool ocupado_ = false;
    AvisoDeFallo *aviso_;
    QVBoxLayout *filas_;
    QScrollArea *vista_ = nullptr;
    QList<std::pair<Pulsable *, std::function<void()>>> botones_; // the companies' buttons
    Pulsable *otro_;
};

// The sign-up form. It keeps nothing once it is left.
class Alta : public QWidget
{
    Q_OBJECT

public:
    // The fields run name, e-mail, password. Enter in the password field starts `crear`, which
    // does nothing until the terms are accepted.
    Alta()
    {
        auto *capa = columnaEn(this);
        capa->addWidget(tituloDeTarjeta(QStringLiteral("Crea tu cuenta gratis")));
        aviso_ = new AvisoDeFallo;
        capa->addWidget(aviso_);
        nombre_ = new Campo(QStringLiteral("Nombre completo"),
                            {.tipoDeTeclado = Teclado::nombre, .accionDelTeclado = AccionDelTeclado::siguiente});
        capa->addWidget(nombre_);
        capa->addSpacing(14);
        correo_ = new Campo(QStringLiteral("Correo"), {.pista = kEjemplo, .tipoDeTeclado = Teclado::correo,
                                                        .accionDelTeclado = AccionDelTeclado::siguiente});
        capa->addWidget(correo_);
        capa->addSpacing(14);
        clave_ = new Campo(QStringLiteral("Contraseña"),
                           {.pista = QStringLiteral("De 8 a 20 caracteres"), .esContrasena = true,
                            .accionDelTeclado = AccionDelTeclado::listo,
                            .alEnviar = [this] { Errores::avisar(crear()); }});
        capa->addWidget(clave_);
        capa->addSpacing(16);
        terminos_ = new Terminos;
        // Ticking or unticking is stored in `acepta_` and shown through `mostrar`, which also
        // enables or disables the create button.
        connect(terminos_, &Terminos::cambio, this, [this](bool acepta) {
            acepta_ = acepta;
            mostrar();
        });
        capa->addWidget(terminos_);
        capa->addSpacing(18);
        boton_ = new codigo_por_correo::Boton;
        capa->addWidget(boton_);
        mostrar();
    }

    // Does nothing while busy or before the terms are accepted. Name and e-mail are trimmed but
    // the password is sent as typed. After each await, `vigia` confirms the form still exists
    // before touching its members.
    QCoro::Task<> crear()
    {
        if (ocupado_ || !acepta_)
            co_return;
        if (QWidget *foco = focusWidget())
            foco->clearFocus();
        ocupado_ = true;
        error_.clear();
        mostrar();
        const QString clave = clave_->texto();
        const QString correo = correo_->texto().trimmed();
        const Vigia<Alta> vigia(this);
        try {
            const auto r = co_await Registro().crear(nombre_->texto().trimmed(), correo, clave, acepta_);
            if (!vigia)
                co_return;
            // Treated as a failure when errors are reported, when there is no data, or when the
            // data has an empty user.
            if (r.hasErrors() || !r.data() || r.data()->usuario.isEmpty()) {
                error_ = codigo_por_correo::errorDe(r.messages());
                // A fixed message is used when no errors are flagged, or when the service's
                // messages give the same text as an empty list would.
                if (!r.hasErrors() || error_ == codigo_por_correo::errorDe(QList<Message>()))
                    error_ = QStringLiteral("No pudimos crear la cuenta. Vuelva a intentarlo.");
            } else {
                // Cleared before the signal; `mostrar` is not called because the receiver replaces
                // this form.
                ocupado_ = false;
                emit creada(correo, clave, r.data()->porVerificar); // the screen replaces this form
                co_return;
            }
        } catch (...) {
            Errores::anotar(std::current_exception());
            if (!vigia)
                co_return;
            // An exception gets its own message suggesting a wait of some minutes.
            error_ = QStringLiteral("No pudimos crear la cuenta. Vuelva a intentarlo en unos minutos.");
        }
        // Both failure paths end here: the form is usable again and shows `error_`.
        ocupado_ = false;
        mostrar();
    }

signals:
    // The account exists; `porVerificar`: its address awaits the e-mailed code.
    void creada(const QString &correo, const QString &clave, bool porVerificar);

private:
    // Refreshes the error, the tick and the button from `acepta_`, `ocupado_` and `error_`. Call
    // it after changing any of them.
    void mostrar()
    {
        aviso_->setTexto(error_);
        terminos_->setAceptados(acepta_);
        // Half opacity only while the terms are not accepted; busy it stays opaque.
        boton_->poner(ocupado_ ? QStringLiteral("Creando la cuenta…") : QStringLiteral("Crear cuenta gratis"),
                      acepta_ ? std::function<void()>([this] { Errores::avisar(crear()); }) : std::function<void()>());
        // `poner` gave the button an action while the terms are accepted; this takes it away again
        // while busy, so a second tap cannot start another request.
        if (ocupado_)
            boton_->boton()->setOnTap({});
    }

    bool acepta_ = false;
    bool ocupado_ = false;
    QString error_;
    AvisoDeFallo *aviso_;
    Campo *nombre_;
    Campo *correo_;
    Campo *clave_;
    Terminos *terminos_;
    codigo_por_correo::Boton *boton_;
};

} // namespace acceso

namespace {

// The scrolling content: it paints the card's shadow behind it.
class ConSombra : public QWidget
{
public:
    // Watches the card so that its moves and resizes repaint this widget.
    void setTarjeta(QWidget *tarjeta)
    {
        tarjeta_ = tarjeta;
        tarjeta_->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!tarjeta_)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card's rectangle in this widget's coordinates. The corner radius of 18 matches the
        // card's own radius set in the page's constructor.
        const QRect caja(tarjeta_->mapTo(this, QPoint(0, 0)), tarjeta_->size());
        sombra::pintar(p, QRectF(caja), Esquinas::todas(18), Colores::de().sombra);
    }

    // The shadow reaches beyond the card: when the card changes size or place, only
    // the card's own area would be painted again, and the shadow's edge would stay
    // where it was.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == tarjeta_ && (evento->type() == QEvent::Resize || evento->type() == QEvent::Move))
            update();
        return QWidget::eventFilter(objeto, evento);
    }

private:
    QWidget *tarjeta_ = nullptr;
};

} // namespace

// The sign-up tab starts chosen only if it was asked for and the configuration offers sign-up at
// all.
AccesoPage::AccesoPage(Sesion &sesion, bool crear, QWidget *parent)
    : QWidget(parent), sesion_(sesion),
      crear_(crear && sesion.configuracion().ofreceRegistro())
{
    setObjectName(QStringLiteral("acceso"));
    auto *area = new QScrollArea(this);
    // The scrolling content paints the card's shadow, so it must know the card, as set a few lines
    // below.
    auto *contenido = new ConSombra;
    auto *pagina = columnaEn(this);
    pagina->addWidget(area);

    auto *columna = new QWidget;
    auto *capa = columnaEn(columna);
    capa->addWidget(new Marca(30, 22, 11), 0, Qt::AlignHCenter);
    capa->addSpacing(24);
    // Corner radius 18 and 32-pixel padding. `ConSombra` uses the same radius for the shadow.
    tarjeta_ = new Caja(nullptr, &Colores::superficie, &Colores::borde, 18, QMargins(32, 32, 32, 32));
    contenido->setTarjeta(tarjeta_);
    capa->addWidget(tarjeta_);
    capa->addSpacing(12);
    auto *letrero = new TextoAcotado(QStringLiteral("← Volver al inicio"), Letra::manrope(13, {.color = &Colores::textoApagado}));
    letrero->setAlineacion(Qt::AlignHCenter);
    auto *volver = new Pulsable(letrero, [this] { emit pideVolver(); }, QString(), Pulsable::kBoton);
    volver->setCursor(Qt::PointingHandCursor);
    capa->addWidget(volver);

    auto *exterior = new QVBoxLayout(contenido);
    exterior->setContentsMargins(20, 40, 20, 40);
    exterior->addStretch(1);
    exterior->addLayout(new Columna(columna, 440));
    exterior->addStretch(1);
    vista_de_pagina::preparar(area, contenido);

    pestanas_ = new acceso::Pestanas;
    connect(pestanas_, &acceso::Pestanas::elegida, this, [this](bool crear) {
        crear_ = crear;
        reconstruir();
    });
    // The tabs must be item 0 and this spacing item 1 of the card's layout: `reconstruir` resizes
    // `itemAt(1)` as a spacer.
    tarjeta_->capa()->addWidget(pestanas_);
    tarjeta_->capa()->addSpacing(22);

    formulario_ = new QWidget;
    auto *form = columnaEn(formulario_);
    form->addWidget(tituloDeTarjeta(QStringLiteral("Bienvenido de vuelta"),
                                    QStringLiteral("Retoma tus consultas, favoritos y alertas.")));
    aviso_ = new AvisoDeFallo;
    form->addWidget(aviso_);
    // Takes either an e-mail or a user name, and is trimmed wherever it is read.
    usuario_ = new Campo(QStringLiteral("Correo o usuario"),
                         {.pista = kEjemplo + QStringLiteral(" o su usuario"), .accionDelTeclado = AccionDelTeclado::siguiente});
    form->addWidget(usuario_);
    form->addSpacing(14);
    clave_ = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true, .accionDelTeclado = AccionDelTeclado::listo,
                                                       .alEnviar = [this] { Errores::avisar(entrar()); }});
    form->addWidget(clave_);
    form->addSpacing(10);
    // The recovery link appears only when the configuration allows recovery by mail; it clears the
    // error and opens the recovery step.
    if (sesion_.configuracion().allowRecoveryMailAccount()) {
        form->addWidget(codigo_por_correo::enlace(QStringLiteral("¿Olvidaste tu contraseña?"), [this] {
                            error_.clear();
                            irA(Paso::recuperar);
                        }),
                        0, Qt::AlignRight);
    }
    form->addSpacing(20);
    botonEntrar_ = botonPrincipal();
    form->addWidget(botonEntrar_);
    tarjeta_->capa()->addWidget(formulario_);
    // The first pass sets the tabs, the form, the button's text and its tap.
    reconstruir();

    // Back to the welcome screen, as from a tab.
    for (const QKeySequence &tecla : {QKeySequence(QKeySequence::Back), QKeySequence(Qt::Key_Escape)}) {
        // Shortcuts fire only while the focus is inside this page, so other screens keep Escape
        // and Back.
        auto *atajo = new QShortcut(tecla, this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, &AccesoPage::pideVolver);
    }
}

AccesoPage::~AccesoPage() = default;

// The piece in the card that takes the keyboard: the other piece when one is shown, else the
// sign-in form.
QWidget *AccesoPage::contenido() const
{
    return otro_ ? otro_ : formulario_;
}

void AccesoPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only on the first show; later shows leave the focus where it is.
    if (!mostrada_) {
        mostrada_ = true;
        // Now, as the screen comes: the screen that opened it lets the keyboard go to
        // where this one has it, not to its first control ("← Volver al inicio").
        foco::enElPrimero(contenido());
    }
}

void AccesoPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The page background; the scroll area and its content sit on top of it.
    colores::pintarHero(p, Colores::de(), rect());
}

// Setting the step always rebuilds; `std::nullopt` means no step, that is, the form, sign-up or
// the company list.
void AccesoPage::irA(std::optional<Paso> paso)
{
    paso_ = paso;
    reconstruir();
}

// Builds a fresh piece wired to this page for the given name. "empresas" dereferences `empresas_`,
// so it may only be asked for once companies are stored. Any other name builds the verification
// piece.
QWidget *AccesoPage::construir(const QString &cual)
{
    if (cual == u"alta") {
        auto *alta = new acceso::Alta;
        connect(alta, &acceso::Alta::creada, this, &AccesoPage::creada);
        return alta;
    }
    if (cual == u"empresas") {
        empresasMostradas_ = new acceso::ElegirEmpresa(*empresas_);
        connect(empresasMostradas_, &acceso::ElegirEmpresa::elegida, this,
                [this](qint64 id) { Errores::avisar(elegir(id)); });
        connect(empresasMostradas_, &acceso::ElegirEmpresa::otroUsuario, this, [this] {
            empresas_.reset();
            error_.clear();
            reconstruir();
        });
        return empresasMostradas_;
    }
    if (cual == u"recuperar") {
        // Recovery starts with whatever was typed as the user, trimmed, and offers sign-up only if
        // the configuration does.
        auto *recuperar =
            new RecuperarContrasena(usuario_->texto().trimmed(), sesion_.configuracion().ofreceRegistro(), Codigos());
        connect(recuperar, &RecuperarContrasena::pideVolver, this, [this] { irA(std::nullopt); });
        connect(recuperar, &RecuperarContrasena::pideCrearCuenta, this, &AccesoPage::aCrearCuenta);
        // After a new password is saved, its e-mail goes into the user field and the old password
        // is cleared, ready for a fresh sign-in.
        connect(recuperar, &RecuperarContrasena::guardada, this, [this](const QString &correo) {
            usuario_->controlador()->setText(correo);
            clave_->controlador()->clear();
            error_.clear();
            irA(std::nullopt);
        });
        return recuperar;
    }
    // True for `Paso::sinVerificar` (reached from signing in) and false for `Paso::verificar`
    // (reached from signing up). Once verified, the callback returns to the form and signs in with
    // the fields as they stand.
    auto *verificar = new VerificarCorreo(
        correoPorVerificar_, paso_ == Paso::sinVerificar,
        [this]() -> QCoro::Task<> {
            irA(std::nullopt);
            co_await entrar();
        },
        Codigos());
    connect(verificar, &VerificarCorreo::pideCorregir, this, &AccesoPage::aCrearCuenta);
    connect(verificar, &VerificarCorreo::pideVolver, this, [this] { irA(std::nullopt); });
    return verificar;
}

void AccesoPage::aCrearCuenta()
{
    crear_ = true;
    irA(std::nullopt);
}

// Brings the card in line with `paso_`, `crear_`, `empresas_`, `error_` and `ocupado_`. Every
// change of those is followed by a call here.
void AccesoPage::reconstruir()
{
    const bool ofrece = sesion_.configuracion().ofreceRegistro();
    // The tabs and their 22-pixel gap show only when sign-up is offered and no step is open.
    pestanas_->setVisible(ofrece && !paso_);
    tarjeta_->capa()->itemAt(1)->spacerItem()->changeSize(0, ofrece && !paso_ ? 22 : 0);
    pestanas_->setCrear(crear_);

    QString cual;
    // Chosen in this order: the recovery step gives "recuperar"; no step with `crear_` gives
    // "alta"; no step with stored companies gives "empresas"; any other step gives "verificar";
    // otherwise the name is empty and the form is shown. Example: no step, `crear_` false and
    // three companies give "empresas".
    if (paso_ == Paso::recuperar)
        cual = QStringLiteral("recuperar");
    else if (!paso_ && crear_)
        cual = QStringLiteral("alta");
    else if (!paso_ && empresas_)
        cual = QStringLiteral("empresas");
    else if (paso_)
        cual = QStringLiteral("verificar");
    // A piece is replaced only when the chosen name changes, or when the company list is chosen
    // but none is shown, so repeated rebuilds keep the same piece and what was typed in it.
    if (cual != cualOtro_ || (cual == u"empresas" && !otro_)) {
        if (otro_) {
            // The piece may be the one whose callback brought us here: it goes once that is over.
            otro_->hide();
            otro_->deleteLater();
            otro_ = nullptr;
            // `empresasMostradas_` points at the same piece, so it is cleared with it.
            empresasMostradas_ = nullptr;
        }
        cualOtro_ = cual;
        if (!cual.isEmpty()) {
            otro_ = construir(cual);
            tarjeta_->capa()->addWidget(otro_);
        }
        // The keyboard moves only when the piece changes.
        foco::alPrimero(contenido());
    }
    // The sign-in form is visible exactly when no other piece is chosen.
    formulario_->setVisible(cual.isEmpty());

    aviso_->setTexto(error_);
    botonEntrar_->setTexto(ocupado_ ? QStringLiteral("Entrando…") : QStringLiteral("Iniciar sesión"));
    // While busy the button has no tap, so a second sign-in cannot start.
    botonEntrar_->setOnTap(ocupado_ ? std::function<void()>() : [this] { Errores::avisar(entrar()); });
    // The company list shows the same error and busy state as the form.
    if (empresasMostradas_)
        empresasMostradas_->actualizar(error_, ocupado_);
    // The spacer's size was changed directly, which the layout does not notice by itself.
    tarjeta_->capa()->invalidate();
}

// `validar` answers with an optional company list. No list means the credentials failed, unless
// the address is still awaiting verification. An empty list means no access. Several companies are
// stored for the user to choose. Exactly one is entered at once.
QCoro::Task<> AccesoPage::entrar()
{
    if (ocupado_)
        co_return;
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    ocupado_ = true;
    error_.clear();
    reconstruir();
    const QString usuario = usuario_->texto().trimmed();
    const QString clave = clave_->texto();
    const Vigia<AccesoPage> vigia(this);
    try {
        const auto empresas = co_await sesion_.validar(usuario, clave);
        if (!vigia)
            co_return;
        if (!empresas) {
            // Asked only after a failed validation, to tell an unverified address apart from wrong
            // credentials.
            const bool porVerificar = co_await sesion_.esperaVerificar(usuario, clave);
            if (!vigia)
                co_return;
            if (porVerificar) {
                correoPorVerificar_ = usuario;
                // Set directly instead of through `irA`, because the closing `reconstruir` below
                // shows the verification piece.
                paso_ = Paso::sinVerificar;
            } else {
                error_ = QStringLiteral("El usuario o la contraseña no son correctos.");
            }
        } else if (empresas->isEmpty()) {
            error_ = QStringLiteral("Su cuenta no tiene acceso. Consulte con quien le dio de alta.");
        } else if (empresas->size() > 1) {
            // Stored companies make `reconstruir` show the list instead of the form.
            empresas_ = *empresas;
        } else {
            // A rejection here only sets `error_`; a success emits `haEntrado`, and the page may
            // be gone afterwards, hence the check.
            co_await entrarEn(empresas->first().organizationId());
            if (!vigia)
                co_return;
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        error_ = kFalloDeEntrada;
    }
    // Reached on every outcome that leaves the page alive: busy ends and the card shows the
    // result.
    ocupado_ = false;
    reconstruir();
}

// Signs in again with the fields' current values and the chosen company. No rejection means
// success. An empty rejection gets a generic message, and any other is shown as it is. It neither
// changes `ocupado_` nor catches exceptions, so callers do both.
QCoro::Task<> AccesoPage::entrarEn(qint64 organizacion)
{
    const Vigia<AccesoPage> vigia(this);
    const std::optional<QString> rechazo =
        co_await sesion_.entrar(usuario_->texto().trimmed(), clave_->texto(), organizacion);
    if (!vigia)
        co_return;
    if (!rechazo) {
        emit haEntrado();
        co_return;
    }
    error_ = rechazo->isEmpty() ? QStringLiteral("No pudimos iniciar sesión. Revise sus datos.") : *rechazo;
}

// Picking a company from the list follows the same busy, error and rebuild cycle as `entrar`.
QCoro::Task<> AccesoPage::elegir(qint64 organizacion)
{
    if (ocupado_)
        co_return;
    ocupado_ = true;
    error_.clear();
    reconstruir();
    const Vigia<AccesoPage> vigia(this);
    try {
        co_await entrarEn(organizacion);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        error_ = kFalloDeEntrada;
    }
    // Also needed after a normal return, since `entrarEn` may have led to the page being deleted.
    if (!vigia)
        co_return;
    ocupado_ = false;
    reconstruir();
}

// The new credentials go into the sign-in fields so that the later `entrar` uses them. An account
// awaiting verification opens the verification step; otherwise the form is shown and sign-in
// starts at once.
void AccesoPage::creada(const QString &correo, const QString &clave, bool porVerificar)
{
    usuario_->controlador()->setText(correo);
    clave_->controlador()->setText(clave);
    crear_ = false;
    if (porVerificar) {
        correoPorVerificar_ = correo;
        paso_ = Paso::verificar;
        reconstruir();
    } else {
        reconstruir();
        Errores::avisar(entrar());
    }
}

#include "acceso_page.moc"
