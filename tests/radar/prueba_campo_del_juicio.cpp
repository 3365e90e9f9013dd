/*
 * Checks CampoDelJuicio's mask for a 14-digit case number. Digits are kept and others dropped,
 * hyphens are placed after the fifth and ninth digits, and the count reads "n / 14". After each
 * input the cursor sits at the end, and listo is emitted only on Return once the number is
 * complete. Each test puts a fresh field in its own VentanaDePrueba.
 */
#include "app_quira/pantallas/radar/campo_del_juicio.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

class PruebaCampoDelJuicio : public QObject
{
    Q_OBJECT

private slots:
    void mascaraYCuenta_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("pegada");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("cuenta");

        // Fourteen digits become 17230-2024-01458: five, four and five digits.
        QTest::newRow("tecleado entero") << "17230202401458" << false << "17230-2024-01458" << "14 / 14";
        // Blanks are dropped, and digits past the fourteenth are cut from the paste.
        QTest::newRow("pegado con blancos y de más") << "17230 2024 01458 77" << true << "17230-2024-01458" << "14 / 14";
        // Only the two digits count; letters and blanks leave no trace.
        QTest::newRow("letras y blancos no cuentan") << "ab c12" << false << "12" << "2 / 14";
        // The first hyphen appears as soon as a sixth digit follows the fifth.
        QTest::newRow("el primer guion") << "123456" << false << "12345-6" << "6 / 14";
        QTest::newRow("trece pegados") << "1723020240145" << true << "17230-2024-0145" << "13 / 14";
        QTest::newRow("un decimoquinto tecleado") << "172302024014589" << false << "17230-2024-01458" << "14 / 14";
    }
    void mascaraYCuenta()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, pegada);
        QFETCH(QString, texto);
        QFETCH(QString, cuenta);
        VentanaDePrueba v(new CampoDelJuicio);
        auto *campo = v.marco.findChild<CampoDelJuicio *>();
        QSignalSpy editado(campo, &CampoDelJuicio::editado);
        campo->linea()->setFocus();
        if (pegada) {
            QGuiApplication::clipboard()->setText(entrada);
            // Pasting goes through the clipboard and Ctrl+V, so the mask receives the whole text
            // at once rather than key by key.
            QTest::keyClick(campo->linea(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(campo->linea(), entrada);
        }
        QCOMPARE(campo->texto(), texto);
        QCOMPARE(campo->cuenta(), cuenta);
        // The cursor ends after the last character, even when the mask added hyphens.
        QCOMPARE(campo->linea()->cursorPosition(), texto.size());
        QVERIFY(!editado.isEmpty());
    }

    void enterSoloCompleto()
    {
        VentanaDePrueba v(new CampoDelJuicio);
        auto *campo = v.marco.findChild<CampoDelJuicio *>();
        QCOMPARE(campo->linea()->accion(), Qt::EnterKeyDone);
        QCOMPARE(campo->cuenta(), QStringLiteral("0 / 14"));
        QSignalSpy listo(campo, &CampoDelJuicio::listo);
        // Thirteen digits, count "13 / 14": Return emits nothing until a fourteenth is typed.
        QTest::keyClicks(campo->linea(), QStringLiteral("1723020240145"));
        QTest::keyClick(campo->linea(), Qt::Key_Return);
        QCOMPARE(listo.size(), 0);
        QTest::keyClicks(campo->linea(), QStringLiteral("8"));
        QTest::keyClick(campo->linea(), Qt::Key_Return);
        QCOMPARE(listo.size(), 1);

        // Deleting only a hyphen changes nothing: the mask writes it again.
        campo->linea()->setCursorPosition(6);
        QTest::keyClick(campo->linea(), Qt::Key_Backspace);
        QCOMPARE(campo->texto(), QStringLiteral("17230-2024-01458"));
        // The cursor jumps to the end of the 16-character text.
        QCOMPARE(campo->linea()->cursorPosition(), 16);

        // Cleared by the form, it counts nothing and tells no edit.
        QSignalSpy editado(campo, &CampoDelJuicio::editado);
        // limpiar empties the field without emitting editado, so the form's own clearing is not
        // reported as a user edit.
        campo->limpiar();
        QCOMPARE(campo->cuenta(), QStringLiteral("0 / 14"));
        QVERIFY(!campo->completo());
        QCOMPARE(editado.size(), 0);
    }
};

QTEST_MAIN(PruebaCampoDelJuicio)
#include "prueba_campo_del_juicio.moc"
