#pragma once

#include <QWidget>

// The page of a section whose screen is not built yet: it names the section.
class PaginaProvisional : public QWidget
{
    Q_OBJECT

public:
    explicit PaginaProvisional(const QString &seccion, QWidget *parent = nullptr);
};
