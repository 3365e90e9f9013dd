#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class ServicioDePrueba;

// What each user of the stand-in keeps: favourite cases and the preferred
// subject. One set per stand-in, shared by the routes that read it (the case
// search keeps it, jurimetrics counts only the favourites when asked to).
class PreferenciasDePrueba : public QObject
{
public:
    struct DelUsuario
    {
        QStringList favoritas; // in the order they were marked
        std::optional<QString> materia;
    };

    // The stand-in's set, made on first use and gone with the stand-in.
    static PreferenciasDePrueba &de(ServicioDePrueba &servicio);

    DelUsuario &de(const QString &usuario);

private:
    using QObject::QObject;

    QHash<QString, DelUsuario> usuarios_;
};
