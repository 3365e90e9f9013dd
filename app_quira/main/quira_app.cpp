/*
 * Builds the root widget: a column holding one Navegador whose first page is the splash painter,
 * with every page wrapped by `ruta`. The first show starts things once: it takes the start-up
 * link, sets the renewal-failure handler and starts the session. The session's result replaces the
 * splash with the main or welcome page and emits `arranco`. A failed renewal records the user's
 * place in `dondeQuedo_`, clears the session and resets the stack to the welcome page; `principal`
 * uses that record up. The destructor removes the handler.
 */
#include "app_quira/main/quira_app.h"

#include "app_quira/main/medida_de_arranque.h"

#include "app_quira/notificadores/enlaces.h"
#include "app_quira/marca/splash.h"
#include "app_quira/pantallas/acceso/acceso_page.h"
#include "app_quira/pantallas/bienvenida.h"
#include "app_quira/pantallas/principal.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/suelta_el_teclado.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/security/session.h"
#include "app_services/security/session_renewal.h"
#include "app_services/utilities/vigia.h"

#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace {

// The start-up splash: the brand image of the theme in force, at its own size, in the
// middle of the page background.
class Arrancando : public QWidget
{
public:
    Arrancando()
    {
        setObjectName(QStringLiteral("arrancando"));
        // Repaints on a theme change so that the background and the light or dark image follow it.
        connect(&Tema::actual(), &Tema::cambio, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Colores::de().fondo);
        const QPixmap imagen = splash::imagen(Tema::actual().oscuro());
        // The image keeps its device-independent size and is centred rather than stretched.
        QRectF caja(QPointF(), imagen.deviceIndependentSize());
        caja.moveCenter(QRectF(rect()).center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(caja, imagen, imagen.rect());
    }
};

} // namespace

QuiraApp::QuiraApp(Sesion &sesion, QString rutaInicial, QWidget *parent)
    : QWidget(parent), sesion_(sesion), rutaInicial_(std::move(rutaInicial)),
      navegador_(new Navegador(ruta(new Arrancando), this))
{
    setWindowTitle(QStringLiteral("Quira"));
    setAutoFillBackground(true);
    auto *capa = capas::columna(this);
    capa->addWidget(navegador_);
}

QuiraApp::~QuiraApp()
{
    // Removes the handler set on first show so that it does not outlive the app.
    SessionRenewal::setOnFailed({});
}

void QuiraApp::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // showEvent runs on every show; the flag limits the start sequence to the first one.
    if (empezado_)
        return;
    empezado_ = true;
    atender(rutaInicial_);
    // The handler holds a QPointer instead of `this`, so after the app is gone it still clears the
    // session but touches nothing of the app.
    SessionRenewal::setOnFailed([yo = QPointer<QuiraApp>(this)] { return renovacionFallida(yo); });
    Errores::avisar(arrancar());
}

void QuiraApp::atender(const QString &direccion)
{
    if (auto enlace = EnlaceDelRadar::de(direccion))
        enlaces::enlacePendiente().poner(std::move(enlace));
}

QCoro::Task<> QuiraApp::arrancar()
{
    // The co_await may resume after the app is destroyed; the watcher is checked before
    // `navegador_` is used.
    const Vigia<QuiraApp> vigia(this);
    const bool dentro = co_await sesion_.arrancar();
    if (!vigia)
        co_return;
    navegador_->replace(ruta(dentro ? principal() : bienvenida()));
    emit arranco();
}

QCoro::Task<> QuiraApp::renovacionFallida(QPointer<QuiraApp> yo)
{
    // The place is recorded before `Session::clear`, while the session that ended is still the
    // current one.
    if (yo)
        yo->recordarDondeQuedo();
    // The stored credentials stay: the next start signs in with them again.
    Session::clear();
    if (yo)
        yo->navegador_->clearAndPush(yo->ruta(yo->bienvenida()));
    co_return;
}

void QuiraApp::recordarDondeQuedo()
{
    // Only a session still there ends now: a failure after it keeps what its end kept.
    const Session &s = Session::current();
    // A null token means no session is in force, so a second failure keeps the first record.
    if (s.authToken.isNull())
        return;
    DondeQuedo donde {.usuario = s.user.identidad()};
    // `findChild` looks through the wrappers `ruta` added. Any other top page keeps only the user
    // and the default tab.
    if (auto *p = navegador_->cima()->findChild<PrincipalPage *>()) {
        donde.puesto = p->puesto();
        donde.chat = p->chatAbierto();
    }
    dondeQuedo_ = donde;
}

QWidget *QuiraApp::ruta(QWidget *pagina) const
{
    return new SueltaElTeclado(new ConVentana(pagina));
}

QWidget *QuiraApp::bienvenida()
{
    // Until someone signs in again, the welcome screen says why it is back.
    const QString aviso = dondeQuedo_ ? QStringLiteral("Tu sesión terminó. Vuelve a iniciar sesión.") : QString();
    auto *pagina = new BienvenidaPage(sesion_.configuracion().ofreceRegistro(), aviso);
    // Access is pushed above the welcome page, so going back returns to it.
    connect(pagina, &BienvenidaPage::pideEntrar, this, [this] { navegador_->push(ruta(acceso(false))); });
    connect(pagina, &BienvenidaPage::pideCrearCuenta, this, [this] { navegador_->push(ruta(acceso(true))); });
    medida_de_arranque::alPrimerCuadro(pagina);
    return pagina;
}

QWidget *QuiraApp::acceso(bool crear)
{
    auto *pagina = new AccesoPage(sesion_, crear);
    // Signing in replaces the whole stack with the main page.
    connect(pagina, &AccesoPage::haEntrado, this, [this] { navegador_->clearAndPush(ruta(principal())); });
    connect(pagina, &AccesoPage::pideVolver, this, [this] { navegador_->pop(); });
    return pagina;
}

QWidget *QuiraApp::principal()
{
    // What a session's end kept goes back to the same user alone, once; anyone's
    // sign-in drops it.
    const std::optional<DondeQuedo> donde = std::exchange(dondeQuedo_, std::nullopt);
    // An empty recorded user never matches, so such a record restores nothing.
    const bool suyo = donde && !donde->usuario.isEmpty() && donde->usuario == Session::current().user.identidad();
    auto *pagina = suyo ? new PrincipalPage(sesion_, donde->puesto, donde->chat)
                        : new PrincipalPage(sesion_, ::principal::Destino::inicio);
    connect(pagina, &PrincipalPage::salir, this, [this] { navegador_->clearAndPush(ruta(bienvenida())); });
    return pagina;
}
