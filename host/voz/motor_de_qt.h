#pragma once

#include "voz/motor.h"

#include <QTextToSpeech>

#include <memory>

namespace anfitrion {

// The desktop's speech engine through Qt: speech-dispatcher when Qt has its plug-in,
// else Qt's default engine.
class MotorDeQt : public Motor
{
    Q_OBJECT

public:
    // `nombre` is a Qt engine plug-in; empty: Qt's default.
    explicit MotorDeQt(const QString &nombre, QObject *parent = nullptr);

    bool disponible() const override;
    Estado estado() const override;
    QString error() const override;
    QList<QLocale> idiomas() const override;
    void usarIdioma(const std::optional<QLocale> &idioma) override;
    void decir(const QString &texto) override;
    void parar() override;

private:
    QTextToSpeech tts_;
    QLocale inicial_;  // the engine's default voice is the one of its first locale
    quint64 vuelta_ = 0;  // moves on with every text and every stop
};

// The engine of this desktop.
std::unique_ptr<Motor> motorDelSistema();

} // namespace anfitrion
