/*
 * Reads app texts aloud on an engine made by the factory at first use, and reports each reading's
 * end through `termino`. `leer` and `callar` go through `terminar`, which clears `actual_` before
 * emitting, so a reading's id is reported at most once. `alCambiar` ends the current reading when
 * the engine reports Listo or Fallo. `listoDebido_` absorbs the one late Listo a stopped engine
 * still owes.
 */
#include "voz/la_voz.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace anfitrion {

namespace {

QString textoDe(const QVariantMap &mapa, const QString &clave, const QString &siNo)
{
    const QVariant v = mapa.value(clave);
    // Only a string value counts: a number, a list or a missing key keeps `siNo`, so {"id": 5}
    // leaves the id empty.
    return v.typeId() == QMetaType::QString ? v.toString() : siNo;
}

} // namespace

Lectura Lectura::de(const QVariant &argumentos)
{
    Lectura lectura;
    // Arguments that are not a map give every default: empty text and id, idioma "es-EC".
    if (argumentos.typeId() != QMetaType::QVariantMap)
        return lectura;
    const QVariantMap mapa = argumentos.toMap();
    lectura.texto = textoDe(mapa, QStringLiteral("texto"), lectura.texto);
    lectura.id = textoDe(mapa, QStringLiteral("id"), lectura.id);
    lectura.idioma = textoDe(mapa, QStringLiteral("idioma"), lectura.idioma);
    return lectura;
}

std::optional<QLocale> vozPara(const QString &idioma, const QList<QLocale> &instaladas)
{
    const QLocale pedido(idioma);
    auto elegir = [&](auto &&cumple) -> std::optional<QLocale> {
        const auto it = std::ranges::find_if(instaladas, cumple);
        return it == instaladas.end() ? std::nullopt : std::optional(*it);
    };
    // The first pass needs both language and country. With en-US, es-ES and es-EC installed,
    // "es-EC" picks es-EC. The fallback is Spanish whatever was asked, so "en-GB" with en-US and
    // es-ES installed gets es-ES.
    if (auto mismo = elegir([&](const QLocale &l) {
            return l.language() == pedido.language() && l.territory() == pedido.territory();
        }))
        return mismo;
    return elegir([](const QLocale &l) { return l.language() == QLocale::Spanish; });
}

LaVoz::LaVoz(Fabrica fabrica, QObject *parent) : QObject(parent), fabrica_(std::move(fabrica)) {}

LaVoz::~LaVoz()
{
    // An engine that reports while it is being destroyed finds nobody listening.
    if (motor_)
        motor_->disconnect(this);
}

void LaVoz::leer(const QVariant &argumentos)
{
    const Lectura lectura = Lectura::de(argumentos);
    // The previous reading is reported first. Then `detener` marks its late Listo as owed, so that
    // Listo cannot end the reading that starts below.
    terminar();
    Motor &m = motor();
    detener(m);
    if (!m.disponible()) {
        // `exchange` returns the old flag, so only the first unavailable reading logs.
        if (!std::exchange(avisado_, true))
            qWarning().noquote() << "[voz] No se puede leer en voz alta:" << m.error();
        // The app clears its reading at once instead of waiting for an end that never comes.
        emit termino(lectura.id);
        return;
    }
    m.usarIdioma(vozPara(lectura.idioma, m.idiomas()));
    // The id is set before `decir`, so an end reported at any point after `decir` starts finds
    // this reading.
    actual_ = lectura.id;
    m.decir(lectura.texto);
}

void LaVoz::callar()
{
    terminar();
    if (motor_)
        detener(*motor_);
}

Motor &LaVoz::motor()
{
    if (!motor_) {
        motor_ = fabrica_();
        // Connected once, when the engine is made; later calls reuse it.
        connect(motor_.get(), &Motor::cambio, this, &LaVoz::alCambiar);
    }
    return *motor_;
}

void LaVoz::alCambiar(Motor::Estado estado)
{
    switch (estado) {
    case Motor::Estado::Hablando:
        return;
    case Motor::Estado::Listo:
        // A Listo owed by a stop is swallowed once; any other Listo means the current reading was
        // heard to its end.
        if (std::exchange(listoDebido_, false))
            return;
        break;
    case Motor::Estado::Fallo:
        // A failure drops any owed Listo, so the next Listo ends a reading again.
        listoDebido_ = false;
        qWarning().noquote() << "[voz] Falló la lectura en voz alta:" << motor_->error();
        break;
    }
    terminar();
}

void LaVoz::detener(Motor &m)
{
    // Only a speaking engine owes a Listo after `parar`; an idle one reports nothing more.
    if (m.estado() == Motor::Estado::Hablando)
        listoDebido_ = true;
    m.parar();
}

void LaVoz::terminar()
{
    if (const std::optional<QString> id = std::exchange(actual_, std::nullopt))
        emit termino(*id);
}

} // namespace anfitrion
