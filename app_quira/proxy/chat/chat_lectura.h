#pragma once

#include "app_services/common/json.h"

#include <QString>

// Something the assistant read for a turn: its kind and its content, the object
// that the service wrote as text. Keys of the content are matched exactly.
class ChatLectura
{
public:
    ChatLectura(QString tipo, Json contenido) : tipo_(std::move(tipo)), contenido_(std::move(contenido)) {}

    // A reference of the turn (an element of "Referencias"). Never raises: a kind
    // that is not text reads as "", and content that is absent, not text, not JSON
    // or not an object reads as the empty object.
    static ChatLectura deLaReferencia(const Json &referencia);

    const QString &tipo() const { return tipo_; }
    const Json &contenido() const { return contenido_; }
    JsonValor valor(QStringView clave) const { return contenido_.exacto(clave); }

private:
    QString tipo_;
    Json contenido_;
};
