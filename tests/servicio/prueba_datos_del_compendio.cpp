// The stand-in's case law is consistent with itself and with the client's
// records: every case it serves reads through the client's readers, and its
// search, similar cases and documents agree with the cases.
#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"
#include "app_quira/proxy/compendio/similares.h"
#include "servicio/busqueda_de_causas.h"
#include "servicio/documentos_del_compendio.h"
#include "servicio/json_del_compendio.h"

#include <QSet>
#include <QTest>

using compendio_de_prueba::CompendioDePrueba;

namespace {

Json leer(const ValorJson &v)
{
    return Json::decode(v.serializar());
}

CausasResultado buscar(const QByteArray &cuerpo)
{
    return CausasResultado::fromJson(leer(busqueda_de_causas::buscar(Json::decode(cuerpo))));
}

// True only for text with something besides whitespace: nullopt, "" and "   " all count as
// missing.
bool hay(const std::optional<QString> &texto)
{
    return texto && !texto->trimmed().isEmpty();
}

// The sections of a ruling's record that the record would draw as placeholder bars:
// those with neither content nor the reading's word that it found none there, by the
// record's rule for each section of a cassation ruling and of any other.
QStringList enEspera(const ::Resolucion &r)
{
    // A ruling without a reading counts as missing every section that depends on the reading,
    // unless another rule below fills it.
    const std::optional<Lectura> &l = r.lectura();
    // For a cassation ruling, the appeal and the analysed grounds must have content, while
    // Antecedentes, the object section and Pruebas count as filled. For any other ruling, the
    // opposite holds.
    const bool casacion = r.etapa() == u"casación";
    const std::optional<Norma> norma = l ? l->normaDecisiva() : std::nullopt;
    // A decisive norm counts only with a label, or with both an article and a body; an article
    // alone leaves the section waiting.
    const bool conNorma = norma && (!norma->etiqueta().isEmpty() || (norma->articulo() && norma->cuerpo()));
    // Evidence from either party is enough.
    const bool conPruebas = l && (!l->pruebasDelActor().isEmpty() || !l->pruebasDelDemandado().isEmpty());
    // Each pair is a heading and whether it is filled. A noTiene entry lets the reading's word
    // that it found nothing stand for content. The object section's heading comes from the
    // ruling's own labels, and Resolución is required only of constitutional rulings.
    const QList<std::pair<QString, bool>> secciones {
        {"Categorías", !r.categorias().isEmpty()},
        {"La regla que decidió", l && hay(l->criterioClave())},
        {"Norma decisiva", conNorma || r.noTiene("lectura.normaDecisiva")},
        {"Síntesis", l && hay(l->sintesis())},
        {"Partes", !r.partesSinRepetir().isEmpty()},
        {"Objeto", l && hay(l->objeto())},
        {"Argumentos", l && (l->argumentosDelActor() || l->argumentosDelDemandado())},
        {"Fundamento", l && !l->fundamento().isEmpty()},
        {"Criterios", l && hay(l->criterios())},
        {"Jurisprudencia", l && l->jurisprudencia()},
        {"El recurso", !casacion || r.recurrente() || !r.causalesInvocadas().isEmpty()},
        {"Causales analizadas", !casacion || !r.causalesAnalizadas().isEmpty()},
        {"Antecedentes", casacion || (l && hay(l->antecedentes()))},
        {r.rotulos().objeto(), casacion || r.rotulos().oculta("objeto") || !r.actosImpugnados().isEmpty()
                                   || r.noTiene("actosImpugnados")},
        {"Pruebas", casacion || conPruebas || r.noTiene("lectura.pruebas")},
        {"Resolución", !r.esConstitucional() || hay(r.decisionDeLaCorte()) || (l && hay(l->resolucion()))},
    };
    // The result keeps the order of the list above.
    QStringList vacias;
    for (const auto &[seccion, conContenido] : secciones)
        if (!conContenido)
            vacias.append(seccion);
    return vacias;
}

} // namespace

// QTest runs these slots in declaration order, and every one reads the same singleton data set.
class PruebaDatosDelCompendio : public QObject
{
    Q_OBJECT

private slots:
    // Checks every case against the client's readers. The counters below then prove the data
    // covers each shape of case at least a few times.
    void cadaCausaSeLeeConLosRegistrosDelCliente()
    {
        const CompendioDePrueba &datos = CompendioDePrueba::unico();
        // The data set must hold at least 300 cases.
        QVERIFY(datos.causas().size() >= 300);
        QSet<QString> numeros, materias;
        QSet<qint64> ids;
        int enVariasVueltas = 0, casadas = 0, deLaCorte = 0, soloDeLaCorte = 0, sinResoluciones = 0;
        for (const compendio_de_prueba::Causa &c : datos.causas()) {
            QVERIFY2(!numeros.contains(c.numero), qPrintable(c.numero));
            numeros.insert(c.numero);
            materias.insert(c.materia->codigo);
            const ::Causa causa = ::Causa::fromJson(leer(json_del_compendio::causa(c)));
            QCOMPARE(causa.causa(), c.numero);
            QCOMPARE(causa.resoluciones().size(), c.resoluciones.size());
            QCOMPARE(causa.sinResoluciones(), c.sinResoluciones);
            for (const ::Resolucion &r : causa.resoluciones()) {
                // The id set lives outside the case loop, so an actuación id repeated across two
                // different cases also fails.
                QVERIFY(!ids.contains(r.idActuacion()));
                ids.insert(r.idActuacion());
                QVERIFY(r.fecha().has_value());
                QVERIFY(r.lectura().has_value());
                casadas += r.casadaPor().has_value();
                deLaCorte += r.esConstitucional();
            }
            enVariasVueltas += causa.ultimaVuelta() > 1;
            soloDeLaCorte += causa.soloDeLaCorte();
            // A case without rulings must carry a court file whose radar card has movements and a
            // ponente.
            if (c.sinResoluciones) {
                ++sinResoluciones;
                QVERIFY(causa.expediente());
                const RadarFicha ficha = causa.expediente()->comoFichaDelRadar(c.numero);
                QVERIFY(!ficha.movimientos().isEmpty());
                QVERIFY(ficha.ponente());
            }
            // The vueltas of a case follow one another from 1.
            const QList<::Causa::Vuelta> vueltas = causa.porVuelta();
            // Index i must hold vuelta i + 1; three vueltas must read 1, 2, 3, with no gap or
            // repeat.
            for (qsizetype i = 0; i < vueltas.size(); ++i)
                QCOMPARE(vueltas[i].vuelta, i + 1);
            // Each vuelta from the second on must have a cassation that opened it.
            for (qint64 v = 2; v <= causa.ultimaVuelta(); ++v)
                QVERIFY2(causa.casacionQueAbrio(v), qPrintable(c.numero));
        }
        // The exact set of subject codes, no more and no fewer.
        QCOMPARE(materias, QSet<QString>({"36", "12", "18", "100", "27", "14"}));
        QVERIFY(enVariasVueltas >= 5);
        QVERIFY(casadas >= 5);
        QVERIFY(deLaCorte >= 10);
        QVERIFY(soloDeLaCorte >= 3);
        QVERIFY(sinResoluciones >= 5);
    }

    // No section of a ruling waits for ever: each has its content, or the reading says it
    // found none there (a ruling that cites no precedent says so with an empty list).
    void ningunaSeccionQuedaEnEspera()
    {
        // Collects every waiting section instead of stopping at the first, so one run shows the
        // scale of the gap.
        QStringList enEsperaPorSiempre;
        for (const compendio_de_prueba::Causa &c : CompendioDePrueba::unico().causas()) {
            const ::Causa causa = ::Causa::fromJson(leer(json_del_compendio::causa(c)));
            for (const ::Resolucion &r : causa.resoluciones())
                for (const QString &seccion : enEspera(r))
                    enEsperaPorSiempre.append(QStringLiteral("%1 (%2, %3): %4").arg(c.numero, r.etapa()).arg(r.idActuacion()).arg(seccion));
        }
        // The message gives the total count but lists only the first twelve entries.
        QVERIFY2(enEsperaPorSiempre.isEmpty(), qPrintable(QStringLiteral("%1 secciones en espera, entre ellas:\n").arg(enEsperaPorSiempre.size())
                                                          + enEsperaPorSiempre.mid(0, 12).join(u'\n')));
    }

    void laBusquedaCuentaYPagina()
    {
        // The service lists the cases its team has reviewed.
        const QList<compendio_de_prueba::Causa> &causas = CompendioDePrueba::unico().causas();
        // Only reviewed cases count toward the search total.
        const int todas = int(std::count_if(causas.cbegin(), causas.cend(), [](const auto &c) { return c.revisada; }));
        // Requires at least one unreviewed case, so that leaving it out is visible in the total.
        QVERIFY(todas < causas.size());
        const CausasResultado primera = buscar(R"({"Desde":0,"Tope":30})");
        QCOMPARE(primera.total(), todas);
        QCOMPARE(primera.filas().size(), 30);
        // A full page of 30 from offset 0 points at offset 30 next.
        QCOMPARE(primera.siguiente(), std::optional<qint64>(30));
        // Starting five before the end, for example at 245 of 250, gives five rows and no next
        // page.
        const CausasResultado ultima = buscar(QStringLiteral(R"({"Desde":%1,"Tope":30})").arg(todas - 5).toUtf8());
        QCOMPARE(ultima.filas().size(), 5);
        QVERIFY(!ultima.siguiente());
        // The newest first by default.
        for (qsizetype i = 1; i < primera.filas().size(); ++i)
            QVERIFY(*primera.filas()[i - 1].fechaUltima() >= *primera.filas()[i].fechaUltima());
    }

    void filtrosYTexto()
    {
        // Every row must belong to subject 36, and that subject's labels must word the claimant as
        // "Trabajador".
        const CausasResultado laborales = buscar(R"({"Materia":["36"],"Tope":100})");
        QVERIFY(laborales.total() > 50);
        for (const CausaFila &f : laborales.filas())
            QCOMPARE(f.idMateria(), std::optional<QString>("36"));
        QVERIFY(laborales.rotulosPorMateria().contains("36"));
        QCOMPARE(laborales.rotulosPorMateria().value("36").parteActora(), "Trabajador");
        QVERIFY(!laborales.facetas().tipoAccion().isEmpty());
        // A chip of the row that has no options for the subject says why, by the
        // filter's name as the row asks for it.
        for (const QString clave : {"entidad", "tipoAccion", "ponente"})
            QVERIFY2(laborales.facetas().sinMateria(clave), qPrintable(clave));

        // Text and category must narrow the subject's list, yet keep it non-empty.
        const CausasResultado despidos = buscar(R"({"Texto":"Despido intempestivo","Materia":["36"],"Categoria":"terminacion","Tope":100})");
        QVERIFY(despidos.total() > 0 && despidos.total() < laborales.total());
        // Every row of a text search must carry its affinity and the reason it appears.
        for (const CausaFila &f : despidos.filas()) {
            QVERIFY(f.afinidad().has_value());
            QVERIFY(f.porQueAparece().has_value());
        }
        QVERIFY(!despidos.totalAlcanzaElTecho());
        // Words found in most rulings stop the count at the ceiling: a lower bound,
        // while the pages go on to the last case.
        const CausasResultado amplia = buscar(R"({"Texto":"demanda","Materia":["36"],"Tope":100})");
        // A common word hits the ceiling. The count is then worded as a lower bound, while the
        // pages still hold more rows than the ceiling count.
        QVERIFY(amplia.totalAlcanzaElTecho());
        QCOMPARE(compendio::cuantasCausas(amplia), "más de 60 causas");
        QVERIFY(amplia.filas().size() > 60);
        // A text that matches nothing gives a total of 0 and no rows.
        const CausasResultado nada = buscar(R"({"Texto":"zzzz inexistente"})");
        QCOMPARE(nada.total(), 0);
        QVERIFY(nada.filas().isEmpty());

        const QString numero = CompendioDePrueba::unico().causas()[7].numero;
        // An unknown number in the list is ignored, leaving only the known case.
        const CausasResultado estas = buscar(QStringLiteral(R"({"Causas":["%1","no-existe"]})").arg(numero).toUtf8());
        QCOMPARE(estas.total(), 1);
        QCOMPARE(estas.filas().first().causa(), numero);
        // This text must come back with a quisoDecir of 1.
        QCOMPARE(buscar(R"({"Texto":"deshaucio"})").quisoDecir(), 1);
    }

    void similaresDeLaMismaMateria()
    {
        const compendio_de_prueba::Causa &c = CompendioDePrueba::unico().causas().first();
        // Each axis asks for at most 11 similar cases.
        for (const QString eje : {"todo", "argumentos", "criterio", "jurisprudencia"}) {
            const Json data = leer(busqueda_de_causas::similares(c, eje, 11));
            QVERIFY(data.lista(u"Similares").size() <= 11);
            // Each one's year is the year its record gives the case.
            for (const Json &x : data.lista(u"Similares")) {
                // Looks up each similar case's record by its "Causa" number and compares "Anio"
                // with the year of that record's first ruling.
                const ::Causa registro = ::Causa::fromJson(leer(json_del_compendio::causa(*CompendioDePrueba::unico().causa(*x.texto(u"Causa")))));
                QCOMPARE(x.entero(u"Anio"), registro.resoluciones().first().anio());
            }
            const Similares s = Similares::fromJson(data);
            QVERIFY(s.es());
            for (const Similar &x : s.similares()) {
                // A case is never its own similar, and every similar shares its subject.
                QVERIFY(x.causa() != c.numero);
                QCOMPARE(CompendioDePrueba::unico().causa(x.causa())->materia, c.materia);
            }
        }
    }

    // Uses the first case; it must have a ruling so that its document and card can be asked for.
    void documentos()
    {
        const compendio_de_prueba::Causa &c = CompendioDePrueba::unico().causas().first();
        QVERIFY(!c.resoluciones.isEmpty());
        // Both documents must begin with the PDF header "%PDF".
        QVERIFY(documentos_del_compendio::resolucion(c, c.resoluciones.first()).startsWith("%PDF"));
        QVERIFY(documentos_del_compendio::informe(c).startsWith("%PDF"));
        // The card of the first ruling must carry its case's number.
        const FichaDeResolucion f = FichaDeResolucion::fromJson(leer(json_del_compendio::ficha(c, c.resoluciones.first())));
        QCOMPARE(f.causa(), c.numero);
    }
};

// Creates the application object and runs every private slot of the class.
QTEST_MAIN(PruebaDatosDelCompendio)
#include "prueba_datos_del_compendio.moc"
