/*
 * Reads the events of a poll. The body bytes are decoded by the charset of the Content-Type and
 * split into lines, and each "data: " line is parsed as a JSON object into one event. Decoding
 * raises on bad bytes for UTF-8 and US-ASCII, while a bad line is only skipped.
 */
#include "app_quira/proxy/chat/chat_evento.h"

#include "app_services/common/fallas.h"
#include "app_services/common/fecha_iso.h"

#include <QStringDecoder>

namespace {

enum class Juego { utf8, latin1, ascii };

// Charset names as the IANA registers them, aliases included.
std::optional<Juego> juegoLlamado(QByteArray nombre)
{
    // Quotes are stripped after trimming and lower-casing, so ` "UTF-8"` matches; a lone quote is
    // kept and then matches nothing.
    nombre = nombre.trimmed().toLower();
    if (nombre.size() >= 2 && nombre.startsWith('"') && nombre.endsWith('"'))
        nombre = nombre.mid(1, nombre.size() - 2);
    static const QList<QByteArray> utf8 {"utf-8", "utf8"};
    static const QList<QByteArray> latin1 {"iso-8859-1", "iso_8859-1", "iso_8859-1:1987", "latin1", "l1",
                                           "iso-ir-100", "cp819", "ibm819", "csisolatin1"};
    static const QList<QByteArray> ascii {"us-ascii", "ascii", "us", "iso646-us", "ansi_x3.4-1968",
                                          "ansi_x3.4-1986", "iso-ir-6", "iso_646.irv:1991", "cp367",
                                          "ibm367", "csascii"};
    if (utf8.contains(nombre))
        return Juego::utf8;
    if (latin1.contains(nombre))
        return Juego::latin1;
    if (ascii.contains(nombre))
        return Juego::ascii;
    return std::nullopt;
}

Juego juegoDe(QByteArrayView tipoDeContenido)
{
    // Part 0 is the media type, so the loop starts at 1; `text/plain; charset=utf-8` splits at '='
    // into `charset` and ` utf-8`.
    const QList<QByteArray> partes = tipoDeContenido.toByteArray().split(';');
    bool conJuego = false;
    for (qsizetype i = 1; i < partes.size(); ++i) {
        const qsizetype igual = partes[i].indexOf('=');
        // `igual <= 0` skips parameters with no '=' and those that start with it.
        if (igual <= 0 || partes[i].left(igual).trimmed().toLower() != "charset")
            continue;
        // An unknown charset still counts as declared: a later known one can still win, but the
        // JSON default no longer applies.
        conJuego = true;
        if (const auto juego = juegoLlamado(partes[i].mid(igual + 1)))
            return *juego;
    }
    // JSON means UTF-8 only when no charset is declared; an unknown one is ISO-8859-1.
    if (!conJuego && partes.first().trimmed().toLower() == "application/json")
        return Juego::utf8;
    return Juego::latin1;
}

const QString kDato = QStringLiteral("data: ");

} // namespace

ChatEvento ChatEvento::fromJson(const Json &json)
{
    // An event's number is its place in the turn: cut to a whole number, a fraction
    // would take the place of another event, and no place is negative.
    const JsonValor n = json[u"n"];
    const std::optional<qint64> numero = n.entero();
    // Comparing the whole value back with the decimal catches 2.5, which would otherwise read as
    // event 2; with no number the event takes 0.
    if (numero && (*numero < 0 || double(*numero) != *n.decimal()))
        throw ErrorDeTipo(QStringLiteral("el número de un evento no es un entero no negativo"));
    const auto fecha = json.texto(u"fecha");
    return ChatEvento(numero.value_or(0), json.texto(u"tipo").value_or(QString()), json.texto(u"contenido"),
                      fecha ? fecha_iso::leer(*fecha) : std::nullopt);
}

QString ChatEvento::decodificar(QByteArrayView cuerpo, QByteArrayView tipoDeContenido)
{
    switch (juegoDe(tipoDeContenido)) {
    case Juego::utf8: {
        // Stateless, so a sequence cut off at the end of the body counts as an error instead of
        // being held for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(cuerpo);
        if (utf8.hasError())
            throw ErrorDeFormato(QStringLiteral("los eventos no son UTF-8 válido"));
        return texto;
    }
    case Juego::ascii:
        for (char c : cuerpo)
            if (static_cast<unsigned char>(c) >= 0x80)
                throw ErrorDeFormato(QStringLiteral("los eventos no son US-ASCII válido"));
        return QString::fromLatin1(cuerpo);
    case Juego::latin1:
        break;
    }
    return QString::fromLatin1(cuerpo);
}

QList<ChatEvento> ChatEvento::deLasLineas(QStringView texto)
{
    QList<ChatEvento> eventos;
    auto leerLinea = [&eventos](QStringView linea) {
        if (!linea.startsWith(kDato))
            return;
        try {
            // A valid JSON value that is not an object is skipped without an error.
            const auto obj = JsonValor::leer(linea.mid(kDato.size()).toUtf8()).objeto();
            if (obj)
                eventos.append(fromJson(*obj));
        } catch (const Falla &) {
            // An unreadable line is skipped; the events around it still count.
        }
    };
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != u'\n' && c != u'\r')
            continue;
        leerLinea(texto.sliced(inicio, i - inicio));
        // CRLF counts as one break, so no empty line comes between the two; a lone CR or LF each
        // ends a line.
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    // The last line needs no break after it.
    leerLinea(texto.sliced(inicio));
    return eventos;
}

QList<ChatEvento> ChatEvento::delCuerpo(QByteArrayView cuerpo, QByteArrayView tipoDeContenido)
{
    return deLasLineas(decodificar(cuerpo, tipoDeContenido));
}
