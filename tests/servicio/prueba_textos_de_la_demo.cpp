// Every text the stand-in serves reads as a lawyer writes it: the case law's records,
// rows and court files, the legislation's norms, articles and consultations, the
// assistant's answers, and the PDFs written from the same texts.
#include "app_services/common/json.h"
#include "servicio/busqueda_de_causas.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/documentos_de_normativa.h"
#include "servicio/documentos_del_compendio.h"
#include "servicio/guiones_del_chat.h"
#include "servicio/json_de_normativa.h"
#include "servicio/json_del_compendio.h"
#include "servicio/normativa_de_prueba.h"
#include "servicio/radar_de_prueba.h"
#include "tests/comun/paginas_del_pdf.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using compendio_de_prueba::CompendioDePrueba;
using normativa_de_prueba::NormativaDePrueba;

namespace {

// What a lawyer would not write in a text, or empty: the article "del" before a norm
// whose name is feminine, a full stop after an abbreviation's own, and a sentence said
// twice in a row.
QString tropiezo(const QString &texto)
{
    // Catches only these capitalised feminine nouns after «del»; \b keeps longer words such as
    // «Leyes» from matching.
    static const QRegularExpression del(
        QStringLiteral("\\bdel (Constitución|Ley|Resolución|Convención|Ordenanza|Declaración|Decisión)\\b"));
    // Matches exactly two full stops: the look-behind and look-ahead skip a three-dot ellipsis, so
    // «Art..» matches and «...» does not.
    static const QRegularExpression dosPuntos(QStringLiteral("(?<!\\.)\\.\\.(?!\\.)"));
    // Splits on whitespace after sentence-ending punctuation. The look-behind keeps the
    // punctuation with the sentence before, and cierre then strips it, so two sentences that
    // differ only in their final mark compare equal.
    static const QRegularExpression finDeFrase(QStringLiteral("(?<=[.!?])\\s+"));
    static const QRegularExpression cierre(QStringLiteral("[.!?]+$"));
    // simplified turns every run of whitespace, including line breaks from PDF pages, into one
    // space, so the patterns and the excerpt work on a single line.
    const QString llano = texto.simplified();
    // Checks run in a fixed order (feminine «del», repeated sentence, double stop), and only the
    // first fault found is reported.
    if (const QRegularExpressionMatch m = del.match(llano); m.hasMatch())
        return QStringLiteral("«%1»").arg(m.captured());
    QStringList frases = llano.split(finDeFrase, Qt::SkipEmptyParts);
    for (QString &frase : frases)
        frase.remove(cierre);
    // Only consecutive sentences longer than 12 characters count as repeats; «Se acepta. Se
    // acepta.» becomes two copies of «Se acepta», 9 characters each, and is not flagged.
    for (qsizetype i = 1; i < frases.size(); ++i)
        if (frases[i].size() > 12 && frases[i] == frases[i - 1])
            return QStringLiteral("«%1» dos veces").arg(frases[i]);
    // The excerpt is up to 30 characters starting 30 before the match, clamped at 0; for a match
    // at position 10 the start is max(0, -20) = 0, giving characters 0 to 29.
    if (const QRegularExpressionMatch m = dosPuntos.match(llano); m.hasMatch())
        return QStringLiteral("«..» tras «%1»").arg(llano.mid(std::max<qsizetype>(0, m.capturedStart() - 30), 30));
    return {};
}

// Every text of a JSON value, keys aside.
void textosDe(const JsonValor &v, const std::function<void(const QString &)> &cada)
{
    // Recurses through lists and objects and passes only text values to cada; numbers, booleans
    // and null fall into default, and object keys are never passed on.
    switch (v.tipo()) {
    case JsonValor::Tipo::Texto:
        cada(*v.texto());
        break;
    case JsonValor::Tipo::Lista:
        // The list is copied into a local in the range-for initializer so the loop does not run
        // over a temporary that would be destroyed before the loop body; the object case does the
        // same.
        for (const QList<JsonValor> lista = *v.lista(); const JsonValor &x : lista)
            textosDe(x, cada);
        break;
    case JsonValor::Tipo::Objeto:
        for (const Json o = *v.objeto(); const QString &clave : o.claves())
            textosDe(o[clave], cada);
        break;
    default:
        break;
    }
}

} // namespace

// Collects every fault from every source before failing, so one run reports how many texts fail,
// not just the first.
class PruebaTextosDeLaDemo : public QObject
{
    Q_OBJECT

    QStringList tropiezos_;
    // Counts the texts checked, so a source that produces nothing cannot pass unnoticed;
    // cadaTextoServido requires more than 10000.
    int vistos_ = 0;

    // Serialises the value and parses it back, so the texts checked are the ones a client receives
    // after encoding; each fault is tagged with donde to locate it.
    void revisar(const ValorJson &v, const QString &donde)
    {
        const QByteArray escrito = v.serializar();
        textosDe(JsonValor::leer(escrito), [&](const QString &t) {
            ++vistos_;
            if (const QString falta = tropiezo(t); !falta.isEmpty())
                tropiezos_.append(QStringLiteral("%1: %2").arg(donde, falta));
        });
    }

private slots:
    // Each text of every reply the stand-in's data makes, one table of sources.
    void cadaTextoServido()
    {
        RadarDePrueba radar;
        for (const compendio_de_prueba::Causa &c : CompendioDePrueba::unico().causas()) {
            const ValorJson registro = json_del_compendio::causa(c);
            revisar(registro, c.numero);
            // A Court's ruling reads its decision and then the reading's resolution in one
            // paragraph.
            for (const Json &r : Json::decode(registro.serializar()).lista(u"Resoluciones"))
                if (r.texto(u"Etapa") == u"constitucional")
                    revisar(ValorJson(r.texto(u"DecisionDeLaCorte").value_or(QString()) + QStringLiteral(". ")
                                      + r.objeto(u"Lectura")->texto(u"Resolucion").value_or(QString())),
                            c.numero + QStringLiteral(" (resolución)"));
            // The row form, given nullptr as its second argument.
            revisar(json_del_compendio::fila(c, nullptr), c.numero + QStringLiteral(" (fila)"));
            for (const compendio_de_prueba::Resolucion &r : c.resoluciones)
                revisar(json_del_compendio::ficha(c, r), c.numero + QStringLiteral(" (ficha)"));
            // All four axes are checked for every case.
            for (const QString eje : {"todo", "argumentos", "criterio", "jurisprudencia"})
                revisar(busqueda_de_causas::similares(c, eje, 30), c.numero + QStringLiteral(" (similares)"));
            revisar(radar.ficha({.idJuicio = c.numero}), c.numero + QStringLiteral(" (expediente)"));
        }
        for (const normativa_de_prueba::Norma &n : NormativaDePrueba::unica().normas()) {
            revisar(json_de_normativa::norma(n, true), n.m->slug);
            revisar(json_de_normativa::articulado(n, 0, int(n.articulos.size())), n.m->slug + QStringLiteral(" (articulado)"));
            // Timelines are checked only for articles with declarations, more than one wording or
            // a non-empty unit.
            for (const normativa_de_prueba::Articulo &a : n.articulos)
                if (!a.declaraciones.isEmpty() || a.redacciones.size() > 1 || !a.unidad.isEmpty())
                    revisar(json_de_normativa::lineaDeTiempo(a, std::nullopt), n.m->slug + u' ' + a.numero);
        }
        for (const normativa_de_prueba::Consulta &c : NormativaDePrueba::unica().consultas())
            revisar(json_de_normativa::consulta(c), c.oficio);
        for (const GuionDelChat &g : GuionDelChat::todos()) {
            revisar(ValorJson(g.respuesta), QStringLiteral("el asistente, ") + g.clave);
            for (const auto &[tipo, contenido] : g.lecturas)
                revisar(ValorJson::de(JsonValor::leer(contenido.toUtf8())), QStringLiteral("el asistente, ") + g.clave);
        }
        QVERIFY(vistos_ > 10000);
        // The message gives the number of faults and at most the first 15, so output stays short
        // when many texts share one fault.
        QVERIFY2(tropiezos_.isEmpty(), qPrintable(QStringLiteral("%1 de %2 textos, entre ellos:\n").arg(tropiezos_.size()).arg(vistos_)
                                                  + tropiezos_.mid(0, 15).join(u'\n')));
    }

    // The PDFs say what the records say: a ruling on a company's case, one citing the
    // Constitution, a ruling of the Constitutional Court, and a gazette with the
    // provisions of a reforming law.
    void cadaPdf_data()
    {
        QTest::addColumn<QString>("texto");
        const QList<compendio_de_prueba::Causa> &causas = CompendioDePrueba::unico().causas();
        // Finds the first case that has at least one resolution and meets es, and renders the PDF
        // of its last resolution as page texts joined by newlines. If none matches, the row holds
        // an empty string, which cadaPdf rejects.
        auto primera = [&](const std::function<bool(const compendio_de_prueba::Causa &)> &es) {
            const auto c = std::find_if(causas.cbegin(), causas.cend(), [&](const auto &x) { return !x.resoluciones.isEmpty() && es(x); });
            return c == causas.cend() ? QString() : paginasDelPdf(documentos_del_compendio::resolucion(*c, c->resoluciones.last())).join(u'\n');
        };
        // A party name that ends in a full stop, such as a company abbreviation, checks that the
        // sentence carrying it does not gain a second stop.
        QTest::newRow("sociedad anónima") << primera([](const auto &c) { return c.actor.endsWith(u'.') || c.demandado.endsWith(u'.'); });
        QTest::newRow("la Constitución") << primera([](const auto &c) {
            return std::any_of(c.guion->fundamento.cbegin(), c.guion->fundamento.cend(),
                               [](const auto &p) { return p.norma.slug == u"constitucion"; });
        });
        QTest::newRow("la Corte Constitucional") << primera([](const auto &c) { return c.resoluciones.last().etapa == u"constitucional"; });
        // Dereferenced without a check, so this norm must exist in the data. The gazette is the
        // publication attached to the deHoy wording of its last article.
        const normativa_de_prueba::Norma &ley = *NormativaDePrueba::unica().norma(QStringLiteral("ley-organica-para-la-justicia-laboral"));
        const normativa_de_prueba::Publicacion &p = ley.articulos.last().deHoy().publicacion;
        QTest::newRow("una ley reformatoria") << paginasDelPdf(*documentos_de_normativa::registro(p.registro, p.fecha.toString(Qt::ISODate))).join(u'\n');
    }
    void cadaPdf()
    {
        QFETCH(QString, texto);
        // An empty text would pass tropiezo trivially, so it fails here first.
        QVERIFY(!texto.isEmpty());
        QVERIFY2(tropiezo(texto).isEmpty(), qPrintable(tropiezo(texto)));
    }
};

QTEST_MAIN(PruebaTextosDeLaDemo)
#include "prueba_textos_de_la_demo.moc"
