// The module QuiraDictado: the platform's recognizer, made on App's first dictation.
#include "app_quira/pantallas/chat/dictado/reconocedor_pocketsphinx.h"
#include "app_quira/piezas/modulos.h"

namespace {

QObject *nuevoReconocedor(QObject *padre)
{
    return new ReconocedorPocketSphinx(modelos_de_voz::kCarpeta, {}, padre);
}

} // namespace

QUIRA_REGISTRAR_FABRICA("reconocedor", nuevoReconocedor)
