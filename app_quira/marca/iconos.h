#pragma once

#include <QString>

// The app's line icons: SVG texts on a 24-unit grid, without fill, stroked in the
// colour variable "c" (2 units wide, round caps and joins). Draw them with `Svg`.
namespace icono {

extern const QString casa;            // bar item "Inicio"
extern const QString burbuja;         // the assistant
extern const QString lupa;            // case search; searching
extern const QString libro;           // legislation
extern const QString radar;           // the case radar
extern const QString grafica;         // jurimetrics
extern const QString flechaDerecha;   // a card that switches tab
extern const QString haciaFuera;      // a card that opens a web page
extern const QString flechaArriba;    // send (stroke 2.6)
extern const QString chevronAbajo;
extern const QString chevronArriba;
extern const QString chevronIzquierda;
extern const QString chevronDerecha;
extern const QString equis;
extern const QString estrella;        // favourites off
extern const QString estrellaLlena;   // favourites on: also filled with "c"
extern const QString aviso;           // a warning triangle
extern const QString compartir;
extern const QString visto;           // a check mark
extern const QString reloj;           // a clock: something expired
extern const QString exclamacion;     // an exclamation mark in a circle
extern const QString sobre;           // an envelope: an e-mail
extern const QString flechaCircular;  // going back to something: retry, resume
extern const QString candado;         // no access
extern const QString cuadradoLleno;   // stopped; stop reading (also filled with "c")
extern const QString copiar;          // two sheets
extern const QString altavoz;         // read aloud
extern const QString bandera;         // report
extern const QString microfono;       // dictate
extern const QString detenerDictado;  // a square in a circle (the square filled with "c")

// The chat screen and its history of conversations.
extern const QString panelLateral;    // show or hide the side panel
extern const QString mas;             // a new conversation
extern const QString lineas;          // sort order
extern const QString cajasApiladas;   // grouping
extern const QString chincheta;       // pin
extern const QString chinchetaLlena;  // pinned: also filled with "c"
extern const QString tresPuntos;      // a row's options
extern const QString lapiz;           // rename
extern const QString papelera;        // delete
extern const QString volverLinea;     // the return key: save

} // namespace icono
