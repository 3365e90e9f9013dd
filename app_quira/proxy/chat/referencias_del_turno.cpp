/*
 * Splits a turn's references into readings and the one reference of the kind "enlaces". That
 * reference's Contenido is a JSON text which decodes into an object holding the verified citations
 * under "enlaces" and the labels under "rotulos". referenciasDe keeps the object elements of a
 * reply. lecturasDe, enlacesDe and rotulosDe each filter that list by the turn's id. enlacesDe and
 * rotulosDe both go through contenidoDeLosEnlaces, so each one decodes the content again.
 */
#include "app_quira/proxy/chat/referencias_del_turno.h"

#include "app_quira/proxy/chat/json_libre.h"

namespace chat {

namespace {

const QString kEnlaces = QStringLiteral("enlaces");

bool esDelTurno(const Json &referencia, qint64 idTurno)
{
    // numero cuts the fraction, so an id written 7.9 matches turn 7; a missing or non-numeric id
    // gives none, which never equals idTurno.
    return json_libre::numero(referencia[u"IdConversacionTurno"]) == idTurno;
}

bool sonEnlaces(const Json &referencia)
{
    return json_libre::texto(referencia[u"Tipo"]) == kEnlaces;
}

// The decoded content of the turn's first "enlaces" reference: a second one is ignored.
std::optional<Json> contenidoDeLosEnlaces(const QList<Json> &referencias, qint64 idTurno)
{
    for (const Json &r : referencias) {
        if (!esDelTurno(r, idTurno) || !sonEnlaces(r))
            continue;
        const JsonValor contenido = r[u"Contenido"];
        // A Contenido that is present but is neither null nor text ends the search with none; a
        // later "enlaces" reference of the same turn is not tried.
        if (!contenido.esNulo() && contenido.tipo() != JsonValor::Tipo::Texto)
            return std::nullopt;
        const auto valor = json_libre::deTexto(json_libre::texto(contenido).value_or(QString()));
        // A content that does not decode, or decodes to something other than an object, also gives
        // none.
        return valor ? valor->objeto() : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

QList<Json> referenciasDe(const JsonValor &valor)
{
    QList<Json> r;
    for (const JsonValor &v : json_libre::lista(valor))
        if (auto obj = v.objeto())
            r.append(std::move(*obj));
    return r;
}

QList<ChatLectura> lecturasDe(const QList<Json> &referencias, qint64 idTurno)
{
    QList<ChatLectura> r;
    for (const Json &ref : referencias)
        if (esDelTurno(ref, idTurno) && !sonEnlaces(ref))
            r.append(ChatLectura::deLaReferencia(ref));
    return r;
}

std::optional<QList<EnlaceComprobado>> enlacesDe(const QList<Json> &referencias, qint64 idTurno)
{
    const auto contenido = contenidoDeLosEnlaces(referencias, idTurno);
    if (!contenido)
        return std::nullopt;
    const JsonValor lista = contenido->exacto(u"enlaces");
    // A missing or non-list "enlaces" gives none (nothing known), while an empty list gives an
    // empty result (nothing verified).
    if (lista.tipo() != JsonValor::Tipo::Lista)
        return std::nullopt;
    QList<EnlaceComprobado> r;
    // Citations that deLoGuardado cannot read are dropped; the rest keep their list order.
    for (const JsonValor &v : json_libre::lista(lista))
        if (auto enlace = EnlaceComprobado::deLoGuardado(v))
            r.append(std::move(*enlace));
    return r;
}

std::optional<RotulosDelTurno> rotulosDe(const QList<Json> &referencias, qint64 idTurno)
{
    const auto contenido = contenidoDeLosEnlaces(referencias, idTurno);
    if (!contenido)
        return std::nullopt;
    // Labels are read from the same decoded object as the citations, so a turn without a readable
    // "enlaces" reference has neither.
    return RotulosDelTurno::deLoGuardado(contenido->exacto(u"rotulos"));
}

} // namespace chat
