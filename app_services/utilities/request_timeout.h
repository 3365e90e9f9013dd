#pragma once

#include <QStringList>
#include <QUrl>

#include <chrono>

// The time limit of every API request. It covers the whole exchange, from the
// request to the last byte of the reply.
class RequestTimeout
{
public:
    RequestTimeout() = delete;

    // 30 seconds (Plazos::actuales().peticion, which tests scale down).
    static std::chrono::milliseconds defaultTimeout();
    // Path fragments whose requests run without a limit: none.
    static const QStringList &unlimited();
    static bool isUnlimited(const QUrl &direccion);
};
