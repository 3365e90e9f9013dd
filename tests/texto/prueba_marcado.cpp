/*
 * Checks the marcado reader, which cuts an answer's Markdown-like text into paragraphs, headings,
 * lists, quotes and tables whose texts, held as Tira, keep each unit's offset in the answer, and
 * splits a line into plain, bold, italic and code pieces. Other tests cover hiding an unclosed
 * bold mark or an unfinished table line, cutting text into runs and long paragraphs into parts,
 * the valido repair of lone surrogates, and texto_limpio's plain text. The describir helpers
 * flatten results into short strings so each row states its expectation in one literal.
 */
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/texto_limpio.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

using namespace marcado;

Q_DECLARE_METATYPE(marcado::Clase)

namespace {

// A block as "clase: texts", numbers and rows included, for table rows.
QString describir(const TrozoDeQuira &t)
{
    // The names are indexed by int(t.clase), so their order must follow Clase's, and a new Clase
    // needs a name here.
    static const char *clases[] = {"parrafo", "titulo", "lista", "cita", "tabla"};
    QString r = QString::fromLatin1(clases[int(t.clase)]) + u':';
    // A table is shown as its cells joined by "|" and its rows by "/", head first, e.g.
    // "tabla:a|b/1|2/3".
    if (t.clase == Clase::tabla) {
        QStringList filas;
        for (const auto &f : t.filas) {
            QStringList celdas;
            for (const Tira &c : f)
                celdas.append(c.texto());
            filas.append(celdas.join(u'|'));
        }
        return r + filas.join(u'/');
    }
    QStringList lineas = t.textos();
    // An ordered list's lines get the number they were written with, so "3) c" reads "3.c".
    if (t.ordenada)
        for (qsizetype i = 0; i < lineas.size(); ++i)
            lineas[i] = t.numeros.value(i) + u'.' + lineas[i];
    return r + lineas.join(u'¶');
}

QStringList describir(const QList<TrozoDeQuira> &ts)
{
    QStringList r;
    for (const auto &t : ts)
        r.append(describir(t));
    return r;
}

// Bold shows in brackets, italic in braces and code in angle brackets, plain text as it is, so one
// string shows where each piece starts and ends.
QString describir(const QList<PiezaDeLinea> &ps)
{
    QString r;
    for (const auto &p : ps) {
        switch (p.marca) {
        case Marca::ninguna: r += p.texto.texto(); break;
        case Marca::negrita: r += u'[' + p.texto.texto() + u']'; break;
        case Marca::cursiva: r += u'{' + p.texto.texto() + u'}'; break;
        case Marca::codigo: r += u'<' + p.texto.texto() + u'>'; break;
        }
    }
    return r;
}

} // namespace

class PruebaMarcado : public QObject
{
    Q_OBJECT

private slots:
    void bloques_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("bloques");

        QTest::newRow("vacío") << "" << QStringList{};
        QTest::newRow("en blanco") << " \n\t\n" << QStringList{};
        QTest::newRow("dos líneas, un párrafo") << "a\nb" << QStringList{"parrafo:a¶b"};
        QTest::newRow("título sin negrita") << "## Plazo **legal**" << QStringList{"titulo:Plazo legal"};
        // Seven hashes, or a hash without a space, give a paragraph; hashes closing a heading stay
        // in its text.
        QTest::newRow("siete almohadillas") << "####### x" << QStringList{"parrafo:####### x"};
        QTest::newRow("almohadilla sin espacio") << "#x" << QStringList{"parrafo:#x"};
        QTest::newRow("almohadillas del final") << "# T ##" << QStringList{"titulo:T ##"};
        QTest::newRow("raya entre párrafos") << "a\n---\nb" << QStringList{"parrafo:a", "parrafo:b"};
        QTest::newRow("raya de estrellas") << "a\n  ***  \nb" << QStringList{"parrafo:a", "parrafo:b"};
        // A line after a numbered item, even one starting "- ", continues that item, joined to it
        // by a space.
        QTest::newRow("continuación de un ítem") << "1. Primero\nSigue aquí"
                                                 << QStringList{"lista:1.Primero Sigue aquí"};
        QTest::newRow("viñeta bajo numerada") << "1. a\n- b" << QStringList{"lista:1.a - b"};
        // Lists keep each number as written rather than renumbering.
        QTest::newRow("números como se escribieron") << "1. a\n1. b\n3) c" << QStringList{"lista:1.a¶1.b¶3.c"};
        QTest::newRow("viñetas") << "- a\n* b\n• c\n+ d" << QStringList{"lista:a¶b¶c¶d"};
        QTest::newRow("un blanco acaba la lista") << "- a\n\nb" << QStringList{"lista:a", "parrafo:b"};
        QTest::newRow("un título acaba la lista") << "- a\n# T" << QStringList{"lista:a", "titulo:T"};
        // Pipe lines make a table only when a rule line follows the head; a row with fewer cells
        // gives fewer, and the non-pipe line "fin" ends the table.
        QTest::newRow("fila sin raya") << "| a | b |\nsigue" << QStringList{"parrafo:| a | b |¶sigue"};
        QTest::newRow("tabla") << "| a | b |\n|---|:---:|\n| 1 | 2 |\n|3|\nfin"
                               << QStringList{"tabla:a|b/1|2/3", "parrafo:fin"};
        QTest::newRow("tabla sin cuerpo") << "|a|b|\n|---|---|" << QStringList{"tabla:a|b"};
        // An empty ">" line stays as an empty line inside the quote.
        QTest::newRow("cita") << "> texto\n>\n> más\nfuera" << QStringList{"cita:texto¶¶más", "parrafo:fuera"};
        // Lines are split on "\n" alone, so a carriage return stays at the end of its line's text.
        QTest::newRow("retorno de carro en su línea") << "a\r\nb\r" << QStringList{"parrafo:a\r¶b\r"};
        QTest::newRow("párrafo tal como se escribió") << "  a  " << QStringList{"parrafo:  a  "};
        QTest::newRow("blancas alrededor") << "\n \n\t\na\n\n\n" << QStringList{"parrafo:a"};
        QTest::newRow("bloques con retornos de carro") << "# T\r\n\r\n- a\r\n- b\r\n> c\r\n"
                                                       << QStringList{"titulo:T\r", "lista:a\r¶b\r", "cita:c\r"};
        // U+0085 is white space to QString::trimmed and none to ECMAScript's "\s".
        QTest::newRow("línea de U+0085") << "a\n\u0085\nb" << QStringList{"parrafo:a", "parrafo:b"};
        QTest::newRow("tabla entre blancas") << "\n| a |\n|---|\n| 1 |\n\nfin" << QStringList{"tabla:a/1", "parrafo:fin"};
        // A carriage return inside a pipe line keeps the pair from being a table.
        QTest::newRow("fila con retorno dentro") << "| a \r b |\n|---|" << QStringList{"parrafo:| a \r b |¶|---|"};
        // A rule line without its closing pipe still makes the head a table.
        QTest::newRow("raya sin cerrar") << "|a|\n|---\n\n" << QStringList{"tabla:a"};
    }
    void bloques()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, bloques);
        QCOMPARE(describir(trozos(texto)), bloques);
    }

    void enLinea_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("piezas");

        QTest::newRow("negrita") << "a **b** c" << "a [b] c";
        QTest::newRow("cursivas") << "*a* y _b_" << "{a} y {b}";
        QTest::newRow("código") << "ver `Art. 5`" << "ver <Art. 5>";
        // Marks never nest: in "**a*b**" the single stars around "a" are read as italic and the
        // other stars stay as text.
        QTest::newRow("sin anidar") << "**a*b**" << "*{a}b**";
        QTest::newRow("guiones bajos dentro") << "a_b_c" << "a{b}c";
        // A star followed by a space opens nothing, and an unclosed bold or a lone backtick stays
        // as text.
        QTest::newRow("estrella seguida de espacio") << "2 * 3 * 4" << "2 * 3 * 4";
        QTest::newRow("negrita abierta") << "Es **importante" << "Es **importante";
        QTest::newRow("sin marcas") << "texto llano" << "texto llano";
        QTest::newRow("anidadas") << "**a *b* c**" << "*{a }b* c**";
        QTest::newRow("comilla sola") << "a ` b" << "a ` b";
        QTest::newRow("marca entera") << "`a`" << "<a>";
    }
    void enLinea()
    {
        QFETCH(QString, linea);
        QFETCH(QString, piezas);
        QCOMPARE(describir(marcado::enLinea(Tira(linea))), piezas);
    }

    // Only the last "**" is removed, and only when it has no partner; earlier closed pairs stay,
    // and "a***" loses two of its three stars.
    void marcaAbierta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");

        QTest::newRow("abierta") << "Es **importante" << "Es importante";
        QTest::newRow("cerrada") << "Es **muy** importante" << "Es **muy** importante";
        QTest::newRow("la última de tres") << "**a** y **b" << "**a** y b";
        QTest::newRow("tres estrellas") << "a***" << "a*";
    }
    void marcaAbierta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QCOMPARE(sinMarcaAbierta(texto), queda);
    }

    // The trailing pipe line is cut until it ends with a line break, and a head until its rule
    // line has ended; an indented pipe line is cut too, while a pipe inside text or a head
    // followed by text stays.
    void tablaAbierta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");

        QTest::newRow("cabeza") << "Plazos:\n\n| Acción | Días |" << "Plazos:\n\n";
        QTest::newRow("cabeza y su salto") << "Plazos:\n\n| Acción | Días |\n" << "Plazos:\n\n";
        QTest::newRow("raya a medias") << "Plazos:\n\n| Acción | Días |\n|---|-" << "Plazos:\n\n";
        QTest::newRow("raya entera") << "| Acción | Días |\n|---|---|\n" << "| Acción | Días |\n|---|---|\n";
        QTest::newRow("fila a medias") << "| Acción | Días |\n|---|---|\n| Apelar | 1"
                                       << "| Acción | Días |\n|---|---|\n";
        QTest::newRow("fila sin su salto") << "| Acción | Días |\n|---|---|\n| Apelar | 10 |"
                                           << "| Acción | Días |\n|---|---|\n";
        QTest::newRow("fila entera") << "| Acción | Días |\n|---|---|\n| Apelar | 10 |\n"
                                     << "| Acción | Días |\n|---|---|\n| Apelar | 10 |\n";
        QTest::newRow("sangrada") << "Plazos:\n  | Acción" << "Plazos:\n";
        QTest::newRow("sola") << "|" << "";
        QTest::newRow("barra dentro") << "Plazo | días" << "Plazo | días";
        QTest::newRow("no era tabla") << "| Acción |\nTexto" << "| Acción |\nTexto";
    }
    // A table's line shows once it has ended, and its head once its rule line has.
    void tablaAbierta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QCOMPARE(sinTablaAbierta(texto), queda);
        // Under a line whose bold mark is still open, which goes too.
        QCOMPARE(aMedioEscribir(QStringLiteral("Es **importante.\n") + texto), QStringLiteral("Es importante.\n") + queda);
    }

    // Pairs of stars are taken from left to right, as the second comparison checks against
    // QString::remove.
    void sinDobleAsterisco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");

        QTest::newRow("vacío") << "" << "";
        QTest::newRow("sin ninguno") << "Despido *de* María" << "Despido *de* María";
        QTest::newRow("negrita") << "**Despido** de María" << "Despido de María";
        QTest::newRow("tres, de izquierda") << "a***b" << "a*b";
        QTest::newRow("cinco y una sola") << "*****x*" << "*x*";
        QTest::newRow("al final") << "a**" << "a";
    }
    void sinDobleAsterisco()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        QCOMPARE(marcado::sinDobleAsterisco(texto), queda);
        QCOMPARE(marcado::sinDobleAsterisco(texto), QString(texto).remove(QStringLiteral("**")));
    }

    // The texts of a block keep where they came from in the answer.
    void origenes()
    {
        // The list item continued on the next line, the heading with bold inside and the table
        // follow the paragraph, making four blocks.
        const QString texto = QStringLiteral("intro\n- uno **dos**\n  tres\n# Tí**tu**lo\n| a | b |\n|---|---|\n| x | y |");
        const auto ts = trozos(texto);
        QCOMPARE(ts.size(), 4);
        const Tira &item = ts.at(1).lineas.at(0);
        QCOMPARE(item.texto(), QStringLiteral("uno **dos** tres"));
        // origen maps a unit of the block's text to its index in the answer; the space joining
        // "dos**" to "tres" was added, so it has none, -1.
        QCOMPARE(item.origen(0), texto.indexOf(u"uno"));
        QCOMPARE(item.origen(item.texto().indexOf(u"tres")), texto.indexOf(u"tres"));
        QCOMPARE(item.origen(item.texto().indexOf(u" tres")), -1);
        const Tira &titulo = ts.at(2).lineas.at(0);
        QCOMPARE(titulo.texto(), QStringLiteral("Título"));
        // In "Título" index 2 is the "t" after the removed "**", which maps to the "t" of "tu**lo"
        // in the source.
        QCOMPARE(titulo.origen(2), texto.indexOf(u"tu**lo"));
        const Tira &celda = ts.at(3).filas.at(1).at(1);
        QCOMPARE(celda.origen(0), texto.lastIndexOf(u'y'));
    }

    // Read in runs, at every length as it is written, the text gives the blocks of a
    // reading from scratch with the same offsets; and any range of whole runs read
    // alone gives the blocks those runs gave.
    void corridasComoElTodo()
    {
        const QString texto = QStringLiteral(
            "# Título\n\nUn párrafo\nque sigue.\n\n1. uno\n2. dos\n\n| a | b |\n|---|---|\n| x | y |\n\n> cita\n\nfin **b**");
        const auto origenes = [](const QList<TrozoDeQuira> &ts) {
            QList<qsizetype> r;
            for (const TrozoDeQuira &t : ts)
                for (const Tira &l : t.lineas)
                    r.append(l.origen(0));
            return r;
        };
        // Every prefix of the text is read, as if the answer arrived one unit at a time, and its
        // runs together must give the same blocks and offsets as trozos.
        for (qsizetype n = 0; n <= texto.size(); ++n) {
            const QString escrito = texto.left(n);
            const QList<Corrida> cs = corridas(escrito);
            QList<TrozoDeQuira> leidos;
            for (const Corrida &c : cs)
                leidos += c.trozos;
            const auto nuevos = trozos(escrito);
            QCOMPARE(describir(leidos), describir(nuevos));
            QCOMPARE(origenes(leidos), origenes(nuevos));
            // For each range of runs i to j, corridas given that range's start and end must
            // rebuild exactly those runs' blocks.
            for (qsizetype i = 0; i < cs.size(); ++i)
                for (qsizetype j = i; j < cs.size(); ++j) {
                    QList<TrozoDeQuira> esperados;
                    for (qsizetype k = i; k <= j; ++k)
                        esperados += cs.at(k).trozos;
                    QList<TrozoDeQuira> solos;
                    for (const Corrida &c : corridas(escrito, cs.at(i).inicio, cs.at(j).fin))
                        solos += c.trozos;
                    QCOMPARE(describir(solos), describir(esperados));
                    QCOMPARE(origenes(solos), origenes(esperados));
                }
        }
        // Each run but the last is closed by its blank line.
        const QList<Corrida> cs = corridas(texto);
        for (qsizetype i = 0; i < cs.size(); ++i)
            QCOMPARE(cs.at(i).cerrada, i + 1 < cs.size());
    }

    // A long paragraph in parts: cut after a sentence, else between words, never
    // inside a mark, before a number or next to a line break; a short one or another
    // block whole. The parts give the paragraph's inline cut and keep its offsets.
    void enPartes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("partes"); // "+": the rest of the paragraph before

        QTest::newRow("corto") << "Uno. Dos. Tres." << QStringList{"Uno. Dos. Tres."};
        QTest::newRow("en frases") << "Primero va aquí. Segundo va aquí. Tercero va aquí."
                                   << QStringList{"Primero va aquí. ", "+Segundo va aquí. ", "+Tercero va aquí."};
        QTest::newRow("entre palabras") << "aaaa bbbb cccc dddd eeee ffff"
                                        << QStringList{"aaaa bbbb ", "+cccc dddd eeee ffff"};
        QTest::newRow("tras una negrita") << "aaaa bbb **cc dd ee ff gg** hhhh iiii"
                                          << QStringList{"aaaa bbb **cc dd ee ff gg** ", "+hhhh iiii"};
        QTest::newRow("no antes de un número") << "aaaa Art. 1234567 bbbb cccc dddd"
                                               << QStringList{"aaaa Art. 1234567 ", "+bbbb cccc dddd"};
        QTest::newRow("no junto a un salto") << "aaaa bbbb\ncccc dddd eeee ffff"
                                             << QStringList{"aaaa bbbb\ncccc ", "+dddd eeee ffff"};
        const QString x(10, u'x');
        // Forty-five units with no break are cut every ten, and the last part takes the fifteen
        // left rather than a tail of five.
        QTest::newRow("una palabra larga") << QString(45, u'x') << QStringList{x, "+" + x, "+" + x, "+" + x.left(5) + x};
        // A list is not split, and its text carries no marker.
        QTest::newRow("una lista") << "- aaaa bbbb cccc dddd eeee ffff" << QStringList{"aaaa bbbb cccc dddd eeee ffff"};
    }
    void enPartes()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, partes);
        const QList<TrozoDeQuira> todo = trozos(texto);
        // Ten is the part size, in units, used by every row.
        const QList<TrozoDeQuira> leidas = marcado::enPartes(todo, 10);
        QStringList r;
        QString cortado;
        for (const TrozoDeQuira &t : leidas) {
            r.append((t.sigue ? "+" : "") + t.textos().join(u'¶'));
            // The parts' inline pieces, put together, must equal the whole paragraph's, so no cut
            // falls inside a mark.
            cortado += describir(marcado::enLinea(Tira::unir(t.lineas, QStringLiteral("\n"))));
            const Tira &parte = t.lineas.first();
            // Each part's first line must match the source at its own offset.
            QCOMPARE(texto.mid(parte.origen(0), parte.size()), parte.texto());
        }
        QCOMPARE(r, partes);
        QCOMPARE(cortado, describir(marcado::enLinea(Tira::unir(todo.first().lineas, QStringLiteral("\n")))));
    }

    // The blank lines after the one that closes a run, and a run of a rule line alone,
    // close runs without blocks, which are left out; the last run, open, stays.
    void corridasSinBloques_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("corridas");

        // Ends are exclusive offsets. In the first row the run 0-3 is "a" with the blank line that
        // closes it; the blank lines after it, " \r" included, are dropped, and "b" is the open
        // run 8-9.
        QTest::newRow("blancas entre dos") << "a\n\n\n \r\n\nb" << QStringList{"0-3 cerrada", "8-9"};
        QTest::newRow("blancas al principio") << "\n\n\r\na" << QStringList{"4-5"};
        QTest::newRow("blancas al final") << "a\n\n\n\n" << QStringList{"0-3 cerrada", "5-5"};
        QTest::newRow("una raya sola") << "---\n\na" << QStringList{"5-6"};
        // A text of blanks alone still gives its open last run, empty at the end.
        QTest::newRow("solo blancas") << QString(1000, u'\n') << QStringList{"1000-1000"};
    }
    void corridasSinBloques()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, corridas);
        QStringList leidas;
        for (const Corrida &c : marcado::corridas(texto))
            leidas.append(QStringLiteral("%1-%2").arg(c.inicio).arg(c.fin) + (c.cerrada ? " cerrada" : ""));
        QCOMPARE(leidas, corridas);
    }

    // Bad input: every kind of line end, deep quotes, a long answer; no hang.
    void entradaMala()
    {
        // A CRLF ends a line, keeping its carriage return, but U+2028 does not, so the paragraph
        // has two lines.
        QCOMPARE(describir(trozos(QStringLiteral("a\r\nb\u2028c"))), QStringList{QStringLiteral("parrafo:a\r¶b\u2028c")});
        // Ten thousand nested ">" give one quote block, and reading its first line again gives one
        // block too.
        const auto citas = trozos(QString(10000, u'>') + QStringLiteral(" x"));
        QCOMPARE(citas.size(), 1);
        QCOMPARE(citas.first().clase, Clase::cita);
        QCOMPARE(trozos(QList<Tira>{citas.first().lineas.first()}).size(), 1);
        QString grande;
        // About a million units in small blocks must parse without a hang.
        while (grande.size() < 1000000)
            grande += QStringLiteral("Un **párrafo** con el Art. 5 y `código`.\n- ítem\n| a |\n\n");
        QVERIFY(trozos(grande).size() > 10000);
        // Rows with fewer or more cells than the head keep the cells they have.
        QCOMPARE(describir(trozos(QStringLiteral("| a | b |\n|---|---|\n| 1 |\n| 1 | 2 | 3 |"))),
                 QStringList{QStringLiteral("tabla:a|b/1/1|2|3")});
    }

    // Pieces cut, trimmed and joined keep where each unit came from, whether they came
    // whole from one run of the source or from several: against the units' offsets
    // carried beside the text by hand.
    void tiras()
    {
        // Modelo carries a Tira beside the offset each unit should have, -1 for units from a loose
        // text.
        struct Modelo
        {
            Tira tira;
            QList<qsizetype> origenes;
        };
        const auto suelta = [](const QString &t) { return Modelo{Tira::suelta(t), QList<qsizetype>(t.size(), -1)}; };
        const auto desde = [](const QString &t, qsizetype inicio) {
            QList<qsizetype> o;
            for (qsizetype i = 0; i < t.size(); ++i)
                o.append(inicio + i);
            return Modelo{Tira(t, inicio), o};
        };
        // A fixed seed makes the 3000 random steps the same on every run.
        QRandomGenerator azar(11);
        const QStringList textos{"", " a ", "**b**", "  ", "c**d", "efg"};
        QList<Modelo> vivas{suelta(QString()), desde(QStringLiteral("uno dos"), 5)};
        for (int paso = 0; paso < 3000; ++paso) {
            const Modelo &a = vivas.at(azar.bounded(vivas.size()));
            const Modelo &b = vivas.at(azar.bounded(vivas.size()));
            Modelo m;
            // The six cases build a new text, cut one, join two, append one to itself, trim one,
            // or remove its "**" pairs, updating the model's offsets by hand.
            switch (azar.bounded(6)) {
            case 0:
                m = azar.bounded(2) ? suelta(textos.at(azar.bounded(textos.size())))
                                    : desde(textos.at(azar.bounded(textos.size())), azar.bounded(100));
                break;
            case 1: {
                // i and n range from -1 to the size: a negative n means to the end, as in
                // QString::mid, and de clamps the start into range.
                const qsizetype i = azar.bounded(a.tira.size() + 2) - 1;
                const qsizetype n = azar.bounded(a.tira.size() + 2) - 1;
                const qsizetype de = qBound<qsizetype>(0, i, a.tira.size());
                const qsizetype a_ = n < 0 ? a.tira.size() : qMin(a.tira.size(), de + n);
                m = {a.tira.mid(i, n), a.origenes.mid(de, a_ - de)};
                break;
            }
            case 2:
                m = {a.tira + b.tira, a.origenes + b.origenes};
                break;
            case 3: {
                m = a;
                m.tira += m.tira;
                m.origenes += a.origenes;
                break;
            }
            case 4: {
                qsizetype x = 0, y = a.tira.size();
                while (x < y && a.tira.texto().at(x).isSpace())
                    ++x;
                while (y > x && a.tira.texto().at(y - 1).isSpace())
                    --y;
                m = {a.tira.recortada(), a.origenes.mid(x, y - x)};
                break;
            }
            default: {
                m.tira = a.tira.sin(u"**");
                for (qsizetype i = 0; i < a.tira.size(); ++i) {
                    // A matching "**" skips both units, taking pairs left to right.
                    if (a.tira.texto().mid(i, 2) == u"**") {
                        ++i;
                        continue;
                    }
                    m.origenes.append(a.origenes.at(i));
                }
                break;
            }
            }
            QCOMPARE(m.tira.size(), m.origenes.size());
            for (qsizetype i = 0; i < m.tira.size(); ++i)
                QCOMPARE(m.tira.origen(i), m.origenes.at(i));
            // Only texts under 200 units are kept, so repeated self-appends do not grow without
            // bound.
            if (m.tira.size() < 200)
                vivas.append(m);
        }
    }

    // Text that is not valid UTF-16 still parses, unit for unit.
    void sustitutosSueltos()
    {
        QString t = QStringLiteral("**a** b\n- c");
        // A lone high surrogate at index 2, before the "a", makes the text invalid UTF-16.
        t.insert(2, QChar(0xD800));
        const QString v = valido(t);
        // valido keeps the size, replacing the lone unit with U+FFFD, and leaves a valid surrogate
        // pair as it is.
        QCOMPARE(v.size(), t.size());
        QCOMPARE(v.at(2), QChar(QChar::ReplacementCharacter));
        QCOMPARE(describir(trozos(v)).size(), 2);
        const QString par = QStringLiteral("\U0001F600");
        QCOMPARE(valido(par), par);
    }

    void textoLimpio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("limpio");

        QTest::newRow("marcas") << "## Plazo\nUna **palabra**, una *cursiva* y `código`."
                                << "Plazo\nUna palabra, una cursiva y código.";
        QTest::newRow("cursiva de un artículo") << "Art. *5*" << "Art. 5";
        QTest::newRow("multiplicación") << "2 * 3 * 4" << "2 * 3 * 4";
        QTest::newRow("guiones bajos") << "_nota_" << "_nota_";
        // A table's rule line becomes a blank line, runs of blank lines fold into one, and
        // carriage returns go.
        QTest::newRow("tabla") << "| a | b |\n|---|---|\n| 1 | 2 |" << "| a | b |\n\n| 1 | 2 |";
        QTest::newRow("cuatro blancos") << "a\n\n\n\n\nb" << "a\n\nb";
        QTest::newRow("retorno de carro") << "x\r\n# Título\r\ny" << "x\nTítulo\ny";
        QTest::newRow("cita y viñetas") << "> dicho\n- uno\n1. dos" << "dicho\n- uno\n1. dos";
        QTest::newRow("raya") << "a\n---\nb" << "a\n\nb";
        // An unpaired "**" stays in the text.
        QTest::newRow("negrita sin pareja") << "**a" << "**a";
        QTest::newRow("retornos y blancas") << "# T\r\n\r\n\r\n\r\nx" << "T\n\nx";
        // These two rows pin how stars written together pair: "**a***b*" gives "ab" and "*a**b*"
        // gives "a*b*".
        QTest::newRow("cursiva tras negrita") << "**a***b*" << "ab";
        QTest::newRow("cursivas pegadas") << "*a**b*" << "a*b*";
        QTest::newRow("código de dos líneas") << "`a\nb`" << "a\nb";
        QTest::newRow("sin nada que quitar") << "texto llano" << "texto llano";
        // Sizes at which a reader that reads a run again from each of its places takes
        // tens of seconds, and a linear one milliseconds.
        const QString blancos(200000, u' '), saltos(200000, u'\n');
        QTest::newRow("blancos") << blancos + "x" << "x";
        QTest::newRow("raya de tabla sin cerrar") << "| a |\n|---" + blancos + "x" << "| a |\n|---" + blancos + "x";
        // A rule line with 200000 blanks before its closing pipe is still dropped, while one left
        // unclosed stays with its blanks.
        QTest::newRow("raya de tabla") << "| a |\n| ---" + blancos + "|\nb" << "| a |\n\nb";
        QTest::newRow("líneas en blanco") << saltos + "x" << "x";
        QTest::newRow("líneas en blanco y cita") << "a" + saltos + "> dicho" << "a\ndicho";
    }
    void textoLimpio()
    {
        QFETCH(QString, texto);
        QFETCH(QString, limpio);
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(texto_limpio::textoLimpio(texto), limpio);
        // Each input must also give at least one block, and the time limit covers both calls.
        QVERIFY(!trozos(texto).isEmpty());
        QVERIFY(reloj.elapsed() < 10000); // room for a busy machine
    }
};

// QTEST_GUILESS_MAIN gives the tests a core application without a GUI.
QTEST_GUILESS_MAIN(PruebaMarcado)
#include "prueba_marcado.moc"
