#pragma once

#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/radar/radar.h"

#include <QCoro/QCoroTask>

#include <optional>

class AvisosDelRadar;
class CuerpoDelExpediente;
class Esqueleto;
class TextoAcotado;
class TextoDeFallo;

namespace expediente_page {
class Cabecera;
class Silenciada;
class CajaDelCompendio;
} // namespace expediente_page

// The court file of a followed case: its tags, state and title, whether its daily
// e-mail is silenced, whether the compendium has its record, its movements, route,
// data and parties, and its pace. Opening it tells the service that the user has
// seen the file up to its last movement. Its menu silences or reactivates the
// case's e-mail, through the tab's `AvisosDelRadar`, or unfollows the case.
class ExpedientePage : public PantallaDeDetalle
{
    Q_OBJECT

public:
    ExpedientePage(QString idJuicio, Radar radar, CompendioCausa compendio, AvisosDelRadar &avisos,
                   QWidget *parent = nullptr);

    const QString &idJuicio() const { return idJuicio_; }
    const std::optional<RadarFicha> &ficha() const { return ficha_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &aviso() const { return aviso_; }
    // None until the compendium answered.
    std::optional<bool> enElCompendio() const { return enElCompendio_; }
    // The body of the file, once there is one.
    CuerpoDelExpediente *cuerpoDelExpediente() const { return cuerpoDelExpediente_; }

    // The action sheet of the state button.
    QCoro::Task<> menu();
    // Out of the daily e-mail, or back in: shown at once, undone when it fails.
    QCoro::Task<> alternarSilencio();
    // Unfollows the case; the page stays with a notice. Its failure is thrown.
    QCoro::Task<> dejar();

    // The file with its case silenced since `fecha`, or no longer silenced.
    static RadarFicha conSilencio(const RadarFicha &ficha, const std::optional<QDateTime> &fecha);

private:
    QCoro::Task<> cargar();
    QCoro::Task<> mirarElCompendio();
    // Brings the pieces that show the file in line with it, then the rest.
    void mostrarFicha();
    // Brings the pieces in line with the state.
    void reconstruir();
    void abrirLaFicha();

    QString idJuicio_;
    Radar radar_;
    CompendioCausa compendio_;
    AvisosDelRadar &avisos_;

    std::optional<RadarFicha> ficha_;
    bool cargando_ = true;
    std::optional<QString> aviso_;
    std::optional<bool> enElCompendio_;

    Esqueleto *esqueleto_;
    TextoDeFallo *fallo_;
    expediente_page::Cabecera *cabeceraDeLaCausa_;
    expediente_page::Silenciada *silenciada_;
    TextoAcotado *lineaDeAviso_;
    expediente_page::CajaDelCompendio *compendioCard_;
    QWidget *lugarDelCuerpo_;
    CuerpoDelExpediente *cuerpoDelExpediente_ = nullptr;
    QWidget *ritmo_;
};
