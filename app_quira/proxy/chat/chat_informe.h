#pragma once

#include <QString>

#include <optional>

// The header of a turn's PDF report, when the service made one.
class ChatInforme
{
public:
    ChatInforme(QString asunto, QString titulo) : asunto_(std::move(asunto)), titulo_(std::move(titulo)) {}

    // From the JSON object the service stores as text. None for no text, an empty
    // one, anything unreadable, or a header with neither subject nor title.
    static std::optional<ChatInforme> deLoGuardado(const std::optional<QString> &texto);

    const QString &asunto() const { return asunto_; }
    const QString &titulo() const { return titulo_; }

private:
    QString asunto_;
    QString titulo_;
};
