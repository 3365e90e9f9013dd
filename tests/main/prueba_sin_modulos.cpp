#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "tests/comun/esperar.h"

#include <QRegularExpression>
#include <QTest>

// A program without App's modules beside it (this test links none in): dictation
// is not offered, and the viewer shows its failure without fetching anything.
class PruebaSinModulos : public QObject
{
    Q_OBJECT

private slots:
    void elDictadoNoSeOfrece()
    {
        QString texto;
        Dictado dictado([&](const QString &t) { texto = t; }, [&] { return texto; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo QuiraDictado")));
        esperar(dictado.empezar());
        QVERIFY(!dictado.puedeDictar());
        QVERIFY(!dictado.escuchando());
    }

    // The viewer says once that documents cannot be shown here, fetches nothing and
    // offers no retry that could not work.
    void elVisorMuestraSuFallo()
    {
        int pedidos = 0;
        const TraerPdf traer = [&]() -> QCoro::Task<std::optional<PdfDelServidor>> {
            ++pedidos;
            co_return std::nullopt;
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo QuiraVisor")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin el módulo QuiraVisor")));
        VisorDePdf visor(QStringLiteral("Sentencia"), traer);
        visor.resize(400, 600);
        visor.show();
        QVERIFY(visor.fallido());
        QVERIFY(!visor.botonReintentar());
        QVERIFY(!visor.espera());
        QVERIFY(!visor.vista());
        const QString frase = QStringLiteral("Esta instalación de Quira no puede mostrar documentos.");
        const auto textos = visor.findChildren<TextoDeFallo *>();
        QCOMPARE(textos.size(), 1);
        QCOMPARE(textos.first()->texto(), frase);
        QVERIFY(textos.first()->isVisibleTo(&visor));
        QCOMPARE(pedidos, 0);
        // Another viewer fails the same way, without a second log line.
        VisorDePdf otro(QStringLiteral("Otra"), traer);
        QVERIFY(otro.fallido());
        QVERIFY(!otro.botonReintentar());
        QCOMPARE(pedidos, 0);
    }
};

QTEST_MAIN(PruebaSinModulos)
#include "prueba_sin_modulos.moc"
