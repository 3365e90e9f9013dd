#pragma once

#include "app_services/common/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How a case of one subject is worded on screen: the names of its first axis,
// its decision, its parties and their positions, the impugned object and the
// amount, the fields to hide and the labels of its result codes. The service
// sends one set per subject; the default set serves a subject without one.
class Rotulos
{
public:
    // The label of one result code of the subject.
    class Resultado
    {
    public:
        static Resultado fromJson(const Json &j);
        const std::optional<QString> &codigo() const { return codigo_; }
        const std::optional<QString> &etiqueta() const { return etiqueta_; }
        const std::optional<QString> &sentido() const { return sentido_; }

    private:
        std::optional<QString> codigo_, etiqueta_, sentido_;
    };

    Rotulos(); // the default set
    // Nothing gives the default set.
    static Rotulos fromJson(const std::optional<Json> &j);
    // Subject code to labels: one entry per key of an object whose value is an
    // object; anything else gives an empty map.
    static QHash<QString, Rotulos> porMateria(const JsonValor &valor);

    const QString &eje1() const { return eje1_; }
    const QString &decision() const { return decision_; }
    const QString &parteActora() const { return parteActora_; }
    const QString &parteDemandada() const { return parteDemandada_; }
    const QString &posturaActora() const { return posturaActora_; }
    const QString &posturaDemandada() const { return posturaDemandada_; }
    const QString &objeto() const { return objeto_; }
    const QString &cuantia() const { return cuantia_; }
    const QStringList &oculta() const { return oculta_; }
    bool sinObjeto() const { return sinObjeto_; }
    const QList<Resultado> &resultados() const { return resultados_; }

    // The label of a result in this subject; the code itself when there is none.
    std::optional<QString> resultado(const std::optional<QString> &codigo) const;
    // The party label of the side that appealed ("actor" or "demandado").
    std::optional<QString> recurrente(const std::optional<QString> &lado) const;
    // Whether the subject hides the field with this key.
    bool oculta(const QString &clave) const { return oculta_.contains(clave); }

private:
    QString eje1_, decision_, parteActora_, parteDemandada_, posturaActora_, posturaDemandada_,
        objeto_, cuantia_;
    QStringList oculta_;
    bool sinObjeto_ = true;
    QList<Resultado> resultados_;
};
