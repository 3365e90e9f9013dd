#pragma once
#include <QString>
// A second global type of the same name: fine alone, a clash with the other.
struct Tramo
{
    QString texto;
};
