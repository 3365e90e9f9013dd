#include "app_quira/pantallas/radar/lista_de_tarjetas.h"

#include "app_quira/pantallas/radar/tarjeta_de_causa.h"

#include <algorithm>

namespace {

constexpr int kAltoSupuesto = 220;
const char *const kClave = "claveDeLaCausa";

} // namespace

ListaDeTarjetas::ListaDeTarjetas(QWidget *parent) : ListaPorTandas(kEntreTarjetas, kAltoSupuesto, parent)
{
}

void ListaDeTarjetas::poner(const QList<RadarCausa> &causas, const QList<qsizetype> &mostradas, bool puedeDejar)
{
    // A case's key is its number and how many times it came before: a list that
    // repeats a number still has a card for each. The keys change only with the
    // numbers, so a dashboard read again compares its numbers, not each case whole.
    const bool otrasClaves = !std::equal(causas.cbegin(), causas.cend(), causas_.cbegin(), causas_.cend(),
                                         [](const RadarCausa &a, const RadarCausa &b) {
                                             return a.idJuicio() == b.idJuicio();
                                         });
    if (otrasClaves) {
        claves_.clear();
        claves_.reserve(causas.size());
        indices_.clear();
        indices_.reserve(causas.size());
        QHash<QString, int> vistas;
        for (const RadarCausa &c : causas) {
            const QString clave = c.idJuicio() + u'#' + QString::number(vistas[c.idJuicio()]++);
            indices_.insert(clave, claves_.size());
            claves_.append(clave);
        }
    }
    causas_ = causas;
    puedeDejar_ = puedeDejar;
    // The cards kept for cases still there show them as they are now: each card
    // compares its own case, and only those built are looked at.
    for (QWidget *w : guardadas()) {
        const auto i = indices_.constFind(w->property(kClave).toString());
        if (i == indices_.constEnd())
            continue; // put aside with its case, and let go in time
        auto *t = static_cast<TarjetaDeCausa *>(w);
        t->setCausa(causas_.at(*i));
        t->setPuedeDejar(puedeDejar);
    }
    if (!otrasClaves && mostradas == mostradas_)
        return; // the same cards in the same places
    mostradas_ = mostradas;
    orden_.clear();
    orden_.reserve(mostradas.size());
    for (qsizetype i : mostradas)
        orden_.append(claves_.at(i));
    ListaPorTandas::poner(orden_, [this](qsizetype i) { return construir(orden_.at(i)); });
}

QList<TarjetaDeCausa *> ListaDeTarjetas::construidas() const
{
    QList<TarjetaDeCausa *> r;
    for (QWidget *w : ListaPorTandas::construidas())
        r.append(static_cast<TarjetaDeCausa *>(w));
    return r;
}

TarjetaDeCausa *ListaDeTarjetas::construir(const QString &clave)
{
    auto *t = new TarjetaDeCausa(causas_.at(indices_.value(clave)), puedeDejar_);
    t->setProperty(kClave, clave);
    connect(t, &TarjetaDeCausa::abrir, this, [this, t] { emit abrir(t->causa()); });
    connect(t, &TarjetaDeCausa::alternarSilencio, this, [this, t] { emit alternarSilencio(t->causa()); });
    connect(t, &TarjetaDeCausa::dejar, this, [this, t] { emit dejar(t->causa().idJuicio()); });
    return t;
}
