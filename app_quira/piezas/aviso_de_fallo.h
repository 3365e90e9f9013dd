#pragma once

#include <QWidget>

class TextoAcotado;

// The failure notice of the access and account forms: a warning triangle and the
// text in a violet box with the red border of errors, 16 px above what follows.
// Screen readers read each new text out at once.
class AvisoDeFallo : public QWidget
{
    Q_OBJECT

public:
    explicit AvisoDeFallo(const QString &texto = QString(), QWidget *parent = nullptr);

    QString texto() const;
    void setTexto(const QString &texto);

private:
    TextoAcotado *texto_;
};
