#pragma once

#include <QDBusConnection>
#include <QProcessEnvironment>

// The desktop's session bus, asked for only where one can answer. Without a bus
// address, nor the user's bus socket, libdbus falls back to starting one through
// dbus-launch on the X display: it forks the whole app to exec a program that may
// not be there, tens of milliseconds before the first frame, only to fail. Where
// no bus can be reached, nothing on it can answer: neither the desktop's settings
// portal nor a keyring.
namespace bus_de_sesion {

// Whether a session bus can be reached from this environment, in libdbus's own
// order: the address, the bus socket in the user's runtime folder, or dbus-launch
// (in /usr/bin or on the PATH) where there is an X display.
bool alcanzable(const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());

// The session bus where it can be reached; otherwise a connection that is not
// connected, made without trying.
QDBusConnection conexion();

} // namespace bus_de_sesion
