#pragma once

#include "app_quira/piezas/hoja.h"
#include "app_quira/proxy/comun/filtros_puestos.h"
#include "app_quira/proxy/compendio/categoria.h"
#include "app_quira/proxy/compendio/facetas.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Flujo;
class JurimetriaObservatorio;
class Pulsable;

namespace fila_de_filtros {

// The claim outcomes a search offers unless the subject words its own.
QList<OpcionDeHoja> resultadosDeLaDemanda();
// The outcomes of a cassation.
QList<OpcionDeHoja> resultadosDeCasacion();

// What a subject's overview makes of the row: the filters that do not apply to it,
// its claim-outcome options (none: the caller's default) and its appeal outcomes.
struct LoQueAplica
{
    QList<OpcionDeHoja> apelacion;
    QStringList noAplican;
    std::optional<QList<OpcionDeHoja>> resultado;
};
LoQueAplica loQueAplicaALaMateria(const std::optional<JurimetriaObservatorio> &observatorio);

// "Madre — Hija" for a category under a parent that is in the list, else its own
// label; a value that is not in the list reads as itself.
QString nombreDeCategoria(const QList<Categoria> &categorias, const QString &valor);

} // namespace fila_de_filtros

// The row of filter chips of the case search and the jurimetrics explorer: a gold
// chip for each set filter, which removes it (the subject's changes it), a chip that
// opens a choice for each filter that is not set and has something to offer, and
// "Limpiar". It keeps no filters of its own: it tells its owner the new set.
class FilaDeFiltros : public QWidget
{
    Q_OBJECT

public:
    struct Entradas
    {
        FiltrosPuestos puestos;
        Facetas facetas;
        QList<Categoria> categorias;
        std::function<QString(const QString &)> nombreDeCategoria;
        // Shown right after the subject chip; the row does not own it.
        QPointer<QWidget> favoritos;
        // "Limpiar" even when no filter is set.
        bool conLimpiar = false;
        // The names of the filters that do not apply to the subject.
        QStringList noAplican;
        // The claim-outcome options; none: the three claim outcomes.
        std::optional<QList<OpcionDeHoja>> resultado;
        // The appeal-outcome options; empty: no appeal filter.
        QList<OpcionDeHoja> apelacion;
    };

    explicit FilaDeFiltros(Entradas entradas, QWidget *parent = nullptr);
    ~FilaDeFiltros() override;

    // The owner's state changed: the chips are made again, those that show the same
    // kept (with the keyboard focus where it was) and given the new state, each reached
    // by Tab where it shows. The focus on a chip that goes passes to that filter's new
    // chip (a filter chosen), or to the chip that takes its place (a filter removed);
    // so does the focus that the chip's sheet, closed by the choice, gives back.
    void poner(Entradas entradas);
    const Entradas &entradas() const { return entradas_; }

signals:
    void cambio(const FiltrosPuestos &nuevos);
    void limpiar();

private:
    void armar();
    QCoro::Task<> elegir(QString titulo, QList<OpcionDeHoja> opciones, bool ordenar,
                         std::optional<QString> FiltrosPuestos::Cambios::*campo);
    QCoro::Task<> elegirMateria(QList<OpcionDeHoja> opciones);
    QCoro::Task<> elegirCategoria();
    QCoro::Task<> explicar(QString texto, QString titulo);

    // A chip shown: by what it shows (one that shows the same again is kept), the name
    // of its filter, and whether a tap removes that filter.
    struct Chip
    {
        QString clave;
        QString filtro;
        bool quita = false;
        Pulsable *chip = nullptr;
    };

    Entradas entradas_;
    Flujo *flujo_;
    QList<Chip> chips_;
};
