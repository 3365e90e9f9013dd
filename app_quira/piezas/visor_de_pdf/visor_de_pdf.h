#pragma once

#include "app_quira/piezas/visor_de_pdf/compartidor.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

class QWidget;

// The PDF viewer's routines: the name a shared document takes, the search pattern
// and what the search bar says.
namespace visor_de_pdf {

// The file name of a document the server did not name, made of its title.
QString nombreDelPdf(const QString &titulo);

// What finds the query in a document's text regardless of letter case and accents;
// the empty pattern when the query has no words.
QRegularExpression patronDeBusqueda(const QString &consulta);

// Where a search stands, as the searcher tells it.
struct MarchaDeLaBusqueda
{
    bool buscando = false;
    qsizetype coincidencias = 0;
    std::optional<qsizetype> actual; // the current match
    bool sinLeer = false;            // it ended without reading the whole document
};

// The search bar's status for the text in the field and the searcher's state.
QString estadoDeBusqueda(const QString &campo, const MarchaDeLaBusqueda &marcha);

// The file to share: named as the server named it (cut to a safe name) or after
// the title, with that name without ".pdf" as its subject.
ArchivoParaCompartir archivoParaCompartir(const QByteArray &bytes,
                                          const std::optional<QString> &nombreDelServidor,
                                          const QString &titulo, const QRect &ancla);

// Where a share sheet opens: over `boton` on the screen, or at the centre of the
// window of `ventana` when the button is not on the screen.
QRect ancla(const QWidget *boton, const QWidget *ventana);

} // namespace visor_de_pdf
