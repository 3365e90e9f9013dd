#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"
#include "app_quira/tema/tema.h"
#include "app_services/common/fallas.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/buscar.h"
#include "tests/comun/cuenta_de_otro_hilo.h"
#include "tests/piezas/compartidor_de_prueba.h"
#include "tests/piezas/visor_de_prueba.h"

#include <QCoro/QCoroTimer>

#include <QTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

using pdf_de_prueba::Apartado;

QByteArray conConstitucion()
{
    return documentoDePrueba({
        Apartado {QStringLiteral("Primera parte"),
                  {QStringLiteral("La Constitución garantiza el derecho a la defensa. El tribunal escuchó a "
                                  "las partes y el tribunal resolvió.")}},
        Apartado {QStringLiteral("Segunda parte"),
                  {QStringLiteral("Las pruebas fueron valoradas por el tribunal conforme a la sana crítica.")}},
    });
}

// What each call of the fetch does, in turn: hand a document over (after a delay),
// hand none, or throw. Past the list, the last one again.
struct Entrega
{
    std::optional<QString> nombre; // the document's server name; none: no document
    std::chrono::milliseconds demora {0};
    bool lanzar = false;
};

struct Pedidos
{
    QByteArray pdf = conConstitucion();
    QList<Entrega> entregas;
    int llamadas = 0;

    TraerPdf accion()
    {
        return [this]() -> QCoro::Task<std::optional<PdfDelServidor>> {
            const Entrega e = entregas.at(std::min<qsizetype>(llamadas++, entregas.size() - 1));
            if (e.demora > 0ms)
                co_await QCoro::sleepFor(e.demora);
            if (e.lanzar)
                throw Falla(QStringLiteral("ClientException"), QStringLiteral("sin red"));
            if (!e.nombre)
                co_return std::nullopt;
            co_return PdfDelServidor(pdf, e.nombre->isEmpty() ? std::nullopt : std::optional(*e.nombre));
        };
    }
};

} // namespace

// The document viewer as a user meets it: fetching, retrying, searching and sharing.
class PruebaPantallaDelVisor : public QObject
{
    Q_OBJECT

    Pedidos pedidos_;
    std::unique_ptr<VisorDePdf> visor_;

    void abrir(QList<Entrega> entregas, const QString &titulo = QStringLiteral("Sentencia 17-2024"))
    {
        pedidos_.entregas = std::move(entregas);
        pedidos_.llamadas = 0;
        visor_ = std::make_unique<VisorDePdf>(titulo, pedidos_.accion());
        visor_->resize(700, 800);
        visor_->show();
        visor_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(visor_.get()));
    }
    void esperarBuscador()
    {
        QTRY_VERIFY_WITH_TIMEOUT(visor_->buscador() != nullptr, 5000);
    }

private slots:
    void initTestCase()
    {
        Tema::actual();
    }

    void cleanup()
    {
        visor_.reset();
        Plazos::actuales() = Plazos();
    }

    // Every stop of the viewer has a name a screen reader says: the pages, which the
    // keys scroll, are the document's title; the viewer itself, which holds the focus as
    // it opens to hear Ctrl+F, says the title too and is no stop of Tab.
    void cadaParadaTieneNombre()
    {
        abrir({Entrega {QString()}});
        esperarBuscador();
        const QString titulo = QStringLiteral("Sentencia 17-2024");
        QCOMPARE(QApplication::focusWidget(), visor_.get());
        QCOMPARE(buscar::vozDe(visor_.get()), titulo);
        QWidget *w = visor_->botonBuscar();
        w->setFocus(Qt::TabFocusReason);
        QWidgetList vistas;
        QStringList oidas;
        for (; w && !vistas.contains(w); w = QApplication::focusWidget()) {
            vistas.append(w);
            oidas.append(buscar::vozDe(w));
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QVERIFY(!vistas.contains(visor_.get()));
        QVERIFY(vistas.contains(visor_->vista()));
        QCOMPARE(buscar::vozDe(visor_->vista()), titulo);
        QVERIFY2(!oidas.contains(QString()), qPrintable(oidas.join(u'|')));
    }

    // Typing without accents finds the accented word; Ctrl+F opens the bar with the
    // focus in the field, Escape closes it and forgets the search.
    void buscaDesdeElCampo()
    {
        abrir({Entrega {QString()}});
        esperarBuscador();
        QVERIFY(!visor_->barraAbierta());
        QVERIFY(visor_->botonCompartir()->isVisible());
        QVERIFY(visor_->botonBuscar()->isVisible());

        // Opening the bar reads the pages' text while the query is typed.
        CuentaDeOtroHilo adelantado(visor_->vista()->taller().obrero(), &ObreroDePdf::adelantado);
        QTest::keySequence(visor_.get(), QKeySequence::Find);
        QVERIFY(adelantado.esperar(10'000));
        QVERIFY(visor_->barraAbierta());
        QVERIFY(visor_->campo()->isVisible());
        QVERIFY(!visor_->botonBuscar()->isVisible());
        QTRY_VERIFY(visor_->campo()->hasFocus());
        QCOMPARE(buscar::vozDe(visor_->campo()), QStringLiteral("Buscar en el PDF"));

        QTest::keyClicks(visor_->campo(), QStringLiteral("constitucion"));
        QTRY_COMPARE(visor_->estado(), QStringLiteral("1 de 1"));
        QVERIFY(visor_->botonAnterior()->isEnabled());
        QVERIFY(visor_->botonSiguiente()->isEnabled());

        visor_->campo()->selectAll();
        QTest::keyClicks(visor_->campo(), QStringLiteral("tribunal"));
        QTRY_COMPARE(visor_->estado(), QStringLiteral("1 de 3"));
        QTest::keyClick(visor_->campo(), Qt::Key_Return);
        QCOMPARE(visor_->estado(), QStringLiteral("2 de 3"));
        visor_->botonAnterior()->tocar();
        visor_->botonAnterior()->tocar();
        QCOMPARE(visor_->estado(), QStringLiteral("3 de 3"));

        visor_->campo()->selectAll();
        QTest::keyClicks(visor_->campo(), QStringLiteral("amparo"));
        QTRY_COMPARE(visor_->estado(), QStringLiteral("Sin resultados"));
        QVERIFY(!visor_->botonSiguiente()->isEnabled());

        // Ctrl+F with the bar open keeps it open, the focus in the field.
        visor_->setFocus();
        QTest::keySequence(visor_.get(), QKeySequence::Find);
        QVERIFY(visor_->barraAbierta());
        QTRY_VERIFY(visor_->campo()->hasFocus());

        QTest::keyClick(visor_->campo(), Qt::Key_Escape);
        QVERIFY(!visor_->barraAbierta());
        QVERIFY(visor_->buscador()->coincidencias().isEmpty());
        QVERIFY(visor_->botonBuscar()->isVisible());
        visor_->botonBuscar()->tocar();
        QVERIFY(visor_->campo()->text().isEmpty());
        QCOMPARE(visor_->estado(), QString());
        visor_->botonCerrar()->tocar();
        QVERIFY(!visor_->barraAbierta());
    }

    // No document: the failure box, whose "Reintentar" fetches again. A fetch that
    // throws leaves the waiting line until the cap offers its retry; the fetch
    // abandoned then and delivered late is dropped for the newer one.
    void reintentaYDescartaLoTardio()
    {
        Plazos::actuales().esperaConTope = 40ms;
        abrir({Entrega {}, Entrega {.lanzar = true}, Entrega {QStringLiteral("tarde.pdf"), 300ms},
               Entrega {QStringLiteral("nuevo.pdf")}});
        QTRY_VERIFY(visor_->fallido());
        QVERIFY(visor_->botonReintentar()->isVisible());
        QVERIFY(!visor_->botonCompartir()->isVisible());

        visor_->botonReintentar()->tocar(); // throws
        QVERIFY(!visor_->fallido());
        QVERIFY(visor_->espera());
        QTRY_VERIFY(visor_->espera()->agotado());
        QVERIFY(!visor_->fallido());
        QVERIFY(!visor_->documento());

        visor_->espera()->reintentar()->tocar(); // late
        QVERIFY(!visor_->espera()->agotado());
        QTRY_VERIFY(visor_->espera()->agotado());
        visor_->espera()->reintentar()->tocar(); // at once
        QTRY_VERIFY(visor_->documento());
        QCOMPARE(visor_->documento()->nombre(), QStringLiteral("nuevo.pdf"));
        QCOMPARE(pedidos_.llamadas, 4);
        QTest::qWait(400);
        QCOMPARE(visor_->documento()->nombre(), QStringLiteral("nuevo.pdf"));
        QVERIFY(!visor_->fallido());
        esperarBuscador();
    }

    // Bytes that are no PDF fail as a fetch with none does.
    void documentoIlegible()
    {
        pedidos_.pdf = QByteArray("%PDF-1.7 roto");
        abrir({Entrega {QString()}});
        QTRY_VERIFY(visor_->fallido());
        QVERIFY(!visor_->documento());
        pedidos_.pdf = conConstitucion();
    }

    void comparte_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("delServidor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("asunto");
        QTest::newRow("título") << "Informe · Caso 1/2" << "" << "Informe Caso 1-2.pdf" << "Informe Caso 1-2";
        QTest::newRow("servidor") << "Informe" << "../../Informe 12.pdf" << "Informe 12.pdf" << "Informe 12";
    }

    void comparte()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, delServidor);
        auto doble = std::make_unique<CompartidorDePrueba>();
        CompartidorDePrueba *compartidor = doble.get();
        auto anterior = Compartidor::poner(std::move(doble));
        abrir({Entrega {delServidor}}, titulo);
        QTRY_VERIFY(visor_->documento());
        visor_->botonCompartir()->tocar();
        QTRY_COMPARE(compartidor->compartidos.size(), 1);
        const ArchivoParaCompartir &archivo = compartidor->compartidos.first();
        QTEST(archivo.nombre, "nombre");
        QTEST(archivo.asunto, "asunto");
        QCOMPARE(archivo.bytes, pedidos_.pdf);
        QCOMPARE(archivo.ancla.size(), visor_->botonCompartir()->size());
        // A failing share is only logged.
        compartidor->fallar = true;
        visor_->botonCompartir()->tocar();
        QTest::qWait(10);
        QCOMPARE(compartidor->compartidos.size(), 1);
        Compartidor::poner(std::move(anterior));
    }

    // Opened on the stack under its origin label; the back link closes it and the
    // opener goes on. A fetch still running then is dropped.
    void seAbreYSeCierra()
    {
        auto *raiz = new QWidget;
        Navegador navegador(raiz);
        navegador.resize(700, 800);
        navegador.show();
        pedidos_.entregas = {Entrega {QString(), 200ms}};
        pedidos_.llamadas = 0;
        bool cerrado = false;
        // Named: the coroutine reads its captures from the lambda while it waits.
        const auto abrirlo = [&]() -> QCoro::Task<> {
            co_await visor_de_pdf::verPdf(raiz, QStringLiteral("Asistente IA"), pedidos_.accion(),
                                          QStringLiteral("Informe"), 2);
            cerrado = true;
        };
        auto abierto = abrirlo();
        auto *visor = navegador.cima()->findChild<VisorDePdf *>();
        QVERIFY(visor);
        QTRY_COMPARE(visor->cabecera()->etiqueta(), QStringLiteral("Asistente IA"));
        QCOMPARE(visor->cabecera()->volver()->etiqueta(), QStringLiteral("Volver a Asistente IA"));
        visor->cabecera()->volver()->tocar();
        QTRY_VERIFY(cerrado);
        QTest::qWait(300);
        QCOMPARE(navegador.count(), 1);
    }

    // With QUIRA_CAPTURAS set to a folder, the viewer with its highlights is saved there.
    void captura()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        abrir({Entrega {QString()}}, QStringLiteral("Sentencia 17-2024 · Corte Provincial de Pichincha"));
        visor_->setAutoFillBackground(true);
        esperarBuscador();
        visor_->abrirBusqueda();
        QTest::keyClicks(visor_->campo(), QStringLiteral("tribunal"));
        QTRY_COMPARE(visor_->estado(), QStringLiteral("1 de 3"));
        QTest::qWait(300);
        const QString tema = Tema::actual().oscuro() ? "oscuro" : "claro";
        QVERIFY(visor_->grab().save(carpeta + "/visor_" + tema + ".png"));
        abrir({Entrega {}}, QStringLiteral("Sentencia 17-2024"));
        visor_->setAutoFillBackground(true);
        QTRY_VERIFY(visor_->fallido());
        QTest::qWait(50);
        QVERIFY(visor_->grab().save(carpeta + "/visor_fallido_" + tema + ".png"));
    }
};

QTEST_MAIN(PruebaPantallaDelVisor)
#include "prueba_pantalla_del_visor.moc"
