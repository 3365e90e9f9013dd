#pragma once

#include <QEvent>
#include <QObject>

// Counts the frames a window paints, once installed as its event filter.
class Cuadros : public QObject
{
public:
    int pintados = 0;

    bool eventFilter(QObject *, QEvent *evento) override
    {
        pintados += evento->type() == QEvent::UpdateRequest;
        return false;
    }
};
