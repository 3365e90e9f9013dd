#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One Quira per user: a later start hands its link (or an empty one) to the Quira
// already running, through a local socket only the same user can reach, and ends.
class PuertaDeEnlaces : public QObject
{
    Q_OBJECT

public:
    // The socket in the user's private runtime folder.
    static QString nombrePorDefecto();

    explicit PuertaDeEnlaces(QString nombre = nombrePorDefecto(), QObject *parent = nullptr);

    // Hands `enlace` to the Quira that listens; false when none does. Blocks briefly:
    // it runs before the event loop.
    bool entregar(const QString &enlace) const;
    // Listens for later starts; false when it cannot (this Quira then runs alone).
    bool escuchar();

    // The longest link taken; a longer message is dropped.
    static constexpr int kLargoMaximo = 4096;
    // The most connections waiting for their line at once; more are closed at once.
    static constexpr int kAbiertasMaximas = 8;

signals:
    // A later start arrived, with its link ("" without one).
    void llego(const QString &enlace);

private:
    void atender();

    QString nombre_;
    QLocalServer *servidor_ = nullptr;
};
