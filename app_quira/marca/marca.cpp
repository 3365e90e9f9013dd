/*
 * Lays out the brand symbol and the wordmark side by side with no margins, at the given symbol
 * size, text size and gap.
 */
#include "app_quira/marca/marca.h"

#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/logotipo.h"

#include <QHBoxLayout>

#include <cmath>

Marca::Marca(qreal isotipo, qreal texto, qreal separacion, QWidget *parent) : QWidget(parent)
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    // The gap is rounded to whole pixels, for example 10.5 becomes 11.
    fila->setSpacing(int(std::lround(separacion)));
    fila->addWidget(new Isotipo(isotipo, std::nullopt, this));
    fila->addWidget(new Logotipo(texto, this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
