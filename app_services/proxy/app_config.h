#pragma once

#include "app_services/common/json.h"

#include <QString>

// The client configuration that the service publishes.
class AppConfig
{
public:
    AppConfig(bool allowUserRegister, QString userRegisterType, bool allowRecoveryMailAccount)
        : allowUserRegister_(allowUserRegister), userRegisterType_(std::move(userRegisterType)),
          allowRecoveryMailAccount_(allowRecoveryMailAccount) {}

    // What the app starts with: no sign-up, "COMPANY", no recovery by e-mail.
    static AppConfig integrada();
    static AppConfig fromJson(const Json &json);

    bool allowUserRegister() const { return allowUserRegister_; }
    const QString &userRegisterType() const { return userRegisterType_; }
    bool allowRecoveryMailAccount() const { return allowRecoveryMailAccount_; }

    // Sign-up is offered only to single users ("USER"), when it is allowed at all.
    bool ofreceRegistro() const;

private:
    bool allowUserRegister_;
    QString userRegisterType_;
    bool allowRecoveryMailAccount_;
};
