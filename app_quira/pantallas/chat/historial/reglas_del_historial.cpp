/*
 * Turns the history panel's sort and grouping choices into stored names, menu labels and short
 * button labels, and turns a stored name back into a choice. ordenadas sorts a copy of the list.
 * grupos calls it twice: once for the pinned entries and once for the rest, which it then puts
 * under one untitled group or splits by ChatCuando under dated headings. tituloAGuardar shapes a
 * title before it is saved.
 */
#include "app_quira/pantallas/chat/historial/reglas_del_historial.h"

#include <algorithm>

namespace historial {

QString nombre(Orden orden)
{
    switch (orden) {
    case Orden::actividad:
        return QStringLiteral("actividad");
    case Orden::creacion:
        return QStringLiteral("creacion");
    case Orden::titulo:
        return QStringLiteral("titulo");
    }
    // Reached only for a value outside the three named cases.
    return QString();
}

QString nombre(Agrupado agrupado)
{
    return agrupado == Agrupado::fecha ? QStringLiteral("fecha") : QStringLiteral("ninguno");
}

std::optional<Orden> ordenDe(const QString &texto)
{
    // Finds the choice by comparing the text with each choice's stored name, so the names and the
    // parsing cannot drift apart; the match is case-sensitive, so "Actividad" gives none.
    for (Orden o : kOrdenes)
        if (nombre(o) == texto)
            return o;
    return std::nullopt;
}

std::optional<Agrupado> agrupadoDe(const QString &texto)
{
    for (Agrupado a : kAgrupados)
        if (nombre(a) == texto)
            return a;
    return std::nullopt;
}

QString etiqueta(Orden orden)
{
    switch (orden) {
    case Orden::actividad:
        return QStringLiteral("Actividad reciente");
    case Orden::creacion:
        return QStringLiteral("Fecha de creación");
    case Orden::titulo:
        return QStringLiteral("Título");
    }
    return QString();
}

QString etiqueta(Agrupado agrupado)
{
    return agrupado == Agrupado::fecha ? QStringLiteral("Fecha") : QStringLiteral("Sin agrupar");
}

QString corto(const QString &etiqueta)
{
    // This label needs its own short form because its first word, "Fecha", is also the label of
    // the date grouping.
    if (etiqueta == u"Fecha de creación")
        return QStringLiteral("Creación");
    // section with one index returns the first space-separated word, so "Actividad reciente" gives
    // "Actividad"; a label with no space comes back whole.
    return etiqueta.section(u' ', 0, 0);
}

// Sorts the copy taken by value. stable_sort keeps entries with equal dates or equal titles in the
// order they came in.
QList<ChatConversacion> ordenadas(QList<ChatConversacion> conversaciones, Orden orden)
{
    switch (orden) {
    case Orden::actividad:
        std::stable_sort(conversaciones.begin(), conversaciones.end(),
                         [](const ChatConversacion &a, const ChatConversacion &b) {
                             return a.fecActividad() > b.fecActividad();
                         });
        break;
    case Orden::creacion:
        std::stable_sort(conversaciones.begin(), conversaciones.end(),
                         [](const ChatConversacion &a, const ChatConversacion &b) {
                             return a.fecCreacion() > b.fecCreacion();
                         });
        break;
    case Orden::titulo:
        // By character code: an accented initial goes after every plain letter.
        std::stable_sort(conversaciones.begin(), conversaciones.end(),
                         [](const ChatConversacion &a, const ChatConversacion &b) {
                             return a.titulo().toLower() < b.titulo().toLower();
                         });
        break;
    }
    return conversaciones;
}

QList<GrupoDelHistorial> grupos(const QList<ChatConversacion> &conversaciones, Orden orden, Agrupado agrupado)
{
    QList<GrupoDelHistorial> r;
    QList<ChatConversacion> fijadas, resto;
    for (const ChatConversacion &c : conversaciones)
        (c.fijada() ? fijadas : resto).append(c);
    // Pinned entries get their own group even when grouping is off. The group is made only when
    // there is at least one pinned entry, and it then comes first.
    if (!fijadas.isEmpty())
        r.append({.titulo = QStringLiteral("Fijadas"), .chincheta = true, .primero = true, .filas = ordenadas(fijadas, orden)});
    // The rest is sorted once here, so every dated group below keeps this order.
    resto = ordenadas(resto, orden);
    if (agrupado == Agrupado::ninguno) {
        if (!resto.isEmpty())
            r.append({.filas = resto});
        return r;
    }
    // An entry whose cuando is none of these three values lands in no group.
    const std::pair<ChatCuando, QString> cuandos[] = {{ChatCuando::hoy, QStringLiteral("Hoy")},
                                                      {ChatCuando::semana, QStringLiteral("Esta semana")},
                                                      {ChatCuando::antes, QStringLiteral("Anteriores")}};
    for (const auto &[cuando, titulo] : cuandos) {
        // primero is true only while nothing has been appended yet. With no pinned entries and
        // nothing today, "Esta semana" becomes the first heading.
        GrupoDelHistorial g {.titulo = titulo, .primero = r.isEmpty()};
        for (const ChatConversacion &c : resto)
            if (c.cuando() == cuando)
                g.filas.append(c);
        if (!g.filas.isEmpty())
            r.append(g);
    }
    return r;
}

QString tituloAGuardar(const QString &texto)
{
    QString t = texto.trimmed();
    // Example: a 201-unit title whose unit at index 199 opens a surrogate pair is cut to 199
    // units, so the pair is dropped whole.
    if (t.size() > kLargoDelTitulo)
        t.truncate(t.at(kLargoDelTitulo - 1).isHighSurrogate() ? kLargoDelTitulo - 1 : kLargoDelTitulo);
    return t;
}

} // namespace historial
