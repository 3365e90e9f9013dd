#pragma once

#include <QWidget>

#include <functional>

class Sesion;

// The account screen "Mi cuenta": who is signed in, and the account's options with
// their inline forms. `alSalir` runs once the user signed out or deleted the account.
class PerfilPage : public QWidget
{
    Q_OBJECT

public:
    PerfilPage(Sesion &sesion, std::function<void()> alSalir, QWidget *parent = nullptr);
};
