// Opens the radar's court file body for a file of 20 and of 2,000 movements, and
// taps "Ver 10 más" a hundred times on the long one, inside a scrolling view as the
// page has it. Prints each time and the ratios: opening lays out the first five rows
// whatever the length of the file, and each tap lays out its ten rows alone.
//
// Then the dashboard with 20 and with 500 followed cases, read from the stand-in:
// its first frame, the same dashboard applied again (the re-read of a case being
// loaded), a switch of group and back, and scrolling to its end. Opening lays out
// the cards that fill the view and a screen more; the dashboard applied again and
// the groups update the cards laid out and lay out none anew.
//
// --corto: a round of each, ten taps, a dashboard of 100 cases against 20.
#include "bench/medida.h"

#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/lista_de_tarjetas.h"
#include "app_quira/pantallas/radar/radar_page.h"
#include "app_quira/pantallas/radar/tarjeta_de_causa.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/radar_de_prueba.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>

namespace {

// Rounds, taps and the long dashboard's cases: fewer in the short mode.
int vueltas = 7;
int toques = 100;
int muchas = 500;

RadarFicha ficha(int movimientos)
{
    QByteArray lista;
    for (int i = 0; i < movimientos; ++i) {
        const QDate d = QDate(2025, 3, 1).addDays(-i);
        lista += (i ? "," : "")
                 + QStringLiteral(R"({"Id":%1,"Fecha":"%2","DetectadaEl":"%2T08:00:00","Tipo":"Providencia",)"
                                  R"("Detalle":"Se convoca a las partes a la audiencia única para el próximo mes; )"
                                  R"(se dispone notificar por vía electrónica (actuación %1).","TieneDocumento":true})")
                       .arg(i + 1)
                       .arg(d.toString(Qt::ISODate))
                       .toUtf8();
    }
    return RadarFicha::fromJson(Json::decode(
        R"({"IdJuicio":"17230-2024-01458","CuantasActuaciones":)" + QByteArray::number(movimientos)
        + R"(,"Judicatura":{"Id":"17230","Nombre":"Unidad Judicial Civil"},"Partes":[{"Nombre":"Ana","EsActor":true},)"
          R"({"Nombre":"Luis","EsActor":false}],"Movimientos":[)"
        + lista + "]}"));
}

// Until every pending layout and paint of the view has run.
void asentar()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

struct Vista
{
    QScrollArea area;
    CuerpoDelExpediente *cuerpo;

    explicit Vista(const RadarFicha &f) : cuerpo(new CuerpoDelExpediente(f))
    {
        area.setWidgetResizable(true);
        area.resize(1280, 900);
        area.setWidget(cuerpo);
        area.show();
    }
};

// Milliseconds from building the body to its first rows laid out and painted.
double abrir(const RadarFicha &f)
{
    QElapsedTimer reloj;
    reloj.start();
    Vista v(f);
    asentar();
    return reloj.nsecsElapsed() / 1e6;
}

struct Tablero
{
    ResponseModel<RadarTablero> respuesta;
    QString usuario;
};

// The page on its own, its own read held by the stand-in: only what it is given counts.
struct Pagina
{
    Valor<int> vueltas;
    AvisosDelRadar avisos {Radar()};
    RadarPage *pagina;
    QWidget ventana;

    Pagina() : pagina(new RadarPage(Radar(), vueltas, avisos))
    {
        auto *capa = new QVBoxLayout(&ventana);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(pagina);
        ventana.resize(1280, 900);
        ventana.show();
    }
};

struct Cifras
{
    double abrir, recorrer, otraVez, grupos;
    qsizetype alAbrir, alFinal;
    bool nadaNuevo;
};

// `otra`: the same dashboard read again, apart.
Cifras medirTablero(const ResponseModel<RadarTablero> &r, const ResponseModel<RadarTablero> &otra)
{
    Cifras c {};
    QElapsedTimer reloj;
    reloj.start();
    Pagina p;
    p.pagina->aplicar(r);
    // The size of the list reaches the view's scroll bar a layout pass later.
    for (int i = 0; i < 3; ++i)
        asentar();
    c.abrir = reloj.nsecsElapsed() / 1e6;
    c.alAbrir = p.pagina->lista()->guardadas().size();

    const QList<TarjetaDeCausa *> antes = p.pagina->lista()->construidas();
    reloj.restart();
    p.pagina->aplicar(otra);
    asentar();
    c.otraVez = reloj.nsecsElapsed() / 1e6;
    c.nadaNuevo = p.pagina->lista()->construidas() == antes;

    reloj.restart();
    p.pagina->setGrupo(RadarPage::Filtro::movieron);
    asentar();
    p.pagina->setGrupo(RadarPage::Filtro::todas);
    asentar();
    c.grupos = reloj.nsecsElapsed() / 1e6;
    c.nadaNuevo = c.nadaNuevo && p.pagina->lista()->construidas() == antes;
    for (int i = 0; i < 3; ++i)
        asentar();
    QScrollBar *barra = p.pagina->vista()->verticalScrollBar();
    reloj.restart();
    while (barra->value() < barra->maximum()) {
        barra->setValue(barra->value() + barra->pageStep());
        asentar();
    }
    c.recorrer = reloj.nsecsElapsed() / 1e6;
    c.alFinal = p.pagina->lista()->guardadas().size();

    return c;
}

} // namespace

int main(int argc, char *argv[])
{
    medida::Metas metas(argc, argv);
    if (metas.corto()) {
        vueltas = 1;
        toques = 10;
        muchas = 100;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);

    const RadarFicha corta = ficha(20);
    const RadarFicha larga = ficha(2000);
    abrir(corta); // fonts and caches, once
    QList<double> t20, t2000;
    for (int i = 0; i < vueltas; ++i) {
        t20.append(abrir(corta));
        t2000.append(abrir(larga));
    }
    const double a20 = mediana(t20), a2000 = mediana(t2000);
    std::printf("abrir, 20 actuaciones:      %8.3f ms\n", a20);
    std::printf("abrir, 2.000 actuaciones:   %8.3f ms\n", a2000);
    std::printf("razón 2.000 / 20:           %8.2f (tope 2)\n", a2000 / a20);
    metas.fila(QStringLiteral("expediente abierto: 2.000 actuaciones frente a 20"), medida::comoMucho(2), a2000 / a20);

    QList<QList<double>> porToque(toques);
    for (int i = 0; i < vueltas; ++i) {
        Vista v(larga);
        asentar();
        for (int k = 0; k < toques; ++k) {
            QElapsedTimer reloj;
            reloj.start();
            v.cuerpo->verMas();
            asentar();
            porToque[k].append(reloj.nsecsElapsed() / 1e6);
        }
    }
    const double primero = mediana(porToque.first()), centesimo = mediana(porToque.last());
    std::printf("\"Ver 10 más\", 1.er toque:   %8.3f ms\n", primero);
    std::printf("\"Ver 10 más\", %d.º toque:  %8.3f ms\n", toques, centesimo);
    std::printf("razón %d.º / 1.º:          %8.2f (tope 2)\n", toques, centesimo / primero);
    metas.fila(QStringLiteral("\"Ver 10 más\": el %1.º toque frente al 1.º").arg(toques), medida::comoMucho(2),
               centesimo / primero);

    // The dashboard: two users of the stand-in, following 20 and 500 cases.
    Entorno entorno;
    ServicioDePrueba &servicio = entorno.servicio;
    auto leer = [&](const QString &usuario, int cuantas) {
        RadarDePrueba &radar = servicio.radar();
        radar.seguirInventadas(usuario, cuantas - int(radar.de(usuario).seguidas.size()));
        Session::current().authToken = servicio.emitirToken({usuario, 11});
        Session::current().organization.id = 11;
        return esperar(Radar().tablero());
    };
    const ResponseModel<RadarTablero> de20 = leer(cuentas_de_prueba::kUsuaria, 20);
    const ResponseModel<RadarTablero> otra20 = leer(cuentas_de_prueba::kUsuaria, 20);
    const ResponseModel<RadarTablero> de500 = leer(QStringLiteral("quinientas@quira.ec"), muchas);
    const ResponseModel<RadarTablero> otra500 = leer(QStringLiteral("quinientas@quira.ec"), muchas);
    metas.exigir(de500.data() && de500.data()->causas().size() == muchas, "el tablero no trae las causas seguidas");
    std::printf("causas leídas:              %8lld y %lld\n", qint64(de20.data()->causas().size()),
                qint64(de500.data()->causas().size()));
    // The page's own read never comes back while it is measured.
    servicio.programar(QStringLiteral("/api/radar/tablero"), Percance::retraso(3'600'000), 1'000'000);
    servicio.programar(QStringLiteral("/api/radar/avisos"), Percance::retraso(3'600'000), 1'000'000);
    medirTablero(de20, otra20);
    QList<Cifras> c20, c500;
    for (int i = 0; i < vueltas; ++i) {
        c20.append(medirTablero(de20, otra20));
        c500.append(medirTablero(de500, otra500));
    }
    auto med = [](const QList<Cifras> &cs, double Cifras::*campo) {
        QList<double> v;
        for (const Cifras &c : cs)
            v.append(c.*campo);
        return mediana(v);
    };
    const struct
    {
        const char *nombre;
        double Cifras::*campo;
        double tope;
    } medidas[] = {{"tablero, primer cuadro", &Cifras::abrir, 2},
                   {"tablero, hasta el final", &Cifras::recorrer, 30},
                   {"tablero, otra vez igual", &Cifras::otraVez, 2},
                   {"tablero, otro grupo y vuelta", &Cifras::grupos, 2}};
    for (const auto &m : medidas) {
        const double x20 = med(c20, m.campo), x500 = med(c500, m.campo);
        std::printf("%-28s 20: %8.3f ms   %d: %8.3f ms   razón %6.2f (tope %g)\n", m.nombre, x20, muchas, x500,
                    x500 / x20, m.tope);
        metas.fila(QStringLiteral("%1: %2 causas frente a 20").arg(QString::fromUtf8(m.nombre), medida::cifra(muchas)),
                   medida::comoMucho(m.tope), x500 / x20);
    }
    std::printf("tarjetas al abrir:          %8lld de 20, %lld de %d\n", qint64(c20.first().alAbrir),
                qint64(c500.first().alAbrir), muchas);
    std::printf("tarjetas al final:          %8lld de 20, %lld de %d\n", qint64(c20.first().alFinal),
                qint64(c500.first().alFinal), muchas);
    bool nadaNuevo = true;
    for (const Cifras &c : c500)
        nadaNuevo = nadaNuevo && c.nadaNuevo;
    std::printf("otra vez y grupos, ninguna tarjeta nueva: %s\n", nadaNuevo ? "sí" : "no");
    metas.fila(QStringLiteral("tablero otra vez igual y otro grupo: tarjetas nuevas"), QStringLiteral("ninguna"),
               nadaNuevo ? QStringLiteral("ninguna") : QStringLiteral("alguna"), nadaNuevo);
    return metas.estado();
}
