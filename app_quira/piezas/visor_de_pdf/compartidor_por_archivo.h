#pragma once

#include "app_quira/piezas/visor_de_pdf/compartidor.h"
#include "app_services/common/fallas.h"

// A file that could not be written.
class ErrorAlGuardar : public Falla
{
public:
    explicit ErrorAlGuardar(const QString &texto) : Falla(QStringLiteral("FileSystemException"), texto) {}
};

// The desktop has no share sheet: sharing saves the file, under its name, where
// the user picks in a save dialog. The next dialog opens in the folder last used.
class CompartidorPorArchivo : public Compartidor
{
public:
    QCoro::Task<> compartir(QWidget *desde, ArchivoParaCompartir archivo) override;

private:
    QString carpeta_;
};
