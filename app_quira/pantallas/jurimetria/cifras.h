#pragma once

#include "app_quira/pantallas/jurimetria/seccion.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"

#include <QList>

#include <optional>

class QGridLayout;

namespace cifras {
// The note under a share: what it is taken on; none when that says nothing.
std::optional<QString> nota(const JurimetriaCifra &cifra);
} // namespace cifras

// The headline figures: comparable cases, favourable outcomes, outcomes accepted by
// the Court, mean duration and cases that reached cassation, each under its
// condition; each box opens its cases. One row on a wide window or with fewer than
// three boxes, else rows of two.
class JurimetriaCifras : public SeccionDeJurimetria
{
    Q_OBJECT

public:
    explicit JurimetriaCifras(const JurimetriaObservatorio &o, QWidget *parent = nullptr);

    // The boxes, in order.
    const QList<QWidget *> &cajas() const { return cajas_; }
    // The labels of the boxes shown, in order.
    const QStringList &etiquetas() const { return etiquetas_; }
    // Boxes per row as laid out now.
    int porFila() const { return porFila_; }

private:
    void anadir(const QString &etiqueta, QWidget *valor, std::optional<QString> subtitulo, std::optional<QString> nota,
                std::optional<std::tuple<QString, QString, ObjetoJson>> abrir);
    void anadirCifra(const QString &etiqueta, const JurimetriaCifra &cifra, const QString &subtitulo,
                     std::tuple<QString, QString, ObjetoJson> abrir);
    void anadirDato(const QString &etiqueta, std::optional<QString> valor, std::optional<QString> subtitulo,
                    std::optional<std::tuple<QString, QString, ObjetoJson>> abrir);
    void colocar();

    QList<QWidget *> cajas_;
    QStringList etiquetas_;
    QGridLayout *rejilla_;
    int porFila_ = 0;
};
