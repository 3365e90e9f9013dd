#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"

#include <QString>

#include <optional>

// What a sign-in or a validity check sends.
struct AccountResult
{
    QString logonName;
    QString password;
    std::optional<qint64> organizationId; // none: no organization chosen (sent as null)

    ObjetoJson toJson() const;
};

// Asks for a password-recovery code by e-mail.
struct ResetPassword
{
    QString email;

    ObjetoJson toJson() const;
};

// Sets a new password with the code the user received.
struct RecoveryPassword
{
    QString email;
    QString code;
    QString password;
    QString confirmPassword;

    ObjetoJson toJson() const;
};

// The data of a sign-in.
class SignInResult
{
public:
    // Also checks the keys it does not keep; a value of the wrong type fails the read.
    static SignInResult fromJson(const Json &json);

    const std::optional<qint64> &organizationId() const { return organizationId_; }
    const std::optional<QString> &authToken() const { return authToken_; }
    const std::optional<QString> &name() const { return name_; }
    const std::optional<QString> &logonName() const { return logonName_; }
    const std::optional<QString> &email() const { return email_; }

private:
    std::optional<qint64> organizationId_;
    std::optional<QString> authToken_;
    std::optional<QString> name_;
    std::optional<QString> logonName_;
    std::optional<QString> email_;
};

// One company a user may enter.
class OrganizationResult
{
public:
    OrganizationResult(qint64 organizationId, QString name)
        : organizationId_(organizationId), name_(std::move(name)) {}
    static OrganizationResult fromJson(const Json &json);

    qint64 organizationId() const { return organizationId_; } // 0 when absent
    const QString &name() const { return name_; }               // "" when absent

private:
    qint64 organizationId_;
    QString name_;
};

// The environment directory's answer.
class ApplicationClientResult
{
public:
    static ApplicationClientResult fromJson(const Json &json);

    const std::optional<QString> &server() const { return server_; }

private:
    std::optional<QString> server_;
};
