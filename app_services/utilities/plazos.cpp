/*
 * One process-wide Plazos, built on first use, which tests reassign.
 */
#include "app_services/utilities/plazos.h"

Plazos &Plazos::actuales()
{
    static Plazos plazos;
    return plazos;
}
