#pragma once

#include "app_quira/proxy/compendio/categoria.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/proxy/comun/filtros_puestos.h"
#include "app_services/common/respuesta.h"

#include <QList>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The search of court cases of the compendium: cases by text and filters, the
// categories of a subject, the user's favourite cases and preferred subject.
// Holds no state; every request carries the client and the session. Errors of
// the request and of the reading reach the caller.
//
// Build the filters before awaiting: g++ 12 destroys twice what a braced
// temporary holds inside a co_await expression.
//     const FiltrosPuestos filtros({.materia = materia});
//     const auto pagina = co_await compendio.causas(0, filtros, texto, 30);
class Compendio
{
public:
    QCoro::Task<QList<Categoria>> categorias(QString materia) const;
    // A page of `tope` cases from offset `desde`, in the order `orden`, of
    // only the cases `soloEstas` when given.
    QCoro::Task<ResponseModel<CausasResultado>> causas(qint64 desde, FiltrosPuestos filtros, QString texto,
                                                       qint64 tope) const;
    QCoro::Task<ResponseModel<CausasResultado>> causas(qint64 desde, FiltrosPuestos filtros, QString texto,
                                                       qint64 tope, QString orden,
                                                       std::optional<QSet<QString>> soloEstas) const;
    // A page of 30 of the cases behind a figure of the jurimetrics.
    QCoro::Task<ResponseModel<CausasResultado>> causasDeLaCifra(qint64 desde, FiltroDeLaCifra filtro,
                                                                QString texto) const;
    // None when the reply has no data.
    QCoro::Task<std::optional<QSet<QString>>> favoritos() const;
    // The case's new state: whether it is now a favourite.
    QCoro::Task<std::optional<bool>> alternarFavorito(QString numero) const;
    // The subject code the user prefers; none when the service keeps none.
    QCoro::Task<std::optional<QString>> preferencias() const;
    // A refusal is logged, never shown: the choice stays on this device anyway.
    QCoro::Task<> guardarPreferencias(QString materia) const;

private:
    static QCoro::Task<ResponseModel<CausasResultado>> pedirCausas(ObjetoJson cuerpo);
};

// How many cases and rulings a result page found, as the search shows it.
namespace compendio {
// "1 causa", "12 causas", or "más de 10000 causas" when the total hit the ceiling.
QString cuantasCausas(const CausasResultado &resultado);
// The same for the rulings; none when the page does not count them.
std::optional<QString> cuantasResoluciones(const CausasResultado &resultado);
} // namespace compendio
