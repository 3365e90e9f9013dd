/*
 * Registers the routes for a signed-in user's own data, the e-mail verification codes and sign-up.
 * Profiles live in one Perfiles store shared by the profile routes and the deletion route, and are
 * created from the account on first read. Saving a profile can rename the account and fixes the
 * identification once one is stored. Verification takes two calls in order: a request that sends a
 * code, then an execute call that checks it, its age, and marks the account verified. Deleting
 * removes the profile, the account and its tokens.
 */
#include "servicio/rutas.h"

#include "servicio/servicio_de_prueba.h"

#include <QHash>
#include <QRegularExpression>

#include <memory>

// The signed-in user's own data (identity and billing, password, deletion),
// the e-mail verification codes and the sign-up of new users.
namespace rutas {

namespace {

// One user's profile. Each field is optional, so a field the client left out stays absent rather
// than empty.
struct InformacionDePrueba
{
    // Only nombre1, apellido1 and correo are filled when the profile is first created; the other
    // fields stay absent until saved.
    std::optional<QString> identificacion, nombre1, apellido1, direccion1, telefono1, correo;
    bool fija = false; // the service no longer lets the identification change
};

// What each user's profile holds; a user who never saved it gets one drawn
// from the account.
class Perfiles
{
public:
    // Returns the user's profile, creating it on first use. A later olvidar makes the next call
    // build it anew from the account.
    InformacionDePrueba &de(const CuentaDePrueba &c)
    {
        auto it = perfiles_.find(c.usuario);
        if (it == perfiles_.end()) {
            InformacionDePrueba i;
            // The two last words are the surnames (one of two words): joined again,
            // they give back the name the session shows.
            const QStringList partes = c.nombre.split(u' ', Qt::SkipEmptyParts);
            // Up to two trailing words become surnames. "Ana María López Pérez" gives nombre1 "Ana
            // María" and apellido1 "López Pérez"; "Ana López" gives "Ana" and "López"; "Ana" alone
            // gives "Ana" and an empty surname.
            const qsizetype apellidos = partes.size() > 2 ? 2 : partes.size() - 1;
            i.nombre1 = partes.mid(0, partes.size() - apellidos).join(u' ');
            i.apellido1 = partes.mid(partes.size() - apellidos).join(u' ');
            i.correo = c.usuario;
            // Keyed by the account's user name, the same key olvidar removes.
            it = perfiles_.insert(c.usuario, i);
        }
        // The reference points into the hash, so a later insertion into the hash may move it.
        return *it;
    }

    void olvidar(const QString &usuario) { perfiles_.remove(usuario); }

private:
    QHash<QString, InformacionDePrueba> perfiles_;
};

// Profile and password routes answer a boolean value: true with a success message here, false with
// an error message in rechazado.
Respuesta hecho(const QString &texto)
{
    return Respuesta::sobre(true, {Message(texto, MessageType::success)});
}

Respuesta rechazado(const QString &texto)
{
    return Respuesta::sobre(false, {Message(texto, MessageType::error)});
}

// A cédula has ten digits and a RUC thirteen.
bool identificacionValida(const QString &id)
{
    // The anchored pattern requires the whole text to match: "0912345678" (10 digits) passes, 11
    // digits or any letter fails.
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{10}|[0-9]{13}")));
    return forma.match(id).hasMatch();
}

} // namespace

void datosDeCuenta(ServicioDePrueba &s)
{
    // Held by shared pointer so every lambda that captures it shares one store that lives as long
    // as the routes.
    const auto perfiles = std::make_shared<Perfiles>();
    // Null when the session's account no longer exists, for example after deletion.
    auto cuentaDe = [&s](const Peticion &p) { return s.cuentas().buscar(s.sesionDe(p)->usuario); };

    s.ruta("GET", "/api/cliente/InformacionFiscal", Acceso::clienteYSesion, [perfiles, cuentaDe](const Peticion &p) {
        const CuentaDePrueba *c = cuentaDe(p);
        if (!c)
            return Respuesta::conError(QStringLiteral("La cuenta ya no existe."));
        // Reading creates the profile if it did not exist yet.
        const InformacionDePrueba &i = perfiles->de(*c);
        return Respuesta::sobre(ObjetoJson {{"Identificacion", i.identificacion}, {"Nombre1", i.nombre1},
                                            {"Apellido1", i.apellido1}, {"Direccion1", i.direccion1},
                                            {"Telefono1", i.telefono1}, {"CorreoElectronico", i.correo},
                                            {"IdentificacionFija", i.fija}});
    });

    s.ruta("POST", "/api/cliente/InformacionFiscal", Acceso::clienteYSesion, [perfiles, cuentaDe](const Peticion &p) {
        CuentaDePrueba *c = cuentaDe(p);
        if (!c)
            return rechazado(QStringLiteral("La cuenta ya no existe."));
        const Json cuerpo = p.cuerpoJson();
        InformacionDePrueba &i = perfiles->de(*c);
        const std::optional<QString> identificacion = cuerpo.texto(u"identificacion");
        // Once fixed, the same identification must be sent again. Sending none, or a different
        // one, is refused before anything changes.
        if (i.fija && identificacion != i.identificacion)
            return rechazado(QStringLiteral("La identificación ya no se puede cambiar: hay documentos emitidos con ella."));
        // An absent or empty identification is accepted; only a non-empty one must have 10 or 13
        // digits.
        if (identificacion && !identificacion->isEmpty() && !identificacionValida(*identificacion))
            return rechazado(QStringLiteral("La identificación debe tener 10 dígitos (cédula) o 13 (RUC)."));
        // Every field is replaced by what the body carries, so a field left out of the body
        // becomes absent.
        i.identificacion = identificacion;
        i.nombre1 = cuerpo.texto(u"nombre1");
        i.apellido1 = cuerpo.texto(u"apellido1");
        i.direccion1 = cuerpo.texto(u"direccion1");
        i.telefono1 = cuerpo.texto(u"telefono1");
        i.correo = cuerpo.texto(u"correoElectronico");
        // Once an invoice carries it, the identification stays.
        i.fija = !i.identificacion.value_or(QString()).isEmpty();
        // The name the next sign-in answers with follows the profile.
        QStringList nombre;
        // Joins the trimmed non-empty first name and surname: nombre1 " Ana " and apellido1
        // "López" give "Ana López". If both are empty, the account keeps its name.
        for (const std::optional<QString> &parte : {i.nombre1, i.apellido1})
            if (!parte.value_or(QString()).trimmed().isEmpty())
                nombre.append(parte->trimmed());
        if (!nombre.isEmpty())
            c->nombre = nombre.join(u' ');
        return hecho(QStringLiteral("Tus datos fueron guardados."));
    });

    s.ruta("POST", "/api/auth/password", Acceso::clienteYSesion, [cuentaDe](const Peticion &p) {
        CuentaDePrueba *c = cuentaDe(p);
        const Json cuerpo = p.cuerpoJson();
        // An account that is gone and a wrong current password get the same message.
        if (!c || c->clave != cuerpo.texto(u"currentPassword").value_or(QString()))
            return rechazado(QStringLiteral("La contraseña actual no es correcta."));
        const QString nueva = cuerpo.texto(u"newPassword").value_or(QString());
        // Matching confirmation is checked before length.
        if (nueva != cuerpo.texto(u"confirmNewPassword").value_or(QString()))
            return rechazado(QStringLiteral("Las contraseñas no coinciden."));
        if (nueva.size() < 8)
            return rechazado(QStringLiteral("La contraseña nueva debe tener al menos 8 caracteres."));
        c->clave = nueva;
        return hecho(QStringLiteral("Tu contraseña fue cambiada."));
    });

    s.ruta("POST", "/api/quira/cuenta/Eliminar", Acceso::clienteYSesion, [&s, perfiles](const Peticion &p) {
        // The user sent must equal the session's user, ignoring case.
        const QString usuario = p.cuerpoJson().texto(u"usuario").value_or(QString()).trimmed();
        const CuentaDePrueba *c = s.cuentas().buscar(s.sesionDe(p)->usuario);
        if (!c || usuario.compare(c->usuario, Qt::CaseInsensitive) != 0)
            return rechazado(QStringLiteral("Solo puedes eliminar tu propia cuenta."));
        // Gone for good: its data, and every session it still had.
        const QString borrada = c->usuario;
        perfiles->olvidar(borrada);
        // Removes every account with that user name.
        s.cuentas().todas().removeIf([&borrada](const CuentaDePrueba &cuenta) { return cuenta.usuario == borrada; });
        s.expirarTokensDe(borrada);
        return hecho(QStringLiteral("Tu cuenta fue eliminada. Te echaremos de menos."));
    });

    s.ruta("POST", "/api/account/email-verification/request", Acceso::cliente, [&s](const Peticion &p) {
        const QString correo = p.cuerpoJson().texto(u"Email").value_or(QString());
        CuentaDePrueba *c = s.cuentas().buscar(correo);
        if (!c)
            return Respuesta::conError(QStringLiteral("No hay ninguna cuenta con este correo."));
        // An already verified address gets a warning, and no code is sent or counted against the
        // limit.
        if (c->verificada)
            return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("Tu correo ya está verificado."), MessageType::warning)});
        // Status 429 when the limit refuses; no code is sent.
        if (!s.cuentas().admitirPedido(correo))
            return Respuesta::conError(QStringLiteral("Pediste demasiados códigos. Espera unos minutos."), 429);
        s.cuentas().enviarCodigo(*c, CuentasDePrueba::Codigo::verificacion, s.eco());
        return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("Te enviamos un código de verificación a tu correo."),
                                                      MessageType::success)});
    });

    s.ruta("POST", "/api/account/email-verification/execute", Acceso::cliente, [&s](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        CuentaDePrueba *c = s.cuentas().buscar(cuerpo.texto(u"Email").value_or(QString()));
        // The code field here is named Codigo, while recovery uses Code; an unknown address and a
        // wrong code give one message.
        if (!c || c->codigoDeVerificacion != cuerpo.texto(u"Codigo").value_or(QString()))
            return Respuesta::conError(QStringLiteral("El código no es correcto."));
        if (CuentasDePrueba::vencidos(*c))
            return Respuesta::conError(QStringLiteral("Este código venció: valía una hora. Pide uno nuevo."));
        c->verificada = true;
        return hecho(QStringLiteral("Tu correo quedó verificado. Ya puedes entrar."));
    });

    s.ruta("POST", "/api/usuario/Registro", Acceso::cliente, [&s](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        // Name and e-mail are trimmed; the password is kept exactly as sent.
        const QString nombre = cuerpo.texto(u"Nombre").value_or(QString()).trimmed();
        const QString correo = cuerpo.texto(u"Email").value_or(QString()).trimmed();
        const QString clave = cuerpo.texto(u"Contrasena").value_or(QString());
        // Checks run in this order: terms, name, e-mail form, duplicate account, password length.
        // The first failure is the only one reported.
        if (!cuerpo.logico(u"AceptaTerminos"))
            return Respuesta::conError(QStringLiteral("Debes aceptar los términos y condiciones."));
        if (nombre.isEmpty())
            return Respuesta::conError(QStringLiteral("Escribe tu nombre."));
        static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("[^@\\s]+@[^@\\s]+\\.[^@\\s]+")));
        if (!forma.match(correo).hasMatch())
            return Respuesta::conError(QStringLiteral("Escribe un correo válido."));
        if (s.cuentas().buscar(correo))
            return Respuesta::conError(QStringLiteral("Ya existe una cuenta con ese correo."));
        if (clave.size() < 8)
            return Respuesta::conError(QStringLiteral("La contraseña debe tener al menos 8 caracteres."));
        QList<CuentaDePrueba> &cuentas = s.cuentas().todas();
        // The new id is one above the larger of 100 and the highest existing id: with no accounts
        // it is 101, and with a highest id of 150 it is 151.
        qint64 id = 100;
        for (const CuentaDePrueba &c : cuentas)
            id = std::max(id, c.idUsuario);
        ++id;
        CuentaDePrueba nueva;
        nueva.idUsuario = id;
        nueva.usuario = correo;
        nueva.clave = clave;
        nueva.nombre = nombre;
        // Asking to verify the e-mail leaves the account unverified until the code is used;
        // otherwise it is ready at once.
        nueva.verificada = !cuerpo.logico(u"VerificarCorreo");
        // Each new user gets one company whose id is ten times the user id (101 gives 1010), named
        // after the user.
        nueva.empresas = {{id * 10, nombre}};
        cuentas.append(nueva);
        if (!nueva.verificada)
            s.cuentas().enviarCodigo(cuentas.last(), CuentasDePrueba::Codigo::verificacion, s.eco());
        return Respuesta::sobre(ObjetoJson {{"PorVerificar", !nueva.verificada}, {"Usuario", correo}},
                                {Message(nueva.verificada ? QStringLiteral("Tu cuenta está lista.")
                                                          : QStringLiteral("Te enviamos un código para verificar tu correo."),
                                         MessageType::success)});
    });
}

} // namespace rutas
