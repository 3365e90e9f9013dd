#pragma once

#include "app_quira/piezas/hoja.h"
#include "tests/comun/buscar.h"
#include "tests/comun/focos_vistos.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

// A sheet by the keyboard alone, as a lawyer who uses no pointer meets it: it holds the
// keyboard while open, and closed by Escape gives the focus back to what opened it.
namespace teclado_en_la_hoja {

// The stops that Tab (Shift+Tab with `atras`) goes through from where the focus is,
// until it comes back to the first of them; at most `tope`.
inline QWidgetList vuelta(bool atras, int tope = 100)
{
    QWidgetList paradas;
    for (int i = 0; i < tope && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *w = QApplication::focusWidget();
        if (!w || (!paradas.isEmpty() && w == paradas.first()))
            break;
        paradas.append(w);
    }
    return paradas;
}

// Opens the sheet by the keyboard, from its opener, and gives it; null when none opened.
using Abrir = std::function<Hoja *()>;

// Checks that the sheet `abrir` opens holds the keyboard. Open, it has the focus; Tab
// goes round the sheet's own controls, every one of them, and comes back to the first,
// past the last; Shift+Tab goes the same round backwards, from the first to the last;
// no control outside the sheet takes the focus on the way. The controls `detras`, under
// its curtain, take neither the focus nor Enter. Escape from each of its controls closes
// it and gives the focus back to `abridor`. Its stops, in Tab's order, go to `paradas`.
inline void retieneElTeclado(const Abrir &abrir, QWidget *abridor, const QWidgetList &detras,
                             QWidgetList *paradas = nullptr)
{
    QPointer<Hoja> h = abrir();
    QVERIFY(h);
    QVERIFY(h->hasFocus());
    FocosVistos focos(h);

    const QWidgetList adelante = vuelta(false);
    QVERIFY(!adelante.isEmpty());
    QCOMPARE(focos.fuera(), QStringList());
    QCOMPARE(QApplication::focusWidget(), adelante.first()); // past the last, the first
    QWidgetList controles = buscar::todos<QWidget>(h, [](QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
    });
    QWidgetList vistas = adelante;
    std::sort(controles.begin(), controles.end());
    std::sort(vistas.begin(), vistas.end());
    QCOMPARE(vistas, controles);

    QWidgetList atras = vuelta(true); // from the first: the last, and round back to it
    QCOMPARE(focos.fuera(), QStringList());
    QVERIFY(!atras.isEmpty());
    QCOMPARE(atras.first(), adelante.last());
    std::reverse(atras.begin(), atras.end());
    QCOMPARE(atras, adelante);

    // Behind the curtain: given the focus, or sent Enter, nothing happens there.
    for (QWidget *w : detras) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Return);
    }
    QCOMPARE(focos.fuera(), QStringList());
    QVERIFY(h && !h->cerrada());
    if (paradas)
        *paradas = adelante;

    // Escape from each control, the sheet opened again for each.
    for (qsizetype i = 0; i < adelante.size(); ++i) {
        if (i > 0) {
            h = abrir();
            QVERIFY(h);
        }
        for (qsizetype paso = 0; paso <= i; ++paso)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *desde = QApplication::focusWidget();
        QVERIFY(h->isAncestorOf(desde));
        const QString donde = QStringLiteral("Escape desde «%1»").arg(buscar::vozDe(desde));
        focos.olvidar();
        QTest::keyClick(desde, Qt::Key_Escape);
        QVERIFY2(!h || h->cerrada(), qPrintable(donde));
        QCOMPARE(QApplication::focusWidget(), abridor);
        QCOMPARE(focos.enfocados(), QWidgetList{abridor});
        QVERIFY(focos.conAnillo());
    }
}

} // namespace teclado_en_la_hoja
