#pragma once

namespace movimiento {
// True when animations are to be switched off: QUIRA_SIN_ANIMACION=1, or the desktop
// asks for it. Read it when drawing, so that a change of the setting shows at once.
bool reducido();
} // namespace movimiento
