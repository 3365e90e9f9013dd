#pragma once

#include "servicio/respuesta_de_prueba.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <variant>

// The stand-in program's command line: where it listens, the faults it brings on
// routes for a person trying the screens' failures and for the end-to-end tests, and
// whether it holds the assistant's answers.
struct OpcionesDelServicio
{
    struct Programado
    {
        QString ruta;
        Percance percance;
        int veces = 1;
    };

    quint16 puerto = 8787;
    QList<Programado> percances;
    bool sostener = false;

    // Gives `opciones` the program's options, help included.
    static void declarar(QCommandLineParser &opciones);
    // The options `opciones` parsed, or why they cannot be taken: a number that is not
    // one, or a route given two faults (each route takes one).
    static std::variant<OpcionesDelServicio, QString> leer(const QCommandLineParser &opciones);
};
