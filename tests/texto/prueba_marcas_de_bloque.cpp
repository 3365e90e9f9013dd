#include "app_quira/texto/marcas_de_bloque.h"
#include "app_services/common/expresion_ecma.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

// Units the marks are made of, blanks of every kind ECMAScript knows among them, and
// others that end or break a mark.
const QString kUnidades = QStringLiteral(" \t\u00A0\u2028\r#>-*_•+1.)|a");

// Every text of up to `largo` units drawn from `unidades`.
QStringList todas(qsizetype largo)
{
    QStringList r{QString()};
    QStringList ultimas{QString()};
    for (qsizetype n = 1; n <= largo; ++n) {
        QStringList nuevas;
        for (const QString &t : ultimas)
            for (const QChar c : kUnidades)
                nuevas.append(t + c);
        r += nuevas;
        ultimas = nuevas;
    }
    return r;
}

} // namespace

class PruebaMarcasDeBloque : public QObject
{
    Q_OBJECT

private slots:
    // Each mark read unit by unit says what its pattern says, on every short line and
    // on longer ones drawn at random (the same every run).
    void comoSuPatron_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<std::function<qsizetype(QStringView)>>("leer");

        using namespace marcas_de_bloque;
        const auto entera = [](bool (*marca)(QStringView)) {
            return std::function<qsizetype(QStringView)>([marca](QStringView l) { return marca(l) ? l.size() : -1; });
        };
        QTest::newRow("título") << R"(^\s*#{1,6}\s+)" << std::function<qsizetype(QStringView)>(titulo);
        QTest::newRow("cita") << R"(^\s*>\s?)" << std::function<qsizetype(QStringView)>(cita);
        QTest::newRow("viñeta") << R"(^\s*[-*•+]\s+)" << std::function<qsizetype(QStringView)>(vineta);
        QTest::newRow("numerada") << R"(^\s*\d+[.)]\s+)" << std::function<qsizetype(QStringView)>(numerada);
        QTest::newRow("barra") << R"(^\s*\|)" << std::function<qsizetype(QStringView)>(barra);
        QTest::newRow("separador") << R"(^\s*(?:-{3,}|\*{3,}|_{3,})\s*$)" << entera(separador);
        QTest::newRow("fila") << R"(^\s*\|.*\|\s*$)" << entera(fila);
    }
    void comoSuPatron()
    {
        QFETCH(QString, patron);
        QFETCH(std::function<qsizetype(QStringView)>, leer);
        const QRegularExpression re = expresion_ecma::compilar(patron);
        QStringList lineas = todas(4);
        QRandomGenerator azar(7);
        for (int i = 0; i < 20000; ++i) {
            QString l;
            for (int n = 5 + azar.bounded(12); n > 0; --n)
                l += kUnidades.at(azar.bounded(kUnidades.size()));
            lineas.append(l);
        }
        lineas += {QStringLiteral("####### x"), QStringLiteral("###### x"), QStringLiteral("12345. x"),
                   QStringLiteral("| a \r b |"), QStringLiteral("| a \u2028 |\u2028"), QStringLiteral("|")};
        for (const QString &l : std::as_const(lineas)) {
            const QRegularExpressionMatch m = re.match(l);
            QCOMPARE(leer(l), m.hasMatch() ? m.capturedEnd() : -1);
        }
    }
};

QTEST_GUILESS_MAIN(PruebaMarcasDeBloque)
#include "prueba_marcas_de_bloque.moc"
