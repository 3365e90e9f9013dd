#pragma once

#include "app_quira/proxy/chat/chat_conversacion.h"

#include <QList>
#include <QString>

#include <optional>

// The history panel's choices and the order and groups they give, apart from any widget.
namespace historial {

enum class Orden { actividad, creacion, titulo };
enum class Agrupado { fecha, ninguno };

inline constexpr Orden kOrdenes[] = {Orden::actividad, Orden::creacion, Orden::titulo};
inline constexpr Agrupado kAgrupados[] = {Agrupado::fecha, Agrupado::ninguno};

// The stored value: the choice's name ("actividad", "fecha", ...).
QString nombre(Orden orden);
QString nombre(Agrupado agrupado);
// The choice a stored value names; none when it names none.
std::optional<Orden> ordenDe(const QString &nombre);
std::optional<Agrupado> agrupadoDe(const QString &nombre);
// The labels of the menus.
QString etiqueta(Orden orden);
QString etiqueta(Agrupado agrupado);
// A label as its button shows it: "Creación" for "Fecha de creación", else the label
// up to its first space.
QString corto(const QString &etiqueta);

// The entries sorted: by last activity or by creation, most recent first, or by the
// lower-cased title, ascending by character code.
QList<ChatConversacion> ordenadas(QList<ChatConversacion> conversaciones, Orden orden);

// One heading of the panel and the entries under it; a group without a heading has
// an empty `titulo`.
struct GrupoDelHistorial
{
    QString titulo;
    bool chincheta = false; // "Fijadas"
    bool primero = false;   // the first heading shown: less room above it
    QList<ChatConversacion> filas;
};
// The pinned entries first under "Fijadas", then the others by the day of their last
// activity ("Hoy", "Esta semana", "Anteriores") or without headings.
QList<GrupoDelHistorial> grupos(const QList<ChatConversacion> &conversaciones, Orden orden, Agrupado agrupado);

// The longest title, in code units: the rename field takes no more.
constexpr qsizetype kLargoDelTitulo = 200;

// A title as it is saved: trimmed and cut to its first 200 code units, never between
// the two halves of a surrogate pair.
QString tituloAGuardar(const QString &texto);

} // namespace historial
