#pragma once

class QAbstractScrollArea;

namespace barras_finas {

// Gives a view thin scroll bars in the theme's colours, without arrows or groove, in
// place of Qt's own, which match nothing of the app. Only the view's bars take the
// style: set on the whole application it would draw every other control as well.
void poner(QAbstractScrollArea *vista);

} // namespace barras_finas
