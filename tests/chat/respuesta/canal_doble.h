#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// The host's side of the speech channel, as the app reaches it: by name. It records
// every call and replies at once, or when told.
class CanalDoble : public QObject
{
    Q_OBJECT

public:
    struct Llamada
    {
        quint64 id = 0;
        QString metodo;
        QVariant argumento;
    };

    QList<Llamada> llamadas;
    bool alInstante = true;   // replies inside the call
    bool implementado = true; // false: the not-implemented reply

    Q_INVOKABLE void llamar(quint64 id, const QString &metodo, const QVariant &argumento)
    {
        llamadas.append({id, metodo, argumento});
        if (alInstante)
            responder(llamadas.size() - 1);
    }

    // The host's reply to a call: true to "leer", null to the others.
    void responder(qsizetype i)
    {
        const Llamada &l = llamadas[i];
        emit respondido(l.id, implementado, l.metodo == QStringLiteral("leer") ? QVariant(true) : QVariant());
    }
    // The host reports the end of a reading.
    void termino(const QVariant &id) { emit llamado(QStringLiteral("termino"), id); }

    QStringList metodos() const
    {
        QStringList r;
        for (const Llamada &l : llamadas)
            r.append(l.metodo);
        return r;
    }

signals:
    void respondido(quint64 id, bool implementado, const QVariant &valor);
    void llamado(const QString &metodo, const QVariant &argumento);
};
