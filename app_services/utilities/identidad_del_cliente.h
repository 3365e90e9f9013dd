#pragma once

#include <QString>

// The fixed parts of the client's identity that every request or client request
// carries; the secret is a build-time setting (ajustes::secreto).
namespace identidad_del_cliente {
inline const QString kAuthTypeToken = QStringLiteral("DDHEUHV");
inline const QString kClientId = QStringLiteral("wdjpq-rmj");
} // namespace identidad_del_cliente
