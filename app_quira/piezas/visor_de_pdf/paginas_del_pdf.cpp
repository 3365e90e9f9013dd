#include "app_quira/piezas/visor_de_pdf/paginas_del_pdf.h"

#include "app_quira/main/modulos.h"

PaginasDelPdf *PaginasDelPdf::nuevas(QWidget *parent)
{
    PaginasDelPdf *paginas = modulos::crear<PaginasDelPdf>("paginas_del_pdf", "QuiraVisor");
    if (!paginas) {
        qWarning("quira: sin el módulo QuiraVisor no se pueden mostrar documentos");
        return nullptr;
    }
    paginas->setParent(parent);
    return paginas;
}
