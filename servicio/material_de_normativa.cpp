/*
 * Builds the demo's fixed catalogue of legal norms and of answered consultations, which the rest
 * of the service reads through normas() and consultas(). A set of builder functions each fill one
 * Norma by hand: its gazette data, state labels, chapter plan, a selection of written articles,
 * and the units before and after them. They use the small helpers ro, art, unidad and reformado,
 * and a reformed article carries its current wording plus a list of earlier wordings. catalogo()
 * then generates many short one-chapter norms from name lists, deriving dates, numbers and states
 * arithmetically from a running index, so every run yields the same list. normas() assembles
 * everything once into a function-local static, and consultas() returns a static list whose norm
 * slugs and article numbers point into that catalogue.
 */
#include "servicio/material_de_normativa.h"

// The articles are written for this demo in the style of Ecuadorian norms; they
// are not the official texts, and the court findings and consultations are made up.
namespace material_de_normativa {

namespace {

// Builds a Publicacion from a calendar date, the registro number, the edition and the page.
// Callers that omit the last two get a "Suplemento" edition on page 1. Passing an empty string, as
// the Constitution and the Convention do, yields an empty edition rather than the default. The
// QDate is built from the three numbers exactly as given.
Publicacion ro(int anio, int mes, int dia, const QString &registro, const QString &edicion = QStringLiteral("Suplemento"),
               int pagina = 1)
{
    // Brace-initialises Publicacion, so the order date, registro, edicion, pagina must follow the
    // declaration of that type. Because two of these fields are strings, swapping them would still
    // compile and would label the edition as the registro.
    return {QDate(anio, mes, dia), registro, edicion, pagina};
}

// Makes a plain article in which only the number, heading and text are set. Every other Articulo
// member keeps its default, so the article carries no unit kind, no label and no reform history
// until a caller adds them. The number is a string, which lets entries such as "195.1" or "(...)"
// sit beside ordinary numbers.
Articulo art(const QString &numero, const QString &epigrafe, const QString &texto)
{
    Articulo a;
    a.numero = numero;
    a.epigrafe = epigrafe;
    a.texto = texto;
    return a;
}

// Builds a unit that sits before or after the articles, such as a preamble, recitals, a provision
// or an annex. It is an article whose unidad names the kind of unit and whose etiqueta repeats the
// number, so "Preámbulo" is both the number and the label. Plain articles made by art leave the
// label unset.
Articulo unidad(const QString &unidad, const QString &numero, const QString &epigrafe, const QString &texto)
{
    Articulo a = art(numero, epigrafe, texto);
    a.unidad = unidad;
    a.etiqueta = numero;
    return a;
}

// The reforming laws, whose provisions the generator writes from the wordings they gave.
const QString kJusticiaLaboral = QStringLiteral("ley-organica-para-la-justicia-laboral");
// These four slugs are reused in normas() as the slugs of the reforming laws built with
// reformadora. As a result, every reformadoPor or earlier-wording reference set from them names a
// norm that is actually in the list, and renaming a constant here renames both ends together.
const QString kReformaPenal = QStringLiteral("ley-organica-reformatoria-del-coip");
const QString kProduccion = QStringLiteral("codigo-organico-de-la-produccion");
const QString kFomento = QStringLiteral("ley-organica-para-el-fomento-productivo");

// Publications of the four reforming laws. Each one is shared by the norm it builds and by the
// reforma of every article that law reworded; for example, kRoJusticiaLaboral is registro "483",
// edition "Tercer Suplemento", page 2. These are namespace-scope objects, initialised in the order
// written in this file, after the slug constants above.
const Publicacion kRoJusticiaLaboral = ro(2015, 4, 20, "483", "Tercer Suplemento", 2);
const Publicacion kRoReformaPenal = ro(2019, 12, 24, "107", "Suplemento", 4);
const Publicacion kRoProduccion = ro(2010, 12, 29, "351", "Suplemento", 11);
const Publicacion kRoFomento = ro(2018, 8, 21, "309", "Suplemento", 6);

// Today's wording given by a reforming law, over the older ones.
Articulo reformado(Articulo a, const QString &por, const Publicacion &cuando, QList<Anterior> anteriores)
{
    // Marks the article as currently worded by law por, published in cuando, and attaches the
    // earlier wordings. In the calls below, anteriores lists them oldest first. Each entry pairs a
    // publication with the slug of the law published in it (empty for the norm's own first text),
    // then gives the text and a flag. Callers pass an empty por and cuando when only a history of
    // publications is recorded, as the Code of Civil Procedure does.
    a.reformadoPor = por;
    a.reforma = cuando;
    // The article and the list both arrive by value, so moving the list into the member avoids
    // copying what can be long texts a second time.
    a.anteriores = std::move(anteriores);
    return a;
}

// Hand-writes the Constitution: its gazette data, state labels, chapter plan, a preamble, a
// selection of articles and a closing transitional provision. Only a few articles are written out,
// while articulos holds the full count of 444 that the chapter plan covers.
Norma constitucion()
{
    Norma n;
    n.slug = "constitucion";
    n.nombre = "Constitución de la República del Ecuador";
    n.tipo = "Constitución";
    n.tipoCorto = "CRE";
    n.materia = "Constitucional";
    n.division = "normas";
    n.entidad = "Asamblea Constituyente";
    // Only the eight hand-written builders from the Constitution through the internal tax regime
    // law set troncal. Every other norm in the list, including all catalogue entries and the
    // reforming laws, keeps the member's default.
    n.troncal = true;
    // The empty edition leaves edicion blank instead of taking the helper's "Suplemento" default.
    // Page 1 is given explicitly because it is the parameter after the edition.
    n.publicacion = ro(2008, 10, 20, "449", "", 1);
    n.ultimaReforma = QDate(2021, 1, 13);
    // In this file vigencia takes one of three values, "vigente", "reformada" or "derogada", and
    // vigenciaRotulo is the matching readable label. Each builder sets both so that they agree.
    // Every norm set to "reformada" also sets ultimaReforma.
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Vigente desde su publicación; enmendada en 2015 y 2021.";
    n.origen = "https://www.registroficial.gob.ec/constitucion-2008";
    // This is the declared size of the whole norm, not the number of written entries: the
    // Constitution writes 14 articles in escritos but reports 444.
    n.articulos = 444;
    // Each entry gives the first article, the last article, the chapter title and a short phrase
    // for what the chapter regulates. The ranges run from 1 to articulos with no gap or overlap
    // (1–9, then 10–83, and so on up to 424–444), and every written article falls inside one of
    // them. Every other builder that sets capitulos keeps the same rule.
    n.capitulos = {{1, 9, "Elementos constitutivos del Estado", "los principios fundamentales del Estado"},
                   {10, 83, "Derechos", "los derechos y su ejercicio"},
                   {84, 94, "Garantías constitucionales", "las garantías jurisdiccionales"},
                   {95, 117, "Participación y organización del poder", "la participación ciudadana"},
                   {118, 199, "Funciones del Estado", "la organización de las funciones del Estado"},
                   {200, 237, "Función de Transparencia y Control Social", "el control social"},
                   {238, 274, "Organización territorial del Estado", "los gobiernos autónomos descentralizados"},
                   {275, 339, "Régimen de desarrollo", "el régimen de desarrollo"},
                   {340, 415, "Régimen del buen vivir", "el régimen del buen vivir"},
                   {416, 423, "Relaciones internacionales", "las relaciones internacionales"},
                   {424, 444, "Supremacía, control e interpretación constitucional", "la supremacía de la Constitución"}};
    // delante holds the units that come before the numbered articles. Because they are built with
    // unidad, they carry a kind (here "párrafo") and a label equal to their number.
    n.delante = {unidad("párrafo", "Preámbulo", "Preámbulo",
                        "NOSOTRAS Y NOSOTROS, el pueblo soberano del Ecuador, herederos de las luchas sociales de liberación frente a todas "
                        "las formas de dominación y colonialismo, y con un profundo compromiso con el presente y el futuro, decidimos "
                        "construir una nueva forma de convivencia ciudadana, en diversidad y armonía con la naturaleza, para alcanzar el "
                        "buen vivir; una sociedad que respeta, en todas sus dimensiones, la dignidad de las personas y las colectividades.")};
    // Articles are listed in ascending order of their number, and most of the norm is left out.
    // Article 76 quotes only some of its numerals, so the numbering inside a text can jump (1, 2,
    // then 7 with letters a and l).
    n.escritos = {
        art("1", "Principios fundamentales",
            "El Ecuador es un Estado constitucional de derechos y justicia, social, democrático, soberano, independiente, unitario, "
            "intercultural, plurinacional y laico. Se organiza en forma de república y se gobierna de manera descentralizada.\n\n"
            "La soberanía radica en el pueblo, cuya voluntad es el fundamento de la autoridad, y se ejerce a través de los órganos "
            "del poder público y de las formas de participación directa previstas en la Constitución."),
        art("11", "Principios de aplicación de los derechos",
            "El ejercicio de los derechos se regirá por los siguientes principios:\n"
            "1. Los derechos se podrán ejercer, promover y exigir de forma individual o colectiva ante las autoridades competentes.\n"
            "2. Todas las personas son iguales y gozarán de los mismos derechos, deberes y oportunidades; nadie podrá ser "
            "discriminado por razones de etnia, lugar de nacimiento, edad, sexo, identidad de género, condición socioeconómica, "
            "discapacidad ni por ninguna otra distinción que tenga por objeto menoscabar el goce de los derechos.\n"
            "3. Los derechos y garantías serán de directa e inmediata aplicación por y ante cualquier servidora o servidor público.\n"
            "4. Ninguna norma jurídica podrá restringir el contenido de los derechos ni de las garantías constitucionales."),
        art("34", "Derecho a la seguridad social",
            "El derecho a la seguridad social es un derecho irrenunciable de todas las personas, y será deber y responsabilidad "
            "primordial del Estado. Se regirá por los principios de solidaridad, obligatoriedad, universalidad, equidad, "
            "eficiencia, subsidiaridad, suficiencia, transparencia y participación.\n\n"
            "El Estado garantizará y hará efectivo el ejercicio pleno del derecho a la seguridad social, que incluye a las personas "
            "que realizan trabajo no remunerado en los hogares y a quienes se encuentran en situación de desempleo."),
        art("75", "Acceso a la justicia",
            "Toda persona tiene derecho al acceso gratuito a la justicia y a la tutela efectiva, imparcial y expedita de sus "
            "derechos e intereses, con sujeción a los principios de inmediación y celeridad; en ningún caso quedará en "
            "indefensión. El incumplimiento de las resoluciones judiciales será sancionado por la ley."),
        art("76", "Garantías básicas del debido proceso",
            "En todo proceso en el que se determinen derechos y obligaciones de cualquier orden, se asegurará el derecho al debido "
            "proceso, que incluirá las siguientes garantías básicas:\n"
            "1. Corresponde a toda autoridad administrativa o judicial garantizar el cumplimiento de las normas y los derechos de las partes.\n"
            "2. Se presumirá la inocencia de toda persona, y será tratada como tal, mientras no se declare su responsabilidad "
            "mediante resolución firme o sentencia ejecutoriada.\n"
            "7. El derecho de las personas a la defensa incluirá las siguientes garantías:\n"
            "a) Nadie podrá ser privado del derecho a la defensa en ninguna etapa o grado del procedimiento.\n"
            "l) Las resoluciones de los poderes públicos deberán ser motivadas. No habrá motivación si en la resolución no se "
            "enuncian las normas o principios jurídicos en que se funda y no se explica la pertinencia de su aplicación a los "
            "antecedentes de hecho. Los actos administrativos, resoluciones o fallos que no se encuentren debidamente motivados "
            "se considerarán nulos."),
        art("82", "Derecho a la seguridad jurídica",
            "El derecho a la seguridad jurídica se fundamenta en el respeto a la Constitución y en la existencia de normas "
            "jurídicas previas, claras, públicas y aplicadas por las autoridades competentes."),
        art("88", "Acción de protección",
            "La acción de protección tendrá por objeto el amparo directo y eficaz de los derechos reconocidos en la Constitución, "
            "y podrá interponerse cuando exista una vulneración de derechos constitucionales por actos u omisiones de cualquier "
            "autoridad pública no judicial; contra políticas públicas cuando supongan la privación del goce o ejercicio de los "
            "derechos; y cuando la violación proceda de una persona particular, si causa daño grave o si la persona afectada se "
            "encuentra en estado de subordinación, indefensión o discriminación."),
        art("89", "Acción de hábeas corpus",
            "La acción de hábeas corpus tiene por objeto recuperar la libertad de quien se encuentre privado de ella de forma "
            "ilegal, arbitraria o ilegítima, por orden de autoridad pública o de cualquier persona, así como proteger la vida y "
            "la integridad física de las personas privadas de libertad.\n\n"
            "Inmediatamente de interpuesta la acción, la jueza o juez convocará a una audiencia que deberá realizarse en las "
            "veinticuatro horas siguientes, y resolverá dentro de las veinticuatro horas siguientes a su finalización."),
        art("91", "Acción de acceso a la información pública",
            "La acción de acceso a la información pública tendrá por objeto garantizar el acceso a ella cuando ha sido denegada "
            "expresa o tácitamente, o cuando la que se ha proporcionado no sea completa o fidedigna. Podrá ser interpuesta "
            "incluso si la negativa se sustenta en el carácter secreto, reservado o confidencial de la información."),
        art("94", "Acción extraordinaria de protección",
            "La acción extraordinaria de protección procederá contra sentencias o autos definitivos en los que se haya violado "
            "por acción u omisión derechos reconocidos en la Constitución, y se interpondrá ante la Corte Constitucional. El "
            "recurso procederá cuando se hayan agotado los recursos ordinarios y extraordinarios dentro del término legal, a "
            "menos que la falta de interposición no fuera atribuible a la negligencia de la persona titular del derecho vulnerado."),
        art("326", "Principios del derecho al trabajo",
            "El derecho al trabajo se sustenta en los siguientes principios:\n"
            "1. El Estado impulsará el pleno empleo y la eliminación del subempleo y del desempleo.\n"
            "2. Los derechos laborales son irrenunciables e intangibles. Será nula toda estipulación en contrario.\n"
            "3. En caso de duda sobre el alcance de las disposiciones legales, reglamentarias o contractuales en materia laboral, "
            "estas se aplicarán en el sentido más favorable a las personas trabajadoras.\n"
            "4. A trabajo de igual valor corresponderá igual remuneración."),
        art("364", "Adicciones",
            "Las adicciones son un problema de salud pública. Al Estado le corresponderá desarrollar programas coordinados de "
            "información, prevención y control del consumo de alcohol, tabaco y sustancias estupefacientes y psicotrópicas. En "
            "ningún caso se permitirá su criminalización ni se vulnerarán sus derechos constitucionales."),
        art("424", "Supremacía de la Constitución",
            "La Constitución es la norma suprema y prevalece sobre cualquier otra del ordenamiento jurídico. Las normas y los "
            "actos del poder público deberán mantener conformidad con las disposiciones constitucionales; en caso contrario "
            "carecerán de eficacia jurídica."),
        art("436", "Atribuciones de la Corte Constitucional",
            "La Corte Constitucional ejercerá, además de las que le confiera la ley, las siguientes atribuciones:\n"
            "1. Ser la máxima instancia de interpretación de la Constitución y de los tratados internacionales de derechos humanos.\n"
            "2. Conocer y resolver las acciones públicas de inconstitucionalidad, por el fondo o por la forma, contra actos "
            "normativos de carácter general emitidos por órganos o autoridades del Estado.\n"
            "6. Expedir sentencias que constituyan jurisprudencia vinculante respecto de las acciones de protección, hábeas "
            "corpus, hábeas data, acceso a la información pública y demás procesos constitucionales."),
    };
    // despues mirrors delante for the units after the articles. Here it holds a single
    // transitional provision of kind "disposición", whose number is its full name.
    n.despues = {unidad("disposición", "Disposición transitoria primera", "Leyes que aprobará el órgano legislativo",
                        "El órgano legislativo, en el plazo máximo de ciento veinte días contados desde la entrada en vigencia de "
                        "esta Constitución, aprobará la ley que desarrolle el régimen de competencias y la ley que regule el "
                        "funcionamiento de la Corte Constitucional y los procedimientos de control de constitucionalidad.")};
    return n;
}

// Hand-writes the Civil Code with the same pattern as the Constitution. It has no preamble, no
// closing units and no origen, so those members keep their defaults.
Norma codigoCivil()
{
    Norma n;
    n.slug = "codigo-civil";
    n.nombre = "Código Civil";
    n.tipo = "Código";
    n.tipoCorto = "CC";
    n.materia = "Civil";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.troncal = true;
    n.publicacion = ro(2005, 6, 24, "46", "Suplemento", 1);
    n.ultimaReforma = QDate(2019, 6, 10);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Codificación vigente; sus normas procesales fueron sustituidas por el Código Orgánico General de Procesos.";
    n.articulos = 2424;
    // Seven books cover articles 1 to 2424 without gaps. The written articles 1, 30, 715, 1453,
    // 1505, 1561, 1568, 2214, 2229, 2398, 2410 and 2411 each fall inside one of them.
    n.capitulos = {{1, 40, "Título preliminar", "la ley y sus efectos"},
                   {41, 593, "De las personas", "las personas y la familia"},
                   {594, 992, "De los bienes y de su dominio, posesión, uso, goce y limitaciones", "los bienes y su dominio"},
                   {993, 1452, "De la sucesión por causa de muerte y de las donaciones entre vivos", "las sucesiones"},
                   {1453, 2212, "De las obligaciones en general y de los contratos", "las obligaciones y los contratos"},
                   {2213, 2391, "De los cuasicontratos, delitos y cuasidelitos", "la responsabilidad extracontractual"},
                   {2392, 2424, "De la prescripción", "la prescripción"}};
    // Cross-references inside the texts, such as article 2410 pointing to article 715, are plain
    // prose. Nothing in this file resolves them, so they do not need to match a written article.
    n.escritos = {
        art("1", "Definición de ley",
            "La ley es una declaración de la voluntad soberana que, manifestada en la forma prescrita por la Constitución, manda, "
            "prohíbe o permite."),
        art("30", "Fuerza mayor o caso fortuito",
            "Se llama fuerza mayor o caso fortuito el imprevisto a que no es posible resistir, como un naufragio, un terremoto, "
            "el apresamiento de enemigos, los actos de autoridad ejercidos por un funcionario público, etc."),
        art("715", "Posesión",
            "Posesión es la tenencia de una cosa determinada con ánimo de señor o dueño; sea que el dueño o el que se da por tal "
            "tenga la cosa por sí mismo, o bien por otra persona en su lugar y a su nombre.\n\n"
            "El poseedor es reputado dueño, mientras otra persona no justifica serlo."),
        art("1453", "Fuentes de las obligaciones",
            "Las obligaciones nacen, ya del concurso real de las voluntades de dos o más personas, como en los contratos o "
            "convenciones; ya de un hecho voluntario de la persona que se obliga, como en la aceptación de una herencia o legado "
            "y en todos los cuasicontratos; ya a consecuencia de un hecho que ha inferido injuria o daño a otra persona, como en "
            "los delitos y cuasidelitos; ya por disposición de la ley."),
        art("1505", "Condición resolutoria tácita",
            "En los contratos bilaterales va envuelta la condición resolutoria de no cumplirse por uno de los contratantes lo "
            "pactado. Pero, en tal caso, podrá el otro contratante pedir, a su arbitrio, o la resolución o el cumplimiento del "
            "contrato, con indemnización de perjuicios."),
        art("1561", "Fuerza obligatoria del contrato",
            "Todo contrato legalmente celebrado es ley para los contratantes, y no puede ser invalidado sino por su consentimiento "
            "mutuo o por causas legales."),
        art("1568", "Excepción de contrato no cumplido",
            "En los contratos bilaterales ninguno de los contratantes está en mora dejando de cumplir lo pactado, mientras el otro "
            "no lo cumple por su parte, o no se allana a cumplirlo en la forma y tiempo debidos."),
        art("2214", "Responsabilidad por delito o cuasidelito",
            "El que ha cometido un delito o cuasidelito que ha inferido daño a otro, está obligado a la indemnización, sin "
            "perjuicio de la pena que le impongan las leyes por el delito o cuasidelito."),
        art("2229", "Presunción de culpa",
            "Por regla general, todo daño que pueda imputarse a malicia o negligencia de otra persona debe ser reparado por ésta.\n"
            "Están especialmente obligados a esta reparación:\n"
            "1. El que provoca explosiones o combustión en forma imprudente;\n"
            "2. El que, obligado a la construcción o reparación de un acueducto o fuente que atraviesa un camino, lo tiene en "
            "estado de causar daño a los que transitan por él; y,\n"
            "3. El que, conduciendo un vehículo, lo hace sin el cuidado que su manejo exige o sin haberle dado el mantenimiento debido."),
        art("2398", "Mera tenencia",
            "La mera tenencia no habilita para adquirir por prescripción el dominio de la cosa, salvo que el tenedor haya "
            "desconocido el derecho del dueño y poseído la cosa sin violencia ni clandestinidad durante el tiempo requerido."),
        art("2410", "Prescripción extraordinaria adquisitiva de dominio",
            "El dominio de cosas comerciables que no ha sido adquirido por la prescripción ordinaria, puede serlo por la "
            "extraordinaria, bajo las reglas que van a expresarse:\n"
            "1. Cabe la prescripción extraordinaria contra título inscrito;\n"
            "2. Para la prescripción extraordinaria no es necesario título alguno; basta la posesión material en los términos del "
            "artículo 715;\n"
            "3. Se presume en ella de derecho la buena fe, sin embargo de la falta de un título adquisitivo de dominio."),
        art("2411", "Plazo de la prescripción extraordinaria",
            "El tiempo necesario para adquirir por esta especie de prescripción es de quince años, contra toda persona, y no se "
            "suspende a favor de las enumeradas en el artículo 2409."),
    };
    return n;
}

// Hand-writes the Labour Code, which has the richest reform history among the hand-written norms.
// Four of its articles keep an earlier wording replaced by the 2015 labour justice law, and three
// more articles were added by that same law.
Norma codigoDelTrabajo()
{
    Norma n;
    n.slug = "codigo-del-trabajo";
    n.nombre = "Código del Trabajo";
    n.tipo = "Código";
    n.tipoCorto = "CT";
    n.materia = "Laboral";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.troncal = true;
    n.publicacion = ro(2005, 12, 16, "167", "Suplemento", 1);
    n.ultimaReforma = QDate(2020, 6, 22);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Codificación vigente, reformada entre otras por la Ley Orgánica para la Justicia Laboral de 2015.";
    n.articulos = 642;
    n.capitulos = {{1, 7, "Disposiciones fundamentales", "los principios del derecho laboral"},
                   {8, 46, "Del contrato individual de trabajo", "el contrato individual de trabajo"},
                   {47, 68, "De la jornada máxima de trabajo y de los descansos", "la jornada de trabajo"},
                   {69, 168, "De las remuneraciones y de los beneficios", "las remuneraciones"},
                   {169, 215, "De la terminación del contrato de trabajo", "la terminación de la relación laboral"},
                   {216, 346, "De la jubilación y de los riesgos del trabajo", "la jubilación patronal y los riesgos del trabajo"},
                   {347, 567, "De las asociaciones de trabajadores y de los conflictos colectivos", "las organizaciones de trabajadores"},
                   {568, 642, "De la administración del trabajo y de los procedimientos", "la administración del trabajo"}};
    // This footnote is appended to the current text of every article the law touched. That covers
    // the four reworded through reformado and the three added articles 195.1 to 195.3, which have
    // no earlier wording and so are plain art entries. The footnote goes into current texts only,
    // never into the earlier wordings.
    const QString nota = "_(Reformado por la Ley Orgánica para la Justicia Laboral y Reconocimiento del Trabajo en el Hogar, "
                         "R.O. 483-3S, 20-IV-2015)_";
    // Article 169 shows how a reform is stored. The current text, ending in nota, goes through
    // art. The wording before it becomes a single earlier entry, dated with the Code's own
    // publication and with no reforming slug. Article 188's earlier text is a fenced block and is
    // the only one here whose final flag is true. Article 216 keeps the earlier publication but
    // with an empty text.
    n.escritos = {
        art("1", "Ámbito de este Código",
            "Los preceptos de este Código regulan las relaciones entre empleadores y trabajadores y se aplican a las diversas "
            "modalidades y condiciones de trabajo.\n\nLas normas relativas al trabajo contenidas en leyes especiales o en "
            "convenios internacionales ratificados por el Ecuador serán aplicadas en los casos específicos a las que ellas se refieren."),
        art("8", "Contrato individual",
            "Contrato individual de trabajo es el convenio en virtud del cual una persona se compromete para con otra u otras a "
            "prestar sus servicios lícitos y personales, bajo su dependencia, por una remuneración fijada por el convenio, la "
            "ley, el contrato colectivo o la costumbre."),
        art("47", "De la jornada máxima",
            "La jornada máxima de trabajo será de ocho horas diarias, de manera que no exceda de cuarenta horas semanales, salvo "
            "disposición de la ley en contrario."),
        art("55", "Remuneración por horas suplementarias y extraordinarias",
            "Por convenio escrito entre las partes, la jornada de trabajo podrá exceder del límite fijado en los artículos 47 y "
            "49 de este Código, siempre que se proceda con autorización del Inspector del Trabajo y se observen las siguientes "
            "prescripciones:\n"
            "1. Las horas suplementarias no podrán exceder de cuatro en un día, ni de doce en la semana;\n"
            "2. Si tuvieren lugar durante el día o hasta las 24H00, el empleador pagará la remuneración correspondiente a cada una "
            "de las horas suplementarias con más un cincuenta por ciento de recargo;\n"
            "3. El trabajo que se ejecutare en sábados o domingos será remunerado con un ciento por ciento de recargo."),
        reformado(art("169", "Causas para la terminación del contrato individual",
                      "El contrato individual de trabajo termina:\n"
                      "1. Por las causas legalmente previstas en el contrato;\n"
                      "2. Por acuerdo de las partes;\n"
                      "3. Por la conclusión de la obra, período de labor o servicios objeto del contrato;\n"
                      "4. Por muerte del trabajador o incapacidad permanente y total para el trabajo;\n"
                      "5. Por caso fortuito o fuerza mayor que imposibiliten el trabajo;\n"
                      "6. Por voluntad del empleador en los casos del artículo 172 de este Código;\n"
                      "7. Por voluntad del trabajador según el artículo 173 de este Código; y,\n"
                      "8. Por desahucio presentado por el trabajador.\n\n" + nota),
                  kJusticiaLaboral, kRoJusticiaLaboral,
                  {{n.publicacion, {},
                    "El contrato individual de trabajo termina:\n"
                    "1. Por las causas legalmente previstas en el contrato;\n"
                    "2. Por acuerdo de las partes;\n"
                    "3. Por la conclusión de la obra, período de labor o servicios objeto del contrato;\n"
                    "4. Por muerte o incapacidad del empleador o extinción de la persona jurídica contratante;\n"
                    "5. Por muerte del trabajador o incapacidad permanente y total para el trabajo;\n"
                    "6. Por caso fortuito o fuerza mayor que imposibiliten el trabajo;\n"
                    "7. Por voluntad del empleador en los casos del artículo 172 de este Código;\n"
                    "8. Por voluntad del trabajador según el artículo 173 de este Código; y,\n"
                    "9. Por desahucio.", false}}),
        art("172", "Causas por las que el empleador puede dar por terminado el contrato",
            "El empleador podrá dar por terminado el contrato de trabajo, previo visto bueno, en los casos siguientes:\n"
            "1. Por faltas repetidas e injustificadas de puntualidad o de asistencia al trabajo o por abandono de éste por un "
            "tiempo mayor de tres días consecutivos, sin causa justa y siempre que dichas causales se hayan producido dentro de "
            "un período mensual de labor;\n"
            "2. Por indisciplina o desobediencia graves a los reglamentos internos legalmente aprobados;\n"
            "3. Por falta de probidad o por conducta inmoral del trabajador;\n"
            "4. Por injurias graves irrogadas al empleador, su cónyuge o conviviente en unión de hecho, ascendientes o descendientes."),
        art("183", "Calificación del visto bueno",
            "En los casos contemplados en los artículos 172 y 173 de este Código, las causas aducidas para la terminación del "
            "contrato deberán ser calificadas por el inspector del trabajo, quien concederá o negará el visto bueno a la causa "
            "alegada por el peticionario, previa notificación al interesado y dentro del término de tres días.\n\n"
            "La resolución del inspector no quita el derecho de acudir ante el juez del trabajo, pues solo tendrá valor de "
            "informe que se lo apreciará con criterio judicial, en relación con las pruebas rendidas en el juicio."),
        reformado(art("185", "Bonificaciones por desahucio",
                      "En los casos de terminación de la relación laboral por desahucio, el empleador bonificará al trabajador con "
                      "el veinticinco por ciento del equivalente a la última remuneración mensual por cada uno de los años de "
                      "servicio prestados a la misma empresa o empleador.\n\n"
                      "Igual bonificación se pagará en los casos en que la relación laboral termine por acuerdo entre las partes.\n\n" + nota),
                  kJusticiaLaboral, kRoJusticiaLaboral,
                  {{n.publicacion, {},
                    "En los casos de terminación de la relación laboral por desahucio solicitado por el empleador o por el "
                    "trabajador, el empleador bonificará al trabajador con el veinticinco por ciento del equivalente a la última "
                    "remuneración mensual por cada uno de los años de servicio prestados a la misma empresa o empleador.", false}}),
        reformado(art("188", "Indemnización por despido intempestivo",
                      "El empleador que despidiere intempestivamente al trabajador, será condenado a indemnizarlo, de conformidad "
                      "con el tiempo de servicio y según la siguiente escala:\n\n"
                      "**Escala de indemnización**\n\n"
                      "| Tiempo de servicio | Indemnización |\n"
                      "|---|---|\n"
                      "| Hasta tres años | Tres meses de remuneración |\n"
                      "| Más de tres años | Un mes de remuneración por cada año de servicio, sin exceder de veinticinco meses |\n\n"
                      "La fracción de un año se considerará como año completo. En el caso de despido intempestivo de personas "
                      "en estado de embarazo o asociado a su condición de gestación o maternidad, se aplicará el régimen del "
                      "despido ineficaz.\n\n" + nota),
                  kJusticiaLaboral, kRoJusticiaLaboral,
                  {{n.publicacion, {},
                    "```\n"
                    "Art. 188.- Indemnización por despido intempestivo.- El empleador que despidiere intempestivamente al\n"
                    "trabajador, será condenado a indemnizarlo, de conformidad con el tiempo de servicio y según la siguiente\n"
                    "escala: Hasta tres años de servicio, con el valor correspondiente a tres meses de remuneración; y, de más\n"
                    "de tres años, con el valor equivalente a un mes de remuneración por cada año de servicio, sin que en\n"
                    "ningún caso ese valor exceda de veinte y cinco meses de remuneración.\n"
                    "```", true}}),
        art("195.1", "Prohibición de despido y declaratoria de ineficaz",
            "Se considerará ineficaz el despido intempestivo de personas trabajadoras en estado de embarazo o asociado a su "
            "condición de gestación o maternidad, en razón del principio de inamovilidad que les ampara.\n\n"
            "Asimismo, se considerará ineficaz el despido intempestivo de personas trabajadoras que sean dirigentes sindicales, "
            "en cumplimiento de sus funciones.\n\n" + nota),
        art("195.2", "Acción de despido ineficaz",
            "Declarado el despido ineficaz, la persona trabajadora podrá presentar la acción ante la jueza o el juez del trabajo "
            "de la circunscripción donde se produjo, dentro del plazo de treinta días de producido el despido. La demanda se "
            "tramitará en procedimiento sumario y la jueza o el juez dispondrá en la primera providencia el reintegro inmediato "
            "de la persona trabajadora a su puesto.\n\n" + nota),
        art("195.3", "Efectos",
            "Declarada la ineficacia del despido, se entenderá que la relación laboral no se ha interrumpido y se ordenará el "
            "pago de las remuneraciones pendientes con el diez por ciento de recargo.\n\n"
            "Si la persona trabajadora decide no continuar la relación laboral, recibirá la indemnización equivalente al valor "
            "de un año de la remuneración que venía percibiendo, además de la general por despido intempestivo.\n\n" + nota),
        reformado(art("216", "Jubilación a cargo de empleadores",
                      "Los trabajadores que por veinticinco años o más hubieren prestado servicios, continuada o "
                      "interrumpidamente, tendrán derecho a ser jubilados por sus empleadores de acuerdo con las reglas siguientes:\n"
                      "1. La pensión se determinará siguiendo las normas fijadas por el Instituto Ecuatoriano de Seguridad Social "
                      "para la jubilación de sus afiliados, respecto de los coeficientes, tiempo de servicios y edad;\n"
                      "2. En ningún caso la pensión mensual de jubilación patronal será mayor que la remuneración básica unificada "
                      "media del último año ni inferior a treinta dólares mensuales si solamente tiene derecho a la jubilación del "
                      "empleador;\n"
                      "3. El trabajador jubilado podrá pedir que el empleador le garantice eficazmente el pago de la pensión o, en "
                      "su defecto, deposite en el Instituto Ecuatoriano de Seguridad Social el capital necesario.\n\n" + nota),
                  kJusticiaLaboral, kRoJusticiaLaboral, {{n.publicacion, {}, {}, false}}),
    };
    return n;
}

// Hand-writes the Integral Penal Code. Its three reformed articles (186, 189 and 220) all point to
// the 2019 reforming law through kReformaPenal and kRoReformaPenal. Each has the Code's first
// publication as its single earlier wording.
Norma coip()
{
    Norma n;
    n.slug = "codigo-organico-integral-penal";
    n.nombre = "Código Orgánico Integral Penal";
    n.tipo = "Código orgánico";
    n.tipoCorto = "COIP";
    n.materia = "Penal";
    n.division = "normas";
    n.entidad = "Asamblea Nacional";
    n.troncal = true;
    n.publicacion = ro(2014, 2, 10, "180", "Suplemento", 1);
    n.ultimaReforma = QDate(2023, 2, 24);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "En vigencia desde el 10 de agosto de 2014; reformado varias veces, la más amplia en diciembre de 2019.";
    n.articulos = 730;
    n.capitulos = {{1, 17, "Garantías y principios generales", "los principios del derecho penal"},
                   {18, 78, "La infracción penal y la pena", "la infracción penal"},
                   {79, 140, "Delitos contra la humanidad y la vida", "los delitos contra la vida"},
                   {141, 185, "Delitos contra la integridad personal y la libertad", "los delitos contra la integridad"},
                   {186, 218, "Delitos contra la propiedad", "los delitos contra la propiedad"},
                   {219, 398, "Otros delitos y contravenciones", "los delitos contra la salud y el orden público"},
                   {399, 730, "Procedimiento penal y ejecución", "el procedimiento penal"}};
    // Works like the Labour Code's footnote, but with this reforming law's own citation. It ends
    // every current wording of the reformed articles and none of the earlier ones.
    const QString nota = "_(Reformado por la Ley Orgánica Reformatoria del Código Orgánico Integral Penal, R.O. 107-S, 24-XII-2019)_";
    // Article 5 quotes numerals 1, 3 and 4 only. In article 186 the earlier wording equals the
    // first paragraph of the current one, so the reform shows up as an added paragraph. Article
    // 220's current text carries a Markdown table, while its earlier text states the whole penalty
    // range in one sentence.
    n.escritos = {
        art("1", "Finalidad",
            "Este Código tiene como finalidad normar el poder punitivo del Estado, tipificar las infracciones penales, establecer "
            "el procedimiento para el juzgamiento de las personas con estricta observancia del debido proceso, promover la "
            "rehabilitación social de las personas sentenciadas y la reparación integral de las víctimas."),
        art("5", "Principios procesales",
            "El derecho al debido proceso penal, sin perjuicio de otros establecidos en la Constitución, los instrumentos "
            "internacionales ratificados por el Estado u otras normas jurídicas, se regirá por los siguientes principios:\n"
            "1. Legalidad: no hay infracción penal, pena, ni proceso penal sin ley anterior al hecho.\n"
            "3. Duda a favor del reo: la o el juzgador, para dictar sentencia condenatoria, debe tener el convencimiento de la "
            "culpabilidad penal de la persona procesada, más allá de toda duda razonable.\n"
            "4. Inocencia: toda persona mantiene su estatus jurídico de inocencia y debe ser tratada como tal, mientras no se "
            "ejecutoríe una sentencia que determine lo contrario."),
        art("33", "Autoría",
            "Autoría es la sujeción de la persona a la descripción de la conducta penalmente relevante, ya sea en forma directa, "
            "mediata o en coautoría."),
        art("152", "Lesiones",
            "La persona que lesione a otra será sancionada de acuerdo con las siguientes reglas:\n"
            "1. Si como resultado de las lesiones se produce en la víctima un daño, enfermedad o incapacidad de cuatro a ocho "
            "días, será sancionada con pena privativa de libertad de treinta a sesenta días.\n"
            "2. Si produce a la víctima un daño, incapacidad o enfermedad de nueve a treinta días, será sancionada con pena "
            "privativa de libertad de dos meses a un año.\n"
            "3. Si produce a la víctima un daño, incapacidad o enfermedad de treinta y uno a noventa días, será sancionada con "
            "pena privativa de libertad de uno a tres años."),
        reformado(art("186", "Estafa",
                      "La persona que, para obtener un beneficio patrimonial para sí misma o para una tercera persona, mediante "
                      "la simulación de hechos falsos o la deformación u ocultamiento de hechos verdaderos, induzca a error a otra, "
                      "con el fin de que realice un acto que perjudique su patrimonio o el de una tercera, será sancionada con "
                      "pena privativa de libertad de cinco a siete años.\n\n"
                      "La pena máxima se aplicará a la persona que defraude mediante el uso de tarjeta de crédito, débito o pago "
                      "obtenida o utilizada de forma ilegal, o cuando la estafa afecte a más de dos personas.\n\n" + nota),
                  kReformaPenal, kRoReformaPenal,
                  {{n.publicacion, {},
                    "La persona que, para obtener un beneficio patrimonial para sí misma o para una tercera persona, mediante "
                    "la simulación de hechos falsos o la deformación u ocultamiento de hechos verdaderos, induzca a error a otra, "
                    "con el fin de que realice un acto que perjudique su patrimonio o el de una tercera, será sancionada con "
                    "pena privativa de libertad de cinco a siete años.", false}}),
        reformado(art("189", "Robo",
                      "La persona que mediante amenazas o violencias sustraiga o se apodere de cosa mueble ajena, sea que la "
                      "violencia tenga lugar antes del acto para facilitarlo, en el momento de cometerlo o después de cometido "
                      "para procurar impunidad, será sancionada con pena privativa de libertad de cinco a siete años.\n\n"
                      "Cuando el robo se produce únicamente con fuerza en las cosas, será sancionado con pena privativa de "
                      "libertad de tres a cinco años. Si el delito se comete sobre bienes públicos o con el uso de armas, se "
                      "impondrá el máximo de la pena aumentada en un tercio.\n\n" + nota),
                  kReformaPenal, kRoReformaPenal,
                  {{n.publicacion, {},
                    "La persona que mediante amenazas o violencias sustraiga o se apodere de cosa mueble ajena, sea que la "
                    "violencia tenga lugar antes del acto para facilitarlo, en el momento de cometerlo o después de cometido "
                    "para procurar impunidad, será sancionada con pena privativa de libertad de cinco a siete años.\n\n"
                    "Cuando el robo se produce únicamente con fuerza en las cosas, será sancionado con pena privativa de "
                    "libertad de tres a cinco años.", false}}),
        reformado(art("220", "Tráfico ilícito de sustancias catalogadas sujetas a fiscalización",
                      "La persona que directa o indirectamente, sin autorización o incumpliendo requisitos previstos en la "
                      "normativa correspondiente, oferte, almacene, intermedie, distribuya, compre, venda, envíe, transporte, "
                      "comercialice, importe, exporte, tenga o posea con el propósito de comercializar sustancias "
                      "estupefacientes y psicotrópicas, será sancionada según la escala de la cantidad:\n\n"
                      "| Escala | Pena privativa de libertad |\n"
                      "|---|---|\n"
                      "| Mínima | De uno a tres años |\n"
                      "| Mediana | De tres a cinco años |\n"
                      "| Alta | De cinco a siete años |\n"
                      "| Gran escala | De diez a trece años |\n\n"
                      "La tenencia o posesión de sustancias para uso o consumo personal en las cantidades establecidas por la "
                      "autoridad competente no será punible.\n\n" + nota),
                  kReformaPenal, kRoReformaPenal,
                  {{n.publicacion, {},
                    "La persona que directa o indirectamente, sin autorización o incumpliendo requisitos previstos en la "
                    "normativa correspondiente, trafique sustancias estupefacientes y psicotrópicas o preparados que las "
                    "contengan, en las cantidades señaladas en las escalas previstas en la normativa pertinente, será "
                    "sancionada con pena privativa de libertad de uno a trece años según la escala.\n\n"
                    "La tenencia o posesión de sustancias para uso o consumo personal en las cantidades establecidas por la "
                    "autoridad competente no será punible.", false}}),
        art("455", "Nexo causal",
            "La prueba y los elementos de prueba deberán tener un nexo causal entre la infracción y la persona procesada; el "
            "fundamento tendrá que basarse en hechos reales introducidos o que puedan ser introducidos a través de un medio de "
            "prueba y nunca, en presunciones."),
    };
    return n;
}

// Hand-writes the Tax Code. None of its articles is reformed here, and its seven written articles
// fall inside six chapter ranges ending at 373.
Norma codigoTributario()
{
    Norma n;
    n.slug = "codigo-tributario";
    n.nombre = "Código Tributario";
    n.tipo = "Código";
    n.tipoCorto = "CTrib"; // "CT" is the Código del Trabajo
    n.materia = "Tributario";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.troncal = true;
    n.publicacion = ro(2005, 6, 14, "38", "Suplemento", 1);
    n.ultimaReforma = QDate(2021, 11, 29);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Codificación vigente.";
    n.articulos = 373;
    n.capitulos = {{1, 14, "Normas generales", "los principios tributarios"},
                   {15, 66, "De la obligación tributaria", "la obligación tributaria"},
                   {67, 114, "De la administración tributaria", "las facultades de la administración tributaria"},
                   {115, 214, "Del procedimiento administrativo tributario", "los reclamos y recursos administrativos"},
                   {215, 313, "Del procedimiento contencioso tributario", "las acciones contencioso tributarias"},
                   {314, 373, "Del ilícito tributario", "las infracciones tributarias"}};
    // Articles 5, 55, 68 and 94 are the ones the consultations at the end of this file cite by
    // number. Renumbering any of them here would leave those references without a matching
    // article.
    n.escritos = {
        art("1", "Ámbito de aplicación",
            "Los preceptos de este Código regulan las relaciones jurídicas provenientes de los tributos, entre los sujetos "
            "activos y los contribuyentes o responsables de aquellos. Se aplicarán a todos los tributos: nacionales, "
            "provinciales, municipales o locales o de otros entes acreedores de los mismos."),
        art("5", "Principios tributarios",
            "El régimen tributario se regirá por los principios de legalidad, generalidad, igualdad, proporcionalidad e irretroactividad."),
        art("55", "Plazo de prescripción de la acción de cobro",
            "La obligación y la acción de cobro de los créditos tributarios y sus intereses, así como de multas por "
            "incumplimiento de los deberes formales, prescribirá en el plazo de cinco años, contados desde la fecha en que fueron "
            "exigibles; y, en siete años, desde aquella en que debió presentarse la correspondiente declaración, si ésta "
            "resultare incompleta o si no se la hubiere presentado."),
        art("68", "Facultad determinadora",
            "La determinación de la obligación tributaria es el acto o conjunto de actos reglados realizados por la "
            "administración activa, tendientes a establecer, en cada caso particular, la existencia del hecho generador, el "
            "sujeto obligado, la base imponible y la cuantía del tributo."),
        art("94", "Caducidad",
            "Caduca la facultad de la administración para determinar la obligación tributaria, sin que se requiera "
            "pronunciamiento previo:\n"
            "1. En tres años, contados desde la fecha de la declaración, en los tributos que la ley exija determinación por el sujeto pasivo;\n"
            "2. En seis años, contados desde la fecha en que venció el plazo para presentar la declaración, cuando no se hubieren "
            "declarado en todo o en parte;\n"
            "3. En un año, cuando se trate de verificar un acto de determinación practicado por el sujeto activo."),
        art("122", "Plazo para resolver reclamos",
            "Las resoluciones se expedirán en el plazo de ciento veinte días hábiles, contados desde el día hábil siguiente al de "
            "la presentación del reclamo, o al de la aclaración o ampliación que disponga la autoridad administrativa."),
        art("305", "Pago indebido",
            "Tendrá derecho a formular el reclamo o la acción de pago indebido, la persona natural o jurídica que hubiere "
            "efectuado el pago de un tributo que no fuere legalmente debido, o que lo hubiere pagado en exceso."),
    };
    return n;
}

// Hand-writes the General Code of Processes. Its state text names the day it came fully into
// force, which is the same day procedimientoCivil sets as derogadaEl.
Norma cogep()
{
    Norma n;
    n.slug = "codigo-organico-general-de-procesos";
    n.nombre = "Código Orgánico General de Procesos";
    n.tipo = "Código orgánico";
    n.tipoCorto = "COGEP";
    n.materia = "Procesal";
    n.division = "normas";
    n.entidad = "Asamblea Nacional";
    n.troncal = true;
    n.publicacion = ro(2015, 5, 22, "506", "Suplemento", 1);
    n.ultimaReforma = QDate(2019, 6, 26);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "En vigencia plena desde el 22 de mayo de 2016.";
    n.articulos = 440;
    n.capitulos = {{1, 29, "Disposiciones preliminares", "el ámbito y los principios procesales"},
                   {30, 141, "Sujetos del proceso y actos procesales", "los sujetos del proceso"},
                   {142, 249, "Demanda, contestación y prueba", "la demanda y la prueba"},
                   {250, 288, "Impugnación", "los recursos"},
                   {289, 346, "Procedimientos de conocimiento", "los procedimientos ordinario y sumario"},
                   {347, 440, "Procedimiento ejecutivo y ejecución", "la ejecución"}};
    // The written articles 1, 142, 256, 266, 268, 347 and 353 each fall inside the chapter ranges
    // above. Article 142 quotes only numerals 1, 2, 7 and 9.
    n.escritos = {
        art("1", "Ámbito",
            "Este Código regula la actividad procesal en todas las materias, excepto la constitucional, electoral y penal, con "
            "estricta observancia del debido proceso."),
        art("142", "Contenido de la demanda",
            "La demanda se presentará por escrito y contendrá:\n"
            "1. La designación de la o del juzgador ante quien se la propone.\n"
            "2. Los nombres y apellidos completos, número de cédula de identidad o ciudadanía, estado civil, edad, profesión u "
            "ocupación, dirección domiciliaria y electrónica de la o del actor.\n"
            "7. La enunciación precisa y concreta de los hechos detallados y pormenorizados que sirven de fundamento a las pretensiones.\n"
            "9. El anuncio de los medios de prueba que se ofrece para acreditar los hechos."),
        art("256", "Apelación",
            "El recurso de apelación procede contra las sentencias y los autos interlocutorios dictados dentro de la primera "
            "instancia, así como contra las providencias con respecto a las cuales la ley conceda expresamente este recurso. "
            "Se interpondrá de manera oral en la respectiva audiencia."),
        art("266", "Procedencia del recurso de casación",
            "El recurso de casación procederá contra las sentencias y autos que pongan fin a los procesos de conocimiento "
            "dictados por las Cortes Provinciales de Justicia y por los Tribunales Distritales de lo Fiscal y de lo Contencioso "
            "Administrativo."),
        art("268", "Casos",
            "El recurso de casación procederá en los siguientes casos:\n"
            "1. Cuando se haya incurrido en aplicación indebida, falta de aplicación o errónea interpretación de normas procesales, "
            "que hayan viciado al proceso de nulidad insubsanable o causado indefensión.\n"
            "2. Cuando la sentencia o auto no contenga los requisitos exigidos por la ley o en su parte dispositiva se adopten "
            "decisiones contradictorias o incompatibles, así como, cuando no cumplan el requisito de motivación.\n"
            "3. Cuando se haya resuelto en la sentencia o auto lo que no sea materia del litigio o se haya concedido más allá de "
            "lo demandado.\n"
            "4. Cuando se haya incurrido en aplicación indebida, falta de aplicación o errónea interpretación de los preceptos "
            "jurídicos aplicables a la valoración de la prueba.\n"
            "5. Cuando se haya incurrido en aplicación indebida, falta de aplicación o errónea interpretación de normas de "
            "derecho sustantivo, incluyendo los precedentes jurisprudenciales obligatorios."),
        art("347", "Títulos ejecutivos",
            "Son títulos ejecutivos siempre que contengan obligaciones de dar o hacer:\n"
            "1. Declaración de parte hecha con juramento ante una o un juzgador competente.\n"
            "2. Copia y la compulsa auténticas de las escrituras públicas.\n"
            "3. Documentos privados legalmente reconocidos o reconocidos por decisión judicial.\n"
            "4. Letras de cambio.\n"
            "5. Pagarés a la orden."),
        art("353", "Excepciones en el procedimiento ejecutivo",
            "La oposición solamente podrá fundarse en estas excepciones:\n"
            "1. Título no ejecutivo.\n"
            "2. Nulidad formal o falsedad del título.\n"
            "3. Extinción total o parcial de la obligación exigida.\n"
            "4. Existencia de auto de llamamiento a juicio por delito de usura o enriquecimiento privado no justificado."),
    };
    return n;
}

// Hand-writes the law on jurisdictional guarantees, with four chapter ranges from 1 to 202 and
// seven written articles. It has no reform history, no units before or after the articles and no
// origin link.
Norma garantias()
{
    Norma n;
    n.slug = "ley-organica-de-garantias-jurisdiccionales";
    n.nombre = "Ley Orgánica de Garantías Jurisdiccionales y Control Constitucional";
    n.tipo = "Ley orgánica";
    n.tipoCorto = "LOGJCC";
    n.materia = "Constitucional";
    n.division = "normas";
    n.entidad = "Asamblea Nacional";
    n.troncal = true;
    n.publicacion = ro(2009, 10, 22, "52", "Segundo Suplemento", 1);
    n.ultimaReforma = QDate(2020, 2, 3);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Vigente.";
    n.articulos = 202;
    n.capitulos = {{1, 38, "Normas generales y normas comunes de procedimiento", "las garantías jurisdiccionales"},
                   {39, 73, "Garantías jurisdiccionales de los derechos", "la acción de protección y las demás garantías"},
                   {74, 165, "Control abstracto y concreto de constitucionalidad", "el control de constitucionalidad"},
                   {166, 202, "Organización de la Corte Constitucional", "la Corte Constitucional"}};
    n.escritos = {
        art("1", "Objeto y finalidad de la ley",
            "Esta ley tiene por objeto regular la jurisdicción constitucional, con el fin de garantizar jurisdiccionalmente los "
            "derechos reconocidos en la Constitución y en los instrumentos internacionales de derechos humanos y de la "
            "naturaleza, y garantizar la eficacia y la supremacía constitucional."),
        art("18", "Reparación integral",
            "En caso de declararse la vulneración de derechos se ordenará la reparación integral por el daño material e "
            "inmaterial. La reparación integral procurará que la persona titular del derecho violado goce y disfrute el derecho "
            "de la manera más adecuada posible y que se restablezca a la situación anterior a la violación."),
        art("39", "Objeto de la acción de protección",
            "La acción de protección tendrá por objeto el amparo directo y eficaz de los derechos reconocidos en la "
            "Constitución y tratados internacionales sobre derechos humanos, que no estén amparados por las acciones de hábeas "
            "corpus, acceso a la información pública, hábeas data, por incumplimiento o extraordinaria de protección."),
        art("40", "Requisitos",
            "La acción de protección se podrá presentar cuando concurran los siguientes requisitos:\n"
            "1. Violación de un derecho constitucional;\n"
            "2. Acción u omisión de autoridad pública o de un particular de conformidad con el artículo siguiente; y,\n"
            "3. Inexistencia de otro mecanismo de defensa judicial adecuado y eficaz para proteger el derecho violado."),
        art("42", "Improcedencia de la acción",
            "La acción de protección de derechos no procede:\n"
            "1. Cuando de los hechos no se desprenda que existe una violación de derechos constitucionales.\n"
            "3. Cuando en la demanda exclusivamente se impugne la constitucionalidad o legalidad del acto u omisión, que no "
            "conlleven la violación de derechos.\n"
            "4. Cuando el acto administrativo pueda ser impugnado en la vía judicial, salvo que se demuestre que la vía no fuere "
            "adecuada ni eficaz."),
        art("43", "Objeto del hábeas corpus",
            "La acción de hábeas corpus tiene por objeto proteger la libertad, la vida, la integridad física y otros derechos "
            "conexos de la persona privada o restringida de libertad, por autoridad pública o por cualquier persona."),
        art("62", "Admisión de la acción extraordinaria de protección",
            "La acción extraordinaria será presentada ante la judicatura, sala o tribunal que dictó la decisión definitiva; éste "
            "ordenará notificar a la otra parte y remitir el expediente completo a la Corte Constitucional en un término máximo "
            "de cinco días. La sala de admisión verificará que exista un argumento claro sobre el derecho violado y la relación "
            "directa e inmediata, por acción u omisión, de la autoridad judicial."),
    };
    return n;
}


// Article 41 of the income tax law is long: the payment, the advance and its
// exceptions for each kind of taxpayer, and the due dates. Its 2018 wording, given
// by `reformado`, moves a few passages of the original and keeps the rest.
QString pagoDelImpuesto(bool reformado)
{
    // These three tables feed the generated numerals of article 41. They are function-local
    // statics built once, and std::size gives their element counts (10 subjects, 8 activities, 6
    // months) for the modulo indexing below.
    static const char *const sujetos[] = {
        "las personas naturales obligadas a llevar contabilidad", "las sucesiones indivisas", "las sociedades nacionales",
        "las sucursales de sociedades extranjeras", "los contribuyentes que celebren contratos con el Estado",
        "las empresas de exploración y explotación de hidrocarburos", "las sociedades en etapa preoperativa",
        "los fideicomisos mercantiles que realicen actividades empresariales", "las cooperativas de ahorro y crédito",
        "las empresas de economía mixta"};
    static const char *const actividades[] = {
        "las actividades agropecuarias", "la construcción", "el comercio al por mayor", "el transporte de carga",
        "los servicios turísticos", "la pesca artesanal", "la manufactura", "los servicios financieros"};
    static const char *const meses[] = {"enero", "marzo", "mayo", "julio", "septiembre", "noviembre"};
    // Starts with the introductory paragraph. The 50 generated numerals, the due-date table and a
    // closing line follow, giving 53 paragraphs in all.
    QStringList parrafos {
        QStringLiteral("Los sujetos pasivos deberán efectuar el pago del impuesto a la renta en los plazos y en la forma que "
                       "establezca el reglamento, y pagarán un anticipo a cuenta del impuesto a la renta conforme a las "
                       "siguientes reglas:")};
    // Both wordings run the same loop, so numerals 1 to 50 are identical in the two texts except
    // at i = 3, 20, 37 and 44. At those four values the branches below make the 2018 wording
    // differ from the original.
    for (int i = 1; i <= 50; ++i) {
        // The indexes wrap with the modulo, so subjects repeat every 10 numerals and months every
        // 6. For i = 1, subject index 1 is "las sucesiones indivisas", activity index 3 is "el
        // transporte de carga", and the months are index 1 "marzo" and index 3 "julio". The
        // literals contain accented letters, which is why they go through fromUtf8.
        const QString sujeto = QString::fromUtf8(sujetos[i % std::size(sujetos)]);
        const QString actividad = QString::fromUtf8(actividades[(i * 3) % std::size(actividades)]);
        const QString mes = QString::fromUtf8(meses[i % std::size(meses)]);
        const QString otro = QString::fromUtf8(meses[(i + 2) % std::size(meses)]);
        // The numeral goes in first with its own arg call. The four strings then fill %2 to %5 in
        // one multi-argument arg call, which substitutes them in a single pass, so text inside a
        // substituted string is never scanned again for placeholders.
        QString p = QStringLiteral("%1. En el caso de %2, el anticipo se determinará con base en la declaración del ejercicio "
                                   "anterior y se pagará en dos cuotas iguales en los meses de %3 y %4, sin perjuicio de que el "
                                   "Servicio de Rentas Internas disponga, mediante resolución de carácter general, plazos distintos "
                                   "para %5. Los valores no pagados dentro de plazo causarán los intereses previstos en el Código "
                                   "Tributario.")
                        .arg(i).arg(sujeto, mes, otro, actividad);
        // Numeral 3 exists in both wordings but ends with a different refund percentage: one
        // hundred per cent in the reformed text and fifty in the original.
        if (i == 3)
            p += reformado ? QStringLiteral(" El anticipo será devuelto en el cien por ciento cuando exceda el impuesto causado.")
                           : QStringLiteral(" El anticipo será devuelto en el cincuenta por ciento cuando exceda el impuesto causado.");
        // This sentence appears only in the original wording of numeral 20; the reformed text
        // drops it.
        if (i == 20 && !reformado)
            p += QStringLiteral(" Para este efecto se considerará el promedio de los tres últimos ejercicios fiscales.");
        // This sentence is added only to the reformed wording of numeral 37.
        if (i == 37 && reformado)
            p += QStringLiteral(" Las microempresas quedan exentas de este anticipo durante sus tres primeros años de operación.");
        // In the reformed text, numeral 44 switches from two to three instalments. For the
        // original, the replacement writes the same words back, so the paragraph stays as built.
        if (i == 44)
            p.replace(QStringLiteral("dos cuotas iguales"), reformado ? QStringLiteral("tres cuotas iguales") : QStringLiteral("dos cuotas iguales"));
        parrafos.append(p);
    }
    // The due-date table is a single Markdown paragraph made of a bold title, a blank line, the
    // header row and the separator row. The loop then appends one row per ninth digit of the RUC.
    QString tabla = QStringLiteral("**Vencimiento de la declaración según el noveno dígito del RUC**\n\n"
                                   "| Noveno dígito | Personas naturales | Sociedades |\n|---|---|---|\n");
    // Row d shows digit d % 10, so the tenth row is digit 0. The day for individuals is 8 + 2(d −
    // 1), running from 8 to 26, and for companies 10 + 2(d − 1), running from 10 to 28. Only in
    // the reformed wording does the last row give companies 26 instead of 28, so d = 10 yields "|
    // 0 | 26 de marzo | 26 de abril |".
    for (int d = 1; d <= 10; ++d)
        tabla += QStringLiteral("| %1 | %2 de marzo | %3 de abril |\n").arg(d % 10).arg(8 + 2 * (d - 1)).arg(reformado && d == 10 ? 26 : 10 + 2 * (d - 1));
    // trimmed drops the newline after the last row, so the join below separates the table from the
    // closing line by exactly one blank line.
    parrafos.append(tabla.trimmed());
    // The closing paragraph distinguishes the two wordings once more: the reformed text ends with
    // the substitution note, the original with its own entry-into-force clause.
    parrafos.append(reformado ? QStringLiteral("_(Sustituido por la Ley Orgánica para el Fomento Productivo, R.O. 309-S, 21-VIII-2018)_")
                              : QStringLiteral("Lo dispuesto en este artículo se aplicará a partir del ejercicio fiscal siguiente al de la "
                                               "publicación de esta Ley."));
    // Paragraphs are separated by a blank line, the same convention the hand-written texts use
    // within a single article.
    return parrafos.join(QStringLiteral("\n\n"));
}

// Hand-writes the internal tax regime law, which has the most elaborate structure in this file. It
// has a rate table inside article 36, two unnumbered articles after article 37, an article 37
// reformed twice, and the long generated article 41 in both wordings.
Norma lorti()
{
    Norma n;
    n.slug = "ley-organica-de-regimen-tributario-interno";
    n.nombre = "Ley Orgánica de Régimen Tributario Interno";
    n.tipo = "Ley orgánica";
    n.tipoCorto = "LORTI";
    n.materia = "Tributario";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.troncal = true;
    n.publicacion = ro(2004, 11, 17, "463", "Suplemento", 1);
    n.ultimaReforma = QDate(2023, 6, 20);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Codificación vigente, reformada por numerosas leyes tributarias.";
    n.articulos = 130;
    n.capitulos = {{1, 35, "Impuesto a la renta: normas generales", "el impuesto a la renta"},
                   {36, 51, "Tarifas y retenciones", "las tarifas y retenciones del impuesto a la renta"},
                   {52, 74, "Impuesto al valor agregado", "el impuesto al valor agregado"},
                   {75, 97, "Impuesto a los consumos especiales", "el impuesto a los consumos especiales"},
                   {98, 130, "Disposiciones generales", "las obligaciones de los sujetos pasivos"}};
    // This Markdown table is appended to the end of article 36's text. It is plain text, so none
    // of its thresholds or rates feed any computation.
    const QString tabla = "**Tabla del impuesto a la renta de personas naturales (2024)**\n\n"
                          "| Fracción básica | Exceso hasta | Impuesto fracción básica | Impuesto fracción excedente |\n"
                          "|---|---|---|---|\n"
                          "| 0 | 11.902 | 0 | 0% |\n"
                          "| 11.902 | 15.159 | 0 | 5% |\n"
                          "| 15.159 | 19.682 | 163 | 10% |\n"
                          "| 19.682 | 26.031 | 615 | 12% |\n"
                          "| 26.031 | 34.255 | 1.377 | 15% |\n"
                          "| 34.255 | 45.407 | 2.611 | 20% |\n"
                          "| 45.407 | 60.450 | 4.841 | 25% |\n"
                          "| 60.450 | 80.605 | 8.602 | 30% |\n"
                          "| 80.605 | En adelante | 14.648 | 37% |";
    // Unnumbered articles share the number "(...)" and differ only in etiqueta, which states where
    // they sit. A reference by number alone, such as the consultations'
    // "ley-organica-de-regimen-tributario-interno:(...)", therefore cannot tell the two apart.
    Articulo innumerado1 = art("(...)", "Tarifa para sociedades con accionistas en paraísos fiscales",
                               "Cuando la sociedad tenga accionistas, socios, partícipes, constituyentes, beneficiarios o similares "
                               "residentes o establecidos en paraísos fiscales o regímenes de menor imposición, con una participación "
                               "directa o indirecta igual o superior al cincuenta por ciento del capital social, la tarifa aplicable "
                               "será del veintiocho por ciento sobre toda la base imponible.");
    innumerado1.etiqueta = "Art. (...) a continuación del 37";
    Articulo innumerado2 = art("(...)", "Reducción por reinversión de utilidades",
                               "Las sociedades que reinviertan sus utilidades en el país podrán obtener una reducción de diez puntos "
                               "porcentuales de la tarifa sobre el monto reinvertido en activos productivos, siempre que efectúen el "
                               "correspondiente aumento de capital hasta el 31 de diciembre del ejercicio siguiente.");
    innumerado2.etiqueta = "Art. (...) segundo a continuación del 37";
    // The order of escritos places the two unnumbered articles between 37 and 41, right after the
    // article they follow. Article 37 keeps two earlier wordings, oldest first: the law's own 2004
    // text with no reforming slug, then the 2010 wording that names kProduccion. The current
    // wording comes from kFomento. Article 41 calls pagoDelImpuesto twice: true for the current
    // text and false for its single earlier wording.
    n.escritos = {
        art("1", "Objeto del impuesto",
            "Establécese el impuesto a la renta global que obtengan las personas naturales, las sucesiones indivisas y las "
            "sociedades nacionales o extranjeras, de acuerdo con las disposiciones de la presente Ley."),
        art("2", "Concepto de renta",
            "Para efectos de este impuesto se considera renta:\n"
            "1. Los ingresos de fuente ecuatoriana obtenidos a título gratuito o a título oneroso provenientes del trabajo, del "
            "capital o de ambas fuentes, consistentes en dinero, especies o servicios; y,\n"
            "2. Los ingresos obtenidos en el exterior por personas naturales domiciliadas en el país o por sociedades nacionales."),
        art("8", "Ingresos de fuente ecuatoriana",
            "Se considerarán de fuente ecuatoriana los siguientes ingresos:\n"
            "1. Los que perciban los ecuatorianos y extranjeros por actividades laborales, profesionales, comerciales, "
            "industriales, agropecuarias, mineras, de servicios y otras de carácter económico realizadas en territorio ecuatoriano;\n"
            "2. Los que perciban las sociedades y las personas naturales por servicios prestados a través de plataformas "
            "digitales a usuarios ubicados en el Ecuador."),
        art("9", "Exenciones",
            "Para fines de la determinación y liquidación del impuesto a la renta, están exonerados exclusivamente los siguientes ingresos:\n"
            "1. Los dividendos y utilidades distribuidos a favor de otras sociedades nacionales o de personas naturales no "
            "residentes en el Ecuador, en los términos y con los límites del reglamento;\n"
            "2. Los obtenidos por las instituciones del Estado y por las empresas públicas reguladas por la ley."),
        art("10", "Deducciones",
            "En general, con el propósito de determinar la base imponible sujeta a este impuesto se deducirán los gastos que se "
            "efectúen con el propósito de obtener, mantener y mejorar los ingresos de fuente ecuatoriana que no estén exentos.\n"
            "En particular se aplicarán las siguientes deducciones:\n"
            "1. Los costos y gastos imputables al ingreso, que se encuentren debidamente sustentados en comprobantes de venta;\n"
            "9. Los gastos de capacitación del personal, que se deducirán con un cien por ciento adicional hasta el límite del "
            "uno por ciento del gasto de sueldos y salarios del año."),
        art("36", "Tarifa del impuesto a la renta para personas naturales",
            "Para liquidar el impuesto a la renta de las personas naturales y de las sucesiones indivisas, se aplicarán a la base "
            "imponible las tarifas contenidas en la siguiente tabla de ingresos, que se ajustará anualmente conforme a la "
            "variación del índice de precios al consumidor:\n\n" + tabla),
        reformado(art("37", "Tarifa del impuesto a la renta para sociedades",
                      "Los ingresos gravables obtenidos por sociedades constituidas en el Ecuador, así como por las sucursales de "
                      "sociedades extranjeras domiciliadas en el país y los establecimientos permanentes de sociedades extranjeras "
                      "no domiciliadas, aplicarán la tarifa del veinticinco por ciento sobre su base imponible.\n\n"
                      "_(Sustituido por la Ley Orgánica para el Fomento Productivo, R.O. 309-S, 21-VIII-2018)_"),
                  kFomento, kRoFomento,
                  {{n.publicacion, {},
                    "Las sociedades constituidas en el Ecuador, así como las sucursales de sociedades extranjeras domiciliadas "
                    "en el país, que obtengan ingresos gravables, estarán sujetas a la tarifa impositiva del veinticinco por "
                    "ciento sobre su base imponible.", false},
                   {kRoProduccion, kProduccion,
                    "Los ingresos gravables obtenidos por sociedades constituidas en el Ecuador, así como por las sucursales de "
                    "sociedades extranjeras domiciliadas en el país, estarán sujetos a la tarifa impositiva del veintidós por "
                    "ciento sobre su base imponible, que se aplicará de forma progresiva a partir del ejercicio 2013.\n\n"
                    "_(Reformado por el Código Orgánico de la Producción, Comercio e Inversiones, R.O. 351-S, 29-XII-2010)_", false}}),
        innumerado1,
        innumerado2,
        reformado(art("41", "Pago del impuesto", pagoDelImpuesto(true)), kFomento, kRoFomento,
                  {{n.publicacion, {}, pagoDelImpuesto(false), false}}),
        art("66", "Crédito tributario",
            "Los sujetos pasivos del impuesto al valor agregado que se dediquen a la producción, comercialización de bienes o "
            "a la prestación de servicios que en su totalidad estén gravados con tarifa diferente de cero, tendrán derecho al "
            "crédito tributario por la totalidad del IVA pagado en las adquisiciones locales o importaciones de bienes y "
            "servicios que pasen a formar parte de su activo fijo o de los bienes que se utilicen en la producción."),
    };
    return n;
}

// Hand-writes the territorial organisation code. Unlike the builders above, it leaves troncal
// unset, and it writes only five articles across four chapter ranges ending at 598.
Norma cootad()
{
    Norma n;
    n.slug = "cootad";
    n.nombre = "Código Orgánico de Organización Territorial, Autonomía y Descentralización";
    n.tipo = "Código orgánico";
    n.tipoCorto = "COOTAD";
    n.materia = "Administrativo";
    n.division = "normas";
    n.entidad = "Asamblea Nacional";
    n.publicacion = ro(2010, 10, 19, "303", "Suplemento", 1);
    n.ultimaReforma = QDate(2022, 1, 31);
    n.vigencia = "reformada";
    n.vigenciaRotulo = "Vigente, con reformas";
    n.estadoEs = "Vigente.";
    n.articulos = 598;
    n.capitulos = {{1, 27, "Principios generales", "la organización territorial"},
                   {28, 162, "Gobiernos autónomos descentralizados", "los gobiernos autónomos descentralizados"},
                   {163, 490, "Financiamiento y competencias", "las finanzas de los gobiernos autónomos"},
                   {491, 598, "Tributos municipales y procedimientos", "los impuestos municipales"}};
    n.escritos = {
        art("1", "Ámbito",
            "Este Código establece la organización político-administrativa del Estado ecuatoriano en el territorio; el régimen "
            "de los diferentes niveles de gobiernos autónomos descentralizados y los regímenes especiales, con el fin de "
            "garantizar su autonomía política, administrativa y financiera."),
        art("5", "Autonomía",
            "La autonomía política, administrativa y financiera de los gobiernos autónomos descentralizados comprende el "
            "derecho y la capacidad efectiva de estos niveles de gobierno para regirse mediante normas y órganos de gobierno "
            "propios, en sus respectivas circunscripciones territoriales, bajo su responsabilidad."),
        art("491", "Clases de impuestos municipales",
            "Sin perjuicio de otros tributos que se hayan creado o que se crearen para la financiación municipal, se "
            "considerarán impuestos municipales los siguientes:\n"
            "a) El impuesto sobre la propiedad urbana;\n"
            "b) El impuesto sobre la propiedad rural;\n"
            "c) El impuesto de alcabalas;\n"
            "d) El impuesto sobre los vehículos;\n"
            "e) El impuesto de patentes municipales y metropolitanas."),
        art("495", "Avalúo de los predios",
            "El valor de la propiedad se establecerá mediante la suma del valor del suelo y, de haberlas, el de las "
            "construcciones que se hayan edificado sobre el mismo. Este valor constituye el valor intrínseco, propio o natural "
            "del inmueble y servirá de base para la determinación de impuestos."),
        art("496", "Actualización del avalúo y de los catastros",
            "Las municipalidades y distritos metropolitanos realizarán, en forma obligatoria, actualizaciones generales de "
            "catastros y de la valoración de la propiedad urbana y rural cada bienio. Al efecto, el concejo aprobará mediante "
            "ordenanza el plano del valor de la tierra y los factores de aumento o reducción del valor."),
    };
    return n;
}

// Hand-writes the transparency law, which is unreformed. Its vigencia is "vigente", ultimaReforma
// stays unset, and three chapter ranges cover articles 1 to 23.
Norma transparencia()
{
    Norma n;
    n.slug = "ley-organica-de-transparencia";
    n.nombre = "Ley Orgánica de Transparencia y Acceso a la Información Pública";
    n.tipo = "Ley orgánica";
    n.tipoCorto = "LOTAIP";
    n.materia = "Administrativo";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.publicacion = ro(2004, 5, 18, "337", "Suplemento", 1);
    n.vigencia = "vigente";
    n.vigenciaRotulo = "Vigente";
    n.estadoEs = "Vigente.";
    n.articulos = 23;
    n.capitulos = {{1, 6, "Principios generales", "el acceso a la información pública"},
                   {7, 16, "De la información pública y su difusión", "la difusión de la información"},
                   {17, 23, "De la información reservada y del procedimiento", "la información reservada"}};
    n.escritos = {
        art("1", "Principio de publicidad de la información pública",
            "El acceso a la información pública es un derecho de las personas que garantiza el Estado. Toda la información que "
            "emane o que esté en poder de las instituciones, organismos y entidades del sector público es pública, salvo las "
            "excepciones establecidas en esta Ley."),
        art("5", "Información pública",
            "Se considera información pública todo documento en cualquier formato, que se encuentre en poder de las "
            "instituciones públicas, contenidos, creados u obtenidos por ellas, que se encuentren bajo su responsabilidad o se "
            "hayan producido con recursos del Estado."),
        art("9", "Responsabilidad sobre la entrega de la información pública",
            "El titular de la entidad o representante legal será el responsable y garantizará la atención suficiente y necesaria "
            "a la publicidad de la información pública, así como su libertad de acceso. Su responsabilidad será recibir y "
            "contestar las solicitudes de acceso a la información en el plazo perentorio de diez días, prorrogable por cinco "
            "días más por causas debidamente justificadas."),
        art("17", "De la información reservada",
            "No procede el derecho a acceder a la información pública exclusivamente en los siguientes casos:\n"
            "a) Los documentos calificados de manera motivada como reservados por el Consejo de Seguridad Pública y del Estado, "
            "por razones de defensa nacional;\n"
            "b) Las informaciones expresamente establecidas como reservadas en leyes vigentes."),
        art("19", "De la solicitud y sus requisitos",
            "El interesado a acceder a la información pública que reposa en las entidades del sector público, hará la "
            "solicitud por escrito ante el titular de la institución. En dicha solicitud deberá constar en forma clara la "
            "identificación del solicitante y la ubicación de los datos o temas motivo de la solicitud."),
    };
    return n;
}

// Hand-writes the American Convention. It is the only hand-written norm in the "tratados" division
// and the only hand-written norm flagged as taken from a scanned gazette.
Norma convencion()
{
    Norma n;
    n.slug = "convencion-americana-sobre-derechos-humanos";
    n.nombre = "Convención Americana sobre Derechos Humanos (Pacto de San José)";
    n.tipo = "Tratado internacional";
    n.tipoCorto = "CADH";
    n.materia = "Derechos humanos";
    n.division = "tratados";
    n.entidad = "Organización de los Estados Americanos";
    n.publicacion = ro(1984, 8, 6, "801", "", 2);
    n.vigencia = "vigente";
    n.vigenciaRotulo = "Vigente";
    n.estadoEs = "Ratificada por el Ecuador; en vigor desde el 18 de julio de 1978.";
    // With deEscaneo set, every written article goes through escaneado below and origen points at
    // the gazette's archive entry, so the flag, the fenced texts and the source link go together.
    n.deEscaneo = true;
    n.origen = "https://www.registroficial.gob.ec/archivo/1984/801";
    n.articulos = 82;
    n.capitulos = {{1, 2, "Enumeración de deberes", "las obligaciones de los Estados"},
                   {3, 25, "Derechos civiles y políticos", "los derechos protegidos"},
                   {26, 32, "Derechos económicos, sociales y culturales; deberes", "los derechos económicos y sociales"},
                   {33, 73, "Medios de la protección", "la Comisión y la Corte Interamericanas"},
                   {74, 82, "Disposiciones generales y transitorias", "la firma, ratificación y reserva"}};
    // Wraps each text in a fenced block followed by a note about its scanned source. The texts
    // keep their hard line breaks inside the fence, while the number and heading pass through art
    // unchanged.
    auto escaneado = [](const QString &numero, const QString &epigrafe, const QString &texto) {
        return art(numero, epigrafe, "```\n" + texto + "\n```\n\n_(Texto tomado del Registro Oficial escaneado)_");
    };
    // The preamble is fenced by hand rather than through escaneado, because it is a unit built
    // with unidad. It gets the fence but not the source note.
    n.delante = {unidad("párrafo", "Preámbulo", "Preámbulo",
                        "```\nLos Estados Americanos signatarios de la presente Convención, reafirmando su propósito de\n"
                        "consolidar en este Continente, dentro del cuadro de las instituciones democráticas, un régimen de\n"
                        "libertad personal y de justicia social, fundado en el respeto de los derechos esenciales del hombre,\n"
                        "han convenido en lo siguiente:\n```")};
    n.escritos = {
        escaneado("1", "Obligación de respetar los derechos",
                  "1. Los Estados Partes en esta Convención se comprometen a respetar los derechos y libertades\n"
                  "reconocidos en ella y a garantizar su libre y pleno ejercicio a toda persona que esté sujeta a su\n"
                  "jurisdicción, sin discriminación alguna."),
        escaneado("2", "Deber de adoptar disposiciones de derecho interno",
                  "Si el ejercicio de los derechos y libertades mencionados en el artículo 1 no estuviere ya\n"
                  "garantizado por disposiciones legislativas o de otro carácter, los Estados Partes se comprometen a\n"
                  "adoptar las medidas legislativas o de otro carácter que fueren necesarias para hacerlos efectivos."),
        escaneado("7", "Derecho a la libertad personal",
                  "1. Toda persona tiene derecho a la libertad y a la seguridad personales.\n"
                  "2. Nadie puede ser privado de su libertad física, salvo por las causas y en las condiciones fijadas\n"
                  "de antemano por las Constituciones Políticas de los Estados Partes o por las leyes dictadas conforme a ellas.\n"
                  "6. Toda persona privada de libertad tiene derecho a recurrir ante un juez o tribunal competente, a\n"
                  "fin de que éste decida, sin demora, sobre la legalidad de su arresto o detención."),
        escaneado("8", "Garantías judiciales",
                  "1. Toda persona tiene derecho a ser oída, con las debidas garantías y dentro de un plazo razonable,\n"
                  "por un juez o tribunal competente, independiente e imparcial, establecido con anterioridad por la ley.\n"
                  "2. Toda persona inculpada de delito tiene derecho a que se presuma su inocencia mientras no se\n"
                  "establezca legalmente su culpabilidad."),
        escaneado("25", "Protección judicial",
                  "1. Toda persona tiene derecho a un recurso sencillo y rápido o a cualquier otro recurso efectivo\n"
                  "ante los jueces o tribunales competentes, que la ampare contra actos que violen sus derechos\n"
                  "fundamentales reconocidos por la Constitución, la ley o la presente Convención."),
    };
    return n;
}

// Hand-writes the withholding resolution: recitals before its articles, and two provisions plus an
// annex after them. It has no chapter plan, so capitulos stays empty, and articulos is 6, which
// here equals the number of written articles.
Norma resolucionRetenciones()
{
    Norma n;
    n.slug = "resolucion-nac-dgercgc24-00000008";
    n.nombre = "Resolución NAC-DGERCGC24-00000008: porcentajes de retención en la fuente del impuesto a la renta";
    n.tipo = "Resolución";
    n.tipoCorto = "Res. SRI";
    n.materia = "Tributario";
    n.division = "resoluciones";
    n.entidad = "Servicio de Rentas Internas";
    n.publicacion = ro(2024, 2, 29, "511", "Tercer Suplemento", 3);
    n.vigencia = "vigente";
    n.vigenciaRotulo = "Vigente";
    n.estadoEs = "Vigente desde el 1 de marzo de 2024.";
    n.articulos = 6;
    // The recitals form a single unit of kind "texto" whose number and label are both
    // "Considerandos".
    n.delante = {unidad("texto", "Considerandos", "Considerandos",
                        "Que el artículo 45 de la Ley Orgánica de Régimen Tributario Interno dispone que las personas jurídicas "
                        "que paguen o acrediten en cuenta ingresos gravados actuarán como agentes de retención;\n\n"
                        "Que corresponde al Servicio de Rentas Internas señalar periódicamente los porcentajes de retención, que "
                        "no podrán superar el diez por ciento del pago o crédito realizado;\n\n"
                        "En ejercicio de sus facultades legales, RESUELVE expedir los porcentajes de retención en la fuente del "
                        "impuesto a la renta.")};
    n.escritos = {
        art("1", "Objeto", "Establecer los porcentajes de retención en la fuente del impuesto a la renta aplicables a los pagos "
                           "o acreditaciones en cuenta que realicen los agentes de retención, de conformidad con el anexo de esta resolución."),
        art("2", "Agentes de retención", "Son agentes de retención las sociedades, las personas naturales obligadas a llevar "
                                         "contabilidad y los demás sujetos designados por el Servicio de Rentas Internas."),
        art("3", "Servicios de transporte", "Los pagos por servicios de transporte privado de pasajeros o de carga prestados por "
                                            "personas naturales o sociedades están sujetos a la retención del uno por ciento."),
        art("4", "Servicios profesionales", "Los pagos por honorarios, comisiones y demás servicios en los que prevalezca el "
                                            "intelecto sobre la mano de obra están sujetos a la retención del diez por ciento."),
        art("5", "Comprobante de retención", "El agente de retención emitirá el comprobante de retención dentro de los cinco "
                                             "días siguientes a la recepción del comprobante de venta."),
        art("6", "Declaración y pago", "Los valores retenidos se declararán y pagarán en el mes siguiente al de la retención, en "
                                       "las fechas establecidas en el reglamento."),
    };
    // The three closing units are kept in document order. The annex's number "Anexo" is the one
    // the withholding consultation cites as "resolucion-nac-dgercgc24-00000008:Anexo", and the
    // annex table repeats the one per cent transport rate set by article 3.
    n.despues = {
        unidad("disposición", "Disposición general primera", "Regímenes especiales",
               "Las retenciones a contribuyentes del régimen simplificado para emprendedores y negocios populares se regirán "
               "por sus normas especiales."),
        unidad("disposición", "Disposición transitoria única", "Comprobantes emitidos antes de la vigencia",
               "Los comprobantes de venta emitidos hasta el 29 de febrero de 2024 se sujetarán a los porcentajes vigentes a la "
               "fecha de su emisión."),
        unidad("anexo", "Anexo", "Porcentajes de retención",
               "**Porcentajes de retención en la fuente**\n\n"
               "| Concepto | Porcentaje |\n"
               "|---|---|\n"
               "| Honorarios profesionales | 10% |\n"
               "| Servicios de transporte | 1% |\n"
               "| Transferencia de bienes muebles | 1,75% |\n"
               "| Arrendamiento de inmuebles | 10% |\n"
               "| Servicios en que predomina la mano de obra | 2% |"),
    };
    return n;
}

// Hand-writes the repealed Code of Civil Procedure, the only hand-written norm in the "derogada"
// state. It still has a chapter plan from 1 to 1010 and three written articles: 1, 113 and 115.
Norma procedimientoCivil()
{
    Norma n;
    n.slug = "codigo-de-procedimiento-civil";
    n.nombre = "Código de Procedimiento Civil";
    n.tipo = "Código";
    n.tipoCorto = "CPC";
    n.materia = "Procesal";
    n.division = "normas";
    n.entidad = "Congreso Nacional";
    n.publicacion = ro(2005, 7, 12, "58", "Suplemento", 1);
    n.ultimaReforma = QDate(2015, 5, 22);
    n.vigencia = "derogada";
    n.vigenciaRotulo = "Derogada";
    n.estadoEs = "Derogado por el Código Orgánico General de Procesos, en vigencia plena desde el 22 de mayo de 2016.";
    // derogadaEl is set only for repealed norms, namely here and in deCatalogo whenever an entry
    // is made repealed. Both places also set vigencia to "derogada".
    n.derogadaEl = QDate(2016, 5, 22);
    n.articulos = 1010;
    n.capitulos = {{1, 112, "Disposiciones generales", "la jurisdicción y la competencia"},
                   {113, 406, "De las pruebas y del juicio", "las pruebas y el juicio"},
                   {407, 1010, "De los juicios en particular", "los juicios especiales"}};
    // Article 113 goes through reformado with an empty reforming slug and an empty publication, so
    // it names no current reformer. Its four history entries are publications only, in ascending
    // years, each with an empty reforming slug and an empty text.
    n.escritos = {
        art("1", "Jurisdicción",
            "La jurisdicción, esto es, el poder de administrar justicia, consiste en la potestad pública de juzgar y hacer "
            "ejecutar lo juzgado en una materia determinada, potestad que corresponde a los tribunales y jueces establecidos por las leyes."),
        // Codified four times before 2005: the service keeps none of those texts.
        reformado(art("113", "Carga de la prueba",
                      "Es obligación del actor probar los hechos que ha propuesto afirmativamente en el juicio, y que ha negado el reo. "
                      "El demandado no está obligado a producir pruebas, si su contestación ha sido simple o absolutamente negativa."),
                  {}, {}, {{ro(1938, 2, 21, "125", ""), {}, {}, false}, {ro(1953, 11, 26, "387", ""), {}, {}, false},
                           {ro(1987, 8, 12, "753", "Suplemento"), {}, {}, false}, {ro(1997, 1, 30, "1001", "Suplemento"), {}, {}, false}}),
        art("115", "Valoración de la prueba",
            "La prueba deberá ser apreciada en conjunto, de acuerdo con las reglas de la sana crítica, sin perjuicio de las "
            "solemnidades prescritas en la ley sustantiva para la existencia o validez de ciertos actos."),
    };
    return n;
}

// Builds one of the four reforming laws as a bare norm: identity and publication only, with no
// chapters, no written articles and the default articulos. Their slugs are the ones stored in
// reformadoPor and in earlier wordings, so those references name norms present in the list.
Norma reformadora(const QString &slug, const QString &nombre, const QString &tipo, const QString &corto,
                  const QString &materia, const Publicacion &publicacion)
{
    Norma n;
    n.slug = slug;
    n.nombre = nombre;
    n.tipo = tipo;
    n.tipoCorto = corto;
    n.materia = materia;
    n.division = "normas";
    n.entidad = "Asamblea Nacional";
    n.publicacion = publicacion;
    n.vigencia = "vigente";
    n.vigenciaRotulo = "Vigente";
    // The state text is the same for all four laws, since each one is described as absorbed into
    // the norms it reforms.
    n.estadoEs = "Ley reformatoria: sus disposiciones se incorporaron a las normas que reforma.";
    return n;
}


// The rest of each division: shorter norms of one chapter, made from lists, so that
// every division runs over several pages and its choosers have several subjects,
// kinds and states to offer. The same every run.
QString enSlug(QString t)
{
    // Decomposition (NFD) splits an accented letter into its base letter and a combining mark, and
    // the loop below keeps only ASCII letters and digits, so the marks drop out. For example, "Ley
    // Orgánica de Salud" becomes "ley-organica-de-salud", and "ñ" leaves "n". Lowercasing runs on
    // the already decomposed text.
    t = t.normalized(QString::NormalizationForm_D).toLower();
    QString r;
    // Spaces, hyphens and dots each become a hyphen unless the result already ends in one, so runs
    // of them collapse to one. For example, "Económicos, Sociales" gives "economicos-sociales":
    // the comma is dropped and the space adds one hyphen. Every other character, including
    // non-ASCII letters that have no decomposition, is removed.
    for (const QChar c : std::as_const(t))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r.append(c);
        else if ((c == u' ' || c == u'-' || c == u'.') && !r.endsWith(u'-'))
            r.append(u'-');
    // Only trailing hyphens are stripped, which handles names ending in a dot or a space. An empty
    // input gives an empty slug, and the names passed in by this file all begin with a letter.
    while (r.endsWith(u'-'))
        r.chop(1);
    return r;
}

// Makes one short catalogue norm from its name, kind, legal area, issuing body and chapter phrase,
// deriving everything else from the running index i. Because that derivation is pure arithmetic on
// i, a given position in catalogo always gets the same dates, gazette numbers, state and size.
Norma deCatalogo(const QString &division, const QString &nombre, const QString &tipo, const QString &corto,
                 const QString &materia, const QString &entidad, const QString &tema, int i)
{
    Norma n;
    // The slug is derived from the display name, so two catalogue names that differ only in
    // accents, case or punctuation would end up with the same slug.
    n.slug = enSlug(nombre);
    n.nombre = nombre;
    n.tipo = tipo;
    n.tipoCorto = corto;
    n.materia = materia;
    n.division = division;
    n.entidad = entidad;
    // The publication falls (i × 2719) mod 16400 days after the fixed base day, so it always lies
    // fewer than 16400 days after it. For i = 0 it lands on the base day itself, and for i = 1 it
    // lands 2719 days later; each step of i moves it forward 2719 days, wrapping within that
    // range.
    const QDate publicada = QDate(1978, 3, 1).addDays((i * 2719) % 16400);
    // The gazette number is 100 + (i × 37) mod 900, so it stays between 100 and 999. The edition
    // is "Suplemento" unless i is a multiple of 3, in which case it is empty, and the page is 1 +
    // i mod 9, from 1 to 9. For i = 0 that gives registro "100", no edition, page 1; for i = 1 it
    // gives "137", "Suplemento", page 2.
    n.publicacion = ro(publicada.year(), publicada.month(), publicada.day(), QString::number(100 + (i * 37) % 900),
                       i % 3 ? QStringLiteral("Suplemento") : QString(), 1 + i % 9);
    // The repeal test comes first, so it takes precedence over the reform test. For example, i =
    // 17 satisfies both 17 mod 7 = 3 and 17 mod 4 = 1, and it is made repealed. Indices that pass
    // neither test are simply in force.
    if (i % 7 == 3) {
        n.vigencia = "derogada";
        // Treaties get the wording for a denounced treaty in both the label and the state text,
        // while vigencia is "derogada" in every division.
        n.vigenciaRotulo = division == u"tratados" ? QStringLiteral("Denunciado") : QStringLiteral("Derogada");
        // The repeal falls 6 to 10 years after publication (6 + i mod 5); for i = 3 that is
        // publication plus 9 years.
        n.derogadaEl = publicada.addYears(6 + i % 5);
        n.estadoEs = division == u"tratados" ? QStringLiteral("El Ecuador lo denunció; ya no lo obliga.")
                                               : QStringLiteral("Derogada por una norma posterior.");
    } else if (i % 4 == 1) {
        n.vigencia = "reformada";
        n.vigenciaRotulo = "Vigente, con reformas";
        // The last reform falls 3 to 8 years after publication (3 + i mod 6); for i = 1 that is 4
        // years later.
        n.ultimaReforma = publicada.addYears(3 + i % 6);
        n.estadoEs = "Vigente, con las reformas que se indican en su texto.";
    } else {
        n.vigencia = "vigente";
        n.vigenciaRotulo = "Vigente";
        n.estadoEs = "Vigente.";
    }
    // Older gazettes were only scanned.
    n.deEscaneo = publicada.year() < 1995 && i % 2 == 0;
    // deEscaneo requires both a publication year before 1995 and an even index, so only some of
    // the older entries count as scanned. Only those entries get an origen link, built from the
    // publication year and the gazette number; the others leave origen unset.
    if (n.deEscaneo)
        n.origen = QStringLiteral("https://www.registroficial.gob.ec/archivo/%1/%2").arg(publicada.year()).arg(n.publicacion.registro);
    // Each entry declares 4 to 9 articles (4 + i mod 6): 4 for i = 0 and 5 for i = 1. No article
    // text is written for catalogue norms.
    n.articulos = 4 + i % 6;
    // The single chapter spans exactly 1 to articulos, so the catalogue entries keep the same
    // full-coverage rule for chapter ranges as the hand-written norms.
    n.capitulos = {{1, n.articulos, "Disposiciones generales", tema}};
    return n;
}

// Generates the catalogue in a fixed order: three norms per law subject, two bilateral agreements
// per country, then ILO conventions, human-rights treaties, and the resolutions of four issuing
// bodies. The counter i goes up once per appended norm, starting at 0, so each entry gets its own
// index. Inserting an entry in the middle therefore shifts the dates, numbers and states of every
// entry after it.
QList<Norma> catalogo()
{
    QList<Norma> r;
    int i = 0;
    const QList<std::pair<QString, QString>> leyes = {
        {"Servicio Público", "Administrativo"}, {"Seguridad Social", "Laboral"}, {"Educación Intercultural", "Administrativo"},
        {"Salud", "Administrativo"}, {"Movilidad Humana", "Constitucional"}, {"Protección de Datos Personales", "Constitucional"},
        {"Contratación Pública", "Administrativo"}, {"Defensa del Consumidor", "Civil"}, {"Compañías", "Mercantil"},
        {"Tránsito y Seguridad Vial", "Penal"}, {"Recursos Hídricos", "Ambiental"}, {"Tierras Rurales", "Civil"},
        {"Economía Popular y Solidaria", "Económico"}, {"Regulación y Control del Poder de Mercado", "Económico"},
        {"Comunicación", "Constitucional"}, {"Discapacidades", "Laboral"}};
    // Each subject yields the organic law, its general regulation and an implementing instruction.
    // All three share the subject's legal area and use the lower-cased subject as their chapter
    // phrase. The regulation's and the instruction's names embed the law's full name, so their
    // slugs contain it too.
    for (const auto &[tema, materia] : leyes) {
        const QString ley = QStringLiteral("Ley Orgánica de ") + tema;
        r.append(deCatalogo("normas", ley, "Ley orgánica", {}, materia, "Asamblea Nacional", tema.toLower(), i++));
        r.append(deCatalogo("normas", QStringLiteral("Reglamento General a la ") + ley, "Reglamento", {}, materia,
                            "Presidencia de la República", tema.toLower(), i++));
        r.append(deCatalogo("normas", QStringLiteral("Instructivo para la aplicación de la ") + ley, "Acuerdo ministerial", {},
                            materia, "Ministerio del Trabajo", tema.toLower(), i++));
    }
    const QStringList paises = {"Alemania", "Argentina", "Bélgica", "Bolivia", "Brasil", "Canadá", "Chile", "China",
                                "Colombia", "Corea", "España", "Francia", "Italia", "México", "Rumania", "Suiza"};
    // Each country gets two bilateral treaties in the "tratados" division. Each name template has
    // %1 as its only placeholder, so the names of a pair differ from other pairs only in the
    // country.
    for (const QString &pais : paises) {
        r.append(deCatalogo("tratados", QStringLiteral("Convenio entre la República del Ecuador y %1 para evitar la doble imposición").arg(pais),
                            "Convenio bilateral", {}, "Tributario", "Ministerio de Relaciones Exteriores", "la doble imposición", i++));
        r.append(deCatalogo("tratados", QStringLiteral("Acuerdo de promoción y protección recíproca de inversiones con %1").arg(pais),
                            "Convenio bilateral", {}, "Económico", "Ministerio de Relaciones Exteriores", "las inversiones", i++));
    }
    const QList<std::pair<QString, QString>> oit = {
        {"87", "la libertad sindical"}, {"98", "la negociación colectiva"}, {"100", "la igualdad de remuneración"},
        {"102", "la seguridad social"}, {"105", "la abolición del trabajo forzoso"}, {"111", "la discriminación en el empleo"},
        {"138", "la edad mínima"}, {"155", "la seguridad y salud de los trabajadores"}, {"169", "los pueblos indígenas y tribales"},
        {"182", "las peores formas de trabajo infantil"}, {"189", "las trabajadoras y los trabajadores domésticos"},
        {"190", "la violencia y el acoso"}, {"121", "las prestaciones por accidentes del trabajo"}, {"131", "la fijación de salarios mínimos"},
        {"141", "las organizaciones de trabajadores rurales"}, {"149", "el personal de enfermería"}};
    // For ILO conventions, arg with two strings fills %1 with the number and %2 with the topic,
    // and the topic is also used as the chapter phrase. The list is not in numeric order, and
    // indices follow list order.
    for (const auto &[numero, tema] : oit)
        r.append(deCatalogo("tratados", QStringLiteral("Convenio %1 de la OIT sobre %2").arg(numero, tema), "Convenio multilateral", {},
                            "Laboral", "Organización Internacional del Trabajo", tema, i++));
    const QStringList humanos = {
        "Pacto Internacional de Derechos Civiles y Políticos", "Pacto Internacional de Derechos Económicos, Sociales y Culturales",
        "Convención sobre los Derechos del Niño", "Convención sobre los Derechos de las Personas con Discapacidad",
        "Convención contra la Tortura y Otros Tratos o Penas Crueles, Inhumanos o Degradantes",
        "Convención sobre la Eliminación de Todas las Formas de Discriminación contra la Mujer",
        "Convención Interamericana para Prevenir, Sancionar y Erradicar la Violencia contra la Mujer",
        "Convención Internacional sobre la Eliminación de Todas las Formas de Discriminación Racial",
        "Protocolo de San Salvador", "Convención Interamericana contra la Corrupción", "Convención de las Naciones Unidas contra la Corrupción",
        "Convención sobre el Estatuto de los Refugiados", "Convención de Viena sobre el Derecho de los Tratados",
        "Convención Interamericana sobre Desaparición Forzada de Personas", "Estatuto de Roma de la Corte Penal Internacional",
        "Acuerdo de Escazú"};
    // Multilateral human-rights treaties keep their names as written in the list, and all of them
    // get the same kind, legal area, issuing body and chapter phrase.
    for (const QString &nombre : humanos)
        r.append(deCatalogo("tratados", nombre, "Tratado internacional", {}, "Derechos humanos", "Organización de las Naciones Unidas",
                            "los derechos que reconoce", i++));
    const QStringList sri = {
        "la emisión de comprobantes electrónicos", "el anexo transaccional simplificado", "la declaración patrimonial",
        "el régimen simplificado RIMPE", "los agentes de retención", "la devolución del IVA a exportadores",
        "la devolución del IVA a personas adultas mayores", "el impuesto a los consumos especiales", "el impuesto a la salida de divisas",
        "las guías de remisión", "los precios de transferencia", "la presentación de estados financieros", "el catastro de contribuyentes especiales",
        "las facilidades de pago", "la notificación electrónica", "el impuesto a las tierras rurales", "los dividendos",
        "la deducción de gastos personales", "la bancarización de pagos", "las plataformas digitales", "la rebaja de intereses y multas",
        "el impuesto a la renta único del banano", "la retención del IVA", "el registro único de contribuyentes"};
    // SRI resolution names are built from the position k. The two-digit part is 16 + k mod 9, and
    // the number is 100 + 7k, zero-padded to eight digits. For k = 0 this gives "Resolución
    // NAC-DGERCGC16-00000100 sobre la emisión de comprobantes electrónicos", and for k = 1,
    // DGERCGC17 with 00000107. Each chained arg call replaces the lowest-numbered placeholder
    // still left.
    for (qsizetype k = 0; k < sri.size(); ++k)
        r.append(deCatalogo("resoluciones", QStringLiteral("Resolución NAC-DGERCGC%1-%2 sobre %3").arg(16 + k % 9).arg(100 + k * 7, 8, 10, QLatin1Char('0')).arg(sri[k]),
                            "Resolución de carácter general", {}, "Tributario", "Servicio de Rentas Internas", sri[k], i++));
    const QStringList senae = {"el despacho aduanero", "el régimen de admisión temporal", "los courier", "el menaje de casa",
                               "el depósito aduanero", "las zonas especiales de desarrollo económico", "el operador económico autorizado",
                               "el aforo documental", "la reexportación", "el tráfico postal", "las mercancías en abandono",
                               "la valoración aduanera", "el drawback", "las garantías aduaneras", "el régimen de maquila",
                               "la declaración aduanera simplificada"};
    // Customs resolutions use year part 2014 + k mod 10 and a four-digit number k + 11. For k = 0
    // this gives "Resolución SENAE-SENAE-2014-0011-RE sobre el despacho aduanero".
    for (qsizetype k = 0; k < senae.size(); ++k)
        r.append(deCatalogo("resoluciones", QStringLiteral("Resolución SENAE-SENAE-%1-%2-RE sobre %3").arg(2014 + k % 10).arg(k + 11, 4, 10, QLatin1Char('0')).arg(senae[k]),
                            "Resolución", {}, "Aduanero", "Servicio Nacional de Aduana del Ecuador", senae[k], i++));
    const QStringList corte = {"la caducidad de la instancia", "el cómputo de los plazos de casación", "la prisión preventiva",
                               "el recurso de hecho", "la acción de pago indebido", "el despido ineficaz", "la prescripción de la acción penal",
                               "los intereses en materia laboral", "la competencia en garantías jurisdiccionales", "el abandono en el proceso laboral",
                               "la jubilación patronal", "la conciliación en el proceso tributario"};
    // National Court resolutions use a two-digit number k + 3 followed by the year 2012 + k mod
    // 12. For k = 0 this gives "Resolución 03-2012 del Pleno", and for the last entry, k = 11, it
    // gives "14-2023".
    for (qsizetype k = 0; k < corte.size(); ++k)
        r.append(deCatalogo("resoluciones", QStringLiteral("Resolución %1-%2 del Pleno de la Corte Nacional de Justicia sobre %3").arg(k + 3, 2, 10, QLatin1Char('0')).arg(2012 + k % 12).arg(corte[k]),
                            "Resolución con fuerza de ley", {}, "Procesal", "Corte Nacional de Justicia", corte[k], i++));
    const QStringList judicatura = {"el sorteo de causas", "el sistema de trámite judicial", "la audiencia telemática", "los peritos",
                                    "el horario de las unidades judiciales", "la mediación", "las notificaciones electrónicas",
                                    "la evaluación de jueces", "las tasas judiciales", "la creación de unidades judiciales",
                                    "la oralidad", "el expediente electrónico"};
    // Judicial council resolutions use a three-digit number 13k + 20 and the year 2013 + k mod 11.
    // This gives "020-2013" for k = 0 and "033-2014" for k = 1; for k = 11 the year wraps, giving
    // "163-2013".
    for (qsizetype k = 0; k < judicatura.size(); ++k)
        r.append(deCatalogo("resoluciones", QStringLiteral("Resolución %1-%2 del Pleno del Consejo de la Judicatura sobre %3").arg(k * 13 + 20, 3, 10, QLatin1Char('0')).arg(2013 + k % 11).arg(judicatura[k]),
                            "Resolución", {}, "Administrativo", "Consejo de la Judicatura", judicatura[k], i++));
    return r;
}
} // namespace

// Returns the whole catalogue as a reference to one list, built on the first call. Later calls
// return that same list, which lives until the program ends, so callers may keep the reference.
const QList<Norma> &normas()
{
    // This is a function-local static initialised by an immediately invoked lambda. C++ guarantees
    // the lambda runs exactly once, even when several callers arrive first at the same time, and
    // the const list is never modified afterwards.
    static const QList<Norma> n = [] {
        // The hand-written norms come first, in the order listed, followed by the four reforming
        // laws and then the generated catalogue. Anything that walks the list in order sees the
        // norms in that sequence.
        QList<Norma> r {constitucion(), codigoCivil(), codigoDelTrabajo(), coip(), codigoTributario(), cogep(),
                        garantias(), lorti(), cootad(), transparencia(), convencion(), resolucionRetenciones(),
                        procedimientoCivil()};
        // Each reforming law is built from the same slug and publication constants that the
        // reformed articles used. This is what ties reformadoPor and the earlier wordings back to
        // these entries.
        r.append(reformadora(kProduccion, "Código Orgánico de la Producción, Comercio e Inversiones", "Código orgánico",
                             "COPCI", "Económico", kRoProduccion));
        r.append(reformadora(kJusticiaLaboral, "Ley Orgánica para la Justicia Laboral y Reconocimiento del Trabajo en el Hogar",
                             "Ley orgánica", "LOJLRTH", "Laboral", kRoJusticiaLaboral));
        r.append(reformadora(kFomento, "Ley Orgánica para el Fomento Productivo, Atracción de Inversiones, Generación de "
                             "Empleo, y Estabilidad y Equilibrio Fiscal", "Ley orgánica", "LOFP", "Tributario", kRoFomento));
        r.append(reformadora(kReformaPenal, "Ley Orgánica Reformatoria del Código Orgánico Integral Penal", "Ley orgánica",
                             "LORCOIP", "Penal", kRoReformaPenal));
        // Appending a list adds all the generated norms at the end, in catalogo's own order.
        r.append(catalogo());
        return r;
    }();
    return n;
}

// Returns the fixed list of answered consultations, built once on first use and kept for the rest
// of the program, in the same way as normas.
const QList<Consulta> &consultas()
{
    // Each entry holds, in order: issuing body, title, facts, question, cited basis, answer, the
    // slug and article number it rests on, further "slug:number" references, and two notes, the
    // second empty in most entries. The facts and questions contain {consultante} and {anio}
    // placeholders that this file never fills. Every slug and number here matches a norm and a
    // written article or unit in normas(), for example "codigo-tributario" with "55". Renumbering
    // an article there means updating its entry here.
    static const QList<Consulta> c = {
        {"Servicio de Rentas Internas", "Deducción adicional de gastos de capacitación",
         "{consultante} capacita cada año a su personal operativo mediante cursos dictados por institutos técnicos "
         "registrados. Los gastos se sustentan en facturas emitidas a su nombre.",
         "¿Puede {consultante} deducir con el cien por ciento adicional los gastos de capacitación de su personal en el ejercicio {anio}?",
         "Artículo 10 de la Ley Orgánica de Régimen Tributario Interno; artículo 28 de su reglamento.",
         "Los gastos de capacitación del personal son deducibles con un cien por ciento adicional, siempre que no superen el "
         "uno por ciento del gasto de sueldos y salarios del año y se sustenten en comprobantes de venta válidos.",
         "ley-organica-de-regimen-tributario-interno", "10", {"codigo-tributario:5"},
         "La absolución se apoya en el numeral 9 del artículo 10.", "Base jurídica citada por la consultante."},
        {"Servicio de Rentas Internas", "Exención de dividendos distribuidos a personas naturales no residentes",
         "{consultante} distribuirá dividendos del ejercicio {anio} a un accionista persona natural con residencia fiscal "
         "en Colombia, que no tiene establecimiento permanente en el Ecuador.",
         "¿Están exentos del impuesto a la renta los dividendos que {consultante} distribuye a su accionista no residente?",
         "Artículo 9 de la Ley Orgánica de Régimen Tributario Interno; Convenio para evitar la doble imposición.",
         "Los dividendos distribuidos a personas naturales no residentes se encuentran exentos en los términos y con los "
         "límites del reglamento, siempre que se informe la composición societaria en el plazo previsto.",
         "ley-organica-de-regimen-tributario-interno", "9", {},
         "La absolución nombra el numeral 1 del artículo 9.", {}},
        {"Servicio de Rentas Internas", "Tarifa del impuesto a la renta con accionistas en paraísos fiscales",
         "{consultante} tiene como accionista a una sociedad constituida en una jurisdicción de menor imposición con una "
         "participación del treinta por ciento.",
         "¿Qué tarifa del impuesto a la renta debe aplicar {consultante} en el ejercicio {anio}?",
         "Artículo 37 de la Ley Orgánica de Régimen Tributario Interno y el artículo innumerado a continuación.",
         "La tarifa incrementada se aplica solo sobre la proporción de la base imponible que corresponda a la participación "
         "del accionista en la jurisdicción de menor imposición; sobre el resto rige la tarifa general del artículo 37.",
         "ley-organica-de-regimen-tributario-interno", "37", {"ley-organica-de-regimen-tributario-interno:(...)"},
         "La absolución nombra la tarifa general del artículo 37.", {}},
        {"Servicio de Rentas Internas", "Crédito tributario de IVA en exportación de servicios",
         "{consultante} presta servicios de desarrollo de software a clientes del exterior y adquiere localmente equipos y "
         "licencias gravados con IVA.",
         "¿Tiene {consultante} derecho a crédito tributario por el IVA pagado en sus adquisiciones del ejercicio {anio}?",
         "Artículo 66 de la Ley Orgánica de Régimen Tributario Interno.",
         "El exportador de servicios tiene derecho a crédito tributario por el IVA pagado en las adquisiciones que formen "
         "parte de su activo fijo o se utilicen en la prestación del servicio exportado, y puede solicitar su devolución.",
         "ley-organica-de-regimen-tributario-interno", "66", {},
         "La absolución nombra el artículo 66.", {}},
        {"Servicio de Rentas Internas", "Prescripción de la acción de cobro de un título de crédito",
         "{consultante} recibió en {anio} una notificación de cobro de un título de crédito por retenciones del ejercicio "
         "2014, que declaró oportunamente y no pagó por un error de su sistema contable.",
         "¿Prescribió la acción de cobro del título de crédito notificado a {consultante}?",
         "Artículos 55 y 56 del Código Tributario.",
         "La acción de cobro prescribe en cinco años desde que la obligación fue exigible; la prescripción se interrumpe con "
         "la notificación del título de crédito o con el reconocimiento expreso de la obligación.",
         "codigo-tributario", "55", {"codigo-tributario:94"},
         "La absolución nombra el artículo 55.", "Base jurídica citada por la consultante."},
        {"Servicio de Rentas Internas", "Caducidad de la facultad determinadora",
         "{consultante} presentó su declaración del impuesto a la renta y en {anio} fue notificada con una orden de "
         "determinación sobre ese ejercicio.",
         "¿Había caducado la facultad determinadora de la administración respecto de la declaración de {consultante}?",
         "Artículos 68 y 94 del Código Tributario.",
         "La facultad determinadora caduca en tres años contados desde la fecha de la declaración; el plazo se interrumpe con "
         "la notificación legal de la orden de determinación dentro de ese lapso.",
         "codigo-tributario", "94", {"codigo-tributario:68"},
         "La absolución nombra el numeral 1 del artículo 94.", {}},
        {"Servicio de Rentas Internas", "Porcentaje de retención en servicios de transporte de carga",
         "{consultante} contrata a transportistas personas naturales para llevar su mercadería entre Quito y Guayaquil.",
         "¿Qué porcentaje de retención en la fuente debe aplicar {consultante} a los pagos por transporte de carga en {anio}?",
         "Artículo 3 de la Resolución NAC-DGERCGC24-00000008.",
         "Los pagos por servicios de transporte de carga prestados por personas naturales están sujetos a la retención del "
         "uno por ciento, conforme al anexo de la resolución.",
         "resolucion-nac-dgercgc24-00000008", "3", {"resolucion-nac-dgercgc24-00000008:Anexo"},
         "La absolución nombra el artículo 3.", {}},
        {"Servicio de Rentas Internas", "Ingresos por servicios digitales prestados desde el exterior",
         "{consultante} contrata una plataforma extranjera de publicidad en línea que factura desde el exterior.",
         "¿Son de fuente ecuatoriana los pagos que {consultante} realiza a la plataforma digital extranjera en {anio}?",
         "Artículo 8 de la Ley Orgánica de Régimen Tributario Interno.",
         "Los ingresos por servicios digitales prestados a usuarios ubicados en el Ecuador son de fuente ecuatoriana; el "
         "pagador actúa como agente de percepción del IVA cuando el prestador no está registrado.",
         "ley-organica-de-regimen-tributario-interno", "8", {},
         "La absolución nombra el numeral 2 del artículo 8.", {}},
        {"Servicio Nacional de Aduana del Ecuador", "Principio de igualdad en el valor en aduana de repuestos",
         "{consultante} importa repuestos de maquinaria agrícola de un proveedor vinculado y declara el precio de factura.",
         "¿Puede la administración aduanera ajustar el valor declarado por {consultante} en sus importaciones de {anio}?",
         "Artículo 5 del Código Tributario.",
         "La administración solo puede ajustar el valor declarado cuando la vinculación influyó en el precio, con el "
         "procedimiento reglado y respetando el principio de igualdad.",
         "codigo-tributario", "5", {},
         "La absolución nombra el artículo 5.", {}},
    };
    return c;
}

} // namespace material_de_normativa
