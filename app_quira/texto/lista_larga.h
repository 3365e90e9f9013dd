#pragma once

#include <QList>

// A list that may grow long (the runs or pieces of a whole answer), gathered in short
// stretches and put together once, at its size. Grown one element at a time, a list of
// tens of megabytes ends in a block the allocator maps afresh at every call, which the
// kernel then faults in page by page; allocated at its size, it is served from memory
// the allocator keeps from one call to the next. A short list is the only stretch, and
// is handed over as it is.
template<typename T>
class ListaLarga
{
public:
    void append(T &&valor)
    {
        if (actual_.size() == kTramo) {
            llenos_.append(std::move(actual_));
            actual_ = QList<T>();
            actual_.reserve(kTramo);
        }
        actual_.append(std::move(valor));
    }

    QList<T> juntar() &&
    {
        if (llenos_.isEmpty())
            return std::move(actual_);
        QList<T> r;
        r.reserve(llenos_.size() * kTramo + actual_.size());
        for (QList<T> &t : llenos_)
            r.append(std::move(t));
        r.append(std::move(actual_));
        return r;
    }

private:
    // Short enough that each stretch stays in the allocator's small blocks.
    static constexpr qsizetype kTramo = 1024;
    QList<QList<T>> llenos_;
    QList<T> actual_; // the first one grows as a list does; the later ones take their room at once
};
