#pragma once

class QWidget;

// The start-up benchmark's hook (bench_arranque): with QUIRA_MEDIR_ARRANQUE=1 the
// app stops once the first frame of `pagina` has reached the screen, and writes
// "primer cuadro" and its peak memory in kB on its standard output. Without the
// variable it does nothing.
namespace medida_de_arranque {
void alPrimerCuadro(QWidget *pagina);
} // namespace medida_de_arranque
