#include "app_quira/marca/splash.h"

namespace splash {

QPixmap imagen(bool oscuro)
{
    QPixmap imagen(oscuro ? QStringLiteral(":/marca/splash-oscuro.png") : QStringLiteral(":/marca/splash-claro.png"));
    imagen.setDevicePixelRatio(2);
    return imagen;
}

} // namespace splash
