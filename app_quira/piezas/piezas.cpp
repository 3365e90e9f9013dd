/*
 * Helpers for detail screens: placing main and lateral columns side by side, joining a reply's
 * message texts into one, and grouping cited norms by a key while keeping the order in which each
 * key first appears.
 */
#include "app_quira/piezas/piezas.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_lateral.h"

#include <QHash>
#include <QWidget>

namespace piezas {

namespace {

QWidget *columna(const QList<QWidget *> &piezas)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 12);
    for (QWidget *p : piezas)
        capa->addWidget(p);
    return w;
}

} // namespace

QWidget *alLado(const QList<QWidget *> &laterales, const QList<QWidget *> &principales)
{
    QWidget *principal = columna(principales);
    // Without lateral pieces the main column is returned on its own, not wrapped in another
    // widget.
    if (laterales.isEmpty())
        return principal;
    auto *w = new QWidget;
    w->setLayout(new ConLateral(principal, columna(laterales), 290, 22, false));
    return w;
}

QString loQueDijo(const QList<Message> &mensajes, const QString &porDefecto)
{
    QStringList textos;
    for (const Message &m : mensajes)
        if (!m.text().isEmpty())
            textos.append(m.text());
    return textos.isEmpty() ? porDefecto : textos.join(QLatin1Char(' '));
}

QList<GrupoDeNormas> agrupadasPorNorma(const QList<ConsultaNorma> &normas)
{
    QList<GrupoDeNormas> grupos;
    // Maps each key to its group's index in `grupos`, so a repeated norm joins its existing group
    // and the groups stay in first-seen order.
    QHash<QString, qsizetype> indice;
    for (const ConsultaNorma &n : normas) {
        // The key falls back from norm to raw name to name to the order; a citation with only
        // order 3 groups under "3".
        const QString clave = n.norma().value_or(n.nombreCrudo().value_or(n.nombre().value_or(QString::number(n.orden()))));
        auto donde = indice.constFind(clave);
        if (donde == indice.cend()) {
            donde = indice.insert(clave, grupos.size());
            grupos.append({.clave = clave, .nombre = n.nombre().value_or(n.nombreCrudo().value_or(clave))});
        }
        GrupoDeNormas &g = grupos[*donde];
        g.normas.append(n);
        if (n.comoSeCita())
            g.conArticulo.append(n);
    }
    return grupos;
}

} // namespace piezas
