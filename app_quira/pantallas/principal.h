#pragma once

#include "app_quira/notificadores/valor.h"
#include "app_quira/pantallas/paginas.h"

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <array>
#include <optional>

class AvisosDelRadar;
class BarraInferior;
class Navegador;
class QStackedWidget;
class Sesion;

namespace principal {

// The main screen's tabs, in the order of their slots and of the bar's items.
enum class Destino { inicio, chat, compendio, normativa, radar, jurimetria, perfil };
inline constexpr int kDestinos = 7;

// "Destino." followed by the member's name.
QString texto(Destino destino);

} // namespace principal

// The screen of a signed-in user: seven tabs, each built on its first visit with a
// navigation stack of its own and kept as it was left, and the bar to switch between
// six of them. It hands a question typed on the home screen to the assistant, takes a
// radar link to the radar tab, keeps the radar's dot on the bar, and tells the chat and
// the radar when the user comes back to them.
class PrincipalPage : public QWidget
{
    Q_OBJECT

public:
    using Destino = principal::Destino;

    // The chat tab takes up `chat` when it is built.
    PrincipalPage(Sesion &sesion, Destino inicial, paginas::ChatAbierto chat = {}, QWidget *parent = nullptr);
    ~PrincipalPage() override;

    // Switches to a tab; on the tab shown, returns it to its root page.
    void ir(Destino destino);
    // A question from the home screen, for the assistant (empty: a new conversation).
    void preguntarDesdeElInicio(const QString &texto);

    Destino puesto() const { return puesto_; }
    bool abierto(Destino destino) const { return navegadores_[indice(destino)] != nullptr; }
    bool radarSinRevisar() const { return radarSinRevisar_; }
    // The tab's own stack; null until its first visit.
    Navegador *navegador(Destino destino) const { return navegadores_[indice(destino)]; }
    const Valor<int> &vueltasAlChat() const { return vueltasAlChat_; }
    const Valor<int> &vueltasAlRadar() const { return vueltasAlRadar_; }
    const Valor<std::optional<QString>> &preguntaDeFuera() const { return preguntaDeFuera_; }
    // What the chat tab holds, or, not built yet, what it is to take up.
    paginas::ChatAbierto chatAbierto() const;

signals:
    // After sign-out or account deletion.
    void salir();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    static int indice(Destino destino) { return int(destino); }

    QWidget *raiz(Destino destino);
    // Brings the slots and the bar in line with the state, building the tabs visited.
    void reconstruir();
    void volver();
    // Gives the keyboard to the tab put on screen; whether it does.
    bool enfocar();

    void alEnlace();
    void alAvisoDelRadar();
    void alSinRevisar(bool valor);
    void alCambiarElEstado(Qt::ApplicationState estado);
    QCoro::Task<> mirarElRadar();

    Sesion &sesion_;
    Destino puesto_;
    bool radarSinRevisar_ = false;
    std::array<Navegador *, principal::kDestinos> navegadores_ {};
    Valor<std::optional<QString>> preguntaDeFuera_;
    paginas::ChatAbierto chatRetomado_;
    Valor<int> vueltasAlChat_;
    Valor<int> vueltasAlRadar_;
    // The radar's alert settings, shared by the radar tab and the account's "Notificaciones".
    AvisosDelRadar *avisosDelRadar_;
    Qt::ApplicationState estado_;
    std::optional<Destino> enfocado_; // the last tab given the keyboard
    bool inicioEnfocado_ = false;

    QStackedWidget *cuerpo_;
    BarraInferior *barra_;
};
