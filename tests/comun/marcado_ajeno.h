#pragma once

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

// Text from the service must never be read as mark-up: a label or a tooltip that Qt
// takes for rich text draws "<img width=900 src=x>" as a picture.
namespace marcado_ajeno {

// Hostile texts a test puts where the service's texts go.
inline const QStringList &hostiles()
{
    static const QStringList l {QStringLiteral("<img width=900 src=x>"), QStringLiteral("<b>x</b>")};
    return l;
}

// The texts Qt would draw as mark-up while they hold a hostile text as it stands:
// every label of the application (a tooltip's own label among them), every widget's
// tooltip and the tooltip shown now.
inline QStringList tomadosComoMarcado()
{
    const auto conHostil = [](const QString &t) {
        for (const QString &h : hostiles())
            if (t.contains(h))
                return true;
        return false;
    };
    QStringList r;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *l = qobject_cast<QLabel *>(w)) {
            const bool rico = l->textFormat() == Qt::RichText
                || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (rico && conHostil(l->text()))
                r.append(l->text());
        }
        if (Qt::mightBeRichText(w->toolTip()) && conHostil(w->toolTip()))
            r.append(w->toolTip());
    }
    if (Qt::mightBeRichText(QToolTip::text()) && conHostil(QToolTip::text()))
        r.append(QToolTip::text());
    return r;
}

} // namespace marcado_ajeno
