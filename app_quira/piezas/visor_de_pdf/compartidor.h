#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class QWidget;

// One file to share, made from bytes in memory.
struct ArchivoParaCompartir
{
    QByteArray bytes;
    QString nombre; // the file's name
    QString asunto; // what a message carrying it would be about
    QRect ancla;    // where the share was asked from, in screen coordinates
};

// The platform's way of handing a file to the user or to another program.
class Compartidor
{
public:
    virtual ~Compartidor() = default;

    // Shares the file from the window of `desde`. A failure throws a Falla; the
    // user's giving up is no failure.
    virtual QCoro::Task<> compartir(QWidget *desde, ArchivoParaCompartir archivo) = 0;

    // The one the app uses; tests put a double in its place and the previous back.
    static Compartidor &actual();
    static std::unique_ptr<Compartidor> poner(std::unique_ptr<Compartidor> otro);
};
