#pragma once

#include <QObject>
#include <QString>

// What the welcome page does not need (dictation and its sound, the PDF pages and
// PDFium) lies in modules of its own beside App, so that their libraries are loaded
// at their first use and not at every start. A module registers its factories
// under their names when it is loaded; a program that links a module's objects in
// (the tests) has them registered before main.
//
// App exports these two routines (and carpetaDeApp below): the modules call the
// first, and the second is how App asks for a factory.
extern "C" {

// Makes an object of the module, owned by `padre` (or by the caller when null).
using FabricaDeModulo = QObject *(*)(QObject *padre);

Q_DECL_EXPORT void quira_registrar_fabrica(const char *nombre, FabricaDeModulo fabrica);

// The factory registered under `nombre`; when there is none yet, the library
// `biblioteca` ("QuiraVisor": libQuiraVisor.so) is loaded from App's own folder
// first. Null, with a log line that says why, when the module is missing, cannot
// be loaded or does not register that name; a failed load is not tried again.
Q_DECL_EXPORT FabricaDeModulo quira_fabrica_de_modulo(const char *nombre, const char *biblioteca);
}

namespace modulos {

// The folder of the library (or the program) that holds App's code, where the
// modules and their helper programs lie. Exported for the modules.
Q_DECL_EXPORT QString carpetaDeApp();

// An object of type T made by the factory `nombre` of `biblioteca`; null when
// there is no such factory or it made something else.
template <typename T>
T *crear(const char *nombre, const char *biblioteca, QObject *padre = nullptr)
{
    const FabricaDeModulo fabrica = quira_fabrica_de_modulo(nombre, biblioteca);
    if (!fabrica)
        return nullptr;
    QObject *hecho = fabrica(padre);
    if (auto *t = qobject_cast<T *>(hecho))
        return t;
    delete hecho;
    return nullptr;
}

} // namespace modulos

// In a module's source: registers `funcion` (a FabricaDeModulo) under `nombre`
// when the module is loaded.
#define QUIRA_REGISTRAR_FABRICA(nombre, funcion)                                                             \
    namespace {                                                                                               \
    const bool fabricaRegistrada = (quira_registrar_fabrica(nombre, funcion), true);                          \
    }
