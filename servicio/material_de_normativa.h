#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The written material the stand-in's legislation is made of: the norms with
// their publication and structure, the articles written out (the others are
// generated from their chapter's subject), the older wordings of some articles
// with the norms that reformed them, and the patterns of the tax consultations
// (what the Constitutional Court declared on a norm is the case law's, from its
// actions of unconstitutionality). Texts follow the legal-text
// conventions of the service: pipe tables under a bold caption, scanned
// passages between fences, quotes and source notes "_(...)_".
namespace material_de_normativa {

// Where a wording was published in the official gazette.
struct Publicacion
{
    QDate fecha;
    QString registro; // "449"
    QString edicion;  // "Suplemento", "Segundo Suplemento", empty for the ordinary one
    int pagina = 0;
};

// An older wording of an article, in force from its publication until the next one.
struct Anterior
{
    Publicacion publicacion;
    QString reformadaPor; // the norm that gave it; empty for the original text
    QString texto;        // empty: the service keeps no text of it
    bool deEscaneo = false;
};

// One unit of a norm: an article, a paragraph, a provision, an annex or a whole text.
struct Articulo
{
    QString numero;
    QString epigrafe;
    QString texto;    // today's wording
    QString unidad;   // "", "párrafo", "disposición", "anexo", "texto"
    QString etiqueta; // how it is cited when "Art. " and the number is not it
    QString reformadoPor; // the norm that gave today's wording; empty when original
    Publicacion reforma;  // when that norm was published
    QList<Anterior> anteriores; // oldest first
};

// A run of articles generated from its subject.
struct Capitulo
{
    int desde = 1, hasta = 1;
    QString titulo; // "De la jornada máxima de trabajo"
    QString tema;   // "la jornada de trabajo"
};

struct Norma
{
    QString slug, nombre, tipo, tipoCorto, materia;
    QString division; // "normas", "tratados", "resoluciones"
    QString entidad;  // who issued it
    bool troncal = false;
    Publicacion publicacion;
    QDate ultimaReforma; // invalid: never reformed
    QString vigencia;    // "vigente", "reformada", "derogada"
    QString vigenciaRotulo, estadoEs;
    QDate derogadaEl;    // invalid while it applies
    bool deEscaneo = false;
    QString origen;      // the source document's address
    int articulos = 0;   // numbered articles 1..articulos
    QList<Capitulo> capitulos;
    QList<Articulo> escritos;   // replace the generated ones of the same number
    QList<Articulo> delante;    // before article 1 (a preamble)
    QList<Articulo> despues;    // after the last article (provisions, annexes)
};

// The norms: core codes first, then the reforming laws, their provisions
// written from the wordings they gave.
const QList<Norma> &normas();

// A pattern of tax consultation: its question and answer for one article.
struct Consulta
{
    QString entidad;
    QString referencia;
    QString antecedentes, pregunta, baseJuridica, absolucion;
    QString norma, articulo; // the article the answer names
    QStringList otras;       // other cited articles, "slug:numero"
    QString nombradoEs, baseJuridicaEs;
};

const QList<Consulta> &consultas();

} // namespace material_de_normativa
