/*
 * Implements the lookups on a received request and the builders of replies. Headers are matched by
 * name ignoring case, and query values are decoded pair by pair. Every JSON reply is either bare
 * or wrapped in the Messages/Data envelope, and error replies are built on that envelope.
 */
#include "respuesta_de_prueba.h"

std::optional<QByteArray> Peticion::cabecera(QByteArrayView nombre) const
{
    // The first matching header wins, so a repeated header yields its first value.
    for (const auto &[k, v] : cabeceras)
        if (QByteArrayView(k).compare(nombre, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

std::optional<QString> Peticion::parametro(const QString &clave) const
{
    // Reads the raw query instead of `consulta`, turning "+" into a space before percent-decoding,
    // so "q=a+b%2B" gives "a b+". A pair without "=" gives an empty value, and the first pair
    // whose key matches wins.
    for (const QString &par : consultaCruda.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        auto decodificar = [](QString s) {
            return QUrl::fromPercentEncoding(s.replace(u'+', u' ').toUtf8());
        };
        const QString k = decodificar(igual < 0 ? par : par.left(igual));
        if (k == clave)
            return igual < 0 ? QString() : decodificar(par.mid(igual + 1));
    }
    return std::nullopt;
}

Respuesta Respuesta::json(const ValorJson &valor, int estado)
{
    // Every JSON reply is labelled as UTF-8 JSON.
    return Respuesta {estado, {{"Content-Type", "application/json; charset=utf-8"}}, valor.serializar()};
}

Respuesta Respuesta::sobre(const ValorJson &data, const QList<Message> &mensajes, int estado)
{
    QList<ValorJson> lista;
    // Each message becomes an object whose Title is always null.
    for (const Message &m : mensajes)
        lista.append(ObjetoJson {{"TextMessage", m.text()},
                                 {"MessageType", message_type::value(m.type())},
                                 {"Title", ValorJson()}});
    return json(ObjetoJson {{"Messages", lista}, {"Data", data}}, estado);
}

Respuesta Respuesta::conError(const QString &texto, int estado)
{
    return sobre(ValorJson(), {Message(texto, MessageType::error)}, estado);
}

Respuesta Respuesta::vacia(int estado)
{
    return Respuesta {estado, {}, {}};
}
