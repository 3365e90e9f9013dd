#pragma once

#include "app_quira/pantallas/compendio/fila_de_filtros.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/jurimetria/jurimetria.h"

#include <QCoro/QCoroTask>

#include <QSet>
#include <QWidget>

#include <optional>

class CajaDeBusqueda;
class ChipFavoritos;
class Carga;
class ListaConBuscadorFijo;
class ListaDeCausas;
class Pulsable;
class QBoxLayout;
class TextoAcotado;
class TextoConEnlaces;

// The case-search tab: the compendium searched by text, subject and filters, in
// date order, among every case or the favourites only, 30 cases at a time; a row
// opens the case record and its star marks the case. It shares the subject with
// jurimetrics: a subject chosen there is followed here, keeping only the year.
class CompendioPage : public QWidget
{
    Q_OBJECT

public:
    explicit CompendioPage(Compendio api, QWidget *parent = nullptr);
    ~CompendioPage() override;

    // What a search asked: the list on screen answers these, and further pages too.
    struct Consulta
    {
        FiltrosPuestos filtros;
        QString orden;
        QString texto;
        std::optional<QSet<QString>> soloEstas;
        bool soloFavoritas = false;
    };

    // The state, for whoever needs to see it.
    const FiltrosPuestos &puestos() const { return puestos_; }
    const QString &orden() const { return orden_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &error() const { return error_; }
    const std::optional<CausasResultado> &loEncontrado() const { return loEncontrado_; }
    const std::optional<QSet<QString>> &favoritas() const { return favoritas_; }
    bool soloFavoritas() const { return soloFavoritas_; }
    const QList<Categoria> &categorias() const { return categorias_; }

    CajaDeBusqueda *caja() const { return caja_; }
    FilaDeFiltros *filaDeFiltros() const { return filtros_; }
    ListaDeCausas *lista() const { return lista_; }
    ListaConBuscadorFijo *pagina() const { return pagina_; }

    // What a user does.
    void buscar();
    void cambiarOrden(const QString &codigo);
    void cambiarFiltros(const FiltrosPuestos &nuevos);
    void alternarSoloFavoritas();
    QCoro::Task<> alternarFavorita(QString numero);
    // The button under the list: the next page of what the list shows.
    void cargarMas();

    // The readable texts of the filters a search set, for "Se buscó".
    QStringList textosDeLoPuesto(const FiltrosPuestos &filtros, const Facetas &facetas) const;

private:
    QCoro::Task<> lanzar(qint64 desde, std::optional<Consulta> consulta = std::nullopt);
    QCoro::Task<> esperarLaMateria();
    QCoro::Task<> pedirFavoritos();
    QCoro::Task<> pedirCategorias(QString materia);
    QCoro::Task<> pedirLoDeLaMateria(QString materia);
    QCoro::Task<> elegirOrden();
    void empezar(const QString &materia);
    void otraMateriaElegida();
    void limpiar();
    QString nombreDeCategoria(const QString &valor) const;
    Consulta consultaActual() const;
    bool sinNingunaFavorita() const;

    QWidget *titular();
    QWidget *buscador();
    QWidget *cuerpo();
    // Brings the pieces in line with the state.
    void reconstruir();
    void pintarFiltros();
    void pintarCabecera();
    void pintarSinResultados();

    Compendio api_;
    Jurimetria jurimetria_;

    // The state.
    QString orden_ = QStringLiteral("reciente");
    FiltrosPuestos puestos_;
    std::optional<JurimetriaObservatorio> loDeLaMateria_;
    std::optional<QString> materiaPedida_;
    QString textoBuscado_;
    std::optional<CausasResultado> loEncontrado_;
    std::optional<Consulta> consultado_; // what `loEncontrado_` answers
    // The subjects of the last page that named them: the subject chip keeps its name
    // while a failed search leaves no page on screen.
    Facetas materiasLeidas_;
    QList<Categoria> categorias_;
    bool cargando_ = false;
    std::optional<QString> error_;
    std::optional<QSet<QString>> favoritas_;
    bool soloFavoritas_ = false;
    int pedido_ = 0;

    // The widgets.
    ListaConBuscadorFijo *pagina_ = nullptr;
    CajaDeBusqueda *caja_ = nullptr;
    FilaDeFiltros *filtros_ = nullptr;
    QWidget *cabecera_ = nullptr;
    TextoConEnlaces *cuenta_ = nullptr;
    ChipFavoritos *chipFavoritos_ = nullptr;
    QBoxLayout *chipsDeLaCabecera_ = nullptr;
    Pulsable *chipDeOrden_ = nullptr;
    TextoAcotado *ninguna_ = nullptr;
    TextoAcotado *textoDeError_ = nullptr;
    QBoxLayout *cuerpo_ = nullptr;
    Carga *carga_ = nullptr;
    ListaDeCausas *lista_ = nullptr;
    QWidget *sinResultados_ = nullptr;
    Pulsable *cargarMas_ = nullptr;
    TextoAcotado *textoDeCargarMas_ = nullptr;
};
