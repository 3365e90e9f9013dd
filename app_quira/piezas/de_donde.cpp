#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/capas.h"

#include <QVBoxLayout>

DeDonde::DeDonde(QString etiqueta, QWidget *hijo, QWidget *parent) : QWidget(parent), etiqueta_(std::move(etiqueta))
{
    auto *capa = capas::columna(this);
    capa->addWidget(hijo);
}

std::optional<QString> DeDonde::de(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (const auto *dd = qobject_cast<const DeDonde *>(p))
            return dd->etiqueta();
    return std::nullopt;
}
