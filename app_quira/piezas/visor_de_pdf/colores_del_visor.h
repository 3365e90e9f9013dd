#pragma once

#include <QColor>

// The viewer's colours; the defaults are the light theme's, and the screen hands
// in the theme's own.
struct ColoresDelVisor
{
    QColor fondo {0xF3, 0xF1, 0xFA};       // behind and between the pages
    QColor marca {0xE8, 0x5A, 0xA6};       // the search's highlights, opacity applied where drawn
    QColor superficie {0xFF, 0xFF, 0xFF};  // the scroll thumb's box
    QColor borde {0xE3, 0xDF, 0xF2};       // its border
    QColor textoSegundo {0x3C, 0x35, 0x57}; // its page number
};
