/*
 * Declares the demo service's command-line options on a QCommandLineParser and reads them back
 * into an OpcionesDelServicio. The table kPercances feeds both steps: each entry becomes a
 * repeatable option that takes a route, and `percanceDe` turns its name into the Percance that
 * route will suffer. `declarar` must run on the parser, and the parser must process the arguments,
 * before `leer` is called. `leer` checks the numbers, lets each route carry at most one fault, and
 * stores every route with its fault and how many requests it hits.
 */
#include "servicio/opciones_del_servicio.h"

#include <QHash>

#include <limits>

namespace {

// Faults of a broken network, on one route each (the path without its query, as
// "/api/jurimetria/observatorio"). Each option may be given several times, for
// several routes.
struct DeUnaRuta
{
    // Used as the option name and as the key `percanceDe` matches, so the two must agree;
    // `descripcion` is UTF-8 help text.
    const char *nombre;
    const char *descripcion;
};

// `leer` walks the faults in this order, so in a clash the error names the entry that comes
// earlier here first.
const DeUnaRuta kPercances[] = {
    {"fallar", "Esta ruta responde 500."},
    {"cortar", "El cuerpo de la respuesta de esta ruta llega cortado."},
    {"romper", "Esta ruta responde un JSON mal formado."},
    {"colgar", "Esta ruta cierra la conexión sin responder."},
    {"retener", "Esta ruta responde tras los segundos de --espera."},
};

// Compares the name against the first four entries; any other name, "retener" included, falls
// through to the delay, with `espera` turned from seconds to milliseconds (40 gives 40000).
Percance percanceDe(const QString &nombre, int espera)
{
    if (nombre == u"fallar")
        return Percance::conEstado(500);
    if (nombre == u"cortar")
        return Percance::cuerpoCorto(8);
    if (nombre == u"romper")
        return Percance::jsonRoto();
    if (nombre == u"colgar")
        return Percance::corte();
    return Percance::retraso(espera * 1000);
}

} // namespace

void OpcionesDelServicio::declarar(QCommandLineParser &opciones)
{
    opciones.setApplicationDescription(QStringLiteral("Servicio de prueba de Quira (solo 127.0.0.1)"));
    opciones.addHelpOption();
    opciones.addOption({QStringLiteral("puerto"), QStringLiteral("Puerto de escucha."), QStringLiteral("puerto"),
                        QStringLiteral("8787")});
    // Each fault option takes a route and may be repeated; `leer` later collects every value with
    // `values`.
    for (const DeUnaRuta &p : kPercances)
        opciones.addOption({QString::fromLatin1(p.nombre), QString::fromUtf8(p.descripcion), QStringLiteral("ruta")});
    opciones.addOption({QStringLiteral("espera"),
                        QStringLiteral("Segundos que --retener retiene cada respuesta (40: más que el límite de 30 s de la app)."),
                        QStringLiteral("segundos"), QStringLiteral("40")});
    opciones.addOption({QStringLiteral("veces"), QStringLiteral("Cuántas peticiones a cada ruta sufren su percance; 0, todas."),
                        QStringLiteral("veces"), QStringLiteral("1")});
    // For the end-to-end tests: the state a test looks at stays until the test has seen it.
    opciones.addOption({QStringLiteral("sostener"),
                        QStringLiteral("Cada respuesta del asistente se detiene en su primer texto (y un corte de la "
                                       "conexión dura) hasta que llega una línea por la entrada estándar.")});
}

std::variant<OpcionesDelServicio, QString> OpcionesDelServicio::leer(const QCommandLineParser &opciones)
{
    bool esperaValida = false, vecesValida = false;
    // A value that is not an integer fails `toInt`; zero is accepted for both numbers, and a
    // `veces` of zero means every request.
    const int espera = opciones.value(QStringLiteral("espera")).toInt(&esperaValida);
    const int veces = opciones.value(QStringLiteral("veces")).toInt(&vecesValida);
    if (!esperaValida || !vecesValida || espera < 0 || veces < 0)
        return QStringLiteral("--espera y --veces llevan un número entero no negativo");
    OpcionesDelServicio r;
    r.puerto = opciones.value(QStringLiteral("puerto")).toUShort();
    r.sostener = opciones.isSet(QStringLiteral("sostener"));
    // A second fault on a route would take the place of the first without a word.
    QHash<QString, QString> deLaRuta;
    for (const DeUnaRuta &p : kPercances) {
        const QString nombre = QString::fromLatin1(p.nombre);
        for (const QString &ruta : opciones.values(nombre)) {
            // `--fallar /a --cortar /a` stores `/a` under "fallar", then finds it again under
            // "cortar" and fails; the same fault named twice for a route fails the same way, since
            // any earlier name is non-empty.
            if (const QString antes = deLaRuta.value(ruta); !antes.isEmpty())
                return QStringLiteral("--%1 y --%2 caen sobre la misma ruta %3: cada ruta lleva un solo percance")
                    .arg(antes, nombre, ruta);
            deLaRuta.insert(ruta, nombre);
            // A count of zero becomes the largest int, so that route's fault never runs out in
            // practice.
            r.percances.append({ruta, percanceDe(nombre, espera), veces == 0 ? std::numeric_limits<int>::max() : veces});
        }
    }
    return r;
}
