/*
 * Sends the radar's requests and turns each reply into a typed envelope through leerSobre. Every
 * request carries the session. Reads are GETs under /api/radar, and calls that change a case are
 * POSTs whose JSON body names it by IdJuicio, built by enviar or, for revisado and guardarAvisos,
 * in place. No state is kept and no exception is caught, so a failed request reaches the caller of
 * each task. haySinRevisar builds on tablero rather than asking the service itself.
 */
#include "app_quira/proxy/radar/radar.h"

#include "app_quira/proxy/comun/leer_sobre.h"
#include "app_services/utilities/http_client_api.h"

#include <algorithm>

namespace {

// Shared by every GET here: only the session flag is set, and the other options keep their
// defaults.
const HttpClientApi::OpcionesGet kConSesion {.withSession = true};

QCoro::Task<RespuestaHttp> enviar(const QString &ruta, const QString &idJuicio)
{
    return HttpClientApi::post(ruta, ObjetoJson {{"IdJuicio", idJuicio}}, {.withSession = true});
}

} // namespace

ObjetoJson Radar::cuerpoDeAvisos(const RadarAvisos &a)
{
    return ObjetoJson {{"Correo", a.correo()},
                       {"Telefono", a.telefono()},
                       {"Movimientos", a.movimientos()},
                       {"Resoluciones", a.resoluciones()},
                       {"Hora", a.hora()}};
}

QCoro::Task<ResponseModel<RadarTablero>> Radar::tablero() const
{
    return leerSobre<RadarTablero>(HttpClientApi::get(QStringLiteral("/api/radar/tablero"), kConSesion));
}

QCoro::Task<ResponseModel<RadarSeguimiento>> Radar::seguir(QString idJuicio) const
{
    return leerSobre<RadarSeguimiento>(enviar(QStringLiteral("/api/radar/seguir"), idJuicio));
}

QCoro::Task<ResponseModel<RadarSeguimiento>> Radar::dejar(QString idJuicio) const
{
    return leerSobre<RadarSeguimiento>(enviar(QStringLiteral("/api/radar/dejar"), idJuicio));
}

QCoro::Task<ResponseModel<RadarSeguimiento>> Radar::revisado(QString idJuicio, qint64 hasta) const
{
    return leerSobre<RadarSeguimiento>(HttpClientApi::post(
        QStringLiteral("/api/radar/revisado"), ObjetoJson {{"IdJuicio", idJuicio}, {"Hasta", hasta}},
        {.withSession = true}));
}

QCoro::Task<ResponseModel<RadarFicha>> Radar::causa(QString idJuicio) const
{
    // Here the case id goes into the path, while the POSTs send it in the body.
    return leerSobre<RadarFicha>(
        HttpClientApi::get(QStringLiteral("/api/radar/causa/") + HttpClientApi::segmento(idJuicio), kConSesion));
}

QCoro::Task<ResponseModel<RadarNovedades>> Radar::asiLlega() const
{
    return leerSobre<RadarNovedades>(HttpClientApi::get(QStringLiteral("/api/radar/asi-llega"), kConSesion));
}

QCoro::Task<ResponseModel<RadarAvisos>> Radar::silenciar(QString idJuicio) const
{
    return leerSobre<RadarAvisos>(enviar(QStringLiteral("/api/radar/silenciar"), idJuicio));
}

QCoro::Task<ResponseModel<RadarAvisos>> Radar::reactivar(QString idJuicio) const
{
    return leerSobre<RadarAvisos>(enviar(QStringLiteral("/api/radar/reactivar"), idJuicio));
}

QCoro::Task<ResponseModel<RadarAvisos>> Radar::avisos() const
{
    return leerSobre<RadarAvisos>(HttpClientApi::get(QStringLiteral("/api/radar/avisos"), kConSesion));
}

QCoro::Task<ResponseModel<RadarAvisos>> Radar::guardarAvisos(RadarAvisos avisos) const
{
    return leerSobre<RadarAvisos>(
        HttpClientApi::post(QStringLiteral("/api/radar/avisos"), cuerpoDeAvisos(avisos), {.withSession = true}));
}

QCoro::Task<bool> Radar::haySinRevisar() const
{
    const ResponseModel<RadarTablero> sobre = co_await tablero();
    // An envelope with an error message or without data reads as nothing unseen rather than as a
    // failure.
    if (sobre.hasErrors() || !sobre.data())
        co_return false;
    const QList<RadarCausa> &causas = sobre.data()->causas();
    // An empty list of cases also gives false.
    co_return std::any_of(causas.cbegin(), causas.cend(), [](const RadarCausa &c) { return c.sinRevisar(); });
}
