#pragma once

#include "app_quira/pantallas/chat/dictado/entrada_de_audio.h"
#include "app_quira/pantallas/chat/dictado/modelos_de_voz.h"
#include "app_quira/pantallas/chat/dictado/reconocedor.h"

#include <QPromise>
#include <QThread>

#include <memory>

class DecodificadorDeVoz;

// Dictation with PocketSphinx: the models installed on the system give the locales,
// the microphone the sound. The decoder works in a thread of its own, so that the
// window never waits for it; what it hears comes back to this object's thread.
class ReconocedorPocketSphinx : public Reconocedor
{
    Q_OBJECT

public:
    // Without `entrada`, the desktop's default microphone.
    explicit ReconocedorPocketSphinx(QString carpeta = modelos_de_voz::kCarpeta,
                                     std::unique_ptr<EntradaDeAudio> entrada = {}, QObject *parent = nullptr);
    ~ReconocedorPocketSphinx() override;

    QCoro::Task<bool> iniciar() override;
    QCoro::Task<QStringList> idiomas() override;
    QCoro::Task<> escuchar(QString idioma) override;
    QCoro::Task<> detener() override;
    QCoro::Task<> cancelar() override;

private:
    void alPrepararse(quint64 sesion, const QString &error);
    void alOir(quint64 sesion, const QString &palabras);
    void alTerminar(quint64 sesion);
    void cerrarEntrada();
    // Ends the wait for the decoder's set-up; `error` empty: it is ready.
    void soltarPreparacion(const QString &error = QString());

    QString carpeta_;
    std::unique_ptr<EntradaDeAudio> entrada_;
    QList<ModeloDeVoz> modelos_;
    QThread hilo_;
    DecodificadorDeVoz *decodificador_;
    quint64 sesion_ = 0;   // the listening whose results count
    quint64 detenida_ = 0; // the last listening asked to stop
    bool escuchando_ = false; // the microphone is open
    struct Preparacion
    {
        quint64 sesion = 0;
        std::shared_ptr<QPromise<QString>> promesa; // gives the set-up's error, empty when ready
    } preparacion_;
};
