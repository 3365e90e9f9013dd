#include "app_quira/piezas/linea_de_texto.h"

LineaDeTexto::LineaDeTexto(const Estilo &estilo, int margenVertical, QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setFont(estilo.fuente);
    // Only the fill is its own: text and hint follow the theme's palette.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    setAutoFillBackground(false);
    // QLineEdit keeps one pixel above and below the text itself.
    setTextMargins(0, margenVertical - 1, 0, margenVertical - 1);
}

QVariant LineaDeTexto::inputMethodQuery(Qt::InputMethodQuery consulta) const
{
    if (consulta == Qt::ImEnterKeyType)
        return int(accion_);
    return QLineEdit::inputMethodQuery(consulta);
}
