#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// The one way a screen opens a page of another feature: on the navigation stack of
// the tab it is shown in, with the origin label that the page's back link shows
// (DeDonde). The tasks complete when the opened page is closed; the caller builds
// the page (the screens through their page factory, paginas).
namespace piezas {

// Pushes `pagina` on the nearest stack above `desde`, on a box of the page
// background, wrapped in a DeDonde when `deDonde` is given.
QCoro::Task<> abrir(QWidget *desde, QWidget *pagina, std::optional<QString> deDonde = std::nullopt);
// Puts `pagina` (another article, another wording) in the place of the current page,
// with the current page's label, so that going back still leads to where the first
// one was opened from.
QCoro::Task<> sustituir(QWidget *desde, QWidget *pagina);
// Opens a web address (http or https) in the system's browser. Any other address,
// and any failure, is only logged.
QCoro::Task<> abrirFuera(QString direccion);

} // namespace piezas
