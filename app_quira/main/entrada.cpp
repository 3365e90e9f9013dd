#include "app_quira/main/entrada.h"

#include "app_quira/main/actualizador.h"
#include "app_quira/notificadores/enlaces.h"
#include "app_quira/main/puerta_de_enlaces.h"
#include "app_quira/main/quira_app.h"
#include "app_quira/marca/splash.h"
#include "app_quira/pantallas/chat/voz/la_voz.h"
#include "app_quira/piezas/areas_accesibles.h"
#include "app_quira/piezas/cuadro_entero.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/fuentes.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/security/almacen_del_llavero.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QSplashScreen>
#include <QTranslator>

#include <thread>

namespace {

// The updater's step runs before anything else, with the event loop not yet started.
bool prepararElActualizador(const QStringList &argumentos)
{
    std::optional<bool> sigue;
    QEventLoop bucle;
    auto correr = [&]() -> QCoro::Task<> {
        sigue = co_await actualizador::prepararElActualizador(argumentos);
        bucle.quit();
    };
    auto tarea = correr();
    if (!sigue)
        bucle.exec();
    return *sigue;
}

// Spanish only, also in Qt's own texts (the context menus of text fields).
void hablarEspanol()
{
    const QLocale espanol(QLocale::Spanish);
    QLocale::setDefault(espanol);
    auto *traductor = new QTranslator(QCoreApplication::instance());
    if (traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traductor);
    else
        delete traductor;
}

// The app's fonts, with the system's font database behind them, read on a worker
// while the window is set up and the first requests go out; the first style made
// waits for them (fuentes::registrar reads them once). The window waits for the
// worker when it goes, before the application the fonts are read into ends.
class LecturaDeFuentes : public QObject
{
public:
    explicit LecturaDeFuentes(QObject *ventana) : QObject(ventana), hilo_([] { fuentes::registrar(); }) {}
    ~LecturaDeFuentes() override { hilo_.join(); }

private:
    std::thread hilo_;
};

void traerAlFrente(QMainWindow *ventana)
{
    ventana->setWindowState((ventana->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    ventana->raise();
    ventana->activateWindow();
}

} // namespace

extern "C" int quira_entrada(QMainWindow *ventana, const QStringList *argumentos, QObject *canalDeVoz)
{
    const QStringList args = argumentos ? *argumentos : QStringList();
    if (!prepararElActualizador(args))
        return 0;

    const std::optional<QString> enlace = enlaces::delArranque(args);
    auto *puerta = new PuertaDeEnlaces;
    if (puerta->entregar(enlace.value_or(QString()))) {
        delete puerta;
        return 0;
    }

    en_voz_alta::LaVoz::usarCanal(canalDeVoz);
    areas_accesibles::instalar();
    cuadro_entero::instalar();
    new LecturaDeFuentes(ventana);
    hablarEspanol();
    Tema::actual().vestir(ventana);
    auto *pantallaDeArranque = new QSplashScreen(splash::imagen(Tema::actual().oscuro()));
    pantallaDeArranque->show();

    // The one session object, for the whole process: requests that outlive the
    // window may still resume into it.
    static auto *sesion = new Sesion(CredentialsService(std::make_shared<AlmacenDelLlavero>()));
    auto *app = new QuiraApp(*sesion, enlace.value_or(QStringLiteral("/")));
    ventana->setCentralWidget(app);
    QObject::connect(app, &QuiraApp::arranco, pantallaDeArranque, [ventana, pantallaDeArranque] {
        pantallaDeArranque->finish(ventana);
        pantallaDeArranque->deleteLater();
    });

    puerta->setParent(app);
    if (puerta->escuchar()) {
        QObject::connect(puerta, &PuertaDeEnlaces::llego, app, [ventana](const QString &direccion) {
            QuiraApp::atender(direccion);
            traerAlFrente(ventana);
        });
    }

    Errores::avisar(actualizador::buscarActualizacion());
    return kQuiraSigue;
}
