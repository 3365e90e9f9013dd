/*
 * Qt Test cases for Campo, a labelled text field. Each case builds a Campo from an options struct
 * and places it in a window beside a plain QLineEdit. It then drives the field's inner QLineEdit,
 * reached through controlador(), with focus changes, clipboard pastes, key presses and mouse
 * clicks. The checks read back the field's text, border colour, echo mode, accessible names and
 * input-method hints. Data-driven cases pair a _data slot, which declares the columns and rows,
 * with a slot that fetches them; QtTest runs the second slot once per row.
 */
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/tema/colores.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The field in a window, with another field to take the focus.
struct Ventana
{
    // This uses `otro` inside ventana's initializer. It works only because `otro` is declared
    // above `ventana` and members are initialised in declaration order; swapping the two
    // declarations would pass an uninitialised pointer to columna.
    explicit Ventana(Campo *campo) : ventana(columna(campo, otro)) {}

    // Stacks the field above the spare line edit in a vertical layout. addWidget reparents both to
    // w, so they live and die with the returned widget.
    static QWidget *columna(Campo *campo, QLineEdit *otro)
    {
        auto *w = new QWidget;
        auto *capa = new QVBoxLayout(w);
        capa->addWidget(campo);
        capa->addWidget(otro);
        return w;
    }

    // The spare focus target that lets focus leave the field. Its default initializer runs before
    // ventana's.
    QLineEdit *otro = new QLineEdit;
    VentanaDePrueba ventana;
};

} // namespace

class PruebaCampo : public QObject
{
    Q_OBJECT

private slots:
    // Each row maps the error and focus flags to the expected border colour. The last row shows
    // that an error keeps the red border even while the field is focused, so the error wins over
    // the focus.
    void bordeSegunElEstado_data()
    {
        QTest::addColumn<bool>("conError");
        QTest::addColumn<bool>("enfocado");
        QTest::addColumn<QColor>("borde");
        QTest::newRow("en reposo") << false << false << Colores::de().borde;
        QTest::newRow("enfocado") << false << true << QColor(violetaDeMarca);
        QTest::newRow("con error") << true << false << Colores::de().rojo;
        QTest::newRow("con error y enfocado") << true << true << Colores::de().rojo;
    }

    // Focus first goes to the spare edit so every row starts with the field unfocused. The row
    // then focuses the field or not, confirms focus really landed there, and compares the border.
    void bordeSegunElEstado()
    {
        QFETCH(bool, conError);
        QFETCH(bool, enfocado);
        QFETCH(QColor, borde);
        auto *campo = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true, .conError = conError});
        Ventana v(campo);
        v.otro->setFocus();
        if (enfocado)
            campo->controlador()->setFocus();
        // If the window failed to take focus, the failure shows here instead of as a misleading
        // colour mismatch.
        QCOMPARE(campo->controlador()->hasFocus(), enfocado);
        QCOMPARE(campo->colorDelBorde(), borde);
        // Leaving the field brings the border back.
        v.otro->setFocus();
        QCOMPARE(campo->colorDelBorde(), conError ? Colores::de().rojo : Colores::de().borde);
    }

    // The field is capped at 6 UTF-16 code units. The emoji is a surrogate pair worth two, so
    // 'abcd' plus the emoji makes 6 and fits. 'abcde' plus the emoji would make 7, so the whole
    // pair is dropped rather than split. Each ñ and accented letter counts one here, so the
    // 7-letter 'añoñoño' loses only its last letter.
    void largoMaximoEnUnidadesUtf16_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("despues");
        QTest::newRow("pegar de más en un campo vacío") << QString() << QStringLiteral("abcdefgh")
                                                       << QStringLiteral("abcdef");
        QTest::newRow("lleno: nada entra") << QStringLiteral("abcdef") << QStringLiteral("x")
                                           << QStringLiteral("abcdef");
        QTest::newRow("un emoji cuenta dos") << QStringLiteral("abcd") << QStringLiteral("😀")
                                             << QStringLiteral("abcd😀");
        QTest::newRow("sin partir un emoji") << QStringLiteral("abcde") << QStringLiteral("😀")
                                             << QStringLiteral("abcde");
        QTest::newRow("ñ y tildes cuentan uno") << QString() << QStringLiteral("añoñoño")
                                                << QStringLiteral("añoñoñ");
    }

    // end(false) moves the cursor to the end without selecting, so the paste appends to `antes`
    // instead of replacing it.
    void largoMaximoEnUnidadesUtf16()
    {
        QFETCH(QString, antes);
        QFETCH(QString, pegado);
        QFETCH(QString, despues);
        auto *campo = new Campo(QStringLiteral("Código"), {.largoMaximo = 6});
        Ventana v(campo);
        campo->controlador()->setText(antes);
        campo->controlador()->end(false);
        QGuiApplication::clipboard()->setText(pegado);
        campo->controlador()->paste();
        QCOMPARE(campo->texto(), despues);
    }

    // Key events take a different path from paste. The seventh key is refused, so the cap holds
    // for typing as well.
    void escribirUnSeptimoCaracterDejaSeis()
    {
        auto *campo = new Campo(QStringLiteral("Código"), {.largoMaximo = 6});
        Ventana v(campo);
        campo->controlador()->setFocus();
        QTest::keyClicks(campo->controlador(), QStringLiteral("1234567"));
        QCOMPARE(campo->texto(), QStringLiteral("123456"));
    }

    // A password pasted with its line end: the line end is not part of it; spaces are.
    void contrasenaPegadaSinSuFinDeLinea_data()
    {
        // Only trailing line ends are stripped, and all of them: a \r\n pair and repeated \n both
        // go. A trailing space stays whether or not a line end follows it, and a break in the
        // middle is kept.
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("salto") << QStringLiteral("Clave.2024\n") << QStringLiteral("Clave.2024");
        QTest::newRow("retorno y salto") << QStringLiteral("Clave.2024\r\n") << QStringLiteral("Clave.2024");
        QTest::newRow("dos saltos") << QStringLiteral("Clave.2024\n\n") << QStringLiteral("Clave.2024");
        QTest::newRow("espacio y salto") << QStringLiteral("Clave.2024 \n") << QStringLiteral("Clave.2024 ");
        QTest::newRow("espacio al final") << QStringLiteral("Clave.2024 ") << QStringLiteral("Clave.2024 ");
        QTest::newRow("salto en medio") << QStringLiteral("Clave\n2024") << QStringLiteral("Clave\n2024");
    }
    // The field starts empty and the cursor is not moved, so the pasted text is the whole value
    // that gets compared.
    void contrasenaPegadaSinSuFinDeLinea()
    {
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        auto *campo = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true});
        Ventana v(campo);
        QGuiApplication::clipboard()->setText(pegado);
        campo->controlador()->paste();
        QCOMPARE(campo->texto(), queda);
    }

    // The eye is a 44×44 accessible button whose name says what the next tap will do. That name
    // flips between show and hide together with the echo mode. The clicks at (3,3) and (40,40)
    // land in opposite corners of the square.
    void contrasenaYSuOjo()
    {
        auto *campo = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true});
        Ventana v(campo);
        QLineEdit *linea = campo->controlador();
        QCOMPARE(linea->echoMode(), QLineEdit::Password);
        QVERIFY(campo->ojo());
        QCOMPARE(campo->ojo()->size(), QSize(44, 44));
        QAccessibleInterface *ojo = QAccessible::queryAccessibleInterface(campo->ojo());
        QCOMPARE(ojo->role(), QAccessible::Button);
        QCOMPARE(ojo->text(QAccessible::Name), QStringLiteral("Mostrar la contraseña"));
        // The whole square takes the tap, not only the 16 px eye at its right.
        QTest::mouseClick(campo->ojo(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(campo->mostrar());
        QCOMPARE(linea->echoMode(), QLineEdit::Normal);
        QCOMPARE(ojo->text(QAccessible::Name), QStringLiteral("Ocultar la contraseña"));
        QTest::mouseClick(campo->ojo(), Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(linea->echoMode(), QLineEdit::Password);
        QCOMPARE(ojo->text(QAccessible::Name), QStringLiteral("Mostrar la contraseña"));
        // This check and the next run after the second toggle, with the field hidden again.
        QVERIFY(linea->inputMethodHints().testFlag(Qt::ImhSensitiveData));
        QCOMPARE(linea->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, linea), 0x2022);
    }

    // Without esContrasena there is no eye and the text shows. The label becomes the edit's
    // accessible name, and the email keyboard option maps to the email input-method hint.
    void unCampoComunNoTieneOjo()
    {
        auto *campo = new Campo(QStringLiteral("Correo"), {.tipoDeTeclado = Teclado::correo});
        Ventana v(campo);
        QVERIFY(!campo->ojo());
        QCOMPARE(campo->controlador()->echoMode(), QLineEdit::Normal);
        QCOMPARE(campo->controlador()->accessibleName(), QStringLiteral("Correo"));
        QVERIFY(campo->controlador()->inputMethodHints().testFlag(Qt::ImhEmailCharactersOnly));
    }

    // A disabled field ignores typed keys but keeps what setText put there. Its eye still switches
    // the echo mode when triggered through tocar().
    void deshabilitadoMuestraSuTextoYSuOjoSigue()
    {
        auto *campo = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true, .habilitado = false});
        Ventana v(campo);
        campo->controlador()->setText(QStringLiteral("secreta"));
        QTest::keyClicks(campo->controlador(), QStringLiteral("x"));
        QCOMPARE(campo->texto(), QStringLiteral("secreta"));
        campo->ojo()->tocar();
        QCOMPARE(campo->controlador()->echoMode(), QLineEdit::Normal);
    }

    // With 'listo', Return calls alEnviar once if it is set and otherwise does nothing. With
    // 'siguiente' and no callback, focus moves to the next widget, here the spare edit. The action
    // travels as an int in the row and is cast back.
    void enviar_data()
    {
        QTest::addColumn<bool>("conAccion");
        QTest::addColumn<int>("accion");
        QTest::addColumn<int>("envios");
        QTest::addColumn<bool>("pasaAlSiguiente");
        QTest::newRow("con alEnviar") << true << int(AccionDelTeclado::listo) << 1 << false;
        QTest::newRow("sin alEnviar: nada") << false << int(AccionDelTeclado::listo) << 0 << false;
        QTest::newRow("siguiente sin alEnviar") << false << int(AccionDelTeclado::siguiente) << 0 << true;
    }

    void enviar()
    {
        QFETCH(bool, conAccion);
        QFETCH(int, accion);
        QFETCH(int, envios);
        QFETCH(bool, pasaAlSiguiente);
        int enviados = 0;
        OpcionesDeCampo o{.accionDelTeclado = AccionDelTeclado(accion)};
        if (conAccion)
            o.alEnviar = [&] { ++enviados; };
        auto *campo = new Campo(QStringLiteral("Correo o usuario"), o);
        Ventana v(campo);
        campo->controlador()->setFocus();
        QTest::keyClick(campo->controlador(), Qt::Key_Return);
        QCOMPARE(enviados, envios);
        QCOMPARE(v.otro->hasFocus(), pasaAlSiguiente);
        // The virtual keyboard's Enter key takes its kind from the same option: Next for
        // siguiente, Done for the other action.
        QCOMPARE(campo->controlador()->inputMethodQuery(Qt::ImEnterKeyType).toInt(),
                 int(accion == int(AccionDelTeclado::siguiente) ? Qt::EnterKeyNext : Qt::EnterKeyDone));
    }

    // A label that wraps at a narrow width makes the field taller; its box keeps its height.
    void unaEtiquetaLargaNoAplastaLaCaja()
    {
        const QString etiqueta = QStringLiteral("Para confirmar, escribe tu correo: maria.salazar@salazarasociados.ec");
        auto *ancho = new Campo(etiqueta, {});
        auto *angosto = new Campo(etiqueta, {});
        VentanaDePrueba v(ancho, {1280, 300});
        VentanaDePrueba w(angosto, {300, 300});
        // The box is the inner edit's parent widget. Its height must match at 1280 and 300 px
        // wide, while the whole field grows to hold the wrapped label.
        const auto caja = [](Campo *c) { return c->controlador()->parentWidget(); };
        // This waits for layout to run; before that, both heights could be zero and compare equal
        // trivially.
        QTRY_VERIFY(caja(angosto)->height() > 0);
        QCOMPARE(caja(angosto)->height(), caja(ancho)->height());
        QVERIFY(angosto->height() > ancho->height());
    }

    // Enter in a "next" field moves to the next field, whatever lies between them,
    // and what is typed next lands there.
    void enterPasaAlCampoSiguiente()
    {
        auto *w = new QWidget;
        auto *capa = new QVBoxLayout(w);
        // Only the first two fields use 'siguiente'. The password field comes last, so the second
        // Return, pressed in correo, moves focus into it.
        auto *nombre = new Campo(QStringLiteral("Nombre completo"), {.accionDelTeclado = AccionDelTeclado::siguiente});
        auto *correo = new Campo(QStringLiteral("Correo"), {.accionDelTeclado = AccionDelTeclado::siguiente});
        auto *clave = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true});
        for (Campo *c : {nombre, correo, clave})
            capa->addWidget(c);
        VentanaDePrueba v(w);
        nombre->controlador()->setFocus();
        QTest::keyClick(nombre->controlador(), Qt::Key_Return);
        // Typing goes to whatever holds focus now, so the text check proves that focus reached
        // correo's inner edit, not merely that it left nombre.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ana@correo.ec"));
        QCOMPARE(correo->texto(), QStringLiteral("ana@correo.ec"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        QCOMPARE(clave->texto(), QStringLiteral("x"));
    }
};

QTEST_MAIN(PruebaCampo)
#include "prueba_campo.moc"
