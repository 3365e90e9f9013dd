#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The base of every error the app raises itself. It carries the name of its kind
// and its text form, which is what the error log writes ("[app] tipo: texto").
class Falla : public std::exception
{
public:
    Falla(QString tipo, QString texto);

    const QString &tipo() const { return tipo_; }
    const QString &texto() const { return texto_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString tipo_;
    QString texto_;
    QByteArray utf8_;
};

// A JSON value of another type than the reader asked for.
class ErrorDeTipo : public Falla
{
public:
    explicit ErrorDeTipo(const QString &texto) : Falla(QStringLiteral("TypeError"), texto) {}
};

// Text that cannot be read: not JSON, not UTF-8, not Base64, not a date.
class ErrorDeFormato : public Falla
{
public:
    explicit ErrorDeFormato(const QString &texto) : Falla(QStringLiteral("FormatException"), texto) {}
};

// An operation called in a state that does not allow it.
class ErrorDeEstado : public Falla
{
public:
    explicit ErrorDeEstado(const QString &texto) : Falla(QStringLiteral("StateError"), texto) {}
};
