// Feeds arbitrary bytes to the JSON reader (from a copy and where they lie) and
// the envelope, and reads every value with every getter: any input must give a
// value or one of our errors.
#include "app_services/common/fallas.h"
#include "app_services/common/json.h"
#include "app_services/common/respuesta.h"

#include <cstdint>

namespace {

void recorrer(const JsonValor &v, int profundidad)
{
    if (profundidad > 64)
        return;
    try { v.texto(); } catch (const ErrorDeTipo &) {}
    try { v.entero(); } catch (const ErrorDeTipo &) {}
    try { v.decimal(); } catch (const ErrorDeTipo &) {}
    try { v.logico(); } catch (const ErrorDeTipo &) {}
    try { v.textos(); } catch (const ErrorDeTipo &) {}
    try {
        if (auto lista = v.lista())
            for (const JsonValor &e : *lista)
                recorrer(e, profundidad + 1);
    } catch (const ErrorDeTipo &) {}
    if (auto obj = v.objeto()) {
        for (const QString &k : obj->claves()) {
            recorrer((*obj)[k], profundidad + 1);
            recorrer((*obj)[k.toUpper()], profundidad + 1);
            try { obj->bytes(k); } catch (const Falla &) {}
            try { obj->lista(k); } catch (const ErrorDeTipo &) {}
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QByteArrayView texto(reinterpret_cast<const char *>(datos), qsizetype(largo));
    try {
        recorrer(JsonValor::leer(texto), 0);
    } catch (const ErrorDeFormato &) {
    }
    // As the HTTP client hands a reply over: with the room after it that lets the
    // reader parse it where it lies.
    QByteArray cuerpo;
    cuerpo.reserve(texto.size() + JsonValor::kHolgura);
    cuerpo.append(texto);
    try {
        recorrer(JsonValor::leerDondeEsta(cuerpo), 0);
    } catch (const ErrorDeFormato &) {
    }
    try {
        const auto r = ResponseModel<JsonValor>::fromJson(Json::decode(texto),
                                                          [](const JsonValor &v) { return v; });
        (void)r.hasErrors();
        (void)r.message();
    } catch (const Falla &) {
    }
    return 0;
}
