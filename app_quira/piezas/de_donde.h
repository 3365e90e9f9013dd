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

private:
    QString etiqueta_;
};
