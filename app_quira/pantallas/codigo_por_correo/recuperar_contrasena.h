#pragma once

#include "app_quira/pantallas/codigo_por_correo/piezas_del_codigo.h"
#include "app_quira/proxy/cuenta/codigos.h"

#include <QCoro/QCoroTask>

class Campo;

// Sets a new password without the old one, in two steps: a code is asked for an
// address, then the code and the new password twice are sent. On success it reports
// the address by `guardada`.
class RecuperarContrasena : public QWidget
{
    Q_OBJECT

public:
    // `correo` is the text typed so far as the user; it starts the address field only
    // when it looks like an address. `ofreceElAlta`: a missing account offers sign-up.
    RecuperarContrasena(const QString &correo, bool ofreceElAlta, Codigos codigos, QWidget *parent = nullptr);

    int paso() const { return paso_; }
    const codigo_por_correo::Estado &estado() const { return estado_; }
    Campo *campoDelCorreo() const { return correo_; }
    codigo_por_correo::CajaDeCodigo *caja() const { return caja_; }

    QCoro::Task<> pedir(bool otro);
    QCoro::Task<> guardar();

signals:
    // Back to the sign-in form.
    void pideVolver();
    void pideCrearCuenta();
    // The new password is saved for this address.
    void guardada(const QString &correo);

private:
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerAvisos();

    bool ofreceElAlta_;
    Codigos codigos_;
    int paso_ = 1;
    bool sinCuenta_ = false;
    codigo_por_correo::Estado estado_;
    bool pidiendo_ = false;
    bool guardando_ = false;

    QVBoxLayout *pasos_;
    // Step 1.
    Campo *correo_;
    QVBoxLayout *avisos_;
    QString avisosMostrados_; // what the notices show, so that they are told only once
    codigo_por_correo::Boton *enviar_;
    // Step 2.
    TextoConEnlaces *loEnviamos_;
    codigo_por_correo::CajaDeCodigo *caja_;
    codigo_por_correo::EstadoDelCodigo *lineaDeEstado_;
    Campo *clave_;
    Campo *confirmacion_;
    codigo_por_correo::Boton *guardar_;
    codigo_por_correo::PedirOtro *pedirOtro_;
};
