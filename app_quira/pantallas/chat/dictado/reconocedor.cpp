/*
 * Keeps the one Reconocedor in use in the process. delProceso builds the platform's from the
 * QuiraDictado module on first need, or a ReconocedorAusente that reports itself unavailable, and
 * usar puts another in its place.
 */
#include "app_quira/pantallas/chat/dictado/reconocedor.h"

#include "app_quira/piezas/modulos.h"

#include <QPointer>

const QString Reconocedor::kTerminado = QStringLiteral("done");
const QString Reconocedor::kSinEscuchar = QStringLiteral("notListening");

namespace {

// In place of the platform's when its module is missing: dictation is not offered.
class ReconocedorAusente : public Reconocedor
{
public:
    QCoro::Task<bool> iniciar() override { co_return false; }
    QCoro::Task<QStringList> idiomas() override { co_return QStringList(); }
    QCoro::Task<> escuchar(QString) override { co_return; }
    QCoro::Task<> detener() override { co_return; }
    QCoro::Task<> cancelar() override { co_return; }
};

QPointer<Reconocedor> &enUso()
{
    // A QPointer, so a replacement that is destroyed reads as null and delProceso falls back to
    // the process's own.
    static QPointer<Reconocedor> reconocedor;
    return reconocedor;
}

} // namespace

Reconocedor *Reconocedor::delProceso()
{
    if (!enUso()) {
        // For the whole process.
        static Reconocedor *propio = [] () -> Reconocedor * {
            if (auto *r = modulos::crear<Reconocedor>("reconocedor", "QuiraDictado"))
                return r;
            return new ReconocedorAusente;
        }();
        enUso() = propio;
    }
    return enUso();
}

void Reconocedor::usar(Reconocedor *otro)
{
    enUso() = otro;
}
