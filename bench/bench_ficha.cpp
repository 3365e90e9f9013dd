// Shows a case record's first screen for a generated record of 60 rulings in 6
// rounds, whose current round has 3 open rulings of 40 reasoning points and about
// 100,000 characters of reading each, against a record of 3 rulings with short
// readings; then opens one more card of the large record against the same ruling
// in a small record. Prints each time and the ratios: closed rulings build only
// their cards, text below the first screen waits until it nears the view, and a
// card costs what its ruling does, whatever the record around it. --corto: one round.
#include "bench/medida.h"

#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/ficha/ficha_page.h"
#include "app_quira/pantallas/ficha/marco.h"
#include "app_services/utilities/http_client_api.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// A ruling's JSON: `puntos` reasoning points of `largo` characters each.
QByteArray resolucion(int id, const char *etapa, int vuelta, int puntos, int largo)
{
    QByteArray fundamento;
    const QByteArray frase = "La Sala considera que el despido fue intempestivo y que procede la indemnización. ";
    for (int i = 0; i < puntos; ++i) {
        QByteArray texto;
        while (texto.size() < largo)
            texto += frase;
        texto.truncate(largo);
        fundamento += (i ? "," : "") + QByteArray(R"({"Objeto":"Punto )") + QByteArray::number(i + 1)
                      + R"(","Texto":")" + texto + R"(","Ubicacion":"Considerando )" + QByteArray::number(i / 2) + "\"}";
    }
    return QByteArray(R"({"IdActuacion":)") + QByteArray::number(id) + R"(,"Etapa":")" + etapa + R"(","Vuelta":)"
           + QByteArray::number(vuelta) + R"(,"Fecha":"20)" + QByteArray::number(10 + vuelta) + R"(-0)"
           + QByteArray::number(1 + id % 9) + R"(-01","Ponente":"Ana Ruiz","Jueces":["Ana Ruiz","Luis Mora"],)"
           + R"("DocumentoUrl":"documentos/resoluciones/1.pdf","Lectura":{"Sintesis":"La Sala confirmó la sentencia.",)"
           + R"("Antecedentes":"La actora fue despedida.","Fundamento":[)" + fundamento + "]}}";
}

Causa causa(const QList<QByteArray> &resoluciones)
{
    QByteArray lista;
    for (const QByteArray &r : resoluciones)
        lista += (lista.isEmpty() ? "" : ",") + r;
    return Causa::fromJson(Json::decode(R"({"Causa":"17230201901234","Caratula":{"Actor":"Rosa","Demandado":"Textiles"},)"
                                        R"("Resoluciones":[)" + lista + "]}"));
}

// 60 rulings in 6 rounds; the current one has 3 cassations, which start open.
Causa grande()
{
    QList<QByteArray> r;
    int id = 1;
    for (int v = 1; v <= 6; ++v)
        for (int i = 0; i < 10; ++i, ++id)
            r.append(resolucion(id, v == 6 && i >= 7 ? "casación" : i < 5 ? "instancia" : "apelación", v, 40, 2500));
    return causa(r);
}

Causa pequena(int puntosDeLaOtra)
{
    return causa({resolucion(1, "instancia", 1, 2, 200), resolucion(2, "apelación", 1, puntosDeLaOtra, 2500),
                  resolucion(3, "casación", 1, 2, 200)});
}

void asentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Counts the layout requests delivered anywhere.
class PedidosDeCapa : public QObject
{
public:
    PedidosDeCapa() { qApp->installEventFilter(this); }
    int cuantos = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        cuantos += evento->type() == QEvent::LayoutRequest;
        return false;
    }
};

// Until no layout asks again (or 30 rounds): a layout laid out asks its widget's
// parent in the next turn, so pieces made at once settle only after as many turns as
// they are deep.
void asentarDelTodo()
{
    PedidosDeCapa pedidos;
    for (int vuelta = 0; vuelta < 30 && (vuelta == 0 || pedidos.cuantos > 0); ++vuelta) {
        pedidos.cuantos = 0;
        asentar();
    }
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

struct Pagina
{
    QWidget ventana;
    FichaPage *ficha;

    Pagina() : ficha(new FichaPage(QStringLiteral("17230201901234"), CompendioCausa(true), {}))
    {
        auto *capa = new QVBoxLayout(&ventana);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(ficha);
        ventana.resize(1280, 900);
        ventana.show();
        asentar();
    }
};

// Milliseconds from the record applied to its first screen painted.
double primeraPantalla(const Causa &c)
{
    Pagina p;
    QElapsedTimer reloj;
    reloj.start();
    p.ficha->aplicar(c);
    asentar();
    p.ventana.grab();
    return reloj.nsecsElapsed() / 1e6;
}

// Milliseconds to open the card of ruling `id` and lay out what shows of it.
double abrirOtra(const Causa &c, qint64 id)
{
    Pagina p;
    p.ficha->aplicar(c);
    asentar();
    // Every card made, as after scrolling through the record; what lies inside the
    // cards waits as before. All laid out before the clock starts, as they are by the
    // time a reader taps a card: the clock measures the opening alone.
    for (ficha::Diferida *d : p.ficha->findChildren<ficha::Diferida *>())
        d->hacer();
    asentarDelTodo();
    QElapsedTimer reloj;
    reloj.start();
    p.ficha->alternar(id);
    asentarDelTodo();
    p.ventana.grab();
    return reloj.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    medida::Metas metas(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    // No server: the page's own request fails at once and is dropped.
    HttpClientApi::setLinkedServer(QStringLiteral("http://127.0.0.1:9"));

    const Causa larga = grande();
    const Causa corta = pequena(2);
    primeraPantalla(corta); // fonts and caches, once
    QList<double> tCorta, tLarga, tOtraEnLarga, tOtraEnCorta;
    const Causa conLaOtra = pequena(40);
    for (int i = 0; i < (metas.corto() ? 1 : 7); ++i) {
        tCorta.append(primeraPantalla(corta));
        tLarga.append(primeraPantalla(larga));
        tOtraEnLarga.append(abrirOtra(larga, 52)); // a first instance of the current round: 40 points
        tOtraEnCorta.append(abrirOtra(conLaOtra, 2));
    }
    const double a = mediana(tCorta), b = mediana(tLarga), c = mediana(tOtraEnLarga), d = mediana(tOtraEnCorta);
    std::printf("primera pantalla, 3 resoluciones cortas:     %8.3f ms\n", a);
    std::printf("primera pantalla, 60 resoluciones, 3 largas: %8.3f ms\n", b);
    std::printf("razón 60 / 3:                                %8.2f (tope 2)\n", b / a);
    std::printf("abrir otra de 40 puntos, en la grande:       %8.3f ms\n", c);
    std::printf("abrir la misma, en una de 3:                 %8.3f ms\n", d);
    std::printf("razón grande / pequeña:                      %8.2f (tope 2)\n", c / d);
    metas.fila(QStringLiteral("primera pantalla: 60 resoluciones, 3 largas, frente a 3 cortas"), medida::comoMucho(2), b / a);
    metas.fila(QStringLiteral("una tarjeta más abierta: en la de 60 frente a la misma en una de 3"), medida::comoMucho(2),
               c / d);
    return metas.estado();
}
