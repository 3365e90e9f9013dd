#include "servicio/guiones_del_chat.h"

#include "app_services/common/json.h"

#include <QFile>

namespace {

// There are six pieces of about 40 characters per batch, so a batch carries roughly 240 characters
// of answer.
constexpr int kTrozosPorLote = 6;
constexpr int kLargoDelTrozo = 40;

QString leerRecurso(const QString &nombre)
{
    QFile f(QStringLiteral(":/servicio/chat/") + nombre);
    // A missing resource stops the process, because no script can be served without it.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Falta el recurso del chat de prueba: %s", qPrintable(nombre));
    return QString::fromUtf8(f.readAll());
}

QString sinTildes(const QString &texto)
{
    QString r;
    // NFD splits an accented letter into its base letter and a combining mark, and the mark is
    // dropped, so "Ejecución" becomes "ejecucion".
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toLower();
    return r;
}

QStringList textos(const QList<JsonValor> &valores)
{
    QStringList r;
    // A value that is not text becomes an empty string, so positions in the list are kept.
    for (const JsonValor &v : valores)
        r.append(v.texto().value_or(QString()));
    return r;
}

// The verified citations with every place where they stand in the answer; none for
// a script that lists none, whose citations the app then finds by their pattern.
std::optional<QString> enlacesCon(const QString &respuesta, const Json &guion)
{
    // A script whose enlaces member is null gets nullopt. A script with an empty list still gets
    // an object, one with no links.
    if (guion[u"enlaces"].esNulo())
        return std::nullopt;
    QList<ValorJson> enlaces;
    for (const Json &e : guion.lista(u"enlaces")) {
        ObjetoJson enlace;
        // Every member of the link is copied as it is, and then its positions are added.
        for (const QString &k : e.claves())
            enlace.poner(k, ValorJson::de(e.exacto(k)));
        const QString cita = e.texto(u"cita").value_or(QString());
        QList<ValorJson> posiciones;
        // Each search resumes after the end of the last match, so overlapping occurrences are not
        // counted. Searching for "aa" in "aaa" gives only the span from 0 to 2.
        for (qsizetype i = respuesta.indexOf(cita); i >= 0; i = respuesta.indexOf(cita, i + cita.size()))
            posiciones.append(ObjetoJson {{"inicio", qint64(i)}, {"fin", qint64(i + cita.size())}});
        enlace.poner(QStringLiteral("posiciones"), posiciones);
        enlaces.append(enlace);
    }
    // The result serialises both the links and the script's labels.
    return QString::fromUtf8(ObjetoJson {{"enlaces", enlaces}, {"rotulos", ValorJson::de(guion[u"rotulos"])}}
                                 .serializar());
}

GuionDelChat leer(const Json &g)
{
    GuionDelChat r;
    r.clave = g.texto(u"clave").value_or(QString());
    r.palabras = textos(g[u"palabras"].lista().value_or(QList<JsonValor>()));
    r.pregunta = g.texto(u"pregunta").value_or(QString());
    r.titulo = g.texto(u"titulo").value_or(QString());
    r.pasos = textos(g[u"pasos"].lista().value_or(QList<JsonValor>()));
    r.esperas = int(g.entero(u"esperas").value_or(0));
    r.error = g.texto(u"error").value_or(QString());
    r.retirado = g.texto(u"retirado").value_or(QString());
    r.pasosTrasRetirar = textos(g[u"pasosTrasRetirar"].lista().value_or(QList<JsonValor>()));
    r.cortes = int(g.entero(u"cortes").value_or(0));
    // A refusal returns early: the script then has no answer text, readings, links, report or
    // seed, and its .md resource is never read.
    if (const auto rechazo = g.objeto(u"rechazo")) {
        r.rechazo = GuionDelChat::Rechazo {int(rechazo->entero(u"estado").value_or(0)),
                                           rechazo->texto(u"mensaje").value_or(QString())};
        return r; // a refusal writes no answer
    }
    // The answer is read from the <clave>.md resource, next to guiones.json.
    r.respuesta = leerRecurso(r.clave + QStringLiteral(".md"));
    for (const Json &l : g.lista(u"lecturas"))
        r.lecturas.append({l.texto(u"Tipo").value_or(QString()),
                           QString::fromUtf8(ValorJson::de(l[u"Contenido"]).serializar())});
    r.enlaces = enlacesCon(r.respuesta, g);
    if (const auto informe = g.objeto(u"informe")) {
        r.informe = QString::fromUtf8(ValorJson::de(informe->comoValor()).serializar());
        r.asuntoDelInforme = informe->texto(u"asunto").value_or(QString());
    }
    if (const auto s = g.objeto(u"semilla"))
        r.semilla = GuionDelChat::Semilla {int(s->entero(u"horas").value_or(0)), s->logico(u"fijada"),
                                           s->logico(u"sinLeer")};
    return r;
}

// The text cut into pieces of about kLargoDelTrozo characters, each ending after a space.
QStringList trozos(const QString &texto)
{
    QStringList r;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        // A piece ends after the first space found 40 or more characters past its start, so no
        // word is split. For a 100-character text with spaces at 45 and 90, the pieces are 0–45,
        // 46–90 and 91–99. Text with no space beyond that point becomes one final piece.
        qsizetype fin = texto.indexOf(u' ', inicio + kLargoDelTrozo);
        fin = fin < 0 ? texto.size() : fin + 1;
        r.append(texto.mid(inicio, fin - inicio));
        inicio = fin;
    }
    return r;
}

void escribir(QList<QList<EventoDelGuion>> &lotes, const QString &texto)
{
    const QStringList piezas = trozos(texto);
    // Pieces are grouped six at a time, so 14 pieces give batches of 6, 6 and 2. An empty text
    // adds no batch.
    for (qsizetype i = 0; i < piezas.size(); i += kTrozosPorLote) {
        QList<EventoDelGuion> lote;
        for (qsizetype j = i; j < qMin(i + kTrozosPorLote, piezas.size()); ++j)
            lote.append({QStringLiteral("texto"), piezas[j]});
        lotes.append(lote);
    }
}

} // namespace

const QList<GuionDelChat> &GuionDelChat::todos()
{
    // The list is parsed on the first call and kept for the life of the process; later calls
    // return the same list.
    static const QList<GuionDelChat> guiones = [] {
        QList<GuionDelChat> r;
        const auto lista = JsonValor::leer(leerRecurso(QStringLiteral("guiones.json")).toUtf8()).lista();
        for (const JsonValor &g : *lista)
            r.append(leer(*g.objeto()));
        return r;
    }();
    return guiones;
}

const GuionDelChat &GuionDelChat::para(const QString &pregunta)
{
    // The question is lowered and stripped of accents, and each script word is matched as a
    // substring, so script words must be stored in that same form. Scripts are tried in file
    // order, and the first match wins.
    const QString buscada = sinTildes(pregunta);
    for (const GuionDelChat &g : todos())
        for (const QString &palabra : g.palabras)
            if (buscada.contains(palabra))
                return g;
    // The last script in the file is the fallback, so the list must not be empty.
    return todos().last();
}

QList<QList<EventoDelGuion>> GuionDelChat::lotes() const
{
    const QString paso = QStringLiteral("paso");
    QList<QList<EventoDelGuion>> r;
    // Every turn opens with a batch that holds a single espera event.
    r.append({{QStringLiteral("espera"), std::nullopt}});
    for (int i = 0; i < esperas; ++i)
        r.append(QList<EventoDelGuion>()); // still queued: nothing to tell
    for (qsizetype i = 0; i < pasos.size(); ++i) {
        QList<EventoDelGuion> lote;
        if (i == 0)
            lote.append({QStringLiteral("atiende"), std::nullopt});
        lote.append({paso, pasos[i]});
        r.append(lote);
    }
    // A withdrawn paragraph is written as text, and then a limpiar event clears it before the
    // later steps and the answer.
    if (!retirado.isEmpty()) {
        escribir(r, retirado);
        r.append({{QStringLiteral("limpiar"), std::nullopt}});
        for (const QString &p : pasosTrasRetirar)
            r.append({{paso, p}});
    }
    // The answer always comes after the steps. The turn ends with fin, or with an error event
    // carrying the message when the script sets one.
    escribir(r, respuesta);
    if (error.isEmpty())
        r.append({{QStringLiteral("fin"), std::nullopt}});
    else
        r.append({{QStringLiteral("error"), error}});
    return r;
}
