#include "app_services/common/json.h"

#include "app_services/common/fallas.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <type_traits>

using simdjson::dom::element;
using simdjson::dom::element_type;

struct JsonValor::Documento
{
    simdjson::dom::document doc;
};

static_assert(sizeof(element) <= 2 * sizeof(void *));
static_assert(std::is_trivially_copyable_v<element>);
static_assert(std::is_trivially_destructible_v<element>);

namespace {

const element &comoElemento(const void *p)
{
    return *static_cast<const element *>(p);
}

// The value as T; callers have checked the type first, so the error cannot occur.
template <typename T>
T como(const element &e)
{
    T v {};
    if (e.get(v)) {}
    return v;
}

QString nombreDelTipo(JsonValor::Tipo t)
{
    switch (t) {
    case JsonValor::Tipo::Nulo: return QStringLiteral("null");
    case JsonValor::Tipo::Texto: return QStringLiteral("texto");
    case JsonValor::Tipo::Numero: return QStringLiteral("número");
    case JsonValor::Tipo::Logico: return QStringLiteral("lógico");
    case JsonValor::Tipo::Lista: return QStringLiteral("lista");
    case JsonValor::Tipo::Objeto: return QStringLiteral("objeto");
    }
    return {};
}

[[noreturn]] void faltaDeTipo(JsonValor::Tipo llego, const char *esperado)
{
    throw ErrorDeTipo(QStringLiteral("se esperaba %1 y llegó %2")
                          .arg(QLatin1String(esperado), nombreDelTipo(llego)));
}

[[noreturn]] void faltaEnLaClave(QStringView clave, const ErrorDeTipo &e)
{
    throw ErrorDeTipo(QStringLiteral("\"%1\": %2").arg(clave, e.texto()));
}

QString aTexto(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool esAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool igualesAsciiSinMayusculas(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x += 32;
        if (y >= 'A' && y <= 'Z') y += 32;
        if (x != y)
            return false;
    }
    return true;
}

// One parser for the whole UI thread: it keeps its buffers between replies, as
// large as the largest text it read (several times its size).
simdjson::dom::parser &analizador()
{
    thread_local simdjson::dom::parser p;
    return p;
}

// Past this size a text's buffers are given back once it is read: one huge reply
// must not keep its memory for the rest of the run.
constexpr qsizetype kTextoQueSeRetiene = 4 * 1024 * 1024;

} // namespace

JsonValor::JsonValor() = default;

JsonValor::JsonValor(std::shared_ptr<const Documento> doc, const void *el)
    : doc_(std::move(doc))
{
    new (el_) element(comoElemento(el));
}

JsonValor JsonValor::leer(QByteArrayView texto)
{
    auto doc = std::make_shared<Documento>();
    element raiz;
    // An empty view may have no buffer at all; simdjson copies from it either way.
    static const char nada = 0;
    const char *datos = texto.isEmpty() ? &nada : texto.data();
    const auto error = analizador()
                           .parse_into_document(doc->doc, reinterpret_cast<const uint8_t *>(datos),
                                                size_t(texto.size()))
                           .get(raiz);
    // The document has its own buffers: the parser's are not needed any more.
    if (texto.size() > kTextoQueSeRetiene)
        analizador() = simdjson::dom::parser();
    if (error)
        throw ErrorDeFormato(QString::fromUtf8(simdjson::error_message(error)));
    return JsonValor(std::move(doc), &raiz);
}

std::size_t JsonValor::memoriaDelLector()
{
    return analizador().capacity();
}

bool JsonValor::hay(Tipo esperado, const char *nombre) const
{
    const auto t = tipo();
    if (t == Tipo::Nulo)
        return false;
    if (t != esperado)
        faltaDeTipo(t, nombre);
    return true;
}

JsonValor::Tipo JsonValor::tipo() const
{
    if (!doc_)
        return Tipo::Nulo;
    switch (comoElemento(el_).type()) {
    case element_type::ARRAY: return Tipo::Lista;
    case element_type::OBJECT: return Tipo::Objeto;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return Tipo::Numero;
    case element_type::STRING: return Tipo::Texto;
    case element_type::BOOL: return Tipo::Logico;
    case element_type::NULL_VALUE: return Tipo::Nulo;
    }
    return Tipo::Nulo;
}

std::optional<QString> JsonValor::texto() const
{
    if (!hay(Tipo::Texto, "texto"))
        return std::nullopt;
    return aTexto(como<std::string_view>(comoElemento(el_)));
}

std::optional<qint64> JsonValor::entero() const
{
    if (!hay(Tipo::Numero, "número"))
        return std::nullopt;
    const element &e = comoElemento(el_);
    switch (e.type()) {
    case element_type::INT64: {
        return como<int64_t>(e);
    }
    case element_type::UINT64: {
        const auto u = como<uint64_t>(e);
        if (u > uint64_t(std::numeric_limits<qint64>::max()))
            throw ErrorDeTipo(QStringLiteral("número entero fuera de rango"));
        return qint64(u);
    }
    default: {
        const double d = std::trunc(como<double>(e));
        // 2^63 is exactly representable; anything at or past it does not fit.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            throw ErrorDeTipo(QStringLiteral("número entero fuera de rango"));
        return qint64(d);
    }
    }
}

std::optional<double> JsonValor::decimal() const
{
    if (!hay(Tipo::Numero, "número"))
        return std::nullopt;
    const element &e = comoElemento(el_);
    return como<double>(e); // simdjson converts integers too
}

std::optional<bool> JsonValor::logico() const
{
    if (!hay(Tipo::Logico, "lógico"))
        return std::nullopt;
    return como<bool>(comoElemento(el_));
}

std::optional<QList<JsonValor>> JsonValor::lista() const
{
    if (!hay(Tipo::Lista, "lista"))
        return std::nullopt;
    const auto arreglo = como<simdjson::dom::array>(comoElemento(el_));
    QList<JsonValor> valores;
    valores.reserve(qsizetype(arreglo.size()));
    for (element e : arreglo)
        valores.append(JsonValor(doc_, &e));
    return valores;
}

std::optional<Json> JsonValor::objeto() const
{
    if (tipo() != Tipo::Objeto)
        return std::nullopt;
    return Json(*this);
}

Json Json::decode(QByteArrayView texto)
{
    JsonValor v = JsonValor::leer(texto);
    if (v.tipo() != JsonValor::Tipo::Objeto)
        faltaDeTipo(v.tipo(), "objeto");
    return Json(std::move(v));
}

namespace {

// A key as UTF-8: on the stack when it is short ASCII, as every key of the
// service's records is, so that a lookup allocates nothing.
class ClaveUtf8
{
public:
    ClaveUtf8(const ClaveUtf8 &) = delete; // the view may point into the object itself
    ClaveUtf8 &operator=(const ClaveUtf8 &) = delete;
    explicit ClaveUtf8(QStringView clave)
    {
        const qsizetype n = clave.size();
        if (n <= qsizetype(sizeof corta_)) {
            // Without an early exit, so that the compiler can narrow many at once.
            const char16_t *c = clave.utf16();
            char16_t todos = 0;
            for (qsizetype i = 0; i < n; ++i) {
                todos |= c[i];
                corta_[i] = char(c[i]);
            }
            if (todos < 0x80) {
                vista_ = std::string_view(corta_, size_t(n));
                return;
            }
        }
        larga_ = clave.toUtf8();
        vista_ = std::string_view(larga_.constData(), size_t(larga_.size()));
        ascii_ = esAscii(vista_);
    }
    std::string_view vista() const { return vista_; }
    bool ascii() const { return ascii_; }

private:
    char corta_[48];
    QByteArray larga_;
    std::string_view vista_;
    bool ascii_ = true;
};

using Campo = simdjson::dom::object::iterator;
static_assert(sizeof(Campo) <= 2 * sizeof(void *));
static_assert(std::is_trivially_copyable_v<Campo>);

// The two bits of a key in the filter of the keys passed over.
std::pair<unsigned, unsigned> bitsDe(std::string_view k)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(k[i]); };
    quint32 h = quint32(k.size()) * 2654435761u;
    if (!k.empty())
        h ^= byte(0) * 40503u ^ byte(k.size() - 1) * 97u ^ byte(k.size() / 2) * 7919u;
    h ^= h >> 15;
    return {h & 255u, (h >> 8) & 255u};
}

void anotar(quint64 (&filtro)[4], std::string_view k)
{
    const auto [a, b] = bitsDe(k);
    filtro[a / 64] |= quint64(1) << (a % 64);
    filtro[b / 64] |= quint64(1) << (b % 64);
}

bool quizas(const quint64 (&filtro)[4], std::string_view k)
{
    const auto [a, b] = bitsDe(k);
    return (filtro[a / 64] >> (a % 64) & 1) && (filtro[b / 64] >> (b % 64) & 1);
}

} // namespace

JsonValor Json::operator[](QStringView clave) const
{
    const ClaveUtf8 buscada(clave);
    const std::string_view k = buscada.vista();
    const auto obj = como<simdjson::dom::object>(comoElemento(valor_.elemento()));
    const Campo fin = obj.end();

    // From the cursor on: the usual case, a key written after the last one read.
    if (!conCursor_) {
        new (cursor_) Campo(obj.begin());
        conCursor_ = true;
    }
    Campo *cursor = std::launder(reinterpret_cast<Campo *>(cursor_));
    for (Campo i = *cursor; i != fin; ++i) {
        if (!i.key_equals(k))
            continue;
        if (quizas(pasadas_, k))
            break; // it may stand before the cursor too
        for (Campo j = *cursor; j != i; ++j)
            anotar(pasadas_, j.key());
        anotar(pasadas_, k);
        const element valor = i.value();
        *cursor = ++i;
        return JsonValor(valor_.doc_, &valor);
    }

    // From the start: the first key written so, which the cursor then follows; else the
    // first key equal to it ignoring case.
    QString minuscula; // only built when a non-ASCII key forces the slow comparison
    std::optional<element> parecida;
    quint64 antes[4] {};
    for (Campo i = obj.begin(); i != fin; ++i) {
        const std::string_view clave8 = i.key();
        if (clave8 == k) {
            std::copy(std::begin(antes), std::end(antes), pasadas_);
            anotar(pasadas_, k);
            const element valor = i.value();
            *cursor = ++i;
            return JsonValor(valor_.doc_, &valor);
        }
        anotar(antes, clave8);
        if (parecida)
            continue;
        if (buscada.ascii() && esAscii(clave8)) {
            if (igualesAsciiSinMayusculas(clave8, k))
                parecida = i.value();
        } else {
            if (minuscula.isNull())
                minuscula = clave.toString().toLower();
            if (aTexto(clave8).toLower() == minuscula)
                parecida = i.value();
        }
    }
    if (parecida)
        return JsonValor(valor_.doc_, &*parecida);
    return {};
}

JsonValor Json::exacto(QStringView clave) const
{
    const ClaveUtf8 buscada(clave);
    for (auto campo : como<simdjson::dom::object>(comoElemento(valor_.elemento())))
        if (campo.key == buscada.vista())
            return JsonValor(valor_.doc_, &campo.value);
    return {};
}

// Each getter names the key in its type error, so that a log line says which field broke.
template <typename F>
static auto conClave(QStringView clave, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErrorDeTipo &e) {
        faltaEnLaClave(clave, e);
    }
}

std::optional<QString> Json::texto(QStringView clave) const
{
    return conClave(clave, [&] { return (*this)[clave].texto(); });
}

std::optional<qint64> Json::entero(QStringView clave) const
{
    return conClave(clave, [&] { return (*this)[clave].entero(); });
}

std::optional<double> Json::decimal(QStringView clave) const
{
    return conClave(clave, [&] { return (*this)[clave].decimal(); });
}

bool Json::logico(QStringView clave) const
{
    return conClave(clave, [&] { return (*this)[clave].logico().value_or(false); });
}

QList<Json> Json::lista(QStringView clave) const
{
    return conClave(clave, [&] {
        QList<Json> objetos;
        const JsonValor valor = (*this)[clave];
        if (!valor.hay(JsonValor::Tipo::Lista, "lista"))
            return objetos;
        // Straight from the array: no list of values in between.
        const auto arreglo = como<simdjson::dom::array>(comoElemento(valor.elemento()));
        objetos.reserve(qsizetype(arreglo.size()));
        for (element e : arreglo) {
            JsonValor v(valor.doc_, &e);
            if (v.tipo() != JsonValor::Tipo::Objeto)
                faltaDeTipo(v.tipo(), "objeto en la lista");
            objetos.append(Json(std::move(v)));
        }
        return objetos;
    });
}

std::optional<Json> Json::objeto(QStringView clave) const
{
    return (*this)[clave].objeto();
}

std::optional<QByteArray> Json::bytes(QStringView clave) const
{
    const auto base64 = texto(clave);
    if (!base64 || base64->isEmpty())
        return std::nullopt;
    auto r = QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    bool soloLatin1 = true;
    for (QChar c : *base64)
        soloLatin1 = soloLatin1 && c.unicode() < 0x80;
    if (!r || !soloLatin1)
        throw ErrorDeFormato(QStringLiteral("\"%1\": Base64 no válido").arg(clave));
    return *r;
}

QList<QString> Json::claves() const
{
    QList<QString> r;
    const auto obj = como<simdjson::dom::object>(comoElemento(valor_.elemento()));
    for (auto campo : obj)
        r.append(aTexto(campo.key));
    return r;
}
