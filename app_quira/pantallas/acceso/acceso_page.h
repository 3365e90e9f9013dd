#pragma once

#include "app_services/proxy/registros_de_acceso.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class AvisoDeFallo;
class BotonMagenta;
class Caja;
class Campo;
class Sesion;

namespace acceso {
class Alta;
class ElegirEmpresa;
class Pestanas;
} // namespace acceso

// The access screen: one centred card that shows the sign-in form, the choice of a
// company, the sign-up form, or the e-mail code steps. It ends when the user is
// signed in (`haEntrado`) or goes back to the welcome screen (`pideVolver`).
class AccesoPage : public QWidget
{
    Q_OBJECT

public:
    // `crear` opens it on the sign-up form, when sign-up is offered at all.
    AccesoPage(Sesion &sesion, bool crear, QWidget *parent = nullptr);
    ~AccesoPage() override;

    enum class Paso { recuperar, sinVerificar, verificar };
    std::optional<Paso> paso() const { return paso_; }
    bool creando() const { return crear_; }
    bool eligiendo() const { return empresas_.has_value(); }
    QString error() const { return error_; }
    // The piece the card shows below the tabs.
    QWidget *contenido() const;

    QCoro::Task<> entrar();

signals:
    void haEntrado();
    void pideVolver();

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    QCoro::Task<> entrarEn(qint64 organizacion);
    QCoro::Task<> elegir(qint64 organizacion);
    void creada(const QString &correo, const QString &clave, bool porVerificar);
    void irA(std::optional<Paso> paso);
    // The sign-up form, from a code step.
    void aCrearCuenta();
    // Brings the card in line with the state; the piece below the tabs is built anew
    // only when another one is to be shown.
    void reconstruir();
    QWidget *construir(const QString &cual);

    Sesion &sesion_;

    bool crear_;
    bool mostrada_ = false;
    QString error_;
    bool ocupado_ = false;
    std::optional<Paso> paso_;
    QString correoPorVerificar_;
    std::optional<QList<OrganizationResult>> empresas_;

    Caja *tarjeta_;
    acceso::Pestanas *pestanas_;
    QWidget *formulario_;
    Campo *usuario_;
    Campo *clave_;
    AvisoDeFallo *aviso_;
    BotonMagenta *botonEntrar_;
    QWidget *otro_ = nullptr;  // the piece shown instead of the sign-in form
    QString cualOtro_;         // which one it is
    acceso::ElegirEmpresa *empresasMostradas_ = nullptr;
};
