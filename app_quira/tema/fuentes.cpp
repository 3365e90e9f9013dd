#include "app_quira/tema/fuentes.h"

#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QSet>

namespace fuentes {

namespace {

// The face as the library holds it: the font database reads it where it lies
// instead of a copy of its own of each file (11 faces, 1.4 MB of fresh memory).
QByteArray datos(const QString &ruta)
{
    const QResource recurso(ruta);
    if (recurso.compressionAlgorithm() != QResource::NoCompression)
        return recurso.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(recurso.data()), recurso.size());
}

} // namespace

QStringList registrar()
{
    static const QStringList familias = [] {
        QSet<QString> vistas;
        const QDir dir(QStringLiteral(":/fonts"));
        for (const QString &archivo : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
            const int id = QFontDatabase::addApplicationFontFromData(datos(dir.filePath(archivo)));
            for (const QString &f : QFontDatabase::applicationFontFamilies(id))
                vistas.insert(f);
        }
        QStringList r(vistas.begin(), vistas.end());
        r.sort();
        return r;
    }();
    return familias;
}

} // namespace fuentes
