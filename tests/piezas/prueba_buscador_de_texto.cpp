#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "tests/comun/cuenta_de_otro_hilo.h"
#include "tests/piezas/visor_de_prueba.h"

#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <numeric>

namespace {

using pdf_de_prueba::Apartado;

// Three pages: "Constitución" once, "tribunal" on each page, "Tribunal" once more,
// "sana crítica" across a line break.
QByteArray tresPaginas()
{
    return documentoDePrueba({
        Apartado {QStringLiteral("Primera parte"),
                  {QStringLiteral("La Constitución garantiza el derecho a la defensa. El tribunal "
                                  "escuchó a las partes en audiencia pública.")}},
        Apartado {QStringLiteral("Segunda parte"),
                  {QStringLiteral("Las pruebas fueron valoradas por el tribunal conforme a la sana\ncrítica.")}},
        Apartado {QStringLiteral("Tercera parte"),
                  {QStringLiteral("El tribunal de apelación confirmó la sentencia subida en grado."),
                   QStringLiteral("Notifíquese. Tribunal de Garantías Penales.")}},
    });
}

} // namespace

// The searcher over a page view: what it finds, in which order, and what it paints.
class PruebaBuscadorDeTexto : public QObject
{
    Q_OBJECT

    std::unique_ptr<VistaDePaginas> vista_;
    std::unique_ptr<BuscadorDeTexto> buscador_;
    QString campo_;
    QByteArray largo_; // a hundred pages, "juzgador" and "alegatos" once on each

    // A hundred pages read by a sanitized build on a busy machine can take far longer
    // than QTRY's five seconds: the wait ends with the search, under a wide ceiling.
    bool terminada()
    {
        return QTest::qWaitFor([this] { return !buscador_->buscando(); }, 60'000);
    }

    void abrir(const QByteArray &pdf, const QString &identidad = QStringLiteral("doc#1"))
    {
        QSignalSpy lista(vista_.get(), &VistaDePaginas::documentoListo);
        vista_->abrir(pdf, identidad);
        QVERIFY(lista.size() == 1 || lista.wait());
    }
    // Types a query as the search field does and waits for the search to end.
    void buscar(const QString &consulta)
    {
        campo_ = consulta;
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(consulta));
        QVERIFY(terminada());
    }
    QString estado() const
    {
        return visor_de_pdf::estadoDeBusqueda(campo_, {.buscando = buscador_->buscando(),
                                                       .coincidencias = buscador_->coincidencias().size(),
                                                       .actual = buscador_->actual(),
                                                       .sinLeer = buscador_->sinLeer()});
    }
    // Where a match lies in the viewport, in its pixels.
    QRect enLaVista(qsizetype i)
    {
        const Coincidencia c = buscador_->coincidencias().at(i);
        const QRect pagina = vista_->zonaDePagina(c.indice);
        QRectF zona;
        for (const QRectF &r : buscador_->zonas(i))
            zona |= r;
        const qreal escala = vista_->escala();
        return QRectF(pagina.topLeft() + zona.topLeft() * escala, zona.size() * escala).toRect();
    }

private slots:
    void initTestCase()
    {
        largo_ = documentoLargo(100);
    }
    void init()
    {
        vista_ = std::make_unique<VistaDePaginas>();
        vista_->resize(700, 420);
        vista_->show();
        QVERIFY(QTest::qWaitForWindowExposed(vista_.get()));
        buscador_ = std::make_unique<BuscadorDeTexto>(*vista_);
        campo_.clear();
    }
    void cleanup()
    {
        buscador_.reset();
        vista_.reset();
    }

    void hallaSinAcentosNiMayusculas()
    {
        abrir(documentoDePrueba({Apartado {QStringLiteral("Preámbulo"),
                                           {QStringLiteral("Según la Constitución vigente, nadie será juzgado dos veces.")}}}));
        buscar(QStringLiteral("constitucion"));
        QCOMPARE(estado(), QStringLiteral("1 de 1"));
        const Coincidencia c = buscador_->coincidencias().first();
        QCOMPARE(vista_->documento().getSelectionAtIndex(c.indice, c.inicio, c.largo).text(),
                 QStringLiteral("Constitución"));
        QCOMPARE(buscador_->actual(), 0);
        // With one match, both moves stay on it.
        buscador_->siguiente();
        QCOMPARE(estado(), QStringLiteral("1 de 1"));
        buscador_->anterior();
        QCOMPARE(estado(), QStringLiteral("1 de 1"));
    }

    void siguienteYAnteriorDanLaVuelta()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("tribunal"));
        QCOMPARE(buscador_->coincidencias().size(), 4);
        QList<int> paginas;
        for (const Coincidencia &c : buscador_->coincidencias())
            paginas.append(c.indice);
        QCOMPARE(paginas, QList<int>({0, 1, 2, 2}));
        QCOMPARE(estado(), QStringLiteral("1 de 4"));

        QSignalSpy cambio(buscador_.get(), &BuscadorDeTexto::cambio);
        buscador_->siguiente();
        QCOMPARE(estado(), QStringLiteral("2 de 4"));
        QCOMPARE(cambio.size(), 1);
        // Its page at once; where on it, once the worker tells.
        QCOMPARE(vista_->paginaActual(), 2);
        QVERIFY(buscador_->zonas(1).isEmpty());
        QTRY_VERIFY(vista_->viewport()->rect().contains(enLaVista(1)));
        buscador_->siguiente();
        buscador_->siguiente();
        QCOMPARE(estado(), QStringLiteral("4 de 4"));
        QTRY_VERIFY(vista_->viewport()->rect().contains(enLaVista(3)));
        buscador_->siguiente();
        QCOMPARE(estado(), QStringLiteral("1 de 4"));
        QCOMPARE(vista_->paginaActual(), 1);
        buscador_->anterior();
        QCOMPARE(estado(), QStringLiteral("4 de 4"));
        QCOMPARE(vista_->paginaActual(), 3);
        buscador_->anterior();
        QCOMPARE(estado(), QStringLiteral("3 de 4"));
    }

    void sinResultados()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("casación"));
        QCOMPARE(estado(), QStringLiteral("Sin resultados"));
        QCOMPARE(buscador_->actual(), std::nullopt);
        buscador_->siguiente();
        buscador_->anterior();
        QCOMPARE(buscador_->actual(), std::nullopt);
    }

    void consultas_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("estado");
        QTest::newRow("mayúsculas") << "TRIBUNAL" << "1 de 4";
        QTest::newRow("tildes en la consulta") << QStringLiteral("Garantías") << "1 de 1";
        QTest::newRow("a través de un salto de línea") << "sana critica" << "1 de 1";
        QTest::newRow("blancos de más") << "  garantias    penales " << "1 de 1";
        QTest::newRow("puntuación literal") << "tribunal." << "Sin resultados";
        QTest::newRow("paréntesis literal") << "(garantias" << "Sin resultados";
        QTest::newRow("no la parte de una palabra mayor") << "tribunales" << "Sin resultados";
    }
    void consultas()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, estado);
        abrir(tresPaginas());
        buscar(consulta);
        QCOMPARE(this->estado(), estado);
    }

    void consultaEnBlanco()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("tribunal"));
        buscar(QStringLiteral("   "));
        QVERIFY(buscador_->coincidencias().isEmpty());
        QCOMPARE(estado(), QString());
    }

    void informaMientrasBusca()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        QList<QString> vistos;
        connect(buscador_.get(), &BuscadorDeTexto::cambio, this, [&] { vistos.append(estado()); });
        campo_ = QStringLiteral("juzgador");
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(campo_));
        QCOMPARE(estado(), QStringLiteral("Buscando…"));
        QVERIFY(terminada());
        QCOMPARE(vistos.last(), QStringLiteral("1 de 100"));
        // Progress came in several steps, each telling what was found so far.
        QVERIFY2(vistos.size() > 1, qPrintable(vistos.join(u'|')));
        QVERIFY(vistos.first().endsWith(QStringLiteral("…")));
        QVERIFY(vistos.first().startsWith(QStringLiteral("1 de ")));

        // A search typed again runs on the text already read, to the same end.
        vistos.clear();
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(campo_));
        QVERIFY(terminada());
        QCOMPARE(vistos.last(), QStringLiteral("1 de 100"));
    }

    void unaBusquedaReemplazaALaAnterior()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        campo_ = QStringLiteral("alegatos");
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(campo_));
        QVERIFY(terminada());
        QCOMPARE(estado(), QStringLiteral("1 de 100"));
        const Coincidencia c = buscador_->coincidencias().last();
        QCOMPARE(c.indice, 99);
        QCOMPARE(vista_->documento().getSelectionAtIndex(c.indice, c.inicio, c.largo).text(),
                 QStringLiteral("alegatos"));
    }

    void ubicaSoloLasDePaginasALaVista()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        QList<int> ubicadas; // the page of each match the worker located
        QObject contexto;    // the connection ends with the test
        connect(vista_->taller().obrero(), &ObreroDePdf::ubicada, &contexto,
                [&](quint64, qsizetype i, const QList<QPolygonF> &) {
                    ubicadas.append(buscador_->coincidencias().value(i).indice);
                });
        buscar(QStringLiteral("juzgador"));
        QList<int> paginas;
        for (const Coincidencia &c : buscador_->coincidencias())
            paginas.append(c.indice);
        QList<int> todas(100);
        std::iota(todas.begin(), todas.end(), 0);
        QCOMPARE(paginas, todas); // every match, in the document's order

        // Located: the match on the page in view, and no other.
        QTRY_COMPARE(ubicadas, QList<int>({0}));
        QVERIFY(!buscador_->zonas(0).isEmpty());
        QVERIFY(buscador_->zonas(50).isEmpty());
        // A page that comes into view has its match located then.
        vista_->mostrarPagina(50);
        QTRY_COMPARE(ubicadas, QList<int>({0, 50}));
        QVERIFY(!buscador_->zonas(50).isEmpty());
    }

    // Areas still asked for a search that another replaced are never worked out:
    // each parses its page again, and the new search would wait for all of them.
    void unaBusquedaNuevaOlvidaLasZonasPedidas()
    {
        abrir(tresPaginas());
        QList<quint64> ubicadas; // the search of each area the worker gave
        QObject contexto;
        connect(vista_->taller().obrero(), &ObreroDePdf::ubicada, &contexto,
                [&](quint64 busqueda, qsizetype, const QList<QPolygonF> &) { ubicadas.append(busqueda); });
        // The worker held until the areas of a past search (no search is numbered 0)
        // and the new search wait in its queue.
        QSemaphore suelto;
        vista_->taller().encargar([&suelto](ObreroDePdf &) { suelto.acquire(); });
        vista_->taller().encargar([](ObreroDePdf &o) {
            for (qsizetype i = 0; i < 20; ++i)
                o.ubicar(i, Coincidencia {0, 4, 12}, 0, false);
        });
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("tribunal")));
        suelto.release();
        QVERIFY(terminada());
        QTRY_VERIFY(!buscador_->zonas(0).isEmpty()); // the new search's own areas come
        QVERIFY(!ubicadas.isEmpty());
        QVERIFY2(!ubicadas.contains(0), qPrintable(QString::number(ubicadas.count(0))));
    }

    // While a search reads its pages, the areas of matches wait for its end (each
    // parses its page again), but the one the view waits for goes before the rest.
    void lasZonasEsperanAlFinDeLaBusqueda()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        const ObreroDePdf *obrero = vista_->taller().obrero();
        constexpr quint64 kBusqueda = 0; // no searcher numbers a search 0
        QList<QString> orden;
        QObject contexto;
        connect(obrero, &ObreroDePdf::ubicada, &contexto, [&](quint64 busqueda, qsizetype i, const QList<QPolygonF> &) {
            if (busqueda == kBusqueda)
                orden.append(QString::number(i));
        });
        connect(obrero, &ObreroDePdf::encontradas, &contexto, [&](quint64 busqueda, const QList<Coincidencia> &, bool fin) {
            if (busqueda == kBusqueda && fin)
                orden.append(QStringLiteral("fin"));
        });
        QSemaphore suelto;
        vista_->taller().encargar([&suelto](ObreroDePdf &) { suelto.acquire(); });
        const QRegularExpression patron = visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador"));
        vista_->taller().encargar([patron](ObreroDePdf &o) {
            o.buscar(patron, kBusqueda);
            const Coincidencia c {0, 4, 12};
            o.ubicar(1, c, kBusqueda, false);
            o.ubicar(2, c, kBusqueda, false);
            o.ubicar(3, c, kBusqueda, true);
        });
        suelto.release();
        QTRY_VERIFY_WITH_TIMEOUT(orden.size() == 4, 60'000);
        // The urgent one may come before the end, once the search has run a frame.
        QVERIFY2(orden.indexOf(QStringLiteral("3")) < orden.indexOf(QStringLiteral("1")), qPrintable(orden.join(u' ')));
        orden.removeOne(QStringLiteral("3"));
        QCOMPARE(orden, QList<QString>({QStringLiteral("fin"), QStringLiteral("1"), QStringLiteral("2")}));
    }

    void dibujaAntesQueSigaLaBusqueda()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        esperarDibujos(dibujadas);
        // The worker held until both requests wait in its queue, the search first.
        QSemaphore suelto;
        vista_->taller().encargar([&suelto](ObreroDePdf &) { suelto.acquire(); });
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
        const PedidoDeDibujo pedido {60, QSize(60, 85), 1};
        vista_->taller().encargar([pedido](ObreroDePdf &o) { o.dibujar({pedido}); });
        std::optional<qsizetype> halladasAlDibujar;
        QObject contexto;
        connect(vista_.get(), &VistaDePaginas::paginaDibujada, &contexto, [&](int indice) {
            if (indice == 60 && buscador_->buscando())
                halladasAlDibujar = buscador_->coincidencias().size();
        });
        suelto.release();
        QVERIFY(terminada());
        // The page was rendered as soon as it was asked for, before the search read
        // any more of the document.
        QCOMPARE(halladasAlDibujar, 0);
        QCOMPARE(buscador_->coincidencias().size(), 100);
    }

    // Read ahead while the query is typed, the pages' text never holds up a render,
    // and the search that follows finds what a search from nothing finds.
    void leeDeAntemanoSinDetenerLosDibujos()
    {
        abrir(largo_, QStringLiteral("largo#1"));
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        esperarDibujos(dibujadas);
        CuentaDeOtroHilo adelantado(vista_->taller().obrero(), &ObreroDePdf::adelantado);
        // The worker held until both requests wait in its queue, the read-ahead first.
        QSemaphore suelto;
        vista_->taller().encargar([&suelto](ObreroDePdf &) { suelto.acquire(); });
        buscador_->adelantar();
        const PedidoDeDibujo pedido {60, QSize(60, 85), 1};
        vista_->taller().encargar([pedido](ObreroDePdf &o) { o.dibujar({pedido}); });
        std::optional<qsizetype> leidoAlDibujar;
        QObject contexto;
        connect(vista_.get(), &VistaDePaginas::paginaDibujada, &contexto, [&](int indice) {
            if (indice == 60)
                leidoAlDibujar = adelantado.veces();
        });
        suelto.release();
        QVERIFY(adelantado.esperar(60'000));
        QCOMPARE(leidoAlDibujar, 0);
        buscar(QStringLiteral("juzgador"));
        QCOMPARE(buscador_->coincidencias().size(), 100);
    }

    void reiniciarBorraTodo()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("tribunal"));
        QSignalSpy cambio(buscador_.get(), &BuscadorDeTexto::cambio);
        buscador_->reiniciar();
        QCOMPARE(cambio.size(), 1);
        QVERIFY(buscador_->coincidencias().isEmpty());
        QCOMPARE(buscador_->actual(), std::nullopt);
        QVERIFY(!buscador_->buscando());
    }

    void otroDocumentoOlvidaLaBusqueda()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("tribunal"));
        abrir(documentoLargo(2), QStringLiteral("doc#2"));
        QVERIFY(buscador_->coincidencias().isEmpty());
        buscar(QStringLiteral("tribunal"));
        QCOMPARE(estado(), QStringLiteral("Sin resultados"));
        buscar(QStringLiteral("juzgador"));
        QCOMPARE(estado(), QStringLiteral("1 de 2"));
    }

    void pintaLasCoincidencias()
    {
        abrir(tresPaginas());
        buscar(QStringLiteral("tribunal"));
        buscador_->siguiente();
        buscador_->siguiente(); // the first of the two on the last page
        QTRY_VERIFY(vista_->viewport()->rect().contains(enLaVista(3)));
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        vista_->grab();
        esperarDibujos(dibujadas);
        const QImage imagen = vista_->viewport()->grab().toImage();
        if (const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS"); !carpeta.isEmpty())
            vista_->grab().save(QDir(carpeta).filePath(QStringLiteral("buscador_de_texto.png")));

        // The share of magenta over the page's white in a match's area.
        const auto tinte = [](const QImage &imagen, const QRect &enLaVista) {
            const qreal d = imagen.devicePixelRatio();
            const QRect zona(enLaVista.topLeft() * d, enLaVista.size() * d);
            qreal suma = 0;
            int n = 0;
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                for (int x = zona.left(); x <= zona.right(); ++x) {
                    const QColor c = imagen.pixelColor(x, y);
                    if (c.lightness() < 120)
                        continue; // a glyph
                    suma += c.red() - c.green();
                    ++n;
                }
            return n ? suma / n : 0.0;
        };
        const QRect actual = enLaVista(2);
        const QRect otra = enLaVista(3);
        const qreal tinteActual = tinte(imagen, actual);
        const qreal tinteOtra = tinte(imagen, otra);
        QVERIFY2(tinteOtra > 25, qPrintable(QString::number(tinteOtra)));
        QVERIFY2(tinteActual > tinteOtra + 25, qPrintable(QStringLiteral("%1 %2").arg(tinteActual).arg(tinteOtra)));

        buscador_->reiniciar();
        const QImage limpia = vista_->viewport()->grab().toImage();
        QCOMPARE(tinte(limpia, actual), 0.0);
        QCOMPARE(tinte(limpia, otra), 0.0);
    }
};

QTEST_MAIN(PruebaBuscadorDeTexto)
#include "prueba_buscador_de_texto.moc"
