#pragma once

#include "app_quira/proxy/chat/chat.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class Campo;
class Hoja;
class Pulsable;
class Redondita;
class TextoAcotado;

namespace reporte {

// Opens the sheet "Reportar esta respuesta" over the screen of `contexto` and completes
// when it is closed.
QCoro::Task<> reportarRespuesta(QWidget *contexto, qint64 idConversacion, qint64 idConversacionTurno);

// The sheet's content: why the answer is bad, an optional note and the send button;
// once sent, the thanks. A reply that comes after the sheet closed is dropped.
class Reporte : public QWidget
{
    Q_OBJECT

public:
    Reporte(qint64 idConversacion, qint64 idConversacionTurno, QWidget *parent = nullptr);

    // The values of the reasons, as sent, in the order shown.
    static const QStringList kMotivos;

    void elegir(const QString &motivo);
    QCoro::Task<> enviar();

    const std::optional<QString> &motivo() const { return motivo_; }
    bool enviando() const { return enviando_; }
    bool enviado() const { return enviado_; }
    const std::optional<QString> &error() const { return error_; }
    QString gracias() const;
    Campo *nota() const { return nota_; }
    Pulsable *boton() const;
    QString textoDelBoton() const;

private:
    class Boton;

    void mostrar();

    Chat chat_;
    qint64 idConversacion_;
    qint64 idConversacionTurno_;
    std::optional<QString> motivo_;
    bool enviando_ = false;
    bool enviado_ = false;
    QString gracias_ = QStringLiteral("Gracias, lo revisaremos.");
    std::optional<QString> error_;

    QWidget *formulario_;
    QList<std::pair<QString, Redondita *>> redonditas_;
    Campo *nota_;
    TextoAcotado *lineaDeError_;
    Boton *boton_;
    TextoAcotado *textoDeGracias_;
};

} // namespace reporte
