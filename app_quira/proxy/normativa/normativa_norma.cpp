/*
 * Reads a whole norm: the head's fields, the document address and the findings all come from one
 * object.
 */
#include "app_quira/proxy/normativa/normativa_norma.h"

#include "app_services/common/campos.h"

NormativaNorma NormativaNorma::fromJson(const Json &j)
{
    NormativaNorma n;
    n.fila_ = NormativaFila::fromJson(j);
    n.documentoUrl_ = j.texto(u"DocumentoUrl");
    n.pronunciamientos_ = campos::registros<Pronunciamiento>(j, u"Pronunciamientos");
    return n;
}
