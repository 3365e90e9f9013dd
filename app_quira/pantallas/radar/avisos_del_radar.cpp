/*
 * Holds the one copy of the radar's alert settings and their load state. `poner` is their only
 * writer and raises `cambio` on every write. `pedido_` counts the changes started by `cambiar`.
 * `leer` and `silenciar` record it before waiting, and compare it afterwards to tell whether a
 * change was made during the wait.
 */
#include "app_quira/pantallas/radar/avisos_del_radar.h"

#include "app_quira/piezas/piezas.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

AvisosDelRadar::AvisosDelRadar(Radar radar, QObject *parent) : QObject(parent), radar_(radar) {}

void AvisosDelRadar::poner(std::optional<RadarAvisos> avisos, Carga carga)
{
    avisos_ = std::move(avisos);
    carga_ = carga;
    emit cambio();
}

QCoro::Task<std::optional<QString>> AvisosDelRadar::leer()
{
    const Vigia<AvisosDelRadar> vigia(this);
    const int visto = pedido_;
    // Switches to the waiting state only when nothing is shown and it is not already waiting.
    // Settings already known stay on screen during the read.
    if (!avisos_ && carga_ != Carga::esperando)
        poner(std::nullopt, Carga::esperando);
    // A local copy, so the request in flight does not go through `this`.
    const Radar radar = radar_;
    std::optional<QString> fallo;
    try {
        const ResponseModel<RadarAvisos> r = co_await radar.avisos();
        if (!vigia)
            co_return std::nullopt;
        if (r.data()) {
            // A reply older than the latest change is dropped. Either way, a reply with data gives
            // no sentence to show.
            if (pedido_ == visto)
                poner(r.data(), Carga::lista);
            co_return std::nullopt;
        }
        // The server's own words when it gave some, otherwise the generic sentence.
        fallo = piezas::loQueDijo(r.messages(), kNoSeAbrieron);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return std::nullopt;
        fallo = kNoSeAbrieron;
    }
    // Settings already shown survive a failed read; only with none does the load become `fallida`.
    if (!avisos_)
        poner(std::nullopt, Carga::fallida);
    co_return fallo;
}

QCoro::Task<AvisosDelRadar::Guardado> AvisosDelRadar::cambiar(RadarAvisos nuevos)
{
    const auto vigia = Vigia<AvisosDelRadar>::nuevaConsulta(this, pedido_);
    // The new settings show before the server answers. A refusal leaves them shown, as the header
    // describes.
    poner(nuevos, Carga::lista);
    const Radar radar = radar_;
    try {
        const ResponseModel<RadarAvisos> r = co_await radar.guardarAvisos(nuevos);
        if (!vigia)
            co_return Guardado {};
        // A reply counts as saved only with no errors and with data, and the server's copy
        // replaces the one shown.
        if (!r.hasErrors() && r.data()) {
            poner(r.data(), Carga::lista);
            co_return Guardado {.vigente = true, .respondio = true};
        }
        // A refusal is never silent: without its own words, the sentence.
        co_return Guardado {.vigente = true, .respondio = true, .fallo = piezas::loQueDijo(r.messages(), kNoSeGuardaron)};
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    if (!vigia)
        co_return Guardado {};
    // `respondio` stays false: the request failed before any answer came.
    co_return Guardado {.vigente = true, .fallo = kNoSeGuardaron};
}

QCoro::Task<ResponseModel<RadarAvisos>> AvisosDelRadar::silenciar(QString idJuicio, bool silenciar)
{
    const Vigia<AvisosDelRadar> vigia(this);
    const int visto = pedido_;
    const Radar radar = radar_;
    // Named first: g++ 12 ends a temporary of a conditional inside co_await too soon.
    QCoro::Task<ResponseModel<RadarAvisos>> pedido = silenciar ? radar.silenciar(idJuicio) : radar.reactivar(idJuicio);
    ResponseModel<RadarAvisos> r = co_await std::move(pedido);
    if (vigia && !r.hasErrors() && r.data()) {
        // The silenced cases are the server's; a change shown since stays shown.
        const RadarAvisos &suyos = *r.data();
        // With no change made during the wait, or nothing shown, the server's copy is taken whole.
        // Otherwise only the silenced list is the server's.
        if (pedido_ == visto || !avisos_)
            poner(suyos, Carga::lista);
        else
            poner(suyos.con({.correo = avisos_->correo(),
                             .telefono = avisos_->telefono(),
                             .movimientos = avisos_->movimientos(),
                             .resoluciones = avisos_->resoluciones(),
                             .hora = avisos_->hora()}),
                  Carga::lista);
    }
    co_return r;
}
