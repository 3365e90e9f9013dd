#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

class AvisosDelRadar;
class Sesion;

namespace perfil {
class Opciones;
}

// The account screen "Mi cuenta": who is signed in, and the account's options with
// their inline forms. `alSalir` runs once the user signed out or deleted the account.
class PerfilPage : public QWidget
{
    Q_OBJECT

public:
    // The options that open a form under their row.
    enum class Forma { perfil, clave, baja };
    // What the screen shows besides the session: the one form open, and the
    // confirmation line under the row of the form last saved.
    struct Estado
    {
        std::optional<Forma> abierta;
        std::optional<std::pair<Forma, QString>> hecho;
    };

    // `avisos`: the radar's alert settings, which "Notificaciones" opens.
    PerfilPage(Sesion &sesion, std::function<void()> alSalir, AvisosDelRadar &avisos, QWidget *parent = nullptr);

private:
    void reconstruir();
    // A form opens, or closes when it is the one open; the confirmation line goes.
    void alternar(Forma forma);
    QCoro::Task<> cerrarSesion();

    Sesion &sesion_;
    std::function<void()> alSalir_;
    AvisosDelRadar &avisos_;
    Estado estado_;
    perfil::Opciones *opciones_;
};
