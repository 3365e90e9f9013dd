#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/capas.h"

#include <QRegularExpression>
#include <QVBoxLayout>

DeDonde::DeDonde(QString etiqueta, QWidget *hijo, QWidget *parent) : QWidget(parent), etiqueta_(std::move(etiqueta))
{
    auto *capa = capas::columna(this);
    capa->addWidget(hijo);
}

std::optional<QString> DeDonde::de(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (const auto *dd = qobject_cast<const DeDonde *>(p))
            return dd->etiqueta();
    return std::nullopt;
}

QString DeDonde::volverA(const QString &etiqueta)
{
    // A label worded as a title starts with a capital article ("La causa"); inside
    // the sentence the article is lower-case. Names of screens ("Mi cuenta",
    // "Asistente IA") keep their capitals.
    static const QRegularExpression articuloEnMayuscula(QStringLiteral("^(?:El|La|Los|Las) "));
    QString e = etiqueta;
    if (articuloEnMayuscula.match(e).hasMatch())
        e[0] = e[0].toLower();
    // "a el" is always written "al".
    if (e.startsWith(u"el "))
        return QStringLiteral("Volver al ") + e.mid(3);
    return QStringLiteral("Volver a ") + e;
}
