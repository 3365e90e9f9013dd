#pragma once

#include "app_quira/notificadores/valor.h"
#include "app_quira/pantallas/radar/tablero_del_radar.h"
#include "app_quira/proxy/radar/radar.h"

#include <QCoro/QCoroTask>

#include <QTimer>
#include <QWidget>

#include <optional>
#include <tuple>

class AltaDelRadar;
class AvisosDelRadar;
class BandejaVacia;
class Carga;
class CampoDelJuicio;
class ComoTeAvisamos;
class GruposDelRadar;
class IndicadoresDelRadar;
class ListaDeTarjetas;
class QScrollArea;
class TextoAcotado;
class TextoDeFallo;
class TirarParaRefrescar;
class UltimosAvisos;

// The radar tab: the cases the user follows and what moved in them, three counters,
// the form that follows one more case by its number, the service's notices, and at
// the side the two alert channels and the latest alerts. A case opens its court
// file; the header opens the alert settings. Replies are applied as they complete,
// the last one to complete winning; pulling the list down, F5, the main screen's
// refresh counter and the radar's deep links read the dashboard again. The dashboard
// is the page's `TableroDelRadar`; the alert settings are the tab's `AvisosDelRadar`,
// which the settings page and the court file change too.
class RadarPage : public QWidget
{
    Q_OBJECT

public:
    using Filtro = TableroDelRadar::Grupo;

    RadarPage(Radar radar, Valor<int> &vueltas, AvisosDelRadar &avisos, QWidget *parent = nullptr);
    ~RadarPage() override;

    // The state, for whoever needs to see it.
    const TableroDelRadar &estado() const { return estado_; }
    // While the first read runs, as the tour asks every screen.
    bool cargando() const { return estado_.carga() == TableroDelRadar::Carga::esperando; }
    const QTimer &reconsulta() const { return reconsulta_; }
    const QTimer &limite() const { return limite_; }

    CampoDelJuicio *campo() const;
    ListaDeTarjetas *lista() const { return lista_; }
    QScrollArea *vista() const { return vista_; }
    TirarParaRefrescar *tirador() const { return tirador_; }

    // What a user does.
    void setGrupo(Filtro grupo);
    QCoro::Task<> seguir(QString numero);
    QCoro::Task<> alternarSilencio(RadarCausa causa);
    QCoro::Task<> dejar(QString idJuicio);
    // The dashboard read again, as the pull of the list does; the indicator spins
    // until it is read.
    void refrescar();
    // Reads the dashboard and applies it; none when the read failed or the page went.
    QCoro::Task<std::optional<RadarTablero>> consultar();
    // Applies a dashboard reply as a read does: one without data keeps the dashboard.
    void aplicar(const ResponseModel<RadarTablero> &respuesta);

signals:
    // After every dashboard read with data: whether some case has unseen movements.
    void sinRevisar(bool hay);

private:
    QWidget *cabecera();
    QWidget *columnaPrincipal();
    void irAlAlta();
    // "Seguir una causa", or Enter in the field: asks to confirm a complete number.
    void pedirAlta();
    QCoro::Task<> cambiarAviso(std::optional<bool> correo, std::optional<bool> telefono);
    void alEnlace();
    QCoro::Task<> abrirElExpediente(QString idJuicio);
    void abrirAvisos();
    void seguirEsperando();
    void dejarDeEsperar();
    // Brings the pieces in line with the state.
    void reconstruir();

    Radar radar_;
    TableroDelRadar estado_;
    AvisosDelRadar &avisos_;
    QTimer reconsulta_;
    QTimer limite_;
    // What the cards show: the dashboard's version, the group, the busy flag.
    std::tuple<int, Filtro, bool> puesto_ {-1, Filtro::todas, false};
    QStringList textosDeAvisos_;

    IndicadoresDelRadar *indicadores_;
    AltaDelRadar *alta_;
    QWidget *avisosDelServicio_;
    TextoDeFallo *fallo_;
    Carga *carga_;
    BandejaVacia *vacia_;
    GruposDelRadar *grupos_;
    ListaDeTarjetas *lista_;
    TextoAcotado *ninguna_;
    TextoAcotado *comoSeRecoge_;
    QScrollArea *vista_;
    TirarParaRefrescar *tirador_;
    ComoTeAvisamos *comoTeAvisamos_;
    UltimosAvisos *ultimosAvisos_;
};
