#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QWidget;

// The one way a screen opens a page of another feature: on the navigation stack of
// the tab it is shown in, with the origin label that the page's back link shows
// (DeDonde). The tasks complete when the opened page is closed; the pages come
// from the page factory (paginas).
namespace piezas {

// Pushes `pagina` on the nearest stack above `desde`, on a box of the page
// background, wrapped in a DeDonde when `deDonde` is given.
QCoro::Task<> abrir(QWidget *desde, QWidget *pagina, std::optional<QString> deDonde = std::nullopt);
// Puts an article page in the place of the current page, with the current page's
// label, so that going back still leads to where the first article was opened from.
QCoro::Task<> sustituir(QWidget *desde, QWidget *articulo);
// A wording of an article; with `reemplazar` in the place of the current page and
// with its label (`deDonde` is then not used).
QCoro::Task<> abrirRedaccion(QWidget *desde, qint64 version, std::optional<QString> encabezado,
                             std::optional<QString> deDonde, bool reemplazar = false);
QCoro::Task<> abrirConsulta(QWidget *desde, qint64 consulta, std::optional<QString> deDonde);
// The article `articulo` of the norm when it is given and not empty, else the norm.
QCoro::Task<> abrirNormaCitada(QWidget *desde, std::optional<QString> deDonde, QString norma,
                               std::optional<QString> articulo = std::nullopt,
                               std::optional<QString> al = std::nullopt);
// Opens a web address (http or https) in the system's browser. Any other address,
// and any failure, is only logged.
QCoro::Task<> abrirFuera(QString direccion);

} // namespace piezas
