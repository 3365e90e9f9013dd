#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/pantallas/visor_de_pdf.h"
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
        QVERIFY(visor.botonReintentar());
        QVERIFY(!visor.vista());
        QCOMPARE(pedidos, 0);
        // Its retry fails the same way, with its log line again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sin el módulo QuiraVisor")));
        VisorDePdf otro(QStringLiteral("Otra"), traer);
        QVERIFY(otro.fallido());
    }
};

QTEST_MAIN(PruebaSinModulos)
#include "prueba_sin_modulos.moc"
