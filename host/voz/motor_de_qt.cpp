/*
 * Adapts QTextToSpeech to Motor. It folds Qt's states into Listo, Hablando and Fallo and forwards
 * each stateChanged as `cambio`. It keeps the locale the engine started with, to restore it when
 * no voice is chosen. `vuelta_` advances on every `decir` and `parar`, so that a queued Listo for
 * an empty text is dropped when something newer came first.
 */
#include "voz/motor_de_qt.h"

#include <QTimer>

namespace anfitrion {

namespace {

Motor::Estado traducir(QTextToSpeech::State estado)
{
    switch (estado) {
    case QTextToSpeech::Ready:
        return Motor::Estado::Listo;
    case QTextToSpeech::Speaking:
    // A paused engine still counts as speaking, so a pause does not end a reading.
    case QTextToSpeech::Paused:
        return Motor::Estado::Hablando;
    case QTextToSpeech::Error:
        // Error falls through to the shared return and gives Fallo.
        break;
    }
    return Motor::Estado::Fallo;
}

} // namespace

MotorDeQt::MotorDeQt(const QString &nombre, QObject *parent)
    : Motor(parent), tts_(nombre), inicial_(tts_.locale())
{
    connect(&tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State e) { emit cambio(traducir(e)); });
}

bool MotorDeQt::disponible() const
{
    // Only an Error whose reason is Initialization counts as not having started; other errors
    // leave the engine usable.
    const bool arranco = tts_.state() != QTextToSpeech::Error
                         || tts_.errorReason() != QTextToSpeech::ErrorReason::Initialization;
    // Without a single voice (speech-dispatcher without its output module) nothing is heard.
    return arranco && !tts_.availableLocales().isEmpty();
}

Motor::Estado MotorDeQt::estado() const
{
    return traducir(tts_.state());
}

QString MotorDeQt::error() const
{
    return tts_.errorString();
}

QList<QLocale> MotorDeQt::idiomas() const
{
    return tts_.availableLocales();
}

void MotorDeQt::usarIdioma(const std::optional<QLocale> &idioma)
{
    const QLocale elegido = idioma.value_or(inicial_);
    if (tts_.locale() != elegido)
        tts_.setLocale(elegido);
}

void MotorDeQt::decir(const QString &texto)
{
    const quint64 vuelta = ++vuelta_;
    if (!texto.isEmpty()) {
        tts_.say(texto);
        return;
    }
    // Qt's engines say nothing for an empty text and report nothing either: it ends
    // here, unless something newer came first.
    QTimer::singleShot(0, this, [this, vuelta] {
        if (vuelta == vuelta_)
            emit cambio(Estado::Listo);
    });
}

void MotorDeQt::parar()
{
    ++vuelta_;
    tts_.stop(QTextToSpeech::BoundaryHint::Immediate);
}

std::unique_ptr<Motor> motorDelSistema()
{
    const QString speechd = QStringLiteral("speechd");
    // An empty name asks Qt for its default engine.
    return std::make_unique<MotorDeQt>(QTextToSpeech::availableEngines().contains(speechd) ? speechd : QString());
}

} // namespace anfitrion
