/*
 * Implements Reconocedor on PocketSphinx: the models found on disk give the locales, an
 * EntradaDeAudio gives the samples and a DecodificadorDeVoz moved to hilo_ does the decoding.
 * Calls to the decoder are queued with invokeMethod and carry a session number; escuchar and
 * cancelar increase sesion_, and answers with another number are dropped. escuchar waits on a
 * QPromise that alPrepararse fulfils when the decoder reports its set-up, then opens the
 * microphone unless that listening was stopped or replaced meanwhile.
 */
#include "app_quira/pantallas/chat/dictado/reconocedor_pocketsphinx.h"

#include "app_quira/pantallas/chat/dictado/decodificador_de_voz.h"
#include "app_quira/pantallas/chat/dictado/entrada_de_audio.h"
#include "app_services/common/fallas.h"

#include <QCoro/QCoroFuture>

ReconocedorPocketSphinx::ReconocedorPocketSphinx(QString carpeta, std::unique_ptr<EntradaDeAudio> entrada,
                                                 QObject *parent)
    : Reconocedor(parent), carpeta_(std::move(carpeta)),
      entrada_(entrada ? std::move(entrada) : std::make_unique<Microfono>()), decodificador_(new DecodificadorDeVoz)
{
    // The decoder has no parent so it can move threads; the destructor deletes it after the thread
    // has stopped.
    decodificador_->moveToThread(&hilo_);
    connect(decodificador_, &DecodificadorDeVoz::preparado, this, &ReconocedorPocketSphinx::alPrepararse);
    connect(decodificador_, &DecodificadorDeVoz::oido, this, &ReconocedorPocketSphinx::alOir);
    connect(decodificador_, &DecodificadorDeVoz::terminado, this, &ReconocedorPocketSphinx::alTerminar);
    connect(entrada_.get(), &EntradaDeAudio::muestras, this, [this](const QByteArray &pcm) {
        // The session is read when the samples arrive, so words from samples of an earlier
        // listening come back with its number and are dropped.
        QMetaObject::invokeMethod(decodificador_, [d = decodificador_, s = sesion_, pcm] { d->procesar(s, pcm); });
    });
    hilo_.setObjectName(QStringLiteral("pocketsphinx"));
    hilo_.start();
}

ReconocedorPocketSphinx::~ReconocedorPocketSphinx()
{
    // The thread is stopped and waited for before the decoder is deleted, so no queued call runs
    // on it afterwards; a set-up still awaited then gets an error.
    cerrarEntrada();
    hilo_.quit();
    hilo_.wait();
    delete decodificador_;
    soltarPreparacion(QStringLiteral("El reconocedor se cerró."));
}

QCoro::Task<bool> ReconocedorPocketSphinx::iniciar()
{
    // The models are scanned again on every iniciar.
    modelos_ = modelos_de_voz::instalados(carpeta_);
    co_return !modelos_.isEmpty() && entrada_->hay();
}

QCoro::Task<QStringList> ReconocedorPocketSphinx::idiomas()
{
    QStringList r;
    for (const ModeloDeVoz &m : std::as_const(modelos_))
        r.append(m.idioma);
    co_return r;
}

QCoro::Task<> ReconocedorPocketSphinx::escuchar(QString idioma)
{
    // An empty locale takes the first model.
    const auto modelo = std::find_if(modelos_.cbegin(), modelos_.cend(),
                                     [&](const ModeloDeVoz &m) { return idioma.isEmpty() || m.idioma == idioma; });
    if (modelo == modelos_.cend())
        throw ErrorDeEstado(QStringLiteral("No hay modelo de voz para «%1».").arg(idioma));
    cerrarEntrada();
    // An earlier set-up still awaited is released as ready; its escuchar then sees that sesion_
    // moved on and returns without opening the microphone.
    soltarPreparacion();
    const quint64 sesion = ++sesion_;
    // Held by shared_ptr because soltarPreparacion takes it out of the member while its future is
    // still awaited.
    preparacion_ = {sesion, std::make_shared<QPromise<QString>>()};
    preparacion_.promesa->start();
    const QFuture<QString> listo = preparacion_.promesa->future();
    QMetaObject::invokeMethod(decodificador_, [d = decodificador_, sesion, m = *modelo] { d->preparar(sesion, m); });
    const QString error = co_await listo;
    if (!error.isEmpty())
        throw ErrorDeEstado(error);
    // Stopped, cut off or started again while the decoder got ready. The recognizer is
    // the process's own and outlives the wait.
    if (sesion != sesion_ || detenida_ == sesion)
        co_return;
    entrada_->abrir();
    escuchando_ = true;
}

QCoro::Task<> ReconocedorPocketSphinx::detener()
{
    cerrarEntrada();
    const quint64 sesion = sesion_;
    // Marked so that an escuchar still waiting for its set-up does not open the microphone
    // afterwards.
    detenida_ = sesion;
    QMetaObject::invokeMethod(decodificador_, [d = decodificador_, sesion] { d->terminar(sesion, true); });
    co_return;
}

QCoro::Task<> ReconocedorPocketSphinx::cancelar()
{
    cerrarEntrada();
    const quint64 sesion = ++sesion_; // whatever the decoder still says is dropped
    QMetaObject::invokeMethod(decodificador_, [d = decodificador_, sesion] { d->terminar(sesion, false); });
    co_return;
}

void ReconocedorPocketSphinx::alPrepararse(quint64 sesion, const QString &error)
{
    // Only the set-up now awaited is answered; a late answer from an older session is ignored.
    if (preparacion_.promesa && preparacion_.sesion == sesion)
        soltarPreparacion(error);
}

void ReconocedorPocketSphinx::soltarPreparacion(const QString &error)
{
    if (!preparacion_.promesa)
        return;
    // The member is cleared before the promise finishes, so a second call finds nothing to
    // release.
    const std::shared_ptr<QPromise<QString>> promesa = std::exchange(preparacion_.promesa, nullptr);
    promesa->addResult(error);
    promesa->finish();
}

void ReconocedorPocketSphinx::alOir(quint64 sesion, const QString &palabras)
{
    if (sesion == sesion_)
        emit resultado(palabras);
}

void ReconocedorPocketSphinx::alTerminar(quint64 sesion)
{
    if (sesion == sesion_)
        emit estado(kTerminado);
}

void ReconocedorPocketSphinx::cerrarEntrada()
{
    // Only an open microphone is closed and reported, so kSinEscuchar is emitted once per opening.
    if (!escuchando_)
        return;
    escuchando_ = false;
    entrada_->cerrar();
    emit estado(kSinEscuchar);
}

