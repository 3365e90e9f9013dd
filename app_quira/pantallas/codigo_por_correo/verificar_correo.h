#pragma once

#include "app_quira/pantallas/codigo_por_correo/piezas_del_codigo.h"
#include "app_quira/proxy/cuenta/codigos.h"

#include <QCoro/QCoroTask>

#include <functional>

// Confirms an e-mail address with the code the service sent: right after sign-up,
// or when a sign-in was refused because the address was never verified. Once the
// code is accepted it awaits `alVerificar`, which signs the user in.
class VerificarCorreo : public QWidget
{
    Q_OBJECT

public:
    // `alVerificar` is awaited, not reported: the button says "Verificando…" until the
    // sign-in it starts has ended, and a failure of it is shown here.
    VerificarCorreo(QString correo, bool cuentaSinVerificar, std::function<QCoro::Task<>()> alVerificar,
                    Codigos codigos, QWidget *parent = nullptr);

    codigo_por_correo::CajaDeCodigo *caja() const { return caja_; }
    const codigo_por_correo::Estado &estado() const { return estado_; }

    QCoro::Task<> verificar();
    QCoro::Task<> pedirOtro();

signals:
    // "Corregirlo": the address is to be typed again.
    void pideCorregir();
    // Back to the sign-in form (only for an account not yet verified).
    void pideVolver();

private:
    // Brings the pieces in line with the state.
    void reconstruir();

    QString correo_;
    std::function<QCoro::Task<>()> alVerificar_;
    Codigos codigos_;
    codigo_por_correo::Estado estado_;
    bool verificando_ = false;
    bool pidiendo_ = false;

    codigo_por_correo::CajaDeCodigo *caja_;
    codigo_por_correo::EstadoDelCodigo *lineaDeEstado_;
    codigo_por_correo::Boton *boton_;
    codigo_por_correo::PedirOtro *pedirOtro_;
};
