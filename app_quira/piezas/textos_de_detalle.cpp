#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/piezas/capas.h"

#include <QVBoxLayout>

Explica::Explica(const QString &texto, QWidget *parent)
    : TextoAcotado(texto, Letra::manrope(11, {.alto = 1.5, .color = &Colores::textoApagado}), 0, parent)
{
}

TextoDeFallo::TextoDeFallo(const QString &texto, QWidget *parent)
    : TextoAcotado(texto, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::rojo}), 0, parent)
{
}

Parrafos::Parrafos(const QString &texto, const Estilo &estilo, QWidget *parent) : QWidget(parent)
{
    auto *capa = capas::columna(this, 10);
    for (const QString &parrafo : partir(texto))
        capa->addWidget(new TextoAcotado(parrafo, estilo));
}

QStringList Parrafos::partir(const QString &texto)
{
    QStringList parrafos;
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        const QString limpia = linea.trimmed();
        if (!limpia.isEmpty())
            parrafos.append(limpia);
    }
    return parrafos;
}
