#pragma once

#include <QWidget>

// The page of a section whose screen is not built yet: it names the section.
class PaginaProvisional : public QWidget
{
    Q_OBJECT

public:
    // A tab's root page.
    explicit PaginaProvisional(const QString &seccion, QWidget *parent = nullptr);

    // A page opened from another screen: the detail frame, with its back link and
    // the section as its title.
    static QWidget *deDetalle(const QString &seccion, const QString &volverA);
};
