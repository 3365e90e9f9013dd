// Opens the radar's court file body for a file of 20 and of 2,000 movements, and
// taps "Ver 10 más" a hundred times on the long one, inside a scrolling view as the
// page has it. Prints each time and the ratios: opening lays out the first five rows
// whatever the length of the file, and each tap lays out its ten rows alone.
#include "app_quira/pantallas/radar/cuerpo_del_expediente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kVueltas = 7;
constexpr int kToques = 100;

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

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);

    const RadarFicha corta = ficha(20);
    const RadarFicha larga = ficha(2000);
    abrir(corta); // fonts and caches, once
    QList<double> t20, t2000;
    for (int i = 0; i < kVueltas; ++i) {
        t20.append(abrir(corta));
        t2000.append(abrir(larga));
    }
    const double a20 = mediana(t20), a2000 = mediana(t2000);
    std::printf("abrir, 20 actuaciones:      %8.3f ms\n", a20);
    std::printf("abrir, 2.000 actuaciones:   %8.3f ms\n", a2000);
    std::printf("razón 2.000 / 20:           %8.2f (tope 2)\n", a2000 / a20);

    QList<QList<double>> porToque(kToques);
    for (int i = 0; i < kVueltas; ++i) {
        Vista v(larga);
        asentar();
        for (int k = 0; k < kToques; ++k) {
            QElapsedTimer reloj;
            reloj.start();
            v.cuerpo->verMas();
            asentar();
            porToque[k].append(reloj.nsecsElapsed() / 1e6);
        }
    }
    const double primero = mediana(porToque.first()), centesimo = mediana(porToque.last());
    std::printf("\"Ver 10 más\", 1.er toque:   %8.3f ms\n", primero);
    std::printf("\"Ver 10 más\", 100.º toque:  %8.3f ms\n", centesimo);
    std::printf("razón 100.º / 1.º:          %8.2f (tope 2)\n", centesimo / primero);
    return a2000 / a20 <= 2 && centesimo / primero <= 2 ? 0 : 1;
}
