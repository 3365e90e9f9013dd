#pragma once

#include <QString>

// The marks of the two outside assistants on the home screen, as files of the app's
// resources, so that their owners' published marks can take the place of the plain
// stand-ins kept here.
namespace marcas_de_fuera {

// The SVG text of Claude's mark, on a 100-unit grid in its own colour.
QString claude();
// The resource path of ChatGPT's mark: the white one for the dark theme, the black
// one for the light theme.
QString chatGpt(bool oscuro);

} // namespace marcas_de_fuera
