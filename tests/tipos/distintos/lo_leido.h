/*
 * Declares a namespaced Destino, a generic Caja and a global Tramo.
 */
#pragma once
namespace lo_leido {
struct Destino
{
    // Only text; it declares no type.
    const char *texto = "struct Tramo {";
};
} // namespace lo_leido
template <typename T>
struct Caja
{
    T valor;
};
struct Tramo
{
    int desde = 0;
};
