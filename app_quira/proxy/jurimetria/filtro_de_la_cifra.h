#pragma once

#include "app_quira/proxy/jurimetria/jurimetria_filtro.h"
#include "app_services/common/escritor_json.h"

#include <QSet>
#include <QString>

#include <optional>

// The request for the cases behind one figure of the jurimetrics page: the
// query in force as the case search reads it, with the figure's own keys.
class FiltroDeLaCifra
{
public:
    explicit FiltroDeLaCifra(ObjetoJson peticion) : peticion_(std::move(peticion)) {}

    // The query's body without "Favoritas"; with favourites asked, "Causas"
    // with the favourite case numbers (none known: an empty list); then every
    // key of the figure, which replaces a key of the query of the same name.
    static FiltroDeLaCifra deLaJurimetria(const JurimetriaFiltro &filtro, const ObjetoJson &claves,
                                          const std::optional<QSet<QString>> &favoritas);
    // The keys that select what a figure counts: nothing more for cases
    // ("causas"), only rulings for any other unit.
    static ObjetoJson universoDe(const QString &unidad);

    const ObjetoJson &peticion() const { return peticion_; }

private:
    ObjetoJson peticion_;
};
