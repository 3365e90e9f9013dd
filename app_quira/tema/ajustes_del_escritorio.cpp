/*
 * Keeps the desktop portal's colour scheme and the GNOME animation switch up to date for this
 * process. The constructor subscribes to SettingChanged and then reads both settings. Every
 * answer, whether from a read or a later signal, goes through aplicar, which stores the value and
 * reports whether it changed; `cambio` is emitted only for changes that arrive asynchronously. The
 * colour scheme is first read blocking, so it is known when the constructor returns, and it is
 * read again without blocking only if that wait times out.
 */
#include "app_quira/tema/ajustes_del_escritorio.h"

#include "app_services/utilities/bus_de_sesion.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

namespace {

const QString kServicio = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRuta = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterfaz = QStringLiteral("org.freedesktop.portal.Settings");
const QString kApariencia = QStringLiteral("org.freedesktop.appearance");
const QString kEsquema = QStringLiteral("color-scheme");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimaciones = QStringLiteral("enable-animations");

// Long enough for a running portal, short enough not to hold the start-up; a portal
// that is still starting answers the second, unhurried read.
constexpr int kEsperaCorta = 300;

// The portal wraps its values in one or two variants depending on its version.
QVariant desenvolver(QVariant valor)
{
    // Unwraps one layer per pass while the value holds a QDBusVariant; a plain value such as a
    // uint leaves the loop at once.
    while (valor.canConvert<QDBusVariant>() && valor.userType() == qMetaTypeId<QDBusVariant>())
        valor = qvariant_cast<QDBusVariant>(valor).variant();
    return valor;
}

} // namespace

AjustesDelEscritorio::AjustesDelEscritorio(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), bus_(bus)
{
    // Without a bus nothing is subscribed or read, so both answers stay unknown.
    if (!bus_.isConnected())
        return;
    // The match names only service, path and interface, so every changed setting arrives here;
    // aplicar drops those it does not follow.
    bus_.connect(kServicio, kRuta, kInterfaz, QStringLiteral("SettingChanged"), this,
                 SLOT(alCambiarUnAjuste(QString, QString, QDBusVariant)));
    // The colour scheme is wanted before the first paint; the animation setting can come later.
    leer(kApariencia, kEsquema, true);
    leer(kGnome, kAnimaciones, false);
}

AjustesDelEscritorio &AjustesDelEscritorio::delProceso()
{
    // The QPointer empties if the instance is deleted along with its parent, so a later call
    // builds a new one instead of handing out a dangling reference.
    static QPointer<AjustesDelEscritorio> unico;
    if (!unico)
        unico = new AjustesDelEscritorio(bus_de_sesion::conexion(), QCoreApplication::instance());
    return *unico;
}

std::optional<bool> AjustesDelEscritorio::oscuroDe(const QVariant &valor)
{
    const QVariant v = desenvolver(valor);
    bool ok = false;
    const uint esquema = v.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    // For example, 1 gives true, 2 gives false, and 0, any other number or a non-number gives
    // none.
    if (esquema == 1)
        return true;
    if (esquema == 2)
        return false;
    return std::nullopt;
}

void AjustesDelEscritorio::leer(const QString &espacio, const QString &clave, bool enseguida)
{
    QDBusMessage pedido = QDBusMessage::createMethodCall(kServicio, kRuta, kInterfaz, QStringLiteral("Read"));
    pedido << espacio << clave;
    if (enseguida) {
        // Blocks for at most kEsperaCorta milliseconds.
        const QDBusMessage respuesta = bus_.call(pedido, QDBus::Block, kEsperaCorta);
        if (respuesta.type() == QDBusMessage::ReplyMessage) {
            if (!respuesta.arguments().isEmpty())
                aplicar(espacio, clave, respuesta.arguments().constFirst());
            return;
        }
        // Only a timeout falls through to the asynchronous read, which is also where a
        // non-immediate read starts.
        if (respuesta.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            return; // no portal, or it does not know this setting
    }
    auto *espera = new QDBusPendingCallWatcher(bus_.asyncCall(pedido), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this, [this, espacio, clave](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // The reply is read as one QDBusVariant; an answer of another shape counts as an error and
        // is dropped.
        const QDBusPendingReply<QDBusVariant> r = *w;
        if (!r.isError() && aplicar(espacio, clave, QVariant::fromValue(r.value())))
            emit cambio();
    });
}

bool AjustesDelEscritorio::aplicar(const QString &espacio, const QString &clave, const QVariant &valor)
{
    if (espacio == kApariencia && clave == kEsquema) {
        const std::optional<bool> antes = oscuro_;
        // A value other than 1 or 2 resets the answer to unknown, and that counts as a change. For
        // example, dark then 0 goes from true to none and reports true.
        oscuro_ = oscuroDe(valor);
        return oscuro_ != antes;
    }
    if (espacio == kGnome && clave == kAnimaciones) {
        const QVariant v = desenvolver(valor);
        // A non-boolean value keeps the earlier answer and reports no change.
        if (v.userType() != QMetaType::Bool)
            return false;
        const std::optional<bool> antes = animaciones_;
        animaciones_ = v.toBool();
        return animaciones_ != antes;
    }
    return false;
}

void AjustesDelEscritorio::alCambiarUnAjuste(const QString &espacio, const QString &clave,
                                             const QDBusVariant &valor)
{
    if (aplicar(espacio, clave, QVariant::fromValue(valor)))
        emit cambio();
}
