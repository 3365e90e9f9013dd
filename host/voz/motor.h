#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

namespace anfitrion {

// A speech engine as the host uses it, so that the tests can put a double in its place
// (there is no audio where they run).
class Motor : public QObject
{
    Q_OBJECT

public:
    enum class Estado { Listo, Hablando, Fallo };
    Q_ENUM(Estado)

    using QObject::QObject;

    // False when the engine could not start at all: nothing it is told to say is heard.
    virtual bool disponible() const = 0;
    virtual Estado estado() const = 0;
    // Why the engine failed, for the log.
    virtual QString error() const = 0;
    // The languages of the installed voices.
    virtual QList<QLocale> idiomas() const = 0;
    // The voice of `idioma`; none: the engine's own default.
    virtual void usarIdioma(const std::optional<QLocale> &idioma) = 0;
    // Says `texto`; its end is a change to Listo (or Fallo), also for an empty text.
    virtual void decir(const QString &texto) = 0;
    // Stops at once. An engine that was speaking reports Listo, possibly later.
    virtual void parar() = 0;

signals:
    void cambio(anfitrion::Motor::Estado estado);
};

} // namespace anfitrion
