#pragma once

#include "app_quira/proxy/compendio/categoria.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/facetas.h"
#include "app_quira/proxy/jurimetria/jurimetria.h"
#include "app_services/common/escritor_json.h"

#include <QCoro/QCoroTask>

#include <QSet>
#include <QWidget>

#include <optional>

class CajaDeBusqueda;
class Carga;
class ChipFavoritos;
class FilaDeFiltros;
class ListaConBuscadorFijo;
class QVBoxLayout;
class TextoAcotado;
class TextoDeFallo;

// The jurimetrics tab: how the courts ruled for one subject and a set of filters,
// as figures, a yearly trend, rankings, courts, judges and maps, each opening the
// cases behind it. It shares the subject with the case search: a subject chosen in
// one is followed by the other, which keeps only the year.
class JurimetriaPage : public QWidget
{
    Q_OBJECT

public:
    explicit JurimetriaPage(Jurimetria api, Compendio compendio, QWidget *parent = nullptr);
    ~JurimetriaPage() override;

    // The state, for whoever needs to see it.
    const JurimetriaFiltro &filtro() const { return filtro_; }
    const std::optional<JurimetriaObservatorio> &respuesta() const { return respuesta_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &error() const { return error_; }
    const std::optional<QSet<QString>> &favoritas() const { return favoritas_; }
    const QList<Categoria> &categorias() const { return categorias_; }
    const Facetas &facetas() const { return facetas_; }
    // The subject of the query in force, else of the answer.
    QString materiaEnCurso() const;
    // The filter in force with that subject.
    JurimetriaFiltro filtroEnCurso() const;

    CajaDeBusqueda *caja() const { return caja_; }
    FilaDeFiltros *filaDeFiltros() const { return filtros_; }
    ChipFavoritos *chipFavoritos() const { return chipFavoritos_; }
    ListaConBuscadorFijo *pagina() const { return pagina_; }
    // The sections of the answer shown, in order; none while loading.
    QWidget *secciones() const { return secciones_; }

    // One query for the filter in force; also the retry of the waiting box.
    QCoro::Task<> consultar();
    // A new filter in force, and a query; `arriba`: back to the top of the page.
    void cambiar(const JurimetriaFiltro &filtro, bool arriba = true);
    // The cases behind a figure, on this tab's stack.
    void abrirCifra(const QString &titulo, const QString &subtitulo, const ObjetoJson &claves);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QCoro::Task<> esperarLaMateria();
    QCoro::Task<> pedirFavoritos();
    QCoro::Task<> pedirFacetas(QString materia);
    QCoro::Task<> pedirCategorias(QString materia);
    void pedirLoDeLaMateria();
    void otraMateriaElegida();

    QWidget *titular();
    QWidget *explorar();
    QWidget *cuerpo();
    QWidget *descargo();
    void armarSecciones();
    // Brings the pieces in line with the state.
    void reconstruir();
    void pintarExplorar();

    Jurimetria api_;
    Compendio compendio_;

    // The state.
    JurimetriaFiltro filtro_;
    std::optional<QSet<QString>> favoritas_;
    std::optional<JurimetriaObservatorio> respuesta_;
    QList<Categoria> categorias_;
    Facetas facetas_;
    bool cargando_ = true;
    std::optional<QString> error_;
    int pedido_ = 0;
    std::optional<QString> materiaPedida_;
    bool mostrada_ = false;

    // The widgets.
    ListaConBuscadorFijo *pagina_ = nullptr;
    TextoAcotado *subtitulo_ = nullptr;
    CajaDeBusqueda *caja_ = nullptr;
    FilaDeFiltros *filtros_ = nullptr;
    ChipFavoritos *chipFavoritos_ = nullptr;
    Carga *carga_ = nullptr;
    TextoDeFallo *textoDeError_ = nullptr;
    QVBoxLayout *cuerpo_ = nullptr;
    QWidget *secciones_ = nullptr;
};
