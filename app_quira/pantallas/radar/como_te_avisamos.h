#pragma once

#include "app_quira/proxy/radar/radar.h"

#include <QWidget>

#include <optional>

class Interruptor;
class QVBoxLayout;

// "Cómo te avisamos": the two alert channels, each a switch, inert until the
// settings are known.
class ComoTeAvisamos : public QWidget
{
    Q_OBJECT

public:
    explicit ComoTeAvisamos(QWidget *parent = nullptr);

    void poner(const std::optional<RadarAvisos> &avisos);

signals:
    // A switch asked to be turned on or off.
    void telefono(bool encendido);
    void correo(bool encendido);

private:
    static Interruptor *fila(QVBoxLayout *columna, const QString &icono, const QString &titulo,
                             const QString &subtitulo);

    Interruptor *telefono_;
    Interruptor *correo_;
};
