#pragma once

#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One wording (version) of an article.
class Redaccion
{
public:
    static Redaccion fromJson(const Json &j);

    // The id that reads it alone or compares it with another.
    qint64 id() const { return id_; }
    const std::optional<QString> &norma() const { return norma_; }
    const std::optional<QString> &numero() const { return numero_; }
    // The first and the last day in force; no end while in force.
    const std::optional<QDateTime> &desde() const { return desde_; }
    const std::optional<QDateTime> &hasta() const { return hasta_; }
    bool deEscaneo() const { return deEscaneo_; }
    const std::optional<QString> &registro() const { return registro_; }
    const std::optional<QString> &edicion() const { return edicion_; }
    const std::optional<qint64> &pagina() const { return pagina_; }
    const std::optional<QString> &publicadaEn() const { return publicadaEn_; }
    // The address of the gazette it was published in.
    const std::optional<QString> &fuente() const { return fuente_; }
    bool hayTexto() const { return hayTexto_; }
    bool sePuedeCitar() const { return sePuedeCitar_; }
    const std::optional<QString> &porque() const { return porque_; }
    const std::optional<QString> &texto() const { return texto_; }
    const std::optional<QString> &estadoCorto() const { return estadoCorto_; }
    const std::optional<QString> &vigenciaEs() const { return vigenciaEs_; }
    const std::optional<QString> &vigenciaCorta() const { return vigenciaCorta_; }
    // It covers the date that was asked.
    bool cubreLaFecha() const { return cubreLaFecha_; }

private:
    qint64 id_ = 0;
    std::optional<QString> norma_, numero_;
    std::optional<QDateTime> desde_, hasta_;
    bool deEscaneo_ = false;
    std::optional<QString> registro_, edicion_;
    std::optional<qint64> pagina_;
    std::optional<QString> publicadaEn_, fuente_;
    bool hayTexto_ = false;
    bool sePuedeCitar_ = false;
    std::optional<QString> porque_, texto_, estadoCorto_, vigenciaEs_, vigenciaCorta_;
    bool cubreLaFecha_ = false;
};

// The wordings of one article over time.
class LineaDeTiempo
{
public:
    static LineaDeTiempo fromJson(const Json &j);

    // The service has the article's history.
    bool hayHistorico() const { return hayHistorico_; }
    const QList<Redaccion> &versiones() const { return versiones_; }

private:
    bool hayHistorico_ = false;
    QList<Redaccion> versiones_;
};

// A piece of one side of a comparison: "sale" when the other wording drops it,
// "entra" when the other adds it, none when both have it.
struct Segmento
{
    static Segmento fromJson(const Json &j);

    std::optional<QString> que;
    QString texto;
    bool operator==(const Segmento &) const = default;
};

// One side of the comparison of two wordings.
class Comparada
{
public:
    static Comparada fromJson(const Json &j);

    qint64 id() const { return id_; }
    const std::optional<QDateTime> &desde() const { return desde_; }
    const std::optional<QDateTime> &hasta() const { return hasta_; }
    const std::optional<QString> &estadoCorto() const { return estadoCorto_; }
    // Joined in order they give this side's text.
    const QList<Segmento> &tramos() const { return tramos_; }

private:
    qint64 id_ = 0;
    std::optional<QDateTime> desde_, hasta_;
    std::optional<QString> estadoCorto_;
    QList<Segmento> tramos_;
};

// Two wordings side by side; the service tells which is the older.
class Comparacion
{
public:
    static Comparacion fromJson(const Json &j);

    const std::optional<Comparada> &vieja() const { return vieja_; }
    const std::optional<Comparada> &nueva() const { return nueva_; }
    // The service's summary of the change.
    const std::optional<QString> &conclusionEs() const { return conclusionEs_; }

private:
    std::optional<Comparada> vieja_, nueva_;
    std::optional<QString> conclusionEs_;
};
