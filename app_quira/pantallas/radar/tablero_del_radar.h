#pragma once

#include "app_quira/proxy/radar/radar.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>
#include <tuple>

// The radar's dashboard for the tab: the last dashboard read, the group shown, the
// number waiting to be confirmed, the case being followed until it has loaded, the
// busy flag and the lines to show under the form and above the list. The page draws
// it on every `cambio`; the tests drive it without a widget.
class TableroDelRadar : public QObject
{
    Q_OBJECT

public:
    enum class Carga { esperando, fallida, lista };
    enum class Grupo { todas, movieron, nuevas, quietas };

    // Where a case goes among the latest alerts, the latest first: the day, the second
    // and the zone it is written in.
    using OrdenDelAviso = std::tuple<qint64, int, QString>;

    explicit TableroDelRadar(QObject *parent = nullptr);

    // The dashboard shown; none until a read brought one.
    const std::optional<RadarTablero> &tablero() const { return tablero_; }
    // Waiting until the first read ends; failed when it ended without a dashboard.
    Carga carga() const { return carga_; }
    // The failure to show, and the service's word under the form.
    const std::optional<QString> &fallo() const { return fallo_; }
    const std::optional<QString> &aviso() const { return aviso_; }
    // While a case is added or left.
    bool ocupada() const { return ocupada_; }
    Grupo grupo() const { return grupo_; }
    // The cases of the group shown, as places in the dashboard.
    const QList<qsizetype> &delGrupo() const { return delGrupo_; }
    // The number the user asked to follow, waiting for "Seguir esta causa".
    const std::optional<QString> &porConfirmar() const { return porConfirmar_; }
    // The case just followed, until its first movements came or its loading ended.
    const std::optional<QString> &esperada() const { return esperada_; }
    // Counts the dashboards shown: the same count, the same dashboard.
    int version() const { return version_; }

    // The cases of a group of the dashboard, in its order.
    static QList<qsizetype> delGrupo(const QList<RadarCausa> &causas, Grupo grupo);
    // The cases of "Últimos avisos": those with a date, the latest first, four at most.
    static QList<RadarCausa> ultimosAvisos(const QList<RadarCausa> &causas);
    // None without a date, or with one outside the years 1 to 9999.
    static std::optional<OrdenDelAviso> ordenDelAviso(const RadarCausa &causa);
    // The non-empty texts of a reply's messages.
    static QStringList textosDe(const QList<Message> &mensajes);

    // A dashboard reply: one with data replaces the dashboard, its first message is
    // the word under the form, and the failure shown goes. Ends the first read.
    void aplicar(const ResponseModel<RadarTablero> &respuesta);
    // A read ended, with the failure to show if it failed.
    void terminar(std::optional<QString> fallo = std::nullopt);
    void fallar(QString fallo);
    void avisar(std::optional<QString> aviso);
    void setOcupada(bool ocupada);
    void setGrupo(Grupo grupo);
    void porConfirmar(std::optional<QString> numero);
    // Shows a case silenced since `desde`, or heard again without it, before the server says so.
    void silenciar(const QString &idJuicio, std::optional<QDateTime> desde);
    void esperar(QString idJuicio);
    void dejarDeEsperar();
    // Whether the case being followed shows its first movement or has finished loading.
    bool llegoLaEsperada() const;

signals:
    void cambio();

private:
    void ponerTablero(RadarTablero tablero);

    std::optional<RadarTablero> tablero_;
    Carga carga_ = Carga::esperando;
    std::optional<QString> fallo_;
    std::optional<QString> aviso_;
    bool ocupada_ = false;
    Grupo grupo_ = Grupo::todas;
    QList<qsizetype> delGrupo_;
    std::optional<QString> porConfirmar_;
    std::optional<QString> esperada_;
    int version_ = 0;
};
