#pragma once

#include "voz/motor.h"

#include <QStringList>

// An engine that speaks to nobody: it writes what it is told in a shared transcript,
// and the test plays its state changes. Like speech-dispatcher, a stop changes no
// state by itself: the Ready of a stopped text comes when the test says so.
class MotorDePrueba : public anfitrion::Motor
{
    Q_OBJECT

public:
    MotorDePrueba(QStringList &acta, QList<QLocale> idiomas, bool disponible = true)
        : acta_(acta), idiomas_(std::move(idiomas)), disponible_(disponible)
    {
    }

    bool disponible() const override { return disponible_; }
    Estado estado() const override { return estado_; }
    QString error() const override { return QStringLiteral("motor de prueba"); }
    QList<QLocale> idiomas() const override { return idiomas_; }
    void usarIdioma(const std::optional<QLocale> &idioma) override { idioma_ = idioma; }
    void decir(const QString &texto) override
    {
        acta_ << QStringLiteral("dice \"%1\" %2")
                     .arg(texto.size() > 40 ? QStringLiteral("%1 caracteres").arg(texto.size()) : texto,
                          idioma_ ? idioma_->name() : QStringLiteral("por defecto"));
    }
    void parar() override { acta_ << QStringLiteral("para"); }

    void cambiar(Estado estado)
    {
        estado_ = estado;
        emit cambio(estado);
    }

private:
    QStringList &acta_;
    QList<QLocale> idiomas_;
    bool disponible_;
    Estado estado_ = Estado::Listo;
    std::optional<QLocale> idioma_;
};
