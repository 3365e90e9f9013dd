#include "app_quira/tema/fuentes.h"

#include <QDir>
#include <QFontDatabase>
#include <QSet>

namespace fuentes {

QStringList registrar()
{
    static const QStringList familias = [] {
        QSet<QString> vistas;
        const QDir dir(QStringLiteral(":/fonts"));
        for (const QString &archivo : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
            const int id = QFontDatabase::addApplicationFont(dir.filePath(archivo));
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
