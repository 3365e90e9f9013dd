/*
 * Sets the window's size limits and a background that follows the light or dark palette. colocar
 * restores the frame that closeEvent saved under one settings key, or centres the window on the
 * primary screen.
 */
#include "ventana_principal.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {
const QString kMarco = QStringLiteral("Quira.marco");
}

VentanaPrincipal::VentanaPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quira"));
    setMinimumSize(kMinimo);
    resize(kContenido);
    // The page background of the light and the dark theme, until the app paints its own.
    const bool oscuro = palette().color(QPalette::Window).lightness() < 128;
    QPalette p = palette();
    p.setColor(QPalette::Window, oscuro ? QColor(22, 18, 46) : QColor(245, 244, 251));
    setPalette(p);
    setAutoFillBackground(true);
}

void VentanaPrincipal::colocar()
{
    QSettings ajustes;
    // restoreGeometry fails on an empty array, as on a first run with nothing saved, so centring
    // happens only then.
    if (restoreGeometry(ajustes.value(kMarco).toByteArray()))
        return;
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        QRect marco(QPoint(), size());
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}

void VentanaPrincipal::closeEvent(QCloseEvent *evento)
{
    QSettings().setValue(kMarco, saveGeometry());
    QMainWindow::closeEvent(evento);
}
