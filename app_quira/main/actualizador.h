#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

// What the app asks of the platform's self-updater. On Debian the package manager
// updates the program: there is nothing to check or download, and the updater's part
// is its start-up step and the four flags with which it would start the program for
// one of its own steps.
namespace actualizador {

// "--quira-install", "--quira-updated", "--quira-obsolete", "--quira-uninstall".
extern const QStringList kBanderas;

using PasoDeArranque = std::function<QCoro::Task<>()>;

// The updater's own start-up step: none on Debian.
QCoro::Task<> arrancar();

// Runs the start-up step, then looks for a lifecycle flag among the arguments (whole
// arguments only). False: the updater started the program for one of its own steps,
// and the process is to end now with status 0. When the step fails it is logged and
// the flags are not looked at.
QCoro::Task<bool> prepararElActualizador(QStringList argumentos, PasoDeArranque paso = arrancar);

// The background check at the end of the start: the package manager's business here.
QCoro::Task<> buscarActualizacion();

} // namespace actualizador
