#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// The origin label of a page opened from another screen, worded to complete
// "Volver a " ("la norma", "Asistente IA"). It wraps the page; every piece inside
// reads it with `de`. It is fixed when the page is opened.
class DeDonde : public QWidget
{
    Q_OBJECT

public:
    DeDonde(QString etiqueta, QWidget *hijo, QWidget *parent = nullptr);

    const QString &etiqueta() const { return etiqueta_; }

    // The label of the nearest DeDonde above `w`; none when there is none.
    static std::optional<QString> de(const QWidget *w);

    // The spoken back link for `etiqueta`: "Volver a " and the label as a Spanish
    // sentence writes it ("Volver al caso", "Volver a la causa", "Volver a Radar").
    static QString volverA(const QString &etiqueta);

private:
    QString etiqueta_;
};
