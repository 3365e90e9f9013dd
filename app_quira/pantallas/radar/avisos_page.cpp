#include "app_quira/pantallas/radar/avisos_page.h"

AvisosPage::AvisosPage(Radar, QWidget *parent)
    : PantallaDeDetalle(false, std::nullopt, QStringLiteral("Avisos"), false, {}, QStringLiteral("Radar"), parent)
{
}
