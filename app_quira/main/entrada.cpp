#include "app_quira/main/entrada.h"

#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/fuentes.h"
#include "app_services/runtime/errores.h"
#include "app_services/security/almacen_del_llavero.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

extern "C" int quira_entrada(QMainWindow *ventana, const QStringList *argumentos, QObject *canalDeVoz)
{
    Q_UNUSED(argumentos);
    Q_UNUSED(canalDeVoz);
    fuentes::registrar();

    // The one session object, for the whole process: requests that outlive the
    // window may still resume into it. Until the start-up screen takes over, the
    // connection to the service is started here and left to run.
    static auto *sesion = new Sesion(CredentialsService(std::make_shared<AlmacenDelLlavero>()));
    Errores::avisar(sesion->arrancar());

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
