#pragma once

#include "app_services/common/escritor_json.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The stand-in's case radar: what each user follows, what they have seen, which
// cases they silenced and how they want to be told. A followed case that the
// case law has keeps its court file; any other well-formed number gets a court
// file made up from it. Active cases bring news: movements detected in the
// last weeks, which stay unseen until the user marks them. One instance per
// stand-in, so every test starts from the same demo state.
class RadarDePrueba
{
public:
    // A case number in its 5-4-5 form, or none when it does not have 14 digits.
    static std::optional<QString> numeroDeJuicio(const QString &escrito);

    struct Seguida
    {
        QString idJuicio;
        QDate seSigueDesde;
        qint64 vistoHasta = 0;
        std::optional<QDate> silenciadaDesde;
        int lecturasCargando = 0; // dashboard reads that still find its file loading
    };

    struct Avisos
    {
        bool correo = true, telefono = false, movimientos = true, resoluciones = true;
        QString hora = QStringLiteral("07:00");
    };

    struct DelUsuario
    {
        QList<Seguida> seguidas;
        Avisos avisos;
        Seguida *buscar(const QString &idJuicio);
    };

    DelUsuario &de(const QString &usuario);
    // Makes `usuario` follow `cuantas` more cases at once, with made-up court files
    // already loaded (for long dashboards); gives their numbers.
    QStringList seguirInventadas(const QString &usuario, int cuantas);

    // The "Data" of each reply.
    ValorJson tablero(DelUsuario &u);
    ValorJson ficha(const Seguida &s);
    ValorJson novedades(const DelUsuario &u);
    static ValorJson avisos(const DelUsuario &u);
    static const QStringList &horas();
    // The line on the last nightly round of the service, as of `ahora`.
    static QString ronda(const QDateTime &ahora);

private:
    struct Movimiento
    {
        qint64 id = 0;
        QDate fecha, detectadaEl;
        QString tipo, detalle;
        bool tieneDocumento = false;
        bool deLaPrimeraCarga = true;
    };
    // The court file as the judicial system gives it, and the news of the last weeks.
    struct Expediente
    {
        ObjetoJson base; // every key but the movements
        QList<Movimiento> movimientos;
        QList<ValorJson> partes;
    };

    const Expediente &expediente(const QString &idJuicio);
    // A followed case; with its movements and route when `conExpediente`.
    ObjetoJson causa(const Seguida &s, bool conExpediente);
    QList<Movimiento> noVistas(const Seguida &s);
    bool movidaHoy(const Seguida &s);
    // The last movement: the latest by its date, the later of a tie.
    static const Movimiento *ultimaDe(const Expediente &e);

    QHash<QString, DelUsuario> usuarios_;
    QHash<QString, Expediente> expedientes_;
    qint64 siguienteInventado_ = 980001;
};
