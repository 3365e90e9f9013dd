#pragma once

#include "app_quira/pantallas/chat/dictado/modelos_de_voz.h"

#include <QObject>
#include <QString>

struct cmd_ln_s;
struct ps_decoder_s;

// PocketSphinx's decoder, meant to live in a thread of its own. Every call carries the
// listening it belongs to, and every answer carries it back.
class DecodificadorDeVoz : public QObject
{
    Q_OBJECT

public:
    ~DecodificadorDeVoz() override;

    // Loads the model (once while it stays the same) and starts an utterance.
    void preparar(quint64 sesion, const ModeloDeVoz &modelo);
    // 16-bit mono samples at 16 kHz.
    void procesar(quint64 sesion, const QByteArray &pcm);
    // Ends the utterance; with `conResultado` the final words are told first.
    void terminar(quint64 sesion, bool conResultado);

signals:
    // `error` is empty once ready.
    void preparado(quint64 sesion, const QString &error);
    // All the words heard so far, whenever they change.
    void oido(quint64 sesion, const QString &palabras);
    void terminado(quint64 sesion);

private:
    void contar(quint64 sesion);
    void liberar();

    cmd_ln_s *configuracion_ = nullptr;
    ps_decoder_s *decodificador_ = nullptr;
    QString acustico_;
    bool enCurso_ = false;
    QString oido_;
};
