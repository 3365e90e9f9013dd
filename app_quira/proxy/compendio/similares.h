#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// A case similar to another, and why.
class Similar
{
public:
    static Similar fromJson(const Json &j);

    const QString &causa() const { return causa_; }
    const std::optional<QString> &porQueSeParece() const { return porQueSeParece_; }

private:
    QString causa_;
    std::optional<QString> porQueSeParece_;
};

// The cases similar to one case along an axis: at most ten, in the service's order.
class Similares
{
public:
    static constexpr qsizetype kTope = 10;

    static Similares fromJson(const Json &j);

    // What the similarity means, shown above the list.
    const std::optional<QString> &es() const { return es_; }
    const QList<Similar> &similares() const { return similares_; }

private:
    std::optional<QString> es_;
    QList<Similar> similares_;
};
