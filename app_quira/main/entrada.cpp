#include "app_quira/main/entrada.h"

#include "app_quira/tema/fuentes.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

extern "C" int quira_entrada(QMainWindow *ventana, const QStringList *argumentos, QObject *canalDeVoz)
{
    Q_UNUSED(argumentos);
    Q_UNUSED(canalDeVoz);
    fuentes::registrar();

    auto *pagina = new QWidget;
    auto *capa = new QVBoxLayout(pagina);
    auto *marca = new QLabel(QStringLiteral("Quira"), pagina);
    marca->setObjectName(QStringLiteral("marcaProvisional"));
    QFont letra(QStringLiteral("Manrope"));
    letra.setPixelSize(40);
    letra.setWeight(QFont::ExtraBold);
    marca->setFont(letra);
    marca->setAlignment(Qt::AlignCenter);
    capa->addWidget(marca);
    ventana->setCentralWidget(pagina);
    return kQuiraSigue;
}
