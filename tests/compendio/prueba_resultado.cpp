/*
 * Checks how outcome texts are read and how the pills built from them look. sentidoDeLaCelda sorts
 * a cell's text into "bien", "medio" or "mal", or into no reading at all. esSinFondo spots the
 * no-ruling phrase or its code. A Pildora takes an outcome, an optional label and the kinds of
 * appeal it belongs to, and gives a text and an aspect whose tints are resolved against the light
 * palette.
 */
#include "app_quira/piezas/resultado.h"

#include <QTest>

// Registers the optional string as a metatype so it can be a QTest data column in pildora_data.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Resolves an optional tint against the light palette. An absent tint becomes an invalid QColor,
// which is what the rows with no fill or no border expect.
QColor enClaro(const std::optional<Tinta> &tinta)
{
    return tinta ? tinta->en(Colores::claro()) : QColor();
}

} // namespace

// The outcome readings and the look of each kind of pill.
class PruebaResultado : public QObject
{
    Q_OBJECT

private slots:
    void sentidoDeLaCelda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("sentido"); // empty: none

        // Bold markers around the text do not stop the match.
        QTest::newRow("con lugar en negrita") << "**Con lugar**" << "bien";
        QTest::newRow("parcialmente y más") << "Parcialmente con lugar" << "medio";
        QTest::newRow("parcialmente solo") << "parcialmente" << "medio";
        // "parcialmente" has to stand as its own word: glued to the next word it gives no reading
        // at all.
        QTest::newRow("parcialmente pegado") << "parcialmenteaceptada" << "";
        // Surrounding blanks and letter case are ignored.
        QTest::newRow("no casada en mayúsculas") << "  NO Casada " << "mal";
        QTest::newRow("no casa") << "no casa" << "mal";
        QTest::newRow("no cas") << "no casado" << "mal";
        QTest::newRow("casa sola") << "casa" << "bien";
        // Unlike "parcialmente", "con lugar" followed by more words gives no reading.
        QTest::newRow("con lugar y más") << "con lugar en parte" << "";
        QTest::newRow("inadmisible") << "Inadmisible" << "mal";
        QTest::newRow("admitida") << "admitida" << "bien";
        QTest::newRow("vacía") << "" << "";
        // A trailing line break is ignored like any other blank.
        QTest::newRow("salto final") << "casa\n" << "bien";
    }
    void sentidoDeLaCelda()
    {
        QFETCH(QString, texto);
        QFETCH(QString, sentido);
        QCOMPARE(resultado::sentidoDeLaCelda(texto).value_or(QString()), sentido);
    }

    void sinFondo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("sinFondo");

        QTest::newRow("la frase") << "Sin pronunciamiento sobre el fondo" << true;
        QTest::newRow("la frase en otra caja y con blancos") << "  SIN pronunciamiento sobre el FONDO " << true;
        QTest::newRow("el código") << "sin-fondo" << true;
        QTest::newRow("el código en mayúsculas") << " Sin-Fondo " << true;
        QTest::newRow("otro") << "acepta-demanda" << false;
    }
    void sinFondo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, sinFondo);
        QCOMPARE(resultado::esSinFondo(texto), sinFondo);
    }

    void pildora_data()
    {
        QTest::addColumn<std::optional<QString>>("resultado");
        QTest::addColumn<std::optional<QString>>("rotulo");
        QTest::addColumn<int>("de"); // 0 plain, 1 cassation, 2 appeal, 3 constitutional, 4 all three
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<QColor>("borde");
        QTest::addColumn<bool>("discontinuo");

        const Colores &c = Colores::claro();
        const std::optional<QString> nada;
        auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        // A nonblank label is shown as it is. With a blank label the pill shows the outcome code
        // instead, with its first letter in capitals, as the next row shows.
        QTest::newRow("niega con rótulo") << t("niega-demanda") << t("Niega la demanda") << 0 << "Niega la demanda"
                                          << c.rojo << c.tinte << QColor() << false;
        QTest::newRow("niega sin rótulo") << t("niega-demanda") << t("  ") << 0 << "Niega-demanda" << c.rojo
                                          << c.tinte << QColor() << false;
        QTest::newRow("acepta") << t("acepta-demanda") << nada << 0 << "Acepta-demanda" << c.verde << c.tinte
                                << QColor() << false;
        // A no-ruling outcome uses body text on the line colour and keeps the outcome text
        // untouched, leading blank included.
        QTest::newRow("sin fondo en frase") << t(" sin pronunciamiento sobre el fondo") << nada << 0
                                            << " sin pronunciamiento sobre el fondo" << c.textoCuerpo << c.linea
                                            << QColor() << false;
        QTest::newRow("sin fondo en código") << t("sin-fondo") << t("Sin pronunciamiento sobre el fondo") << 0
                                             << "Sin pronunciamiento sobre el fondo" << c.textoCuerpo << c.linea
                                             << QColor() << false;
        // Any appeal kind gives an outlined pill with no fill. When all three kinds are set, the
        // appeal colour wins over the cassation one.
        QTest::newRow("casación favorable") << t("casa") << nada << 1 << "Casa" << c.violeta << QColor() << c.borde
                                            << false;
        QTest::newRow("apelación") << t("rechaza-recurso") << t("Rechaza el recurso") << 2 << "Rechaza el recurso"
                                   << c.naranja << QColor() << c.borde << false;
        QTest::newRow("las tres: apelación") << t("casa") << nada << 4 << "Casa" << c.naranja << QColor() << c.borde
                                             << false;
        // A constitutional pill shows the raw outcome and ignores the label it was given.
        QTest::newRow("constitucional tal cual") << t("desestima la acción") << t("Otra cosa") << 3
                                                 << "desestima la acción" << c.textoSegundo << QColor() << c.borde
                                                 << false;
        // Empty, absent and "no-consta" outcomes all read "No consta" in faint text with a dashed
        // border, whatever the label.
        QTest::newRow("vacío") << t("") << nada << 1 << "No consta" << c.textoTenue << QColor() << c.borde << true;
        QTest::newRow("ausente") << nada << t("Algo") << 3 << "No consta" << c.textoTenue << QColor() << c.borde
                                 << true;
        QTest::newRow("no consta") << t("no-consta") << nada << 0 << "No consta" << c.textoTenue << QColor()
                                   << c.borde << true;
    }
    void pildora()
    {
        QFETCH(std::optional<QString>, resultado);
        QFETCH(std::optional<QString>, rotulo);
        QFETCH(int, de);
        QFETCH(QString, texto);
        QFETCH(QColor, color);
        QFETCH(QColor, fondo);
        QFETCH(QColor, borde);
        QFETCH(bool, discontinuo);

        // Turns the data column into the three flags. Worked: 4 sets all three, and 2 sets only
        // apelacion.
        const Pildora::De cual{.casacion = de == 1 || de == 4, .apelacion = de == 2 || de == 4,
                               .constitucional = de == 3 || de == 4};
        const Pildora p(resultado, rotulo, cual, 10);
        QCOMPARE(p.texto(), texto);
        QCOMPARE(p.aspecto().color.en(Colores::claro()), color);
        QCOMPARE(enClaro(p.aspecto().fondo), fondo);
        QCOMPARE(enClaro(p.aspecto().borde), borde);
        QCOMPARE(p.aspecto().discontinuo, discontinuo);
    }
};

QTEST_MAIN(PruebaResultado)
#include "prueba_resultado.moc"
