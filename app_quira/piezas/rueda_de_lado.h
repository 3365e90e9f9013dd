#pragma once

class QAbstractScrollArea;

// The wheel over a row that scrolls sideways inside a page that scrolls up and down
// (a table, a scanned passage, a row of chips): an upright turn always moves the page,
// wherever the pointer is over the row, its text or its bar; only a sideways turn, or
// an upright one with Shift, moves the row. A row that fits its room leaves every
// turn to the page.
namespace rueda_de_lado {

// Makes `fila` such a row.
void poner(QAbstractScrollArea *fila);

} // namespace rueda_de_lado
