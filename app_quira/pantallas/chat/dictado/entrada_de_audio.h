#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioSource;
class QIODevice;

// Sound for the recognizer: 16-bit signed mono samples at 16 kHz, in pieces.
class EntradaDeAudio : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // There is something to listen to.
    virtual bool hay() const = 0;
    // Starts delivering samples; raises a `Falla` when it cannot.
    virtual void abrir() = 0;
    virtual void cerrar() = 0;

signals:
    void muestras(const QByteArray &pcm);
};

// The desktop's default microphone, through Qt Multimedia.
class Microfono : public EntradaDeAudio
{
    Q_OBJECT

public:
    explicit Microfono(QObject *parent = nullptr);
    ~Microfono() override;

    bool hay() const override;
    void abrir() override;
    void cerrar() override;

private:
    std::unique_ptr<QAudioSource> fuente_;
    QIODevice *datos_ = nullptr;
};
