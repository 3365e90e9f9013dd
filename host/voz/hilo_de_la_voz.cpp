#include "voz/hilo_de_la_voz.h"

#include <QThread>

namespace anfitrion {

namespace {

// How long closing waits for the thread. A thread stuck in the speech library is left
// to the end of the process.
constexpr int kEsperaAlCerrarMs = 2000;

} // namespace

HiloDeLaVoz::HiloDeLaVoz(LaVoz::Fabrica fabrica, QObject *parent)
    : QObject(parent), hilo_(new QThread), voz_(new LaVoz(std::move(fabrica)))
{
    hilo_->setObjectName(QStringLiteral("voz"));
    voz_->moveToThread(hilo_);
    // The reader and its engine end on their own thread, once its loop has stopped.
    connect(hilo_, &QThread::finished, voz_, &QObject::deleteLater);
    hilo_->start();
}

HiloDeLaVoz::~HiloDeLaVoz()
{
    hilo_->quit();
    if (hilo_->wait(kEsperaAlCerrarMs))
        delete hilo_;
}

} // namespace anfitrion
