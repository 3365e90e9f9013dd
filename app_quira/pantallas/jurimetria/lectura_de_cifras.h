#pragma once

#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_services/common/escritor_json.h"

#include <QString>
#include <QStringList>

#include <optional>

// How the jurimetrics sections read a figure and turn an outcome into the keys
// of the case search.
namespace lectura_de_cifras {

// To the nearest integer, halves away from zero.
qint64 redondo(double x);
// The share as "62%"; none without a share.
std::optional<QString> comoPorciento(const JurimetriaCifra &cifra);
// The favourable count: `Cuantas`, else the share of the base.
qint64 favorablesDe(const JurimetriaCifra &cifra);
// One code: that outcome; several: any of them; none: the outcome's text.
ObjetoJson filtroDeLosCodigos(const QStringList &codigos, const QString &sentido);
// The outcome code of an outcome text (lower-cased, not trimmed); empty when unknown.
ObjetoJson filtroDelSentido(const QString &sentido);
// `a` followed by every key of `b`, which replaces a key of `a` of the same name.
ObjetoJson unidas(ObjetoJson a, const ObjetoJson &b);
// What a figure counts, agreeing with a count of `n`: `unidad`, or `porDefecto` when
// it is empty, both in the plural the service writes; in the singular for exactly one
// of the units it sends (causas, sentencias, resoluciones), any other as it comes.
QString unidadPara(qint64 n, const QString &unidad, const QString &porDefecto);
// The count and that unit: "1 causa", "12 sentencias".
QString cuantasEn(qint64 n, const QString &unidad, const QString &porDefecto);

} // namespace lectura_de_cifras
