#pragma once

#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/proxy/radar/radar.h"

#include <QCoro/QCoroTask>

#include <optional>

class AvisosDelRadar;
class TextoDeFallo;

namespace avisos_page {
class Correo;
class TarjetaDeOpciones;
class Horas;
class Silenciadas;
} // namespace avisos_page

// The radar's alert settings: the daily e-mail as it would arrive today, the day
// without news, how and about what the radar alerts, at what hour, and the cases left
// out of the e-mail, each of which can be put back. Every change shows at once and is
// sent at once; only the answer to the latest change is applied. The settings are
// the tab's `AvisosDelRadar`: what changes here shows on the dashboard too.
class AvisosPage : public PantallaDeDetalle
{
    Q_OBJECT

public:
    AvisosPage(Radar radar, AvisosDelRadar &avisos, QWidget *parent = nullptr);

    const std::optional<RadarAvisos> &avisos() const;
    const std::optional<RadarNovedades> &asiLlega() const { return asiLlega_; }
    const std::optional<QString> &aviso() const { return aviso_; }
    bool cargando() const;

    // Saves new settings; the e-mail's preview is read again after the answer when
    // `cambiaLaHora` (the e-mail switch and the hour).
    QCoro::Task<> cambiar(RadarAvisos nuevos, bool cambiaLaHora = false);
    // Puts a silenced case back into the daily e-mail.
    QCoro::Task<> reactivar(QString idJuicio);
    // Opens the court file of a case of the e-mail's preview.
    void abrirExpediente(const QString &idJuicio);
    // Scrolls until the card "Cómo te avisamos" shows.
    void irAComoTeAvisamos();
    QWidget *comoTeAvisamos() const;

private:
    QCoro::Task<> cargar();
    QCoro::Task<> traerCorreo();
    // Brings the pieces in line with the state.
    void reconstruir();

    Radar radar_;
    AvisosDelRadar &avisos_;
    std::optional<RadarNovedades> asiLlega_;
    std::optional<QString> aviso_;

    TextoDeFallo *fallo_;
    avisos_page::Correo *correo_;
    avisos_page::TarjetaDeOpciones *comoTeAvisamos_;
    avisos_page::TarjetaDeOpciones *queMeAvisan_;
    avisos_page::Horas *aQueHora_;
    avisos_page::Silenciadas *silenciadas_;
};
