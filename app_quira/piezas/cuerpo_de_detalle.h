#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QScrollArea;

// The scrolling body of a detail page: its pieces one under another, 12 apart, in a
// column at most `anchoMaximo` wide, with the page's side margins, and the button
// "Volver al inicio" once scrolled down. `seleccionable`: its texts can be selected.
class CuerpoDeDetalle : public QWidget
{
    Q_OBJECT

public:
    CuerpoDeDetalle(const QList<QWidget *> &hijos, bool seleccionable, std::optional<qreal> anchoMaximo,
                    QWidget *parent = nullptr);

    QScrollArea *vista() const { return vista_; }

private:
    QScrollArea *vista_;
};
