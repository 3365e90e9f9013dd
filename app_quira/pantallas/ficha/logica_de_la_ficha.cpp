/*
 * Turns a case (Causa) and its rulings (Resolucion) into the plain values the case screen shows,
 * with no widgets involved: labelled data rows, which rulings start open, the wording and colours
 * of ruling cards, the stage axes, and the grouping of reasoning points and separate votes. The
 * functions keep no state of their own and read only their arguments and the formato and resultado
 * helpers. The row builders share otrosJueces, unidos and cuantiaDe, and filasClave takes its
 * amount from the case's first-instance ruling. Colours come back as pointers to members of
 * Colores so that the caller resolves them against whichever theme is current.
 */
#include "app_quira/pantallas/ficha/logica_de_la_ficha.h"

#include "app_quira/formato/formato.h"
#include "app_quira/piezas/resultado.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ficha {

namespace {

// Splits a name into words after its accents are stripped; SkipEmptyParts means leading, trailing
// or repeated blanks never yield an empty word. The regex is static, so it is built only once.
QStringList palabras(const QString &nombre)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return formato::sinTildes(nombre).split(blancos, Qt::SkipEmptyParts);
}

// An empty list gives no value rather than an empty string, so the row it feeds is absent. For
// example, {"A", "B"} gives "A · B".
std::optional<QString> unidos(const QStringList &textos, const QString &separador = QStringLiteral(" · "))
{
    if (textos.isEmpty())
        return std::nullopt;
    return textos.join(separador);
}

// Keeps every judge except the reporting judge, compared as exact strings, so a differently
// spelled ponente stays in the list. With no ponente, all judges are returned.
QStringList otrosJueces(const Resolucion &r)
{
    QStringList otros;
    for (const QString &juez : r.jueces())
        if (!r.ponente() || juez != *r.ponente())
            otros.append(juez);
    return otros;
}

// Prefers the numeric amount formatted as money and falls back to the amount's raw text; with
// neither, there is no value.
std::optional<QString> cuantiaDe(const Resolucion &r)
{
    if (r.cuantiaValor())
        return formato::dinero(*r.cuantiaValor());
    return r.cuantia();
}

// Applies formato::enNombre only when a text is present and passes the absence through.
std::optional<QString> enNombre(const std::optional<QString> &t)
{
    return t ? std::optional(formato::enNombre(*t)) : std::nullopt;
}

} // namespace

// Either name missing gives false, and so does a shorter name with no words, so a blank name never
// matches. Example: "Ana Lopez" against "Ana Maria Lopez" makes the two-word list the short one,
// and both of its words appear in the long one, so the result is true. With equal word counts, pa
// counts as the short list.
bool esLaMismaPersona(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a || !b)
        return false;
    const QStringList pa = palabras(*a);
    const QStringList pb = palabras(*b);
    const QStringList &corta = pb.size() < pa.size() ? pb : pa;
    const QStringList &larga = pb.size() < pa.size() ? pa : pb;
    if (corta.isEmpty())
        return false;
    return std::all_of(corta.cbegin(), corta.cend(), [&](const QString &p) { return larga.contains(p); });
}

QList<FilaDeDato> filasDeLaResolucion(const Resolucion &r)
{
    // With no institution, the entity stands in for it. The canton is appended only when a real
    // institution exists.
    std::optional<QString> institucion = r.institucion() ? r.institucion() : r.entidad();
    // Both canton fields without an institution read as without canton: the entity.
    if (r.institucionCanton() && r.institucionCantonNombre() && r.institucion())
        institucion = *r.institucion() + QStringLiteral(" de ") + formato::enNombre(*r.institucionCantonNombre());
    // Joining an empty tax list gives an empty string rather than no value, so the optional is
    // always set here and the check below is safe; it then falls back to the single impuesto
    // field.
    std::optional<QString> impuesto = r.impuestos().join(QStringLiteral(" · "));
    if (impuesto->isEmpty())
        impuesto = r.impuesto();
    const Rotulos &rotulos = r.rotulos();

    // "Sala" shows only when the detailed tribunal differs from the tribunal. "Juez sustanciador"
    // is hidden when esLaMismaPersona matches it to the ponente. The amount row's label comes from
    // the subject's rotulos, which can also hide it.
    QList<FilaDeDato> filas {
        {QStringLiteral("Sala"), r.tribunalDetalle() != r.tribunal() ? r.tribunalDetalle() : std::nullopt},
        {QStringLiteral("Ponente"), r.ponente()},
        {QStringLiteral("Otros jueces"), unidos(otrosJueces(r))},
        {QStringLiteral("Secretaria"), r.secretaria()},
        {QStringLiteral("Juez sustanciador"),
         esLaMismaPersona(r.ponente(), r.juezSustanciador()) ? std::nullopt : r.juezSustanciador()},
        {QStringLiteral("Acción"), r.accion() ? std::optional(formato::enFrase(*r.accion())) : std::nullopt},
        {QStringLiteral("Impuesto"), impuesto},
        {QStringLiteral("Materia"), r.materia()},
        {QStringLiteral("Institución"), institucion},
        {QStringLiteral("Territorio"), enNombre(r.territorioNombre())},
        {rotulos.cuantia(), rotulos.oculta(QStringLiteral("cuantia")) ? std::nullopt : cuantiaDe(r)},
        {QStringLiteral("Juicio de origen"), r.juicioDeOrigen() ? r.juicioDeOrigen()->comoSeLee() : std::nullopt},
        {QStringLiteral("Año de la causa"), r.anio() ? std::optional(QString::number(*r.anio())) : std::nullopt},
    };
    // Drops rows whose value is absent or empty, so only filled rows reach the card.
    filas.removeIf([](const FilaDeDato &f) { return !f.conValor(); });
    return filas;
}

// Unlike filasDeLaResolucion, these rows are not filtered, so all four come back even without a
// value.
QList<FilaDeDato> filasDeLaCasacion(const Resolucion &r)
{
    return {
        {QStringLiteral("Ponente"), r.ponente()},
        {QStringLiteral("Otros jueces"), unidos(otrosJueces(r))},
        {QStringLiteral("Secretaria"), r.secretaria()},
        {QStringLiteral("Fecha de emisión"), r.fecha() ? std::optional(formato::fecha(r.fecha())) : std::nullopt},
    };
}

// The subject's labels may give a wording for the raw appellant value. Without one, the raw value
// is trimmed and capitalised.
QList<FilaDeDato> filasDelRecurso(const Resolucion &r)
{
    std::optional<QString> recurrente;
    if (r.recurrente()) {
        recurrente = r.rotulos().recurrente(r.recurrente());
        if (!recurrente)
            recurrente = formato::conMayuscula(r.recurrente()->trimmed());
    }
    return {
        {QStringLiteral("Recurrente"), recurrente},
        {QStringLiteral("Causales invocadas"), unidos(r.causalesInvocadas())},
    };
}

// The amount of the ruling that laDeInstancia returns, formatted as cuantiaDe does; no such ruling
// gives no value.
std::optional<QString> cuantiaDeLaCausa(const Causa &c)
{
    const std::optional<Resolucion> r = c.laDeInstancia();
    return r ? cuantiaDe(*r) : std::nullopt;
}

// The tribunal prefers its short name. The amount row is added only when the case is not
// court-only and the labels do not hide "cuantia", the same test cabeceraDeLaCausa uses for its
// tile.
QList<FilaDeDato> filasClave(const Causa &c)
{
    QList<FilaDeDato> filas {
        {QStringLiteral("Tribunal"), c.tribunalCorto() ? c.tribunalCorto() : c.tribunal()},
        {QStringLiteral("Primera resolución"),
         c.fechaPrimera() ? std::optional(formato::fecha(c.fechaPrimera())) : std::nullopt},
    };
    if (!c.soloDeLaCorte() && !c.rotulos().oculta(QStringLiteral("cuantia")))
        filas.append({c.rotulos().cuantia(), cuantiaDeLaCausa(c)});
    return filas;
}

// Example: when the current round holds a cassation and an instance ruling, the cassation maps to
// true and the instance ruling to false. Rulings of earlier rounds are always false. When the
// current round has neither a cassation nor an appeal, all of its rulings are open. hayApelacion
// is only worked out when there is no cassation.
QHash<qint64, bool> primerasAbiertas(const Causa &c)
{
    const QList<Resolucion> actuales = c.deLaVueltaActual();
    const bool hayCasacion = std::any_of(actuales.cbegin(), actuales.cend(), [](const Resolucion &r) { return r.esCasacion(); });
    const bool hayApelacion =
        !hayCasacion && std::any_of(actuales.cbegin(), actuales.cend(), [](const Resolucion &r) { return r.esApelacion(); });
    const qint64 actual = c.ultimaVuelta();
    QHash<qint64, bool> abiertas;
    for (const Resolucion &r : c.resoluciones()) {
        bool abierta = false;
        if (r.vuelta() == actual)
            abierta = hayCasacion ? r.esCasacion() : hayApelacion ? r.esApelacion() : true;
        // Two rulings of one id share the entry: the later one of the list decides,
        // as a map built in list order would.
        abiertas.insert(r.idActuacion(), abierta);
    }
    return abiertas;
}

// Round 2 with a date gives "Vuelta 2 · tras la casación del " plus the formatted date,
// upper-cased as a whole; with no date, the result is just "VUELTA 2".
QString textoDeLaVuelta(qint64 vuelta, const std::optional<QDateTime> &fecha)
{
    QString t = QStringLiteral("Vuelta %1").arg(vuelta);
    if (fecha)
        t += QStringLiteral(" · tras la casación del ") + formato::fecha(fecha);
    return t.toUpper();
}

// The checks run in order, cassation before appeal before constitutional, so a ruling flagged as
// more than one takes the first; anything else reads as instance.
QString fraseDeEtapa(const Resolucion &r)
{
    if (r.esCasacion())
        return QStringLiteral("de casación");
    if (r.esApelacion())
        return QStringLiteral("de apelación");
    if (r.esConstitucional())
        return QStringLiteral("de la Corte Constitucional");
    return QStringLiteral("de instancia");
}

QString tituloDelAcordeon(const Resolucion &r)
{
    if (r.esConstitucional())
        return QStringLiteral("Resolución de la Corte Constitucional");
    return QStringLiteral("Sentencia ") + fraseDeEtapa(r);
}

// A cassation uses the detailed tribunal, then the tribunal, then empty. An appeal falls back to
// "Corte Provincial". A constitutional ruling uses its non-empty tipo before the tribunal.
QString tribunalDelAcordeon(const Resolucion &r)
{
    if (r.esCasacion())
        return r.tribunalDetalle().value_or(r.tribunal().value_or(QString()));
    if (r.esApelacion())
        return r.tribunalDetalle().value_or(QStringLiteral("Corte Provincial"));
    if (r.esConstitucional())
        return r.tipo() && !r.tipo()->isEmpty() ? *r.tipo() : r.tribunal().value_or(QString());
    return r.tribunal().value_or(QString());
}

// Empty parts, such as a missing tribunal or a date that formats to nothing, are removed so the
// join never doubles its separator.
QString lineaDelAcordeon(const Resolucion &r)
{
    QStringList partes {tribunalDelAcordeon(r), formato::fecha(r.fecha())};
    if (r.ponente())
        partes.append(QStringLiteral("Ponente: ") + *r.ponente());
    partes.removeAll(QString());
    return partes.join(QStringLiteral(" · "));
}

// When the CasadaPor carries its own text, that text is used verbatim. Otherwise the note is built
// from its date, and an absent nulidad flag counts as false.
std::optional<QString> notaDeCasacion(const Resolucion &r)
{
    if (!r.casadaPor())
        return std::nullopt;
    const CasadaPor &c = *r.casadaPor();
    if (c.es())
        return c.es();
    QString t = QStringLiteral("Casada en casación el ") + formato::fecha(c.fecha());
    if (c.declaraNulidad().value_or(false))
        t += QStringLiteral(" · declaró la nulidad");
    return t;
}

// Matches stage names exactly; any other name, including an empty one, takes the accent colour.
QColor colorDeEtapa(const QString &etapa, const Colores &colores)
{
    if (etapa == u"casación")
        return colores.violeta;
    if (etapa == u"apelación")
        return colores.naranja;
    if (etapa == u"constitucional")
        return colores.azul;
    return colores.acento;
}

// Cassation and the default return fixed brand colours, and only an appeal follows the theme; the
// Acordeon constructor makes the same choice for its border.
QColor bordeAbierto(const Resolucion &r, const Colores &colores)
{
    if (r.esCasacion())
        return violetaDeMarca;
    if (r.esApelacion())
        return colores.naranja;
    return magentaDeMarca;
}

// A constitutional ruling is not told apart here and reads "de instancia", unlike fraseDeEtapa.
QString tituloDelPdf(const Resolucion &r)
{
    const QString de = r.esCasacion() ? QStringLiteral("de casación")
                       : r.esApelacion() ? QStringLiteral("de apelación")
                                         : QStringLiteral("de instancia");
    return QStringLiteral("Sentencia oficial ") + de;
}

// With no recorded outcome, the decision shows a dash. A label that the rotulos do not supply
// becomes an empty string before it is capitalised.
QString textoDeLaDecision(const Causa &c)
{
    if (!c.resultadoDeLaDemanda())
        return QStringLiteral("—");
    return formato::conMayuscula(c.rotulos().resultado(c.resultadoDeLaDemanda()).value_or(QString()));
}

// The later checks dereference resultado, so noConsta must run first. An outcome that starts with
// "niega", in any case, is red.
QColor Colores::*colorDeLaDecision(const std::optional<QString> &resultado)
{
    // As the pills read outcomes: nothing recorded is faint, no ruling on the merits
    // is neutral; only an upheld claim is green.
    if (resultado::noConsta(resultado))
        return &Colores::textoTenue;
    if (resultado::esSinFondo(*resultado))
        return &Colores::textoCuerpo;
    if (resultado->toLower().startsWith(u"niega"))
        return &Colores::rojo;
    return &Colores::verde;
}

// Loops over pointers to the three optional fields so one test covers them all. Example: materia
// "Tributario", no entity, action "Recurso" gives "TRIBUTARIO · RECURSO".
QString entidadDeLasMarcas(const Causa &c)
{
    QStringList partes;
    for (const auto *t : {&c.materia(), &c.entidad(), &c.tipoAccion()})
        if (*t && !(*t)->isEmpty())
            partes.append(**t);
    return partes.join(QStringLiteral(" · ")).toUpper();
}

// Marks exist when the entity tag, any category or the archived flag would show.
bool hayMarcas(const Causa &c)
{
    return !entidadDeLasMarcas(c).isEmpty() || !c.categorias().isEmpty() || c.archivada();
}

// The first axis is always present. The appeal axis appears only when appeal rulings exist, and
// that moves the cassation axis from "Eje 2" to "Eje 3".
QList<Eje> ejesDe(const Causa &c)
{
    const Rotulos &rotulos = c.rotulos();
    QList<Eje> ejes;
    ejes.append({.etiqueta = rotulos.eje1(),
                 .estado = c.deInstancia().isEmpty() ? QStringLiteral("Sin sentencia de instancia")
                                                     : QStringLiteral("Resuelta en instancia"),
                 .resultado = c.resultadoDeLaDemanda(),
                 .rotulo = rotulos.resultado(c.resultadoDeLaDemanda())});
    const bool conApelacion = !c.deApelacion().isEmpty();
    if (conApelacion)
        ejes.append({.etiqueta = QStringLiteral("Eje 2 · la apelación"),
                     .estado = QStringLiteral("Resuelta en la Corte Provincial"),
                     .resultado = c.resultadoDeLaApelacion(),
                     .rotulo = rotulos.resultado(c.resultadoDeLaApelacion()),
                     .apelacion = true});
    Eje casacion {.etiqueta = conApelacion ? QStringLiteral("Eje 3 · la casación") : QStringLiteral("Eje 2 · el recurso"),
                  .casacion = true};
    // A resolved cassation shows its outcome as a pill.
    if (!c.deCasacion().isEmpty()) {
        casacion.estado = QStringLiteral("Resuelto en la CNJ");
        casacion.resultado = c.resultadoDelRecurso();
    } else {
        // Otherwise the state is looked up by estadoDeCasacion. Keys with bubble text switch the
        // badge to a bubble and put that text in resultado; "no admitido" and "resuelta" keep the
        // pill with no result. An unknown key leaves the state empty.
        struct Estado { const char16_t *clave, *estado, *burbuja; };
        static const Estado estados[] = {
            {u"en plazo", u"En plazo de casación", u"En plazo de casación"},
            {u"sin recurso", u"Sin recurso de casación", u"No subió a casación"},
            {u"pendiente", u"En la Corte Nacional", u"Casación pendiente"},
            {u"no admitido", u"Recurso no admitido", nullptr},
            {u"resuelta", u"Resuelto en la CNJ", nullptr},
        };
        for (const Estado &e : estados)
            if (c.estadoDeCasacion() == QString::fromUtf16(e.clave)) {
                casacion.estado = QString::fromUtf16(e.estado);
                if (e.burbuja) {
                    casacion.insignia = Eje::Insignia::burbuja;
                    casacion.resultado = QString::fromUtf16(e.burbuja);
                }
            }
    }
    ejes.append(casacion);
    return ejes;
}

// Groups consecutive points that share a non-empty trimmed location. Example: locations A, A,
// none, B give {0,1} titled A, then {2}, then {3}. A point with no location resets ultima, so A,
// none, A gives three groups. The title is set only when a second point joins, which leaves
// single-point groups untitled.
QList<Apartado> porApartado(const QList<Fundamento> &fundamento)
{
    QList<Apartado> grupos;
    std::optional<QString> ultima; // the location of the last group opened
    for (qsizetype i = 0; i < fundamento.size(); ++i) {
        std::optional<QString> donde = fundamento[i].ubicacion() ? std::optional(fundamento[i].ubicacion()->trimmed())
                                                                  : std::nullopt;
        if (donde && donde->isEmpty())
            donde.reset();
        if (donde && !grupos.isEmpty() && donde == ultima) {
            grupos.last().puntos.append(i);
            grupos.last().titulo = donde;
            continue;
        }
        grupos.append({{i}, std::nullopt});
        ultima = donde;
    }
    return grupos;
}

// Turns a zero-based index into a one-based number padded to two digits: 0 gives "01" and 11 gives
// "12"; 99 and above come out wider.
QString numeroDelPunto(qsizetype indice)
{
    return QStringLiteral("%1").arg(indice + 1, 2, 10, QLatin1Char('0'));
}

// Kinds come in a fixed order, salvado before concurrente, and kinds with no votes are left out.
// The title is singular when every vote shares one vote number, even if several judges signed it.
QList<VotosDeUnTipo> votosSeparados(const std::optional<Lectura> &lectura)
{
    QList<VotosDeUnTipo> r;
    if (!lectura)
        return r;
    struct Tipo { QString clave, uno, varios; };
    const Tipo tipos[] = {
        {QStringLiteral("salvado"), QStringLiteral("Voto salvado"), QStringLiteral("Votos salvados")},
        {QStringLiteral("concurrente"), QStringLiteral("Voto concurrente"), QStringLiteral("Votos concurrentes")},
    };
    for (const Tipo &t : tipos) {
        QList<VotoSeparado> votos;
        for (const VotoSeparado &v : lectura->votosSeparados())
            if (v.tipo() == t.clave)
                votos.append(v);
        if (votos.isEmpty())
            continue;
        const bool uno = std::all_of(votos.cbegin(), votos.cend(),
                                     [&](const VotoSeparado &v) { return v.voto() == votos.first().voto(); });
        r.append({uno ? t.uno : t.varios, votos});
    }
    return r;
}

// Groups take vote numbers in order of first appearance, and a group's literal comes from the
// first vote with that number. A vote with no judge still opens its group but adds no name.
QList<GrupoDeVotos> gruposDeVotos(const QList<VotoSeparado> &votos)
{
    QList<qint64> numeros;
    QList<GrupoDeVotos> grupos;
    for (const VotoSeparado &v : votos) {
        qsizetype i = numeros.indexOf(v.voto());
        if (i < 0) {
            numeros.append(v.voto());
            const QString literal = v.literal().value_or(QString()).trimmed();
            grupos.append({{}, literal.isEmpty() ? std::nullopt : std::optional(literal)});
            i = grupos.size() - 1;
        }
        if (v.juez())
            grupos[i].jueces.append(*v.juez());
    }
    return grupos;
}

// Keeps first-appearance order and compares after trimming, so "x" and " x " count once.
QStringList literalesDe(const QList<VotoSeparado> &votos)
{
    QStringList r;
    for (const VotoSeparado &v : votos) {
        const QString l = v.literal().value_or(QString()).trimmed();
        if (!l.isEmpty() && !r.contains(l))
            r.append(l);
    }
    return r;
}

// An empty list gives an empty string through value(0). ["Ana", "Luis", "Eva"] becomes "Ana, Luis"
// plus " y Eva".
QString enLista(const QStringList &nombres)
{
    if (nombres.size() < 2)
        return nombres.value(0);
    return nombres.first(nombres.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + nombres.last();
}

// Both the article and the body are needed for the fallback; with only one of them, there is no
// label.
std::optional<QString> etiquetaDeLaNorma(const Norma &n)
{
    if (!n.etiqueta().isEmpty())
        return n.etiqueta();
    if (n.articulo() && n.cuerpo())
        return QStringLiteral("art. ") + *n.articulo() + QStringLiteral(" · ") + *n.cuerpo();
    return std::nullopt;
}

// With no known side, the pair is the subject's party labels, the plaintiff's first. true gives
// (Recurrente, Contraparte) and false swaps them.
std::pair<QString, QString> ladosDeLaCasacion(const Resolucion &r)
{
    const std::optional<bool> lado = r.ladoQueRecurrio();
    if (!lado)
        return {r.rotulos().parteActora(), r.rotulos().parteDemandada()};
    const QString recurrente = QStringLiteral("Recurrente");
    const QString contraparte = QStringLiteral("Contraparte");
    return *lado ? std::pair(recurrente, contraparte) : std::pair(contraparte, recurrente);
}

// Compared in lower case. "acogida" is filled green and "rechazada" filled red; anything else is
// outlined in the muted colour, and "no analizada" is also dimmed to 0.85.
AspectoDelVeredicto aspectoDelVeredicto(const std::optional<QString> &veredicto)
{
    const QString v = veredicto.value_or(QString()).toLower();
    if (v == u"acogida")
        return {&Colores::verde, true, 1};
    if (v == u"rechazada")
        return {&Colores::rojo, true, 1};
    return {&Colores::textoApagado, false, v == u"no analizada" ? 0.85 : 1};
}

} // namespace ficha
