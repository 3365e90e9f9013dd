// Appending pages to the legislation lists, offscreen at 1280 wide: the norm screen
// on the Civil Code (2,424 articles, 25 pages of 100) and the index over 25 pages of
// 30 norms. Prints the time of the 2nd and of the 25th page, tap to rows laid out,
// and their ratio: a page builds and lays out only its own rows, so the ratio stays
// near 1, within 2 (a rebuild of the rows shown would make it about 25). --corto:
// three pages.
#include "bench/medida.h"

#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/json_de_normativa.h"
#include "servicio/normativa_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

int paginas = 25; // 3 in the short mode

// Milliseconds from the tap until `cuantas` rows are shown and laid out.
double medir(Pulsable *mas, const std::function<qsizetype()> &filas, qsizetype cuantas)
{
    QElapsedTimer reloj;
    reloj.start();
    mas->tocar();
    while (filas() < cuantas)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return reloj.nsecsElapsed() / 1e6;
}

void informar(medida::Metas &metas, const char *que, const QList<double> &ms)
{
    std::printf("%s: página 2 %.1f ms, página %d %.1f ms, razón %.2f (tope 2)\n", que, ms.at(0), paginas, ms.last(),
                ms.last() / ms.at(0));
    metas.fila(QStringLiteral("%1: página %2 añadida frente a la 2.ª").arg(QString::fromUtf8(que)).arg(paginas),
               medida::comoMucho(2), ms.last() / ms.at(0));
}

// A page of the index from `desde`: 30 rows of the demo's norms, 25 pages in all.
QByteArray paginaDelIndice(int desde)
{
    const auto &normas = normativa_de_prueba::NormativaDePrueba::unica().normas();
    QList<ValorJson> filas;
    for (int i = 0; i < 30; ++i)
        filas.append(json_de_normativa::fila(normas[(desde + i) % normas.size()]));
    const int total = 30 * paginas;
    return Respuesta::sobre(ObjetoJson {{"Filas", filas},
                                        {"Total", total},
                                        {"Siguiente", desde + 30 < total ? ValorJson(desde + 30) : ValorJson()}})
        .cuerpo;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto())
        paginas = 3;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUIRA_SIN_ANIMACION", "1");
    QApplication app(argc, argv);
    Tema::actual();

    ServicioDePrueba servicio;
    metas.exigir(servicio.escuchar(), "no se pudo abrir el servicio de prueba");
    HttpClientApi::setLinkedServer(servicio.direccion());
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
    Session::current().authToken = servicio.emitirToken({cuentas_de_prueba::kUsuaria, 11});
    Session::current().organization.id = 11;

    {
        auto *norma = new NormaPage(QStringLiteral("codigo-civil"), std::nullopt, NormativaApi());
        Navegador navegador(norma);
        navegador.resize(1280, 900);
        navegador.show();
        while (!norma->filasDelArticulado() || norma->filasDelArticulado()->cuantas() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QList<double> ms;
        for (int pagina = 2; pagina <= paginas; ++pagina)
            ms.append(medir(norma->masArticulos()->pulsable(), [norma] { return norma->filasDelArticulado()->cuantas(); },
                            std::min(pagina * 100, 2424)));
        informar(metas, "Articulado del Código Civil", ms);
    }
    {
        // The stand-in has 15 norms: the index's pages are scripted, one per request.
        const QString buscar = QStringLiteral("/api/normativa/buscar");
        servicio.programar(buscar, Percance::conCuerpo(paginaDelIndice(0)));
        auto *indice = new NormativaPage(NormativaApi(), QStringLiteral("normas"));
        Navegador navegador(indice);
        navegador.resize(1280, 900);
        navegador.show();
        while (indice->cargando() || indice->filas()->cuantas() < 30)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QList<double> ms;
        for (int pagina = 2; pagina <= paginas; ++pagina) {
            servicio.programar(buscar, Percance::conCuerpo(paginaDelIndice((pagina - 1) * 30)));
            ms.append(medir(indice->enlaceMas()->pulsable(), [indice] { return indice->filas()->cuantas(); }, pagina * 30));
        }
        informar(metas, "Índice de normas", ms);
    }
    return metas.estado();
}
