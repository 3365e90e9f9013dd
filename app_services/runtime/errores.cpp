/*
 * Writes each logged error as one debug line. Kind and text come from a Falla when the error is
 * one, and otherwise from the demangled C++ type name and what(). Query strings are stripped from
 * any address in the text.
 */
#include "app_services/runtime/errores.h"

#include "app_services/common/fallas.h"

#include <QDebug>
#include <QRegularExpression>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString nombreDelTipo(const std::exception &error)
{
    const char *crudo = typeid(error).name();
    int estado = 0;
    // When demangling fails (non-zero status or null), the mangled name is used; the unique_ptr
    // frees the buffer that __cxa_demangle allocates.
    std::unique_ptr<char, decltype(&std::free)> legible(
        abi::__cxa_demangle(crudo, nullptr, nullptr, &estado), &std::free);
    return QString::fromUtf8(estado == 0 && legible ? legible.get() : crudo);
}

// An address in an error text may carry values of the user in its query (a
// validation code, a logon name): the log keeps the address without it.
QString sinConsultas(QString texto)
{
    static const QRegularExpression consulta(QStringLiteral("([a-zA-Z][a-zA-Z0-9+.-]*://[^\\s?#]*)\\?[^\\s#]*"));
    return texto.replace(consulta, QStringLiteral("\\1"));
}

void escribir(const QString &tipo, const QString &texto)
{
    qDebug().noquote() << QStringLiteral("[app] ") + tipo + QStringLiteral(": ") + sinConsultas(texto);
}

} // namespace

void Errores::anotar(const std::exception &error)
{
    if (const auto *falla = dynamic_cast<const Falla *>(&error))
        escribir(falla->tipo(), falla->texto());
    else
        escribir(nombreDelTipo(error), QString::fromUtf8(error.what()));
}

void Errores::anotar(std::exception_ptr error)
{
    // A null pointer logs nothing, and a thrown value that is not a std::exception logs as
    // "unknown".
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        anotar(e);
    } catch (...) {
        escribir(QStringLiteral("unknown"), QStringLiteral("error sin descripción"));
    }
}
