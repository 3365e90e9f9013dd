#include "app_services/common/json.h"

#include "app_services/common/fallas.h"

#include <simdjson.h>

#include <QHash>

#include <sys/mman.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

using simdjson::dom::element;
using simdjson::dom::element_type;

// A parsed reply. When its last value is gone its buffers go back to the reader
// of its thread, and the next reply is parsed into them: fresh memory for every
// reply costs more than the parse itself.
struct JsonValor::Documento
{
    simdjson::dom::document doc;
    // The texts already made of its short strings, by their bytes in `doc`: the rows of
    // a reply repeat most of theirs (a court, a matter, a stage, an outcome), and each
    // is then made once and shared by every record that reads it. Read, like the
    // values, on one thread at a time.
    mutable QHash<QByteArrayView, QString> textos;

    // The string `s` of this document as a text.
    QString texto(std::string_view s) const;
    // The value `e` of this document as a text: none for null, ErrorDeTipo for a
    // value of another type.
    std::optional<QString> textoDe(const simdjson::dom::element &e) const;

    // A document for a text of this size: the one the reader keeps when it fits.
    static std::shared_ptr<Documento> nuevo(qsizetype tamano);
    static void devolver(Documento *d);
};

static_assert(sizeof(element) <= 2 * sizeof(void *));
static_assert(std::is_trivially_copyable_v<element>);
static_assert(std::is_trivially_destructible_v<element>);

namespace {

const element &comoElemento(const void *p)
{
    return *std::launder(static_cast<const element *>(p));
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
                          .arg(QString::fromUtf8(esperado), nombreDelTipo(llego)));
}

[[noreturn]] void faltaEnLaClave(QStringView clave, const ErrorDeTipo &e)
{
    throw ErrorDeTipo(QStringLiteral("\"%1\": %2").arg(clave, e.texto()));
}

bool esAscii(std::string_view s)
{
    // A word at a time, without an early exit, so that the compiler takes many at once.
    const char *p = s.data();
    size_t n = s.size();
    quint64 todos = 0;
    for (; n >= 8; n -= 8, p += 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        todos |= w;
    }
    for (; n > 0; --n, ++p)
        todos |= static_cast<unsigned char>(*p);
    return (todos & 0x8080808080808080u) == 0;
}

// Most of what the service writes is ASCII: it is widened straight into the
// string, without the general decoder and its bookkeeping.
QString aTexto(std::string_view s)
{
    if (!esAscii(s))
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    QString r(qsizetype(s.size()), Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(r.data());
    const auto *o = reinterpret_cast<const unsigned char *>(s.data());
    for (size_t i = 0; i < s.size(); ++i)
        d[i] = o[i];
    return r;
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

JsonValor::Tipo tipoDe(const element &e)
{
    switch (e.type()) {
    case element_type::ARRAY: return JsonValor::Tipo::Lista;
    case element_type::OBJECT: return JsonValor::Tipo::Objeto;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return JsonValor::Tipo::Numero;
    case element_type::STRING: return JsonValor::Tipo::Texto;
    case element_type::BOOL: return JsonValor::Tipo::Logico;
    case element_type::NULL_VALUE: return JsonValor::Tipo::Nulo;
    }
    return JsonValor::Tipo::Nulo;
}

// False for null; ErrorDeTipo for a value of another type than `esperado`.
bool hay(const element &e, JsonValor::Tipo esperado, const char *nombre)
{
    const auto t = tipoDe(e);
    if (t == JsonValor::Tipo::Nulo)
        return false;
    if (t != esperado)
        faltaDeTipo(t, nombre);
    return true;
}

std::optional<qint64> enteroDe(const element &e)
{
    if (!hay(e, JsonValor::Tipo::Numero, "número"))
        return std::nullopt;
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

std::optional<double> decimalDe(const element &e)
{
    if (!hay(e, JsonValor::Tipo::Numero, "número"))
        return std::nullopt;
    return como<double>(e); // simdjson converts integers too
}

std::optional<bool> logicoDe(const element &e)
{
    if (!hay(e, JsonValor::Tipo::Logico, "lógico"))
        return std::nullopt;
    return como<bool>(e);
}

// A padded copy of a large text, aligned to a huge page.
using Copia = std::unique_ptr<char, decltype(&std::free)>;

// One parser for the whole UI thread: it keeps its buffers between replies, as
// large as the largest ordinary text it read (several times its size), and so does
// the document it keeps for the next reply, and the copy of a large text.
struct Lector
{
    simdjson::dom::parser parser;
    simdjson::dom::document libre;
    Copia copia {nullptr, &std::free};
    size_t capacidadDeLaCopia = 0;
};

// Trivially destructible, so that a value outliving the thread's reader (a static
// one, destroyed at exit after it) finds no reader rather than a destroyed one.
thread_local Lector *lectorVivo = nullptr;

Lector &lector()
{
    thread_local struct Dueno
    {
        Lector lector;
        Dueno() { lectorVivo = &lector; }
        ~Dueno() { lectorVivo = nullptr; }
    } dueno;
    return dueno.lector;
}

// Past this size a text is read with buffers of its own, given back once it is
// read: one huge reply must not keep its memory for the rest of the run. Up to it
// the reader keeps about three times the largest text in memory, which a long
// page of results read again (the next page, the same search) then needs no more.
constexpr qsizetype kTextoQueSeRetiene = 16 * 1024 * 1024;

// Asks for huge pages over the pages of a buffer not written yet. A page is found
// the first time it is written, and a text of tens of megabytes would write a
// hundred thousand small ones: on a virtual machine that costs far more than the
// parse itself. The advice changes no content, so the pages the buffer shares at
// its ends may take it too.
void enPaginasGrandes(const void *p, size_t n)
{
#ifdef MADV_HUGEPAGE
    const auto pagina = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t desde = reinterpret_cast<uintptr_t>(p) & ~(pagina - 1);
    const uintptr_t hasta = (reinterpret_cast<uintptr_t>(p) + n + pagina - 1) & ~(pagina - 1);
    madvise(reinterpret_cast<void *>(desde), hasta - desde, MADV_HUGEPAGE);
#else
    Q_UNUSED(p);
    Q_UNUSED(n);
#endif
}

// From this size on a text is parsed in buffers that ask for huge pages (below).
constexpr qsizetype kTextoGrande = 1024 * 1024;

// A large text: the parser and the document grown for it where they are short,
// each grown buffer asking for huge pages while it is not written yet, and the
// text itself read where it lies when it has room after it (`conHolgura`), else
// from a padded copy that asks for them too. The sizes advised are those simdjson
// allocates at the least; it exposes the parser's buffers for such uses.
simdjson::error_code analizarGrande(simdjson::dom::parser &parser, Copia &copia, size_t &capacidadDeLaCopia,
                                    QByteArrayView texto, bool conHolgura, simdjson::dom::document &doc,
                                    element &raiz)
{
    const size_t n = size_t(texto.size());
    if (parser.capacity() < n) {
        if (const auto error = parser.allocate(n))
            return error;
        enPaginasGrandes(parser.implementation->structural_indexes.get(), n * sizeof(uint32_t));
    }
    if (doc.capacity() < n) {
        if (const auto error = doc.allocate(n))
            return error;
        enPaginasGrandes(doc.tape.get(), n * sizeof(uint64_t));
        enPaginasGrandes(doc.string_buf.get(), 5 * n / 3);
    }
    if (conHolgura)
        return parser.parse_into_document(doc, reinterpret_cast<const uint8_t *>(texto.data()), n, false).get(raiz);
    if (capacidadDeLaCopia < n) {
        // Aligned to a huge page, so that its first pages are huge too.
        constexpr size_t kPaginaGrande = 2 * 1024 * 1024;
        const size_t tamano = (n + simdjson::SIMDJSON_PADDING + kPaginaGrande - 1) / kPaginaGrande * kPaginaGrande;
        copia.reset(static_cast<char *>(std::aligned_alloc(kPaginaGrande, tamano)));
        capacidadDeLaCopia = copia ? tamano - simdjson::SIMDJSON_PADDING : 0;
        if (!copia)
            return simdjson::MEMALLOC;
        enPaginasGrandes(copia.get(), tamano);
    }
    std::memcpy(copia.get(), texto.data(), n);
    std::memset(copia.get() + n, 0, simdjson::SIMDJSON_PADDING);
    return parser.parse_into_document(doc, reinterpret_cast<const uint8_t *>(copia.get()), n, false).get(raiz);
}

// `conHolgura`: the text is followed in its buffer by JsonValor::kHolgura bytes
// that may be read.
simdjson::error_code analizar(QByteArrayView texto, bool conHolgura, simdjson::dom::document &doc, element &raiz)
{
    if (texto.size() > kTextoQueSeRetiene) {
        // Buffers of its own, given back once it is read.
        simdjson::dom::parser propio;
        Copia copia(nullptr, &std::free);
        size_t capacidad = 0;
        return analizarGrande(propio, copia, capacidad, texto, conHolgura, doc, raiz);
    }
    if (texto.size() >= kTextoGrande) {
        Lector &l = lector();
        return analizarGrande(l.parser, l.copia, l.capacidadDeLaCopia, texto, conHolgura, doc, raiz);
    }
    // An empty view may have no buffer at all: simdjson copies it, whatever room it has.
    static const char nada = 0;
    const char *datos = texto.isEmpty() ? &nada : texto.data();
    return lector()
        .parser
        .parse_into_document(doc, reinterpret_cast<const uint8_t *>(datos), size_t(texto.size()),
                             !(conHolgura && !texto.isEmpty()))
        .get(raiz);
}

// The value of the escape "\uXXXX" at `i`, or -1 when none stands there.
int escapeUnicode(QByteArrayView t, qsizetype i)
{
    if (i + 6 > t.size() || t[i] != '\\' || t[i + 1] != 'u')
        return -1;
    int valor = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const char c = t[k];
        const int cifra = c >= '0' && c <= '9' ? c - '0'
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                                               : -1;
        if (cifra < 0)
            return -1;
        valor = valor * 16 + cifra;
    }
    return valor;
}

// JSON allows an escape of half a surrogate pair without its other half, and a
// service that cuts a text inside a pair writes one; it encodes no character, and
// simdjson refuses the whole text for it. The text again with each such escape
// (a high half not followed by a low one, or a low half alone) written as U+FFFD,
// as a decoder reads a broken sequence; a whole pair stays the character it
// encodes. None when there is none to mend.
std::optional<QByteArray> conMitadesSueltasComoFFFD(QByteArrayView texto)
{
    std::optional<QByteArray> r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\\')
            continue;
        const int u = escapeUnicode(texto, i);
        if (u < 0) {
            ++i; // another escape, "\\" among them: its second character is not one
            continue;
        }
        const bool alta = u >= 0xd800 && u <= 0xdbff, baja = u >= 0xdc00 && u <= 0xdfff;
        if (alta) {
            const int siguiente = escapeUnicode(texto, i + 6);
            if (siguiente >= 0xdc00 && siguiente <= 0xdfff) {
                i += 11;
                continue;
            }
        }
        if (alta || baja) {
            if (!r)
                r = texto.toByteArray();
            std::memcpy(r->data() + i, "\\ufffd", 6);
        }
        i += 5;
    }
    return r;
}

} // namespace

std::shared_ptr<JsonValor::Documento> JsonValor::Documento::nuevo(qsizetype tamano)
{
    auto *d = new Documento;
    // Moved from, a document keeps its stated capacity: leave a fresh one behind.
    if (tamano <= kTextoQueSeRetiene)
        d->doc = std::exchange(lector().libre, simdjson::dom::document());
    return std::shared_ptr<Documento>(d, &Documento::devolver);
}

void JsonValor::Documento::devolver(Documento *d)
{
    Lector *l = lectorVivo;
    if (l && l->libre.capacity() == 0 && d->doc.capacity() <= size_t(kTextoQueSeRetiene))
        l->libre = std::move(d->doc);
    delete d;
}

// Longer texts seldom repeat, and hashing them would cost more than sharing saves.
constexpr size_t kTextoCompartido = 64;

QString JsonValor::Documento::texto(std::string_view s) const
{
    if (s.size() > kTextoCompartido)
        return aTexto(s);
    const QByteArrayView bytes(s.data(), qsizetype(s.size()));
    if (const auto hecho = textos.constFind(bytes); hecho != textos.cend())
        return *hecho;
    return *textos.insert(bytes, aTexto(s));
}

std::optional<QString> JsonValor::Documento::textoDe(const element &e) const
{
    if (!hay(e, JsonValor::Tipo::Texto, "texto"))
        return std::nullopt;
    return texto(como<std::string_view>(e));
}

JsonValor::JsonValor() = default;

JsonValor::JsonValor(std::shared_ptr<const Documento> doc, const Elemento &el)
    : doc_(std::move(doc)), el_(el)
{
}

static_assert(JsonValor::kHolgura >= qsizetype(simdjson::SIMDJSON_PADDING));

JsonValor JsonValor::leer(QByteArrayView texto)
{
    return leer(texto, false);
}

JsonValor JsonValor::leerDondeEsta(const QByteArray &texto)
{
    // What lies past the text up to the end of its buffer; none for a text that
    // does not own its buffer (fromRawData). Qt 6.4 has data_ptr() only non-const;
    // it reads the pointer and changes nothing.
    return leer(texto, const_cast<QByteArray &>(texto).data_ptr().freeSpaceAtEnd() >= kHolgura);
}

JsonValor JsonValor::leer(QByteArrayView texto, bool conHolgura)
{
    auto doc = Documento::nuevo(texto.size());
    element raiz;
    auto error = analizar(texto, conHolgura, doc->doc, raiz);
    if (error == simdjson::STRING_ERROR)
        if (const auto mendado = conMitadesSueltasComoFFFD(texto))
            error = analizar(*mendado, false, doc->doc, raiz);
    if (error)
        throw ErrorDeFormato(QString::fromUtf8(simdjson::error_message(error)));
    return JsonValor(std::move(doc), Elemento(raiz));
}

std::size_t JsonValor::memoriaDelLector()
{
    return std::max(lector().parser.capacity(), lector().libre.capacity());
}

JsonValor::Tipo JsonValor::tipo() const
{
    return doc_ ? tipoDe(comoElemento(el_.datos)) : Tipo::Nulo;
}

std::optional<QString> JsonValor::texto() const
{
    return doc_ ? doc_->textoDe(comoElemento(el_.datos)) : std::nullopt;
}

std::optional<qint64> JsonValor::entero() const
{
    return doc_ ? enteroDe(comoElemento(el_.datos)) : std::nullopt;
}

std::optional<double> JsonValor::decimal() const
{
    return doc_ ? decimalDe(comoElemento(el_.datos)) : std::nullopt;
}

std::optional<bool> JsonValor::logico() const
{
    return doc_ ? logicoDe(comoElemento(el_.datos)) : std::nullopt;
}

std::optional<QList<JsonValor>> JsonValor::lista() const
{
    if (!doc_ || !hay(comoElemento(el_.datos), Tipo::Lista, "lista"))
        return std::nullopt;
    const auto arreglo = como<simdjson::dom::array>(comoElemento(el_.datos));
    QList<JsonValor> valores;
    valores.reserve(qsizetype(arreglo.size()));
    for (const element e : arreglo)
        valores.append(JsonValor(doc_, Elemento(e)));
    return valores;
}

QStringList JsonValor::textos() const
{
    QStringList r;
    if (!doc_ || !hay(comoElemento(el_.datos), Tipo::Lista, "lista"))
        return r;
    const auto arreglo = como<simdjson::dom::array>(comoElemento(el_.datos));
    r.reserve(qsizetype(arreglo.size()));
    for (const element e : arreglo)
        if (e.type() == element_type::STRING)
            r.append(doc_->texto(como<std::string_view>(e)));
    return r;
}

std::optional<Json> JsonValor::objeto() const
{
    if (tipo() != Tipo::Objeto)
        return std::nullopt;
    return Json(*this);
}

Json Json::decode(QByteArrayView texto)
{
    return objetoDe(JsonValor::leer(texto));
}

Json Json::decodeDondeEsta(const QByteArray &texto)
{
    return objetoDe(JsonValor::leerDondeEsta(texto));
}

Json Json::objetoDe(JsonValor v)
{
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

// The two bits of a key in the filter of the keys passed over, from its UTF-8 or,
// when it is ASCII, from its UTF-16 (the same bits).
struct Bits
{
    explicit Bits(std::string_view k) : Bits(reinterpret_cast<const unsigned char *>(k.data()), qsizetype(k.size())) {}
    explicit Bits(QStringView k) : Bits(k.utf16(), k.size()) {}
    template <typename Unidad>
    Bits(const Unidad *k, qsizetype n)
    {
        quint32 h = quint32(n) * 2654435761u;
        if (n > 0)
            h ^= quint32(k[0]) * 40503u ^ quint32(k[n - 1]) * 97u ^ quint32(k[n / 2]) * 7919u;
        h ^= h >> 15;
        a = h & 255u;
        b = (h >> 8) & 255u;
    }
    unsigned a, b;
};

// A key of the text equal to an ASCII key as it is asked for, compared without
// narrowing it, eight or four units at a time where it can (every lookup compares
// one); false for any key asked for that is not ASCII.
bool igualAscii(std::string_view escrita, QStringView pedida)
{
    const size_t n = escrita.size();
    if (n != size_t(pedida.size()))
        return false;
    const char16_t *p = pedida.utf16();
    const char *e = escrita.data();
#ifdef __SSE2__
    // Equal when each byte, widened, is its unit and none is past ASCII.
    const __m128i cero = _mm_setzero_si128();
    const auto ocho = [&](size_t i) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(e + i));
        const __m128i unidades = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(unidades, _mm_unpacklo_epi8(bytes, cero))) == 0xffff
            && (_mm_movemask_epi8(bytes) & 0xff) == 0;
    };
    const auto cuatro = [&](size_t i) {
        quint32 b;
        std::memcpy(&b, e + i, 4);
        const __m128i bytes = _mm_cvtsi32_si128(int(b));
        const __m128i unidades = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + i));
        return (_mm_movemask_epi8(_mm_cmpeq_epi16(unidades, _mm_unpacklo_epi8(bytes, cero))) & 0xff) == 0xff
            && (_mm_movemask_epi8(bytes) & 0xf) == 0;
    };
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
            if (!ocho(i))
                return false;
        return i == n || ocho(n - 8); // the last eight, over some already compared
    }
    if (n >= 4)
        return cuatro(0) && cuatro(n - 4);
#endif
    for (size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80 || p[i] != static_cast<unsigned char>(e[i]))
            return false;
    return true;
}

void anotar(quint64 (&filtro)[4], Bits k)
{
    filtro[k.a / 64] |= quint64(1) << (k.a % 64);
    filtro[k.b / 64] |= quint64(1) << (k.b % 64);
}

bool quizas(const quint64 (&filtro)[4], Bits k)
{
    return (filtro[k.a / 64] >> (k.a % 64) & 1) && (filtro[k.b / 64] >> (k.b % 64) & 1);
}

} // namespace

bool Json::buscar(QStringView clave, JsonValor::Elemento &valor) const
{
    const auto obj = como<simdjson::dom::object>(comoElemento(valor_.el_.datos));
    const Campo inicio = obj.begin(), fin = obj.end();

    // From the cursor on: the usual case, an ASCII key written after the last one read.
    if (!conCursor_) {
        new (cursor_) Campo(inicio);
        conCursor_ = true;
    }
    Campo *cursor = std::launder(reinterpret_cast<Campo *>(cursor_));
    for (Campo i = *cursor; i != fin; ++i) {
        if (!igualAscii(i.key(), clave))
            continue;
        const Bits bits(clave);
        if (quizas(pasadas_, bits))
            break; // it may stand before the cursor too
        for (Campo j = *cursor; j != i; ++j)
            anotar(pasadas_, Bits(j.key()));
        anotar(pasadas_, bits);
        valor = JsonValor::Elemento(i.value());
        *cursor = ++i;
        return true;
    }

    // From the start: the first key written so, which the cursor then follows.
    const ClaveUtf8 buscada(clave);
    const std::string_view k = buscada.vista();
    for (Campo i = inicio; i != fin; ++i) {
        if (!i.key_equals(k))
            continue;
        std::fill(std::begin(pasadas_), std::end(pasadas_), 0);
        for (Campo j = inicio; j != i; ++j)
            anotar(pasadas_, Bits(j.key()));
        anotar(pasadas_, Bits(k));
        valor = JsonValor::Elemento(i.value());
        *cursor = ++i;
        return true;
    }

    // Else the first key equal to it ignoring case.
    QString minuscula; // only built when a non-ASCII key forces the slow comparison
    for (Campo i = inicio; i != fin; ++i) {
        const std::string_view clave8 = i.key();
        bool igual;
        if (buscada.ascii() && esAscii(clave8)) {
            igual = igualesAsciiSinMayusculas(clave8, k);
        } else {
            if (minuscula.isNull())
                minuscula = clave.toString().toLower();
            igual = aTexto(clave8).toLower() == minuscula;
        }
        if (igual) {
            valor = JsonValor::Elemento(i.value());
            return true;
        }
    }
    return false;
}

JsonValor Json::operator[](QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return {};
    return JsonValor(valor_.doc_, valor);
}

JsonValor Json::exacto(QStringView clave) const
{
    const ClaveUtf8 buscada(clave);
    for (auto campo : como<simdjson::dom::object>(comoElemento(valor_.el_.datos)))
        if (campo.key == buscada.vista())
            return JsonValor(valor_.doc_, JsonValor::Elemento(campo.value));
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
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return std::nullopt;
    return conClave(clave, [&] { return valor_.doc_->textoDe(comoElemento(valor.datos)); });
}

std::optional<qint64> Json::entero(QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return std::nullopt;
    return conClave(clave, [&] { return enteroDe(comoElemento(valor.datos)); });
}

std::optional<double> Json::decimal(QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return std::nullopt;
    return conClave(clave, [&] { return decimalDe(comoElemento(valor.datos)); });
}

bool Json::logico(QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return false;
    return conClave(clave, [&] { return logicoDe(comoElemento(valor.datos)).value_or(false); });
}

QList<Json> Json::lista(QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor))
        return {};
    return conClave(clave, [&] {
        QList<Json> objetos;
        const element &e = comoElemento(valor.datos);
        if (!hay(e, JsonValor::Tipo::Lista, "lista"))
            return objetos;
        // Straight from the array: no list of values in between.
        const auto arreglo = como<simdjson::dom::array>(e);
        objetos.reserve(qsizetype(arreglo.size()));
        for (const element elemento : arreglo) {
            if (elemento.type() != element_type::OBJECT)
                faltaDeTipo(tipoDe(elemento), "objeto en la lista");
            objetos.append(Json(JsonValor(valor_.doc_, JsonValor::Elemento(elemento))));
        }
        return objetos;
    });
}

std::optional<Json> Json::objeto(QStringView clave) const
{
    JsonValor::Elemento valor;
    if (!buscar(clave, valor) || comoElemento(valor.datos).type() != element_type::OBJECT)
        return std::nullopt;
    return Json(JsonValor(valor_.doc_, valor));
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
    for (auto campo : como<simdjson::dom::object>(comoElemento(valor_.el_.datos)))
        r.append(aTexto(campo.key));
    return r;
}
