#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

// Every time limit the app waits on, and the device clock, in one place that
// tests replace: they run the limits scaled down and never sleep for real seconds.
struct Plazos
{
    std::chrono::milliseconds peticion {30'000};        // a whole API request
    std::chrono::milliseconds esperaConTope {15'000};   // a loading box before "Reintentar"
    std::chrono::milliseconds materiaPreferida {3'000}; // the preferred-subject request
    std::chrono::milliseconds reintentoDelChat {2'000}; // after a failed poll of a turn
    // From the start of a turn's poll that brought nothing new to the next: the first
    // such pause, doubled after each other one up to the last.
    std::chrono::milliseconds pausaDelChat {250};
    std::chrono::milliseconds pausaMaximaDelChat {2'000};
    std::chrono::milliseconds radarReconsulta {10'000}; // while a new followed case is found
    std::chrono::milliseconds radarLimite {90'000};
    std::chrono::milliseconds segundero {1'000};        // the elapsed times of an answer being written
    std::chrono::milliseconds copiado {1'600};          // "Copiado" after a copy
    std::chrono::milliseconds copiadoDeRedaccion {2'000}; // "Copiado" after copying a wording
    std::chrono::milliseconds edad {30'000};            // an answer's age ("hace 5 minutos") is read again
    std::chrono::milliseconds llavero {10'000};         // a call to the desktop's keyring
    std::chrono::milliseconds lineaDeEnlace {3'000};    // a later start's line on the link socket
    std::chrono::milliseconds listaEnReposo {60};       // a long list's view at rest: the rows a screen away
    std::chrono::milliseconds listaPorVuelta {8};       // then a turn of the loop building them, at least one
    std::function<QDateTime()> relojDelEquipo = [] { return QDateTime::currentDateTime(); };

    // The process-wide set; tests assign to it and restore it.
    static Plazos &actuales();
};
