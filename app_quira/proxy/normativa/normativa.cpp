/*
 * Builds the one-line publication reference for a wording from its gazette fields, trimming the
 * result in every case.
 */
#include "app_quira/proxy/normativa/normativa.h"

namespace normativa {

std::optional<QString> dondeSePublico(const std::optional<QString> &edicion,
                                      const std::optional<QString> &publicadaEn,
                                      const std::optional<QString> &registro, std::optional<qint64> pagina,
                                      bool conPagina)
{
    // A gazette number of only spaces counts as none.
    if (!registro || registro->trimmed().isEmpty())
        return std::nullopt;
    if (publicadaEn && !publicadaEn->trimmed().isEmpty())
        return publicadaEn->trimmed();
    // With registro "123" and edicion "Suplemento", no page, this yields "R.O. 123 Suplemento";
    // without an edition, the trailing space is trimmed off.
    QString linea = QStringLiteral("R.O. ") + *registro + u' ' + edicion.value_or(QString());
    if (conPagina && pagina)
        linea += QStringLiteral(" · pág. ") + QString::number(*pagina);
    return linea.trimmed();
}

} // namespace normativa
