/*
 * Registers the case-radar routes over the service's shared RadarDePrueba, where each signed-in
 * user has their own followed cases and alert settings. Routes that take a case number from the
 * body read IdJuicio through numeroDeJuicio. Those that act on a case already followed go through
 * seguidaPedida, which turns an unreadable number or an unfollowed case into an error reply. Some
 * demo numbers behave on purpose: one starting with kSinJudicatura is never followed, one ending
 * in kNoSeDeja cannot be dropped, and the court file of one ending in kExpedienteLento is answered
 * late through a deferred route.
 */
#include "servicio/rutas.h"

#include "servicio/radar_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QTimer>

// The case radar: the dashboard, following and unfollowing by number, marking
// movements as seen, the court file, the daily e-mail, silencing and the alerts.
namespace rutas {

namespace {

// Reply to any IdJuicio that numeroDeJuicio cannot read as a case number.
const QString kNumeroMalo = QStringLiteral("El número de juicio tiene 14 dígitos, con guiones o sin ellos: revísalo.");
// No court has this code: a number that starts with it is declined.
const QString kSinJudicatura = QStringLiteral("00000");
// Demo numbers by their last five digits, so that a person meets the failures: a case
// that cannot be unfollowed, refused without a word, and one whose court file the
// judicial system takes longer to give than the app waits.
const QString kNoSeDeja = QStringLiteral("-99999");
const QString kExpedienteLento = QStringLiteral("-88888");
// The delay in milliseconds: the court-file reply for such a case is held on a timer, so the
// shared event loop is never blocked.
constexpr int kExpedienteLentoMs = 40000;

// Reply shape of the follow routes; an empty aviso is sent as JSON null, not "".
ObjetoJson seguimiento(const QString &idJuicio, bool vigilada, const QString &aviso)
{
    return ObjetoJson {{"IdJuicio", idJuicio}, {"Vigilada", vigilada}, {"Aviso", aviso.isEmpty() ? ValorJson() : ValorJson(aviso)}};
}

QString noLaSigues(const QString &idJuicio)
{
    return QStringLiteral("No sigues la causa %1.").arg(idJuicio);
}

} // namespace

// estado is taken once as a raw pointer; radar() creates the shared object on first use and never
// resets it, so every route below sees the same per-user state.
void radar(ServicioDePrueba &s)
{
    RadarDePrueba *estado = &s.radar();
    auto delUsuario = [&s, estado](const Peticion &p) -> RadarDePrueba::DelUsuario & {
        // The session is dereferenced unchecked because every radar route requires clienteYSesion,
        // which rejects requests without a live token first.
        return estado->de(s.sesionDe(p)->usuario);
    };
    // The case number of the body, when it is one the user follows.
    auto seguidaPedida = [delUsuario](const Peticion &p) -> std::variant<RadarDePrueba::Seguida *, Respuesta> {
        const QString escrito = p.cuerpoJson().texto(u"IdJuicio").value_or(QString());
        const auto numero = RadarDePrueba::numeroDeJuicio(escrito);
        if (!numero)
            return Respuesta::conError(kNumeroMalo);
        RadarDePrueba::Seguida *seguida = delUsuario(p).buscar(*numero);
        if (!seguida)
            return Respuesta::conError(noLaSigues(*numero));
        // A pointer into the user's followed list, used only within the same request, since
        // appending or removing entries could invalidate it.
        return seguida;
    };

    s.ruta("GET", "/api/radar/tablero", Acceso::clienteYSesion, [estado, delUsuario](const Peticion &p) {
        return Respuesta::sobre(estado->tablero(delUsuario(p)));
    });

    s.ruta("POST", "/api/radar/seguir", Acceso::clienteYSesion, [delUsuario](const Peticion &p) {
        // Following must accept a number the user does not follow yet, so it reads the number
        // itself instead of going through seguidaPedida.
        const auto numero = RadarDePrueba::numeroDeJuicio(p.cuerpoJson().texto(u"IdJuicio").value_or(QString()));
        if (!numero)
            return Respuesta::conError(kNumeroMalo);
        // Answered as a normal reply with Vigilada false and an explaining aviso, not as an error;
        // nothing is stored.
        if (numero->startsWith(kSinJudicatura))
            return Respuesta::sobre(seguimiento(*numero, false,
                                                QStringLiteral("No encontramos la causa %1 en la Función Judicial: ningún "
                                                               "juzgado tiene el código %2. Revisa el número.")
                                                    .arg(*numero, kSinJudicatura)));
        RadarDePrueba::DelUsuario &u = delUsuario(p);
        // Following twice leaves one entry: the repeat is reported as already followed and is not
        // appended.
        if (u.buscar(*numero))
            return Respuesta::sobre(seguimiento(*numero, true, QStringLiteral("Ya sigues la causa %1.").arg(*numero)));
        // Its court file arrives with the next read of the dashboard.
        u.seguidas.append({*numero, QDate::currentDate(), 0, std::nullopt, 1});
        return Respuesta::sobre(seguimiento(*numero, true, QStringLiteral("Listo: seguimos la causa %1. Te avisaremos cuando se mueva.").arg(*numero)));
    });

    s.ruta("POST", "/api/radar/dejar", Acceso::clienteYSesion, [delUsuario, seguidaPedida](const Peticion &p) {
        const auto pedida = seguidaPedida(p);
        if (const auto *r = std::get_if<Respuesta>(&pedida))
            return *r;
        // The number is copied out before removal, since the Seguida it comes from is erased
        // below.
        const QString numero = std::get<RadarDePrueba::Seguida *>(pedida)->idJuicio;
        if (numero.endsWith(kNoSeDeja))
            return Respuesta::sobre(ValorJson(), {Message(QString(), MessageType::error)});
        // Removes every entry with that number.
        delUsuario(p).seguidas.removeIf([&](const RadarDePrueba::Seguida &x) { return x.idJuicio == numero; });
        return Respuesta::sobre(seguimiento(numero, false, QStringLiteral("Dejamos de seguir la causa %1.").arg(numero)));
    });

    s.ruta("POST", "/api/radar/revisado", Acceso::clienteYSesion, [seguidaPedida](const Peticion &p) {
        const auto pedida = seguidaPedida(p);
        if (const auto *r = std::get_if<Respuesta>(&pedida))
            return *r;
        RadarDePrueba::Seguida &seguida = *std::get<RadarDePrueba::Seguida *>(pedida);
        // Hasta must be a JSON number, and vistoHasta only moves forward: seen up to 7, Hasta 5
        // leaves 7 and Hasta 9 makes it 9.
        const JsonValor hasta = p.cuerpoJson()[u"Hasta"];
        if (hasta.tipo() != JsonValor::Tipo::Numero)
            return Respuesta::conError(QStringLiteral("Falta el último movimiento visto."));
        seguida.vistoHasta = std::max(seguida.vistoHasta, *hasta.entero());
        return Respuesta::sobre(seguimiento(seguida.idJuicio, true, {}));
    });

    s.rutaDiferida("GET", "/api/radar/causa/{}", Acceso::clienteYSesion,
                   [&s, estado, delUsuario](const Peticion &p, Responder responder) {
        // Here the path segment, not the body, names the case, and the warning quotes the segment
        // as written, not the normalised number.
        const auto numero = RadarDePrueba::numeroDeJuicio(p.segmentos[3]);
        RadarDePrueba::Seguida *seguida = numero ? delUsuario(p).buscar(*numero) : nullptr;
        if (!seguida)
            return responder(Respuesta::sobre(ValorJson(), {Message(noLaSigues(p.segmentos[3]), MessageType::warning)}));
        // Built now from the current state, so a delayed answer carries the court file as it was
        // when the request arrived.
        const Respuesta r = Respuesta::sobre(estado->ficha(*seguida));
        if (seguida->idJuicio.endsWith(kExpedienteLento))
            return QTimer::singleShot(kExpedienteLentoMs, &s, [responder, r] { responder(r); });
        responder(r);
    });

    s.ruta("GET", "/api/radar/asi-llega", Acceso::clienteYSesion, [estado, delUsuario](const Peticion &p) {
        return Respuesta::sobre(estado->novedades(delUsuario(p)));
    });

    // Builds the handler for both silenciar and reactivar, which differ only in the flag captured
    // by value.
    auto silencio = [delUsuario, seguidaPedida](bool silenciar) {
        return [=](const Peticion &p) {
            const auto pedida = seguidaPedida(p);
            if (const auto *r = std::get_if<Respuesta>(&pedida))
                return *r;
            RadarDePrueba::Seguida &seguida = *std::get<RadarDePrueba::Seguida *>(pedida);
            // Silencing keeps the first date, so silencing an already silenced case leaves
            // silenciadaDesde as it was; reactivating clears it in any state.
            if (silenciar && !seguida.silenciadaDesde)
                seguida.silenciadaDesde = QDate::currentDate();
            if (!silenciar)
                seguida.silenciadaDesde.reset();
            // The reply is the user's whole alert settings, not the single case.
            return Respuesta::sobre(RadarDePrueba::avisos(delUsuario(p)));
        };
    };
    s.ruta("POST", "/api/radar/silenciar", Acceso::clienteYSesion, silencio(true));
    s.ruta("POST", "/api/radar/reactivar", Acceso::clienteYSesion, silencio(false));

    s.ruta("GET", "/api/radar/avisos", Acceso::clienteYSesion, [delUsuario](const Peticion &p) {
        return Respuesta::sobre(RadarDePrueba::avisos(delUsuario(p)));
    });

    s.ruta("POST", "/api/radar/avisos", Acceso::clienteYSesion, [delUsuario](const Peticion &p) {
        const Json cuerpo = p.cuerpoJson();
        RadarDePrueba::DelUsuario &u = delUsuario(p);
        // Changes go to a copy that is written back only after every check passes, so a rejected
        // request leaves the settings untouched.
        RadarDePrueba::Avisos nuevos = u.avisos;
        // Only keys holding JSON booleans change a field; a missing key, or "true" sent as text,
        // keeps the current value.
        auto poner = [&cuerpo](bool &campo, QStringView clave) {
            if (const auto v = cuerpo[clave]; v.tipo() == JsonValor::Tipo::Logico)
                campo = *v.logico();
        };
        poner(nuevos.correo, u"Correo");
        poner(nuevos.telefono, u"Telefono");
        poner(nuevos.movimientos, u"Movimientos");
        poner(nuevos.resoluciones, u"Resoluciones");
        // Hora is applied only when it is text and one of the hours RadarDePrueba::horas offers.
        if (const auto hora = cuerpo[u"Hora"]; hora.tipo() == JsonValor::Tipo::Texto) {
            if (!RadarDePrueba::horas().contains(*hora.texto()))
                return Respuesta::conError(QStringLiteral("Elige una de las horas que ofrecemos."));
            nuevos.hora = *hora.texto();
        }
        // Checked on the merged result: a body that turns off only Correo is refused if Telefono
        // is already off.
        if (!nuevos.correo && !nuevos.telefono)
            return Respuesta::conError(QStringLiteral("Deja encendido al menos un canal: sin correo ni notificaciones, "
                                                      "el Radar no tiene cómo avisarte."));
        u.avisos = nuevos;
        return Respuesta::sobre(RadarDePrueba::avisos(u));
    });
}

} // namespace rutas
