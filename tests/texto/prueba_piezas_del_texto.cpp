/*
 * Checks how piezasDelTexto splits a marked-up text into pieces (plain text, caption, table,
 * scanned block, quote, provenance), what espacioEntre gives between two kinds of piece, and how
 * Cambios tracks marked runs. describir turns each piece into one short string, so a whole split
 * compares as a list. The offsets in the expected strings count units of the input text, markup
 * included.
 */
#include "app_quira/texto/piezas_del_texto.h"

#include <QTest>

using namespace texto_con_tablas;

namespace {

// A piece as "clase(inicio-fin):texto", a table as its cells.
QString describir(const PiezaDelTexto &p)
{
    // The array is indexed by int(p.clase), so its names stay right only while they follow the
    // order of ClaseDePieza's values.
    static const char *clases[] = {"texto", "titulo", "tabla", "ocr", "cita", "procedencia"};
    QString r = QStringLiteral("%1(%2-%3):").arg(QString::fromLatin1(clases[int(p.clase)])).arg(p.inicio).arg(p.fin);
    if (p.clase != ClaseDePieza::tabla)
        return r + p.texto;
    // Rows are joined by '/', and cells within a row by '|'. Each cell is "text@start-end", with
    // the text already stripped of markup but the offsets still covering it.
    QStringList filas;
    for (const auto &f : p.celdas) {
        QStringList cs;
        for (const Trozo &c : f)
            cs.append(QStringLiteral("%1@%2-%3").arg(c.texto).arg(c.inicio).arg(c.fin));
        filas.append(cs.join(u'|'));
    }
    return r + filas.join(u'/');
}

QStringList describir(const QList<PiezaDelTexto> &ps)
{
    QStringList r;
    for (const auto &p : ps)
        r.append(describir(p));
    return r;
}

} // namespace

class PruebaPiezasDelTexto : public QObject
{
    Q_OBJECT

private slots:
    void piezas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("piezas");

        // "**Tabla 1**" fills 0-11. The table starts at 13, after the blank line, and its
        // separator row gives no row. "**2**" spans 32-37 while its text is "2".
        QTest::newRow("título de una tabla") << "**Tabla 1**\n\n|a|b|\n|---|---|\n|1|**2**|"
                                             << QStringList{"titulo(0-11):Tabla 1",
                                                            "tabla(13-38):a@14-15|b@16-17/1@30-31|2@32-37"};
        QTest::newRow("negrita seguida de texto") << "**Nota**\nsigue" << QStringList{"texto(0-14):**Nota**\nsigue"};
        QTest::newRow("valla sin cierre") << "```\nx" << QStringList{"texto(0-5):```\nx"};
        // The second fence begins at 6, so the empty scanned block sits at 5-5, right after the
        // first fence's line break.
        QTest::newRow("valla vacía") << "a\n```\n```" << QStringList{"texto(0-1):a", "ocr(5-5):"};
        QTest::newRow("escaneo") << "```txt\nuno\n dos\n```\nfin"
                                 << QStringList{"ocr(7-15):uno\n dos", "texto(20-23):fin"};
        QTest::newRow("procedencia") << "Texto.\n_(Reformado por la Ley 1)_\nOtro."
                                     << QStringList{"texto(0-6):Texto.", "procedencia(7-33):Reformado por la Ley 1",
                                                    "texto(34-39):Otro."};
        // Blank lines at either end fall outside the range; the one inside is kept.
        QTest::newRow("blancos dentro y fuera") << "\n\na\n\nb\n\n" << QStringList{"texto(2-6):a\n\nb"};
        QTest::newRow("tabla sin cuerpo") << "|a|\n|---|" << QStringList{"tabla(0-9):a@1-2"};
        QTest::newRow("cita") << "> uno\n>dos\nfin" << QStringList{"cita(0-10):uno\ndos", "texto(11-14):fin"};
        // In "| a |  |", the empty second cell gets the empty range 7-7, the position of its
        // closing bar.
        QTest::newRow("celda en blanco") << "| a |  |\n|---|---|" << QStringList{"tabla(0-18):a@2-3|@7-7"};
        QTest::newRow("títulos y listas son texto") << "# T\n- a" << QStringList{"texto(0-7):# T\n- a"};
        // U+0085 counts as a blank line here.
        QTest::newRow("blancas de U+0085") << "\u0085\na\n\u0085" << QStringList{"texto(2-3):a"};
        // A fence that opens after a closed one and never closes stays plain text.
        QTest::newRow("valla sin cierre tras una cerrada") << "```\nx\n```\n```\ny"
                                                           << QStringList{"ocr(4-5):x", "texto(10-15):```\ny"};
        // A bold line becomes a caption when a closed fence follows it, even after several blank
        // lines. Row 149 shows the case where the fence never closes, so it stays text.
        QTest::newRow("título ante una valla lejana") << "**T**\n\n\n```\nx\n```"
                                                      << QStringList{"titulo(0-5):T", "ocr(12-13):x"};
        QTest::newRow("título sin valla que cierre") << "**T**\n```\nx" << QStringList{"texto(0-11):**T**\n```\nx"};
        // With "\r\n" endings, the body cell "1" sits at 13-14, because each '\r' still counts as
        // a unit.
        QTest::newRow("tabla con retornos de carro") << "|a|\r\n|---|\r\n|1|\r"
                                                     << QStringList{"tabla(0-16):a@1-2/1@13-14"};
    }
    void piezas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, piezas);
        QCOMPARE(describir(piezasDelTexto(texto)), piezas);
    }

    void espacios()
    {
        // The spaces are not symmetric: text before provenance gives 0, while provenance before
        // text gives 14.
        QCOMPARE(espacioEntre(ClaseDePieza::texto, ClaseDePieza::titulo), 16.0);
        QCOMPARE(espacioEntre(ClaseDePieza::titulo, ClaseDePieza::tabla), 12.0);
        QCOMPARE(espacioEntre(ClaseDePieza::texto, ClaseDePieza::procedencia), 0.0);
        QCOMPARE(espacioEntre(ClaseDePieza::procedencia, ClaseDePieza::texto), 14.0);
        QCOMPARE(espacioEntre(ClaseDePieza::cita, ClaseDePieza::texto), 5.0);
    }

    void cambios()
    {
        // std::nullopt adds a run with no mark. "El plazo es " fills 0-11, the "sale" run 12-13,
        // and "entra" starts at 14.
        Cambios c;
        c.anadir(std::nullopt, QStringLiteral("El plazo es "));
        c.anadir(QStringLiteral("sale"), QStringLiteral("  "));
        c.anadir(QStringLiteral("entra"), QStringLiteral("de diez días"));
        c.anadir(std::nullopt, QStringLiteral("."));
        QCOMPARE(c.texto(), QStringLiteral("El plazo es   de diez días."));
        // White space alone marks nothing.
        QCOMPARE(c.queLePasa(0, 14), std::nullopt);
        // The range 0-14 reaches only the white-space "sale" run, so it gives no mark. Widening it
        // to 15 takes in the 'd' of "entra".
        QCOMPARE(c.queLePasa(0, 15), QStringLiteral("entra"));
        const QList<Cambios::Tramo> tramos{{std::nullopt, "plazo es "}, {"sale", "  "}, {"entra", "de"}};
        // The runs are clipped to 3-16: "plazo es " covers 3-12, the blanks 12-14, and "de" 14-16.
        QCOMPARE(c.tramosEntre(3, 16), tramos);
    }
};

QTEST_GUILESS_MAIN(PruebaPiezasDelTexto)
#include "prueba_piezas_del_texto.moc"
