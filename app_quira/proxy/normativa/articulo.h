#pragma once

#include "app_quira/proxy/normativa/pronunciamiento.h"
#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// The wording of an article in force today.
class RedaccionDeHoy
{
public:
    static RedaccionDeHoy fromJson(const Json &j);

    const std::optional<QString> &titular() const { return titular_; }
    const std::optional<QString> &texto() const { return texto_; }
    // The official gazette it was published in: number, edition, page.
    const std::optional<QString> &registro() const { return registro_; }
    const std::optional<QString> &edicion() const { return edicion_; }
    const std::optional<qint64> &pagina() const { return pagina_; }
    // Where it was published, as ready text.
    const std::optional<QString> &publicadaEn() const { return publicadaEn_; }
    // The identifier of the norm that gave this wording.
    const std::optional<QString> &reformadaPor() const { return reformadaPor_; }
    const std::optional<QString> &vigenciaCorta() const { return vigenciaCorta_; }
    bool sePuedeCitar() const { return sePuedeCitar_; }
    // Why it may not be cited.
    const std::optional<QString> &porque() const { return porque_; }
    const std::optional<QString> &estadoCorto() const { return estadoCorto_; }

private:
    std::optional<QString> titular_, texto_, registro_, edicion_;
    std::optional<qint64> pagina_;
    std::optional<QString> publicadaEn_, reformadaPor_, vigenciaCorta_;
    bool sePuedeCitar_ = false;
    std::optional<QString> porque_, estadoCorto_;
};

// The wording of an article at the date that was asked.
class ALaFecha
{
public:
    static ALaFecha fromJson(const Json &j);

    // The outcome of the lookup; "encontrada" when a wording covers the date.
    const QString &estado() const { return estado_; }
    const std::optional<QString> &titular() const { return titular_; }
    const std::optional<QString> &estadoCorto() const { return estadoCorto_; }
    const std::optional<QString> &vigenciaCorta() const { return vigenciaCorta_; }
    // The wording found is only similar to the one asked for.
    const std::optional<QString> &avisoDeParecido() const { return avisoDeParecido_; }
    const std::optional<QString> &porque() const { return porque_; }
    const std::optional<QString> &registro() const { return registro_; }
    const std::optional<QString> &edicion() const { return edicion_; }
    const std::optional<qint64> &pagina() const { return pagina_; }
    const std::optional<QString> &publicadaEn() const { return publicadaEn_; }
    const std::optional<QString> &texto() const { return texto_; }

    bool encontrada() const { return estado_ == u"encontrada"; }

private:
    QString estado_;
    std::optional<QString> titular_, estadoCorto_, vigenciaCorta_, avisoDeParecido_, porque_, registro_,
        edicion_;
    std::optional<qint64> pagina_;
    std::optional<QString> publicadaEn_, texto_;
};

// The article before or after.
class Vecino
{
public:
    static Vecino fromJson(const Json &j);

    const std::optional<QString> &numero() const { return numero_; }
    const std::optional<QString> &epigrafe() const { return epigrafe_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    // Its text or the start of it.
    const std::optional<QString> &texto() const { return texto_; }
    const std::optional<qint64> &id() const { return id_; }
    // "anterior" or "siguiente".
    const std::optional<QString> &lado() const { return lado_; }

    QString comoSeCita() const;

private:
    std::optional<QString> numero_, epigrafe_, etiqueta_, texto_;
    std::optional<qint64> id_;
    std::optional<QString> lado_;
};

// Another article of the norm with the same number.
class Hermano
{
public:
    static Hermano fromJson(const Json &j);

    qint64 id() const { return id_; }
    const std::optional<QString> &epigrafe() const { return epigrafe_; }
    const std::optional<QString> &inicio() const { return inicio_; }
    // Its place among the articles of that number.
    qint64 posicion() const { return posicion_; }

private:
    qint64 id_ = 0;
    std::optional<QString> epigrafe_, inicio_;
    qint64 posicion_ = 0;
};

// How a sentence names the unit an article is: "este artículo", "Artículo",
// "el artículo", or the same for a paragraph, a provision, an annex, a whole text.
struct UnidadDelArticulo
{
    QString este, titulo, el;
    bool operator==(const UnidadDelArticulo &) const = default;
};

// One article of a norm.
class Articulo
{
public:
    static Articulo fromJson(const Json &j);

    // The name of the article's norm.
    const std::optional<QString> &nombre() const { return nombre_; }
    const QList<Pronunciamiento> &pronunciamientos() const { return pronunciamientos_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    // "párrafo", "disposición", "anexo", "texto", or an article.
    const std::optional<QString> &unidad() const { return unidad_; }
    // The norm's identifier.
    const QString &norma() const { return norma_; }
    // As the norm writes it.
    const QString &numero() const { return numero_; }
    const std::optional<QString> &epigrafe() const { return epigrafe_; }
    const std::optional<QString> &texto() const { return texto_; }
    qint64 cuantosConEseNumero() const { return cuantosConEseNumero_; }
    const QList<Hermano> &hermanos() const { return hermanos_; }
    const QList<Vecino> &vecinos() const { return vecinos_; }
    // Only when a date was asked.
    const std::optional<ALaFecha> &aLaFecha() const { return aLaFecha_; }
    const std::optional<RedaccionDeHoy> &redaccionDeHoy() const { return redaccionDeHoy_; }

    // The label when there is one, even empty; else "Art. " and the number.
    QString comoSeCita() const;
    UnidadDelArticulo laUnidad() const;

private:
    std::optional<QString> nombre_;
    QList<Pronunciamiento> pronunciamientos_;
    std::optional<QString> etiqueta_, unidad_;
    QString norma_, numero_;
    std::optional<QString> epigrafe_, texto_;
    qint64 cuantosConEseNumero_ = 1;
    QList<Hermano> hermanos_;
    QList<Vecino> vecinos_;
    std::optional<ALaFecha> aLaFecha_;
    std::optional<RedaccionDeHoy> redaccionDeHoy_;
};

namespace articulo {
// How a list cites an article: its label, else "Art. " and its number, trimmed.
QString comoSeCita(const std::optional<QString> &etiqueta, const QString &numero);
} // namespace articulo
