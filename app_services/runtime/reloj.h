#pragma once

#include <QDate>
#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>

// The app's clock: the device clock corrected by its offset to the server's,
// measured once per linked server. Every notion of "now" and "today" reads it.
class Reloj
{
public:
    Reloj() = delete;

    static QDateTime ahora(); // local time
    static QDate hoy();
    static std::chrono::milliseconds desfase(); // server minus device; zero until measured

    // Measures the offset to the linked server, once per server and one measure at
    // a time. Never fails: an error is logged and the previous offset stays, to be
    // measured next time.
    static QCoro::Task<> sincronizar();
    // The offset to the linked server is measured, or being measured.
    static bool sincronizado();
};
