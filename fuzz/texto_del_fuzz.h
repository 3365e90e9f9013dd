#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as text: read as UTF-8 when the first byte is even, else as raw
// UTF-16 code units, so that lone surrogates and every line terminator reach the
// readers.
inline QString textoDelFuzz(const uint8_t *datos, size_t largo)
{
    if (largo == 0)
        return {};
    const char *resto = reinterpret_cast<const char *>(datos) + 1;
    if (datos[0] % 2 == 0)
        return QString::fromUtf8(resto, qsizetype(largo - 1));
    return QString(reinterpret_cast<const QChar *>(resto), qsizetype((largo - 1) / 2));
}
