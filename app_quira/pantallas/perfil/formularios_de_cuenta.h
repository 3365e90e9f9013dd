#pragma once

#include "app_quira/piezas/pulsable.h"
#include "app_quira/proxy/cuenta/cuenta.h"
#include "app_quira/tema/colores.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AvisoDeFallo;
class Campo;
class Caja;
class Sesion;
class TextoAcotado;

// The buttons of the account's forms and sheets: a filled main one (magenta, or red
// when it destroys data) or a violet one with a border; bold text unless `peso` says.
class BotonDeCuenta : public Pulsable
{
    Q_OBJECT

public:
    struct Opciones
    {
        bool principal = false;
        bool peligro = false;
        int peso = 700;
    };

    BotonDeCuenta(const QString &texto, std::function<void()> onTap, const Opciones &opciones,
                  QWidget *parent = nullptr);

    QString texto() const;
    void setTexto(const QString &texto);

private:
    TextoAcotado *texto_;
};

// The frame of the three account forms: a failure notice, a note, the fields, and
// "Cancelar" beside the main button, above a hairline.
class Formulario : public QWidget
{
    Q_OBJECT

public:
    struct Opciones
    {
        std::optional<QString> nota;
        QString texto;
        QString textoOcupado;
        bool peligro = false;
    };

    Formulario(const QList<Campo *> &campos, std::function<void()> alCancelar, std::function<void()> alConfirmar,
               const Opciones &opciones, QWidget *parent = nullptr);

    void setError(const std::optional<QString> &error);
    // Busy: the main button shows its busy text; it acts only when neither busy nor
    // held back.
    void setOcupado(bool ocupado);
    void setListo(bool listo);

    BotonDeCuenta *cancelar() const { return cancelar_; }
    BotonDeCuenta *principal() const { return principal_; }
    AvisoDeFallo *aviso() const { return aviso_; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void aplicar();

    AvisoDeFallo *aviso_;
    BotonDeCuenta *cancelar_;
    BotonDeCuenta *principal_;
    std::function<void()> alConfirmar_;
    Opciones opciones_;
    bool ocupado_ = false;
    bool listo_ = true;
};

// The user's identity and billing data, read from the service when the form opens.
class EditarPerfil : public QWidget
{
    Q_OBJECT

public:
    EditarPerfil(Sesion &sesion, std::function<void()> alCancelar, std::function<void(QString)> alGuardado,
                 QWidget *parent = nullptr);

    Formulario *formulario() const { return formulario_; }

private:
    QCoro::Task<> leer();
    QCoro::Task<> guardar();
    void aplicar();

    Sesion &sesion_;
    std::function<void(QString)> alGuardado_;
    Cuenta cuenta_;
    Campo *identificacion_, *nombre1_, *apellido1_, *direccion1_, *telefono1_, *correoElectronico_;
    Formulario *formulario_;
    std::optional<QString> error_;
    bool guardando_ = false;
    bool listo_ = false;
    bool identificacionFija_ = false;
};

// The password change: the current one, the new one and the new one again.
class CambiarClave : public QWidget
{
    Q_OBJECT

public:
    CambiarClave(Sesion &sesion, std::function<void()> alCancelar, std::function<void(QString)> alGuardado,
                 QWidget *parent = nullptr);

    Formulario *formulario() const { return formulario_; }

private:
    QCoro::Task<> guardar();
    void aplicar();

    Sesion &sesion_;
    std::function<void(QString)> alGuardado_;
    Cuenta cuenta_;
    Campo *actual_, *nueva_, *repetida_;
    Formulario *formulario_;
    std::optional<QString> error_;
    bool guardando_ = false;
};

// The deletion of the account, once the user typed the account's e-mail address.
class EliminarCuenta : public QWidget
{
    Q_OBJECT

public:
    EliminarCuenta(Sesion &sesion, std::function<void()> alCancelar, std::function<void()> alSalir,
                   QWidget *parent = nullptr);

    Formulario *formulario() const { return formulario_; }
    // The typed text is the account's address, ignoring case and surrounding blanks.
    bool coincide() const;

private:
    QCoro::Task<> eliminar();
    void aplicar();

    Sesion &sesion_;
    std::function<void()> alSalir_;
    Cuenta cuenta_;
    Campo *correo_;
    Formulario *formulario_;
    std::optional<QString> error_;
    bool eliminando_ = false;
};
