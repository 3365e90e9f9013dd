// The articles an answer cites of the turn's one norm: asked of the legislation
// once each, in the background, and linked when they exist.
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/entorno.h"

#include <QTest>
#include <QTextBlock>

namespace {

// The linked texts of a view, in order.
QStringList enlaces(const TextoDeQuira &t)
{
    QStringList r;
    for (const BloqueDeTexto *b : t.bloques())
        for (QTextBlock bloque = b->document()->begin(); bloque.isValid(); bloque = bloque.next())
            for (auto it = bloque.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    r.append(it.fragment().text());
    return r;
}

qsizetype preguntasPorArticulos(const ServicioDePrueba &s)
{
    qsizetype n = 0;
    for (const Peticion &p : s.registro())
        n += p.ruta.contains(u"/articulo/");
    return n;
}

} // namespace

class PruebaArticulosCitados : public QObject
{
    Q_OBJECT

private slots:
    void seComprobanUnaVez()
    {
        Entorno entorno;
        Session::current().authToken = entorno.servicio.emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        const TextoDeQuira::Entrada entrada{.texto = QStringLiteral("Según los arts. 5 y 99999, y el Art. 5."),
                                            .norma = QStringLiteral("codigo-civil")};

        // While the answer arrives nothing is asked.
        TextoDeQuira escribiendo;
        TextoDeQuira::Entrada incompleta = entrada;
        incompleta.incompleta = true;
        escribiendo.poner(incompleta);
        QCoreApplication::processEvents();
        QCOMPARE(preguntasPorArticulos(entorno.servicio), 0);

        // Shown: an answer builds its views near the view.
        TextoDeQuira t;
        t.resize(400, 300);
        t.show();
        t.poner(entrada);
        QVERIFY(enlaces(t).isEmpty());
        QTRY_COMPARE(enlaces(t), (QStringList{"5", "5"}));
        QTRY_VERIFY(LoQueSeSabe::existe(QStringLiteral("codigo-civil"), QStringLiteral("99999")).has_value());
        QCOMPARE(preguntasPorArticulos(entorno.servicio), 2);

        // Known from then on: linked at once, never asked again.
        TextoDeQuira otra;
        otra.resize(400, 300);
        otra.show();
        otra.poner(entrada);
        QCOMPARE(enlaces(otra), (QStringList{"5", "5"}));
        QCOMPARE(preguntasPorArticulos(entorno.servicio), 2);
    }
};

QTEST_MAIN(PruebaArticulosCitados)
#include "prueba_articulos_citados.moc"
