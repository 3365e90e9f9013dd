#pragma once

#include "servicio/normativa_de_prueba.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The PDFs of the stand-in's legislation: a norm as published, the official
// letter that answers a tax consultation, and an issue of the official gazette.
namespace documentos_de_normativa {
QByteArray norma(const normativa_de_prueba::Norma &norma);
QByteArray consulta(const normativa_de_prueba::Consulta &consulta);
// The gazette of that number and date (ISO 8601) with the wordings it published;
// none when no wording was published in it.
std::optional<QByteArray> registro(const QString &numero, const QString &fecha);
} // namespace documentos_de_normativa
