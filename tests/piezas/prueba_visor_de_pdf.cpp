/*
 * Tests the PDF viewer's free functions, and the shared file-name helper, through Qt Test data
 * tables. Each `_data` slot declares columns and rows, and the slot of the same name fetches one
 * row at a time and compares the function's result with the expected cell. The rows cover: a title
 * turned into a PDF file name, a server-given name cut down to a bare base, the share payload
 * built from both, where the share anchor is placed, the accent-blind search pattern, and the
 * search status line. Only the anchor test shows a window; the others call functions directly.
 */
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "app_services/utilities/nombre_de_archivo.h"

#include <QPushButton>
#include <QTest>

// These declarations let `addColumn` and `QFETCH` carry `std::optional<QString>` and
// `MarchaDeLaBusqueda` as table cells.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(visor_de_pdf::MarchaDeLaBusqueda)

// The viewer's routines: file names, the search pattern and the status line.
class PruebaVisorDePdf : public QObject
{
    Q_OBJECT

private slots:
    void nombreDelPdf_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("nombre");
        // A middle dot becomes one space, blanks collapse and trim, `.pdf` is appended, and each
        // character barred from file names turns into a hyphen, as in "1/2" to "1-2".
        QTest::newRow("punto medio entre blancos") << QStringLiteral("Informe · Caso 1/2") << "Informe Caso 1-2.pdf";
        QTest::newRow("punto medio pegado") << QStringLiteral("Norma·Artículo 5") << QStringLiteral("Norma Artículo 5.pdf");
        QTest::newRow("blancos de más") << QStringLiteral("  Sentencia \t·  Corte  ") << "Sentencia Corte.pdf";
        QTest::newRow("caracteres vedados") << "a\\b/c:d*e?f\"g<h>i|j" << "a-b-c-d-e-f-g-h-i-j.pdf";
        QTest::newRow("sin cambios") << QStringLiteral("Resolución 12") << QStringLiteral("Resolución 12.pdf");
    }
    void nombreDelPdf()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, nombre);
        QCOMPARE(visor_de_pdf::nombreDelPdf(titulo), nombre);
    }

    void nombreSeguro_data()
    {
        QTest::addColumn<QString>("delServidor");
        QTest::addColumn<QString>("nombre"); // empty: nothing is left
        // Path parts of either separator are dropped and only the last segment is kept, so "../"
        // and "/etc/" leave just the name.
        QTest::newRow("ruta relativa") << "../../Informe Caso 1-2.pdf" << "Informe Caso 1-2.pdf";
        QTest::newRow("ruta de Windows") << "..\\..\\Windows\\informe.pdf" << "informe.pdf";
        QTest::newRow("ruta absoluta") << "/etc/passwd" << "passwd";
        // Rows that leave nothing expect `base` to give no value; the test reads that as an empty
        // string.
        QTest::newRow("solo puntos") << ".." << "";
        QTest::newRow("termina en barra") << "informes/" << "";
        QTest::newRow("en blanco") << "   " << "";
        // Runs of dots shrink to one and leading dots go, so the name is neither hidden nor
        // relative.
        QTest::newRow("puntos seguidos") << "Informe..pdf" << "Informe.pdf";
        QTest::newRow("oculto") << ".Informe.pdf" << "Informe.pdf";
        // A line break and a NUL inside the name are removed, not replaced by hyphens.
        QTest::newRow("control") << QString(QStringLiteral("Informe\n12") + QChar(0) + QStringLiteral(".pdf"))
                                 << "Informe12.pdf";
        QTest::newRow("nombre sano") << QStringLiteral("Sentencia N.º 5.pdf") << QStringLiteral("Sentencia N.º 5.pdf");
    }
    void nombreSeguro()
    {
        QFETCH(QString, delServidor);
        QFETCH(QString, nombre);
        // `value_or(QString())` maps "no name left" to the empty expected cell.
        QCOMPARE(nombre_de_archivo::base(delServidor).value_or(QString()), nombre);
    }

    void archivoParaCompartir_data()
    {
        QTest::addColumn<std::optional<QString>>("delServidor");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("asunto");
        // With no server name, or one that reduces to nothing, the name comes from the title by
        // the same rule as `nombreDelPdf`.
        const std::optional<QString> ninguno;
        QTest::newRow("nombre del servidor") << std::optional<QString>("../Informe Caso 1-2.pdf")
                                            << "Informe Caso 1-2.pdf" << "Informe Caso 1-2";
        QTest::newRow("del título") << ninguno << "Informe Caso 1-2.pdf" << "Informe Caso 1-2";
        QTest::newRow("nada queda del servidor") << std::optional<QString>("../") << "Informe Caso 1-2.pdf"
                                                 << "Informe Caso 1-2";
        // The subject is the name without its extension. An uppercase ".PDF" is stripped too, and
        // a name without an extension is kept as it is.
        QTest::newRow("extensión en mayúsculas") << std::optional<QString>("INFORME.PDF") << "INFORME.PDF"
                                                 << "INFORME";
        QTest::newRow("sin extensión") << std::optional<QString>("informe") << "informe" << "informe";
    }
    void archivoParaCompartir()
    {
        QFETCH(std::optional<QString>, delServidor);
        QFETCH(QString, nombre);
        QFETCH(QString, asunto);
        // The bytes and the anchor rectangle must pass through untouched. The title here is the
        // one the fallback rows expect to become "Informe Caso 1-2.pdf".
        const auto a = visor_de_pdf::archivoParaCompartir("%PDF-1.4", delServidor,
                                                          QStringLiteral("Informe · Caso 1/2"), QRect(1, 2, 3, 4));
        QCOMPARE(a.nombre, nombre);
        QCOMPARE(a.asunto, asunto);
        QCOMPARE(a.bytes, QByteArray("%PDF-1.4"));
        QCOMPARE(a.ancla, QRect(1, 2, 3, 4));
    }

    // A hidden button, or none, anchors to a 1×1 rectangle at the window's centre in global
    // coordinates. The window is 400×300, so the centre is (200, 150) local. Once the button is
    // shown, the anchor is the button's own geometry mapped to global.
    void ancla()
    {
        QWidget ventana;
        ventana.setGeometry(100, 50, 400, 300);
        auto *boton = new QPushButton(QStringLiteral("Compartir"), &ventana);
        boton->setGeometry(300, 10, 80, 30);
        boton->hide();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QPoint centro = ventana.mapToGlobal(QPoint(200, 150));
        QCOMPARE(visor_de_pdf::ancla(boton, &ventana), QRect(centro, QSize(1, 1)));
        QCOMPARE(visor_de_pdf::ancla(nullptr, &ventana), QRect(centro, QSize(1, 1)));
        boton->show();
        QCOMPARE(visor_de_pdf::ancla(boton, &ventana), QRect(ventana.mapToGlobal(QPoint(300, 10)), QSize(80, 30)));
    }

    void patronDeBusqueda_data()
    {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("hallado"); // empty: no match

        // Case and accents are ignored in both directions. The captured text keeps the document's
        // own spelling.
        QTest::newRow("sin tilde halla la tilde") << "constitucion" << QStringLiteral("la Constitución de") << QStringLiteral("Constitución");
        QTest::newRow("con tilde halla sin ella") << QStringLiteral("CONSTITUCIÓN") << "la constitucion" << "constitucion";
        QTest::newRow("a y sus variantes") << "a" << QStringLiteral("xÃx") << QStringLiteral("Ã");
        QTest::newRow("á halla la a") << QStringLiteral("á") << "xAx" << "A";
        QTest::newRow("e y la diéresis") << "e" << QStringLiteral("xËx") << QStringLiteral("Ë");
        QTest::newRow("i circunfleja") << "i" << QStringLiteral("xîx") << QStringLiteral("î");
        QTest::newRow("o y la tilde nasal") << "o" << QStringLiteral("xõx") << QStringLiteral("õ");
        QTest::newRow("ü halla la u") << QStringLiteral("pingüino") << "PINGUINO" << "PINGUINO";
        QTest::newRow("n halla ñ") << "nino" << QStringLiteral("el Niño") << QStringLiteral("Niño");
        QTest::newRow("ñ halla n") << QStringLiteral("año") << "el ANO" << "ANO";
        QTest::newRow("c halla ç") << "c" << QStringLiteral("xÇx") << QStringLiteral("Ç");
        // Not every mark folds: "y" does not find "ý", and "b" does not find "v".
        QTest::newRow("y solo se halla a sí misma") << "y" << QStringLiteral("xýx") << "";
        QTest::newRow("b no halla v") << "b" << "v" << "";
        // A decomposed accent, a letter followed by a combining acute, is matched and captured as
        // both code units.
        QTest::newRow("acento aparte en el texto") << "e" << QStringLiteral("xe\u0301x") << QStringLiteral("e\u0301");
        QTest::newRow("acento aparte en la consulta") << QStringLiteral("e\u0301") << "xEx" << "E";
        // A blank in the query matches any run of whitespace, including "\r\n" and a no-break
        // space. Two blanks in the query still match a single no-break space. Punctuation between
        // the words does not match.
        QTest::newRow("dos palabras, un salto") << "debido proceso" << "el debido\nproceso" << "debido\nproceso";
        QTest::newRow("dos palabras, salto de Windows") << "debido proceso" << "debido\r\nproceso" << "debido\r\nproceso";
        QTest::newRow("dos palabras, espacio duro") << "debido  proceso" << QStringLiteral("debido\u00A0proceso") << QStringLiteral("debido\u00A0proceso");
        QTest::newRow("dos palabras, una coma") << "debido proceso" << "debido, proceso" << "";
        QTest::newRow("dos palabras, un guion") << "debido proceso" << "debido-proceso" << "";
        // Regular-expression metacharacters in the query are taken literally, so "1.5" skips
        // "125".
        QTest::newRow("paréntesis literal") << "(" << "art. (1)" << "(";
        QTest::newRow("asterisco literal") << "a*" << "aaa a*" << "a*";
        QTest::newRow("punto literal") << "1.5" << "125 1.5" << "1.5";
        QTest::newRow("barra invertida") << "a\\b" << "a\\b" << "a\\b";
    }
    void patronDeBusqueda()
    {
        QFETCH(QString, consulta);
        QFETCH(QString, texto);
        QFETCH(QString, hallado);
        const QRegularExpression patron = visor_de_pdf::patronDeBusqueda(consulta);
        // Validity is checked first so that a malformed pattern reports its error string rather
        // than a bare mismatch.
        QVERIFY2(patron.isValid(), qPrintable(patron.errorString()));
        QCOMPARE(patron.match(texto).captured(), hallado);
    }

    void consultaEnBlanco()
    {
        // A query that is only whitespace, or null, gives an empty pattern.
        QVERIFY(visor_de_pdf::patronDeBusqueda(QStringLiteral(" \t\n ")).pattern().isEmpty());
        QVERIFY(visor_de_pdf::patronDeBusqueda(QString()).pattern().isEmpty());
    }

    void estadoDeBusqueda_data()
    {
        using Marcha = visor_de_pdf::MarchaDeLaBusqueda;
        QTest::addColumn<QString>("campo");
        QTest::addColumn<Marcha>("marcha");
        QTest::addColumn<QString>("estado");
        QTest::newRow("campo vacío") << "" << Marcha {} << "";
        // A blank field gives an empty status even while a search runs.
        QTest::newRow("campo en blanco") << "   " << Marcha {.buscando = true} << "";
        // While searching, the status shows position and count with an ellipsis. Position is
        // `actual` + 1, and a missing `actual` counts as the first.
        QTest::newRow("aún nada") << "ley" << Marcha {.buscando = true} << QStringLiteral("Buscando…");
        QTest::newRow("hallando") << "ley" << Marcha {.buscando = true, .coincidencias = 3, .actual = 0} << QStringLiteral("1 de 3…");
        QTest::newRow("sin actual aún") << "ley" << Marcha {.buscando = true, .coincidencias = 2} << QStringLiteral("1 de 2…");
        // A finished search drops the ellipsis: actual 1 of 3 reads "2 de 3".
        QTest::newRow("terminada") << "ley" << Marcha {.coincidencias = 3, .actual = 1} << "2 de 3";
        QTest::newRow("una sola") << "ley" << Marcha {.coincidencias = 1, .actual = 0} << "1 de 1";
        QTest::newRow("sin resultados") << "ley" << Marcha {} << "Sin resultados";
        // When the PDF could not be read, that message wins over any counts found.
        QTest::newRow("sin leer") << "ley" << Marcha {.sinLeer = true} << "No se pudo leer el PDF";
        QTest::newRow("sin leer todo") << "ley" << Marcha {.coincidencias = 2, .actual = 0, .sinLeer = true}
                                       << "No se pudo leer el PDF";
    }
    void estadoDeBusqueda()
    {
        QFETCH(QString, campo);
        QFETCH(visor_de_pdf::MarchaDeLaBusqueda, marcha);
        QFETCH(QString, estado);
        QCOMPARE(visor_de_pdf::estadoDeBusqueda(campo, marcha), estado);
    }
};

// `QTEST_MAIN` builds the application and runs every private slot. The moc include supplies the
// meta-object, since the class is declared in this .cpp.
QTEST_MAIN(PruebaVisorDePdf)
#include "prueba_visor_de_pdf.moc"
