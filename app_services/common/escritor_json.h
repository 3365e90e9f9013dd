#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

class JsonValor;
class ObjetoJson;

// A JSON value to be written. Objects keep their keys in the order they were
// given, so request bodies go out exactly as the service documents them; an
// empty optional is written as null, never left out.
class ValorJson
{
public:
    ValorJson() : v_(nullptr) {}
    ValorJson(std::nullptr_t) : v_(nullptr) {}
    ValorJson(bool b) : v_(b) {}
    ValorJson(int n) : v_(qint64(n)) {}
    ValorJson(qint64 n) : v_(n) {}
    ValorJson(double d) : v_(d) {}
    ValorJson(const QString &s) : v_(s) {}
    ValorJson(const char *s) : v_(QString::fromUtf8(s)) {}
    ValorJson(QList<ValorJson> lista);
    ValorJson(ObjetoJson objeto);
    template <typename T>
    ValorJson(const std::optional<T> &o) : ValorJson(o ? ValorJson(*o) : ValorJson()) {}

    // The same value as it was read, keys in their order (the stand-in re-serves data with it).
    static ValorJson de(const JsonValor &valor);

    bool esNulo() const { return std::holds_alternative<std::nullptr_t>(v_); }
    QByteArray serializar() const;
    void escribirEn(QByteArray &salida) const;

private:
    using Lista = std::shared_ptr<const QList<ValorJson>>;
    using Objeto = std::shared_ptr<const QList<std::pair<QString, ValorJson>>>;
    std::variant<std::nullptr_t, bool, qint64, double, QString, Lista, Objeto> v_;
};

class ObjetoJson
{
public:
    ObjetoJson() = default;
    ObjetoJson(std::initializer_list<std::pair<QString, ValorJson>> campos) : campos_(campos) {}

    ObjetoJson &poner(const QString &clave, ValorJson valor);
    // Replaces the value of a key in its place, or adds the key at the end.
    ObjetoJson &fijar(const QString &clave, ValorJson valor);
    // The same object without the keys whose value is null.
    ObjetoJson sinNulos() const;
    const QList<std::pair<QString, ValorJson>> &campos() const { return campos_; }
    QByteArray serializar() const { return ValorJson(*this).serializar(); }

private:
    QList<std::pair<QString, ValorJson>> campos_;
};
