#pragma once

#include "app_quira/proxy/radar/radar_avisos.h"
#include "app_quira/proxy/radar/radar_ficha.h"
#include "app_quira/proxy/radar/radar_novedades.h"
#include "app_quira/proxy/radar/radar_tablero.h"
#include "app_services/common/escritor_json.h"
#include "app_services/common/respuesta.h"

#include <QString>

#include <QCoro/QCoroTask>

// The client of the case radar: the followed cases, following and unfollowing
// them by number, marking their movements as seen, the court file of a case,
// the daily e-mail, silencing a case and the alert settings. Holds no state;
// every request carries the client and the session. Nothing is caught: the
// status, the time limit and a malformed reply reach the caller, and an
// envelope with error messages is a normal result.
class Radar
{
public:
    QCoro::Task<ResponseModel<RadarTablero>> tablero() const;
    QCoro::Task<ResponseModel<RadarSeguimiento>> seguir(QString idJuicio) const;
    QCoro::Task<ResponseModel<RadarSeguimiento>> dejar(QString idJuicio) const;
    // `hasta`: the id of the newest movement the user has now seen.
    QCoro::Task<ResponseModel<RadarSeguimiento>> revisado(QString idJuicio, qint64 hasta) const;
    QCoro::Task<ResponseModel<RadarFicha>> causa(QString idJuicio) const;
    // The daily e-mail as it would leave today.
    QCoro::Task<ResponseModel<RadarNovedades>> asiLlega() const;
    // Out of the daily e-mail, and back in.
    QCoro::Task<ResponseModel<RadarAvisos>> silenciar(QString idJuicio) const;
    QCoro::Task<ResponseModel<RadarAvisos>> reactivar(QString idJuicio) const;
    QCoro::Task<ResponseModel<RadarAvisos>> avisos() const;
    QCoro::Task<ResponseModel<RadarAvisos>> guardarAvisos(RadarAvisos avisos) const;

    // Whether some followed case has movements the user has not seen; false
    // for a reply with an error message or without data.
    QCoro::Task<bool> haySinRevisar() const;

    // The body of `guardarAvisos`: the four switches and the hour, nothing else.
    static ObjetoJson cuerpoDeAvisos(const RadarAvisos &avisos);
};
