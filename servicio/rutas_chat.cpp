/*
 * Registers the legal assistant's routes, all needing a client and a session, over one
 * ChatDePrueba created with the service as its parent and captured by every handler. The
 * conversation id is read from path segment 3 and the turn id from segment 5, and the user always
 * comes from the request's session. Turn events are answered later through a responder, while
 * every other route replies at once. The answer's PDF report is built from the turn's mark-up the
 * first time it is asked for and kept on the turn.
 */
#include "servicio/rutas.h"

#include "servicio/chat_de_prueba.h"
#include "servicio/pdf_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QRegularExpression>

// The legal assistant: conversations, questions, the events of a turn, stopping,
// consent, reports and the answer's PDF report.
namespace rutas {

namespace {

const QString kConversaciones = QStringLiteral("/api/chat/conversaciones");
// With the path split as api, chat, conversaciones, id, turnos, id, the handlers find the
// conversation id at segment 3 and the turn id at segment 5.
const QString kTurno = kConversaciones + QStringLiteral("/{}/turnos/{}");
// The limit is checked after the title's whitespace has been simplified.
constexpr qsizetype kLargoMaximoDelTitulo = 200;

Respuesta noExiste()
{
    return Respuesta::conError(QStringLiteral("La conversación no existe."), 404);
}

// Gives none for text that is not an integer, for an empty segment and for a number out of range.
std::optional<qint64> idDe(const QString &segmento)
{
    bool ok = false;
    const qint64 id = segmento.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QString usuarioDe(const ServicioDePrueba &s, const Peticion &p)
{
    return s.sesionDe(p)->usuario; // the route's access check made sure there is one
}

ChatDePrueba::Turno *turnoDe(ServicioDePrueba &s, ChatDePrueba &chat, const Peticion &p)
{
    // A missing segment reads as empty text, which becomes none and so yields no turn.
    const auto c = idDe(p.segmentos.value(3)), t = idDe(p.segmentos.value(5));
    return c && t ? chat.turno(usuarioDe(s, p), *c, *t) : nullptr;
}

// The answer's mark-up as the parts of a PDF, one per heading, in plain text:
// marks dropped, list items and table rows as paragraphs of their own.
QList<pdf_de_prueba::Apartado> apartadosDe(const QString &respuesta)
{
    static const QRegularExpression kTitulo(QStringLiteral("^#{1,6}\\s+"));
    // Matches table separator rows such as "|---|:--:|", which carry no text.
    static const QRegularExpression kRaya(QStringLiteral("^\\|?[\\s:|-]+$"));
    static const QRegularExpression kVineta(QStringLiteral("^[-*]\\s+"));
    // Removes "**", a single "*" or "_" at the edge of a word, and a leading quote mark ">".
    static const QRegularExpression kMarcas(QStringLiteral("\\*\\*|(?<!\\w)[*_]|[*_](?!\\w)|^>\\s?"));
    QList<pdf_de_prueba::Apartado> apartados;
    QString parrafo;
    auto cerrar = [&] {
        // Text that comes before the first heading has no part to go into, so it is dropped.
        if (!parrafo.isEmpty() && !apartados.isEmpty())
            apartados.last().parrafos.append(parrafo);
        parrafo.clear();
    };
    for (QString linea : respuesta.split(u'\n')) {
        linea = linea.trimmed();
        if (linea.contains(kTitulo)) {
            cerrar();
            // A heading opens a new part, and its "#" prefix and bold marks are removed from the
            // part's title.
            apartados.append({linea.remove(kTitulo).remove(QStringLiteral("**")), {}});
        } else if (linea.isEmpty() || (linea.startsWith(u'|') && linea.contains(kRaya))) {
            cerrar();
        } else if (linea.startsWith(u'|')) {
            cerrar();
            // Drops the outer pipes, so "| a | **b** |" gives the cells "a" and "b" and the
            // paragraph "a · b".
            QStringList celdas = linea.mid(1, linea.size() - 2).split(u'|');
            for (QString &celda : celdas)
                celda = celda.remove(kMarcas).trimmed();
            parrafo = celdas.join(QStringLiteral(" · "));
            cerrar();
        } else if (linea.contains(kVineta) || linea.front().isDigit()) {
            cerrar();
            parrafo = linea.replace(kVineta, QStringLiteral("• ")).remove(kMarcas).simplified();
            cerrar();
        } else {
            // Any other line joins the running paragraph with a single space.
            parrafo += (parrafo.isEmpty() ? QString() : QStringLiteral(" ")) + linea.remove(kMarcas);
        }
    }
    // Flushes the paragraph that is still open at the end of the text.
    cerrar();
    return apartados;
}

// The report as the service makes it: one page for each part of the answer.
Respuesta pdfDelInforme(ChatDePrueba::Turno &t, bool conCuerpo)
{
    const QString asunto = t.guion->asuntoDelInforme;
    // The PDF is built only once per turn, with one page for each part, and later GET or HEAD
    // requests reuse the stored bytes and page count.
    if (t.pdf.isEmpty()) {
        const auto apartados = apartadosDe(t.respuesta);
        t.paginasDelPdf = int(apartados.size());
        t.pdf = pdf_de_prueba::escribir(QStringLiteral("Informe · ") + asunto, apartados, t.paginasDelPdf);
    }
    return Respuesta {200,
                      {{"Content-Type", "application/pdf"},
                       {"Content-Disposition", "inline; filename=\"Informe - " + asunto.toUtf8() + ".pdf\""},
                       {"x-kab-paginas", QByteArray::number(t.paginasDelPdf)}},
                      conCuerpo ? t.pdf : QByteArray()};
}

} // namespace

void chat(ServicioDePrueba &s)
{
    auto *chat = new ChatDePrueba(&s);
    const Acceso acceso = Acceso::clienteYSesion;

    s.ruta("GET", kConversaciones, acceso, [&s, chat](const Peticion &p) {
        QList<ValorJson> filas;
        for (const ChatDePrueba::Conversacion *c : chat->conversacionesDe(usuarioDe(s, p)))
            filas.append(chat->filaJson(*c));
        return Respuesta::sobre(filas);
    });

    s.ruta("GET", kConversaciones + QStringLiteral("/{}"), acceso, [&s, chat](const Peticion &p) {
        const auto id = idDe(p.segmentos.value(3));
        ChatDePrueba::Conversacion *c = id ? chat->conversacion(usuarioDe(s, p), *id) : nullptr;
        if (!c)
            return noExiste();
        // Opening a conversation marks it as read.
        c->sinLeer = false;
        return Respuesta::sobre(chat->comoJson(*c));
    });

    s.ruta("PATCH", kConversaciones + QStringLiteral("/{}"), acceso, [&s, chat](const Peticion &p) {
        const auto id = idDe(p.segmentos.value(3));
        ChatDePrueba::Conversacion *c = id ? chat->conversacion(usuarioDe(s, p), *id) : nullptr;
        if (!c)
            return noExiste();
        const Json cuerpo = p.cuerpoJson();
        // Only the fields present in the body change; the title must still be 1 to 200 characters
        // once its whitespace is simplified.
        if (const auto titulo = cuerpo.texto(u"Titulo")) {
            const QString limpio = titulo->simplified();
            if (limpio.isEmpty() || limpio.size() > kLargoMaximoDelTitulo)
                return Respuesta::conError(QStringLiteral("El título debe tener entre 1 y 200 caracteres."), 400);
            c->titulo = limpio;
        }
        // Fijada is changed only when the key is present and not null.
        if (!cuerpo[u"Fijada"].esNulo())
            c->fijada = cuerpo.logico(u"Fijada");
        return Respuesta::sobre(chat->filaJson(*c));
    });

    s.ruta("DELETE", kConversaciones + QStringLiteral("/{}"), acceso, [&s, chat](const Peticion &p) {
        const auto id = idDe(p.segmentos.value(3));
        // Existence is checked first, so an unknown id gets 404 and nothing is deleted.
        if (!id || !chat->conversacion(usuarioDe(s, p), *id))
            return noExiste();
        chat->borrar(usuarioDe(s, p), *id);
        return Respuesta::sobre(true);
    });

    s.ruta("POST", QStringLiteral("/api/chat/consultas"), acceso, [&s, chat](const Peticion &p) {
        const QString usuario = usuarioDe(s, p);
        const Json cuerpo = p.cuerpoJson();
        const QString pregunta = cuerpo.texto(u"Pregunta").value_or(QString()).trimmed();
        // The checks run in this order: consent (403), an empty question (400), an unknown
        // conversation (404), a turn still running (409), and finally a rejection from the script
        // for that question.
        if (!chat->permiso(usuario))
            return Respuesta::conError(
                QStringLiteral("Para usar el chat, acepta antes el uso de inteligencia artificial en tus consultas."),
                403);
        if (pregunta.isEmpty())
            return Respuesta::conError(QStringLiteral("Escribe una pregunta."), 400);
        ChatDePrueba::Conversacion *c = nullptr;
        // Without IdConversacion, `c` stays null and the question is asked with no existing
        // conversation.
        if (const auto id = cuerpo.entero(u"IdConversacion")) {
            c = chat->conversacion(usuario, *id);
            if (!c)
                return noExiste();
            for (qint64 t : c->turnos)
                if (chat->turno(t).enCurso())
                    return Respuesta::conError(QStringLiteral("Quira todavía está respondiendo en esta conversación."),
                                               409);
        }
        // The script chosen by the question's text may refuse it, and its message and status are
        // passed through unchanged.
        if (const auto &rechazo = GuionDelChat::para(pregunta).rechazo)
            return Respuesta::conError(rechazo->mensaje, rechazo->estado);
        const auto [idConversacion, idTurno] = chat->preguntar(usuario, c, pregunta);
        return Respuesta::sobre(ObjetoJson {{"IdConversacion", idConversacion}, {"IdConversacionTurno", idTurno}});
    });

    s.rutaDiferida("GET", kTurno + QStringLiteral("/eventos"), acceso,
                   [&s, chat](const Peticion &p, Responder responder) {
                       ChatDePrueba::Turno *t = turnoDe(s, *chat, p);
                       if (!t)
                           return responder(noExiste());
                       // A missing or non-numeric "desde" reads as 0.
                       chat->eventos(*t, idDe(p.parametro(QStringLiteral("desde")).value_or(QString())).value_or(0),
                                     responder);
                   });

    s.ruta("POST", kTurno + QStringLiteral("/detener"), acceso, [&s, chat](const Peticion &p) {
        ChatDePrueba::Turno *t = turnoDe(s, *chat, p);
        if (!t)
            return noExiste();
        if (!chat->detener(*t))
            return Respuesta::conError(QStringLiteral("La respuesta ya había terminado."), 409);
        return Respuesta::sobre(true);
    });

    s.ruta("POST", kTurno + QStringLiteral("/reporte"), acceso, [&s, chat](const Peticion &p) {
        ChatDePrueba::Turno *t = turnoDe(s, *chat, p);
        if (!t)
            return noExiste();
        const QString motivo = p.cuerpoJson().texto(u"Motivo").value_or(QString());
        // Only these three reasons are accepted; any other reason, or none, gives 400.
        if (!QStringList {"ofensiva", "incorrecta", "otro"}.contains(motivo))
            return Respuesta::conError(QStringLiteral("Elige un motivo."), 400);
        // A second report changes nothing and gets 409 with an information message and no data.
        if (t->reportado)
            return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("Ya reportaste esta respuesta."),
                                                          MessageType::information)},
                                    409);
        t->reportado = true;
        return Respuesta::sobre(true, {Message(QStringLiteral("Gracias, lo revisaremos."), MessageType::success)});
    });

    // GET and HEAD share one handler, each capturing its own method by value.
    for (const QByteArray metodo : {"GET", "HEAD"}) {
        s.ruta(metodo, kTurno + QStringLiteral("/informe"), acceso, [&s, chat, metodo](const Peticion &p) {
            ChatDePrueba::Turno *t = turnoDe(s, *chat, p);
            // Only a finished turn ("LISTO") whose script has a report gets one.
            if (!t || t->estado != u"LISTO" || !t->guion->informe)
                return Respuesta::conError(QStringLiteral("Esta respuesta no tiene informe."), 404);
            return pdfDelInforme(*t, metodo == "GET");
        });
    }

    s.ruta("GET", QStringLiteral("/api/chat/permiso"), acceso, [&s, chat](const Peticion &p) {
        return Respuesta::sobre(ObjetoJson {{"Acepta", chat->permiso(usuarioDe(s, p))}});
    });

    s.ruta("POST", QStringLiteral("/api/chat/permiso"), acceso, [&s, chat](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        // The value must be a JSON boolean, so a missing key or any other type gives 400.
        if (cuerpo[u"Acepta"].tipo() != JsonValor::Tipo::Logico)
            return Respuesta::conError(QStringLiteral("Falta la respuesta al permiso."), 400);
        chat->setPermiso(usuarioDe(s, p), cuerpo.logico(u"Acepta"));
        // The reply reads the stored consent back instead of echoing the request.
        return Respuesta::sobre(ObjetoJson {{"Acepta", chat->permiso(usuarioDe(s, p))}});
    });
}

} // namespace rutas
