#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"
#include "app_services/common/respuesta.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

using CabecerasDePrueba = QList<QPair<QByteArray, QByteArray>>;

// One request as the stand-in received it; tests read these from its record.
struct Peticion
{
    QByteArray metodo;
    QString ruta;            // the path as it came, still percent-encoded
    QStringList segmentos;   // the path's segments, each decoded
    QString consultaCruda;   // the query as it came, still encoded
    QUrlQuery consulta;
    CabecerasDePrueba cabeceras;
    QByteArray cuerpo;

    // The header's value (names compared ignoring case), or none.
    std::optional<QByteArray> cabecera(QByteArrayView nombre) const;
    // A query value decoded as the client encodes it (UTF-8, "+" for a space).
    std::optional<QString> parametro(const QString &clave) const;
    Json cuerpoJson() const { return Json::decode(cuerpo); }
};

// A reply of the stand-in.
struct Respuesta
{
    int estado = 200;
    CabecerasDePrueba cabeceras;
    QByteArray cuerpo;

    // A bare JSON value.
    static Respuesta json(const ValorJson &valor, int estado = 200);
    // The service's envelope: {"Messages": [...], "Data": data}.
    static Respuesta sobre(const ValorJson &data, const QList<Message> &mensajes = {}, int estado = 200);
    // An envelope without data carrying one error message.
    static Respuesta conError(const QString &texto, int estado = 200);
    static Respuesta vacia(int estado);
};

// A fault injected into the next replies to one path.
struct Percance
{
    int retrasoMs = 0;
    std::optional<int> estado;
    std::optional<QByteArray> cuerpo;
    bool cortar = false; // close the connection without an answer
    bool cortarTrasAtender = false; // carry the request out, then close without an answer
    int faltan = 0;      // the body stops this many bytes short of its length, and the connection closes

    static Percance conEstado(int estado) { Percance p; p.estado = estado; return p; }
    static Percance jsonRoto() { Percance p; p.cuerpo = QByteArray("{\"Messages\": [, \"Data\""); return p; }
    static Percance noUtf8() { Percance p; p.cuerpo = QByteArray("{\"Data\": \"a\xff\xfe\"}"); return p; }
    static Percance corte() { Percance p; p.cortar = true; return p; }
    static Percance atendidaYCortada() { Percance p; p.cortarTrasAtender = true; return p; }
    static Percance retraso(int ms) { Percance p; p.retrasoMs = ms; return p; }
    static Percance cuerpoCorto(int faltan) { Percance p; p.faltan = faltan; return p; }
    static Percance conCuerpo(QByteArray cuerpo) { Percance p; p.cuerpo = std::move(cuerpo); return p; }
};
