/*
 * Registers the account routes: sign-in, the user-and-password check, the companies of a user, and
 * password recovery by e-mailed code. Every route finds its account through s.cuentas() by the
 * e-mail used as user name. A successful sign-in issues a token bound to the user and one of its
 * companies. Recovery takes two calls in order: RequestPasswordRecovery sends a code, and
 * ExecutePasswordRecoveryByCode checks it and its age before setting the new password.
 */
#include "servicio/rutas.h"

#include "servicio/servicio_de_prueba.h"

// Sign-in, the check of user and password, a user's companies and the recovery
// of a password by a code sent by e-mail.
namespace rutas {

namespace {

// The code's age is checked only after the code itself matches.
const QString kCodigoVencido = QStringLiteral("Este código venció: valía una hora. Pide uno nuevo.");
// One text serves for an unknown user and for a wrong password, so the reply does not tell which
// of the two failed.
const QString kCredencialesMalas = QStringLiteral("El correo o la contraseña no son correctos.");

// The account whose user and password the body carries, or null.
CuentaDePrueba *conClave(ServicioDePrueba &s, const Json &cuerpo)
{
    // An absent LogonName is looked up as an empty name.
    CuentaDePrueba *c = s.cuentas().buscar(cuerpo.texto(u"LogonName").value_or(QString()));
    // The password must match exactly; any mismatch gives null, like an unknown user.
    if (!c || c->clave != cuerpo.texto(u"Password").value_or(QString()))
        return nullptr;
    return c;
}

ObjetoJson empresa(const EmpresaDePrueba &e)
{
    return {{"OrganizationId", e.id}, {"Name", e.nombre}};
}

} // namespace

void cuenta(ServicioDePrueba &s)
{
    // Needs only the client, not a session, since this call is what creates the session's token.
    s.ruta("POST", "/api/account/SignIn", Acceso::cliente, [&s](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        CuentaDePrueba *c = conClave(s, cuerpo);
        if (!c)
            return Respuesta::conError(kCredencialesMalas);
        // Verification is checked after the credentials, so only someone who knows the password
        // learns that the address is unverified.
        if (!c->verificada)
            return Respuesta::conError(QStringLiteral(
                "Tu correo no está verificado: escribe el código que te enviamos, o pide uno nuevo."));
        // Defaults to the account's first company, so it expects at least one; sign-up always
        // creates one.
        const EmpresaDePrueba *elegida = &c->empresas.first();
        // When OrganizationId is sent it must match a company of the account. If several share the
        // id, the last one wins; if none match, sign-in is refused.
        if (const auto id = cuerpo.entero(u"OrganizationId")) {
            elegida = nullptr;
            for (const EmpresaDePrueba &e : c->empresas)
                if (e.id == *id)
                    elegida = &e;
            if (!elegida)
                return Respuesta::conError(QStringLiteral("No perteneces a esa empresa."));
        }
        // The token carries the user and the chosen company id, so later requests act for that
        // company.
        const QString token = s.emitirToken({c->usuario, elegida->id});
        // LogonName and Email both carry the account's user name, which is its e-mail; the
        // remaining fields are fixed values.
        return Respuesta::sobre(ObjetoJson {{"OrganizationId", elegida->id},
                                            {"OrganizationName", elegida->nombre},
                                            {"UserId", c->idUsuario},
                                            {"AuthToken", token},
                                            {"Name", c->nombre},
                                            {"LogonName", c->usuario},
                                            {"Email", c->usuario},
                                            {"IsValid", true},
                                            {"OrganizationUseElectronicDocument", false},
                                            {"Picture", ValorJson()},
                                            {"OrganizationPicture", ValorJson()},
                                            {"OrganizationPicture2", ValorJson()}});
    });

    s.ruta("POST", "/api/account/Validity", Acceso::cliente, [&s](const Peticion &p) {
        // An address never verified does not pass: the sign-in tells why.
        if (const CuentaDePrueba *c = conClave(s, p.cuerpoJson()); c && c->verificada)
            return Respuesta::sobre(true);
        // Wrong credentials and an unverified address get the same error message.
        return Respuesta::sobre(false, {Message(kCredencialesMalas, MessageType::error)});
    });

    // A bare list, as the service gives it; an unknown user has no companies.
    s.ruta("GET", "/api/account/GetOrganizationsByUser", Acceso::libre, [&s](const Peticion &p) {
        // Open without sign-in; an unknown or absent LogonName yields an empty list.
        QList<ValorJson> lista;
        if (const CuentaDePrueba *c = s.cuentas().buscar(p.parametro("LogonName").value_or(QString())))
            for (const EmpresaDePrueba &e : c->empresas)
                lista.append(empresa(e));
        // json sends the list bare, without the value-and-messages wrapper that sobre adds.
        return Respuesta::json(lista);
    });

    s.ruta("POST", "/api/account/RequestPasswordRecovery", Acceso::cliente, [&s](const Peticion &p) {
        const QString correo = p.cuerpoJson().texto(u"Email").value_or(QString());
        CuentaDePrueba *c = s.cuentas().buscar(correo);
        if (!c)
            return Respuesta::conError(QStringLiteral("No hay ninguna cuenta con este correo."));
        // The request limit is consulted only for an existing account, and a refusal is status 429
        // with no code sent.
        if (!s.cuentas().admitirPedido(correo))
            return Respuesta::conError(QStringLiteral("Pediste demasiados códigos. Espera unos minutos."), 429);
        // Creates and sends a recovery code for the account.
        s.cuentas().enviarCodigo(*c, CuentasDePrueba::Codigo::recuperacion, s.eco());
        return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("Te enviamos un código a tu correo."),
                                                      MessageType::success)});
    });

    s.ruta("POST", "/api/account/ExecutePasswordRecoveryByCode", Acceso::cliente, [&s](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        CuentaDePrueba *c = s.cuentas().buscar(cuerpo.texto(u"Email").value_or(QString()));
        // An unknown address and a wrong code get the same message.
        if (!c || c->codigoDeRecuperacion != cuerpo.texto(u"Code").value_or(QString()))
            return Respuesta::conError(QStringLiteral("El código no es correcto."));
        if (CuentasDePrueba::vencidos(*c))
            return Respuesta::conError(kCodigoVencido);
        const QString clave = cuerpo.texto(u"Password").value_or(QString());
        // Matching confirmation is checked before length, so two different short passwords report
        // the mismatch.
        if (clave != cuerpo.texto(u"ConfirmPassword").value_or(QString()))
            return Respuesta::conError(QStringLiteral("Las contraseñas no coinciden."));
        // Eight is counted in QString units: "abcdefg" (7) is refused and "abcdefgh" passes.
        if (clave.size() < 8)
            return Respuesta::conError(QStringLiteral("La contraseña debe tener al menos 8 caracteres."));
        c->clave = clave;
        return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("Tu contraseña fue cambiada."),
                                                      MessageType::success)});
    });
}

} // namespace rutas
