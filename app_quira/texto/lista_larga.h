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
        if (tramos_.isEmpty() || tramos_.last().size() == kTramo)
            tramos_.append(QList<T>());
        tramos_.last().append(std::move(valor));
        ++total_;
    }

    QList<T> juntar() &&
    {
        if (tramos_.size() <= 1)
            return tramos_.isEmpty() ? QList<T>() : std::move(tramos_.first());
        QList<T> r;
        r.reserve(total_);
        for (QList<T> &t : tramos_)
            r.append(std::move(t));
        return r;
    }

private:
    // Short enough that each stretch stays in the allocator's small blocks.
    static constexpr qsizetype kTramo = 1024;
    QList<QList<T>> tramos_;
    qsizetype total_ = 0;
};
