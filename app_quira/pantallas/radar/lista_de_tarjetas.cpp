#include "app_quira/pantallas/radar/lista_de_tarjetas.h"

#include "app_quira/pantallas/radar/tarjeta_de_causa.h"

namespace {

constexpr int kAltoSupuesto = 220;
const char *const kClave = "claveDeLaCausa";

} // namespace

ListaDeTarjetas::ListaDeTarjetas(QWidget *parent) : ListaPorTandas(kEntreTarjetas, kAltoSupuesto, parent)
{
}

void ListaDeTarjetas::poner(const QList<RadarCausa> &causas, const QList<qsizetype> &mostradas, bool puedeDejar)
{
    const bool mismas = causas == causasPuestas_;
    if (mismas && mostradas == mostradas_ && puedeDejar == puedeDejar_)
        return; // the dashboard read again as it was: every card stays as it is
    puedeDejar_ = puedeDejar;
    if (!mismas) {
        // A case's key is its number and how many times it came before: a list that
        // repeats a number still has a card for each.
        claves_.clear();
        claves_.reserve(causas.size());
        QHash<QString, int> vistas;
        QHash<QString, RadarCausa> nuevas;
        nuevas.reserve(causas.size());
        for (const RadarCausa &c : causas) {
            const QString clave = c.idJuicio() + u'#' + QString::number(vistas[c.idJuicio()]++);
            claves_.append(clave);
            nuevas.insert(clave, c);
        }
        causas_ = std::move(nuevas);
        causasPuestas_ = causas;
    }
    // The cards kept for cases still there show them as they are now.
    for (QWidget *w : guardadas()) {
        const auto c = causas_.constFind(w->property(kClave).toString());
        if (c == causas_.constEnd())
            continue; // put aside with its case, and let go in time
        auto *t = static_cast<TarjetaDeCausa *>(w);
        t->setCausa(*c);
        t->setPuedeDejar(puedeDejar);
    }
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
    auto *t = new TarjetaDeCausa(causas_.value(clave), puedeDejar_);
    t->setProperty(kClave, clave);
    connect(t, &TarjetaDeCausa::abrir, this, [this, t] { emit abrir(t->causa()); });
    connect(t, &TarjetaDeCausa::alternarSilencio, this, [this, t] { emit alternarSilencio(t->causa()); });
    connect(t, &TarjetaDeCausa::dejar, this, [this, t] { emit dejar(t->causa().idJuicio()); });
    return t;
}
