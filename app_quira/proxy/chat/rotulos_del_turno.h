#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// Labels of what one answer cited, as the service wrote them for the turn. Each
// reader takes any JSON value and gives none for a piece it cannot use.

class RotuloDeNorma
{
public:
    struct Campos
    {
        QString norma;  // the norm's id, never empty
        QString nombre; // may be empty
        std::optional<QString> tipo;
        std::optional<QString> tipoCorto;
        std::optional<QString> publicado;
        std::optional<QString> vigencia;
    };
    explicit RotuloDeNorma(Campos campos) : c_(std::move(campos)) {}
    static std::optional<RotuloDeNorma> deLoGuardado(const JsonValor &valor);

    const QString &norma() const { return c_.norma; }
    const QString &nombre() const { return c_.nombre; }
    const std::optional<QString> &tipo() const { return c_.tipo; }
    const std::optional<QString> &tipoCorto() const { return c_.tipoCorto; }
    const std::optional<QString> &publicado() const { return c_.publicado; }
    const std::optional<QString> &vigencia() const { return c_.vigencia; }

private:
    Campos c_;
};

// An article's label; its object also holds the keys of its norm.
class RotuloDeArticulo
{
public:
    RotuloDeArticulo(RotuloDeNorma norma, QString numero, std::optional<qint64> idPedido,
                     std::optional<QString> etiqueta)
        : norma_(std::move(norma)), numero_(std::move(numero)), idPedido_(idPedido),
          etiqueta_(std::move(etiqueta)) {}
    static std::optional<RotuloDeArticulo> deLoGuardado(const JsonValor &valor);

    const RotuloDeNorma &norma() const { return norma_; }
    const QString &numero() const { return numero_; }
    std::optional<qint64> idPedido() const { return idPedido_; }
    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    // The label when there is one, else "Art. " and the number.
    QString comoSeCita() const;

private:
    RotuloDeNorma norma_;
    QString numero_;
    std::optional<qint64> idPedido_;
    std::optional<QString> etiqueta_;
};

struct RotuloDeConsulta
{
    qint64 id = 0;
    std::optional<QString> entidad;
    std::optional<QString> oficio;
};

struct ParteDeSentencia
{
    bool esActor = false;
    QString nombres;
};

struct RotuloDeSentencia
{
    QString causa;
    std::optional<QString> entidad;
    std::optional<QString> fecha;
    std::optional<QString> institucion;
    std::optional<QString> sentido;
    qint64 idActuacion = 0;
    QList<ParteDeSentencia> partes;
};

struct RotuloDeCausa
{
    QString causa;
    bool tieneSentencia = false;
};

class RotulosDelTurno
{
public:
    struct Campos
    {
        QList<RotuloDeArticulo> articulos;
        QList<RotuloDeArticulo> articulosPorId;
        QList<RotuloDeNorma> normas;
        QList<RotuloDeConsulta> consultas;
        QList<RotuloDeSentencia> sentencias;
        QList<RotuloDeCausa> causas;
    };
    explicit RotulosDelTurno(Campos campos) : c_(std::move(campos)) {}
    // None when the value is not an object.
    static std::optional<RotulosDelTurno> deLoGuardado(const JsonValor &valor);

    const QList<RotuloDeArticulo> &articulos() const { return c_.articulos; }
    const QList<RotuloDeArticulo> &articulosPorId() const { return c_.articulosPorId; }
    const QList<RotuloDeNorma> &normas() const { return c_.normas; }
    const QList<RotuloDeConsulta> &consultas() const { return c_.consultas; }
    const QList<RotuloDeSentencia> &sentencias() const { return c_.sentencias; }
    const QList<RotuloDeCausa> &causas() const { return c_.causas; }

private:
    Campos c_;
};
