#pragma once

#include <QVarLengthArray>

#include <optional>
#include <utility>

// The heights a text has been measured at for its last few widths: a layout asks the
// same few widths again and again while it settles, and each measure lays the text out.
class AlturasPorAncho
{
public:
    std::optional<int> de(int ancho) const
    {
        for (const auto &[a, alto] : alturas_)
            if (a == ancho)
                return alto;
        return std::nullopt;
    }

    void recordar(int ancho, int alto)
    {
        if (alturas_.size() == kCuantas)
            alturas_.remove(0);
        alturas_.append({ancho, alto});
    }

    void olvidar() { alturas_.clear(); }

private:
    static constexpr qsizetype kCuantas = 8;
    QVarLengthArray<std::pair<int, int>, kCuantas> alturas_;
};
