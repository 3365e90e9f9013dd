/*
 * Drives dictation into the composer through the process's Reconocedor. empezar connects to it
 * once, checks whether it can be used, picks a locale, remembers the composer's text and starts
 * listening; each result is written after that text through escribir_. escuchando_ is the state
 * the button shows, oyendo_ whether results still reach the composer: detener, recognizer errors
 * and stop states clear only the first, cortar and failures clear both. After each await, the
 * coroutines return without touching members when the Vigia is false.
 */
#include "app_quira/pantallas/chat/dictado/dictado.h"

#include "app_quira/pantallas/chat/dictado/reconocedor.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

namespace dictado {

QString elegirIdioma(const QStringList &idiomas)
{
    // {"en_US", "es_ES", "es_EC"} gives "es_EC"; {"en_US", "es_MX"} gives "es_MX"; an empty list
    // gives an empty id.
    if (idiomas.contains(QStringLiteral("es_EC")))
        return QStringLiteral("es_EC");
    for (const QString &id : idiomas)
        if (id.startsWith(QStringLiteral("es")))
            return id;
    return idiomas.value(0);
}

QString unir(const QString &base, const QString &palabras)
{
    if (base.isEmpty())
        return palabras;
    if (palabras.isEmpty())
        return base;
    // "hola" and "qué tal" give "hola qué tal".
    return base + u' ' + palabras;
}

} // namespace dictado

namespace {

QString sinEspaciosAlFinal(const QString &texto)
{
    // "hola  " gives "hola", so unir leaves exactly one space before the words.
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1).isSpace())
        --fin;
    return texto.left(fin);
}

} // namespace

Dictado::Dictado(std::function<void(const QString &)> escribir, std::function<QString()> leer, QObject *parent)
    : QObject(parent), escribir_(std::move(escribir)), leer_(std::move(leer))
{
}

Dictado::~Dictado()
{
    if (escuchando_ && reconocedor_)
        Errores::avisar(reconocedor_->cancelar());
}

QCoro::Task<> Dictado::empezar()
{
    if (escuchando_)
        co_return;
    const Vigia<Dictado> vigia(this);
    try {
        // The connections are made once per recognizer; the QPointer turns null if it is
        // destroyed, and the next start fetches and connects one again.
        if (!reconocedor_) {
            reconocedor_ = Reconocedor::delProceso();
            connect(reconocedor_, &Reconocedor::resultado, this, &Dictado::alOir);
            connect(reconocedor_, &Reconocedor::error, this, &Dictado::parado);
            connect(reconocedor_, &Reconocedor::estado, this, [this](const QString &estado) {
                if (estado == Reconocedor::kTerminado || estado == Reconocedor::kSinEscuchar)
                    parado();
            });
        }
        // Set-up runs while availability is unknown or false, so a recognizer found unusable is
        // asked again on the next start; once true it is skipped.
        if (disponible_ != true) {
            const bool disponible = co_await reconocedor_->iniciar();
            if (!vigia)
                co_return;
            disponible_ = disponible;
            if (disponible) {
                const QStringList idiomas = co_await reconocedor_->idiomas();
                if (!vigia)
                    co_return;
                idioma_ = dictado::elegirIdioma(idiomas);
            }
        }
        if (disponible_ != true) {
            emit cambio(); // the composer hides the button
            co_return;
        }
        base_ = sinEspaciosAlFinal(leer_());
        escuchando_ = true;
        oyendo_ = true;
        emit cambio();
        // Without a chosen locale the recognizer is passed an empty id.
        co_await reconocedor_->escuchar(idioma_.value_or(QString()));
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        // A failure marks the recognizer unusable, which turns puedeDictar false, and stops
        // results from being written.
        disponible_ = false;
        oyendo_ = false;
        if (escuchando_)
            parado();
        else
            emit cambio(); // the button goes all the same
    }
}

QCoro::Task<> Dictado::detener()
{
    const Vigia<Dictado> vigia(this);
    if (reconocedor_) {
        try {
            co_await reconocedor_->detener();
        } catch (...) {
            Errores::anotar(std::current_exception());
        }
    }
    if (vigia)
        parado();
}

QCoro::Task<> Dictado::cortar()
{
    if (!escuchando_)
        co_return;
    // Both flags drop before the await, so a result that arrives while cancelling is not written.
    escuchando_ = false;
    oyendo_ = false;
    const Vigia<Dictado> vigia(this);
    if (reconocedor_) {
        try {
            co_await reconocedor_->cancelar();
        } catch (...) {
            Errores::anotar(std::current_exception());
        }
    }
    if (vigia)
        emit cambio();
}

void Dictado::parado()
{
    // parado leaves oyendo_ set, so a final result that comes after detener is still written.
    if (!escuchando_)
        return;
    escuchando_ = false;
    emit cambio();
}

void Dictado::alOir(const QString &palabras)
{
    if (oyendo_)
        escribir_(dictado::unir(base_, palabras.trimmed()));
}
