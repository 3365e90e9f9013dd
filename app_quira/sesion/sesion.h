#pragma once

#include "app_services/proxy/app_config.h"
#include "app_services/proxy/registros_de_acceso.h"
#include "app_services/security/credentials_service.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The app's one shared object about who is signed in. Who that is lives in the
// process-wide Session; this object starts the service connection, signs in and
// out, and tells the screens the user's name. It notifies `cambio` after a
// sign-in, a saved name and a sign-out.
class Sesion : public QObject
{
    Q_OBJECT
public:
    explicit Sesion(CredentialsService credenciales, AppConfig configuracion = AppConfig::integrada(),
                    QObject *parent = nullptr);
    ~Sesion() override;

    const CredentialsService &credenciales() const { return credenciales_; }
    const AppConfig &configuracion() const { return configuracion_; }

    // At start: client identity, directory and clock, configuration, and a sign-in
    // with the stored credentials. True when signed in; never fails.
    QCoro::Task<bool> arrancar();
    // None when signed in, else the refusal text ("" when the service gave none).
    QCoro::Task<std::optional<QString>> entrar(QString usuario, QString clave,
                                               std::optional<qint64> organizacion);
    // The user's companies when user and password are right; none otherwise.
    QCoro::Task<std::optional<QList<OrganizationResult>>> validar(QString usuario, QString clave);
    // Whether the refusal only waits for the e-mail verification.
    QCoro::Task<bool> esperaVerificar(QString usuario, QString clave);
    // Fails, clearing nothing, when the stored credentials cannot be deleted.
    QCoro::Task<> salir();
    // Signs out whatever the store does: the deletion of the stored credentials
    // is attempted and its failure only logged (after the account itself went).
    QCoro::Task<> salirSinFalta();
    QCoro::Task<> claveCambiada(QString nueva);
    // A password change or an account deletion whose answer was lost: the service may
    // have done it. Until a sign-in tells, the renewal tries the new password when the
    // stored one is refused and keeps whichever works; refused both ways after a
    // deletion, the account is taken for gone and its stored credentials forgotten.
    void claveQuizaCambiada(const QString &nueva);
    void cuentaQuizaEliminada();
    void nombreGuardado(const QString &nombre);

    QString nombre() const;
    QString nombreDePila() const;
    QString inicial() const;
    QString correo() const;

    static const QString kCorreoSinVerificar;

signals:
    void cambio();

private:
    QCoro::Task<std::optional<QString>> entrarCon(QString usuario, QString clave,
                                                  std::optional<qint64> organizacion);
    QCoro::Task<bool> renovar();
    void olvidarLaSesion();

    CredentialsService credenciales_;
    AppConfig configuracion_;
    // This run's credentials, when the keyring could not keep them: renewal signs in
    // with them until the app ends. Never written anywhere.
    std::optional<AccountResult> deLaCorrida_;
    std::optional<QString> clavePorConfirmar_;
    bool cuentaPorConfirmar_ = false;
};
