#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

class QDBusVariant;
class QDBusMessage;

// What the desktop says about dark mode and animations, read from the settings of
// the desktop portal (org.freedesktop.portal.Settings) and followed while it changes.
// Without a portal both answers stay unknown.
class AjustesDelEscritorio : public QObject
{
    Q_OBJECT

public:
    explicit AjustesDelEscritorio(const QDBusConnection &bus, QObject *parent = nullptr);

    // The one that reads the session bus, for the whole process.
    static AjustesDelEscritorio &delProceso();

    // true: the desktop prefers dark; false: light; none: no preference or no portal.
    std::optional<bool> oscuro() const { return oscuro_; }
    // false when the desktop asks for animations to be switched off; none: unknown.
    std::optional<bool> animaciones() const { return animaciones_; }

    // The portal's color-scheme value (1 dark, 2 light, 0 none), however deeply wrapped.
    static std::optional<bool> oscuroDe(const QVariant &valor);

signals:
    void cambio();

private slots:
    void alCambiarUnAjuste(const QString &espacio, const QString &clave, const QDBusVariant &valor);

private:
    // `enseguida`: wait a moment for the answer before going on.
    void leer(const QString &espacio, const QString &clave, bool enseguida);
    bool aplicar(const QString &espacio, const QString &clave, const QVariant &valor);

    QDBusConnection bus_;
    std::optional<bool> oscuro_;
    std::optional<bool> animaciones_;
};
