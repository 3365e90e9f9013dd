#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class NormativaApi;

// What the app has found out about legal references while it runs, for every answer
// alike; never cleared (it holds public references only). Here: which article
// numbers exist in a norm.
class LoQueSeSabe
{
public:
    LoQueSeSabe() = delete;

    // True or false once found out; none until then.
    static std::optional<bool> existe(const QString &norma, const QString &numero);
    // Asks the legislation for each number whose existence is not known yet, one
    // request each, and records whether an article came back. A failed request is
    // logged and counts as absent: no number is ever asked twice.
    static QCoro::Task<> comprobar(QString norma, QStringList numeros);

    // The legislation API it asks.
    static const NormativaApi &normativa();
};
