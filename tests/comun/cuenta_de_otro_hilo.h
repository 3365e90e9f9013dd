#pragma once

#include <QObject>
#include <QTest>

// How many times an object living on another thread has sent a signal, counted on
// this thread. A QSignalSpy is connected directly: destroyed at the end of a test
// while that thread still sends, it would be written to after it is gone. Here each
// sending is posted, and a posting to a counter already gone is dropped.
class CuentaDeOtroHilo : public QObject
{
public:
    template <typename Emisor, typename Senal>
    CuentaDeOtroHilo(const Emisor *emisor, Senal senal)
    {
        connect(emisor, senal, this, [this] { ++veces_; }, Qt::QueuedConnection);
    }

    int veces() const { return veces_; }

    // Runs the loop until one more sending has arrived, up to `ms`.
    bool esperar(int ms)
    {
        const int antes = veces_;
        return QTest::qWaitFor([&] { return veces_ > antes; }, ms);
    }

private:
    int veces_ = 0;
};
