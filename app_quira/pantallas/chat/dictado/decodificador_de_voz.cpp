/*
 * Wraps a PocketSphinx decoder meant for a worker thread. preparar loads a model only when its
 * acoustic folder differs from the loaded one, then starts an utterance; procesar feeds raw
 * samples, and terminar ends the utterance. Each call's session number goes back out in the
 * signals, so the receiver can drop answers that are out of date. contar emits the hypothesis only
 * when it differs from the last one told.
 */
#include "app_quira/pantallas/chat/dictado/decodificador_de_voz.h"

#include <pocketsphinx.h>

DecodificadorDeVoz::~DecodificadorDeVoz()
{
    liberar();
}

void DecodificadorDeVoz::preparar(quint64 sesion, const ModeloDeVoz &modelo)
{
    // liberar clears acustico_, so after a failed load the next preparar tries to load again.
    if (modelo.acustico != acustico_) {
        liberar();
        configuracion_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", qPrintable(modelo.acustico), "-lm",
                                     qPrintable(modelo.lenguaje), "-dict", qPrintable(modelo.diccionario), "-logfn",
                                     "/dev/null", nullptr);
        decodificador_ = configuracion_ ? ps_init(configuracion_) : nullptr;
        if (!decodificador_) {
            liberar();
            emit preparado(sesion, QStringLiteral("PocketSphinx no pudo cargar el modelo de %1.").arg(modelo.idioma));
            return;
        }
        acustico_ = modelo.acustico;
    }
    // An utterance still open from an earlier session is ended before the new one starts.
    if (enCurso_)
        ps_end_utt(decodificador_);
    enCurso_ = ps_start_utt(decodificador_) == 0;
    oido_.clear();
    emit preparado(sesion, enCurso_ ? QString() : QStringLiteral("PocketSphinx no pudo empezar a escuchar."));
}

void DecodificadorDeVoz::procesar(quint64 sesion, const QByteArray &pcm)
{
    if (!enCurso_)
        return;
    // The byte count is halved to give the number of 16-bit samples; the buffer is searched and is
    // not treated as a whole utterance.
    ps_process_raw(decodificador_, reinterpret_cast<const int16 *>(pcm.constData()), size_t(pcm.size() / 2), FALSE,
                   FALSE);
    contar(sesion);
}

void DecodificadorDeVoz::terminar(quint64 sesion, bool conResultado)
{
    if (enCurso_) {
        ps_end_utt(decodificador_);
        enCurso_ = false;
        if (conResultado)
            contar(sesion);
    }
    // Emitted even when no utterance was open, so the caller always gets an answer to terminar.
    emit terminado(sesion);
}

void DecodificadorDeVoz::contar(quint64 sesion)
{
    int32 puntos = 0;
    const char *hipotesis = ps_get_hyp(decodificador_, &puntos);
    // A null hypothesis becomes an empty text.
    const QString palabras = QString::fromUtf8(hipotesis ? hipotesis : "");
    if (palabras == oido_)
        return;
    oido_ = palabras;
    emit oido(sesion, palabras);
}

void DecodificadorDeVoz::liberar()
{
    // The decoder holds its own reference to the configuration.
    if (decodificador_)
        ps_free(decodificador_);
    if (configuracion_)
        cmd_ln_free_r(configuracion_);
    decodificador_ = nullptr;
    configuracion_ = nullptr;
    acustico_.clear();
    enCurso_ = false;
}
