// Long lists, offscreen at 1280 by 900: the legislation index holding one result of
// 200 and of 20,000 norms (read from the stand-in), the case search's list of 200 and
// 20,000 cases, the chat's history panel (250 wide, as beside a 1280 window) of 200
// and 20,000 conversations, and the court's findings on a norm, 50 and 5,000 of them,
// once the norm is open and its card of findings opened. Each size runs in a process
// of its own, so that what one freed does not hide what the other takes. Prints the
// process's memory (RSS) once the list is shown, and the worst frame (the longest the
// event loop waits) while scrolling to its end a screen at a time and while jumping
// from its start to its end, and for the findings while opening the norm and then
// the card; then the ratio of the larger size to the smaller. Rows are built only
// near the view, so memory stays within 3 times and no frame passes 50 ms. --corto:
// a tenth of the smaller size and the smaller size.
#include "bench/medida.h"

#include "app_quira/pantallas/chat/historial/historial_del_chat.h"
#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/tema/tema.h"
#include "app_services/common/json.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/json_de_normativa.h"
#include "servicio/json_del_compendio.h"
#include "servicio/normativa_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

// The two sizes of a list; in the short mode, a tenth of the smaller and the smaller.
struct Tamanos
{
    int pocas, muchas;
};
bool corto = false;

// The process's resident memory, in MB.
double rss()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.value(1).toDouble() * 4096 / (1024 * 1024);
}

void asentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Cifras
{
    double mb = 0, peorPaso = 0, peorSalto = 0, peorAlAbrir = 0;
};

// The longest that `paso` keeps the event loop from running: the move itself, then
// each pass of the loop after it (layouts, paints, rows built a moment later).
double peorBloque(const std::function<void()> &paso)
{
    QElapsedTimer reloj;
    reloj.start();
    paso();
    double peor = reloj.nsecsElapsed() / 1e6;
    for (int i = 0; i < 4; ++i) {
        reloj.start();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        peor = std::max(peor, reloj.nsecsElapsed() / 1e6);
    }
    return peor;
}

// Scrolls `vista` to its end a screen at a time, then back to the start and at once
// to the end.
Cifras recorrer(QAbstractScrollArea *vista)
{
    Cifras c;
    c.mb = rss();
    QScrollBar *barra = vista->verticalScrollBar();
    for (int i = 0; i < 1'000'000 && (barra->value() < barra->maximum() || i < 3); ++i)
        c.peorPaso = std::max(c.peorPaso, peorBloque([barra] { barra->setValue(barra->value() + barra->pageStep()); }));
    barra->setValue(0);
    asentar();
    c.peorSalto = peorBloque([barra] { barra->setValue(barra->maximum()); });
    return c;
}

// The longest pass of the event loop until `hecho`.
double peorHasta(const std::function<bool()> &hecho)
{
    double peor = 0;
    QElapsedTimer reloj;
    while (!hecho()) {
        reloj.start();
        QCoreApplication::processEvents();
        peor = std::max(peor, reloj.nsecsElapsed() / 1e6);
    }
    return peor;
}

void conectar(ServicioDePrueba &servicio)
{
    if (!servicio.escuchar())
        qFatal("no se pudo abrir el servicio de prueba");
    HttpClientApi::setLinkedServer(servicio.direccion());
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
    Session::current().authToken = servicio.emitirToken({cuentas_de_prueba::kUsuaria, 11});
    Session::current().organization.id = 11;
}

QByteArray indice(int cuantas)
{
    const auto &normas = normativa_de_prueba::NormativaDePrueba::unica().normas();
    QList<ValorJson> filas;
    filas.reserve(cuantas);
    for (int i = 0; i < cuantas; ++i)
        filas.append(json_de_normativa::fila(normas[i % normas.size()]));
    return Respuesta::sobre(ObjetoJson {{"Filas", filas}, {"Total", cuantas}, {"Siguiente", ValorJson()}}).cuerpo;
}

Cifras medirIndice(int cuantas)
{
    ServicioDePrueba servicio;
    conectar(servicio);
    servicio.programar(QStringLiteral("/api/normativa/buscar"), Percance::conCuerpo(indice(cuantas)));
    auto *pagina = new NormativaPage(NormativaApi(), QStringLiteral("normas"));
    Navegador navegador(pagina);
    navegador.resize(1280, 900);
    navegador.show();
    while (pagina->cargando() || pagina->filas()->cuantas() < cuantas)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    asentar();
    return recorrer(pagina->pagina()->controlador());
}

Cifras medirCausas(int cuantas)
{
    const auto &causas = compendio_de_prueba::CompendioDePrueba::unico().causas();
    QList<CausaFila> filas;
    filas.reserve(cuantas);
    for (int i = 0; i < cuantas; ++i)
        filas.append(CausaFila::fromJson(
            Json::decode(json_del_compendio::fila(causas[i % causas.size()], nullptr).serializar())));
    QWidget marco;
    auto *lista = new ListaDeCausas(QStringLiteral("Compendio"), true);
    auto *contenido = new QWidget;
    (new QVBoxLayout(contenido))->addWidget(lista);
    auto *vista = new QScrollArea(&marco);
    vista->setWidgetResizable(true);
    vista->setWidget(contenido);
    auto *capa = new QVBoxLayout(&marco);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(vista);
    marco.resize(1280, 900);
    marco.show();
    lista->poner(filas, {});
    lista->setFavoritas(QSet<QString>());
    asentar();
    return recorrer(vista);
}

// Conversations of every kind the panel shows: pinned ones, and the others spread
// over today, this week and earlier, a few running or unread.
Cifras medirHistorial(int cuantas)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    const QStringList titulos = {QStringLiteral("Indemnización por despido intempestivo"),
                                 QStringLiteral("Casación por falta de motivación"),
                                 QStringLiteral("Debido proceso en la motivación de una sentencia")};
    QList<ChatConversacion> conversaciones;
    conversaciones.reserve(cuantas);
    for (int i = 0; i < cuantas; ++i) {
        const ChatCuando cuando = i < cuantas / 10 ? ChatCuando::hoy : i < cuantas / 4 ? ChatCuando::semana : ChatCuando::antes;
        conversaciones.append(ChatConversacion({.idConversacion = i + 1,
                                                .titulo = titulos[i % titulos.size()] + u' ' + QString::number(i + 1),
                                                .fecActividad = ahora.addSecs(-60 * i),
                                                .fecCreacion = ahora.addSecs(-90 * i),
                                                .cuando = cuando,
                                                .enCurso = i % 97 == 3,
                                                .fijada = i % 50 == 7,
                                                .sinLeer = i % 13 == 5}));
    }
    HistorialDelChat historial(Chat(), QStringLiteral("Ana Torres"));
    historial.resize(250, 900);
    historial.show();
    asentar();
    historial.poner(conversaciones, 1);
    asentar();
    return recorrer(historial.findChild<QScrollArea *>());
}

// The Civil Code as the stand-in serves it, with `cuantas` findings of the court: its
// own, over and over.
QByteArray normaConHallazgos(int cuantas)
{
    const auto *civil = normativa_de_prueba::NormativaDePrueba::unica().norma(QStringLiteral("codigo-civil"));
    const Json leida = Json::decode(json_de_normativa::norma(*civil, true).serializar());
    const QList<Json> suyos = leida.lista(u"Pronunciamientos");
    if (suyos.isEmpty())
        qFatal("el Código Civil de prueba no tiene pronunciamientos");
    ObjetoJson norma;
    for (const QString &clave : leida.claves())
        norma.poner(clave, ValorJson::de(leida[clave]));
    QList<ValorJson> hallados;
    hallados.reserve(cuantas);
    for (int i = 0; i < cuantas; ++i)
        hallados.append(ValorJson::de(suyos.at(i % suyos.size()).comoValor()));
    norma.fijar(QStringLiteral("Pronunciamientos"), hallados);
    return Respuesta::sobre(norma).cuerpo;
}

// The stand-in in a thread of its own, as the service is elsewhere: writing a reply of
// megabytes is none of the client's frames.
class ServicioAparte
{
public:
    explicit ServicioAparte(const std::function<void(ServicioDePrueba &)> &preparar)
    {
        hilo_.start();
        contexto_.moveToThread(&hilo_);
        QMetaObject::invokeMethod(
            &contexto_,
            [&] {
                servicio_ = new ServicioDePrueba;
                conectar(*servicio_);
                preparar(*servicio_);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServicioAparte()
    {
        QMetaObject::invokeMethod(&contexto_, [this] { delete servicio_; }, Qt::BlockingQueuedConnection);
        hilo_.quit();
        hilo_.wait();
    }

private:
    QThread hilo_;
    QObject contexto_;
    ServicioDePrueba *servicio_ = nullptr;
};

// The norm opened, its articles shown; then the view brought to the card of findings
// and the card opened.
Cifras medirHallazgos(int cuantas)
{
    const QByteArray norma = normaConHallazgos(cuantas);
    const ServicioAparte servicio([&norma](ServicioDePrueba &s) {
        s.programar(QStringLiteral("/api/normativa/norma/codigo-civil"), Percance::conCuerpo(norma));
    });
    {
        // Another norm first: what the first screen of a run loads once (faces, styles)
        // is no part of this one.
        auto *otra = new NormaPage(QStringLiteral("constitucion"), std::nullopt, NormativaApi());
        Navegador antes(otra);
        antes.resize(1280, 900);
        antes.show();
        while (!otra->norma() || !otra->articulado())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        asentar();
    }
    auto *pagina = new NormaPage(QStringLiteral("codigo-civil"), std::nullopt, NormativaApi());
    Navegador navegador(pagina);
    navegador.resize(1280, 900);
    double peorAlAbrir = peorBloque([&navegador] { navegador.show(); });
    peorAlAbrir = std::max(peorAlAbrir, peorHasta([pagina] { return pagina->norma() && pagina->articulado(); }));
    peorAlAbrir = std::max(peorAlAbrir, peorBloque([] {}));
    auto *corte = pagina->findChild<LoQueDeclaroLaCorte *>();
    if (!corte || !corte->enlace())
        qFatal("la norma no muestra los pronunciamientos con su enlace");
    QScrollArea *vista = pagina->pantalla()->cuerpo()->vista();
    vista->ensureWidgetVisible(corte->enlace());
    asentar();
    peorAlAbrir = std::max(peorAlAbrir, peorBloque([corte] { corte->enlace()->pulsable()->tocar(); }));
    asentar();
    Cifras c = recorrer(vista);
    c.peorAlAbrir = peorAlAbrir;
    return c;
}

// Runs this program for one list and size, and reads back its figures.
Cifras aparte(const medida::Metas &metas, const char *que, int cuantas)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(que), QString::number(cuantas)});
    p.waitForFinished(-1);
    const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split(' ');
    metas.exigir(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && v.size() == 4,
                 "la lista no se midió en su proceso");
    return {v.value(0).toDouble(), v.value(1).toDouble(), v.value(2).toDouble(), v.value(3).toDouble()};
}

// `alAbrir`: the worst frame while opening the screen and then the list is a goal too.
void informar(medida::Metas &metas, const char *nombre, const char *que, Tamanos t, bool alAbrir = false)
{
    const int pocas = corto ? t.pocas / 10 : t.pocas, muchas = corto ? t.pocas : t.muchas;
    const Cifras conPocas = aparte(metas, que, pocas), conMuchas = aparte(metas, que, muchas);
    std::printf("%s\n", nombre);
    std::printf("  memoria:        %d: %7.1f MB   %d: %7.1f MB   razón %5.2f (tope 3)\n", pocas, conPocas.mb, muchas,
                conMuchas.mb, conMuchas.mb / conPocas.mb);
    std::printf("  peor cuadro, de pantalla en pantalla:  %d: %6.2f ms   %d: %6.2f ms (tope 50)\n", pocas,
                conPocas.peorPaso, muchas, conMuchas.peorPaso);
    std::printf("  peor cuadro, del principio al final:   %d: %6.2f ms   %d: %6.2f ms (tope 50)\n", pocas,
                conPocas.peorSalto, muchas, conMuchas.peorSalto);
    if (alAbrir)
        std::printf("  peor cuadro, al abrirla:               %d: %6.2f ms   %d: %6.2f ms (tope 50)\n", pocas,
                    conPocas.peorAlAbrir, muchas, conMuchas.peorAlAbrir);
    const QString lista = QString::fromUtf8(nombre);
    metas.fila(QStringLiteral("%1: memoria con %2 frente a %3").arg(lista, medida::cifra(muchas), medida::cifra(pocas)), medida::comoMucho(3),
               conMuchas.mb / conPocas.mb);
    metas.fila(QStringLiteral("%1 de %2: peor cuadro de pantalla en pantalla").arg(lista, medida::cifra(muchas)),
               medida::comoMucho(50, medida::Unidad::ms), conMuchas.peorPaso);
    metas.fila(QStringLiteral("%1 de %2: peor cuadro del principio al final").arg(lista, medida::cifra(muchas)),
               medida::comoMucho(50, medida::Unidad::ms), conMuchas.peorSalto);
    if (alAbrir)
        metas.fila(QStringLiteral("%1 de %2: peor cuadro al abrirla").arg(lista, medida::cifra(muchas)),
                   medida::comoMucho(50, medida::Unidad::ms), conMuchas.peorAlAbrir);
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    corto = metas.corto();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    Tema::actual();
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        const int cuantas = args[2].toInt();
        const Cifras c = args[1] == u"indice"     ? medirIndice(cuantas)
                         : args[1] == u"causas"    ? medirCausas(cuantas)
                         : args[1] == u"historial" ? medirHistorial(cuantas)
                                                   : medirHallazgos(cuantas);
        std::printf("%f %f %f %f\n", c.mb, c.peorPaso, c.peorSalto, c.peorAlAbrir);
        return 0;
    }
    informar(metas, "Índice de normas", "indice", {200, 20000});
    informar(metas, "Lista de causas", "causas", {200, 20000});
    informar(metas, "Historial del chat", "historial", {200, 20000});
    informar(metas, "Pronunciamientos de una norma", "hallazgos", {50, 5000}, true);
    return metas.estado();
}
