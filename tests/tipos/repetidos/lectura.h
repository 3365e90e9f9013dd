/*
 * Defines a global Tramo whose desde starts at zero.
 */
#pragma once
struct Tramo
{
    int desde = 0;
};
