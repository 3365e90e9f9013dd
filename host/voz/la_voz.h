#pragma once

#include "voz/motor.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace anfitrion {

// What one "leer" asks for. Whatever is missing or not text takes its default.
struct Lectura
{
    QString texto;
    QString id;
    QString idioma = QStringLiteral("es-EC");

    static Lectura de(const QVariant &argumentos);
};

// The voice for `idioma` among the installed ones: that very language and country, else
// the first Spanish voice; none: the engine's default.
std::optional<QLocale> vozPara(const QString &idioma, const QList<QLocale> &instaladas);

// Reads the app's texts aloud, one at a time, and tells when each reading ends. The
// engine keeps no identity per text, so the current reading's id lives here. (The app
// has a LaVoz of its own, which asks this one to speak.)
class LaVoz : public QObject
{
    Q_OBJECT

public:
    using Fabrica = std::function<std::unique_ptr<Motor>()>;

    // The engine is made at the first reading, never before: starting the program
    // does not wait for it.
    explicit LaVoz(Fabrica fabrica, QObject *parent = nullptr);
    ~LaVoz() override;

    // Stops whatever is being read (reporting its end) and reads the new text.
    void leer(const QVariant &argumentos);
    // Stops whatever is being read, reporting its end.
    void callar();

signals:
    // A reading ended: it was heard to the end, it failed, or "leer" or "callar" stopped
    // it. `id` is the one it came with, "" without one.
    void termino(const QString &id);

private:
    Motor &motor();
    void alCambiar(Motor::Estado estado);
    void detener(Motor &motor);
    void terminar();

    Fabrica fabrica_;
    std::unique_ptr<Motor> motor_;
    std::optional<QString> actual_;  // the reading under way
    // A stopped engine reports its Ready only later, maybe after the next text began:
    // that Ready belongs to the reading already reported and must not end the new one.
    bool listoDebido_ = false;
    bool avisado_ = false;  // the engine's absence is logged once
};

} // namespace anfitrion
