#pragma once

#include "servicio/material_del_compendio.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The stand-in's case law: a few hundred cases across the subjects of the
// material, generated from it the same way every run, with their rulings round
// by round (first instance, appeal, cassation, the Constitutional Court), their
// parties and readings. Built once per process; nothing here changes after.
namespace compendio_de_prueba {

using material_del_compendio::ControlDeLaNorma;
using material_del_compendio::Guion;
using material_del_compendio::Judicatura;
using material_del_compendio::Materia;

struct Parte
{
    QString nombres;
    bool esActor = false;
    std::optional<bool> esRecurrente;
    QString tipoLitigante;
    QString representadoPor;
    QString enCalidadDe;
    QString origen;
    QString rol; // the party's role as the court portal names it in the court file
};

struct Causal
{
    QString causal, veredicto, razon, rotulo, titulo, veredictoRotulo;
};

struct Resolucion
{
    qint64 id = 0;
    QString etapa; // "instancia", "apelación", "casación", "constitucional"
    QDate fecha;
    int vuelta = 1;
    const Judicatura *tribunal = nullptr;
    QString ponente;
    QStringList jueces;
    QString secretaria;
    QString juezSustanciador;
    QString tipo;      // "Sentencia", "Auto de inadmisión"
    // The outcome: the subject's result code; a constitutional decision in its words.
    QString codigo;
    QString decision;
    QString recurrente; // who appealed, as a word; empty for first instance
    QList<Parte> partes;
    bool escaneo = false;
    std::optional<QDate> casadaEl; // a cassation annulled it on that date
    bool declaraNulidad = false;
    QStringList causalesInvocadas;
    QList<Causal> causales;
    QStringList sinContenido; // keys of the reading with nothing found
    std::optional<QString> votoSeparado; // the judge who wrote one
    QString textoNormalizado; // for the search
};

struct Movimiento
{
    qint64 id = 0;
    QDate fecha;
    QString tipo, detalle;
    bool tieneDocumento = false;
};

struct Causa
{
    QString numero;
    const Materia *materia = nullptr;
    const Guion *guion = nullptr;
    const Judicatura *primera = nullptr;
    int provincia = 0; // index of the first-instance court, and of its appeal court
    QString actor, demandado;
    QString entidad; // the public body involved, if any
    QString cargo;
    QDate inicio, fin; // the dates the facts tell
    int sueldo = 0;
    double monto = 0; // the amount in dispute; 0 when the subject has none
    QDate ingreso;
    QList<Resolucion> resoluciones;
    QList<Movimiento> movimientos; // the court file, for a case without rulings
    QList<Parte> partes;           // the parties as the court file lists them
    bool revisada = true; // unreviewed cases the service leaves out unless asked
    bool archivada = false;
    bool sinResoluciones = false;
    QString origen; // the ordinary case an extraordinary protection action comes from
    QString tribunalImpugnado; // the court whose ruling that action impugns
    QString resultadoDeLaDemanda, resultadoDeLaApelacion, resultadoDelRecurso, estadoDeCasacion;
    QString textoNormalizado; // number, parties, action, for the search

    QDate fechaUltima() const;
    // The year of the case, the one its number writes: when it was filed.
    int anio() const { return ingreso.year(); }
    // Categories of the case: its leaf and the leaf's ancestors.
    QStringList categoriasConMadres() const;
    const Resolucion *ultimaResolucion() const;
    // The courts the case went through: the one it was filed in, then each other one
    // that ruled on it.
    QList<const Judicatura *> tribunales() const;
    // Whether its last round could go up to cassation: the subject has cassation and the
    // round has a ruling to take there, an appeal's where the subject has appeals.
    bool puedeSubirACasacion() const;
    // Whether its last round went up: a ruling of cassation is in it.
    bool subioACasacion() const;
    // The case a constitutional ruling of this case came from: the ordinary case an
    // extraordinary action impugns, else this case itself.
    QString juicioDeOrigen() const { return origen.isEmpty() ? numero : origen; }
};

class CompendioDePrueba
{
public:
    static const CompendioDePrueba &unico();

    const QList<Causa> &causas() const { return causas_; }
    // The case of a number as the service takes it: as it writes it, by its digits alone
    // (as the client writes a cited case) or a Court's with its first part zero-padded.
    const Causa *causa(const QString &numero) const;
    // The ruling with this id and its case; none when there is none.
    std::optional<std::pair<const Causa *, const Resolucion *>> resolucion(qint64 id) const;
    const Materia *materia(const QString &codigo) const;

    // Lower case and without accents, as the search compares texts.
    static QString normalizado(const QString &texto);
    // A template of the material with the case's facts put in.
    static QString rellenar(const QString &plantilla, const Causa &causa);
    // "3 de marzo de 2015"; "12.345,00".
    static QString fechaEnLetras(const QDate &fecha);
    static QString dinero(double valor);

private:
    CompendioDePrueba();
    static QString clave(const QString &numero);

    QList<Causa> causas_;
    QHash<QString, qsizetype> porNumero_;
    QHash<qint64, std::pair<qsizetype, qsizetype>> porResolucion_;
};

} // namespace compendio_de_prueba
