#pragma once

#include "app_services/common/escritor_json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One event the stand-in assistant writes: its kind and, for some kinds, a text.
using EventoDelGuion = std::pair<QString, std::optional<QString>>;

// A scripted answer of the stand-in assistant: the questions it answers, the steps
// it reports, the answer it writes, what it read and which citations it verified;
// or the refusal it gives such a question instead. The scripts are demo data,
// loaded once from the stand-in's resources.
struct GuionDelChat
{
    struct Rechazo
    {
        int estado = 0;
        QString mensaje;
    };
    struct Semilla
    {
        int horas = 0; // how long ago the seeded conversation was active
        bool fijada = false;
        bool sinLeer = false;
    };

    QString clave;
    QStringList palabras; // a question holding one of them (without accents) gets this script
    QString pregunta;     // the question of the seeded conversation
    QString titulo;
    QStringList pasos;
    int esperas = 0;              // batches the question spends queued for a free server
    QString retirado;             // a paragraph written and then withdrawn, or empty
    QStringList pasosTrasRetirar; // steps reported after the withdrawal
    QString respuesta;
    QString error;                // the turn fails with this once its answer is written, or ends well
    QList<std::pair<QString, QString>> lecturas; // kind and content written as text
    std::optional<QString> enlaces;              // the content of the "enlaces" reference, if any
    std::optional<QString> informe;              // the report header written as text
    QString asuntoDelInforme;
    std::optional<Semilla> semilla;
    std::optional<Rechazo> rechazo; // the question is refused with this, and no turn starts
    int cortes = 0;                 // polls that fail once the answer has begun: a dropped connection

    static const QList<GuionDelChat> &todos();
    // The script whose words the question holds; the general guidance otherwise.
    static const GuionDelChat &para(const QString &pregunta);

    // The events of a whole turn, in the batches in which they are written.
    QList<QList<EventoDelGuion>> lotes() const;
};
