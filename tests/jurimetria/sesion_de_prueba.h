/*
 * Test fixture for screen tests. The constructor signs the test user in through a session backed
 * by an in-memory credential store, saves `materia` as her preference, then clears the cached
 * preferred subject and the service's request log, so each test's record starts empty. `mostrar`
 * must run before `arriba`, which reads the navigator it creates.
 */
#pragma once

#include "app_quira/piezas/navegador.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QTest>

#include <memory>

// The stand-in with the one-company user signed in, her preferred subject saved,
// and a tab's stack in a shown window to push pages on.
struct SesionDeJurimetria
{
    explicit SesionDeJurimetria(const QString &materia)
    {
        sesion = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
        // The awaited result of `entrar` evaluates true when sign-in did not succeed; the whole
        // run stops then.
        if (esperar(sesion->entrar(cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kClaveDeUsuaria, std::nullopt)))
            qFatal("no se pudo entrar");
        esperar(Compendio().guardarPreferencias(materia));
        materia_preferida::olvidarMateriaPreferida();
        entorno.servicio.limpiarRegistro();
    }
    ~SesionDeJurimetria()
    {
        ventana.reset();
        sesion.reset();
        materia_preferida::olvidarMateriaPreferida();
    }
    // Shows `pagina` as the root of a tab's stack, `ancho` wide.
    Navegador *mostrar(QWidget *pagina, int ancho = 1280)
    {
        navegador = new Navegador(pagina);
        ventana = std::make_unique<VentanaDePrueba>(navegador, QSize(ancho, 900), true);
        return navegador;
    }
    template <typename P>
    P *arriba() const
    {
        // `arriba` returns the top page if it is a `P`, otherwise its first `P` descendant, and
        // null when the stack has no top.
        QWidget *cima = navegador->cima();
        if (auto *p = qobject_cast<P *>(cima))
            return p;
        return cima ? cima->findChild<P *>() : nullptr;
    }
    QList<Peticion> peticiones(const QString &ruta) const { return entorno.servicio.peticionesA(ruta); }

    Entorno entorno;
    std::unique_ptr<Sesion> sesion;
    std::unique_ptr<VentanaDePrueba> ventana;
    Navegador *navegador = nullptr;
};
