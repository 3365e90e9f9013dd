#pragma once

#include <QString>

#include <optional>

// A file name that comes from outside (a server's content-disposition) becomes a
// file on the user's disk when a document is saved or shared: it must stay a name.
namespace nombre_de_archivo {

// The base name: what follows the last "/" or "\", without control characters,
// with every run of dots made one and no leading dot or surrounding blanks; none
// when nothing is left.
std::optional<QString> base(const QString &nombre);

} // namespace nombre_de_archivo
