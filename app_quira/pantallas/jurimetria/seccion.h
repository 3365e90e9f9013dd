#pragma once

#include "app_services/common/escritor_json.h"

#include <QString>
#include <QWidget>

// A section of the jurimetrics body: whatever it shows, a tap on a figure asks its
// owner for the cases behind it, with a title, a subtitle and the figure's keys.
class SeccionDeJurimetria : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void abrirCifra(const QString &titulo, const QString &subtitulo, const ObjetoJson &claves);
};

namespace seccion {
// The card of a section: its title as a bold label, 12 above the content.
QWidget *bloque(const QString &titulo, QWidget *contenido);
} // namespace seccion
