#pragma once

#include "app_quira/pantallas/chat/dictado/reconocedor.h"
#include "app_services/common/fallas.h"

// A recognizer that does what the test says: available or not, with the locales it
// is given, failing where asked; what it "hears" comes from `oir`.
class ReconocedorDoble : public Reconocedor
{
    Q_OBJECT

public:
    bool disponible = true;
    QStringList locales {QStringLiteral("es_EC")};
    bool fallaAlEscuchar = false;
    bool fallaAlParar = false;

    QStringList llamadas;
    QString idioma; // the locale it last listened in

    QCoro::Task<bool> iniciar() override
    {
        llamadas.append(QStringLiteral("iniciar"));
        co_return disponible;
    }
    QCoro::Task<QStringList> idiomas() override { co_return locales; }
    QCoro::Task<> escuchar(QString idiomaPedido) override
    {
        llamadas.append(QStringLiteral("escuchar"));
        if (fallaAlEscuchar)
            throw ErrorDeEstado(QStringLiteral("No se pudo abrir el micrófono."));
        idioma = idiomaPedido;
        co_return;
    }
    QCoro::Task<> detener() override
    {
        llamadas.append(QStringLiteral("detener"));
        if (fallaAlParar)
            throw ErrorDeEstado(QStringLiteral("no se pudo detener"));
        co_return;
    }
    QCoro::Task<> cancelar() override
    {
        llamadas.append(QStringLiteral("cancelar"));
        if (fallaAlParar)
            throw ErrorDeEstado(QStringLiteral("no se pudo cancelar"));
        co_return;
    }

    void oir(const QString &palabras) { emit resultado(palabras); }
};
