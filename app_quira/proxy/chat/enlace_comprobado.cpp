/*
 * Reads one verified citation from a stored JSON value leniently: optional fields of the wrong
 * type become none and bad positions are dropped.
 */
#include "app_quira/proxy/chat/enlace_comprobado.h"

#include "app_quira/proxy/chat/json_libre.h"

std::optional<EnlaceComprobado> EnlaceComprobado::deLoGuardado(const JsonValor &valor)
{
    const auto obj = valor.objeto();
    if (!obj)
        return std::nullopt;
    auto cita = json_libre::texto(obj->exacto(u"cita"));
    auto tipo = json_libre::texto(obj->exacto(u"tipo"));
    if (!cita || cita->isEmpty() || !tipo)
        return std::nullopt;

    QList<PosicionDeCita> posiciones;
    // A position that is not an object, or lacks a whole-number start or end, is skipped; the
    // others keep their order.
    for (const JsonValor &p : json_libre::lista(obj->exacto(u"posiciones"))) {
        const auto pos = p.objeto();
        if (!pos)
            continue;
        const auto inicio = json_libre::numero(pos->exacto(u"inicio"));
        const auto fin = json_libre::numero(pos->exacto(u"fin"));
        if (inicio && fin)
            posiciones.append({*inicio, *fin});
    }
    // norma, numero and causa accept text, booleans or numbers, written out as text.
    return EnlaceComprobado({std::move(*cita), std::move(*tipo),
                             json_libre::comoTexto(obj->exacto(u"norma")),
                             json_libre::comoTexto(obj->exacto(u"numero")),
                             json_libre::comoTexto(obj->exacto(u"causa")),
                             json_libre::numero(obj->exacto(u"id_consulta")), std::move(posiciones)});
}
