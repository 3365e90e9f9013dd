#pragma once

#include "app_quira/proxy/compendio/rotulos.h"
#include "app_services/common/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One figure: a share of a base, what it counts and whether it applies.
class JurimetriaCifra
{
public:
    JurimetriaCifra() = default; // the empty figure: no share, nothing counted, applies
    static JurimetriaCifra fromJson(const Json &j);
    // The figure under the key; the empty figure when it is absent or not an object.
    static JurimetriaCifra de(const Json &j, QStringView clave);

    const std::optional<double> &porciento() const { return porciento_; }
    // The count the share is of.
    const std::optional<qint64> &cuantas() const { return cuantas_; }
    // The base the share is taken on, and what it is.
    qint64 base() const { return base_; }
    const std::optional<QString> &baseEs() const { return baseEs_; }
    qint64 total() const { return total_; }
    // "causas" for cases; otherwise rulings.
    const QString &unidad() const { return unidad_; }
    bool aplica() const { return aplica_; }
    const std::optional<QString> &porQueNoHayPorciento() const { return porQueNoHayPorciento_; }
    // The result codes the figure counts.
    const QStringList &codigos() const { return codigos_; }

private:
    std::optional<double> porciento_;
    std::optional<qint64> cuantas_;
    qint64 base_ = 0;
    std::optional<QString> baseEs_;
    qint64 total_ = 0;
    QString unidad_;
    bool aplica_ = true;
    std::optional<QString> porQueNoHayPorciento_;
    QStringList codigos_;
};

// One year of the trend.
class JurimetriaAnio
{
public:
    static JurimetriaAnio fromJson(const Json &j);

    // None when the year has no such figure (not the empty figure).
    const std::optional<JurimetriaCifra> &aceptadas() const { return aceptadas_; }
    qint64 anio() const { return anio_; }
    const JurimetriaCifra &favorables() const { return favorables_; }
    const JurimetriaCifra &subenACasacion() const { return subenACasacion_; }

private:
    std::optional<JurimetriaCifra> aceptadas_;
    qint64 anio_ = 0;
    JurimetriaCifra favorables_, subenACasacion_;
};

// One counted group: a category, a branch of law or a result.
class JurimetriaGrupo
{
public:
    static JurimetriaGrupo fromJson(const Json &j);

    const std::optional<QString> &codigo() const { return codigo_; }
    // The outcome's direction.
    const std::optional<QString> &sentido() const { return sentido_; }
    const QString &etiqueta() const { return etiqueta_; }
    // What goes back as a filter.
    const std::optional<QString> &valor() const { return valor_; }
    // The parent category's code.
    const std::optional<QString> &madre() const { return madre_; }
    qint64 cuantas() const { return cuantas_; }
    const QString &unidad() const { return unidad_; }

    // The label, else the value, else the code.
    QString texto() const;
    // The same group under another label.
    JurimetriaGrupo conEtiqueta(QString etiqueta) const
    {
        JurimetriaGrupo g = *this;
        g.etiqueta_ = std::move(etiqueta);
        return g;
    }

private:
    std::optional<QString> codigo_, sentido_;
    QString etiqueta_;
    std::optional<QString> valor_, madre_;
    qint64 cuantas_ = 0;
    QString unidad_;
};

// The results of one court.
class JurimetriaTribunal
{
public:
    static JurimetriaTribunal fromJson(const Json &j);

    // The court's code and name.
    const QString &judicatura() const { return judicatura_; }
    const QString &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &corto() const { return corto_; }
    // "casación", "apelación" or first instance.
    const QString &etapa() const { return etapa_; }
    const QString &cantonNombre() const { return cantonNombre_; }
    const JurimetriaCifra &favorables() const { return favorables_; }

    bool esCasacion() const { return etapa_ == u"casación"; }
    bool esApelacion() const { return etapa_ == u"apelación"; }

private:
    QString judicatura_, etiqueta_;
    std::optional<QString> corto_;
    QString etapa_, cantonNombre_;
    JurimetriaCifra favorables_;
};

// The results of one reporting judge.
class JurimetriaPonente
{
public:
    static JurimetriaPonente fromJson(const Json &j);

    const std::optional<QString> &codigo() const { return codigo_; }
    const QString &etiqueta() const { return etiqueta_; }
    // Rulings.
    qint64 cuantas() const { return cuantas_; }
    const JurimetriaCifra &favorables() const { return favorables_; }

private:
    std::optional<QString> codigo_;
    QString etiqueta_;
    qint64 cuantas_ = 0;
    JurimetriaCifra favorables_;
};

// One cell of the cross table of category (or branch) and outcome.
class JurimetriaCelda
{
public:
    static JurimetriaCelda fromJson(const Json &j);

    // The row: a category or branch code, and its label.
    const QString &categoria() const { return categoria_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    // The column: the outcome's direction.
    const QString &sentido() const { return sentido_; }
    qint64 cuantas() const { return cuantas_; }
    const std::optional<QString> &codigo() const { return codigo_; }
    const QStringList &codigos() const { return codigos_; }

private:
    QString categoria_;
    std::optional<QString> etiqueta_;
    QString sentido_;
    qint64 cuantas_ = 0;
    std::optional<QString> codigo_;
    QStringList codigos_;
};

// One cell of the cross table of reporting judge and outcome.
class JurimetriaCeldaDePonente
{
public:
    static JurimetriaCeldaDePonente fromJson(const Json &j);

    const QString &ponente() const { return ponente_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &codigo() const { return codigo_; }
    const QStringList &codigos() const { return codigos_; }
    const QString &sentido() const { return sentido_; }
    qint64 cuantas() const { return cuantas_; }
    const QString &unidad() const { return unidad_; }

private:
    QString ponente_;
    std::optional<QString> etiqueta_, codigo_;
    QStringList codigos_;
    QString sentido_;
    qint64 cuantas_ = 0;
    QString unidad_;
};

// The statistics of the rulings that match a jurimetrics query.
class JurimetriaObservatorio
{
public:
    static JurimetriaObservatorio fromJson(const Json &j);

    const QHash<QString, Rotulos> &rotulosPorMateria() const { return rotulosPorMateria_; }
    const QList<JurimetriaGrupo> &resultadoDeLaApelacion() const { return resultadoDeLaApelacion_; }
    const std::optional<QString> &cabeceraEs() const { return cabeceraEs_; }
    // Whom the favourable figure favours.
    const std::optional<QString> &favorablesA() const { return favorablesA_; }
    // The mean duration applies to this query.
    bool aplica() const { return aplica_; }
    const QStringList &noAplica() const { return noAplica_; }
    const QStringList &filtrosQueNoAplican() const { return filtrosQueNoAplican_; }
    // None when the answer has no such figure (not the empty figure).
    const std::optional<JurimetriaCifra> &aceptadas() const { return aceptadas_; }
    const QList<JurimetriaCeldaDePonente> &mapaDePonentes() const { return mapaDePonentes_; }
    // The subject code the answer is for.
    const std::optional<QString> &materia() const { return materia_; }
    qint64 comparables() const { return comparables_; }
    const QString &comparablesUnidad() const { return comparablesUnidad_; }
    const std::optional<double> &duracionMediaAnios() const { return duracionMediaAnios_; }
    const JurimetriaCifra &subenACasacion() const { return subenACasacion_; }
    const JurimetriaCifra &favorables() const { return favorables_; }
    const QList<JurimetriaAnio> &porAnio() const { return porAnio_; }
    const QList<JurimetriaGrupo> &categorias() const { return categorias_; }
    const QList<JurimetriaGrupo> &ramas() const { return ramas_; }
    const QList<JurimetriaGrupo> &resultado() const { return resultado_; }
    const QList<JurimetriaTribunal> &porTribunal() const { return porTribunal_; }
    const QList<JurimetriaPonente> &porPonente() const { return porPonente_; }
    const QList<JurimetriaGrupo> &enCasacion() const { return enCasacion_; }
    const QList<JurimetriaCelda> &mapa() const { return mapa_; }
    const QList<JurimetriaCelda> &mapaDeRamas() const { return mapaDeRamas_; }

    // The answer is about the Constitutional Court's subject.
    bool esDeLaCorte() const { return materia_ == u"100"; }

private:
    QHash<QString, Rotulos> rotulosPorMateria_;
    QList<JurimetriaGrupo> resultadoDeLaApelacion_;
    std::optional<QString> cabeceraEs_, favorablesA_;
    bool aplica_ = true;
    QStringList noAplica_, filtrosQueNoAplican_;
    std::optional<JurimetriaCifra> aceptadas_;
    QList<JurimetriaCeldaDePonente> mapaDePonentes_;
    std::optional<QString> materia_;
    qint64 comparables_ = 0;
    QString comparablesUnidad_;
    std::optional<double> duracionMediaAnios_;
    JurimetriaCifra subenACasacion_, favorables_;
    QList<JurimetriaAnio> porAnio_;
    QList<JurimetriaGrupo> categorias_, ramas_, resultado_;
    QList<JurimetriaTribunal> porTribunal_;
    QList<JurimetriaPonente> porPonente_;
    QList<JurimetriaGrupo> enCasacion_;
    QList<JurimetriaCelda> mapa_, mapaDeRamas_;
};
