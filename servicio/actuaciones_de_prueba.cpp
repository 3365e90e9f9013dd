/*
 * Supplies canned court-file entries (kind, text) worded for the procedure a case follows.
 * `procedimientoDe` classifies a case, and the three list functions answer for that procedure.
 * `delInicio` and `enTramite` return references to function-local statics built on first call, so
 * a caller may keep the reference. `trasLaSentencia` builds a new list on each call, because its
 * entries depend on two inputs. Texts are pointers to string literals; any {actor} and {demandado}
 * in them are left for the caller to fill.
 */
#include "servicio/actuaciones_de_prueba.h"

namespace actuaciones_de_prueba {

using material_del_compendio::Judicatura;
using material_del_compendio::Materia;

Procedimiento procedimientoDe(const Materia &materia, const Judicatura &judicatura)
{
    // The comparison is by address, so only the very object `corteConstitucional()` returns
    // matches. It is checked first, so a Court case is `corte` whatever its subject.
    if (&judicatura == &material_del_compendio::corteConstitucional())
        return Procedimiento::corte;
    // Subject codes "18" and "100" choose penal and garantias; every other code falls to civil.
    if (materia.codigo == u"18")
        return Procedimiento::penal;
    if (materia.codigo == u"100")
        return Procedimiento::garantias;
    return Procedimiento::civil;
}

const QList<Actuacion> &delInicio(Procedimiento p)
{
    // Each list here holds five entries, in filing order.
    static const QList<Actuacion> civil = {
        {"Escrito", "Demanda presentada por {actor} con sus anexos."},
        {"Auto", "Se califica la demanda como clara y completa y se dispone citar a {demandado}."},
        {"Razón", "Se cita a la parte demandada en su domicilio."},
        {"Escrito", "La parte demandada contesta la demanda y anuncia su prueba."},
        {"Providencia", "Se convoca a las partes a la audiencia única."},
    };
    static const QList<Actuacion> penal = {
        {"Escrito", "Fiscalía pide que se señale día y hora para la audiencia de formulación de cargos contra {demandado}."},
        {"Acta", "Acta de la audiencia de formulación de cargos: se inicia la instrucción fiscal contra {demandado}."},
        {"Razón", "Se notifica a la persona procesada y a su defensor."},
        {"Escrito", "Fiscalía emite su dictamen acusatorio y pide que se convoque a la audiencia preparatoria de juicio."},
        {"Providencia", "Se convoca a los sujetos procesales a la audiencia de evaluación y preparatoria de juicio."},
    };
    static const QList<Actuacion> garantias = {
        {"Escrito", "Demanda de garantía constitucional presentada por {actor} con sus anexos."},
        {"Auto", "Se admite a trámite la acción y se dispone notificar a {demandado}."},
        {"Razón", "Se notifica a la entidad accionada en su domicilio."},
        {"Escrito", "La entidad accionada comparece y señala casilla judicial para sus notificaciones."},
        {"Providencia", "Se convoca a las partes a la audiencia pública."},
    };
    // Here the judge's request comes before the accused body's reply, so the Escrito is last.
    static const QList<Actuacion> corte = {
        {"Escrito", "Demanda de acción extraordinaria de protección presentada por {actor}."},
        {"Auto", "La Sala de Admisión admite a trámite la acción."},
        {"Razón", "Se sortea la causa y se designa a su jueza o juez ponente."},
        {"Providencia", "La jueza o juez ponente avoca conocimiento y pide al órgano judicial accionado un informe de descargo."},
        {"Escrito", "El órgano judicial accionado remite su informe de descargo."},
    };
    // With no default label, civil and any value not listed share the final return.
    switch (p) {
    case Procedimiento::penal: return penal;
    case Procedimiento::garantias: return garantias;
    case Procedimiento::corte: return corte;
    case Procedimiento::civil: break;
    }
    return civil;
}

const QList<Actuacion> &enTramite(Procedimiento p)
{
    // There is no Court list here: the switch below lends it the guarantee list.
    static const QList<Actuacion> civil = {
        {"Providencia", "Se convoca a las partes a la audiencia única para el próximo mes; se dispone notificar por vía electrónica."},
        {"Escrito", "La parte demandada presenta un escrito y adjunta documentos de descargo."},
        {"Razón", "Razón de notificación electrónica de la providencia anterior a las partes y a sus defensores."},
        {"Auto", "Se dispone que las partes se pronuncien sobre el informe pericial en el término de tres días."},
        {"Acta", "Acta de la audiencia: se suspende para continuar con la práctica de la prueba testimonial."},
    };
    static const QList<Actuacion> penal = {
        {"Providencia", "Se convoca a los sujetos procesales a la audiencia de juicio para el próximo mes; se dispone notificar "
                        "por vía electrónica."},
        {"Escrito", "La defensa de la persona procesada presenta un escrito y anuncia su prueba de descargo."},
        {"Razón", "Razón de notificación electrónica de la providencia anterior a los sujetos procesales y a sus defensores."},
        {"Auto", "Se dispone que Fiscalía y la defensa se pronuncien sobre el informe pericial en el plazo de tres días."},
        {"Acta", "Acta de la audiencia de juicio: se suspende para continuar con la práctica de la prueba testimonial."},
    };
    static const QList<Actuacion> garantias = {
        {"Providencia", "Se convoca a las partes a la audiencia pública para la próxima semana; se dispone notificar por vía "
                        "electrónica."},
        {"Escrito", "La entidad accionada presenta un escrito y adjunta el expediente administrativo."},
        {"Razón", "Razón de notificación electrónica de la providencia anterior a las partes y a sus defensores."},
        {"Auto", "Se dispone que la entidad accionada informe sobre los hechos de la demanda en el término de tres días."},
        {"Acta", "Acta de la audiencia pública: se suspende para recibir la prueba que ofreció la parte accionante."},
    };
    switch (p) {
    case Procedimiento::penal: return penal;
    // The Court hears an action as an ordinary judge hears a guarantee: in a public hearing.
    case Procedimiento::garantias:
    // Both labels return the same static object, so changing that list changes both procedures.
    case Procedimiento::corte: return garantias;
    case Procedimiento::civil: break;
    }
    return civil;
}

// The result always has five entries in the same order: request for copies, grant, the third act
// chosen below, notice, archive.
QList<Actuacion> trasLaSentencia(Procedimiento p, bool deUnTribunalSuperior)
{
    const bool penal = p == Procedimiento::penal;
    // The party asking for copies follows the procedure: the defence in penal, the plaintiff in
    // civil, the party bringing the action in garantias and corte.
    const Actuacion copias = penal ? Actuacion {"Escrito", "La defensa de la persona procesada pide copias certificadas de "
                                                           "la sentencia y de la razón de su ejecutoria."}
                           : p == Procedimiento::civil
                               ? Actuacion {"Escrito", "La parte actora pide copias certificadas de la sentencia y de la razón "
                                                       "de su ejecutoria."}
                               : Actuacion {"Escrito", "La parte accionante pide copias certificadas de la sentencia y de la "
                                                       "razón de su ejecutoria."};
    // The Providencia is kept only for a civil case decided below.
    Actuacion despues {"Providencia", "Se dispone que se cumpla lo resuelto y que se devuelvan a las partes los documentos "
                                      "originales que presentaron."};
    // A higher court's ruling takes precedence over the procedure. A penal case with
    // `deUnTribunalSuperior` true gets the send-back Oficio, not the Consejo one. Garantias or
    // corte without it gets the remittance to the Corte Constitucional.
    if (deUnTribunalSuperior)
        despues = {"Oficio", "Se devuelve el proceso a la judicatura de origen para que se cumpla lo resuelto."};
    else if (penal)
        despues = {"Oficio", "Se comunica la sentencia ejecutoriada al Consejo de la Judicatura para su registro."};
    else if (p != Procedimiento::civil)
        despues = {"Oficio", "Se remite copia certificada de la sentencia ejecutoriada a la Corte Constitucional."};
    return {copias,
            {"Providencia", "Se confieren las copias certificadas pedidas, a costa de quien las solicita."},
            despues,
            penal ? Actuacion {"Razón", "Razón de notificación electrónica de la providencia anterior a los sujetos procesales."}
                  : Actuacion {"Razón", "Razón de notificación electrónica de la providencia anterior a las partes."},
            {"Providencia", "Cumplido lo ordenado, se dispone el archivo del proceso."}};
}

} // namespace actuaciones_de_prueba
