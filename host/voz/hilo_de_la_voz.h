#pragma once

#include "voz/la_voz.h"

#include <QObject>

class QThread;

namespace anfitrion {

// Runs a LaVoz on a thread of its own. The desktop's speech library waits for its
// daemon without a time limit, and a daemon that hangs (its audio output gone) would
// otherwise freeze the window at the first reading.
class HiloDeLaVoz : public QObject
{
    Q_OBJECT

public:
    explicit HiloDeLaVoz(LaVoz::Fabrica fabrica, QObject *parent = nullptr);
    ~HiloDeLaVoz() override;

    // The reader, living on the thread: call it through queued calls only.
    LaVoz *voz() const { return voz_; }

private:
    QThread *hilo_;
    LaVoz *voz_;
};

} // namespace anfitrion
