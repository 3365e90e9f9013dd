#pragma once

#include <QWidget>

#include <functional>

class AvisosDelRadar;
class Sesion;

// The account screen "Mi cuenta": who is signed in, and the account's options with
// their inline forms. `alSalir` runs once the user signed out or deleted the account.
class PerfilPage : public QWidget
{
    Q_OBJECT

public:
    // `avisos`: the radar's alert settings, which "Notificaciones" opens.
    PerfilPage(Sesion &sesion, std::function<void()> alSalir, AvisosDelRadar &avisos, QWidget *parent = nullptr);
};
