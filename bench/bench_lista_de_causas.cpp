// The case list of the search with 30, 300 and 3,000 rows read from the demo's
// cases: appending a page of 30, a resize across the phone class and a theme
// switch. Only the rows near the view are built and laid out, so each must cost
// about the same whatever the list's length; prints each time against the
// 30-row list's. --corto: once each.
#include "bench/medida.h"

#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/tema/tema.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>

using compendio_de_prueba::CompendioDePrueba;

namespace {

int veces = 7; // the rounds of each measure, one in the short mode

QList<CausaFila> filas(int desde, int cuantas)
{
    const auto &causas = CompendioDePrueba::unico().causas();
    json_del_compendio::Coincidencia coincidencia {0.8, {}, QStringLiteral("El texto aparece en una de sus resoluciones.")};
    QList<CausaFila> r;
    for (int i = desde; i < desde + cuantas; ++i)
        r.append(CausaFila::fromJson(Json::decode(
            json_del_compendio::fila(causas[i % causas.size()], &coincidencia).serializar())));
    return r;
}

void asentar()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A window with the list in a scroll view, as the search shows it.
struct Ventana
{
    explicit Ventana(int cuantas)
    {
        lista = new ListaDeCausas(QStringLiteral("Compendio"), true);
        auto *contenido = new QWidget;
        auto *capa = new QVBoxLayout(contenido);
        capa->addWidget(lista);
        auto *vista = new QScrollArea(&marco);
        vista->setWidgetResizable(true);
        vista->setWidget(contenido);
        auto *raiz = new QVBoxLayout(&marco);
        raiz->setContentsMargins(0, 0, 0, 0);
        raiz->addWidget(vista);
        marco.resize(1280, 900);
        marco.show();
        lista->poner(filas(0, cuantas), {});
        lista->setFavoritas(QSet<QString>());
        asentar();
    }
    QWidget marco;
    ListaDeCausas *lista;
};

// The median of `veces` runs of `paso`, each after `preparar`, in milliseconds.
double mediana(int veces, const std::function<void()> &preparar, const std::function<void()> &paso)
{
    QList<double> tiempos;
    for (int i = 0; i < veces; ++i) {
        if (preparar)
            preparar();
        QElapsedTimer t;
        t.start();
        paso();
        tiempos.append(t.nsecsElapsed() / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos[tiempos.size() / 2];
}

double anadir(int cuantas)
{
    std::unique_ptr<Ventana> v;
    return mediana(
        veces, [&] { v = std::make_unique<Ventana>(cuantas); },
        [&] {
            v->lista->anadir(filas(cuantas, 30), {});
            asentar();
        });
}

double cambiarDeClase(int cuantas)
{
    Ventana v(cuantas);
    return mediana(veces, {}, [&] {
        v.marco.resize(390, 900);
        asentar();
        v.marco.resize(1280, 900);
        asentar();
    });
}

double cambiarDeTema(int cuantas)
{
    Ventana v(cuantas);
    return mediana(veces, {}, [&] {
        Tema::actual().forzar(true);
        asentar();
        Tema::actual().forzar(false);
        asentar();
    });
}

void informar(medida::Metas &metas, const char *que, const std::function<double(int)> &medir, double tope)
{
    const double con30 = medir(30);
    const double con300 = medir(300);
    const double con3000 = medir(3000);
    std::printf("%-34s 30: %7.2f ms  300: %7.2f ms (%.2fx)  3000: %7.2f ms (%.2fx, tope %.1fx)\n", que, con30, con300,
                con300 / con30, con3000, con3000 / con30, tope);
    metas.fila(QStringLiteral("%1: lista de 3.000 filas frente a una de 30").arg(QString::fromUtf8(que)),
               medida::comoMucho(tope), con3000 / con30);
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto())
        veces = 1;
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    CompendioDePrueba::unico();
    informar(metas, "añadir 30 filas", anadir, 1.5);
    informar(metas, "cruzar la clase de teléfono", cambiarDeClase, 2.0);
    informar(metas, "cambiar de tema", cambiarDeTema, 2.0);
    return metas.estado();
}
