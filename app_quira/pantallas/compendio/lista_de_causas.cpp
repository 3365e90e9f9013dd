/*
 * Builds the rows of a case list on demand through ListaPorTandas: poner replaces the data and
 * bumps a generation counter, while anadir appends without bumping it, and both then ask the base
 * to show rows, which calls construir for each index it needs. The case numbers are kept in list
 * order and handed to every row built. setFavoritas and anadir push their changes into rows
 * already built instead of building them again.
 */
#include "app_quira/pantallas/compendio/lista_de_causas.h"

#include "app_quira/pantallas/compendio/fila_de_causa.h"

namespace {

constexpr int kEntreFilas = 10;
constexpr int kAltoSupuesto = 160; // a row's height before any was measured

} // namespace

ListaDeCausas::ListaDeCausas(QString deDonde, bool conEstrella, QWidget *parent)
    : ListaPorTandas(kEntreFilas, kAltoSupuesto, parent), deDonde_(std::move(deDonde)), conEstrella_(conEstrella)
{
    // The last row stands as far from what follows as from the row above it.
    setContentsMargins(0, 0, 0, kEntreFilas);
}

void ListaDeCausas::poner(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos)
{
    filas_ = filas;
    rotulos_ = rotulos;
    numeros_.clear();
    for (const CausaFila &f : filas_)
        numeros_.append(f.causa());
    // Only poner changes the generation handed to mostrar. anadir keeps it, which matches the rule
    // that appending keeps the rows already built.
    ++generacion_;
    mostrarFilas();
}

void ListaDeCausas::anadir(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos)
{
    filas_.append(filas);
    rotulos_ = rotulos;
    for (const CausaFila &f : filas)
        numeros_.append(f.causa());
    // Rows built earlier still hold the shorter number list, so each one is given the longer list.
    for (FilaDeCausa *f : hechas())
        f->setNumeros(numeros_);
    mostrarFilas();
}

void ListaDeCausas::setFavoritas(const std::optional<QSet<QString>> &favoritas)
{
    favoritas_ = favoritas;
    for (FilaDeCausa *f : hechas())
        f->setFavorita(favoritas_ ? std::optional<bool>(favoritas_->contains(f->fila().causa())) : std::nullopt);
}

QList<FilaDeCausa *> ListaDeCausas::construidas() const
{
    QList<FilaDeCausa *> r;
    for (QWidget *w : ListaPorTandas::construidas())
        r.append(static_cast<FilaDeCausa *>(w));
    return r;
}

QList<FilaDeCausa *> ListaDeCausas::hechas() const
{
    QList<FilaDeCausa *> r;
    for (QWidget *w : guardadas())
        r.append(static_cast<FilaDeCausa *>(w));
    return r;
}

void ListaDeCausas::mostrarFilas()
{
    mostrar(generacion_, filas_.size(), [this](qsizetype i) { return construir(i); });
}

FilaDeCausa *ListaDeCausas::construir(qsizetype indice)
{
    const CausaFila &fila = filas_[indice];
    const std::optional<bool> favorita =
        favoritas_ ? std::optional<bool>(favoritas_->contains(fila.causa())) : std::nullopt;
    // Made in the list, so that it knows its window's size from the start and is not
    // built again for it once placed.
    auto *f = new FilaDeCausa(fila, rotulos_.value(fila.idMateria().value_or(QString()), Rotulos()), deDonde_,
                              numeros_, favorita, conEstrella_, this);
    // The case number is captured by value, so the signal still names this row's case after filas_
    // is replaced.
    connect(f, &FilaDeCausa::alternarFavorita, this, [this, numero = fila.causa()] { emit alternarFavorita(numero); });
    return f;
}
