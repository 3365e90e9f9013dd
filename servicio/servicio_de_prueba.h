#pragma once

#include "servicio/cuentas_de_prueba.h"
#include "servicio/respuesta_de_prueba.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class QTcpSocket;
class RadarDePrueba;

// What a route checks beyond the header authTypeToken, which every request needs.
enum class Acceso {
    libre,          // nothing more (directory, clock, configuration)
    cliente,        // ClientId and ClientSecret
    sesion,         // a live AuthToken
    clienteYSesion,
};

// Answers one request, once, now or later. Copies share the one answer; after the
// client went away an answer is dropped.
class Responder
{
public:
    void operator()(const Respuesta &respuesta) const;
    bool pendiente() const;
    void cortar() const; // close the connection without an answer

private:
    friend class ServicioDePrueba;
    struct Estado;
    std::shared_ptr<Estado> estado_;
};

// The signed-in user a token stands for.
struct SesionDePrueba
{
    QString usuario;
    qint64 organizacion = 0;
};

// The stand-in service. It plays the service's API on 127.0.0.1, checks the
// headers the real one checks, records every request and lets tests script faults.
// It shares the event loop with the client under test and so never blocks: a
// delay is a timer and a held request a Responder answered later.
class ServicioDePrueba : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Manejador = std::function<Respuesta(const Peticion &)>;
    using ManejadorDiferido = std::function<void(const Peticion &, Responder)>;

    // With `conDatos` every feature's routes and demo data are registered.
    explicit ServicioDePrueba(bool conDatos = true, QObject *parent = nullptr);
    ~ServicioDePrueba() override;

    // Listens on 127.0.0.1; port 0 takes a free one. Returns the port, 0 on failure.
    quint16 escuchar(quint16 puerto = 0);
    QString direccion() const; // "http://127.0.0.1:port"

    // A route: method and path pattern, whose "{}" segments match any one segment.
    void ruta(const QByteArray &metodo, const QString &patron, Acceso acceso, Manejador manejador);
    void rutaDiferida(const QByteArray &metodo, const QString &patron, Acceso acceso,
                      ManejadorDiferido manejador);

    // The next `veces` requests whose path (decoded) equals `ruta` meet the fault; a
    // "{}" segment of `ruta` matches any one segment (a path of its own comes first).
    void programar(const QString &ruta, Percance percance, int veces = 1);

    const QList<Peticion> &registro() const { return registro_; }
    QList<Peticion> peticionesA(const QString &ruta) const;
    void limpiarRegistro() { registro_.clear(); }
    void setEco(bool eco) { eco_ = eco; } // print each request to stdout
    bool eco() const { return eco_; }

    // Sessions: tokens the sign-in hands out, and their expiry on demand.
    QString emitirToken(const SesionDePrueba &sesion);
    void expirarTokens();
    // Ends every session of `usuario` (a deleted account).
    void expirarTokensDe(const QString &usuario);
    std::optional<SesionDePrueba> sesionDe(const Peticion &peticion) const;

    // The users who may sign in, starting with the demo accounts.
    CuentasDePrueba &cuentas() { return cuentas_; }
    // The case radar: what each user follows.
    RadarDePrueba &radar();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Ruta
    {
        QByteArray metodo;
        QStringList patron;
        Acceso acceso;
        ManejadorDiferido manejador;
    };
    struct Programado
    {
        Percance percance;
        int veces;
    };

    const Ruta *buscar(const Peticion &p) const;
    std::optional<Respuesta> rechazo(const Peticion &p, Acceso acceso) const;
    void atender(const Peticion &p, Responder responder);

    QList<Ruta> rutas_;
    QHash<QString, Programado> programados_;
    QList<Peticion> registro_;
    QHash<QString, SesionDePrueba> tokens_;
    CuentasDePrueba cuentas_;
    std::shared_ptr<RadarDePrueba> radar_;
    quint16 puerto_ = 0;
    bool eco_ = false;
    int siguienteToken_ = 1;
};
