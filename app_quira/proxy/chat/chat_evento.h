#pragma once

#include "app_services/common/json.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One event of a running turn, as the service numbers and records them.
class ChatEvento
{
public:
    ChatEvento(qint64 n, QString tipo, std::optional<QString> contenido = std::nullopt,
               std::optional<QDateTime> fecha = std::nullopt)
        : n_(n), tipo_(std::move(tipo)), contenido_(std::move(contenido)), fecha_(std::move(fecha)) {}

    // Raises ErrorDeTipo for a value of another type, and for a number that is not a
    // whole number from 0 up.
    static ChatEvento fromJson(const Json &json);

    // The events of a poll's body, in the order of its lines: every line that begins
    // with "data: " and goes on with one JSON object; other lines, and such lines that
    // cannot be read, are skipped. Bytes that are invalid in the charset the
    // Content-Type declares raise ErrorDeFormato.
    static QList<ChatEvento> delCuerpo(QByteArrayView cuerpo, QByteArrayView tipoDeContenido);
    static QList<ChatEvento> deLasLineas(QStringView texto);
    // The body as text: the declared charset when it is known (UTF-8, ISO-8859-1,
    // US-ASCII); "application/json" without one is UTF-8; anything else ISO-8859-1.
    static QString decodificar(QByteArrayView cuerpo, QByteArrayView tipoDeContenido);

    qint64 n() const { return n_; }
    const QString &tipo() const { return tipo_; }
    const std::optional<QString> &contenido() const { return contenido_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }

private:
    qint64 n_;
    QString tipo_;
    std::optional<QString> contenido_;
    std::optional<QDateTime> fecha_;
};
