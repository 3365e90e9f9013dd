#pragma once

#include "app_services/common/escritor_json.h"
#include "servicio/normativa_de_prueba.h"

#include <QDate>
#include <QString>

#include <optional>

// The stand-in's legislation as the service writes it in its replies.
namespace json_de_normativa {

using normativa_de_prueba::Articulo;
using normativa_de_prueba::Consulta;
using normativa_de_prueba::Norma;
using normativa_de_prueba::Redaccion;

// A date the caller passed as "al": the date of an ISO 8601 date or date and time.
std::optional<QDate> fechaPedida(const QString &texto);

// The head of a norm, as a search row.
ObjetoJson fila(const Norma &norma);
// The whole norm; without its document's address when not asked for. The court's
// findings give their rulings' addresses on the public web host `web`, or their
// paths alone without one.
ValorJson norma(const Norma &norma, bool conDocumento, const QString &web = QString());
// An article, and its wording at `al` when a date was asked.
ValorJson articulo(const Articulo &articulo, const std::optional<QString> &al, const QString &web = QString());
// One page of the article index from `desde`, at most `tope` rows.
ValorJson articulado(const Norma &norma, int desde, int tope);
// A wording; its gazette's address on the public web host `web`, none without one.
ValorJson redaccion(const Articulo &articulo, const Redaccion &redaccion, const std::optional<QDate> &al = std::nullopt,
                    const QString &web = QString());
ValorJson lineaDeTiempo(const Articulo &articulo, const std::optional<QString> &al, const QString &web = QString());
// Two wordings of one article, the older first whatever order they came in.
ValorJson comparacion(const Articulo &articulo, const Redaccion &a, const Redaccion &b);
ObjetoJson consultaFila(const Consulta &consulta);
ValorJson consulta(const Consulta &consulta);

// "documentos/normas/codigo-civil.pdf": where the public web host serves a norm.
QString documentoDe(const Norma &norma);
QString documentoDe(const Consulta &consulta);
// "documentos/registro-oficial/edicion.pdf?registro=463&fecha=2004-11-17": the gazette a wording was published in.
QString documentoDe(const normativa_de_prueba::Publicacion &p);
// "Registro Oficial Suplemento 46 de 24 de junio de 2005".
QString publicado(const normativa_de_prueba::Publicacion &p);

} // namespace json_de_normativa
