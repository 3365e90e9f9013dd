#include "app_quira/marca/splash.h"

#include <QImageReader>

namespace splash {

QPixmap imagen(bool oscuro)
{
    // Named as PNG and not guessed: guessing loads every image plug-in of the system
    // (and their libraries) before the first frame, only to ask each about the file.
    QImageReader lector(oscuro ? QStringLiteral(":/marca/splash-oscuro.png") : QStringLiteral(":/marca/splash-claro.png"),
                        "png");
    lector.setAutoDetectImageFormat(false);
    QPixmap imagen = QPixmap::fromImage(lector.read());
    imagen.setDevicePixelRatio(2);
    return imagen;
}

} // namespace splash
