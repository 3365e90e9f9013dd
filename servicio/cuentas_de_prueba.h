#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

struct EmpresaDePrueba
{
    qint64 id = 0;
    QString nombre;
};

// One user of the stand-in. The logon name is the e-mail address.
struct CuentaDePrueba
{
    qint64 idUsuario = 0;
    QString usuario;
    QString clave;
    QString nombre;
    bool verificada = true;
    QList<EmpresaDePrueba> empresas; // the first is entered when none is chosen
    QString codigoDeRecuperacion;    // what the stand-in "sends" by e-mail
    QString codigoDeVerificacion;    // likewise, to verify the address
    QDateTime vencenLosCodigos;      // invalid: the codes never expire
};

// The stand-in's users, starting with the demo accounts; routes may change them
// (a new password, a verified address).
class CuentasDePrueba
{
public:
    CuentasDePrueba();

    // By logon name, ignoring case and surrounding spaces; null when unknown.
    CuentaDePrueba *buscar(const QString &usuario);
    QList<CuentaDePrueba> &todas() { return cuentas_; }

    // A code "sent" by e-mail replaces the one before it and is valid for an hour.
    enum class Codigo { verificacion, recuperacion };
    // The new code; with `eco` it is also printed, the terminal standing in for the mailbox.
    QString enviarCodigo(CuentaDePrueba &cuenta, Codigo codigo, bool eco);
    // Whether the codes were sent more than an hour ago.
    static bool vencidos(const CuentaDePrueba &cuenta);
    // Every code sent so far is past its hour.
    void vencerCodigos();
    // Counts a code request of `correo`; false when it comes too soon after
    // the last ones (more than three within a minute).
    bool admitirPedido(const QString &correo);

private:
    QList<CuentaDePrueba> cuentas_;
    QHash<QString, QList<QDateTime>> pedidos_;
};

// The demo accounts, for tests and for trying the app by hand.
namespace cuentas_de_prueba {
// One company.
inline const QString kUsuaria = QStringLiteral("maria.salazar@salazarasociados.ec");
inline const QString kClaveDeUsuaria = QStringLiteral("Quito-2024");
// Three companies.
inline const QString kUsuario = QStringLiteral("andres.cevallos@cevallosruiz.ec");
inline const QString kClaveDeUsuario = QStringLiteral("Guayas-1820");
// Not verified yet: sign-in is refused until the e-mail code is entered.
inline const QString kSinVerificar = QStringLiteral("lucia.paredes@correo.ec");
inline const QString kClaveSinVerificar = QStringLiteral("Cuenca-1557");
} // namespace cuentas_de_prueba
