#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The written material the stand-in's case law is made of: subjects with their
// wording and category trees, courts and judges, parties, and for each kind of
// action a script of facts, arguments, evidence, reasoning and decisions. The
// cases themselves are generated from it (compendio_de_prueba).
//
// Texts may carry placeholders that the generator fills: {actor}, {demandado},
// {cargo}, {inicio}, {fin}, {sueldo}, {monto}, {anio}, {entidad}, and {del tribunal}:
// "de la Sala …", "del Tribunal …".
namespace material_del_compendio {

// The senses of a claim's outcome, worded as the service words them: the client
// reads these words back into outcome codes.
namespace sentido {
inline const QString acepta = QStringLiteral("Acepta la demanda");
inline const QString parcial = QStringLiteral("Acepta parcialmente la demanda");
inline const QString niega = QStringLiteral("Niega la demanda");
} // namespace sentido

// The Constitutional Court's decisions, in the words its rulings are recorded with.
namespace decisionDeLaCorte {
inline const QString acepta = QStringLiteral("Acepta la acción");
inline const QString parcial = QStringLiteral("Acepta parcialmente la acción");
inline const QString desestima = QStringLiteral("Desestima la acción");
inline const QString desistimiento = QStringLiteral("Acepta el desistimiento");
} // namespace decisionDeLaCorte

// A norm as the readings cite it; `slug` names it in the legislation.
struct NormaCitada
{
    QString cuerpo;   // "Código del Trabajo"
    QString slug;     // "codigo-del-trabajo"
    QString articulo; // "188"
};

struct Categoria
{
    QString valor, etiqueta, madre; // madre empty at the top level
};

struct Judicatura
{
    QString codigo;   // five digits, the first part of a case number
    QString nombre;
    QString corto;
    QString canton;
    QString cantonCodigo;
    QStringList jueces;
};

// One point of the reasoning: what it settles, the text, and the norm it rests on.
struct Punto
{
    QString objeto;
    QString texto;
    NormaCitada norma;
};

// How one kind of action goes: everything a ruling on it says.
struct Guion
{
    QString tipoAccion;
    QString categoria; // a leaf of the subject's tree
    QString objeto;
    QString antecedentes;
    QStringList argumentosActor, argumentosDemandado;
    QList<NormaCitada> normasActor, normasDemandado;
    QStringList pruebasActor, pruebasDemandado;
    QString criterios;
    QList<Punto> fundamento;
    QString criterioClave;
    NormaCitada normaDecisiva;
    QStringList jurisprudencia;
    // The first-instance decision when the claim is upheld, partly upheld, denied.
    QString acepta, parcial, niega;
    QStringList cargos;      // what the claimant did, for labour cases
    QStringList actosImpugnados; // the acts impugned; in labour law, what is claimed ("Lo reclamado")
    QStringList impuestos;   // tax cases
    bool conCuantia = true;
    bool enTramite = false;  // none of its cases has a ruling yet
    // The parties' roles as the court portal names them in a court file, where the
    // subject's kinds of litigant say nothing of the role (civil and family law).
    QString rolActor, rolDemandado;
};

// The words of one subject, its courts and its scripts.
struct Materia
{
    QString codigo, nombre;
    // The labels the service sends for the subject (Eje1, Decision, ParteActora...).
    QList<std::pair<QString, QString>> rotulos;
    QStringList oculta;
    // Result codes with their sense and label, in the order the service lists them.
    struct Resultado
    {
        QString codigo, sentido, etiqueta;
    };
    QList<Resultado> resultados;
    // The code of the outcome with this sense; empty when the subject has none.
    QString codigoDelSentido(const QString &sentido) const;
    // The outcome of a code; none for a code the subject does not use.
    const Resultado *resultado(const QString &codigo) const;
    bool esDeFamilia() const { return codigo == u"14"; }
    QList<Categoria> categorias;
    // A category and the ones above it, from it up.
    QStringList conMadres(const QString &categoria) const;
    QList<Judicatura> primeraInstancia;
    QList<Judicatura> apelacion; // empty: a single instance before cassation
    Judicatura casacion;
    QList<Guion> guiones;
    int cuantasCausas = 0;
    bool demandadoEsEntidad = false; // a public body answers the claim
    QString tipoLitiganteActor, tipoLitiganteDemandado;
};

const QList<Materia> &materias();

// People, companies and public bodies that appear as parties.
const QStringList &nombres();
const QStringList &apellidos();
const QStringList &empresas();
const QStringList &entidades();
const QStringList &abogados();

// The Constitutional Court, which hears extraordinary protection actions of any subject,
// and the script of such an action against a final ruling.
const Judicatura &corteConstitucional();
const Guion &accionExtraordinaria();

// An action of unconstitutionality the Constitutional Court decided on a norm or one of
// its articles: what it declared, which the legislation shows as the Court's finding on
// that norm, and the script of its ruling.
struct ControlDeLaNorma
{
    NormaCitada norma; // `articulo` empty: the whole norm
    QString declara;   // "inconstitucionalidad", "condicionada", "constitucional", "interpretacion"
    QString rotulo;    // "Inconstitucionalidad parcial"
    QString es;        // what the Court declared, in a sentence
    QString accionante;
    QDate presentada, resuelta;
    bool conFicha = true; // false: the legislation names the ruling's document alone, not its case
    bool revisada = true; // false: the service's team has not reviewed its case yet
    Guion guion;
};

const QList<ControlDeLaNorma> &controlesDeNormas();

// The norms the readings cite, so the legislation's demo data can hold them; an entry
// without an article names a whole norm.
QList<NormaCitada> normasCitadas();

} // namespace material_del_compendio
