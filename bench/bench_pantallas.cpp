// Every screen of the screen tour, from the tap to the first frame that shows its
// content, against the same requests made one after another by a bare
// QNetworkAccessManager on the same stand-in: in one run, alternated, medians.
//
// The tap is the tab put on screen (a tab's own page) or the page built and pushed
// on its tab (a page opened there), on a main screen made afresh for each round and
// left to finish its own loading first. The first frame with content is the moment
// the screen says it has loaded and shows no skeleton nor loading box, followed by
// the loop's turns until it is idle: the layout still pending and the frame the
// window paints. A window that painted no frame since the turn that brought the
// content is repainted whole into its own backing store, as its next frame would be
// (a grab would also time a fresh image of the whole window, which no frame makes:
// 2 ms, or 12-15 ms in a process whose memory comes back from the system each time).
// The requests are those the stand-in received from the tap to that
// frame, replayed with their method, path, query, headers and body.
//
// The stand-in runs in this process on a thread of its own, as quira-servicio is a
// process of its own when the app runs: it reads and answers a request while the
// client lays out and paints, as it does there. Its time is in both columns, and
// what the screen takes beyond its requests is the client's (reading the replies,
// building the pieces, layout and paint). The goal: every screen within 2x of its
// requests, or within a frame (16 ms) of them where they take less than a frame.
//
// The chat's answer is not measured: the stand-in writes it over timers, as the
// assistant does, so its time is that pace, not a load. Nor is jurimetrics with a
// category chosen: it is the jurimetrics tab loaded and then a filter changed on it,
// two loads one after the other where the goal speaks of one tap; the tab's own row
// measures the screen.
//
// Columns: the requests' count and time, the screen's time, their ratio, the
// client's share; then where the screen's time went: before the first request
// reached the stand-in (the page built and shown), after the last one (the replies
// read and the pieces built), the last layout and paint; the first round's screen
// time (the first visit, before anything was cached), and the widgets the screen
// made. --rutas lists each request with its own time.
//
// --corto: one round.
//
//     bench_pantallas [--corto] [--rondas N] [--ancho 390|1280] [--rutas] [pantalla ...]
#include "bench/medida.h"

#include "app_quira/pantallas/principal.h"
#include "app_quira/piezas/cuadro_entero.h"
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/runtime/preferencias_en_memoria.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/comun/cuadros.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/recorrido.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace recorrido;

namespace {

constexpr int kRondasPorOmision = 7;
constexpr double kCuadroMs = 16;

struct Medida
{
    double pantallaMs = 0; // the tap to the first frame with content
    double pintarMs = 0;   // of which the last layout and the paint
    double antesMs = 0;    // of which the time to the first request: the page built, the request made
    double despuesMs = 0;  // of which the time from the last request to the content
    qsizetype widgets = 0; // made by the screen, each of them built, laid out and painted
    QList<Peticion> peticiones;
};

// The stand-in on its own thread. It notes each request with the time it came, on
// a clock the bench reads too.
class ServicioAparte
{
public:
    struct Vista
    {
        Peticion peticion;
        qint64 ns;
    };

    explicit ServicioAparte(const QElapsedTimer &reloj) : reloj_(reloj)
    {
        contexto_.moveToThread(&hilo_);
        hilo_.start();
        enElHilo([this] {
            servicio_ = new Anotado(*this);
            if (!servicio_->escuchar())
                qFatal("no se pudo abrir el servicio de prueba");
        });
    }
    ~ServicioAparte()
    {
        enElHilo([this] { delete servicio_; });
        hilo_.quit();
        hilo_.wait();
    }

    QString direccion() const { return servicio_->direccion(); }
    QList<Vista> vistas() const
    {
        const QMutexLocker cerrojo(&cerrojo_);
        return vistas_;
    }
    qsizetype cuantas() const
    {
        const QMutexLocker cerrojo(&cerrojo_);
        return vistas_.size();
    }
    void olvidar()
    {
        const QMutexLocker cerrojo(&cerrojo_);
        vistas_.clear();
    }

private:
    class Anotado : public ServicioDePrueba
    {
    public:
        explicit Anotado(ServicioAparte &aparte) : aparte_(aparte) {}

    protected:
        bool handleRequest(const QHttpServerRequest &pedido, QTcpSocket *socket) override
        {
            const qint64 ns = aparte_.reloj_.nsecsElapsed();
            const bool r = ServicioDePrueba::handleRequest(pedido, socket);
            const QMutexLocker cerrojo(&aparte_.cerrojo_);
            aparte_.vistas_.append({registro().constLast(), ns});
            limpiarRegistro(); // the bench keeps its own
            return r;
        }

    private:
        ServicioAparte &aparte_;
    };

    void enElHilo(const std::function<void()> &f) { QMetaObject::invokeMethod(&contexto_, f, Qt::BlockingQueuedConnection); }

    const QElapsedTimer &reloj_;
    QThread hilo_;
    QObject contexto_; // goes after the thread has ended
    Anotado *servicio_ = nullptr;
    mutable QMutex cerrojo_;
    QList<Vista> vistas_;
};

// Runs the loop until `listo`, or gives up after `tope` ms.
bool hasta(const std::function<bool()> &listo, int tope = 60000)
{
    QTimer latido; // the loop wakes up to look even when nothing happens
    latido.start(5);
    QElapsedTimer reloj;
    reloj.start();
    while (!listo()) {
        if (reloj.elapsed() > tope)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Runs the loop until the stand-in has been asked nothing for `ms`.
void sosiego(const ServicioAparte &servicio, int ms = 150)
{
    qsizetype vistas = -1;
    QElapsedTimer quieto;
    quieto.start();
    hasta([&] {
        if (servicio.cuantas() != vistas) {
            vistas = servicio.cuantas();
            quieto.restart();
        }
        return quieto.elapsed() >= ms;
    });
}

// The tab's own page, which a page of the tour is opened on.
const Pantalla &raizDe(Destino pestana)
{
    for (const auto &[n, p] : pantallas())
        if (p.pestana == pestana && !p.pagina)
            return p;
    qFatal("pestaña sin pantalla propia");
}

Medida medirPantalla(Sesion &sesion, ServicioAparte &servicio, const QElapsedTimer &reloj, const Pantalla &p, int ancho)
{
    PrincipalPage principal(sesion, Destino::inicio);
    principal.resize(ancho, ancho < 768 ? 844 : 832);
    principal.show();
    QApplication::setActiveWindow(&principal);
    const Pantalla &raiz = p.pagina ? raizDe(p.pestana) : pantallas().first().second;
    if (p.pagina)
        principal.ir(p.pestana);
    if (!hasta([&] { return cargada(principal, raiz); }))
        qFatal("la pestaña no terminó de cargar");
    sosiego(servicio);
    servicio.olvidar();

    Medida m;
    const qsizetype habia = principal.findChildren<QWidget *>().size();
    Cuadros cuadros;
    principal.installEventFilter(&cuadros);
    const qint64 toque = reloj.nsecsElapsed();
    const auto desdeElToque = [&](qint64 ns) { return (ns - toque) / 1e6; };
    abrir(principal, p);
    // The frames painted before the turn that brought the content. The look for the
    // content is the bench's own work, off the screen's clock: it walks the widgets
    // shown at each turn once the screen says it has loaded, so after its requests.
    int cuadrosAntes = 0;
    qint64 mirando = 0;
    if (!hasta([&] {
            const qint64 antes = reloj.nsecsElapsed();
            const bool lista = cargada(principal, p);
            mirando += reloj.nsecsElapsed() - antes;
            if (lista)
                return true;
            cuadrosAntes = cuadros.pintados;
            return false;
        }))
        qFatal("la pantalla no terminó de cargar");
    const double contenido = desdeElToque(reloj.nsecsElapsed() - mirando);
    // The loop's turns until it is idle: the layout settles over a few (a change
    // inside a box reaches the boxes around it one turn at a time), and the window
    // paints its frame among them. A window that painted no frame since the content
    // came paints one now, as the app's next frame would.
    asentar();
    principal.removeEventFilter(&cuadros);
    if (cuadros.pintados == cuadrosAntes)
        principal.repaint();
    m.pantallaMs = desdeElToque(reloj.nsecsElapsed() - mirando);
    m.pintarMs = m.pantallaMs - contenido;
    for (const ServicioAparte::Vista &v : servicio.vistas()) {
        const double cuando = desdeElToque(v.ns);
        if (m.peticiones.isEmpty())
            m.antesMs = std::max(0.0, cuando);
        if (cuando <= contenido)
            m.despuesMs = contenido - cuando;
        m.peticiones.append(v.peticion);
    }
    m.widgets = principal.findChildren<QWidget *>().size() - habia;
    return m;
}

// The same requests, one after another, each read to its end; `cadaUna` gets the
// time of each.
double medirPeticiones(QNetworkAccessManager &red, const QString &direccion, const QList<Peticion> &peticiones,
                       QList<double> *cadaUna = nullptr)
{
    QElapsedTimer reloj;
    reloj.start();
    for (const Peticion &p : peticiones) {
        const qint64 antes = reloj.nsecsElapsed();
        QUrl url(direccion + p.ruta + (p.consultaCruda.isEmpty() ? QString() : QLatin1Char('?') + p.consultaCruda),
                 QUrl::StrictMode);
        QNetworkRequest pedido(url);
        for (const auto &[nombre, valor] : p.cabeceras) {
            const QByteArray n = nombre.toLower();
            if (n != "host" && n != "content-length" && n != "connection" && n != "accept-encoding")
                pedido.setRawHeader(nombre, valor);
        }
        QNetworkReply *respuesta = red.sendCustomRequest(pedido, p.metodo, p.cuerpo);
        QEventLoop bucle;
        QObject::connect(respuesta, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
        if (!respuesta->isFinished())
            bucle.exec();
        respuesta->readAll();
        respuesta->deleteLater();
        if (cadaUna)
            cadaUna->append((reloj.nsecsElapsed() - antes) / 1e6);
    }
    return reloj.nsecsElapsed() / 1e6;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Each request with the time it takes alone, for --rutas.
QString rutas(QNetworkAccessManager &red, const QString &direccion, const QList<Peticion> &peticiones)
{
    QList<QList<double>> tiempos(peticiones.size());
    for (int i = 0; i < 5; ++i) {
        QList<double> una;
        medirPeticiones(red, direccion, peticiones, &una);
        for (qsizetype j = 0; j < una.size(); ++j)
            tiempos[j].append(una[j]);
    }
    QStringList r;
    for (qsizetype j = 0; j < peticiones.size(); ++j)
        r.append(QStringLiteral("%1 %2 %3 ms").arg(QString::fromLatin1(peticiones[j].metodo), peticiones[j].ruta)
                     .arg(mediana(tiempos[j]), 0, 'f', 1));
    return r.join(QStringLiteral("\n             "));
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at each window that it cannot pass on size hints.
    static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
        if (!texto.startsWith(QLatin1String("This plugin does not support propagateSizeHints")))
            anterior(tipo, contexto, texto);
    });
    QApplication app(argc, argv);
    cuadro_entero::instalar(); // as the app does
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    int rondas = metas.corto() ? 1 : kRondasPorOmision, ancho = 1280;
    for (auto [opcion, valor] : {std::pair{QStringLiteral("--rondas"), &rondas}, std::pair{QStringLiteral("--ancho"), &ancho}})
        if (const qsizetype i = argumentos.indexOf(opcion); i >= 0 && i + 1 < argumentos.size()) {
            *valor = std::max(1, argumentos.at(i + 1).toInt());
            argumentos.remove(i, 2);
        }
    const bool detalle = argumentos.removeAll(QStringLiteral("--rutas")) > 0;

    // The demo data made up front, as quira-servicio does at start: a first visit
    // measures the client's first time, not the stand-in's.
    compendio_de_prueba::CompendioDePrueba::unico();
    normativa_de_prueba::NormativaDePrueba::unica();
    PreferenciasEnMemoria preferencias;
    Preferencias::usar(&preferencias);
    QElapsedTimer reloj;
    reloj.start();
    ServicioAparte servicio(reloj);
    const Apuntado apuntado(servicio.direccion());
    Sesion sesion(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
    if (esperar(sesion.entrar(cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kClaveDeUsuaria, std::nullopt)))
        qFatal("no se pudo entrar");
    esperar(Compendio().guardarPreferencias(QStringLiteral("36")));
    materia_preferida::olvidarMateriaPreferida();
    esperar(Chat().guardarPermiso(true));

    QList<QString> nombres;
    for (const auto &[n, p] : pantallas())
        if (n != u"respuesta" && n != u"categoria" && (argumentos.isEmpty() || argumentos.contains(n)))
            nombres.append(n);

    QNetworkAccessManager red;
    QHash<QString, QList<double>> tiemposPantalla, tiemposPeticiones, tiemposPintar, tiemposAntes, tiemposDespues;
    QHash<QString, QList<Peticion>> vistas;
    QHash<QString, qsizetype> widgets;
    for (int ronda = 0; ronda < rondas; ++ronda)
        for (const QString &n : nombres) {
            // Alternated: the screen first in one round, its requests first in the next.
            const auto peticiones = [&] {
                if (vistas.contains(n))
                    tiemposPeticiones[n].append(medirPeticiones(red, servicio.direccion(), vistas[n]));
            };
            if (ronda % 2)
                peticiones();
            const Medida m = medirPantalla(sesion, servicio, reloj, pantalla(n), ancho);
            tiemposPantalla[n].append(m.pantallaMs);
            tiemposPintar[n].append(m.pintarMs);
            widgets[n] = m.widgets;
            tiemposAntes[n].append(m.antesMs);
            tiemposDespues[n].append(m.despuesMs);
            const bool primera = !vistas.contains(n);
            vistas[n] = m.peticiones;
            if (ronda % 2 == 0 || primera)
                peticiones();
        }

    std::printf("%d rondas, %d px; medianas en ms\n\n", rondas, ancho);
    std::printf("%-12s %5s %10s %10s %8s %8s %8s %8s %8s %8s %8s  %s\n", "pantalla", "pet.", "peticiones", "pantalla",
                "veces", "cliente", "antes", "despues", "pintar", "1a vez", "widgets", "meta");
    for (const QString &n : nombres) {
        const double pet = mediana(tiemposPeticiones[n]), pan = mediana(tiemposPantalla[n]);
        const double pin = mediana(tiemposPintar[n]);
        const bool cumple = pan <= 2 * pet || (pet < kCuadroMs && pan <= pet + kCuadroMs);
        const QByteArray veces = !vistas[n].isEmpty() ? QByteArray::number(pan / pet, 'f', 2) + 'x' : QByteArray("-");
        std::printf("%-12s %5lld %10.1f %10.1f %8s %7.0f%% %8.1f %8.1f %8.1f %8.1f %8lld  %s\n", qPrintable(n),
                    static_cast<long long>(vistas[n].size()), pet, pan, veces.constData(),
                    100 * std::max(0.0, pan - pet) / pan, mediana(tiemposAntes[n]), mediana(tiemposDespues[n]), pin,
                    tiemposPantalla[n].first(), static_cast<long long>(widgets[n]), cumple ? "sí" : "NO");
        if (detalle)
            std::printf("             %s\n", qPrintable(rutas(red, servicio.direccion(), vistas[n])));
        metas.fila(QStringLiteral("%1 a %2 px: del toque al primer cuadro frente a sus peticiones").arg(n).arg(ancho),
                   // Under a frame of requests, a frame more is within the goal too.
                   QStringLiteral("≤ 2x o ≤ +16 ms"), QStringLiteral("%1, %2 ms")
                       .arg(vistas[n].isEmpty() ? QStringLiteral("sin peticiones") : QString::fromLatin1(veces))
                       .arg(QString::asprintf("%+.1f", pan - pet)),
                   cumple);
    }
    Preferencias::usar(nullptr);
    return metas.estado();
}
