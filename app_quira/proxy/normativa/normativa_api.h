#pragma once

#include "app_quira/proxy/normativa/articulado.h"
#include "app_quira/proxy/normativa/articulo.h"
#include "app_quira/proxy/normativa/consulta_ficha.h"
#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_quira/proxy/normativa/normativa_norma.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/proxy/normativa/redaccion.h"
#include "app_services/common/escritor_json.h"
#include "app_services/common/respuesta.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// What narrows a search of norms, treaties and resolutions.
struct FiltroDeNormas
{
    bool deEscaneo = false;
    qint64 desde = 0; // offset of the page
    std::optional<QString> division; // "normas", "tratados" or "resoluciones"
    std::optional<QString> entidad;
    std::optional<QString> estado;
    std::optional<QString> materia;
    std::optional<QString> tipo;
    bool troncal = false;
};

// What narrows a search of tax consultations.
struct FiltroDeConsultas
{
    std::optional<qint64> anio;
    std::optional<QString> articulo; // the article's number
    qint64 desde = 0;
    std::optional<QString> entidad;
    QString texto;
};

// The client of the legislation endpoints: norms, treaties, resolutions, their
// articles and wordings, and tax consultations. Holds no state; every request
// carries the client and the session. Nothing is caught: the status, the time
// limit and a malformed reply reach the caller, and an envelope with error
// messages is a normal result.
//
// Build a filter before awaiting: g++ 12 destroys twice what a braced temporary
// holds inside a co_await expression.
//     const FiltroDeNormas filtro {.desde = siguiente, .division = QStringLiteral("normas")};
//     const auto pagina = co_await api.buscar(texto, 30, filtro);
class NormativaApi
{
public:
    QCoro::Task<ResponseModel<NormativaResultado>> buscar(QString texto, qint64 tope) const;
    QCoro::Task<ResponseModel<NormativaResultado>> buscar(QString texto, qint64 tope,
                                                          FiltroDeNormas filtro) const;
    // Of one norm (its identifier) or of all when none is given.
    QCoro::Task<ResponseModel<ConsultasResultado>> consultas(std::optional<QString> norma, qint64 tope) const;
    QCoro::Task<ResponseModel<ConsultasResultado>> consultas(std::optional<QString> norma, qint64 tope,
                                                             FiltroDeConsultas filtro) const;

    QCoro::Task<ResponseModel<Articulo>> articuloPorId(qint64 id) const;
    // As it read on `al` when given: the date text as the service writes it.
    QCoro::Task<ResponseModel<Articulo>> articulo(QString norma, QString numero,
                                                  std::optional<QString> al = std::nullopt) const;
    QCoro::Task<ResponseModel<ConsultaFicha>> consulta(qint64 id) const;
    // Without the document's address when `sinDocumento`.
    QCoro::Task<ResponseModel<NormativaNorma>> norma(QString id, bool sinDocumento = false) const;
    // The article index, 100 rows a page from `desde`.
    QCoro::Task<ResponseModel<Articulado>> articulado(QString norma, qint64 desde = 0) const;
    QCoro::Task<ResponseModel<Articulado>> buscarEnNorma(QString norma, QString texto, qint64 desde) const;

    // The wordings of an article; the one that covers `al` is marked.
    QCoro::Task<ResponseModel<LineaDeTiempo>> versiones(QString norma, QString numero,
                                                        std::optional<QString> al = std::nullopt) const;
    QCoro::Task<ResponseModel<Comparacion>> comparar(qint64 idA, qint64 idB) const;
    QCoro::Task<ResponseModel<Redaccion>> version(qint64 id) const;

    // The request bodies, keys in the order the service documents.
    static ObjetoJson cuerpoDeBuscar(const QString &texto, qint64 tope, const FiltroDeNormas &filtro);
    static ObjetoJson cuerpoDeConsultas(const std::optional<QString> &norma, qint64 tope,
                                        const FiltroDeConsultas &filtro);
};
