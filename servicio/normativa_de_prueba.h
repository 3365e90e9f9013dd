#pragma once

#include "servicio/material_de_normativa.h"
#include "servicio/material_del_compendio.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The stand-in's legislation: every norm of the material with all its
// articles, the written ones as written and the rest generated from their
// chapter, each article with its wordings over time; and the tax
// consultations. Built once per process, the same every run.
namespace normativa_de_prueba {

using material_del_compendio::ControlDeLaNorma;
using material_de_normativa::Publicacion;

// One wording of an article, in force from `desde` to `hasta` (none: still in force).
struct Redaccion
{
    qint64 id = 0;
    QDate desde, hasta;
    QString reformadaPor; // the norm that gave it; empty for the original
    Publicacion publicacion;
    QString texto;        // empty when the service keeps no text of it
    bool deEscaneo = false;
};

struct Norma;

struct Articulo
{
    qint64 id = 0;
    const Norma *norma = nullptr;
    int posicion = 0; // in the norm's order, from 0
    QString numero, epigrafe, etiqueta, unidad;
    QList<Redaccion> redacciones; // oldest first
    QList<const ControlDeLaNorma *> declaraciones; // what the Constitutional Court declared on it
    QString normalizado; // epigraph and today's text, for the search

    const Redaccion &deHoy() const { return redacciones.last(); }
    // The wording in force on that day; none before the first one or after the last ended.
    const Redaccion *vigenteEl(const QDate &dia) const;
    // "Art. 188", or its own label.
    QString comoSeCita() const;
};

struct Norma
{
    const material_de_normativa::Norma *m = nullptr;
    int indice = 0;
    QList<Articulo> articulos; // in the norm's order: preamble, numbered, provisions
    QList<const ControlDeLaNorma *> sobreLaNorma; // what the Constitutional Court declared on the whole norm
    QString normalizado;       // name and short name, for the search
    QMultiHash<QString, int> porNumero; // normalized number to positions
};

// One tax consultation, made from a pattern of the material.
struct Consulta
{
    qint64 id = 0;
    const material_de_normativa::Consulta *patron = nullptr;
    QString oficio;
    QDate fecha;
    QString consultante;
    QString antecedentes, pregunta, absolucion;
    // The cited articles, the named one first: norm identifier and number.
    QList<std::pair<QString, QString>> citadas;
    QString normalizado;
};

class NormativaDePrueba
{
public:
    static const NormativaDePrueba &unica();

    const QList<Norma> &normas() const { return normas_; }
    const Norma *norma(const QString &slug) const;
    const Articulo *articulo(qint64 id) const;
    // The articles of a norm with that number, in order (several share "(...)").
    QList<const Articulo *> articulos(const Norma &norma, const QString &numero) const;
    // A wording by its id, with its article.
    std::optional<std::pair<const Articulo *, const Redaccion *>> redaccion(qint64 id) const;
    const QList<Consulta> &consultas() const { return consultas_; } // newest first
    const Consulta *consulta(qint64 id) const;

private:
    NormativaDePrueba();

    QList<Norma> normas_;
    QHash<QString, int> porSlug_;
    QHash<qint64, std::pair<int, int>> porId_;
    QHash<qint64, std::pair<int, int>> porRedaccion_; // to the article; the wording is found in it
    QList<Consulta> consultas_;
};

} // namespace normativa_de_prueba
