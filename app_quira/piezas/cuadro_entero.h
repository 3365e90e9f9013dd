#pragma once

// Frames that paint at once what was shown for them. Qt asks for a widget it shows to
// be painted by a request it posts behind whatever already waits, a window's next
// frame included: a page shown while a frame was queued (a skeleton's, as a reply was
// read) was painted in that frame and then whole again in the next. With this, the
// requests waiting are handed on before a window paints its frame, so what was shown
// is painted once, in the first frame after it.
namespace cuadro_entero {

// For every window of the application; once is enough, more calls do nothing.
void instalar();

} // namespace cuadro_entero
