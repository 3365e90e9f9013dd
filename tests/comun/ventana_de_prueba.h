#pragma once

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

// A shown, active window holding `contenido`: at its natural height at the top, or
// filling the window when `llenar`.
struct VentanaDePrueba
{
    explicit VentanaDePrueba(QWidget *contenido, QSize tamano = {400, 600}, bool llenar = false)
    {
        auto *capa = new QVBoxLayout(&marco);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(contenido);
        if (!llenar)
            capa->addStretch(1);
        marco.resize(tamano);
        marco.show();
        QApplication::setActiveWindow(&marco);
        QCoreApplication::processEvents();
    }
    QWidget marco;
};
