#pragma once

#include "app_quira/texto/destino.h"
#include "app_quira/texto/lo_comprobado.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/tabla.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Citations in an answer: articles, case numbers and constitutional-court cases.
namespace citas {

// Pattern mode: `texto` cut into plain runs and links, each citation linked when
// the targets name it without doubt (case numbers always).
QList<Corrido> porPatron(const QString &texto, const QList<lo_leido::Destino> &destinos);

// The article numbers cited in `texto`, in order, with repeats.
QStringList numerosCitados(const QString &texto);

// A list of numbers cut into numbers and separators: "5, 7 y 9" gives
// "5", ", ", "7", " y ", "9".
QStringList trozosDeLaEnumeracion(const QString &numeros);

// The targets of one build: `destinos`, then, for the turn's one norm, each cited
// article that is known to exist and that no target names.
QList<lo_leido::Destino> destinosDeLaConstruccion(
    const QList<lo_leido::Destino> &destinos, const std::optional<QString> &norma, bool incompleta,
    const QString &texto, const std::function<std::optional<bool>(const QString &norma, const QString &numero)> &existe);

// The numbers of `texto` cited for `norma` that no openable target names, distinct,
// in first-seen order: those the background check asks about.
QStringList numerosSinDestino(const QString &texto, const QList<lo_leido::Destino> &destinos);

// The texts of a block that the renderer passes to the link splitter, in its order.
QList<Tira> loQueSeEnlaza(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido);
// The pieces of those texts that the renderer counts citations in: the inline cut
// without the code marks. The renderer and the index of verified citations both
// count over exactly these.
QList<Tira> loQueSeCuenta(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido);
QList<Tira> loQueSeCuenta(const QList<marcado::TrozoDeQuira> &trozos, const tabla::Sentido &sentido);

// The counts of verified citations met before each block.
QList<QHash<QString, int>> iniciosDeLosTrozos(const QList<marcado::TrozoDeQuira> &trozos,
                                              const LoComprobado &comprobado, const tabla::Sentido &sentido);

} // namespace citas
