#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

class Json;

// One JSON value of a parsed reply. It shares the parsed document, so it stays
// valid for as long as it is kept, and it never copies the text until a getter
// turns a string into a QString; a short string that the reply repeats (a court,
// a matter) becomes one QString, shared by every getter that reads it.
class JsonValor
{
public:
    enum class Tipo { Nulo, Texto, Numero, Logico, Lista, Objeto };

    JsonValor(); // null: also what an absent key reads as

    Tipo tipo() const;
    bool esNulo() const { return tipo() == Tipo::Nulo; }

    // Each raises ErrorDeTipo when the value is of another type; null gives none.
    std::optional<QString> texto() const;
    std::optional<qint64> entero() const; // a fraction is cut toward zero
    std::optional<double> decimal() const;
    std::optional<bool> logico() const;
    std::optional<QList<JsonValor>> lista() const;
    // A list of texts: the strings of an array, in order, skipping other elements;
    // empty when null.
    QStringList textos() const;
    // Never raises: none when the value is not an object.
    std::optional<Json> objeto() const;

    // Parses any JSON value. Raises ErrorDeFormato for text that is not JSON or not UTF-8.
    static JsonValor leer(QByteArrayView texto);
    // The same, reading the text where it lies when its buffer holds kHolgura bytes
    // more after it (the HTTP client leaves that room after a reply's body): the
    // parser reads past a text's end, and any other text is copied first.
    static JsonValor leerDondeEsta(const QByteArray &texto);
    static constexpr qsizetype kHolgura = 64;
    // The largest text the reader is ready for without allocating: what it keeps
    // between replies.
    static std::size_t memoriaDelLector();

private:
    friend class Json;
    struct Documento;
    static JsonValor leer(QByteArrayView texto, bool conHolgura);
    // The parser's own handle of a value: two words, copied freely.
    struct Elemento
    {
        Elemento() = default;
        template <typename E>
        explicit Elemento(const E &e)
        {
            static_assert(sizeof(E) <= sizeof datos && std::is_trivially_copyable_v<E>);
            new (datos) E(e);
        }
        alignas(void *) std::byte datos[2 * sizeof(void *)] {};
    };
    JsonValor(std::shared_ptr<const Documento> doc, const Elemento &elemento);

    std::shared_ptr<const Documento> doc_;
    Elemento el_;
};

// The reader of one JSON object through which every record is read. A key is
// looked up exactly first, then as the first key in text order that equals it
// ignoring case. Typed getters raise ErrorDeTipo for a value of another type;
// only objeto() never raises.
class Json
{
public:
    // Parses text whose value must be an object (else ErrorDeTipo).
    static Json decode(QByteArrayView texto);
    // The same through JsonValor::leerDondeEsta.
    static Json decodeDondeEsta(const QByteArray &texto);

    JsonValor operator[](QStringView clave) const;
    // Only the key written exactly so (the first such in text order): free JSON that
    // the service writes inside texts is matched this way, without the case fallback.
    JsonValor exacto(QStringView clave) const;

    std::optional<QString> texto(QStringView clave) const;
    std::optional<qint64> entero(QStringView clave) const;
    std::optional<double> decimal(QStringView clave) const;
    bool logico(QStringView clave) const;              // false when absent or null
    QList<Json> lista(QStringView clave) const;        // empty when absent or null
    std::optional<Json> objeto(QStringView clave) const;
    std::optional<QByteArray> bytes(QStringView clave) const; // Base64; none when absent or empty

    QList<QString> claves() const; // in text order
    JsonValor comoValor() const { return valor_; }

private:
    friend class JsonValor;
    explicit Json(JsonValor valor) : valor_(std::move(valor)) {}
    static Json objetoDe(JsonValor v);
    // The value of a key by the lookup rule, without sharing the document: what the
    // typed getters read, as they keep nothing of it.
    bool buscar(QStringView clave, JsonValor::Elemento &valor) const;
    JsonValor valor_;

    // A record reads its keys mostly in the order they are written, so a lookup starts
    // just past the key the last one found instead of at the first key. The keys passed
    // over are summed up in `pasadas_` (a Bloom filter): a key found past the cursor that
    // may also stand before it is looked up from the start again, so that a key written
    // twice is still found first in text order. Like the reader, not for two threads at once.
    alignas(void *) mutable std::byte cursor_[2 * sizeof(void *)] {};
    mutable bool conCursor_ = false;
    mutable quint64 pasadas_[4] {};
};
