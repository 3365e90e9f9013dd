/*
 * Checks that TextoConTablas turns a text into a stack of widgets. Running text goes to the
 * pintarCorrido callback, captions, quotes and provenance become BloqueDeTexto widgets, and tables
 * become a TablaDeQuira, with spacers between them. Given segments instead of text, it marks each
 * added or dropped run with its own background. The capture test saves screenshots in both themes,
 * but only when QUIRA_CAPTURAS names a folder.
 */
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"
#include "app_quira/piezas/texto_de_quira/texto_con_tablas.h"
#include "app_quira/tema/tema.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <QVBoxLayout>

namespace {

// Both tests replace each "%%" with "%" before handing this text over.
const QString kLey = QStringLiteral(
    "Art. 10.- Las tarifas serán:\n"
    "\n"
    "**Tabla de tarifas**\n"
    "\n"
    "| Base imponible | Tarifa |\n"
    "|---|---|\n"
    "| Hasta 11.902 | 0%% |\n"
    "| **Más de 11.902** | 5%% |\n"
    "```\n"
    "Texto escaneado del Registro Oficial, con columnas   alineadas\n"
    "```\n"
    "> Nota del editor: véase la reforma.\n"
    "_(Reformado por el Art. 2 de la Ley s/n, R.O. 111 de 2022)_");

// The background of the first character of a table cell, none when it has none.
std::optional<QColor> fondoDeLaCelda(TablaDeQuira *t, int fila, int columna)
{
    // The test assumes the table is the first child frame of the document's root frame.
    auto *tabla = qobject_cast<QTextTable *>(t->document()->rootFrame()->childFrames().value(0));
    QTextCursor c = tabla->cellAt(fila, columna).firstCursorPosition();
    // A cursor's charFormat is that of the character before it, so one step forward reads the
    // cell's first character.
    c.movePosition(QTextCursor::NextCharacter);
    // hasProperty tells a cell with no background apart from one whose brush merely looks default.
    if (!c.charFormat().hasProperty(QTextFormat::BackgroundBrush))
        return std::nullopt;
    return c.charFormat().background().color();
}

} // namespace

class PruebaTextoConTablas : public QObject
{
    Q_OBJECT

private slots:
    void piezas()
    {
        QStringList corridos;
        TextoConTablas t({.texto = QString(kLey).replace(QStringLiteral("%%"), QStringLiteral("%")),
                          .pintarCorrido = [&](const QString &texto) {
                              corridos.append(texto);
                              return new QLabel(texto);
                          }});
        // Only the opening sentence reaches pintarCorrido. The caption, the quote, the provenance
        // and the scanned block are built some other way.
        QCOMPARE(corridos, QStringList{QStringLiteral("Art. 10.- Las tarifas serán:")});
        QStringList vistos;
        // FindDirectChildrenOnly leaves out any blocks nested deeper than the first level of
        // children.
        for (auto *b : t.findChildren<BloqueDeTexto *>(Qt::FindDirectChildrenOnly))
            vistos.append(b->toPlainText());
        QCOMPARE(vistos.value(0), QStringLiteral("Tabla de tarifas"));
        QVERIFY(vistos.contains(QStringLiteral("(Reformado por el Art. 2 de la Ley s/n, R.O. 111 de 2022)")));
        QVERIFY(vistos.contains(QStringLiteral("Nota del editor: véase la reforma.")));
        auto *tabla = t.findChild<TablaDeQuira *>();
        QVERIFY(tabla);
        for (const qreal a : tabla->anchos())
            QVERIFY(a >= 124);
        // The caption 16 below the running text, the table 12 below the caption.
        auto *capa = static_cast<QVBoxLayout *>(t.layout());
        // Item 0 is the running text, 1 the spacer, 2 the caption and 3 the next spacer. This
        // matches espacioEntre for text to caption (16) and caption to table (12).
        QCOMPARE(capa->itemAt(1)->spacerItem()->sizeHint().height(), 16);
        QCOMPARE(capa->itemAt(3)->spacerItem()->sizeHint().height(), 12);
    }

    // A cell inside an added segment is green; a dropped segment of white space marks nothing.
    void comparacion()
    {
        // "nuevo" lies in the first body row, so cell (1,0) has an added run. Row 0 is the header,
        // and "viejo" in (1,1) has no run.
        const QList<Segmento> tramos{
            {std::nullopt, QStringLiteral("Texto ")},
            {QStringLiteral("sale"), QStringLiteral("   ")},
            {std::nullopt, QStringLiteral("común\n\n| A | B |\n|---|---|\n| ")},
            {QStringLiteral("entra"), QStringLiteral("nuevo")},
            {std::nullopt, QStringLiteral(" | viejo |")},
        };
        TextoConTablas t({.tramos = tramos, .estilo = Letra::manrope(12)});
        auto *tabla = t.findChild<TablaDeQuira *>();
        QVERIFY(tabla);
        QCOMPARE(fondoDeLaCelda(tabla, 1, 0), colores::conOpacidad(QColor(0x3F, 0xBF, 0x8F), 0.20));
        QCOMPARE(fondoDeLaCelda(tabla, 1, 1), std::nullopt);
        auto *corrido = t.findChild<BloqueDeTexto *>();
        // "Texto " plus the three blanks of the "sale" run gives four spaces before "común".
        QCOMPARE(corrido->toPlainText(), QStringLiteral("Texto    común"));
        // The white-space "sale" run keeps its own mark, cut at the segment borders.
        QTextCursor c(corrido->document());
        // The "sale" run covers 6-8. At position 7 the cursor reads the character at 6, which is
        // inside that run.
        c.setPosition(7);
        QCOMPARE(c.charFormat().background().color(), colores::conOpacidad(QColor(0xE0, 0x5C, 0x6E), 0.18));
    }

    void captura_data()
    {
        QTest::addColumn<bool>("oscuro");
        QTest::newRow("claro") << false;
        QTest::newRow("oscuro") << true;
    }
    // QUIRA_CAPTURAS=folder writes what a user sees, to look at.
    void captura()
    {
        QFETCH(bool, oscuro);
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS not set");
        // The theme is forced for the screenshot and released again at the end.
        Tema::actual().forzar(oscuro);
        QWidget marco;
        marco.setAutoFillBackground(true);
        auto *capa = new QVBoxLayout(&marco);
        capa->setContentsMargins(20, 20, 20, 20);
        capa->addWidget(new TextoConTablas({.texto = QString(kLey).replace(QStringLiteral("%%"), QStringLiteral("%")),
                                            .pintarCorrido = [](const QString &t) { return new QLabel(t); }}));
        const QList<Segmento> tramos{{std::nullopt, QStringLiteral("El plazo es de ")},
                                     {QStringLiteral("sale"), QStringLiteral("tres")},
                                     {QStringLiteral("entra"), QStringLiteral("cinco")},
                                     {std::nullopt, QStringLiteral(" años.\n\n| Año | Tasa |\n|---|---|\n| 2020 | ")},
                                     {QStringLiteral("entra"), QStringLiteral("12%")},
                                     {std::nullopt, QStringLiteral(" |")}};
        capa->addSpacing(24);
        capa->addWidget(new TextoConTablas({.tramos = tramos, .estilo = Letra::manrope(12, {.alto = 1.75})}));
        capa->addStretch(1);
        marco.resize(420, 900);
        marco.show();
        // Processing events lets the layout and painting happen before the grab.
        QCoreApplication::processEvents();
        QVERIFY(marco.grab().save(carpeta + QStringLiteral("/ley-%1.png").arg(oscuro ? "oscuro" : "claro")));
        Tema::actual().forzar(std::nullopt);
    }
};

QTEST_MAIN(PruebaTextoConTablas)
#include "prueba_texto_con_tablas.moc"
