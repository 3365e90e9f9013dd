#pragma once

#include <QWidget>

// The wrapper the root puts around every page: a press outside the text field that
// has the keyboard focus takes the focus away from it. The press itself goes on as
// it would.
class SueltaElTeclado : public QWidget
{
    Q_OBJECT

public:
    explicit SueltaElTeclado(QWidget *child, QWidget *parent = nullptr);
    ~SueltaElTeclado() override;

    QWidget *child() const { return child_; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // A widget that takes typed text.
    static bool esCampoDeTexto(const QWidget *w);

private:
    QWidget *child_;
};
