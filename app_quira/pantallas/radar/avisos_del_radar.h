#pragma once

#include "app_quira/proxy/radar/radar.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The radar's alert settings for the signed-in user's tab: what the dashboard's side
// panel, the alert settings page and the court file show and change. One read, one
// save, one rule for a late reply and the sentences of their failures; the pages
// draw it on every `cambio`, so a change made on one shows on the others. The tests
// drive it without a widget.
class AvisosDelRadar : public QObject
{
    Q_OBJECT

public:
    enum class Carga { esperando, fallida, lista };

    static inline const QString kNoSeAbrieron = QStringLiteral("No se pudieron abrir los avisos.");
    static inline const QString kNoSeGuardaron = QStringLiteral("No se pudieron guardar los avisos.");
    static inline const QString kNoSeCambioElCorreo = QStringLiteral("No se pudo cambiar el correo de esta causa.");

    // What a save leaves for its page: nothing when a later change took over;
    // otherwise whether the server answered, and the failure or the refusal to show,
    // none once saved.
    struct Guardado
    {
        bool vigente = false;
        bool respondio = false;
        std::optional<QString> fallo;
    };

    explicit AvisosDelRadar(Radar radar, QObject *parent = nullptr);

    // The settings shown; none until a read brought them.
    const std::optional<RadarAvisos> &avisos() const { return avisos_; }
    // Waiting while a read runs and no settings are known; failed when it ended
    // without them.
    Carga carga() const { return carga_; }

    // Reads the settings. A reply with data replaces them; otherwise they stay, and the
    // sentence to show comes back. A reply that finds a change made since it was
    // asked for is dropped: the change is newer.
    QCoro::Task<std::optional<QString>> leer();
    // Shows `nuevos` at once and saves them. Only the answer to the latest change is
    // applied; a refused or failed change stays shown.
    QCoro::Task<Guardado> cambiar(RadarAvisos nuevos);
    // Leaves a case out of the daily e-mail, or puts it back. The server's settings
    // that come with a reply without errors replace these (the changes shown since it
    // was sent stay). Gives the reply; a failure reaches the caller.
    QCoro::Task<ResponseModel<RadarAvisos>> silenciar(QString idJuicio, bool silenciar);

signals:
    void cambio();

private:
    void poner(std::optional<RadarAvisos> avisos, Carga carga);

    Radar radar_;
    std::optional<RadarAvisos> avisos_;
    Carga carga_ = Carga::esperando;
    // Counts the changes: a reply asked for before the latest change is late.
    int pedido_ = 0;
};
