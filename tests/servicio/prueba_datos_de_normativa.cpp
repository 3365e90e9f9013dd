// The stand-in's legislation is consistent with itself, with the case law and
// with the client's records: every norm and a sample of articles read through
// the client's readers, wordings follow one another, every citation of the
// rulings and every court finding lands on something the service has.
#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/normativa/articulado.h"
#include "app_quira/proxy/normativa/articulo.h"
#include "app_quira/proxy/normativa/consulta_ficha.h"
#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_quira/proxy/normativa/normativa_norma.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/proxy/normativa/redaccion.h"
#include "servicio/busqueda_de_normativa.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/escritura.h"
#include "servicio/json_de_normativa.h"
#include "servicio/json_del_compendio.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using normativa_de_prueba::NormativaDePrueba;

namespace {

Json leer(const ValorJson &v)
{
    return Json::decode(v.serializar());
}

Articulado enLaNorma(const normativa_de_prueba::Norma &n, const QString &texto, int tope)
{
    return Articulado::fromJson(leer(busqueda_de_normativa::enNorma(n, texto, 0, tope)));
}

// The words of a text, in lower case: its runs of letters and digits.
QSet<QString> palabrasDe(const QString &texto)
{
    static const QRegularExpression noPalabra(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList palabras = texto.toLower().split(noPalabra, Qt::SkipEmptyParts);
    return QSet<QString>(palabras.cbegin(), palabras.cend());
}

// Whether a ruling's record cites an article of a norm (`numero` empty: any article) in
// its decisive norm, its object, its reasoning or the arguments of its parties, or, for
// the whole norm, names it as what the action impugned or in what the dispute is about.
bool citaA(const ::Resolucion &r, const QString &slug, const QString &numero, const QString &nombre)
{
    if (!r.lectura())
        return false;
    const Lectura &l = *r.lectura();
    auto es = [&](const std::optional<QString> &s, const std::optional<QString> &articulo) {
        return s == slug && (numero.isEmpty() || articulo == numero);
    };
    bool cita = l.normaDecisiva() && es(l.normaDecisiva()->slug(), l.normaDecisiva()->articulo());
    QList<Tramo> tramos = l.objetoTramos();
    for (const Fundamento &f : l.fundamento())
        tramos += f.tramos();
    for (const Tramo &t : std::as_const(tramos))
        cita |= es(t.slug(), t.articulo());
    for (const auto &lado : {l.argumentosDelActor(), l.argumentosDelDemandado()})
        for (const Norma &n : lado ? lado->normativa() : QList<Norma>())
            cita |= es(n.slug(), n.articulo());
    const bool laNombra = r.actosImpugnados().contains(nombre) || l.objeto().value_or(QString()).contains(nombre);
    return cita || (numero.isEmpty() && laNombra);
}

} // namespace

class PruebaDatosDeNormativa : public QObject
{
    Q_OBJECT

private slots:
    void seArmaPronto()
    {
        QElapsedTimer reloj;
        reloj.start();
        const NormativaDePrueba &datos = NormativaDePrueba::unica();
        qInfo("%lld normas armadas en %lld ms", qint64(datos.normas().size()), reloj.elapsed());
        QVERIFY(datos.normas().size() >= 12);
    }

    void normasYArticulos()
    {
        QSet<qint64> ids, redacciones;
        int conHistoria = 0, deEscaneo = 0, sinTexto = 0;
        for (const normativa_de_prueba::Norma &n : NormativaDePrueba::unica().normas()) {
            const NormativaNorma norma = NormativaNorma::fromJson(leer(json_de_normativa::norma(n, true)));
            QCOMPARE(norma.fila().norma(), n.m->slug);
            QCOMPARE(norma.fila().articulos(), n.articulos.size());
            QVERIFY2(!n.articulos.isEmpty(), qPrintable(n.m->slug));

            // The whole index, page by page.
            Articulado indice = Articulado::fromJson(leer(json_de_normativa::articulado(n, 0, 100)));
            while (indice.siguiente())
                indice = indice.conMas(Articulado::fromJson(leer(json_de_normativa::articulado(n, int(*indice.siguiente()), 100))));
            QCOMPARE(indice.articulos().size(), n.articulos.size());

            for (qsizetype i = 0; i < n.articulos.size(); ++i) {
                const normativa_de_prueba::Articulo &a = n.articulos[i];
                QVERIFY(!ids.contains(a.id));
                ids.insert(a.id);
                QCOMPARE(indice.articulos()[i].id(), a.id);
                // Wordings follow one another without gaps; only a repealed norm's last one ends.
                for (qsizetype k = 0; k < a.redacciones.size(); ++k) {
                    const auto &r = a.redacciones[k];
                    QVERIFY(!redacciones.contains(r.id));
                    redacciones.insert(r.id);
                    if (k + 1 < a.redacciones.size())
                        QCOMPARE(r.hasta.addDays(1), a.redacciones[k + 1].desde);
                    sinTexto += r.texto.isEmpty();
                }
                QCOMPARE(a.deHoy().hasta.isValid(), n.m->derogadaEl.isValid());
                conHistoria += a.redacciones.size() > 1;
                // A sample of the generated articles, and every written one, through the client's reader.
                if (a.redacciones.size() > 1 || !a.unidad.isEmpty() || i % 41 == 0 || n.articulos.size() < 60) {
                    const Articulo leido = Articulo::fromJson(leer(json_de_normativa::articulo(a, QStringLiteral("2016-06-01"))));
                    QCOMPARE(leido.numero(), a.numero);
                    QCOMPARE(leido.comoSeCita(), a.comoSeCita());
                    QVERIFY(leido.redaccionDeHoy().has_value());
                    QCOMPARE(leido.aLaFecha()->encontrada(), a.vigenteEl(QDate(2016, 6, 1)) != nullptr
                                                                 && !a.vigenteEl(QDate(2016, 6, 1))->texto.isEmpty());
                    const LineaDeTiempo linea = LineaDeTiempo::fromJson(leer(json_de_normativa::lineaDeTiempo(a, std::nullopt)));
                    QCOMPARE(linea.versiones().size(), a.redacciones.size());
                }
            }
            deEscaneo += n.m->deEscaneo;
        }
        QVERIFY(conHistoria >= 6);
        QVERIFY(sinTexto >= 1);
        QVERIFY(deEscaneo > 3);
    }

    // Every article that a ruling of the case law cites is in the legislation.
    void lasCitasDeLasSentenciasExisten()
    {
        const NormativaDePrueba &datos = NormativaDePrueba::unica();
        QList<material_del_compendio::NormaCitada> citadas = material_del_compendio::normasCitadas();
        citadas.append({{}, QStringLiteral("codigo-organico-general-de-procesos"), QStringLiteral("256")});
        citadas.append({{}, QStringLiteral("codigo-organico-general-de-procesos"), QStringLiteral("268")});
        for (const auto &c : std::as_const(citadas)) {
            const auto *n = datos.norma(c.slug);
            QVERIFY2(n, qPrintable(c.slug));
            if (c.articulo.isEmpty())
                continue; // the whole norm
            const auto hallados = datos.articulos(*n, c.articulo);
            QVERIFY2(!hallados.isEmpty(), qPrintable(c.slug + u' ' + c.articulo));
            // The rulings cite them as they read on the ruling's date.
            QVERIFY(hallados.first()->vigenteEl(QDate(2016, 6, 1)));
        }
    }

    // Every reforming norm is there, with a provision for each wording it gave,
    // and every court finding opens a ruling of the case law, or, without a case,
    // the ruling's PDF. The service lists the findings on the whole norm last.
    void reformasYPronunciamientos()
    {
        const NormativaDePrueba &datos = NormativaDePrueba::unica();
        int hallados = 0, sinCausa = 0, inconstitucionales = 0;
        bool masDeTres = false;
        for (const normativa_de_prueba::Norma &n : datos.normas()) {
            for (const normativa_de_prueba::Articulo &a : n.articulos)
                for (const auto &r : a.redacciones)
                    if (!r.reformadaPor.isEmpty()) {
                        const auto *ley = datos.norma(r.reformadaPor);
                        QVERIFY2(ley, qPrintable(r.reformadaPor));
                        const QString buscado = QStringLiteral("artículo %1 %2").arg(a.numero, escritura::de(n.m->nombre));
                        QVERIFY(std::any_of(ley->articulos.cbegin(), ley->articulos.cend(), [&](const auto &d) {
                            return d.epigrafe.contains(buscado);
                        }));
                    }
            // The norm gathers the findings on it and on its articles.
            const NormativaNorma norma = NormativaNorma::fromJson(leer(json_de_normativa::norma(n, false)));
            bool enteraAntes = false;
            for (const Pronunciamiento &p : norma.pronunciamientos()) {
                QVERIFY(!(enteraAntes && !p.normaEntera()));
                enteraAntes |= p.normaEntera();
                inconstitucionales += p.declara() == u"inconstitucionalidad";
                QVERIFY(p.documento()->startsWith(u"documentos/resoluciones/"));
                if (!p.causa()) {
                    QVERIFY(!p.actuacion());
                    ++sinCausa;
                    continue;
                }
                const auto *causa = compendio_de_prueba::CompendioDePrueba::unico().causa(*p.causa());
                QVERIFY(causa);
                const auto resolucion = compendio_de_prueba::CompendioDePrueba::unico().resolucion(*p.actuacion());
                QVERIFY(resolucion && resolucion->first == causa);
                QVERIFY(p.sentencia()->startsWith(causa->numero));
                ++hallados;
            }
            masDeTres |= norma.pronunciamientos().size() > 3 && norma.pronunciamientos().last().normaEntera();
        }
        QVERIFY(hallados >= 6);
        QCOMPARE(sinCausa, 1);
        QVERIFY(inconstitucionales > 0);
        QVERIFY(masDeTres);
    }

    // Each card of the Court's findings on a norm or an article opens a ruling of the
    // Court on it: its record cites that article of that norm, or, for a finding on the
    // whole norm, cites or names the norm. A finding known by its ruling alone opens
    // that ruling's document.
    void cadaHallazgoAbreUnaSentenciaSobreSuNorma()
    {
        qsizetype vistos = 0;
        QStringList ajenas;
        for (const normativa_de_prueba::Norma &n : NormativaDePrueba::unica().normas())
            for (const Json &hallazgo : leer(json_de_normativa::norma(n, false)).lista(u"Pronunciamientos")) {
                ++vistos;
                const Pronunciamiento p = Pronunciamiento::fromJson(hallazgo);
                const QString numero = hallazgo.texto(u"Articulo").value_or(QString());
                QVERIFY(p.normaEntera() == numero.isEmpty());
                const qint64 id = p.actuacion().value_or(p.documento()->section(u'/', -1).chopped(4).toLongLong());
                const auto hallada = compendio_de_prueba::CompendioDePrueba::unico().resolucion(id);
                QVERIFY2(hallada, qPrintable(*p.sentencia()));
                const ::Causa causa = ::Causa::fromJson(leer(json_del_compendio::causa(*hallada->first)));
                for (const ::Resolucion &r : causa.resoluciones())
                    if (r.idActuacion() == id && !(r.esConstitucional() && citaA(r, n.m->slug, numero, n.m->nombre)))
                        ajenas.append(QStringLiteral("%1 %2 «%3»: %4").arg(n.m->nombre, numero, *p.declaraRotulo(), *p.sentencia()));
            }
        QCOMPARE(vistos, material_del_compendio::controlesDeNormas().size());
        QVERIFY2(ajenas.isEmpty(), qPrintable(QStringLiteral("%1 de %2 abren otra cosa:\n").arg(ajenas.size()).arg(vistos) + ajenas.join(u'\n')));
    }

    // A lawyer looks an article up by its number first, written as they would write it:
    // every article of every norm is found by it, ahead of the articles that only hold
    // the number among their words.
    void unArticuloPorSuNumero_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("solo") << "%1";
        QTest::newRow("Art.") << "Art. %1";
        QTest::newRow("Art") << "Art %1";
        QTest::newRow("art") << "art %1";
        QTest::newRow("art. pegado") << "art.%1";
        QTest::newRow("Artículo") << "Artículo %1";
        QTest::newRow("Articulo") << "Articulo %1";
        QTest::newRow("ARTÍCULO.") << "ARTÍCULO. %1";
        QTest::newRow("Art. con .-") << "Art. %1.-";
    }

    void unArticuloPorSuNumero()
    {
        QFETCH(QString, forma);
        const NormativaDePrueba &datos = NormativaDePrueba::unica();
        int vistos = 0, porLaRuta = 0;
        QStringList fallos;
        for (const normativa_de_prueba::Norma &n : datos.normas())
            for (const normativa_de_prueba::Articulo &a : n.articulos) {
                if (!a.unidad.isEmpty())
                    continue;
                const QString pedido = forma.arg(a.numero);
                // Several articles may share a number ("(...)"): all of them, in order.
                const QList<const normativa_de_prueba::Articulo *> mismos = datos.articulos(n, a.numero);
                if (busqueda_de_normativa::porSuNumero(n, pedido) != mismos)
                    fallos.append(QStringLiteral("%1, «%2»").arg(n.m->slug, pedido));
                ++vistos;
                // And the search lists them first: every one numbered otherwise than by a
                // plain integer, and a sample of the others, in every norm.
                bool entero = false;
                a.numero.toInt(&entero);
                if (entero && a.posicion % 40 != 0)
                    continue;
                ++porLaRuta;
                const Articulado hallados = enLaNorma(n, pedido, int(mismos.size()));
                QList<qint64> ids, esperados;
                for (const ArticuloDelIndice &h : hallados.articulos())
                    ids.append(h.id());
                for (const normativa_de_prueba::Articulo *m : mismos)
                    esperados.append(m->id);
                if (ids != esperados)
                    fallos.append(QStringLiteral("%1, «%2» por la ruta").arg(n.m->slug, pedido));
            }
        QVERIFY2(fallos.isEmpty(), qPrintable(QStringLiteral("%1 fallos en %2 artículos: ").arg(fallos.size()).arg(vistos) + fallos.mid(0, 10).join(u'\n')));
        QVERIFY(vistos > 8000);
        QVERIFY(porLaRuta > 300);

        // The words follow the number: the code's art. 188 first, then the articles that
        // name it; an unnumbered article by the sign the norm numbers it with.
        const auto *trabajo = datos.norma(QStringLiteral("codigo-del-trabajo"));
        const Articulado art188 = enLaNorma(*trabajo, forma.arg(QStringLiteral("188")), 100);
        QCOMPARE(art188.articulos().first().comoSeCita(), QStringLiteral("Art. 188"));
        QVERIFY(!art188.articulos().first().fragmento());
        const Articulado sufijo = enLaNorma(*trabajo, forma.arg(QStringLiteral("195.3")), 100);
        QCOMPARE(sufijo.articulos().first().comoSeCita(), QStringLiteral("Art. 195.3"));
        const Articulado innumerados = enLaNorma(*datos.norma(QStringLiteral("ley-organica-de-regimen-tributario-interno")),
                                                 forma.arg(QStringLiteral("(...)")), 100);
        QVERIFY(innumerados.total() >= 2);
        QCOMPARE(innumerados.articulos()[0].comoSeCita(), QStringLiteral("Art. (...) a continuación del 37"));
        QCOMPARE(innumerados.articulos()[1].comoSeCita(), QStringLiteral("Art. (...) segundo a continuación del 37"));
    }

    // A hit's passage, and the start of its text, are plain words as a search's snippets
    // are: no mark-up, a table read out, every word whole.
    void pasajesLlanos()
    {
        const QRegularExpression marcado(QStringLiteral(R"(\*\*|\|---|\||```|_\(|(^|\n|…)\s*#+ |(^|\n|…)\s*- )"));
        int vistos = 0;
        QStringList fallos;
        for (const normativa_de_prueba::Norma &n : NormativaDePrueba::unica().normas())
            for (const char *palabra : {"de", "plazo", "meses", "tabla", "impuesto", "servicio", "derecho", "pago", "escala"}) {
                const Articulado hallados = enLaNorma(n, QString::fromUtf8(palabra), std::numeric_limits<int>::max());
                for (const ArticuloDelIndice &h : hallados.articulos()) {
                    const auto *a = NormativaDePrueba::unica().articulo(h.id());
                    const QSet<QString> suyas = palabrasDe(a->deHoy().texto);
                    for (const QString &pasaje : {h.fragmento().value_or(QString()), h.inicio().value_or(QString())}) {
                        ++vistos;
                        const QSet<QString> cortadas = palabrasDe(pasaje) - suyas;
                        if (pasaje.contains(marcado) || !cortadas.isEmpty())
                            fallos.append(QStringLiteral("%1 de %2: «%3» %4")
                                              .arg(a->comoSeCita(), n.m->slug, pasaje, QStringList(cortadas.cbegin(), cortadas.cend()).join(u' ')));
                    }
                }
            }
        QVERIFY2(fallos.isEmpty(), qPrintable(QStringLiteral("%1 de %2 pasajes:\n").arg(fallos.size()).arg(vistos) + fallos.mid(0, 10).join(u'\n')));
        QVERIFY(vistos > 1000);

        // A table's row reads as a reader would say it.
        const Articulado escala = enLaNorma(*NormativaDePrueba::unica().norma(QStringLiteral("codigo-del-trabajo")),
                                            QStringLiteral("hasta tres años"), 100);
        QCOMPARE(escala.articulos().first().comoSeCita(), QStringLiteral("Art. 188"));
        QVERIFY2(escala.articulos().first().fragmento()->contains(QStringLiteral("Hasta tres años: tres meses de remuneración.")),
                 qPrintable(*escala.articulos().first().fragmento()));
    }

    void consultas()
    {
        const NormativaDePrueba &datos = NormativaDePrueba::unica();
        QVERIFY(datos.consultas().size() >= 40);
        for (const normativa_de_prueba::Consulta &c : datos.consultas()) {
            const ConsultaFicha f = ConsultaFicha::fromJson(leer(json_de_normativa::consulta(c)));
            QCOMPARE(f.fila().consulta(), c.id);
            QCOMPARE(f.fila().normas().size(), c.citadas.size());
            const auto *n = datos.norma(*f.norma());
            QVERIFY2(n && !datos.articulos(*n, *f.articulo()).isEmpty(), qPrintable(*f.norma() + u' ' + *f.articulo()));
            QVERIFY(!f.pregunta()->contains(u'{'));
        }
        // The year facet counts every consultation once; pages go through them all.
        const ConsultasResultado todas = ConsultasResultado::fromJson(leer(busqueda_de_normativa::consultas(Json::decode("{}"))));
        qint64 porAnio = 0;
        for (const OpcionContada &o : todas.anios())
            porAnio += o.cuantas;
        QCOMPARE(porAnio, todas.total());
        QCOMPARE(todas.siguiente(), 30);
        const ConsultasResultado ultima = ConsultasResultado::fromJson(
            leer(busqueda_de_normativa::consultas(Json::decode(R"({"Desde":30,"Tope":100})"))));
        QCOMPARE(30 + ultima.filas().size(), todas.total());
        QCOMPARE(ultima.siguiente(), std::nullopt);
    }

    void busquedaDeNormas()
    {
        auto buscar = [](const char *cuerpo) { return NormativaResultado::fromJson(leer(busqueda_de_normativa::normas(Json::decode(cuerpo)))); };
        const NormativaResultado todas = buscar("{}");
        QVERIFY(todas.total() >= 12);
        // Each division runs over at least three pages, offers several subjects, kinds
        // and states to choose from, and holds scanned texts.
        for (const char *division : {"normas", "tratados", "resoluciones"}) {
            const NormativaResultado d = buscar(QStringLiteral(R"({"Division":"%1"})").arg(division).toUtf8().constData());
            QVERIFY2(d.total() > 60, division);
            QVERIFY2(d.materia().size() > 1 && d.tipo().size() > 1 && d.estado().size() > 1, division);
            QVERIFY2(buscar(QStringLiteral(R"({"Division":"%1","DeEscaneo":true})").arg(division).toUtf8().constData()).total() > 0, division);
        }
        const NormativaResultado derogadas = buscar(R"({"Estado":["derogada"]})");
        QVERIFY(derogadas.total() > 1);
        for (const NormativaFila &f : derogadas.filas())
            QVERIFY(f.estado()->noRige());
        // Facets count what the text finds, whatever the other filters say.
        qint64 porMateria = 0;
        for (const NormativaFaceta &f : derogadas.materia())
            porMateria += f.cuantas();
        QCOMPARE(porMateria, todas.total());
        const NormativaResultado robo = buscar(R"({"Texto":"robo violencia"})");
        QCOMPARE(robo.filas().first().norma(), QStringLiteral("codigo-organico-integral-penal"));
        QVERIFY(robo.totalArticulos() >= 1);
        for (const OpcionDeFiltro &e : todas.entidades())
            QCOMPARE(buscar(QStringLiteral(R"({"Entidad":"%1"})").arg(e.valor).toUtf8().constData()).total() > 0, true);
    }
};

QTEST_GUILESS_MAIN(PruebaDatosDeNormativa)
#include "prueba_datos_de_normativa.moc"
