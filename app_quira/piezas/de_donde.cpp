#include "app_quira/piezas/de_donde.h"

#include <QVBoxLayout>

DeDonde::DeDonde(QString etiqueta, QWidget *hijo, QWidget *parent) : QWidget(parent), etiqueta_(std::move(etiqueta))
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(hijo);
}

std::optional<QString> DeDonde::de(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (const auto *dd = qobject_cast<const DeDonde *>(p))
            return dd->etiqueta();
    return std::nullopt;
}
