/*
 * Makes the pages through the module loader, by class and module name, then gives them their
 * parent.
 */
#include "app_quira/piezas/visor_de_pdf/paginas_del_pdf.h"

#include "app_quira/piezas/modulos.h"

#include <utility>

PaginasDelPdf *PaginasDelPdf::nuevas(QWidget *parent)
{
    PaginasDelPdf *paginas = modulos::crear<PaginasDelPdf>("paginas_del_pdf", "QuiraVisor");
    if (!paginas) {
        static bool dicho = false; // the loader said why; this is said once too
        // std::exchange returns the old flag and sets it, so only the first failure logs.
        if (!std::exchange(dicho, true))
            qWarning("quira: sin el módulo QuiraVisor no se pueden mostrar documentos");
        return nullptr;
    }
    paginas->setParent(parent);
    return paginas;
}
