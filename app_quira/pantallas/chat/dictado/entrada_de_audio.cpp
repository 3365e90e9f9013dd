/*
 * Microfono opens the default audio input as a QAudioSource in 16 kHz mono 16-bit samples and
 * forwards each readable piece as `muestras`. hay checks that the device exists and supports that
 * format; abrir replaces any open source, and cerrar stops it.
 */
#include "app_quira/pantallas/chat/dictado/entrada_de_audio.h"

#include "app_services/common/fallas.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

QAudioFormat formato()
{
    QAudioFormat f;
    f.setSampleRate(16000);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

} // namespace

Microfono::Microfono(QObject *parent) : EntradaDeAudio(parent) {}

Microfono::~Microfono()
{
    cerrar();
}

bool Microfono::hay() const
{
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioInput();
    return !dispositivo.isNull() && dispositivo.isFormatSupported(formato());
}

void Microfono::abrir()
{
    // Closing first keeps a second abrir from leaving the earlier source running.
    cerrar();
    fuente_ = std::make_unique<QAudioSource>(QMediaDevices::defaultAudioInput(), formato());
    datos_ = fuente_->start();
    if (!datos_ || fuente_->error() != QAudio::NoError) {
        // Both pointers are cleared, so a later cerrar finds nothing to stop.
        fuente_.reset();
        datos_ = nullptr;
        throw ErrorDeEstado(QStringLiteral("No se pudo abrir el micrófono."));
    }
    // readAll drains what is buffered, so each piece is sent only once.
    connect(datos_, &QIODevice::readyRead, this, [this] { emit muestras(datos_->readAll()); });
}

void Microfono::cerrar()
{
    if (!fuente_)
        return;
    fuente_->stop();
    fuente_.reset();
    datos_ = nullptr;
}
