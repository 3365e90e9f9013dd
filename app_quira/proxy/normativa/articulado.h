#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// One row of a norm's article index, or one hit of a search inside the norm.
class ArticuloDelIndice
{
public:
    static ArticuloDelIndice fromJson(const Json &j);

    qint64 id() const { return id_; }
    const std::optional<QString> &numero() const { return numero_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &epigrafe() const { return epigrafe_; }
    // The start of its text.
    const std::optional<QString> &inicio() const { return inicio_; }
    // The passage that matched a search.
    const std::optional<QString> &fragmento() const { return fragmento_; }

    QString comoSeCita() const;

private:
    qint64 id_ = 0;
    std::optional<QString> numero_, etiqueta_, epigrafe_, inicio_, fragmento_;
};

// One page of a norm's article index, or of a search inside the norm.
class Articulado
{
public:
    static Articulado fromJson(const Json &j);

    // Articles, or hits, in all.
    qint64 total() const { return total_; }
    // The offset of the next page; none on the last page.
    const std::optional<qint64> &siguiente() const { return siguiente_; }
    const QList<ArticuloDelIndice> &articulos() const { return articulos_; }
    // Shown when the norm's text is a scan.
    const std::optional<QString> &escaneoEs() const { return escaneoEs_; }
    // Shown when there are no rows.
    const std::optional<QString> &vacioEs() const { return vacioEs_; }
    const std::optional<QString> &documentoUrl() const { return documentoUrl_; }

    // These rows followed by the further page's, with everything else of the further page.
    Articulado conMas(const Articulado &mas) const;

private:
    qint64 total_ = 0;
    std::optional<qint64> siguiente_;
    QList<ArticuloDelIndice> articulos_;
    std::optional<QString> escaneoEs_, vacioEs_, documentoUrl_;
};
