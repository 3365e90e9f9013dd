/*
 * Builds an error's kind, text and the UTF-8 copy that what() returns.
 */
#include "app_services/common/fallas.h"

// utf8_ reads texto_, not the moved-from argument; texto_ is declared first, so it is set by then.
Falla::Falla(QString tipo, QString texto)
    : tipo_(std::move(tipo)), texto_(std::move(texto)), utf8_(texto_.toUtf8())
{
}
