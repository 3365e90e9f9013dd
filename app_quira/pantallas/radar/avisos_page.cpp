#include "app_quira/pantallas/radar/avisos_page.h"

AvisosPage::AvisosPage(Radar, QWidget *parent)
    : PantallaDeDetalle({.titulo = QStringLiteral("Avisos"), .volverA = QStringLiteral("Radar")}, parent)
{
}
