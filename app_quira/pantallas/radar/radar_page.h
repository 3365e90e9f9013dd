#pragma once

#include "app_quira/notificadores/valor.h"
#include "app_quira/proxy/radar/radar.h"

#include <QCoro/QCoroTask>

#include <QTimer>
#include <QWidget>

#include <optional>
#include <tuple>

class AvisosDelRadar;
class CampoDelJuicio;
class ListaDeTarjetas;
class QScrollArea;
class TirarParaRefrescar;

namespace radar_page {
class Alta;
class Indicadores;
class Filtros;
class ComoTeAvisamos;
class UltimosAvisos;
class Principal;
} // namespace radar_page

// The radar tab: the cases the user follows and what moved in them, three counters,
// the form that follows one more case by its number, the service's notices, and at
// the side the two alert channels and the latest alerts. A case opens its court
// file; the header opens the alert settings. Replies are applied as they complete,
// the last one to complete winning; pulling the list down, F5, the main screen's
// refresh counter and the radar's deep links read the dashboard again. The alert
// settings are the tab's `AvisosDelRadar`, which the settings page and the court
// file change too.
class RadarPage : public QWidget
{
    Q_OBJECT

public:
    enum class Filtro { todas, movieron, nuevas, quietas };

    RadarPage(Radar radar, Valor<int> &vueltas, AvisosDelRadar &avisos, QWidget *parent = nullptr);
    ~RadarPage() override;

    // The state, for whoever needs to see it.
    const std::optional<RadarTablero> &tablero() const { return tablero_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &fallo() const { return fallo_; }
    const std::optional<QString> &aviso() const { return aviso_; }
    bool ocupada() const { return ocupada_; }
    Filtro grupo() const { return grupo_; }
    const std::optional<RadarAvisos> &avisos() const;
    const std::optional<QString> &porConfirmar() const { return porConfirmar_; }
    const std::optional<QString> &esperada() const { return esperada_; }
    const QTimer &reconsulta() const { return reconsulta_; }
    const QTimer &limite() const { return limite_; }

    CampoDelJuicio *campo() const;
    ListaDeTarjetas *lista() const;
    QScrollArea *vista() const { return vista_; }
    TirarParaRefrescar *tirador() const { return tirador_; }

    // The cases of a group of the dashboard, in its order.
    static QList<qsizetype> delGrupo(const QList<RadarCausa> &causas, Filtro grupo);
    // The cases of "Últimos avisos": those with a date, the latest first, four at most.
    static QList<RadarCausa> ultimosAvisos(const QList<RadarCausa> &causas);

    // What a user does.
    void setGrupo(Filtro grupo);
    void irAlAlta();
    // "Seguir una causa", or Enter in the field: asks to confirm a complete number.
    void pedirAlta();
    void noEsEsta();
    QCoro::Task<> seguir(QString numero);
    QCoro::Task<> alternarSilencio(RadarCausa causa);
    QCoro::Task<> dejar(QString idJuicio);
    QCoro::Task<> cambiarAviso(std::optional<bool> correo, std::optional<bool> telefono);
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
    void alEnlace();
    QCoro::Task<> abrirElExpediente(QString idJuicio);
    void abrirAvisos();
    void seguirEsperando();
    void dejarDeEsperar();
    // Brings the pieces in line with the state.
    void reconstruir();

    Radar radar_;
    std::optional<RadarTablero> tablero_;
    bool cargando_ = true;
    std::optional<QString> fallo_;
    std::optional<QString> aviso_;
    bool ocupada_ = false;
    Filtro grupo_ = Filtro::todas;
    AvisosDelRadar &avisos_;
    std::optional<QString> porConfirmar_;
    std::optional<QString> esperada_;
    QTimer reconsulta_;
    QTimer limite_;
    // What the cards show: the dashboard's version, the group, the busy flag.
    int version_ = 0;
    std::tuple<int, Filtro, bool> puesto_ {-1, Filtro::todas, false};
    bool vacioElGrupo_ = true;
    QList<qsizetype> delGrupo_;

    QWidget *cabecera_;
    QScrollArea *vista_;
    TirarParaRefrescar *tirador_;
    radar_page::Principal *principal_;
    radar_page::ComoTeAvisamos *comoTeAvisamos_;
    radar_page::UltimosAvisos *ultimosAvisos_;
};
