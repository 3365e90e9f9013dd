#include "app_quira/pantallas/chat/dictado/reconocedor.h"

#include "app_quira/pantallas/chat/dictado/reconocedor_pocketsphinx.h"

#include <QPointer>

const QString Reconocedor::kTerminado = QStringLiteral("done");
const QString Reconocedor::kSinEscuchar = QStringLiteral("notListening");

namespace {

QPointer<Reconocedor> &enUso()
{
    static QPointer<Reconocedor> reconocedor;
    return reconocedor;
}

} // namespace

Reconocedor *Reconocedor::delProceso()
{
    if (!enUso()) {
        static Reconocedor *propio = new ReconocedorPocketSphinx; // for the whole process
        enUso() = propio;
    }
    return enUso();
}

void Reconocedor::usar(Reconocedor *otro)
{
    enUso() = otro;
}
