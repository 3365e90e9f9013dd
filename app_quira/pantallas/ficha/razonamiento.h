#pragma once

#include "app_quira/pantallas/ficha/secciones.h"
#include "app_quira/piezas/resultado.h"

#include <QWidget>

// The reasoning of one ruling: the rule that decided, both sides' arguments, the
// reasoning point by point, the grounds analysed in cassation, the case law cited,
// the outcome and the separate votes.
namespace ficha {

QWidget *laReglaQueDecidio(const Donde &donde, const std::optional<Lectura> &lectura, bool sinNormaDecisiva);
// `actora`, `demandada`: the two sides' labels.
QWidget *argumentos(const Donde &donde, const QString &titulo, const Resolucion &r, const QString &actora,
                    const QString &demandada, bool casacion);
// `de`: whose ruling it is (its cassation or appeal sets the colours).
QWidget *fundamento(const Donde &donde, const QString &titulo, const std::optional<Lectura> &lectura, Pildora::De de);
// One reasoning point; `ubicacion` only when it is not under a heading.
QWidget *punto(const Fundamento &f, qsizetype indice, const std::optional<QString> &ubicacion, bool casacion,
               const Donde &donde);
QWidget *causales(const Donde &donde, const QList<Causal> &causales);
QWidget *jurisprudencia(const Donde &donde, const std::optional<Lectura> &lectura, bool casacion);
struct DeLaResolucion
{
    std::optional<QString> codigo;
    bool constitucional = false;
    std::optional<QString> decisionDeLaCorte;
    std::optional<QString> rotulo;
    std::optional<QString> texto;
    bool casacion = false;
    bool apelacion = false;
};
QWidget *resolucion(const Donde &donde, const DeLaResolucion &d);
QList<QWidget *> votos(const Donde &donde, const std::optional<Lectura> &lectura, Pildora::De de);


} // namespace ficha
