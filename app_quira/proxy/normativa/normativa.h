#pragma once

#include <QString>

#include <optional>

// Small texts of the legislation that the screens share.
namespace normativa {
// Where a wording was published, as one line: none without a gazette number;
// the service's own text when it gives one; else "R.O. " with the number, the
// edition and, when asked and known, " · pág. " and the page.
std::optional<QString> dondeSePublico(const std::optional<QString> &edicion,
                                      const std::optional<QString> &publicadaEn,
                                      const std::optional<QString> &registro,
                                      std::optional<qint64> pagina = std::nullopt, bool conPagina = true);
} // namespace normativa
