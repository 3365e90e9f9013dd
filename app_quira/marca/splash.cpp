#include "app_quira/marca/splash.h"

#include <QImageReader>
#include <QPixmapCache>

namespace splash {

QPixmap imagen(bool oscuro)
{
    // Decoded once per theme: the splash and the page behind it both show it
    // while the app starts, the page on every paint.
    const QString clave = oscuro ? QStringLiteral("quira-splash-oscuro") : QStringLiteral("quira-splash-claro");
    QPixmap imagen;
    if (QPixmapCache::find(clave, &imagen))
        return imagen;
    // Named as PNG and not guessed: guessing loads every image plug-in of the system
    // (and their libraries) before the first frame, only to ask each about the file.
    QImageReader lector(oscuro ? QStringLiteral(":/marca/splash-oscuro.png") : QStringLiteral(":/marca/splash-claro.png"),
                        "png");
    lector.setAutoDetectImageFormat(false);
    imagen = QPixmap::fromImage(lector.read());
    imagen.setDevicePixelRatio(2);
    QPixmapCache::insert(clave, imagen);
    return imagen;
}

} // namespace splash
