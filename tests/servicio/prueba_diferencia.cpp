// The stand-in's word difference: what each side marks, and that each side's
// pieces join back to its own text exactly.
#include "servicio/diferencia.h"

#include <QTest>

using diferencia::Pieza;

// Registers QList<Pieza> with the meta-type system so it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(QList<Pieza>)

namespace {

// Joins the pieces' texts in order, so an empty list gives an empty string; comparing the result
// with the input proves that every character, blanks included, lands in exactly one piece of its
// side.
QString junto(const QList<Pieza> &piezas)
{
    QString r;
    for (const Pieza &p : piezas)
        r += p.texto;
    return r;
}

// The marks expected in a piece's first member; an empty mark `{}` means the text is common to
// both sides.
const QString sale = QStringLiteral("sale"), entra = QStringLiteral("entra");

} // namespace

class PruebaDiferencia : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives both texts, an edit budget, the pieces expected on each side and whether the
    // comparison finished within the budget. Unchanged runs merge into one unmarked piece, a side
    // with nothing removed or added carries no marked piece, and an empty text yields an empty
    // list rather than one empty piece.
    void piezas_data()
    {
        QTest::addColumn<QString>("vieja");
        QTest::addColumn<QString>("nueva");
        QTest::addColumn<int>("presupuesto");
        QTest::addColumn<QList<Pieza>>("izquierda");
        QTest::addColumn<QList<Pieza>>("derecha");
        QTest::addColumn<bool>("completa");
        // The library's own default budget, ample for these short rows.
        const int holgado = diferencia::presupuestoDeCambios;

        QTest::newRow("iguales") << "El impuesto se causa." << "El impuesto se causa." << holgado
                                 << QList<Pieza> {{{}, "El impuesto se causa."}}
                                 << QList<Pieza> {{{}, "El impuesto se causa."}} << true;
        // The blank before the changed word stays in the common piece, while the trailing period
        // travels with the word.
        QTest::newRow("una palabra") << "El impuesto se causa anualmente." << "El impuesto se causa mensualmente." << holgado
                                     << QList<Pieza> {{{}, "El impuesto se causa "}, {sale, "anualmente."}}
                                     << QList<Pieza> {{{}, "El impuesto se causa "}, {entra, "mensualmente."}} << true;
        QTest::newRow("al comienzo") << "renta gravada" << "La renta gravada" << holgado
                                     << QList<Pieza> {{{}, "renta gravada"}}
                                     << QList<Pieza> {{entra, "La "}, {{}, "renta gravada"}} << true;
        QTest::newRow("al final") << "renta gravada" << "renta gravada anual" << holgado
                                  << QList<Pieza> {{{}, "renta gravada"}}
                                  << QList<Pieza> {{{}, "renta gravada"}, {entra, " anual"}} << true;
        QTest::newRow("en medio") << "uno dos tres cuatro" << "uno dos y medio tres cuatro" << holgado
                                  << QList<Pieza> {{{}, "uno dos tres cuatro"}}
                                  << QList<Pieza> {{{}, "uno dos "}, {entra, "y medio "}, {{}, "tres cuatro"}} << true;
        // Adjacent changed words, and the blank between them, form a single marked piece.
        QTest::newRow("todo distinto") << "alfa" << "beta gama" << holgado << QList<Pieza> {{sale, "alfa"}}
                                       << QList<Pieza> {{entra, "beta gama"}} << true;
        QTest::newRow("vieja vacía") << "" << "Texto nuevo." << holgado << QList<Pieza> {}
                                     << QList<Pieza> {{entra, "Texto nuevo."}} << true;
        QTest::newRow("nueva vacía") << "Texto viejo." << "" << holgado << QList<Pieza> {{sale, "Texto viejo."}}
                                     << QList<Pieza> {} << true;
        QTest::newRow("ambas vacías") << "" << "" << holgado << QList<Pieza> {} << QList<Pieza> {} << true;
        // One edit allowed, four needed: the common start is kept, the rest marked whole.
        QTest::newRow("sin presupuesto") << "a b c d" << "a x c y" << 1
                                         << QList<Pieza> {{{}, "a "}, {sale, "b c d"}}
                                         << QList<Pieza> {{{}, "a "}, {entra, "x c y"}} << false;
        // Only the blank runs differ, so each side marks its own runs and the three words stay
        // common.
        QTest::newRow("blancos propios") << "uno  dos\n\ttres" << "uno dos\ntres" << holgado
                                         << QList<Pieza> {{{}, "uno"}, {sale, "  "}, {{}, "dos"}, {sale, "\n\t"}, {{}, "tres"}}
                                         << QList<Pieza> {{{}, "uno"}, {entra, " "}, {{}, "dos"}, {entra, "\n"}, {{}, "tres"}}
                                         << true;
    }

    // Both joins are checked first so that a result that loses or adds text fails on that before
    // any piece-by-piece mismatch is reported.
    void piezas()
    {
        QFETCH(QString, vieja);
        QFETCH(QString, nueva);
        QFETCH(int, presupuesto);
        QFETCH(QList<Pieza>, izquierda);
        QFETCH(QList<Pieza>, derecha);
        QFETCH(bool, completa);
        const diferencia::Comparacion c = diferencia::entre(vieja, nueva, presupuesto);
        QCOMPARE(junto(c.vieja.piezas), vieja);
        QCOMPARE(junto(c.nueva.piezas), nueva);
        QCOMPARE(c.completa, completa);
        QCOMPARE(c.vieja.piezas, izquierda);
        QCOMPARE(c.nueva.piezas, derecha);
    }

    // A long text with scattered changes: only the changed words are marked,
    // counted without blanks, and each side still joins back exactly.
    void textoLargoConCambiosDispersos()
    {
        QStringList viejas, nuevas;
        // A word is changed where i % 150 == 7, that is at 7, 157, … 2857, which gives 20 changed
        // words on each side.
        for (int i = 0; i < 3000; ++i) {
            viejas.append(QStringLiteral("palabra%1").arg(i));
            nuevas.append(i % 150 == 7 ? QStringLiteral("cambio%1").arg(i) : viejas.last());
        }
        const QString vieja = viejas.join(u' '), nueva = nuevas.join(u' ');
        // Uses the default budget, which must still finish on 3000 words.
        const diferencia::Comparacion c = diferencia::entre(vieja, nueva);
        QVERIFY(c.completa);
        QCOMPARE(junto(c.vieja.piezas), vieja);
        QCOMPARE(junto(c.nueva.piezas), nueva);
        QCOMPARE(c.vieja.cambiadas, 20);
        QCOMPARE(c.nueva.cambiadas, 20);
        // Every marked piece on the new side begins with the word itself, so the blank before it
        // stays in the common text.
        for (const Pieza &p : c.nueva.piezas)
            QVERIFY(p.que.isEmpty() || p.texto.startsWith(u"cambio"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(PruebaDiferencia)
#include "prueba_diferencia.moc"
