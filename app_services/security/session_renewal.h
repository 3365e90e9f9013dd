#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

// Renews the session when a request made with it gets 401: one renewal at a
// time, which every refused request waits for, and the hand-over to the app
// when renewal is impossible. No instances: its state is the process's.
class SessionRenewal
{
public:
    SessionRenewal() = delete;

    // Signs in again with the stored credentials and puts the new token into the
    // Session; false when it cannot. Its own requests carry the mark
    // dentroDeLaRenovacion, so that a 401 among them never waits for itself.
    using Renovador = std::function<QCoro::Task<bool>()>;
    // What the app does when renewal fails (clear the session, leave the signed-in screens).
    using AlFallar = std::function<QCoro::Task<>()>;

    static void setRenewer(Renovador renovador);
    static void setOnFailed(AlFallar alFallar);

    // True when the refused request should be repeated. `tokenUsado` is the token
    // the refused request carried: when the Session holds another one by now, the
    // request is simply repeated.
    static QCoro::Task<bool> tryRenew(QString tokenUsado);
    // Runs the app's callback, when there is one, and swallows its errors.
    static QCoro::Task<> notifyFailed();
};
