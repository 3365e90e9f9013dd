#pragma once

class QScrollArea;
class QWidget;

namespace vista_de_pagina {

// Makes `vista` a page's scrolling view over `contenido`: no frame, the content as
// wide as the view and only scrolled up and down, the page's own background (its
// hero, its colour) showing through the view and the content, thin themed bars, and
// no Tab stop of its own: Tab goes straight to the controls inside.
void preparar(QScrollArea *vista, QWidget *contenido);

} // namespace vista_de_pagina
