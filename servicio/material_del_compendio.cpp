/*
 * Builds, once per process, the fixed catalogue of legal subject areas the demo works with: for
 * each area its outcome codes, its category tree, the courts of each instance and a set of case
 * scripts whose prose carries {…} slots. Each area comes from its own builder and then passes
 * through conCodigosConPunto, which renames child categories to dotted codes and repoints the
 * scripts to them; materias() keeps the six results in a function-local static. Beside them sit
 * the name pools, the Constitutional Court with its extraordinary-action script, nine
 * abstract-control rulings on single articles, and normasCitadas(), which walks every script to
 * list each distinct cited article. Materia's lookup methods only scan lists built here.
 */
#include "servicio/material_del_compendio.h"

#include <QHash>

#include <array>

// Every name of a person or company here is made up for the demo.
namespace material_del_compendio {

namespace {

// Each helper pairs one norm's full name and slug with the article it is given, so every citation
// of that code shares a single spelling of both. The slug and the article are what normasCitadas
// compares to drop repeats, so the full name plays no part in that check. Passing {} as the
// article, as the tramite control does with penal({}), cites the code as a whole rather than one
// of its articles.
NormaCitada trabajo(const QString &art) { return {QStringLiteral("Código del Trabajo"), QStringLiteral("codigo-del-trabajo"), art}; }
NormaCitada procesos(const QString &art) { return {QStringLiteral("Código Orgánico General de Procesos"), QStringLiteral("codigo-organico-general-de-procesos"), art}; }
NormaCitada civil(const QString &art) { return {QStringLiteral("Código Civil"), QStringLiteral("codigo-civil"), art}; }
NormaCitada penal(const QString &art) { return {QStringLiteral("Código Orgánico Integral Penal"), QStringLiteral("codigo-organico-integral-penal"), art}; }
NormaCitada constitucion(const QString &art) { return {QStringLiteral("Constitución de la República del Ecuador"), QStringLiteral("constitucion"), art}; }
NormaCitada garantias(const QString &art) { return {QStringLiteral("Ley Orgánica de Garantías Jurisdiccionales y Control Constitucional"), QStringLiteral("ley-organica-de-garantias-jurisdiccionales"), art}; }
NormaCitada tributario(const QString &art) { return {QStringLiteral("Código Tributario"), QStringLiteral("codigo-tributario"), art}; }
NormaCitada renta(const QString &art) { return {QStringLiteral("Ley Orgánica de Régimen Tributario Interno"), QStringLiteral("ley-organica-de-regimen-tributario-interno"), art}; }
NormaCitada territorial(const QString &art) { return {QStringLiteral("Código Orgánico de Organización Territorial, Autonomía y Descentralización"), QStringLiteral("cootad"), art}; }
NormaCitada transparencia(const QString &art) { return {QStringLiteral("Ley Orgánica de Transparencia y Acceso a la Información Pública"), QStringLiteral("ley-organica-de-transparencia"), art}; }
// Takes no article at all: the reforming law is always cited whole, so its article stays empty,
// and normasCitadas keeps it as its own entry, a slug with an empty article, separate from any
// article of the criminal code it reforms.
NormaCitada reformaPenal() { return {QStringLiteral("Ley Orgánica Reformatoria del Código Orgánico Integral Penal"), QStringLiteral("ley-organica-reformatoria-del-coip"), {}}; }

// Forwards its six arguments, in this order, into a brace-initialised Judicatura: code, full name,
// short name, canton, canton code and judges. Every court in the file is built through here,
// including the generated family courts and the Constitutional Court, so reordering the parameters
// would silently swap fields in every one of them, since all but the judge list are strings.
Judicatura sala(const QString &codigo, const QString &nombre, const QString &corto, const QString &canton,
                const QString &cantonCodigo, const QStringList &jueces)
{
    return {codigo, nombre, corto, canton, cantonCodigo, jueces};
}

// The outcomes as civil procedure words them, which labour and family law share.
QList<Materia::Resultado> resultadosCiviles()
{
    // Callers depend on the row order: laboral() rewrites row 0 and expects it to be
    // acepta-demanda, so inserting a row at the front would relabel a different outcome. The list
    // holds first-instance, appeal and cassation outcomes plus no-consta, and its last two strings
    // are equal in every row; penalM, constitucionalM and tributarioM write their own lists
    // instead because their wordings differ.
    return {{"acepta-demanda", "Acepta la demanda", "Acepta la demanda"},
            {"acepta-parcial", "Acepta parcialmente la demanda", "Acepta parcialmente la demanda"},
            {"niega-demanda", "Niega la demanda", "Niega la demanda"},
            {"sin-fondo", "Sin pronunciamiento sobre el fondo", "Sin pronunciamiento sobre el fondo"},
            {"acepta-recurso", "Acepta el recurso", "Acepta el recurso"},
            {"rechaza-recurso", "Rechaza el recurso", "Rechaza el recurso"},
            {"reforma", "Reforma la sentencia", "Reforma la sentencia"},
            {"abandono", "Declara el abandono del recurso", "Declara el abandono del recurso"},
            {"casa", "Casa la sentencia", "Casa la sentencia"},
            {"casa-parcial", "Casa parcialmente la sentencia", "Casa parcialmente la sentencia"},
            {"no-casa", "No casa la sentencia", "No casa la sentencia"},
            {"inadmite", "Inadmite el recurso", "Inadmite el recurso"},
            {"no-consta", "No consta", "No consta"}};
}

// Fills the whole labour area: labels, outcomes, categories, five first-instance units, five
// appellate chambers, the national cassation chamber, the litigant types and four scripts. Each
// script is built as a local Guion and copied into m.guiones just before returning, so changing a
// local after that copy would not reach the returned area.
Materia laboral()
{
    Materia m;
    m.codigo = QStringLiteral("36");
    m.nombre = QStringLiteral("Laboral");
    // Sets eight label keys, as tributarioM does; penalM sets six (no Objeto or Cuantia),
    // constitucionalM seven (no Cuantia), while civilM and familiaM set only Eje1, Decision and
    // Cuantia. The keys are plain strings, so a misspelt key is simply one more entry rather than
    // an error.
    m.rotulos = {{"Eje1", "Eje 1 · la demanda laboral"}, {"Decision", "Decisión sobre la demanda"},
                 {"ParteActora", "Trabajador"}, {"ParteDemandada", "Empleador"},
                 {"PosturaActora", "Del trabajador"}, {"PosturaDemandada", "Del empleador"},
                 {"Objeto", "Lo reclamado"}, {"Cuantia", "Monto reclamado"}};
    m.resultados = resultadosCiviles();
    // resultados holds a copy of resultadosCiviles(), so changing etiqueta of row 0 here leaves
    // that function's list and the civil and family areas' copies untouched. Only the label
    // changes; the code and the other string of the row stay as returned, so lookups by code or
    // sentido still find it.
    m.resultados[0].etiqueta = QStringLiteral("Acepta la demanda del trabajador"); // labour names its plaintiff
    // A two-level tree: an empty third string marks a root, otherwise the third string is madre,
    // the root's code. conCodigosConPunto later turns each child code into madre.valor, so
    // horas-extra becomes remuneraciones.horas-extra; the scripts' categoria values in this
    // function must use the short code so that they can be remapped to the dotted one.
    m.categorias = {{"terminacion", "Terminación de la relación laboral", ""},
                    {"despido-intempestivo", "Despido intempestivo", "terminacion"},
                    {"despido-ineficaz", "Despido ineficaz", "terminacion"},
                    {"visto-bueno", "Visto bueno", "terminacion"},
                    {"remuneraciones", "Remuneraciones y beneficios", ""},
                    {"horas-extra", "Horas suplementarias y extraordinarias", "remuneraciones"},
                    {"decimos", "Décimo tercero y décimo cuarto", "remuneraciones"},
                    {"jubilacion-patronal", "Jubilación patronal", ""}};
    // Five units, one per city. In this area every court code starts with the first two characters
    // of its canton code (17371 with 1701, 09359 with 0901); nothing here depends on that, but
    // familiaM builds its appellate codes from exactly such a prefix.
    m.primeraInstancia = {
        sala("17371", "Unidad Judicial de Trabajo con sede en el Distrito Metropolitano de Quito", "UJ Trabajo Quito", "Quito", "1701",
             {"Gabriela Andrade Villacís", "Marco Tapia Cárdenas", "Verónica Naranjo Proaño"}),
        sala("09359", "Unidad Judicial de Trabajo con sede en el cantón Guayaquil", "UJ Trabajo Guayaquil", "Guayaquil", "0901",
             {"Patricio Zambrano Mera", "Lorena Cedeño Alvarado", "Byron Bravo Suárez"}),
        sala("01371", "Unidad Judicial de Trabajo con sede en el cantón Cuenca", "UJ Trabajo Cuenca", "Cuenca", "0101",
             {"Diego Calle Moncayo", "Carmen Tenesaca Vega"}),
        sala("18371", "Unidad Judicial de Trabajo con sede en el cantón Ambato", "UJ Trabajo Ambato", "Ambato", "1801",
             {"Fernando Lalama Jaramillo", "Paulina Pazmiño Ortega"}),
        sala("07371", "Unidad Judicial de Trabajo con sede en el cantón Machala", "UJ Trabajo Machala", "Machala", "0701",
             {"Esteban Carrión Yépez", "Rocío Espinosa Benítez"}),
    };
    // One appellate chamber per city of the first-instance list, in the same order. Nothing in
    // this function links a unit to its chamber by position, so the matching cities are a property
    // of the data only and must be kept by hand when a court is added.
    m.apelacion = {
        sala("17113", "Sala de lo Laboral de la Corte Provincial de Justicia de Pichincha", "Sala Laboral Pichincha", "Quito", "1701",
             {"Hernán Chiriboga Larrea", "Silvana Montalvo Guerrero", "Iván Quiroga Paredes"}),
        sala("09113", "Sala de lo Laboral de la Corte Provincial de Justicia del Guayas", "Sala Laboral Guayas", "Guayaquil", "0901",
             {"Cristina Vásconez Salvador", "Julio Ortega Mera", "Mónica Alvarado Bravo"}),
        sala("01113", "Sala de lo Laboral de la Corte Provincial de Justicia del Azuay", "Sala Laboral Azuay", "Cuenca", "0101",
             {"Santiago Calle Vega", "Jimena Moncayo Suárez", "Wilson Tenesaca Calle"}),
        sala("18113", "Sala de lo Laboral de la Corte Provincial de Justicia de Tungurahua", "Sala Laboral Tungurahua", "Ambato", "1801",
             {"Natalia Pazmiño Lalama", "Xavier Naranjo Ortega", "Elena Jaramillo Cárdenas"}),
        sala("07113", "Sala de lo Laboral de la Corte Provincial de Justicia de El Oro", "Sala Laboral El Oro", "Machala", "0701",
             {"Fabián Yépez Carrión", "Tatiana Benítez Espinosa", "Rodrigo Cedeño Zambrano"}),
    };
    // casacion is a single Judicatura, not a list: one national chamber per area. constitucionalM
    // never sets it, while the other five areas do.
    m.casacion = sala("17731", "Sala Especializada de lo Laboral de la Corte Nacional de Justicia", "CNJ Laboral", "Quito", "1701",
                      {"María José Villacís Andrade", "Andrés Proaño Tapia", "Daniela Guerrero Montalvo"});
    // Only laboral, penalM, constitucionalM and tributarioM set the litigant types; civilM and
    // familiaM leave them unset and give each script its own rolActor and rolDemandado instead.
    m.tipoLitiganteActor = QStringLiteral("Trabajador");
    m.tipoLitiganteDemandado = QStringLiteral("Empleador");
    m.cuantasCausas = 90;

    // The first labour script. Its prose uses the slots {actor}, {demandado}, {cargo}, {inicio},
    // {fin}, {sueldo} and {monto}; this file only stores those slot names inside the text and
    // substitutes none of them, so a script may use any subset, and vistoBueno, for one, omits
    // {fin} and {sueldo}.
    Guion despido;
    despido.tipoAccion = QStringLiteral("Despido intempestivo");
    despido.categoria = QStringLiteral("despido-intempestivo");
    // Candidate job titles for the {cargo} slot. cargos is set only by the four labour scripts; no
    // other area's script in this file fills it, though each of them still could use the field.
    despido.cargos = {"bodeguero", "operario de producción", "vendedora de mostrador", "chofer profesional", "asistente contable", "guardia de seguridad"};
    despido.objeto = QStringLiteral("Si la relación laboral de {actor} con {demandado} terminó por despido intempestivo y qué indemnizaciones corresponden.");
    despido.antecedentes = QStringLiteral(
        "{actor} trabajó para {demandado} como {cargo} desde el {inicio} hasta el {fin}, con una remuneración mensual de USD {sueldo}. "
        "Afirma que ese día el gerente le comunicó de palabra que estaba despedido y le impidió volver a su puesto. "
        "La parte demandada niega el despido y sostiene que fue el trabajador quien dejó de asistir.");
    despido.argumentosActor = {"La terminación fue unilateral y sin causa legal, por lo que procede la indemnización por despido intempestivo.",
                               "Dos compañeros presenciaron la comunicación verbal del despido.",
                               "Se le adeudan además la bonificación por desahucio y los décimos proporcionales."};
    // Citations go through the trabajo() helper with the article as a string. normasCitadas later
    // gathers normasActor, normasDemandado, the norm of each fundamento point and normaDecisiva,
    // so an article named only in prose or in jurisprudencia never reaches that list.
    despido.normasActor = {trabajo("188"), trabajo("185")};
    despido.argumentosDemandado = {"El trabajador dejó de asistir más de tres días seguidos sin justificarlo.",
                                   "No hay prueba documental del supuesto despido.",
                                   "Los valores reclamados ya constan en el acta de finiquito."};
    despido.normasDemandado = {trabajo("172")};
    despido.pruebasActor = {"Declaración de dos testigos presenciales", "Aviso de entrada al IESS", "Roles de pago de los últimos doce meses"};
    despido.pruebasDemandado = {"Registro de asistencia del mes de la terminación", "Acta de finiquito sin la firma del trabajador"};
    despido.criterios = QStringLiteral(
        "Corresponde al trabajador probar el despido, lo que puede hacer con testigos coherentes entre sí; "
        "el abandono que alega el empleador debió declararse mediante visto bueno ante el inspector del trabajo.");
    // Each Punto is two strings followed by the cited norm, and its text may use the same {…}
    // slots as antecedentes, as {inicio} and {fin} do here. The norm of every point is collected
    // by normasCitadas, so adding a point with a new article also adds that article to the cited
    // list.
    despido.fundamento = {
        {"Relación laboral", "La relación laboral no fue controvertida: el aviso de entrada al IESS y los roles de pago la acreditan desde el {inicio}.", trabajo("8")},
        {"Prueba del despido", "Los testigos declararon de forma concordante que el {fin} el representante de la demandada pidió al trabajador no volver. El empleador no tramitó visto bueno por abandono, como exige la ley.", trabajo("172")},
        {"Indemnizaciones", "Probado el despido, corresponde la indemnización según el tiempo de servicio y la bonificación por desahucio.", trabajo("188")}};
    despido.criterioClave = QStringLiteral("El abandono del trabajo no excusa el despido si el empleador no lo hizo declarar mediante visto bueno.");
    // normaDecisiva usually repeats a norm already cited, here trabajo("188") from normasActor;
    // normasCitadas adds it anyway and its duplicate check drops the repeat because slug and
    // article match.
    despido.normaDecisiva = trabajo("188");
    // Plain strings, not NormaCitada, so nothing in them is counted as a citation. Only despido,
    // vistoBueno and jubilado set jurisprudencia; every other script in the file leaves it empty.
    despido.jurisprudencia = {"Corte Nacional de Justicia, Sala de lo Laboral, juicio 17371-2014-01120: la prueba testimonial concordante basta para acreditar el despido.",
                              "Corte Nacional de Justicia, Sala de lo Laboral, juicio 09359-2016-02231: el abandono solo se alega por la vía del visto bueno."};
    // One decision text per ending: acepta, parcial and niega. They may carry slots of their own,
    // {demandado} and {monto} here. Most scripts fill all three; adopcion copies acepta into
    // parcial, and each control script fills only one of them.
    despido.acepta = QStringLiteral("Se acepta la demanda, se declara que la relación laboral terminó por despido intempestivo y se ordena a {demandado} pagar USD {monto} por indemnización y bonificación por desahucio, con intereses.");
    despido.parcial = QStringLiteral("Se acepta parcialmente la demanda: se ordena pagar los décimos y las vacaciones proporcionales y se niega la indemnización por despido, que no fue probado.");
    despido.niega = QStringLiteral("Se niega la demanda porque no se probó el despido intempestivo alegado.");
    // actosImpugnados is set by every labour, constitutional and tax script, by the extraordinary
    // action and by the control scripts, and by no civil, criminal or family script.
    despido.actosImpugnados = {"Indemnización por despido intempestivo", "Bonificación por desahucio",
                               "Décimo tercero y décimo cuarto sueldos proporcionales", "Vacaciones no gozadas"};

    // Second labour script. Its slots are {demandado}, {actor}, {cargo}, {inicio} and {monto},
    // fewer than despido's, which shows that each script's text decides its own set of slots.
    Guion vistoBueno;
    vistoBueno.tipoAccion = QStringLiteral("Impugnación de visto bueno");
    vistoBueno.categoria = QStringLiteral("visto-bueno");
    vistoBueno.cargos = {"cajero", "supervisora de ventas", "técnico de mantenimiento", "auxiliar de enfermería"};
    vistoBueno.objeto = QStringLiteral("Si el visto bueno concedido a {demandado} contra {actor} tuvo causa legal probada o encubrió un despido.");
    vistoBueno.antecedentes = QStringLiteral(
        "El inspector del trabajo concedió visto bueno a {demandado} por supuestas faltas repetidas de puntualidad de {actor}, {cargo} desde el {inicio}. "
        "El trabajador sostiene que los atrasos estaban justificados con certificados médicos que el inspector no valoró, y pide que se declare despido intempestivo.");
    vistoBueno.argumentosActor = {"Los atrasos se justificaron con certificados médicos presentados a tiempo.",
                                  "El inspector resolvió sin valorar la prueba de descargo."};
    vistoBueno.normasActor = {trabajo("183"), trabajo("188")};
    vistoBueno.argumentosDemandado = {"El reglamento interno sanciona tres atrasos en un mes como falta grave.",
                                      "El visto bueno es una resolución administrativa válida."};
    vistoBueno.normasDemandado = {trabajo("172")};
    vistoBueno.pruebasActor = {"Certificados médicos del IESS", "Copia del expediente de visto bueno"};
    vistoBueno.pruebasDemandado = {"Reglamento interno aprobado", "Reporte del reloj biométrico"};
    vistoBueno.criterios = QStringLiteral("El visto bueno solo tiene valor de informe ante el juez, que puede apreciar de nuevo la prueba de la causa invocada.");
    vistoBueno.fundamento = {
        {"Valor del visto bueno", "La resolución del inspector es un informe que el juez aprecia con la prueba del proceso.", trabajo("183")},
        {"Causa invocada", "Los atrasos del mes observado coinciden con los días de reposo médico certificados por el IESS; no configuran falta injustificada.", trabajo("172")}};
    vistoBueno.criterioClave = QStringLiteral("Un atraso justificado con reposo médico no es causa de visto bueno.");
    vistoBueno.normaDecisiva = trabajo("183");
    vistoBueno.jurisprudencia = {"Corte Nacional de Justicia, Sala de lo Laboral, juicio 01371-2017-00412: el visto bueno es un informe que el juez valora."};
    vistoBueno.acepta = QStringLiteral("Se acepta la demanda, se declara que el visto bueno carece de causa legal y se ordena a {demandado} pagar USD {monto} por despido intempestivo.");
    vistoBueno.parcial = QStringLiteral("Se acepta parcialmente la demanda: se mantiene el visto bueno y se ordena pagar los haberes pendientes a la fecha de salida.");
    vistoBueno.niega = QStringLiteral("Se niega la demanda y se declara que el visto bueno se concedió con causa legal.");
    vistoBueno.actosImpugnados = {"Declaración de que el visto bueno carece de causa legal",
                                  "Indemnización por despido intempestivo", "Bonificación por desahucio"};

    Guion haberes;
    haberes.tipoAccion = QStringLiteral("Pago de horas suplementarias");
    // The short child code horas-extra; after conCodigosConPunto this script reads
    // remuneraciones.horas-extra. haberes also reaches outside the labour code, citing
    // constitucion("326") in its fundamento, and that article enters normasCitadas through the
    // point like any other.
    haberes.categoria = QStringLiteral("horas-extra");
    haberes.cargos = {"guardia de seguridad", "cocinero", "recepcionista nocturno", "chofer repartidor"};
    haberes.objeto = QStringLiteral("Si {actor} trabajó horas suplementarias y extraordinarias que {demandado} no pagó.");
    haberes.antecedentes = QStringLiteral(
        "{actor} laboró como {cargo} para {demandado} entre el {inicio} y el {fin} en turnos de doce horas, incluidos fines de semana. "
        "Reclama el recargo de las horas suplementarias y extraordinarias y los décimos calculados sobre ellas.");
    haberes.argumentosActor = {"La jornada real excedía las ocho horas diarias.", "Los roles de pago no registran ningún recargo."};
    haberes.normasActor = {trabajo("55")};
    haberes.argumentosDemandado = {"El sueldo pactado ya incluía todas las horas trabajadas.", "Los turnos se compensaban con días libres."};
    haberes.normasDemandado = {trabajo("47")};
    haberes.pruebasActor = {"Bitácoras de la garita firmadas por el trabajador", "Declaración de un compañero de turno"};
    haberes.pruebasDemandado = {"Contrato de trabajo con la jornada pactada", "Roles de pago"};
    haberes.criterios = QStringLiteral("El pacto de un sueldo que absorba el recargo de horas extraordinarias es nulo por renuncia de derechos.");
    haberes.fundamento = {
        {"Jornada probada", "Las bitácoras muestran ingresos a las 07h00 y salidas a las 19h00 durante todo el periodo reclamado.", trabajo("55")},
        {"Irrenunciabilidad", "La cláusula que incluye las horas extra en el sueldo es nula.", constitucion("326")}};
    haberes.criterioClave = QStringLiteral("Los derechos del trabajador son irrenunciables: el sueldo pactado no absorbe el recargo legal.");
    haberes.normaDecisiva = trabajo("55");
    haberes.acepta = QStringLiteral("Se acepta la demanda y se ordena a {demandado} pagar USD {monto} por horas suplementarias y extraordinarias y su incidencia en los décimos.");
    haberes.parcial = QStringLiteral("Se acepta parcialmente la demanda: se ordena pagar las horas suplementarias y se niegan las extraordinarias de fines de semana, no probadas.");
    haberes.niega = QStringLiteral("Se niega la demanda por falta de prueba de la jornada alegada.");
    haberes.actosImpugnados = {"Recargo de las horas suplementarias", "Recargo de las horas extraordinarias",
                               "Incidencia de los recargos en los décimos sueldos"};

    Guion jubilacion;
    jubilacion.tipoAccion = QStringLiteral("Jubilación patronal");
    jubilacion.categoria = QStringLiteral("jubilacion-patronal");
    jubilacion.cargos = {"mecánico industrial", "jefa de bodega", "operador de maquinaria"};
    jubilacion.objeto = QStringLiteral("Si {actor}, con más de veinticinco años de servicio para {demandado}, tiene derecho a la jubilación patronal.");
    // The starting year is written into the prose instead of {inicio}, while {fin}, {cargo},
    // {actor} and {demandado} stay as slots; acepta still uses {fin} and {monto}.
    jubilacion.antecedentes = QStringLiteral(
        "{actor} prestó servicios como {cargo} para {demandado} desde 1994 hasta el {fin}, cuando fue despedido. "
        "Reclama la pensión mensual de jubilación patronal y el fondo global.");
    jubilacion.argumentosActor = {"Cumplió más de veinticinco años de servicio ininterrumpido."};
    jubilacion.normasActor = {trabajo("216")};
    jubilacion.argumentosDemandado = {"Hubo una interrupción de la relación laboral en 2003 que reinicia el cómputo."};
    jubilacion.normasDemandado = {trabajo("216")};
    jubilacion.pruebasActor = {"Historia laboral del IESS", "Certificado de trabajo"};
    jubilacion.pruebasDemandado = {"Liquidación firmada en 2003"};
    jubilacion.criterios = QStringLiteral("Una liquidación seguida de un reingreso inmediato no interrumpe el tiempo de servicio para la jubilación patronal.");
    jubilacion.fundamento = {
        {"Tiempo de servicio", "La historia laboral muestra aportes continuos; la liquidación de 2003 fue seguida de un reingreso al día siguiente.", trabajo("216")},
        {"Cálculo de la pensión", "La pensión se calcula con el promedio de las cinco mejores remuneraciones anuales.", trabajo("216")}};
    jubilacion.criterioClave = QStringLiteral("El reingreso inmediato después de una liquidación no corta el tiempo de servicio.");
    jubilacion.normaDecisiva = trabajo("216");
    jubilacion.acepta = QStringLiteral("Se acepta la demanda y se ordena a {demandado} pagar la jubilación patronal desde el {fin}, con pensiones adicionales y un fondo global de USD {monto}.");
    jubilacion.parcial = QStringLiteral("Se acepta parcialmente la demanda: se reconoce la pensión mensual y se niega el fondo global, que no se pidió a tiempo.");
    jubilacion.niega = QStringLiteral("Se niega la demanda porque el tiempo de servicio no alcanza los veinticinco años.");
    jubilacion.actosImpugnados = {"Pensión mensual de jubilación patronal", "Pensiones adicionales", "Fondo global de jubilación"};

    // Copies the four locals into the area; the order of this list is the order the area keeps its
    // scripts in, independent of the order they were written in.
    m.guiones = {despido, vistoBueno, haberes, jubilacion};
    return m;
}

// The civil area. Its scripts name the parties through rolActor and rolDemandado instead of
// area-wide litigant types, none of them sets actosImpugnados or cargos, and all keep conCuantia
// at its default.
Materia civilM()
{
    Materia m;
    m.codigo = QStringLiteral("12");
    m.nombre = QStringLiteral("Civil");
    m.rotulos = {{"Eje1", "Eje 1 · la demanda"}, {"Decision", "Decisión de la demanda"}, {"Cuantia", "Cuantía"}};
    // oculta lists fields by lowercase name: civil hides objeto, penal hides cuantia and objeto,
    // constitutional hides cuantia, family hides objeto, while labour and tax hide nothing.
    m.oculta = {"objeto"};
    m.resultados = resultadosCiviles();
    m.categorias = {{"obligaciones", "Obligaciones y contratos", ""},
                    {"titulos-ejecutivos", "Títulos ejecutivos", "obligaciones"},
                    {"resolucion-de-contrato", "Resolución de contratos", "obligaciones"},
                    {"bienes", "Bienes y propiedad", ""},
                    {"prescripcion-adquisitiva", "Prescripción adquisitiva de dominio", "bienes"},
                    {"responsabilidad", "Responsabilidad civil extracontractual", ""}};
    // Four units and four appellate chambers, each chamber in the same city as the unit at the
    // same position: Quito, Guayaquil, Cuenca and Loja.
    m.primeraInstancia = {
        sala("17230", "Unidad Judicial Civil con sede en la parroquia Iñaquito del Distrito Metropolitano de Quito", "UJ Civil Iñaquito", "Quito", "1701",
             {"Carmen Guerrero Yépez", "Diego Naranjo Tapia", "Lorena Vásconez Mera"}),
        sala("09332", "Unidad Judicial Civil con sede en el cantón Guayaquil", "UJ Civil Guayaquil", "Guayaquil", "0901",
             {"Wilson Zambrano Cedeño", "Tatiana Alvarado Suárez"}),
        sala("01333", "Unidad Judicial Civil con sede en el cantón Cuenca", "UJ Civil Cuenca", "Cuenca", "0101",
             {"Fabián Calle Ortega", "Silvana Moncayo Vega"}),
        sala("11333", "Unidad Judicial Civil con sede en el cantón Loja", "UJ Civil Loja", "Loja", "1101",
             {"Julio Jaramillo Carrión", "Natalia Benítez Proaño"}),
    };
    m.apelacion = {
        sala("17111", "Sala de lo Civil y Mercantil de la Corte Provincial de Justicia de Pichincha", "Sala Civil Pichincha", "Quito", "1701",
             {"Patricio Larrea Salvador", "Mónica Villacís Chiriboga", "Hernán Espinosa Paredes"}),
        sala("09111", "Sala de lo Civil y Mercantil de la Corte Provincial de Justicia del Guayas", "Sala Civil Guayas", "Guayaquil", "0901",
             {"Rocío Mera Zambrano", "Xavier Bravo Cedeño", "Cristina Quiroga Lalama"}),
        sala("01111", "Sala de lo Civil de la Corte Provincial de Justicia del Azuay", "Sala Civil Azuay", "Cuenca", "0101",
             {"Esteban Tenesaca Calle", "Paulina Vega Moncayo", "Marco Cárdenas Ortega"}),
        sala("11111", "Sala de lo Civil de la Corte Provincial de Justicia de Loja", "Sala Civil Loja", "Loja", "1101",
             {"Elena Carrión Jaramillo", "Santiago Proaño Benítez", "Jimena Ortega Calle"}),
    };
    m.casacion = sala("17711", "Sala Especializada de lo Civil y Mercantil de la Corte Nacional de Justicia", "CNJ Civil", "Quito", "1701",
                      {"Gabriela Montalvo Espinosa", "Rodrigo Pazmiño Guerrero", "Verónica Suárez Larrea"});
    m.cuantasCausas = 75;

    // A civil script that keeps conCuantia at its default and uses {monto} in antecedentes and
    // acepta. rolActor and rolDemandado name the parties for this script alone.
    Guion letra;
    letra.tipoAccion = QStringLiteral("Cobro de letra de cambio");
    letra.rolActor = QStringLiteral("Acreedor");
    letra.rolDemandado = QStringLiteral("Deudor");
    letra.categoria = QStringLiteral("titulos-ejecutivos");
    letra.objeto = QStringLiteral("Si la letra de cambio que presenta {actor} es un título ejecutivo exigible a {demandado}.");
    letra.antecedentes = QStringLiteral(
        "{actor} demanda en procedimiento ejecutivo el pago de una letra de cambio por USD {monto} aceptada por {demandado} y vencida el {fin}. "
        "El demandado excepciona que la firma no es suya y que la obligación está prescrita.");
    letra.argumentosActor = {"La letra reúne todos los requisitos de ley y está vencida.", "El aceptante no pagó pese al requerimiento."};
    letra.normasActor = {procesos("347")};
    letra.argumentosDemandado = {"La firma de aceptación es falsa.", "La acción cambiaria prescribió."};
    letra.normasDemandado = {procesos("353")};
    letra.pruebasActor = {"Original de la letra de cambio", "Protesto notarial"};
    letra.pruebasDemandado = {"Informe pericial grafotécnico"};
    letra.criterios = QStringLiteral("La falsedad de la firma debe probarse con pericia; sin ella el título conserva su fuerza ejecutiva.");
    letra.fundamento = {
        {"Título ejecutivo", "La letra contiene la orden incondicional de pago, el vencimiento y la aceptación del girado.", procesos("347")},
        {"Excepción de falsedad", "El perito grafotécnico concluyó que la firma corresponde al demandado.", procesos("353")}};
    letra.criterioClave = QStringLiteral("Una letra de cambio completa y vencida es título ejecutivo mientras no se pruebe su falsedad.");
    letra.normaDecisiva = procesos("347");
    letra.acepta = QStringLiteral("Se acepta la demanda y se ordena a {demandado} pagar USD {monto} más los intereses desde el vencimiento.");
    letra.parcial = QStringLiteral("Se acepta parcialmente la demanda: se ordena el pago del capital y se niegan los intereses moratorios no pactados.");
    letra.niega = QStringLiteral("Se acepta la excepción de prescripción y se niega la demanda.");

    // Uses neither {monto} nor {cargo}; the years of possession and of the querella are written
    // into the prose rather than drawn from {inicio}, so they do not move with the case's dates.
    Guion prescripcion;
    prescripcion.tipoAccion = QStringLiteral("Prescripción extraordinaria adquisitiva de dominio");
    prescripcion.rolActor = QStringLiteral("Poseedor");
    prescripcion.rolDemandado = QStringLiteral("Titular inscrito");
    prescripcion.categoria = QStringLiteral("prescripcion-adquisitiva");
    prescripcion.objeto = QStringLiteral("Si {actor} poseyó el inmueble de forma pública, pacífica e ininterrumpida durante más de quince años.");
    prescripcion.antecedentes = QStringLiteral(
        "{actor} afirma que desde 1998 posee como dueño un lote de terreno en el cantón, donde construyó su vivienda y paga el impuesto predial. "
        "Demanda a {demandado}, titular inscrito, que se opone alegando que le prestó el lote.");
    prescripcion.argumentosActor = {"Posee con ánimo de señor y dueño desde hace más de quince años.", "Construyó la vivienda y paga los impuestos del predio."};
    prescripcion.normasActor = {civil("2410"), civil("715")};
    prescripcion.argumentosDemandado = {"El actor es un mero tenedor por préstamo de uso.", "La posesión fue interrumpida por una querella en 2010."};
    prescripcion.normasDemandado = {civil("2398")};
    prescripcion.pruebasActor = {"Inspección judicial del inmueble", "Títulos de crédito del impuesto predial", "Declaraciones de vecinos"};
    prescripcion.pruebasDemandado = {"Certificado del registro de la propiedad", "Copia de la querella de 2010"};
    prescripcion.criterios = QStringLiteral("La mera tenencia no se convierte en posesión por el paso del tiempo; quien alega prescripción debe probar el ánimo de dueño.");
    prescripcion.fundamento = {
        {"Posesión", "Los vecinos y la inspección judicial confirman actos de dueño desde 1998: construcción, cerramiento y pago de impuestos.", civil("715")},
        {"Plazo", "Transcurrieron más de quince años sin interrupción civil eficaz: la querella de 2010 fue archivada.", civil("2411")}};
    prescripcion.criterioClave = QStringLiteral("La querella archivada no interrumpe civilmente la prescripción.");
    prescripcion.normaDecisiva = civil("2410");
    prescripcion.acepta = QStringLiteral("Se acepta la demanda y se declara que {actor} adquirió por prescripción extraordinaria el dominio del inmueble; inscríbase la sentencia.");
    prescripcion.parcial = QStringLiteral("Se acepta parcialmente la demanda respecto del área efectivamente poseída y se niega en lo demás.");
    prescripcion.niega = QStringLiteral("Se niega la demanda porque el actor no probó posesión con ánimo de dueño.");

    // normasDemandado cites civil("30") while normaDecisiva is civil("2229"), also cited by
    // normasActor and the fundamento; normasCitadas lists each slug-and-article pair once across
    // all areas, however many scripts cite it.
    Guion danos;
    danos.tipoAccion = QStringLiteral("Indemnización de daños y perjuicios");
    danos.rolActor = QStringLiteral("Perjudicado");
    danos.rolDemandado = QStringLiteral("Presunto responsable");
    danos.categoria = QStringLiteral("responsabilidad");
    danos.objeto = QStringLiteral("Si {demandado} debe indemnizar a {actor} por los daños que le causó.");
    danos.antecedentes = QStringLiteral(
        "{actor} reclama a {demandado} la reparación de los daños sufridos cuando un camión de la demandada chocó contra su local comercial el {fin}. "
        "Estima los daños materiales y el lucro cesante en USD {monto}.");
    danos.argumentosActor = {"El conductor de la demandada actuó con negligencia.", "El local estuvo cerrado tres meses por la reparación."};
    danos.normasActor = {civil("2214"), civil("2229")};
    danos.argumentosDemandado = {"El accidente se debió a una falla mecánica imprevisible.", "El lucro cesante no está probado."};
    danos.normasDemandado = {civil("30")};
    danos.pruebasActor = {"Parte policial del accidente", "Facturas de la reparación", "Declaraciones tributarias del negocio"};
    danos.pruebasDemandado = {"Informe del taller sobre la falla de frenos"};
    danos.criterios = QStringLiteral("La falta de mantenimiento de un vehículo no es caso fortuito: es culpa de su dueño.");
    danos.fundamento = {
        {"Culpa", "El informe del taller revela frenos sin mantenimiento por más de un año; la falla era previsible.", civil("2229")},
        {"Daño probado", "Las facturas acreditan el daño emergente; las declaraciones tributarias, la caída de ingresos.", civil("2214")}};
    danos.criterioClave = QStringLiteral("La falla mecánica por falta de mantenimiento no es fuerza mayor.");
    danos.normaDecisiva = civil("2229");
    danos.acepta = QStringLiteral("Se acepta la demanda y se condena a {demandado} a pagar USD {monto} por daño emergente y lucro cesante.");
    danos.parcial = QStringLiteral("Se acepta parcialmente la demanda: se ordena pagar el daño emergente y se niega el lucro cesante por falta de prueba.");
    danos.niega = QStringLiteral("Se niega la demanda por no haberse probado el nexo entre el hecho y el daño.");

    // rolActor and rolDemandado describe the promise's parties here, so scripts of one area can
    // name their plaintiffs differently one by one.
    Guion resolucion;
    resolucion.tipoAccion = QStringLiteral("Resolución de contrato de compraventa");
    resolucion.rolActor = QStringLiteral("Promitente vendedor");
    resolucion.rolDemandado = QStringLiteral("Promitente comprador");
    resolucion.categoria = QStringLiteral("resolucion-de-contrato");
    resolucion.objeto = QStringLiteral("Si procede resolver la promesa de compraventa entre {actor} y {demandado} por incumplimiento.");
    resolucion.antecedentes = QStringLiteral(
        "{actor} prometió vender un departamento a {demandado}, que pagó una entrada y se obligó a pagar el saldo de USD {monto} a la firma de la escritura. "
        "El comprador no compareció a firmar y el vendedor pide resolver el contrato con indemnización.");
    resolucion.argumentosActor = {"El comprador incumplió su obligación de pagar el saldo.", "Procede la condición resolutoria tácita."};
    resolucion.normasActor = {civil("1505")};
    resolucion.argumentosDemandado = {"El vendedor no entregó los documentos para el crédito hipotecario."};
    resolucion.normasDemandado = {civil("1568")};
    resolucion.pruebasActor = {"Promesa de compraventa", "Certificado notarial de no comparecencia"};
    resolucion.pruebasDemandado = {"Correos que piden los documentos"};
    resolucion.criterios = QStringLiteral("En los contratos bilaterales ninguno de los contratantes está en mora dejando de cumplir lo pactado mientras el otro no cumple.");
    resolucion.fundamento = {
        {"Incumplimiento", "Consta la no comparecencia del comprador a la notaría en la fecha pactada.", civil("1505")},
        {"Excepción de contrato no cumplido", "No se probó que el vendedor debiera entregar documentos adicionales a los pactados.", civil("1568")}};
    resolucion.criterioClave = QStringLiteral("Solo el contratante que cumplió puede pedir la resolución del contrato.");
    resolucion.normaDecisiva = civil("1505");
    resolucion.acepta = QStringLiteral("Se acepta la demanda, se declara resuelta la promesa de compraventa y se ordena a {demandado} indemnizar los perjuicios.");
    resolucion.parcial = QStringLiteral("Se declara resuelta la promesa y se ordena devolver la entrada, sin indemnización.");
    resolucion.niega = QStringLiteral("Se niega la demanda porque el actor tampoco cumplió lo pactado.");

    m.guiones = {letra, prescripcion, danos, resolucion};
    return m;
}

// The criminal area. Its outcome list has the same codes and second strings as resultadosCiviles,
// row for row, but the third strings use criminal wording such as a conviction or ratified
// innocence. It sets six label keys and hides both cuantia and objeto.
Materia penalM()
{
    Materia m;
    m.codigo = QStringLiteral("18");
    m.nombre = QStringLiteral("Penal");
    m.rotulos = {{"Eje1", "Eje 1 · la acusación"}, {"Decision", "Decisión sobre la acusación"},
                 {"ParteActora", "Acusación"}, {"ParteDemandada", "Procesado"},
                 {"PosturaActora", "De la acusación"}, {"PosturaDemandada", "De la defensa"}};
    m.oculta = {"cuantia", "objeto"};
    m.resultados = {{"acepta-demanda", "Acepta la demanda", "Sentencia condenatoria"},
                    {"acepta-parcial", "Acepta parcialmente la demanda", "Condena por un delito menor"},
                    {"niega-demanda", "Niega la demanda", "Ratifica el estado de inocencia"},
                    {"sin-fondo", "Sin pronunciamiento sobre el fondo", "Sin pronunciamiento sobre el fondo"},
                    {"acepta-recurso", "Acepta el recurso", "Acepta el recurso"},
                    {"rechaza-recurso", "Rechaza el recurso", "Rechaza el recurso"},
                    {"reforma", "Reforma la sentencia", "Reforma la pena"},
                    {"abandono", "Declara el abandono del recurso", "Declara el abandono del recurso"},
                    {"casa", "Casa la sentencia", "Casa la sentencia"},
                    {"casa-parcial", "Casa parcialmente la sentencia", "Casa parcialmente la sentencia"},
                    {"no-casa", "No casa la sentencia", "No casa la sentencia"},
                    {"inadmite", "Inadmite el recurso", "Inadmite el recurso"},
                    {"no-consta", "No consta", "No consta"}};
    // Three roots, with robo and estafa as the only children, both under propiedad; after renaming
    // they become propiedad.robo and propiedad.estafa.
    m.categorias = {{"propiedad", "Delitos contra la propiedad", ""},
                    {"robo", "Robo", "propiedad"},
                    {"estafa", "Estafa", "propiedad"},
                    {"salud-publica", "Delitos contra la salud pública", ""},
                    {"integridad", "Delitos contra la integridad personal", ""}};
    // Three tribunals and three appellate chambers, in the same three cities and the same order.
    m.primeraInstancia = {
        sala("17282", "Tribunal de Garantías Penales con sede en la parroquia Iñaquito del Distrito Metropolitano de Quito", "TGP Quito", "Quito", "1701",
             {"Santiago Villacís Ortega", "Daniela Cárdenas Mera", "Iván Proaño Calle"}),
        sala("09281", "Tribunal de Garantías Penales con sede en el cantón Guayaquil", "TGP Guayaquil", "Guayaquil", "0901",
             {"Lorena Bravo Zambrano", "Hernán Cedeño Vega", "Tatiana Suárez Alvarado"}),
        sala("01283", "Tribunal de Garantías Penales con sede en el cantón Cuenca", "TGP Cuenca", "Cuenca", "0101",
             {"Fernando Moncayo Tenesaca", "Rocío Calle Jaramillo", "Byron Ortega Carrión"}),
    };
    m.apelacion = {
        sala("17124", "Sala Especializada de lo Penal de la Corte Provincial de Justicia de Pichincha", "Sala Penal Pichincha", "Quito", "1701",
             {"Marco Larrea Guerrero", "Silvana Chiriboga Tapia", "Julio Naranjo Montalvo"}),
        sala("09124", "Sala Especializada de lo Penal de la Corte Provincial de Justicia del Guayas", "Sala Penal Guayas", "Guayaquil", "0901",
             {"Mónica Zambrano Bravo", "Wilson Alvarado Cedeño", "Cristina Mera Quiroga"}),
        sala("01124", "Sala Penal de la Corte Provincial de Justicia del Azuay", "Sala Penal Azuay", "Cuenca", "0101",
             {"Diego Vega Tenesaca", "Elena Moncayo Calle", "Xavier Jaramillo Ortega"}),
    };
    m.casacion = sala("17721", "Sala Especializada de lo Penal, Penal Militar, Penal Policial y Tránsito de la Corte Nacional de Justicia", "CNJ Penal", "Quito", "1701",
                      {"Paulina Espinosa Larrea", "Andrés Guerrero Villacís", "Natalia Salvador Proaño"});
    m.tipoLitiganteActor = QStringLiteral("Acusador");
    m.tipoLitiganteDemandado = QStringLiteral("Procesado");
    m.cuantasCausas = 60;

    // Criminal scripts rely on {demandado} and {fin}; the victim has no slot and is written out in
    // the prose, and {actor} appears in none of the four criminal scripts.
    Guion robo;
    robo.tipoAccion = QStringLiteral("Robo");
    robo.categoria = QStringLiteral("robo");
    robo.objeto = QStringLiteral("Si {demandado} sustrajo con violencia el teléfono y la billetera de la víctima el {fin}, como le atribuye la Fiscalía.");
    robo.antecedentes = QStringLiteral(
        "La Fiscalía acusa a {demandado} de haber sustraído con violencia el teléfono y la billetera de la víctima el {fin}, en la vía pública, "
        "amenazándola con un arma blanca. La Policía lo aprehendió minutos después con los objetos.");
    robo.argumentosActor = {"La víctima reconoció al procesado sin dudas.", "Los objetos sustraídos se hallaron en su poder."};
    robo.normasActor = {penal("189")};
    robo.argumentosDemandado = {"El reconocimiento se hizo sin las formalidades de ley.", "No se encontró el arma blanca."};
    robo.normasDemandado = {penal("5")};
    robo.pruebasActor = {"Testimonio de la víctima", "Testimonio de los agentes aprehensores", "Acta de reconocimiento de objetos"};
    robo.pruebasDemandado = {"Testimonio de la madre del procesado sobre su paradero"};
    robo.criterios = QStringLiteral("La violencia del robo puede probarse con el testimonio coherente de la víctima aunque no se halle el arma.");
    robo.fundamento = {
        {"Materialidad", "Los agentes encontraron el teléfono de la víctima en el bolsillo del procesado a dos cuadras del lugar.", penal("189")},
        {"Responsabilidad", "El testimonio de la víctima es firme, detallado y coincide con el parte policial.", penal("455")}};
    robo.criterioClave = QStringLiteral("No hallar el arma no impide probar la violencia con el testimonio coherente de la víctima.");
    robo.normaDecisiva = penal("189");
    robo.acepta = QStringLiteral("Se declara la culpabilidad de {demandado} como autor del delito de robo y se le impone la pena de cinco años de privación de libertad y una multa.");
    robo.parcial = QStringLiteral("Se declara la culpabilidad de {demandado} por hurto, al no probarse la violencia, y se le impone un año de privación de libertad.");
    robo.niega = QStringLiteral("Se ratifica el estado de inocencia de {demandado} por duda razonable.");
    // conCuantia is switched off for robo, trafico and lesiones, none of whose texts carries
    // {monto}; estafa keeps the default.
    robo.conCuantia = false;

    // Keeps conCuantia at its default because its antecedentes and acepta carry {monto}, although
    // the area hides cuantia through oculta.
    Guion estafa;
    estafa.tipoAccion = QStringLiteral("Estafa");
    estafa.categoria = QStringLiteral("estafa");
    estafa.objeto = QStringLiteral("Si {demandado} engañó a las familias para cobrarles entradas por lotes ajenos, o si los hechos son un incumplimiento civil.");
    estafa.antecedentes = QStringLiteral(
        "La Fiscalía acusa a {demandado} de haber ofrecido a varias familias la venta de lotes que no le pertenecían, cobrando entradas por USD {monto} "
        "entre el {inicio} y el {fin}, mediante contratos privados con linderos inexistentes.");
    estafa.argumentosActor = {"El procesado simuló ser dueño de los lotes.", "Las víctimas entregaron dinero engañadas."};
    estafa.normasActor = {penal("186")};
    estafa.argumentosDemandado = {"Se trata de un incumplimiento contractual, no de un delito.", "El procesado actuó como intermediario de buena fe."};
    estafa.normasDemandado = {penal("5")};
    estafa.pruebasActor = {"Contratos privados de compraventa", "Certificados del registro de la propiedad", "Testimonios de las víctimas"};
    estafa.pruebasDemandado = {"Poder que le habría otorgado el propietario"};
    estafa.criterios = QStringLiteral("El engaño previo que determina la entrega del dinero distingue la estafa del simple incumplimiento civil.");
    estafa.fundamento = {
        {"Engaño", "El poder exhibido por la defensa fue otorgado después de los cobros; antes el procesado no tenía ninguna facultad.", penal("186")},
        {"Perjuicio", "Siete familias entregaron entradas que no fueron devueltas.", penal("186")}};
    estafa.criterioClave = QStringLiteral("Cobrar por lo que no se puede vender, simulando facultades, es estafa y no incumplimiento civil.");
    estafa.normaDecisiva = penal("186");
    estafa.acepta = QStringLiteral("Se declara la culpabilidad de {demandado} como autor del delito de estafa, con pena de cinco años y reparación integral a las víctimas por USD {monto}.");
    estafa.parcial = QStringLiteral("Se declara la culpabilidad de {demandado} por estafa respecto de dos de las víctimas y se ratifica su inocencia en lo demás.");
    estafa.niega = QStringLiteral("Se ratifica el estado de inocencia de {demandado}: los hechos configuran un incumplimiento civil.");

    // Cites constitucion("364") on the defence side and in its fundamento; the umbral control
    // cites the same article, and normasCitadas lists that pair once.
    Guion trafico;
    trafico.tipoAccion = QStringLiteral("Tráfico ilícito de sustancias catalogadas sujetas a fiscalización");
    trafico.categoria = QStringLiteral("salud-publica");
    trafico.objeto = QStringLiteral("Si la sustancia que la Policía halló a {demandado} el {fin} estaba destinada al tráfico o a su consumo personal.");
    trafico.antecedentes = QStringLiteral(
        "En un control de rutina del {fin}, la Policía encontró en la mochila de {demandado} varias envolturas con una sustancia que resultó ser cocaína. "
        "La defensa alega que la cantidad corresponde a consumo personal.");
    trafico.argumentosActor = {"La cantidad y la forma de empaque revelan fines de comercialización."};
    trafico.normasActor = {penal("220")};
    trafico.argumentosDemandado = {"El procesado es consumidor y la cantidad no supera el umbral de tenencia.", "El registro de la mochila se hizo sin su consentimiento."};
    trafico.normasDemandado = {constitucion("364")};
    trafico.pruebasActor = {"Informe pericial químico", "Testimonio de los agentes"};
    trafico.pruebasDemandado = {"Informe psicológico de consumo problemático"};
    trafico.criterios = QStringLiteral("La tenencia para consumo no es punible; la finalidad de tráfico debe probarse más allá de la cantidad.");
    trafico.fundamento = {
        {"Cantidad y empaque", "Se hallaron dieciocho envolturas de igual peso y una balanza de precisión.", penal("220")},
        {"Consumo", "El informe psicológico no excluye la comercialización acreditada por el empaque.", constitucion("364")}};
    trafico.criterioClave = QStringLiteral("El empaque en dosis iguales y la balanza prueban el fin de tráfico aunque el procesado sea consumidor.");
    trafico.normaDecisiva = penal("220");
    trafico.acepta = QStringLiteral("Se declara la culpabilidad de {demandado} por tráfico ilícito en mediana escala y se le impone la pena de tres años.");
    trafico.parcial = QStringLiteral("Se declara la culpabilidad de {demandado} por tráfico en mínima escala y se le impone la pena de un año.");
    trafico.niega = QStringLiteral("Se ratifica el estado de inocencia de {demandado}: la tenencia fue para consumo personal.");
    trafico.conCuantia = false;

    // Its acepta and parcial fix the length of each penalty in the prose, so the sentences do not
    // move with any slot; only {demandado} and {fin} vary.
    Guion lesiones;
    lesiones.tipoAccion = QStringLiteral("Lesiones");
    lesiones.categoria = QStringLiteral("integridad");
    lesiones.objeto = QStringLiteral("Si {demandado} causó a la víctima lesiones con una incapacidad de cuarenta días o actuó en legítima defensa.");
    lesiones.antecedentes = QStringLiteral(
        "La Fiscalía acusa a {demandado} de haber golpeado a la víctima a la salida de un local el {fin}, causándole una incapacidad de cuarenta días "
        "según el examen médico legal.");
    lesiones.argumentosActor = {"La incapacidad superior a treinta días agrava la pena."};
    lesiones.normasActor = {penal("152")};
    lesiones.argumentosDemandado = {"El procesado actuó en legítima defensa."};
    lesiones.normasDemandado = {penal("33")};
    lesiones.pruebasActor = {"Examen médico legal", "Videos de la cámara del local"};
    lesiones.pruebasDemandado = {"Testimonio de un amigo del procesado"};
    lesiones.criterios = QStringLiteral("La legítima defensa exige una agresión actual e ilegítima y una reacción proporcionada.");
    lesiones.fundamento = {
        {"Agresión", "Los videos muestran que el procesado golpeó a la víctima cuando esta ya se retiraba.", penal("152")},
        {"Legítima defensa", "No hubo agresión actual que repeler.", penal("33")}};
    lesiones.criterioClave = QStringLiteral("No hay legítima defensa contra quien ya se retira.");
    lesiones.normaDecisiva = penal("152");
    lesiones.acepta = QStringLiteral("Se declara la culpabilidad de {demandado} por lesiones con incapacidad de treinta y uno a noventa días y se le impone la pena de un año.");
    lesiones.parcial = QStringLiteral("Se declara la culpabilidad de {demandado} por lesiones de menor gravedad y se le impone una pena de seis meses.");
    lesiones.niega = QStringLiteral("Se ratifica el estado de inocencia de {demandado}, que actuó en legítima defensa.");
    lesiones.conCuantia = false;

    m.guiones = {robo, estafa, trafico, lesiones};
    return m;
}

// The constitutional-guarantees area. It sets demandadoEsEntidad, every one of its scripts names
// the defendant through {entidad} rather than {demandado}, all four switch conCuantia off, and
// oculta hides cuantia. It has units and appellate chambers but no casacion, and its outcome list
// carries no cassation rows, adding the cc- rows instead.
Materia constitucionalM()
{
    Materia m;
    m.codigo = QStringLiteral("100");
    m.nombre = QStringLiteral("Constitucional");
    m.rotulos = {{"Eje1", "Eje 1 · la garantía"}, {"Decision", "Decisión sobre la garantía"},
                 {"ParteActora", "Accionante"}, {"ParteDemandada", "Entidad accionada"},
                 {"PosturaActora", "Del accionante"}, {"PosturaDemandada", "De la entidad accionada"},
                 {"Objeto", "Acto u omisión impugnado"}};
    m.oculta = {"cuantia"};
    // The judges of first instance decide the guarantees; the Court's own decisions
    // carry the "cc-" codes, "cc-365" gathering those of any other kind.
    m.resultados = {{"acepta-demanda", "Acepta la demanda", "Acepta la acción"},
                    {"acepta-parcial", "Acepta parcialmente la demanda", "Acepta parcialmente la acción"},
                    {"niega-demanda", "Niega la demanda", "Niega la acción"},
                    {"sin-fondo", "Sin pronunciamiento sobre el fondo", "Sin pronunciamiento sobre el fondo"},
                    {"acepta-recurso", "Acepta el recurso", "Acepta el recurso"},
                    {"rechaza-recurso", "Rechaza el recurso", "Rechaza el recurso"},
                    {"reforma", "Reforma la sentencia", "Reforma la sentencia"},
                    {"abandono", "Declara el abandono del recurso", "Declara el abandono del recurso"},
                    {"cc-acepta", "acepta", "Acepta"},
                    {"cc-acepta-parcial", "acepta en parte", "Acepta en parte"},
                    {"cc-niega", "desestima", "Desestima"},
                    {"cc-365", "otras", "Otras decisiones"},
                    {"no-consta", "No consta", "No consta"}};
    // Five roots; seguridad-social, salud and motivacion are the children. control-abstracto is
    // the root the inconstitucionalidad() scripts use, so it stays undotted, and
    // debido-proceso.motivacion, written literally in accionExtraordinaria, matches the code this
    // list yields after renaming.
    m.categorias = {{"derechos-sociales", "Derechos sociales", ""},
                    {"seguridad-social", "Seguridad social", "derechos-sociales"},
                    {"salud", "Salud", "derechos-sociales"},
                    {"debido-proceso", "Debido proceso", ""},
                    {"motivacion", "Motivación", "debido-proceso"},
                    {"libertad", "Libertad personal", ""},
                    {"informacion-publica", "Acceso a la información pública", ""},
                    {"control-abstracto", "Control abstracto de constitucionalidad", ""}};
    // Three first-instance units; their codes differ from those familiaM generates, and sala
    // builds fresh values, so the constitutional and family areas share no Judicatura objects.
    m.primeraInstancia = {
        sala("17204", "Unidad Judicial de Familia, Mujer, Niñez y Adolescencia con sede en la parroquia Mariscal Sucre del Distrito Metropolitano de Quito", "UJ Familia Mariscal Sucre", "Quito", "1701",
             {"Verónica Tapia Andrade", "Esteban Larrea Naranjo"}),
        sala("09209", "Unidad Judicial Norte de Familia, Mujer, Niñez y Adolescencia con sede en el cantón Guayaquil", "UJ Familia Guayaquil Norte", "Guayaquil", "0901",
             {"Rodrigo Mera Cedeño", "Jimena Zambrano Alvarado"}),
        sala("01204", "Unidad Judicial de Familia, Mujer, Niñez y Adolescencia con sede en el cantón Cuenca", "UJ Familia Cuenca", "Cuenca", "0101",
             {"Fabián Ortega Vega", "Carmen Calle Moncayo"}),
    };
    // The same three chamber entries as civilM's first three, written out again; editing one
    // area's copy does not change the other.
    m.apelacion = {
        sala("17111", "Sala de lo Civil y Mercantil de la Corte Provincial de Justicia de Pichincha", "Sala Civil Pichincha", "Quito", "1701",
             {"Patricio Larrea Salvador", "Mónica Villacís Chiriboga", "Hernán Espinosa Paredes"}),
        sala("09111", "Sala de lo Civil y Mercantil de la Corte Provincial de Justicia del Guayas", "Sala Civil Guayas", "Guayaquil", "0901",
             {"Rocío Mera Zambrano", "Xavier Bravo Cedeño", "Cristina Quiroga Lalama"}),
        sala("01111", "Sala de lo Civil de la Corte Provincial de Justicia del Azuay", "Sala Civil Azuay", "Cuenca", "0101",
             {"Esteban Tenesaca Calle", "Paulina Vega Moncayo", "Marco Cárdenas Ortega"}),
    };
    // Set here and in tributarioM only; those are the two areas whose scripts write {entidad} for
    // the defendant.
    m.demandadoEsEntidad = true;
    m.tipoLitiganteActor = QStringLiteral("Accionante");
    m.tipoLitiganteDemandado = QStringLiteral("Entidad accionada");
    m.cuantasCausas = 55;

    Guion jubilado;
    jubilado.tipoAccion = QStringLiteral("Acción de protección");
    jubilado.categoria = QStringLiteral("seguridad-social");
    // objeto holds the impugned act itself, matching this area's Objeto label, with {entidad} and
    // {actor} as its slots.
    jubilado.objeto = QStringLiteral("La negativa de {entidad} a conceder a {actor} la pensión de invalidez.");
    jubilado.antecedentes = QStringLiteral(
        "{actor}, afiliado durante diecinueve años, sufrió un accidente cerebrovascular en {anio}. {entidad} negó su pensión de invalidez "
        "alegando que no tenía las sesenta aportaciones previas a la contingencia, sin considerar los meses de mora patronal.");
    jubilado.argumentosActor = {"La mora del empleador no puede perjudicar al afiliado.", "Se vulneró el derecho a la seguridad social."};
    jubilado.normasActor = {constitucion("34"), constitucion("88")};
    jubilado.argumentosDemandado = {"La acción de protección no procede porque existe la vía contencioso administrativa.", "La resolución aplicó el reglamento vigente."};
    jubilado.normasDemandado = {garantias("42")};
    jubilado.pruebasActor = {"Historia laboral con los meses en mora", "Certificado médico de discapacidad"};
    jubilado.pruebasDemandado = {"Resolución de la Comisión Provincial de Prestaciones"};
    jubilado.criterios = QStringLiteral("La existencia de otra vía no vuelve improcedente la acción de protección cuando esa vía no es adecuada ni eficaz para el derecho vulnerado.");
    jubilado.fundamento = {
        {"Procedencia", "La vía contencioso administrativa no es eficaz para una persona con discapacidad grave que necesita la pensión para subsistir.", garantias("40")},
        {"Derecho a la seguridad social", "Las aportaciones en mora patronal se computan a favor del afiliado.", constitucion("34")}};
    jubilado.criterioClave = QStringLiteral("La mora patronal no puede oponerse al afiliado para negarle una prestación.");
    jubilado.normaDecisiva = constitucion("34");
    // A plain string like any jurisprudencia entry, so the cited sentence is not a NormaCitada and
    // is not collected.
    jubilado.jurisprudencia = {"Corte Constitucional, sentencia 0012-20-EP/22 (demo): la mora patronal no se traslada al afiliado."};
    jubilado.acepta = QStringLiteral("Se acepta la acción de protección, se declara vulnerado el derecho a la seguridad social y se ordena a {entidad} conceder la pensión de invalidez con efecto retroactivo.");
    jubilado.parcial = QStringLiteral("Se acepta parcialmente la acción y se ordena a {entidad} volver a resolver la solicitud computando los meses en mora.");
    jubilado.niega = QStringLiteral("Se niega la acción de protección por existir otra vía adecuada.");
    jubilado.actosImpugnados = {"Resolución de la Comisión Provincial de Prestaciones que niega la pensión de invalidez"};
    jubilado.conCuantia = false;

    // Shares tipoAccion with jubilado; categoria tells them apart, motivacion here, which becomes
    // debido-proceso.motivacion after renaming.
    Guion sumario;
    sumario.tipoAccion = QStringLiteral("Acción de protección");
    sumario.categoria = QStringLiteral("motivacion");
    sumario.objeto = QStringLiteral("La destitución de {actor} dispuesta por {entidad} al cabo de un sumario administrativo.");
    sumario.antecedentes = QStringLiteral(
        "{entidad} destituyó a {actor}, servidor con nombramiento definitivo, por supuesto abandono injustificado del puesto. "
        "La resolución repite el informe del sumario sin explicar por qué descarta los justificativos presentados.");
    sumario.argumentosActor = {"La resolución carece de motivación.", "No pudo contradecir el informe final del sumario."};
    sumario.normasActor = {constitucion("76")};
    sumario.argumentosDemandado = {"El sumario respetó todas las etapas.", "La acción busca que el juez reemplace a la administración."};
    sumario.normasDemandado = {garantias("42")};
    sumario.pruebasActor = {"Expediente del sumario administrativo", "Justificativos presentados"};
    sumario.pruebasDemandado = {"Informe final del sumario"};
    sumario.criterios = QStringLiteral("Una decisión está motivada cuando enuncia las normas y explica su pertinencia a los hechos; repetir el informe sin analizar los descargos no lo es.");
    sumario.fundamento = {
        {"Motivación", "La resolución no menciona ni valora los justificativos del servidor.", constitucion("76")},
        {"Alcance", "El juez no decide si hubo abandono: ordena que se vuelva a resolver con motivación.", garantias("18")}};
    sumario.criterioClave = QStringLiteral("Repetir el informe del sumario sin analizar los descargos vulnera la garantía de motivación.");
    sumario.normaDecisiva = constitucion("76");
    sumario.acepta = QStringLiteral("Se acepta la acción, se deja sin efecto la destitución y se ordena a {entidad} reintegrar a {actor} y pagar las remuneraciones dejadas de percibir.");
    sumario.parcial = QStringLiteral("Se acepta parcialmente la acción: se deja sin efecto la resolución y se ordena dictar otra debidamente motivada.");
    sumario.niega = QStringLiteral("Se niega la acción: el asunto es de mera legalidad y tiene su vía en lo contencioso administrativo.");
    sumario.actosImpugnados = {"Resolución de destitución", "Informe final del sumario administrativo"};
    sumario.conCuantia = false;

    // A script may have a single fundamento point; habeas, informacion, indebido, iva and predial,
    // for example, have one each.
    Guion habeas;
    habeas.tipoAccion = QStringLiteral("Hábeas corpus");
    habeas.categoria = QStringLiteral("libertad");
    habeas.objeto = QStringLiteral("La privación de libertad de {actor}, que sigue detenido pese a haber cumplido su pena.");
    habeas.antecedentes = QStringLiteral(
        "{actor} cumplió el {fin} la pena impuesta, según el cómputo del juez de garantías penitenciarias, pero {entidad} no ejecutó la boleta de excarcelación.");
    habeas.argumentosActor = {"La detención posterior al cumplimiento de la pena es ilegal."};
    habeas.normasActor = {constitucion("89")};
    habeas.argumentosDemandado = {"La boleta llegó sin firma electrónica válida."};
    habeas.normasDemandado = {garantias("43")};
    habeas.pruebasActor = {"Cómputo de la pena", "Boleta de excarcelación"};
    habeas.pruebasDemandado = {"Oficio del centro de privación de libertad"};
    habeas.criterios = QStringLiteral("Un defecto formal de la boleta no justifica mantener privada de libertad a una persona cuya pena se extinguió.");
    habeas.fundamento = {{"Ilegalidad", "La pena se cumplió; toda detención posterior carece de título.", constitucion("89")}};
    habeas.criterioClave = QStringLiteral("Ninguna formalidad administrativa prolonga una pena cumplida.");
    habeas.normaDecisiva = constitucion("89");
    habeas.acepta = QStringLiteral("Se acepta el hábeas corpus y se ordena la inmediata libertad de {actor}.");
    habeas.parcial = QStringLiteral("Se acepta el hábeas corpus y se dispone la libertad, sin reparación económica.");
    habeas.niega = QStringLiteral("Se niega el hábeas corpus: la pena no se ha cumplido según el cómputo vigente.");
    habeas.actosImpugnados = {"Omisión de ejecutar la boleta de excarcelación"};
    habeas.conCuantia = false;

    // Cites a third norm family through transparencia(); every helper at the top is used by at
    // least one script or control in the file.
    Guion informacion;
    informacion.tipoAccion = QStringLiteral("Acción de acceso a la información pública");
    informacion.categoria = QStringLiteral("informacion-publica");
    informacion.objeto = QStringLiteral("La falta de respuesta de {entidad} al pedido de información de {actor}.");
    informacion.antecedentes = QStringLiteral(
        "{actor} pidió a {entidad} copia de los contratos de obra pública adjudicados en {anio} y de sus informes de fiscalización. "
        "No recibió respuesta en el plazo de ley.");
    informacion.argumentosActor = {"La información pedida es pública.", "El silencio de la entidad vulnera el derecho de acceso."};
    informacion.normasActor = {constitucion("91"), transparencia("19")};
    informacion.argumentosDemandado = {"Los informes de fiscalización contienen datos reservados."};
    informacion.normasDemandado = {transparencia("17")};
    informacion.pruebasActor = {"Solicitud con fe de recepción"};
    informacion.pruebasDemandado = {"Resolución interna de reserva"};
    informacion.criterios = QStringLiteral("La reserva debe declararse antes del pedido y de forma motivada; no se presume.");
    informacion.fundamento = {{"Reserva", "La resolución de reserva es posterior a la solicitud.", transparencia("17")}};
    informacion.criterioClave = QStringLiteral("La reserva de información pública no puede declararse después de pedida.");
    informacion.normaDecisiva = constitucion("91");
    informacion.acepta = QStringLiteral("Se acepta la acción y se ordena a {entidad} entregar la información en diez días.");
    informacion.parcial = QStringLiteral("Se acepta parcialmente la acción: se ordena entregar los contratos y se niega el acceso a los informes reservados.");
    informacion.niega = QStringLiteral("Se niega la acción porque la entidad respondió dentro del plazo.");
    informacion.actosImpugnados = {"Silencio ante la solicitud de información"};
    informacion.conCuantia = false;

    m.guiones = {jubilado, sumario, habeas, informacion};
    return m;
}

// The tax area. It sets no apelacion list, and its nine outcomes skip the appeal rows
// (acepta-recurso, rechaza-recurso, reforma, abandono) while keeping the cassation ones. Like
// constitucionalM it marks the defendant as an entity and writes {entidad} in every script.
Materia tributarioM()
{
    Materia m;
    m.codigo = QStringLiteral("27");
    m.nombre = QStringLiteral("Contencioso tributario");
    m.rotulos = {{"Eje1", "Eje 1 · la impugnación"}, {"Decision", "Decisión sobre la impugnación"},
                 {"ParteActora", "Contribuyente"}, {"ParteDemandada", "Administración tributaria"},
                 {"PosturaActora", "Del contribuyente"}, {"PosturaDemandada", "De la administración"},
                 {"Objeto", "Actos impugnados"}, {"Cuantia", "Cuantía del tributo"}};
    m.resultados = {{"acepta-demanda", "Acepta la demanda", "Deja sin efecto el acto impugnado"},
                    {"acepta-parcial", "Acepta parcialmente la demanda", "Reforma el acto impugnado"},
                    {"niega-demanda", "Niega la demanda", "Confirma el acto impugnado"},
                    {"sin-fondo", "Sin pronunciamiento sobre el fondo", "Sin pronunciamiento sobre el fondo"},
                    {"casa", "Casa la sentencia", "Casa la sentencia"},
                    {"casa-parcial", "Casa parcialmente la sentencia", "Casa parcialmente la sentencia"},
                    {"no-casa", "No casa la sentencia", "No casa la sentencia"},
                    {"inadmite", "Inadmite el recurso", "Inadmite el recurso"},
                    {"no-consta", "No consta", "No consta"}};
    // Three roots, with renta and iva under determinacion; determinacion itself is never a
    // script's categoria here, only its two children are.
    m.categorias = {{"determinacion", "Determinación tributaria", ""},
                    {"renta", "Impuesto a la renta", "determinacion"},
                    {"iva", "Impuesto al valor agregado", "determinacion"},
                    {"pago-indebido", "Pago indebido y en exceso", ""},
                    {"tributos-locales", "Tributos locales", ""}};
    // Three tribunals go straight to the single cassation chamber, since this area keeps no
    // appellate list.
    m.primeraInstancia = {
        sala("17510", "Tribunal Distrital de lo Contencioso Tributario con sede en el Distrito Metropolitano de Quito", "TDCT Quito", "Quito", "1701",
             {"Gabriela Proaño Villacís", "Marco Salvador Larrea", "Lorena Guerrero Tapia"}),
        sala("09501", "Tribunal Distrital de lo Contencioso Tributario con sede en el cantón Guayaquil", "TDCT Guayaquil", "Guayaquil", "0901",
             {"Patricio Cedeño Bravo", "Silvana Alvarado Mera", "Byron Zambrano Suárez"}),
        sala("01501", "Tribunal Distrital de lo Contencioso Tributario con sede en el cantón Cuenca", "TDCT Cuenca", "Cuenca", "0101",
             {"Diego Tenesaca Moncayo", "Elena Calle Ortega", "Julio Vega Jaramillo"}),
    };
    m.casacion = sala("17751", "Sala Especializada de lo Contencioso Tributario de la Corte Nacional de Justicia", "CNJ Tributario", "Quito", "1701",
                      {"Cristina Espinosa Montalvo", "Fernando Chiriboga Naranjo", "Tatiana Larrea Paredes"});
    m.demandadoEsEntidad = true;
    m.tipoLitiganteActor = QStringLiteral("Contribuyente");
    m.tipoLitiganteDemandado = QStringLiteral("Administración tributaria");
    m.cuantasCausas = 40;

    // impuestos is set only by the four tax scripts, one tax each, and nowhere else in the file.
    Guion determinacion;
    determinacion.tipoAccion = QStringLiteral("Impugnación de acto de determinación");
    determinacion.categoria = QStringLiteral("renta");
    determinacion.objeto = QStringLiteral("El acta de determinación del impuesto a la renta de {anio} que {entidad} emitió contra {actor}.");
    determinacion.antecedentes = QStringLiteral(
        "{entidad} determinó a {actor} una diferencia de impuesto a la renta de USD {monto} por glosar gastos de asesoría pagados a una empresa vinculada, "
        "que consideró no sustentados.");
    determinacion.argumentosActor = {"Los gastos son necesarios para generar el ingreso y están sustentados con contratos y entregables.", "La facultad determinadora caducó."};
    determinacion.normasActor = {renta("10"), tributario("94")};
    determinacion.argumentosDemandado = {"Los entregables no prueban la prestación efectiva del servicio.", "La determinación se notificó dentro del plazo."};
    determinacion.normasDemandado = {tributario("68")};
    determinacion.pruebasActor = {"Contratos de asesoría", "Informes entregados", "Pericia contable"};
    determinacion.pruebasDemandado = {"Acta de determinación", "Papeles de trabajo de la auditoría"};
    determinacion.criterios = QStringLiteral("La deducibilidad del gasto exige probar su realidad y su relación con el ingreso gravado; la vinculación no basta para glosarlo.");
    determinacion.fundamento = {
        {"Caducidad", "La orden de determinación se notificó antes de los tres años contados desde la declaración.", tributario("94")},
        {"Gastos con vinculadas", "La pericia contable verificó la prestación efectiva y el precio de mercado de la asesoría.", renta("10")}};
    determinacion.criterioClave = QStringLiteral("Un gasto con una parte vinculada es deducible si se prueba su realidad y su precio de mercado.");
    determinacion.normaDecisiva = renta("10");
    determinacion.acepta = QStringLiteral("Se acepta la demanda y se deja sin efecto el acta de determinación emitida por {entidad}.");
    determinacion.parcial = QStringLiteral("Se acepta parcialmente la demanda: se dejan sin efecto las glosas de asesoría y se confirman las de depreciación.");
    determinacion.niega = QStringLiteral("Se niega la demanda y se confirma el acta de determinación.");
    determinacion.actosImpugnados = {"Acta de determinación del impuesto a la renta", "Resolución que niega el reclamo administrativo"};
    determinacion.impuestos = {"Impuesto a la Renta"};

    // Its antecedentes and acepta carry {monto}; the tax scripts keep conCuantia at its default,
    // and this area hides nothing through oculta.
    Guion indebido;
    indebido.tipoAccion = QStringLiteral("Acción de pago indebido");
    indebido.categoria = QStringLiteral("pago-indebido");
    indebido.objeto = QStringLiteral("La negativa de {entidad} a devolver a {actor} el impuesto a la salida de divisas pagado por importaciones de materia prima.");
    indebido.antecedentes = QStringLiteral(
        "{actor} pagó USD {monto} de impuesto a la salida de divisas por importar materia prima que luego exportó como producto terminado. "
        "Pidió su devolución y {entidad} la negó por haberse presentado fuera de plazo.");
    indebido.argumentosActor = {"El plazo de prescripción de la acción de pago indebido es de tres años.", "La exención por exportación es automática."};
    indebido.normasActor = {tributario("122"), tributario("305")};
    indebido.argumentosDemandado = {"La solicitud se presentó fuera del plazo reglamentario."};
    indebido.normasDemandado = {tributario("122")};
    indebido.pruebasActor = {"Declaraciones aduaneras de importación y exportación", "Comprobantes de pago del impuesto"};
    indebido.pruebasDemandado = {"Resolución denegatoria"};
    indebido.criterios = QStringLiteral("Un reglamento no puede acortar el plazo que la ley da para reclamar lo pagado indebidamente.");
    indebido.fundamento = {{"Plazo", "La solicitud se presentó antes de los tres años que prevé el Código Tributario.", tributario("305")}};
    indebido.criterioClave = QStringLiteral("El plazo legal para pedir la devolución no se acorta por reglamento.");
    indebido.normaDecisiva = tributario("305");
    indebido.acepta = QStringLiteral("Se acepta la demanda y se ordena a {entidad} devolver USD {monto} con intereses.");
    indebido.parcial = QStringLiteral("Se acepta parcialmente la demanda y se ordena devolver lo pagado en los últimos tres años.");
    indebido.niega = QStringLiteral("Se niega la demanda: no se probó que la materia prima se exportara.");
    indebido.actosImpugnados = {"Resolución que niega la solicitud de pago indebido"};
    indebido.impuestos = {"Impuesto a la Salida de Divisas"};

    // Shares tipoAccion with determinacion; their categorias, iva and renta, separate them once
    // renamed to determinacion.iva and determinacion.renta.
    Guion iva;
    iva.tipoAccion = QStringLiteral("Impugnación de acto de determinación");
    iva.categoria = QStringLiteral("iva");
    iva.objeto = QStringLiteral("La liquidación de pago por diferencias de IVA de {anio} emitida por {entidad}.");
    iva.antecedentes = QStringLiteral(
        "{entidad} liquidó a {actor} diferencias de IVA por USD {monto} al negarle el crédito tributario de compras a proveedores que luego fueron declarados fantasmas.");
    iva.argumentosActor = {"Las compras fueron reales y se pagaron por el sistema financiero.", "La calificación del proveedor es posterior a las compras."};
    iva.normasActor = {renta("66")};
    iva.argumentosDemandado = {"Los proveedores no tenían capacidad operativa."};
    iva.normasDemandado = {tributario("68")};
    iva.pruebasActor = {"Transferencias bancarias", "Guías de remisión"};
    iva.pruebasDemandado = {"Informe de empresas inexistentes"};
    iva.criterios = QStringLiteral("El comprador de buena fe conserva el crédito tributario si prueba la realidad de la compra.");
    iva.fundamento = {{"Realidad de la compra", "Las transferencias y las guías acreditan la entrega de la mercadería.", renta("66")}};
    iva.criterioClave = QStringLiteral("La calificación posterior del proveedor no anula el crédito tributario de una compra real.");
    iva.normaDecisiva = renta("66");
    iva.acepta = QStringLiteral("Se acepta la demanda y se deja sin efecto la liquidación de pago.");
    iva.parcial = QStringLiteral("Se reforma la liquidación y se reconoce el crédito de las compras con guía de remisión.");
    iva.niega = QStringLiteral("Se niega la demanda y se confirma la liquidación.");
    iva.actosImpugnados = {"Liquidación de pago por diferencias de IVA"};
    iva.impuestos = {"Impuesto al Valor Agregado"};

    // tributos-locales is a root, so this script's category stays as written, while the other
    // three tax scripts are remapped.
    Guion predial;
    predial.tipoAccion = QStringLiteral("Impugnación de títulos de crédito");
    predial.categoria = QStringLiteral("tributos-locales");
    predial.objeto = QStringLiteral("Los títulos de crédito del impuesto predial que {entidad} emitió contra {actor} con un nuevo avalúo.");
    predial.antecedentes = QStringLiteral(
        "{entidad} emitió títulos de crédito del impuesto predial de {anio} con un avalúo que triplica el anterior, sin notificar a {actor} la nueva valoración.");
    predial.argumentosActor = {"El avalúo no se notificó y no pudo reclamarse."};
    predial.normasActor = {territorial("495")};
    predial.argumentosDemandado = {"El avalúo se publicó en la ordenanza bienal."};
    predial.normasDemandado = {territorial("496")};
    predial.pruebasActor = {"Títulos de crédito", "Avalúo anterior"};
    predial.pruebasDemandado = {"Ordenanza de valoración"};
    predial.criterios = QStringLiteral("El nuevo avalúo debe notificarse al propietario para que pueda impugnarlo.");
    predial.fundamento = {{"Notificación", "No consta notificación individual del avalúo.", territorial("495")}};
    predial.criterioClave = QStringLiteral("Sin notificación del avalúo, los títulos emitidos con él no son exigibles.");
    predial.normaDecisiva = territorial("495");
    predial.acepta = QStringLiteral("Se acepta la demanda y se dejan sin efecto los títulos de crédito emitidos por {entidad}.");
    predial.parcial = QStringLiteral("Se reforman los títulos de crédito con el avalúo anterior.");
    predial.niega = QStringLiteral("Se niega la demanda: la ordenanza fue debidamente notificada.");
    predial.actosImpugnados = {"Títulos de crédito del impuesto predial"};
    predial.impuestos = {"Impuesto Predial Urbano"};

    m.guiones = {determinacion, indebido, iva, predial};
    return m;
}

// The judges of a family court, two a court: names made of the demo's own, by the
// court's place in the list, so no two judges share one.
QStringList juecesDeFamilia(int corte)
{
    // Builds the two judges of court index corte from k = 2·corte and 2·corte+1: given name at
    // (7k+3) mod 20 and surnames at (5k+1) and (11k+6) mod 24, the sizes of nombres() and
    // apellidos(). As 7 is prime to 20 and 5 and 11 to 24, a name repeats only every 120 values of
    // k, and familiaM uses k from 0 to 43, so no two generated judges match. The two surnames of
    // one judge never coincide, since 6k never equals 19 mod 24.
    QStringList r;
    // Worked case: corte 0 gives k 0 and 1, with indices (3, 1, 6) and (10, 6, 17). The moduli
    // come from .size(), so resizing either pool changes every generated name and the uniqueness
    // argument must be redone.
    for (int k = 2 * corte; k < 2 * corte + 2; ++k)
        r.append(nombres()[(7 * k + 3) % nombres().size()] + u' ' + apellidos()[(5 * k + 1) % apellidos().size()] + u' '
                 + apellidos()[(11 * k + 6) % apellidos().size()]);
    return r;
}

// Family law: many kinds of claim and a court in every province, so its figures run
// past the ten rows a jurimetrics list first shows; adoptions are all still in process.
Materia familiaM()
{
    // The family area: fourteen categories, of which fijacion-de-pension and aumento-de-pension
    // are the only children, eleven units and eleven appellate chambers generated from one table,
    // and thirteen scripts, of which only adopcion is marked enTramite.
    Materia m;
    m.codigo = QStringLiteral("14");
    m.nombre = QStringLiteral("Familia");
    m.rotulos = {{"Eje1", "Eje 1 · la pretensión"}, {"Decision", "Decisión de la demanda"}, {"Cuantia", "Cuantía"}};
    m.oculta = {"objeto"};
    m.resultados = resultadosCiviles();
    m.categorias = {{"alimentos", "Alimentos", ""},
                    {"fijacion-de-pension", "Fijación de pensión alimenticia", "alimentos"},
                    {"aumento-de-pension", "Aumento de pensión alimenticia", "alimentos"},
                    {"tenencia", "Tenencia", ""},
                    {"visitas", "Régimen de visitas", ""},
                    {"divorcio", "Divorcio", ""},
                    {"union-de-hecho", "Unión de hecho", ""},
                    {"filiacion", "Filiación", ""},
                    {"patria-potestad", "Patria potestad", ""},
                    {"salida-del-pais", "Autorización de salida del país", ""},
                    {"sociedad-conyugal", "Sociedad conyugal", ""},
                    {"interdiccion", "Interdicción", ""},
                    {"nulidad-de-matrimonio", "Nulidad de matrimonio", ""},
                    {"adopcion", "Adopción", ""}};
    // Each row is the court code, the place phrase for the full name, the short label, the canton,
    // the canton code and the province, in the order the structured binding unpacks them. The
    // strings stay const char* until the loop converts them.
    const QList<std::array<const char *, 6>> provincias = {
        {"17203", "la parroquia Quitumbe del Distrito Metropolitano de Quito", "Quitumbe", "Quito", "1701", "Pichincha"},
        {"09210", "la parroquia Ximena del cantón Guayaquil", "Guayaquil Sur", "Guayaquil", "0901", "Guayas"},
        {"03201", "el cantón Azogues", "Azogues", "Azogues", "0301", "Cañar"},
        {"18202", "el cantón Ambato", "Ambato", "Ambato", "1801", "Tungurahua"},
        {"07201", "el cantón Machala", "Machala", "Machala", "0701", "El Oro"},
        {"13201", "el cantón Portoviejo", "Portoviejo", "Portoviejo", "1301", "Manabí"},
        {"11201", "el cantón Loja", "Loja", "Loja", "1101", "Loja"},
        {"10201", "el cantón Ibarra", "Ibarra", "Ibarra", "1001", "Imbabura"},
        {"06201", "el cantón Riobamba", "Riobamba", "Riobamba", "0601", "Chimborazo"},
        {"05201", "el cantón Latacunga", "Latacunga", "Latacunga", "0501", "Cotopaxi"},
        {"23201", "el cantón Santo Domingo", "Santo Domingo", "Santo Domingo", "2301", "Santo Domingo de los Tsáchilas"},
    };
    // One pass per row appends one unit and one chamber, so both lists end with eleven entries in
    // table order.
    for (const auto &[codigo, sede, corto, canton, cantonCodigo, provincia] : provincias) {
        // k is read before appending, so it runs from 0 to 10 and equals the row's position. The
        // chambers use k + 11, from 11 to 21, so their judges come from k values 22 to 43 and
        // differ from every unit's judge.
        const int k = int(m.primeraInstancia.size());
        // The full name is the fixed prefix with the row's place phrase, and the short name is «UJ
        // Familia» with the short label, e.g. «UJ Familia Loja». The place phrase goes through
        // fromUtf8 because such phrases can hold accented letters.
        m.primeraInstancia.append(sala(codigo, QStringLiteral("Unidad Judicial de Familia, Mujer, Niñez y Adolescencia con sede en %1").arg(QString::fromUtf8(sede)),
                                       QStringLiteral("UJ Familia %1").arg(QString::fromUtf8(corto)), canton, cantonCodigo, juecesDeFamilia(k)));
        // The chamber code is the first two characters of the unit's code followed by 133: 17203
        // gives 17133 and 09210 gives 09133. Two rows sharing a prefix would get equal chamber
        // codes; the eleven rows here have eleven different prefixes. The chamber takes the unit's
        // canton and canton code.
        m.apelacion.append(sala(QString::fromLatin1(codigo).left(2) + QStringLiteral("133"),
                                QStringLiteral("Sala de la Familia, Niñez, Adolescencia y Adolescentes Infractores de la Corte Provincial de Justicia de %1").arg(QString::fromUtf8(provincia)),
                                QStringLiteral("Sala Familia %1").arg(QString::fromUtf8(provincia)), canton, cantonCodigo, juecesDeFamilia(k + 11)));
    }
    // Unlike the other areas' cassation chambers, the judges here are written out rather than
    // generated, so juecesDeFamilia's uniqueness covers only the twenty-two generated courts.
    m.casacion = sala("17741", "Sala Especializada de la Familia, Niñez, Adolescencia y Adolescentes Infractores de la Corte Nacional de Justicia",
                      "CNJ Familia", "Quito", "1701", {"Inés Cevallos Ruiz", "Ramiro Sotomayor Heredia", "Dayana Ibarra Reinoso"});
    m.cuantasCausas = 78;

    // {sueldo} appears in this family script's fundamento, so that slot is not limited to the
    // labour area.
    Guion fijacion;
    fijacion.tipoAccion = QStringLiteral("Fijación de pensión alimenticia");
    fijacion.rolActor = QStringLiteral("Representante de los alimentarios");
    fijacion.rolDemandado = QStringLiteral("Alimentante");
    fijacion.categoria = QStringLiteral("fijacion-de-pension");
    fijacion.objeto = QStringLiteral("Qué pensión alimenticia debe pagar {demandado} a sus hijos menores de edad, que viven con {actor}.");
    fijacion.antecedentes = QStringLiteral(
        "{actor} y {demandado} se separaron el {fin}. Sus dos hijos viven con la madre, que pide una pensión conforme a la tabla de pensiones mínimas "
        "y a los ingresos del padre, quien afirma ganar menos de lo que consta en su afiliación.");
    fijacion.argumentosActor = {"Los ingresos del demandado constan en su historia laboral del IESS.", "Los gastos de educación y salud de los niños aumentaron."};
    fijacion.normasActor = {constitucion("44"), civil("349")};
    fijacion.argumentosDemandado = {"Tiene otra hija a su cargo.", "Sus ingresos variables no alcanzan el nivel que le atribuye la actora."};
    fijacion.normasDemandado = {civil("349")};
    fijacion.pruebasActor = {"Historia laboral del demandado", "Facturas de pensiones escolares"};
    fijacion.pruebasDemandado = {"Partida de nacimiento de su otra hija", "Roles de pago"};
    fijacion.criterios = QStringLiteral("La pensión se fija por los ingresos probados del alimentante y el número de sus cargas, nunca por debajo de la tabla mínima.");
    fijacion.fundamento = {{"Ingresos", "La historia laboral acredita un ingreso mensual de USD {sueldo}, mayor al que declaró el demandado.", constitucion("69")},
                           {"Cargas", "La otra hija del demandado se cuenta como carga y reduce el porcentaje de la tabla.", civil("349")}};
    fijacion.criterioClave = QStringLiteral("El interés superior de los niños obliga a fijar la pensión sobre los ingresos probados, no los declarados.");
    fijacion.normaDecisiva = constitucion("44");
    fijacion.acepta = QStringLiteral("Se acepta la demanda y se fija una pensión alimenticia mensual de USD {monto} a cargo de {demandado}, más los subsidios de ley.");
    fijacion.parcial = QStringLiteral("Se acepta parcialmente la demanda y se fija la pensión mínima de la tabla, considerando la otra carga del alimentante.");
    fijacion.niega = QStringLiteral("Se niega la demanda porque el demandado ya paga una pensión fijada en un proceso anterior.");

    // Written second but placed after nulidad in m.guiones, so it is not the second script the
    // area stores.
    Guion aumento;
    aumento.tipoAccion = QStringLiteral("Incidente de aumento de pensión alimenticia");
    aumento.rolActor = QStringLiteral("Representante de la alimentaria");
    aumento.rolDemandado = QStringLiteral("Alimentante");
    aumento.categoria = QStringLiteral("aumento-de-pension");
    aumento.objeto = QStringLiteral("Si procede aumentar la pensión que {demandado} paga a su hija desde el {inicio}.");
    aumento.antecedentes = QStringLiteral(
        "{actor} pide aumentar la pensión fijada hace más de un año, porque la niña entró al colegio y {demandado} fue ascendido en su trabajo.");
    aumento.argumentosActor = {"Las necesidades de la alimentaria crecieron con su edad.", "El alimentante mejoró sus ingresos."};
    aumento.normasActor = {civil("349")};
    aumento.argumentosDemandado = {"Su ascenso no cambió su remuneración de forma significativa."};
    aumento.normasDemandado = {procesos("332")};
    aumento.pruebasActor = {"Certificado de matrícula", "Oficio del empleador con la nueva remuneración"};
    aumento.pruebasDemandado = {"Roles de pago del último año"};
    aumento.criterios = QStringLiteral("La pensión puede revisarse cuando cambian las necesidades del alimentario o la capacidad del alimentante.");
    aumento.fundamento = {{"Cambio de circunstancias", "El oficio del empleador prueba un aumento de la remuneración del alimentante.", civil("349")}};
    aumento.criterioClave = QStringLiteral("Un aumento probado de los ingresos del alimentante basta para revisar la pensión.");
    aumento.normaDecisiva = civil("349");
    aumento.acepta = QStringLiteral("Se acepta el incidente y se eleva la pensión alimenticia a USD {monto} mensuales.");
    aumento.parcial = QStringLiteral("Se acepta parcialmente el incidente y se eleva la pensión en la proporción de la tabla vigente.");
    aumento.niega = QStringLiteral("Se niega el incidente porque no se probó un cambio de las circunstancias.");

    // One of the family scripts that switches conCuantia off; only fijacion, aumento and sociedad
    // keep the default, and each of those has {monto} in acepta.
    Guion tenencia;
    tenencia.tipoAccion = QStringLiteral("Tenencia");
    tenencia.rolActor = QStringLiteral("Progenitor solicitante");
    tenencia.rolDemandado = QStringLiteral("Otro progenitor");
    tenencia.categoria = QStringLiteral("tenencia");
    tenencia.objeto = QStringLiteral("Con cuál de sus progenitores, {actor} o {demandado}, debe vivir su hijo.");
    tenencia.antecedentes = QStringLiteral(
        "Desde el {fin} el niño vive con su abuela materna. {actor} pide su tenencia; {demandado} se opone y alega que el actor trabaja fuera de la ciudad.");
    tenencia.argumentosActor = {"Puede atender al niño personalmente.", "El informe psicológico recomienda que viva con él."};
    tenencia.normasActor = {constitucion("44")};
    tenencia.argumentosDemandado = {"El niño tiene su vida escolar en la ciudad de la madre."};
    tenencia.normasDemandado = {constitucion("69")};
    tenencia.pruebasActor = {"Informe de la oficina técnica", "Certificado de horario de trabajo"};
    tenencia.pruebasDemandado = {"Certificado escolar"};
    tenencia.criterios = QStringLiteral("La tenencia se decide por el interés superior del niño, oído el niño y según el informe técnico.");
    tenencia.fundamento = {{"Opinión del niño", "El niño, escuchado en audiencia reservada, expresó su deseo de vivir con su padre.", constitucion("45")},
                           {"Informe técnico", "La oficina técnica encontró condiciones adecuadas en el hogar del actor.", constitucion("44")}};
    tenencia.criterioClave = QStringLiteral("La opinión del niño, oída según su edad, pesa en la decisión de su tenencia.");
    tenencia.normaDecisiva = constitucion("44");
    tenencia.acepta = QStringLiteral("Se acepta la demanda y se confía la tenencia del niño a {actor}, con un régimen de visitas amplio para {demandado}.");
    tenencia.parcial = QStringLiteral("Se acepta parcialmente la demanda: la tenencia se comparte y el niño vive con cada progenitor en semanas alternas.");
    tenencia.niega = QStringLiteral("Se niega la demanda y se mantiene al niño con la madre.");
    tenencia.conCuantia = false;

    Guion visitas;
    visitas.tipoAccion = QStringLiteral("Régimen de visitas");
    visitas.rolActor = QStringLiteral("Progenitor solicitante");
    visitas.rolDemandado = QStringLiteral("Progenitor a cargo de la tenencia");
    visitas.categoria = QStringLiteral("visitas");
    visitas.objeto = QStringLiteral("Qué régimen de visitas corresponde a {actor} respecto de su hija, que vive con {demandado}.");
    visitas.antecedentes = QStringLiteral(
        "{actor} no ve a su hija desde el {fin}. Pide visitas los fines de semana y la mitad de las vacaciones; {demandado} propone visitas vigiladas.");
    visitas.argumentosActor = {"Cumple puntualmente la pensión alimenticia.", "No hay motivo para restringir el contacto con su hija."};
    visitas.normasActor = {constitucion("69")};
    visitas.argumentosDemandado = {"El actor se ausentó por dos años sin contacto."};
    visitas.normasDemandado = {constitucion("44")};
    visitas.pruebasActor = {"Comprobantes de pago de la pensión"};
    visitas.pruebasDemandado = {"Informe psicológico de la niña"};
    visitas.criterios = QStringLiteral("El régimen de visitas protege el derecho de la niña a relacionarse con ambos progenitores; se gradúa si el vínculo debe reconstruirse.");
    visitas.fundamento = {{"Vínculo", "El informe psicológico recomienda un acercamiento progresivo.", constitucion("69")}};
    visitas.criterioClave = QStringLiteral("Una ausencia prolongada justifica un régimen de visitas progresivo, no su negativa.");
    visitas.normaDecisiva = constitucion("69");
    visitas.acepta = QStringLiteral("Se acepta la demanda y se fija un régimen de visitas los fines de semana alternos y la mitad de las vacaciones escolares.");
    visitas.parcial = QStringLiteral("Se acepta parcialmente la demanda con visitas progresivas, acompañadas los tres primeros meses.");
    visitas.niega = QStringLiteral("Se niega la demanda por el riesgo que señala el informe psicológico.");
    visitas.conCuantia = false;

    Guion divorcio;
    divorcio.tipoAccion = QStringLiteral("Divorcio por causal");
    divorcio.rolActor = QStringLiteral("Cónyuge solicitante");
    divorcio.rolDemandado = QStringLiteral("Otro cónyuge");
    divorcio.categoria = QStringLiteral("divorcio");
    divorcio.objeto = QStringLiteral("Si se prueba la causal de divorcio que {actor} invoca contra {demandado}.");
    divorcio.antecedentes = QStringLiteral(
        "{actor} y {demandado} contrajeron matrimonio el {inicio}. {actor} demanda el divorcio por abandono injustificado desde el {fin}.");
    divorcio.argumentosActor = {"El demandado abandonó el hogar hace más de seis meses sin causa."};
    divorcio.normasActor = {civil("110")};
    divorcio.argumentosDemandado = {"Salió del hogar por las agresiones verbales de la actora."};
    divorcio.normasDemandado = {civil("110")};
    divorcio.pruebasActor = {"Declaración de dos vecinos", "Certificado de movimiento migratorio"};
    divorcio.pruebasDemandado = {"Denuncia presentada en la junta de protección de derechos"};
    divorcio.criterios = QStringLiteral("El abandono como causal exige probar la separación y su duración; el motivo del abandono lo excusa solo si se prueba.");
    divorcio.fundamento = {{"Causal", "Los testigos acreditan que el demandado vive en otra ciudad desde el {fin}.", civil("110")}};
    divorcio.criterioClave = QStringLiteral("Probado el abandono por el tiempo de ley, la causal procede aunque el cónyuge alegue motivos que no prueba.");
    divorcio.normaDecisiva = civil("110");
    divorcio.acepta = QStringLiteral("Se acepta la demanda y se declara disuelto el vínculo matrimonial entre {actor} y {demandado}.");
    divorcio.parcial = QStringLiteral("Se acepta la demanda de divorcio y se niega la indemnización pedida por la actora.");
    divorcio.niega = QStringLiteral("Se niega la demanda porque no se probó el tiempo de abandono que exige la ley.");
    divorcio.conCuantia = false;

    Guion convivencia;
    convivencia.tipoAccion = QStringLiteral("Reconocimiento de unión de hecho");
    convivencia.rolActor = QStringLiteral("Conviviente solicitante");
    convivencia.rolDemandado = QStringLiteral("Presunto conviviente");
    convivencia.categoria = QStringLiteral("union-de-hecho");
    convivencia.objeto = QStringLiteral("Si {actor} y {demandado} formaron una unión de hecho estable y monogámica entre el {inicio} y el {fin}.");
    convivencia.antecedentes = QStringLiteral(
        "{actor} afirma haber convivido con {demandado} durante años, con quien adquirió una vivienda. {demandado} niega la convivencia y dice que solo fueron novios.");
    convivencia.argumentosActor = {"Convivieron públicamente más de dos años.", "Los vecinos los conocen como pareja."};
    convivencia.normasActor = {constitucion("68"), civil("222")};
    convivencia.argumentosDemandado = {"Cada uno mantuvo su propio domicilio."};
    convivencia.normasDemandado = {civil("222")};
    convivencia.pruebasActor = {"Declaraciones de vecinos", "Escritura de compra de la vivienda"};
    convivencia.pruebasDemandado = {"Contrato de arrendamiento a su nombre"};
    convivencia.criterios = QStringLiteral("La unión de hecho se prueba con la convivencia estable y el trato de pareja ante la comunidad, sin formalidad alguna.");
    convivencia.fundamento = {{"Convivencia", "Los testigos describen una vida en común de varios años en la misma vivienda.", civil("222")}};
    convivencia.criterioClave = QStringLiteral("La unión de hecho existe por la convivencia probada, no por su registro.");
    convivencia.normaDecisiva = civil("222");
    convivencia.acepta = QStringLiteral("Se acepta la demanda y se declara la unión de hecho entre {actor} y {demandado} desde el {inicio}.");
    convivencia.parcial = QStringLiteral("Se acepta parcialmente la demanda y se declara la unión de hecho por un tiempo menor al pedido.");
    convivencia.niega = QStringLiteral("Se niega la demanda porque no se probó la convivencia estable.");
    convivencia.conCuantia = false;

    Guion filiacion;
    filiacion.tipoAccion = QStringLiteral("Investigación de paternidad");
    filiacion.rolActor = QStringLiteral("Representante del hijo");
    filiacion.rolDemandado = QStringLiteral("Presunto padre");
    filiacion.categoria = QStringLiteral("filiacion");
    filiacion.objeto = QStringLiteral("Si {demandado} es el padre del hijo de {actor}, nacido en {anio}.");
    filiacion.antecedentes = QStringLiteral("{actor} pide que se declare la paternidad de {demandado}, que no compareció al examen de ADN ordenado.");
    filiacion.argumentosActor = {"La negativa a practicarse el examen de ADN hace presumir la paternidad."};
    filiacion.normasActor = {constitucion("45"), civil("24")};
    filiacion.argumentosDemandado = {"No fue notificado con la orden del examen."};
    filiacion.normasDemandado = {procesos("332")};
    filiacion.pruebasActor = {"Orden del examen de ADN y razón de inasistencia"};
    filiacion.pruebasDemandado = {"Certificado de domicilio"};
    filiacion.criterios = QStringLiteral("Quien se niega sin causa al examen de ADN ordenado por el juez hace presumir la paternidad que se le atribuye.");
    filiacion.fundamento = {{"Presunción", "La notificación del examen consta en el domicilio señalado por el demandado.", civil("24")}};
    filiacion.criterioClave = QStringLiteral("La negativa injustificada al examen de ADN basta para declarar la paternidad.");
    filiacion.normaDecisiva = civil("24");
    filiacion.acepta = QStringLiteral("Se acepta la demanda y se declara que {demandado} es el padre del niño, con la inscripción correspondiente.");
    filiacion.parcial = QStringLiteral("Se declara la paternidad y se niega la pensión retroactiva pedida.");
    filiacion.niega = QStringLiteral("Se niega la demanda: el examen de ADN excluyó la paternidad.");
    filiacion.conCuantia = false;

    Guion potestad;
    potestad.tipoAccion = QStringLiteral("Suspensión de la patria potestad");
    potestad.rolActor = QStringLiteral("Progenitor solicitante");
    potestad.rolDemandado = QStringLiteral("Otro progenitor");
    potestad.categoria = QStringLiteral("patria-potestad");
    potestad.objeto = QStringLiteral("Si debe suspenderse la patria potestad de {demandado} sobre sus hijos.");
    potestad.antecedentes = QStringLiteral("{actor} pide suspender la patria potestad de {demandado}, que no ve ni mantiene a sus hijos desde el {fin}.");
    potestad.argumentosActor = {"El demandado abandonó a sus hijos.", "Necesita su firma para cualquier trámite de los niños."};
    potestad.normasActor = {civil("283")};
    potestad.argumentosDemandado = {"Trabajaba en el exterior y enviaba dinero."};
    potestad.normasDemandado = {constitucion("69")};
    potestad.pruebasActor = {"Certificado de movimiento migratorio", "Declaraciones de familiares"};
    potestad.pruebasDemandado = {"Comprobantes de envíos de dinero"};
    potestad.criterios = QStringLiteral("La suspensión de la patria potestad es una medida de protección: exige un abandono probado, no la sola distancia.");
    potestad.fundamento = {{"Abandono", "No hay contacto ni aporte del demandado en los últimos tres años.", civil("283")}};
    potestad.criterioClave = QStringLiteral("La distancia no es abandono si el progenitor mantiene contacto y aporta a sus hijos.");
    potestad.normaDecisiva = civil("283");
    potestad.acepta = QStringLiteral("Se acepta la demanda y se suspende la patria potestad de {demandado} mientras dure el abandono.");
    potestad.parcial = QStringLiteral("Se acepta parcialmente la demanda y se autoriza a {actor} a realizar sola los trámites escolares y de salud.");
    potestad.niega = QStringLiteral("Se niega la demanda: los envíos de dinero muestran que el demandado no abandonó a sus hijos.");
    potestad.conCuantia = false;

    Guion salida;
    salida.tipoAccion = QStringLiteral("Autorización de salida del país");
    salida.rolActor = QStringLiteral("Progenitor solicitante");
    salida.rolDemandado = QStringLiteral("Progenitor que no consiente");
    salida.categoria = QStringLiteral("salida-del-pais");
    salida.objeto = QStringLiteral("Si se autoriza la salida del país del hijo de {actor} sin el consentimiento de {demandado}.");
    salida.antecedentes = QStringLiteral("{actor} pide autorización para viajar con su hijo a un intercambio escolar; {demandado} no responde a sus pedidos.");
    salida.argumentosActor = {"El viaje es temporal y beneficia la educación del niño."};
    salida.normasActor = {constitucion("45")};
    salida.argumentosDemandado = {"Teme que el niño no regrese."};
    salida.normasDemandado = {constitucion("69")};
    salida.pruebasActor = {"Carta de invitación del colegio", "Boletos de ida y vuelta"};
    salida.pruebasDemandado = {};
    salida.criterios = QStringLiteral("El juez suple el consentimiento del progenitor cuando el viaje conviene al niño y su regreso está asegurado.");
    salida.fundamento = {{"Regreso asegurado", "Los boletos de ida y vuelta y la matrícula del año siguiente aseguran el regreso.", constitucion("45")}};
    salida.criterioClave = QStringLiteral("Asegurado el regreso, la negativa sin razón de un progenitor no impide un viaje que beneficia al niño.");
    salida.normaDecisiva = constitucion("45");
    salida.acepta = QStringLiteral("Se acepta la demanda y se autoriza la salida del niño del país por cuarenta y cinco días.");
    salida.parcial = QStringLiteral("Se autoriza la salida del niño por un plazo menor al pedido.");
    salida.niega = QStringLiteral("Se niega la autorización por no haberse asegurado el regreso del niño.");
    salida.conCuantia = false;

    // Keeps conCuantia at its default, and its acepta carries {monto} as the valuation of the
    // property in dispute.
    Guion sociedad;
    sociedad.tipoAccion = QStringLiteral("Liquidación de la sociedad conyugal");
    sociedad.rolActor = QStringLiteral("Excónyuge solicitante");
    sociedad.rolDemandado = QStringLiteral("Otro excónyuge");
    sociedad.categoria = QStringLiteral("sociedad-conyugal");
    sociedad.objeto = QStringLiteral("Cómo se reparten entre {actor} y {demandado} los bienes de su sociedad conyugal, disuelta el {fin}.");
    sociedad.antecedentes = QStringLiteral("Disuelto el matrimonio, las partes no acuerdan si un departamento comprado durante el matrimonio es bien social o propio del demandado.");
    sociedad.argumentosActor = {"El departamento se compró con dinero de ambos durante el matrimonio."};
    sociedad.normasActor = {civil("157")};
    sociedad.argumentosDemandado = {"Lo pagó con la herencia de su padre."};
    sociedad.normasDemandado = {civil("158")};
    sociedad.pruebasActor = {"Escritura de compraventa", "Estados de cuenta conjuntos"};
    sociedad.pruebasDemandado = {"Acta de posesión efectiva de la herencia"};
    sociedad.criterios = QStringLiteral("Los bienes adquiridos a título oneroso durante el matrimonio se presumen sociales salvo prueba de su origen propio.");
    sociedad.fundamento = {{"Presunción", "El pago salió de la cuenta conjunta de los cónyuges.", civil("157")}};
    sociedad.criterioClave = QStringLiteral("Un bien comprado durante el matrimonio es social si no se prueba que se pagó con bienes propios.");
    sociedad.normaDecisiva = civil("157");
    sociedad.acepta = QStringLiteral("Se acepta la demanda y se declara social el departamento, que se reparte por mitades; el avalúo es de USD {monto}.");
    sociedad.parcial = QStringLiteral("Se declara social el departamento y se reconoce al demandado una recompensa por lo aportado con su herencia.");
    sociedad.niega = QStringLiteral("Se niega la demanda: el departamento es bien propio del demandado.");

    Guion interdiccion;
    interdiccion.tipoAccion = QStringLiteral("Interdicción por discapacidad");
    interdiccion.rolActor = QStringLiteral("Solicitante");
    interdiccion.rolDemandado = QStringLiteral("Presunto interdicto");
    interdiccion.categoria = QStringLiteral("interdiccion");
    interdiccion.objeto = QStringLiteral("Si {demandado} debe ser declarado interdicto y quién será su curador.");
    interdiccion.antecedentes = QStringLiteral("{actor} pide la interdicción de su padre, {demandado}, diagnosticado de demencia, para administrar sus bienes.");
    interdiccion.argumentosActor = {"Su padre ya no puede administrar sus bienes."};
    interdiccion.normasActor = {civil("478")};
    interdiccion.argumentosDemandado = {"Un hermano del actor pide ser el curador."};
    interdiccion.normasDemandado = {civil("478")};
    interdiccion.pruebasActor = {"Informe de dos peritos médicos"};
    interdiccion.pruebasDemandado = {"Declaración del hermano del actor"};
    interdiccion.criterios = QStringLiteral("La interdicción requiere el examen del juez y el informe pericial; el curador se elige por el interés del interdicto.");
    interdiccion.fundamento = {{"Discapacidad", "Los peritos coinciden en una demencia avanzada e irreversible.", civil("478")}};
    interdiccion.criterioClave = QStringLiteral("Sin el informe pericial concordante no se declara la interdicción.");
    interdiccion.normaDecisiva = civil("478");
    interdiccion.acepta = QStringLiteral("Se declara la interdicción de {demandado} y se designa curador a {actor}.");
    interdiccion.parcial = QStringLiteral("Se declara la interdicción y se designa curadores conjuntos a los dos hijos.");
    interdiccion.niega = QStringLiteral("Se niega la demanda: los peritos no coinciden en la incapacidad.");
    interdiccion.conCuantia = false;

    Guion nulidad;
    nulidad.tipoAccion = QStringLiteral("Nulidad de matrimonio");
    nulidad.rolActor = QStringLiteral("Cónyuge solicitante");
    nulidad.rolDemandado = QStringLiteral("Otro cónyuge");
    nulidad.categoria = QStringLiteral("nulidad-de-matrimonio");
    nulidad.objeto = QStringLiteral("Si es nulo el matrimonio que {actor} contrajo con {demandado} el {inicio}.");
    nulidad.antecedentes = QStringLiteral("{actor} sostiene que, cuando se casó, {demandado} seguía casado con otra persona en el exterior.");
    nulidad.argumentosActor = {"El vínculo anterior del demandado no estaba disuelto."};
    nulidad.normasActor = {civil("95")};
    nulidad.argumentosDemandado = {"El divorcio en el exterior se dictó antes del segundo matrimonio."};
    nulidad.normasDemandado = {civil("95")};
    nulidad.pruebasActor = {"Certificado de matrimonio extranjero"};
    nulidad.pruebasDemandado = {"Sentencia extranjera de divorcio sin homologar"};
    nulidad.criterios = QStringLiteral("Un divorcio dictado en el exterior surte efecto desde su homologación; antes de ella el vínculo anterior subsiste.");
    nulidad.fundamento = {{"Vínculo anterior", "La sentencia extranjera no se había homologado a la fecha del segundo matrimonio.", civil("95")}};
    nulidad.criterioClave = QStringLiteral("Es nulo el matrimonio contraído mientras subsiste un vínculo anterior no disuelto en el país.");
    nulidad.normaDecisiva = civil("95");
    nulidad.acepta = QStringLiteral("Se acepta la demanda y se declara nulo el matrimonio entre {actor} y {demandado}.");
    nulidad.parcial = QStringLiteral("Se declara nulo el matrimonio y se reconoce la buena fe de la actora.");
    nulidad.niega = QStringLiteral("Se niega la demanda porque el vínculo anterior estaba disuelto.");
    nulidad.conCuantia = false;

    // The only script in the file with enTramite set. It fills no defence side and no evidence:
    // argumentosDemandado, normasDemandado and both pruebas lists stay empty.
    Guion adopcion;
    adopcion.tipoAccion = QStringLiteral("Adopción");
    adopcion.rolActor = QStringLiteral("Adoptante");
    adopcion.rolDemandado = QStringLiteral("Progenitor biológico");
    adopcion.categoria = QStringLiteral("adopcion");
    adopcion.objeto = QStringLiteral("Si {actor} puede adoptar al niño que tiene bajo su cuidado.");
    adopcion.antecedentes = QStringLiteral("{actor}, declarado idóneo por la unidad técnica de adopciones, pide la adopción del niño que le fue asignado.");
    adopcion.argumentosActor = {"La fase administrativa concluyó con la asignación del niño."};
    adopcion.normasActor = {civil("314")};
    adopcion.criterios = QStringLiteral("La fase judicial de la adopción verifica que la fase administrativa se cumplió y que la adopción conviene al niño.");
    adopcion.fundamento = {{"Idoneidad", "La declaración de idoneidad consta en el expediente.", civil("314")}};
    adopcion.criterioClave = QStringLiteral("La adopción se concede en el interés superior del niño.");
    adopcion.normaDecisiva = civil("314");
    adopcion.acepta = QStringLiteral("Se concede la adopción del niño a {actor}.");
    // Copies acepta's current text, so this line must follow the acepta assignment; placed earlier
    // it would copy the default, empty QString.
    adopcion.parcial = adopcion.acepta;
    adopcion.niega = QStringLiteral("Se niega la adopción.");
    adopcion.conCuantia = false;
    adopcion.enTramite = true;

    // The order here is not the order of definition: aumento sits after nulidad, and adopcion is
    // last.
    m.guiones = {fijacion, tenencia, visitas, divorcio, convivencia, filiacion, potestad, salida, sociedad, interdiccion, nulidad, aumento, adopcion};
    return m;
}

// A child category's code is its parent's followed by "." and its own name, as the
// service writes them.
Materia conCodigosConPunto(Materia m)
{
    // nuevos maps each child's short code to its dotted code, so the scripts can be remapped after
    // the categories themselves have been rewritten.
    QHash<QString, QString> nuevos;
    // Only rows with a madre change. madre is joined exactly as written, so a grandchild would get
    // madre.valor rather than a three-part path; every tree in this file is two levels deep. madre
    // stays the short root code, equal to the root's unchanged valor, which is what lets conMadres
    // climb from a dotted child.
    for (Categoria &c : m.categorias)
        if (!c.madre.isEmpty()) {
            // Example: madre alimentos and valor fijacion-de-pension give
            // alimentos.fijacion-de-pension.
            const QString nuevo = c.madre + u'.' + c.valor;
            nuevos.insert(c.valor, nuevo);
            c.valor = nuevo;
        }
    for (Guion &g : m.guiones)
        g.categoria = nuevos.value(g.categoria, g.categoria);
    // m was taken by value and is returned modified; the builder's own Materia is not touched.
    return m;
}

} // namespace

// Linear scan returning the code of the first row whose sentido equals s; an unknown s yields an
// empty QString. The comparison is exact and case-sensitive, so «acepta» and «Acepta» are
// different keys.
QString Materia::codigoDelSentido(const QString &s) const
{
    for (const Resultado &r : resultados)
        if (r.sentido == s)
            return r.codigo;
    return {};
}

// Returns a pointer into resultados, or nullptr for an unknown code. It stays valid only while
// this Materia and its list are unchanged; for the areas held by materias(), a static const list,
// that is until the program ends.
const Materia::Resultado *Materia::resultado(const QString &codigo) const
{
    for (const Resultado &r : resultados)
        if (r.codigo == codigo)
            return &r;
    return nullptr;
}

// Returns the category followed by its ancestors, nearest first: remuneraciones.horas-extra gives
// [remuneraciones.horas-extra, remuneraciones].
QStringList Materia::conMadres(const QString &categoria) const
{
    QStringList r;
    QString actual = categoria;
    // Stops at an empty code or when a code is seen twice, so a cycle of madre links ends the walk
    // instead of looping; an empty argument returns an empty list.
    while (!actual.isEmpty() && !r.contains(actual)) {
        r.append(actual);
        QString madre;
        // There is no break, so if two rows share a valor the last one's madre is used. An unknown
        // code leaves madre empty and the list holds just the argument.
        for (const Categoria &c : categorias)
            if (c.valor == actual)
                madre = c.madre;
        actual = madre;
    }
    return r;
}

// Built on first call and kept for the program's life; C++ initialises a function-local static
// once even when first calls race. The six areas keep this order, and each passes through
// conCodigosConPunto, so every stored script already carries dotted category codes.
const QList<Materia> &materias()
{
    // familiaM() runs inside this initialiser and calls nombres() and apellidos(), whose own
    // statics initialise on demand, so their place later in the file does not matter.
    static const QList<Materia> todas = {conCodigosConPunto(laboral()), conCodigosConPunto(civilM()), conCodigosConPunto(penalM()),
                                         conCodigosConPunto(constitucionalM()), conCodigosConPunto(tributarioM()),
                                         conCodigosConPunto(familiaM())};
    return todas;
}

// Twenty given names; juecesDeFamilia indexes them modulo this size.
const QStringList &nombres()
{
    static const QStringList n = {"Rosa Elena", "Luis Alberto", "María Fernanda", "Jorge Enrique", "Ana Lucía", "Segundo Manuel",
                                  "Gloria Patricia", "Carlos Andrés", "Blanca Esperanza", "Pedro Pablo", "Johanna Estefanía",
                                  "Víctor Hugo", "Nelly Margarita", "Édison Javier", "Martha Cecilia", "Wilmer Geovanny",
                                  "Dayana Lizbeth", "Klever Rodrigo", "Inés María", "Franklin Oswaldo"};
    return n;
}

// Twenty-four surnames; juecesDeFamilia's distinctness argument depends on this size.
const QStringList &apellidos()
{
    static const QStringList a = {"Quishpe", "Chicaiza", "Morocho", "Cajamarca", "Pilatasig", "Villavicencio", "Granda", "Sarango",
                                  "Loor", "Macías", "Intriago", "Vélez", "Guamán", "Yunga", "Sinchiguano", "Tipán", "Ordóñez",
                                  "Heredia", "Mendoza", "Torres", "Ruiz", "Castro", "Herrera", "Reinoso"};
    return a;
}

// Fifteen company names, returned by reference to a static list built on first call.
const QStringList &empresas()
{
    static const QStringList e = {"Textiles Andinos del Pichincha S.A.", "Agrícola Hacienda San Rafael Cía. Ltda.",
                                  "Distribuidora Cordillera DICOR S.A.", "Constructora Cotopaxi Norte Cía. Ltda.",
                                  "Exportadora Bananera Puerto Bolívar S.A.", "Hotel Mirador del Valle Cía. Ltda.",
                                  "Camaronera Estero Grande S.A.", "Transportes Interandinos Tungurahua Cía. Ltda.",
                                  "Florícola Rosas de Cayambe S.A.", "Lácteos del Austro LACAUSTRO S.A.",
                                  "Ferretería Industrial La Llave Maestra S.A.", "Seguridad Integral Centinela Andino Cía. Ltda.",
                                  "Clínica Santa Lucía del Norte S.A.", "Panificadora El Trigal Dorado Cía. Ltda.",
                                  "Importadora Tecnológica del Pacífico S.A."};
    return e;
}

// Ten entity names, returned by reference to a static list built on first call.
const QStringList &entidades()
{
    static const QStringList e = {"Instituto Ecuatoriano de Seguridad Social", "Ministerio de Educación",
                                  "Ministerio de Salud Pública", "Agencia Nacional de Tránsito",
                                  "GAD Municipal del Distrito Metropolitano de Quito", "GAD Municipal de Guayaquil",
                                  "GAD Municipal de Cuenca", "Servicio de Rentas Internas",
                                  "Servicio Nacional de Aduana del Ecuador", "Servicio Nacional de Atención Integral a Personas Privadas de Libertad"};
    return e;
}

// Six lawyer names, each with its professional title as part of the string.
const QStringList &abogados()
{
    static const QStringList a = {"Ab. Diana Carolina Villota", "Ab. Mauricio Esteban Ronquillo", "Dr. Galo Patricio Espín",
                                  "Ab. Karina Alexandra Llerena", "Dra. Soledad Ximena Cuesta", "Ab. Renato Andrés Egas"};
    return a;
}

// A single shared Judicatura built on first call. It belongs to no Materia, so constitucionalM's
// court lists never include it.
const Judicatura &corteConstitucional()
{
    static const Judicatura c = sala("17990", "Corte Constitucional del Ecuador", "Corte Constitucional", "Quito", "1701",
                                     {"Mariana Cevallos Ibarra", "Ramiro Echeverría Sotomayor", "Lucía Benalcázar Reyes"});
    return c;
}

const Guion &accionExtraordinaria()
{
    // An immediately invoked lambda lets the const static be filled field by field; the inner g
    // shadows the outer one only inside the lambda.
    static const Guion g = [] {
        Guion g;
        g.tipoAccion = QStringLiteral("Acción extraordinaria de protección");
        // Already in dotted form because this script never passes through conCodigosConPunto; it
        // must equal what constitucionalM's motivacion child becomes under debido-proceso.
        g.categoria = QStringLiteral("debido-proceso.motivacion");
        // {del tribunal} appears only in this script, in objeto and in actosImpugnados.
        g.objeto = QStringLiteral("La sentencia {del tribunal} que {actor} impugna por vulnerar el debido proceso en la garantía de motivación.");
        g.antecedentes = QStringLiteral(
            "{actor} sostiene que la sentencia impugnada no explicó por qué descartó la prueba que presentó y se limitó a transcribir normas. "
            "La Sala de Admisión admitió la demanda por plantear un problema jurídico relevante.");
        g.argumentosActor = {"La sentencia no contiene un análisis de los hechos probados.", "Se vulneró la garantía de motivación."};
        g.normasActor = {constitucion("76"), constitucion("94")};
        g.argumentosDemandado = {"La sentencia responde a todos los cargos del recurso.", "La accionante pretende una cuarta instancia."};
        // Neither side has pruebas here; only arguments and norms are set for the parties.
        g.normasDemandado = {garantias("62")};
        g.criterios = QStringLiteral("La acción extraordinaria de protección no revisa lo correcto de la decisión, sino si la decisión tiene una motivación suficiente.");
        g.fundamento = {
            {"Problema jurídico", "¿La sentencia impugnada vulneró la garantía de motivación al no valorar la prueba de la accionante?", constitucion("76")},
            {"Suficiencia de la motivación", "Una fundamentación fáctica que omite la prueba decisiva es insuficiente.", constitucion("76")}};
        g.criterioClave = QStringLiteral("No es suficiente la motivación que ignora la prueba decisiva de una de las partes.");
        g.normaDecisiva = constitucion("76");
        g.acepta = QStringLiteral("Se acepta la acción extraordinaria de protección, se declara vulnerada la garantía de motivación y se dispone que otra sala resuelva el recurso.");
        g.parcial = QStringLiteral("Se acepta parcialmente la acción y se deja sin efecto la sentencia solo en lo relativo a la reparación.");
        g.niega = QStringLiteral("Se desestima la acción extraordinaria de protección y se dispone devolver el expediente a la judicatura de origen.");
        g.actosImpugnados = {"Sentencia {del tribunal}"};
        g.conCuantia = false;
        return g;
    }();
    return g;
}

// An action of unconstitutionality: a script whose reading rests on the norm reviewed
// and the articles of the Constitution it was measured against.
Guion inconstitucionalidad(const QString &objeto, const QString &antecedentes)
{
    // Fills only the fields all nine controls share; each caller binds a reference to its stored
    // copy and adds arguments, norms, fundamento and a single ending.
    Guion g;
    g.tipoAccion = QStringLiteral("Acción pública de inconstitucionalidad");
    g.categoria = QStringLiteral("control-abstracto");
    g.objeto = objeto;
    g.antecedentes = antecedentes;
    // Set for every control script, none of which carries an amount.
    g.conCuantia = false;
    return g;
}

const QList<ControlDeLaNorma> &controlesDeNormas()
{
    // Nine controls built once in this lambda and appended in order. Each stores a norm, what was
    // declared (declara, with rotulo and the summary es), the accionante, two QDate values and a
    // Guion from inconstitucionalidad().
    static const QList<ControlDeLaNorma> todos = [] {
        QList<ControlDeLaNorma> r;

        ControlDeLaNorma comunas;
        comunas.norma = civil("2410");
        comunas.declara = QStringLiteral("condicionada");
        comunas.rotulo = QStringLiteral("Constitucionalidad condicionada");
        comunas.es = QStringLiteral("La Corte declaró que la prescripción extraordinaria no corre contra los bienes de las comunas "
                                    "y pueblos, cuya propiedad es imprescriptible.");
        comunas.accionante = QStringLiteral("Comuna Jatun Pamba");
        comunas.presentada = QDate(2017, 3, 14);
        comunas.resuelta = QDate(2019, 10, 2);
        // The chained assignment stores the script in comunas.guion and binds g1 to that member,
        // so the edits that follow change comunas itself. r.append copies comunas, so it must come
        // after the last edit or the stored entry would lack them.
        Guion &g1 = comunas.guion = inconstitucionalidad(
            QStringLiteral("Si el artículo 2410 del Código Civil, al permitir la prescripción extraordinaria de dominio contra toda persona, "
                           "vulnera la propiedad imprescriptible de las tierras comunitarias."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del artículo 2410 del Código Civil. Sostiene que jueces civiles lo han "
                           "aplicado para declarar la prescripción de lotes de la comuna poseídos por terceros durante quince años, pese "
                           "a que la Constitución declara imprescriptibles las tierras comunitarias. La Asamblea Nacional y la Procuraduría "
                           "General del Estado defienden la norma."));
        g1.argumentosActor = {"Las tierras comunitarias son imprescriptibles por mandato constitucional.",
                              "Jueces civiles han declarado la prescripción de lotes comunales con base en el artículo impugnado."};
        g1.normasActor = {constitucion("57"), civil("2410")};
        g1.argumentosDemandado = {"La norma no menciona las tierras comunitarias: el vicio estaría en su aplicación, no en su texto.",
                                  "La prescripción da seguridad jurídica a quien posee de buena fe."};
        g1.normasDemandado = {constitucion("82")};
        g1.criterios = QStringLiteral("Una norma de texto general es constitucional si admite una lectura conforme a la Constitución; "
                                      "la Corte fija esa lectura cuando la norma se aplica de un modo que la contradice.");
        g1.fundamento = {
            {"Propiedad comunitaria", "La Constitución reconoce a las comunas la propiedad imprescriptible de sus tierras: ningún plazo de posesión las transfiere.", constitucion("57")},
            {"Lectura conforme", "El artículo 2410 es constitucional siempre que se entienda que la prescripción extraordinaria no corre contra los bienes de las comunas y pueblos.", civil("2410")}};
        g1.criterioClave = QStringLiteral("La prescripción extraordinaria no corre contra las tierras de las comunas, que son imprescriptibles.");
        g1.normaDecisiva = civil("2410");
        // Only parcial is set. Across the nine, the condicionada and inconstitucionalidad
        // declarations fill parcial, the interpretacion and constitucional ones fill niega, and
        // acepta stays empty in all.
        g1.parcial = QStringLiteral("Se acepta parcialmente la acción y se declara la constitucionalidad condicionada del artículo 2410 del "
                                    "Código Civil, en el sentido de que la prescripción extraordinaria no corre contra los bienes de las "
                                    "comunas y pueblos.");
        g1.actosImpugnados = {"Artículo 2410 del Código Civil"};
        r.append(comunas);

        ControlDeLaNorma pension;
        pension.norma = trabajo("216");
        pension.declara = QStringLiteral("condicionada");
        pension.rotulo = QStringLiteral("Constitucionalidad condicionada");
        pension.es = QStringLiteral("El mínimo de la pensión del numeral 2 se entiende actualizado cada año con la remuneración "
                                    "básica; aplicarlo sin actualizar vulnera el derecho a la seguridad social.");
        pension.accionante = QStringLiteral("Asociación de Jubilados Patronales del Litoral");
        pension.presentada = QDate(2018, 5, 7);
        pension.resuelta = QDate(2020, 11, 18);
        Guion &g2 = pension.guion = inconstitucionalidad(
            QStringLiteral("Si el mínimo de la pensión de jubilación patronal que fija el numeral 2 del artículo 216 del Código del Trabajo "
                           "vulnera el derecho a la seguridad social cuando se aplica sin actualizar."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del numeral 2 del artículo 216 del Código del Trabajo, que fija en "
                           "dólares el mínimo de la pensión de jubilación patronal. Sostiene que, aplicado sin actualizar, ese mínimo ha "
                           "perdido casi todo su valor y deja a los jubilados sin una pensión digna."));
        g2.argumentosActor = {"Un mínimo fijo en dólares pierde su valor con los años y vacía el derecho a la jubilación.",
                              "El Estado debe garantizar a los jubilados una pensión que les permita una vida digna."};
        g2.normasActor = {constitucion("34"), trabajo("216")};
        g2.argumentosDemandado = {"El legislador fijó el mínimo dentro de su libertad de configuración.",
                                  "Actualizar las pensiones corresponde a la ley, no a la Corte."};
        g2.normasDemandado = {constitucion("132")};
        g2.criterios = QStringLiteral("Un mínimo legal que protege un derecho social se lee con su valor actualizado: una cifra "
                                      "congelada contradice su fin.");
        g2.fundamento = {
            {"Seguridad social", "La pensión jubilar es parte del derecho a la seguridad social, que el Estado garantiza sin regresividad.", constitucion("34")},
            {"El mínimo de la pensión", "El numeral 2 es constitucional si su mínimo se entiende actualizado cada año con la remuneración básica unificada.", trabajo("216")}};
        g2.criterioClave = QStringLiteral("El mínimo de la pensión de jubilación patronal se actualiza cada año con la remuneración básica.");
        g2.normaDecisiva = trabajo("216");
        g2.parcial = QStringLiteral("Se acepta parcialmente la acción y se declara la constitucionalidad condicionada del numeral 2 del "
                                    "artículo 216 del Código del Trabajo, en el sentido de que el mínimo de la pensión se actualiza cada "
                                    "año con la remuneración básica.");
        g2.actosImpugnados = {"Numeral 2 del artículo 216 del Código del Trabajo"};
        r.append(pension);

        ControlDeLaNorma umbral;
        umbral.norma = penal("220");
        // The only entry declaring inconstitucionalidad; its rotulo marks it as partial and, like
        // the condicionada entries, it fills parcial.
        umbral.declara = QStringLiteral("inconstitucionalidad");
        umbral.rotulo = QStringLiteral("Inconstitucionalidad parcial");
        umbral.es = QStringLiteral("La Corte declaró inconstitucional la frase que permitía sancionar la tenencia para consumo cuando "
                                   "superaba por poco el umbral, por contradecir el artículo 364 de la Constitución.");
        umbral.accionante = QStringLiteral("Fundación Salud y Derechos Andinos");
        umbral.presentada = QDate(2015, 6, 22);
        umbral.resuelta = QDate(2016, 9, 14);
        Guion &g3 = umbral.guion = inconstitucionalidad(
            QStringLiteral("Si la frase del artículo 220 del Código Orgánico Integral Penal que sanciona la tenencia que supera por poco "
                           "el umbral de consumo contradice el tratamiento de las adicciones como un problema de salud pública."),
            QStringLiteral("{actor} demanda la inconstitucionalidad parcial del artículo 220 del Código Orgánico Integral Penal. "
                           "Sostiene que la frase impugnada permite condenar como traficante a quien tiene una cantidad apenas mayor "
                           "al umbral de consumo, sin probar que la destinaba al tráfico."));
        g3.argumentosActor = {"La Constitución trata las adicciones como un problema de salud pública y prohíbe criminalizar el consumo.",
                              "La frase impugnada presume el tráfico por la sola cantidad."};
        g3.normasActor = {constitucion("364"), penal("220")};
        g3.argumentosDemandado = {"El legislador puede sancionar la tenencia que excede el consumo personal.",
                                  "Los umbrales dan certeza a los jueces."};
        g3.normasDemandado = {constitucion("132")};
        g3.criterios = QStringLiteral("La tenencia para consumo no es punible; la cantidad que excede el umbral es un indicio del "
                                      "tráfico, no su prueba.");
        g3.fundamento = {
            {"Consumo y salud pública", "Las adicciones son un problema de salud pública; la Constitución no permite su criminalización.", constitucion("364")},
            {"La frase impugnada", "Sancionar la tenencia que supera por poco el umbral, sin prueba del fin de tráfico, castiga el consumo.", penal("220")}};
        g3.criterioClave = QStringLiteral("Superar el umbral de consumo no basta para condenar por tráfico: el fin de comercializar debe probarse.");
        g3.normaDecisiva = penal("220");
        g3.parcial = QStringLiteral("Se acepta parcialmente la acción y se declara inconstitucional la frase del artículo 220 del Código "
                                    "Orgánico Integral Penal que permitía sancionar la tenencia que superaba por poco el umbral de consumo.");
        g3.actosImpugnados = {"Artículo 220 del Código Orgánico Integral Penal, en la frase sobre la tenencia que supera el umbral"};
        r.append(umbral);

        ControlDeLaNorma duda;
        duda.norma = penal("5");
        duda.declara = QStringLiteral("condicionada");
        duda.rotulo = QStringLiteral("Constitucionalidad condicionada");
        duda.es = QStringLiteral("La duda a favor del reo del numeral 3 es constitucional siempre que el tribunal aprecie toda la "
                                 "prueba actuada, la de la víctima incluida, y motive por qué no supera la duda razonable.");
        duda.accionante = QStringLiteral("Colectivo Víctimas sin Justicia");
        duda.presentada = QDate(2019, 2, 11);
        duda.resuelta = QDate(2021, 6, 30);
        Guion &g4 = duda.guion = inconstitucionalidad(
            QStringLiteral("Si el principio de duda a favor del reo del numeral 3 del artículo 5 del Código Orgánico Integral Penal vulnera "
                           "los derechos de las víctimas cuando se aplica sin valorar la prueba que ellas aportan."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del numeral 3 del artículo 5 del Código Orgánico Integral Penal. "
                           "Sostiene que tribunales penales invocan la duda a favor del reo para absolver sin analizar la prueba de la "
                           "acusación particular, lo que deja a las víctimas sin una decisión motivada."));
        g4.argumentosActor = {"Las víctimas tienen derecho a que su prueba se valore y a una decisión motivada.",
                              "Invocar la duda sin analizar la prueba de cargo encubre la falta de motivación."};
        g4.normasActor = {constitucion("78"), penal("5")};
        g4.argumentosDemandado = {"La duda a favor del reo es una garantía del procesado que ninguna ley puede restringir.",
                                  "El defecto que se alega está en la motivación de ciertas sentencias, no en la norma."};
        g4.normasDemandado = {constitucion("76")};
        g4.criterios = QStringLiteral("La duda razonable solo se forma tras valorar toda la prueba: declararla sin analizar la de cargo "
                                      "es falta de motivación, no aplicación del principio.");
        g4.fundamento = {
            {"Presunción de inocencia", "La duda a favor del reo protege al procesado y no puede restringirse.", constitucion("76")},
            {"Derechos de la víctima", "La víctima tiene derecho a que su prueba se valore; el numeral 3 es constitucional si el tribunal motiva por qué esa prueba no supera la duda razonable.", penal("5")}};
        g4.criterioClave = QStringLiteral("La duda a favor del reo exige haber valorado toda la prueba, la de la víctima incluida.");
        g4.normaDecisiva = penal("5");
        g4.parcial = QStringLiteral("Se acepta parcialmente la acción y se declara la constitucionalidad condicionada del numeral 3 del "
                                    "artículo 5 del Código Orgánico Integral Penal, en el sentido de que el tribunal aprecia toda la "
                                    "prueba actuada y motiva por qué no supera la duda razonable.");
        g4.actosImpugnados = {"Numeral 3 del artículo 5 del Código Orgánico Integral Penal"};
        r.append(duda);

        ControlDeLaNorma nexo;
        nexo.norma = penal("455");
        nexo.declara = QStringLiteral("interpretacion");
        nexo.rotulo = QStringLiteral("Interpretación conforme");
        nexo.es = QStringLiteral("El nexo causal exige prueba de los hechos: la sospecha o la presunción no bastan para condenar, en "
                                 "armonía con la presunción de inocencia.");
        nexo.accionante = QStringLiteral("Gloria Patricia Tipán Guamán");
        nexo.presentada = QDate(2016, 4, 19);
        nexo.resuelta = QDate(2018, 7, 25);
        // The only control that turns conFicha off; the other eight keep the default.
        nexo.conFicha = false;
        Guion &g5 = nexo.guion = inconstitucionalidad(
            QStringLiteral("Si el artículo 455 del Código Orgánico Integral Penal, al admitir que el nexo causal se funde en hechos que "
                           "puedan ser introducidos a través de un medio de prueba, permite condenar sin prueba actuada."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del artículo 455 del Código Orgánico Integral Penal. Sostiene que "
                           "la expresión «que puedan ser introducidos» autoriza condenas basadas en hechos que nunca se probaron en el "
                           "juicio."));
        g5.argumentosActor = {"Una condena basada en hechos no probados vulnera la presunción de inocencia."};
        g5.normasActor = {constitucion("76"), penal("455")};
        g5.argumentosDemandado = {"La norma prohíbe expresamente fundar el nexo causal en presunciones."};
        g5.normasDemandado = {penal("455")};
        g5.criterios = QStringLiteral("Cuando una norma admite dos lecturas, la Corte fija la que se ajusta a la Constitución en lugar de "
                                      "expulsarla.");
        g5.fundamento = {
            {"Presunción de inocencia", "Solo la prueba actuada en el juicio puede desvirtuar la inocencia del procesado.", constitucion("76")},
            {"Lectura conforme", "Los hechos «que puedan ser introducidos» son los que se prueban en el juicio: la sospecha o la presunción no bastan para condenar.", penal("455")}};
        g5.criterioClave = QStringLiteral("El nexo causal se prueba con hechos actuados en el juicio, nunca con sospechas ni presunciones.");
        g5.normaDecisiva = penal("455");
        // An interpretacion declaration fills niega: the action is dismissed while the reading of
        // the article is fixed.
        g5.niega = QStringLiteral("Se desestima la acción y se dispone que el artículo 455 del Código Orgánico Integral Penal se "
                                  "interprete en el sentido de que el nexo causal exige prueba de los hechos actuada en el juicio.");
        g5.actosImpugnados = {"Artículo 455 del Código Orgánico Integral Penal"};
        r.append(nexo);

        ControlDeLaNorma tramite;
        // penal({}) cites the whole criminal code with an empty article, since this control
        // concerns how the code was passed, not any article of it.
        tramite.norma = penal({});
        tramite.declara = QStringLiteral("constitucional");
        tramite.rotulo = QStringLiteral("Constitucionalidad por la forma");
        tramite.es = QStringLiteral("La Corte desestimó la demanda contra el procedimiento de aprobación del código: la Asamblea "
                                    "tramitó el proyecto en dos debates y con la votación exigida.");
        tramite.accionante = QStringLiteral("Klever Rodrigo Sinchiguano Loor");
        tramite.presentada = QDate(2014, 9, 3);
        tramite.resuelta = QDate(2016, 3, 9);
        // revisada is turned off only here and in reforma, the two constitutionality-by-form
        // entries; avaluo, also declared constitucional, keeps the default.
        tramite.revisada = false;
        Guion &g6 = tramite.guion = inconstitucionalidad(
            QStringLiteral("Si el Código Orgánico Integral Penal se aprobó en la Asamblea Nacional con el procedimiento legislativo que "
                           "exige la Constitución."),
            QStringLiteral("{actor} demanda la inconstitucionalidad por la forma del Código Orgánico Integral Penal. Sostiene que el "
                           "segundo debate del proyecto se convocó sin el informe de la comisión y que la votación no alcanzó la "
                           "mayoría que exige una ley orgánica."));
        g6.argumentosActor = {"El segundo debate se realizó sin el informe de la comisión especializada.",
                              "La votación final no alcanzó la mayoría absoluta."};
        g6.normasActor = {penal({}), constitucion("137")};
        g6.argumentosDemandado = {"El informe para segundo debate se presentó y distribuyó dentro del plazo.",
                                  "El código se aprobó con la mayoría absoluta de los miembros de la Asamblea."};
        g6.normasDemandado = {constitucion("133")};
        g6.criterios = QStringLiteral("El control de forma verifica que se cumplieron los pasos del procedimiento legislativo, no el "
                                      "acierto de lo que la ley dispone.");
        g6.fundamento = {
            {"Dos debates", "El proyecto se discutió en dos debates y el informe para el segundo se distribuyó dentro del plazo.", constitucion("137")},
            {"Votación", "El código se aprobó con la mayoría absoluta que exige una ley orgánica.", constitucion("133")}};
        g6.criterioClave = QStringLiteral("Un código tramitado en dos debates y aprobado con mayoría absoluta no tiene vicios de forma.");
        g6.normaDecisiva = constitucion("137");
        g6.niega = QStringLiteral("Se desestima la acción pública de inconstitucionalidad por la forma presentada contra el Código "
                                  "Orgánico Integral Penal.");
        g6.actosImpugnados = {"Código Orgánico Integral Penal"};
        r.append(tramite);

        ControlDeLaNorma vias;
        vias.norma = garantias("40");
        vias.declara = QStringLiteral("interpretacion");
        vias.rotulo = QStringLiteral("Interpretación conforme");
        vias.es = QStringLiteral("La Corte fijó que el tercer requisito no obliga a agotar otras vías: basta que el juez explique por "
                                 "qué la vía ordinaria sería adecuada y eficaz en el caso.");
        vias.accionante = QStringLiteral("Johanna Estefanía Granda Ordóñez");
        vias.presentada = QDate(2019, 8, 26);
        vias.resuelta = QDate(2022, 1, 19);
        Guion &g7 = vias.guion = inconstitucionalidad(
            QStringLiteral("Si el tercer requisito del artículo 40 de la Ley Orgánica de Garantías Jurisdiccionales y Control "
                           "Constitucional, la inexistencia de otro mecanismo de defensa judicial adecuado y eficaz, obliga a agotar "
                           "las vías ordinarias antes de proponer una acción de protección."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del numeral 3 del artículo 40 de la Ley Orgánica de Garantías "
                           "Jurisdiccionales y Control Constitucional. Sostiene que los jueces lo leen como una exigencia de agotar "
                           "las vías ordinarias, lo que convierte la acción de protección en una garantía residual."));
        g7.argumentosActor = {"La acción de protección es directa: la Constitución no la subordina a otras vías.",
                              "Los jueces niegan la acción con la sola mención de que existe otra vía."};
        g7.normasActor = {constitucion("88"), garantias("40")};
        g7.argumentosDemandado = {"El requisito evita que la acción de protección sustituya a la justicia ordinaria."};
        g7.normasDemandado = {garantias("42")};
        g7.criterios = QStringLiteral("Una norma que admite una lectura conforme a la Constitución se mantiene, y la Corte fija esa "
                                      "lectura.");
        g7.fundamento = {
            {"Naturaleza de la acción", "La acción de protección es directa y no subsidiaria de otras vías.", constitucion("88")},
            {"Tercer requisito", "Para negar la acción por existir otra vía, el juez debe explicar por qué esa vía es adecuada y eficaz en el caso.", garantias("40")}};
        g7.criterioClave = QStringLiteral("La sola existencia de otra vía no basta para negar una acción de protección: el juez debe "
                                          "explicar por qué es adecuada y eficaz en el caso.");
        g7.normaDecisiva = garantias("40");
        g7.niega = QStringLiteral("Se desestima la acción y se dispone que el numeral 3 del artículo 40 de la Ley Orgánica de Garantías "
                                  "Jurisdiccionales y Control Constitucional se interprete en el sentido de que no obliga a agotar "
                                  "otras vías.");
        g7.actosImpugnados = {"Numeral 3 del artículo 40 de la Ley Orgánica de Garantías Jurisdiccionales y Control Constitucional"};
        r.append(vias);

        ControlDeLaNorma avaluo;
        avaluo.norma = territorial("495");
        avaluo.declara = QStringLiteral("constitucional");
        avaluo.rotulo = QStringLiteral("Constitucionalidad");
        avaluo.es = QStringLiteral("La Corte desestimó la demanda: fijar el avalúo con el valor del suelo y de las construcciones no "
                                   "vulnera el principio de capacidad contributiva.");
        avaluo.accionante = QStringLiteral("Cámara de Propietarios Urbanos del Austro");
        avaluo.presentada = QDate(2020, 10, 5);
        avaluo.resuelta = QDate(2023, 3, 22);
        Guion &g8 = avaluo.guion = inconstitucionalidad(
            QStringLiteral("Si el artículo 495 del Código Orgánico de Organización Territorial, Autonomía y Descentralización, al fijar "
                           "el avalúo de los predios con el valor del suelo y de las construcciones, vulnera el principio de "
                           "capacidad contributiva."),
            QStringLiteral("{actor} demanda la inconstitucionalidad del artículo 495 del Código Orgánico de Organización Territorial, "
                           "Autonomía y Descentralización. Sostiene que sumar el valor de las construcciones al del suelo grava dos "
                           "veces el mismo patrimonio y eleva el impuesto predial sin relación con la renta del propietario."));
        g8.argumentosActor = {"El impuesto predial debe guardar relación con la capacidad económica del propietario.",
                              "Sumar el valor de las construcciones grava dos veces el mismo patrimonio."};
        g8.normasActor = {constitucion("300"), territorial("495")};
        g8.argumentosDemandado = {"El valor de un predio comprende el suelo y lo edificado en él.",
                                  "El avalúo es la base del impuesto, no el impuesto mismo."};
        g8.normasDemandado = {territorial("495")};
        g8.criterios = QStringLiteral("La capacidad contributiva en los impuestos al patrimonio se mide por el valor del bien gravado.");
        g8.fundamento = {
            {"Capacidad contributiva", "El impuesto predial grava el patrimonio inmobiliario; su base es el valor del predio.", constitucion("300")},
            {"Valor del predio", "El suelo y las construcciones forman un solo predio: sumarlos no grava dos veces el mismo bien.", territorial("495")}};
        g8.criterioClave = QStringLiteral("Avaluar un predio por su suelo y sus construcciones mide, y no excede, la capacidad contributiva.");
        g8.normaDecisiva = territorial("495");
        g8.niega = QStringLiteral("Se desestima la acción pública de inconstitucionalidad contra el artículo 495 del Código Orgánico de "
                                  "Organización Territorial, Autonomía y Descentralización.");
        g8.actosImpugnados = {"Artículo 495 del Código Orgánico de Organización Territorial, Autonomía y Descentralización"};
        r.append(avaluo);

        ControlDeLaNorma reforma;
        // reformaPenal() has no article, so this entry names the reforming law as a whole, as its
        // script's normasActor does.
        reforma.norma = reformaPenal();
        reforma.declara = QStringLiteral("constitucional");
        reforma.rotulo = QStringLiteral("Constitucionalidad por la forma");
        reforma.es = QStringLiteral("La Corte desestimó la demanda contra el trámite de la ley: el segundo debate cumplió los plazos y "
                                    "la votación exigida.");
        reforma.accionante = QStringLiteral("Édison Javier Morocho Intriago");
        reforma.presentada = QDate(2020, 2, 17);
        reforma.resuelta = QDate(2021, 8, 11);
        reforma.revisada = false;
        Guion &g9 = reforma.guion = inconstitucionalidad(
            QStringLiteral("Si la Ley Orgánica Reformatoria del Código Orgánico Integral Penal se aprobó con el procedimiento "
                           "legislativo que exige la Constitución."),
            QStringLiteral("{actor} demanda la inconstitucionalidad por la forma de la Ley Orgánica Reformatoria del Código Orgánico "
                           "Integral Penal. Sostiene que el segundo debate se celebró antes de que venciera el plazo para presentar "
                           "observaciones al informe de la comisión."));
        g9.argumentosActor = {"El segundo debate se adelantó al plazo de las observaciones al informe."};
        g9.normasActor = {reformaPenal(), constitucion("137")};
        g9.argumentosDemandado = {"El plazo para las observaciones había vencido cuando se convocó el segundo debate."};
        g9.normasDemandado = {constitucion("137")};
        g9.criterios = QStringLiteral("El control de forma verifica que se cumplieron los pasos del procedimiento legislativo, no el "
                                      "acierto de lo que la ley dispone.");
        g9.fundamento = {
            {"Plazos del segundo debate", "El segundo debate se convocó después de vencido el plazo para presentar observaciones.", constitucion("137")},
            {"Votación", "La ley se aprobó con la mayoría absoluta que exige una ley orgánica.", constitucion("133")}};
        g9.criterioClave = QStringLiteral("Un segundo debate convocado después del plazo de las observaciones cumple el procedimiento legislativo.");
        g9.normaDecisiva = constitucion("137");
        g9.niega = QStringLiteral("Se desestima la acción pública de inconstitucionalidad por la forma presentada contra la Ley Orgánica "
                                  "Reformatoria del Código Orgánico Integral Penal.");
        g9.actosImpugnados = {"Ley Orgánica Reformatoria del Código Orgánico Integral Penal"};
        r.append(reforma);
        // The nine entries appear in the order appended; nothing sorts them.
        return r;
    }();
    return todos;
}

// Rebuilt on every call, not cached. Walks every script of materias() in area order, then
// accionExtraordinaria(), then each control's script, and keeps the first occurrence of each
// slug-and-article pair, so the result is in first-seen order.
QList<NormaCitada> normasCitadas()
{
    QList<NormaCitada> r;
    // A linear check against everything kept so far, quadratic in the number of citations. The
    // full name is not compared, so two helpers with the same slug and article would count as one.
    auto poner = [&r](const NormaCitada &n) {
        for (const NormaCitada &x : r)
            if (x.slug == n.slug && x.articulo == n.articulo)
                return;
        r.append(n);
    };
    // Reads the four structured places a Guion cites from; jurisprudencia strings and the prose
    // are not read. For the controls only their scripts are walked, not their own norma field.
    auto delGuion = [&poner](const Guion &g) {
        for (const NormaCitada &n : g.normasActor) poner(n);
        for (const NormaCitada &n : g.normasDemandado) poner(n);
        for (const Punto &p : g.fundamento) poner(p.norma);
        // Added even when already cited by the script; the check in poner drops the repeat.
        poner(g.normaDecisiva);
    };
    for (const Materia &m : materias())
        for (const Guion &g : m.guiones)
            delGuion(g);
    // accionExtraordinaria belongs to no Materia, so it is walked separately, between the areas
    // and the controls.
    delGuion(accionExtraordinaria());
    for (const ControlDeLaNorma &x : controlesDeNormas())
        delGuion(x.guion);
    return r;
}

} // namespace material_del_compendio
