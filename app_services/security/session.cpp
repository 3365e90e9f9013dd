#include "app_services/security/session.h"

Session &Session::current()
{
    static Session actual;
    return actual;
}

Session &Session::clear()
{
    return current() = Session();
}
