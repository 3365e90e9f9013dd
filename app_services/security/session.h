#pragma once

#include <QString>

// The organization (company) the user works in; 0 means none.
struct Organization
{
    qint64 id = 0;
};

// The signed-in user; a null text means unknown.
struct User
{
    QString logonName;
    QString name;
    QString email;

    // Whom the app's in-memory records belong to: the logon name, else the e-mail
    // address, trimmed; empty when neither is known.
    QString identidad() const;
};

// Who is signed in, once per process. Its writers change the fields in place: a
// sign-in sets them all, a renewal only the token, a saved profile only the name.
class Session
{
public:
    // The current session, empty until someone signs in.
    static Session &current();
    // Replaces the current session by an empty one and returns it.
    static Session &clear();

    QString authToken; // null when no one is signed in
    Organization organization;
    User user;

private:
    Session() = default;
};
