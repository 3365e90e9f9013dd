/*
 * Tests the case row of the compendium: each test decodes a JSON fixture into row data, places a
 * new row in a shown window at wide (1280) or narrow (390) width, and reads back what it shows.
 * The content test compares the visible texts and bracketed pills, in child order, against an
 * expected list. Other tests cover the divider between rounds, the star's three states and its
 * signal, and how affinity becomes a whole percentage.
 */
#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Shorthand every test uses to turn a JSON fixture into the row's data.
CausaFila fila(const QByteArray &json)
{
    return CausaFila::fromJson(Json::decode(json));
}

// Labels for two result codes only; the expected rows show other codes as the code with its first
// letter raised, e.g. "no-casa" as "[No-casa]".
Rotulos laboral()
{
    return Rotulos::fromJson(Json::decode(R"({"Resultados":[{"Codigo":"acepta-demanda","Etiqueta":"Acepta la demanda del trabajador"},
        {"Codigo":"niega-demanda","Etiqueta":"Niega la demanda"}]})"));
}

// Every text of the row as a screen reader reads it, in order, and its pills.
QStringList textos(const FilaDeCausa &f)
{
    QStringList r;
    // findChildren gives the children in creation order, which is the order the expected lists
    // follow.
    for (QWidget *w : f.findChildren<QWidget *>()) {
        // Widgets hidden explicitly are left out, so only what the row shows is compared.
        if (w->isHidden())
            continue;
        // Pills are wrapped in brackets so an expected list tells them apart from plain text.
        if (auto *t = qobject_cast<TextoAcotado *>(w))
            r.append(t->texto());
        else if (auto *b = qobject_cast<Burbuja *>(w))
            r.append(QStringLiteral("[") + b->texto() + QStringLiteral("]"));
    }
    return r;
}

} // namespace

// The case row: its tag, date, affinity, categories, pills and star, wide and narrow.
class PruebaFilaDeCausa : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> ventana_;

    // Called at most once per test: the window is new from init, and a widget takes only one
    // layout. processEvents lets the row be laid out at the window's width before the test reads
    // it.
    FilaDeCausa *poner(FilaDeCausa *f)
    {
        auto *capa = new QVBoxLayout(ventana_.get());
        capa->addWidget(f);
        capa->addStretch(1);
        QCoreApplication::processEvents();
        return f;
    }

private slots:
    // A fresh, shown, active window for each test, so sizes and focus behave as on screen.
    void init()
    {
        ventana_ = std::make_unique<QWidget>();
        ventana_->resize(1280, 800);
        ventana_->show();
        QApplication::setActiveWindow(ventana_.get());
    }
    void cleanup() { ventana_.reset(); }

    void contenido_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ancha");
        QTest::addColumn<QStringList>("esperados");

        // No resolutions: the date comes from FechaUltima, and the case number splits 5-4-5, so
        // "17230202100123" reads "17230-2021-00123".
        QTest::newRow("sin resoluciones: fecha de la última, sin etiqueta")
            << QByteArray(R"({"Causa":"17230202100123","Actor":"Ana","FechaUltima":"2021-03-05",
                             "ResultadoDeLaDemanda":"acepta-demanda"})")
            << true << QStringList{"05/03/2021", "17230-2021-00123 · Ana", "[Acepta la demanda del trabajador]"};
        // The resolution that cased the text gives tag and date (2021), not the later 2022 appeal;
        // the subject "Casación" is not shown twice.
        QTest::newRow("la que casó el texto da etiqueta y fecha; casación sin repetir")
            << QByteArray(R"({"Causa":"1","Materia":"Casación","TribunalCorto":"CNJ",
                             "Resoluciones":[{"Etapa":"instancia","Fecha":"2019-01-02"},
                                             {"Etapa":"casación","Fecha":"2021-02-03","CasoElTexto":true},
                                             {"Etapa":"apelación","Fecha":"2022-01-01"}],
                             "ResultadoDeLaDemanda":"niega-demanda","ResultadoDelRecurso":"no-casa"})")
            << true << QStringList{"CASACIÓN · CNJ", "03/02/2021", "1", "CNJ", "[Niega la demanda]", "[No-casa]"};
        // No resolution cased the text, so the last one (the undated appeal) names the tag; 0.876
        // shows as 88%, 1234.5 as "$1,234.50", a missing demand result as "[No consta]", and only
        // four of the five categories appear.
        QTest::newRow("ninguna casó: la última; materia, tribunal, archivada, entidad y acción")
            << QByteArray(R"({"Causa":"2","Materia":"Laboral","Archivada":true,"Entidad":"IESS","TipoAccion":"Despido",
                             "Afinidad":0.876,"Tribunal":"Unidad Judicial","Demandado":"IESS","CuantiaValor":1234.5,
                             "PorQueAparece":"despido intempestivo","Categorias":["Uno","Dos","Tres","Cuatro","Cinco"],
                             "Resoluciones":[{"Etapa":"instancia","Fecha":"2019-01-02"},{"Etapa":"apelación"}],
                             "EstadoDeCasacion":"en plazo"})")
            << true
            << QStringList{"88%", "AFINIDAD", "APELACIÓN · LABORAL", "ARCHIVADO", "IESS · DESPIDO", "2 · IESS",
                           "Por qué aparece: …despido intempestivo…", "Unidad Judicial", "Cuantía $1,234.50",
                           "[No consta]", "[En plazo de casación]", "UNO", "DOS", "TRES", "CUATRO"};
        // At 390 wide the entity line is gone and the categories come before the case number.
        QTest::newRow("estrecha: sin entidad, categorías arriba")
            << QByteArray(R"({"Causa":"2","Entidad":"IESS","TipoAccion":"Despido","Categorias":["Uno","Dos"],
                             "Afinidad":0,"ResultadoDeLaDemanda":"sin-fondo"})")
            << false << QStringList{"0%", "AFINIDAD", "UNO", "DOS", "2", "[Sin-fondo]"};
        QTest::newRow("de la Corte: su decisión")
            << QByteArray(R"({"Causa":"3","Resoluciones":[{"Etapa":"constitucional","DecisionDeLaCorte":"desestima la acción"}],
                             "EstadoDeCasacion":"pendiente"})")
            << true << QStringList{"CONSTITUCIONAL", "3", "[desestima la acción]"};
        // Per-round results replace the single demand result; a pending casación adds no pill.
        QTest::newRow("cápsulas por vuelta")
            << QByteArray(R"({"Causa":"4","EstadoDeCasacion":"pendiente","ResultadosPorEtapa":[
                             {"Etapa":"instancia","Vuelta":1,"Resultado":"acepta-demanda"},
                             {"Etapa":"apelación","Vuelta":1,"Resultado":"rechaza-recurso"},
                             {"Etapa":"casación","Vuelta":2,"Resultado":"casa"}]})")
            << true << QStringList{"4", "[Acepta la demanda del trabajador]", "[Rechaza-recurso]", "[Casa]"};
        QTest::newRow("cápsulas sin casación: el estado gris")
            << QByteArray(R"({"Causa":"5","EstadoDeCasacion":"sin recurso","ResultadosPorEtapa":[
                             {"Etapa":"instancia","Resultado":"niega-demanda"}]})")
            << true << QStringList{"5", "[Niega la demanda]", "[No subió a casación]"};
    }
    void contenido()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ancha);
        QFETCH(QStringList, esperados);
        // The window is sized before the row is built, so the row starts at that width.
        ventana_->resize(ancha ? 1280 : 390, 800);
        FilaDeCausa *f = poner(new FilaDeCausa(fila(json), laboral(), "Compendio", {}));
        QCOMPARE(f->ancha(), ancha);
        // Joined with '|' so a mismatch shows the whole sequence in one message.
        QCOMPARE(textos(*f).join(u'|'), esperados.join(u'|'));
    }

    // Two rounds, so exactly one divider; it is found only by its 1×20 size, so any other widget
    // of that size would be counted too.
    void divisorEntreVueltas()
    {
        FilaDeCausa *f = poner(new FilaDeCausa(fila(R"({"Causa":"4","ResultadosPorEtapa":[
            {"Etapa":"instancia","Vuelta":1,"Resultado":"a"},{"Etapa":"apelación","Vuelta":1,"Resultado":"b"},
            {"Etapa":"instancia","Vuelta":2,"Resultado":"c"}]})"), Rotulos(), "Compendio", {}));
        int divisores = 0;
        for (QWidget *w : f->findChildren<QWidget *>())
            divisores += w->size() == QSize(1, 20);
        QCOMPARE(divisores, 1);
    }

    void estrella()
    {
        // With the trailing true the row has a star, and no favourite state has been given yet.
        FilaDeCausa *f = poner(new FilaDeCausa(fila(R"({"Causa":"7"})"), Rotulos(), "Compendio", {}, std::nullopt, true));
        QVERIFY(f->estrella());
        // Unknown: half seen, inert, reported disabled.
        QVERIFY(!f->estrella()->isEnabled());
        QCOMPARE(f->estrella()->etiqueta(), QStringLiteral("Marcar como favorita"));
        QSignalSpy tocada(f, &FilaDeCausa::alternarFavorita);
        f->estrella()->tocar();
        // While the state is unknown a tap emits nothing.
        QCOMPARE(tocada.size(), 0);
        f->setFavorita(true);
        QCOMPARE(f->estrella()->etiqueta(), QStringLiteral("Quitar de favoritos"));
        f->estrella()->tocar();
        // Once the state is known, a tap emits alternarFavorita; the label is what a screen reader
        // says.
        QCOMPARE(tocada.size(), 1);
        f->setFavorita(false);
        QCOMPARE(f->estrella()->etiqueta(), QStringLiteral("Marcar como favorita"));

        // A phone-sized window: no star.
        ventana_->resize(390, 800);
        // QTRY waits for the relayout after the resize; a narrow row returns a null star.
        QTRY_VERIFY(!f->ancha());
        QVERIFY(!f->estrella());
    }

    void porciento_data()
    {
        QTest::addColumn<double>("afinidad");
        QTest::addColumn<int>("porciento");
        QTest::newRow("0.876") << 0.876 << 88;
        // Halves round up: 0.125 gives 12.5, shown as 13.
        QTest::newRow("medio hacia arriba") << 0.125 << 13;
        QTest::newRow("cero") << 0.0 << 0;
        QTest::newRow("uno") << 1.0 << 100;
    }
    void porciento()
    {
        QFETCH(double, afinidad);
        QFETCH(int, porciento);
        QCOMPARE(fila_de_causa::porciento(afinidad), porciento);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots; the moc include is needed
// because Q_OBJECT sits in this .cpp.
QTEST_MAIN(PruebaFilaDeCausa)
#include "prueba_fila_de_causa.moc"
