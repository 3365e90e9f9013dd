#pragma once

#include "app_quira/pantallas/normativa/chips_de_normativa.h"
#include "app_quira/proxy/normativa/normativa_api.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class CajaDeBusqueda;
class Carga;
class EnlaceCentrado;
class EsperaConTope;

class FilaDesplazable;
class ListaConBuscadorFijo;
class ListaPorTandas;
class Pulsable;
class QLabel;
class TextoAcotado;
class TextoDeFallo;

// The legislation tab: norms, treaties, resolutions and tax consultations, each
// division with its tab; a search run when submitted, the facet chips of the
// division's family, and the results, which grow by pages of 30 on request. The
// three norm divisions share one result; the consultations keep their own. Only the
// newest query is applied; rows already shown stay while another one runs.
class NormativaPage : public QWidget
{
    Q_OBJECT

public:
    NormativaPage(NormativaApi api, QString division, QWidget *parent = nullptr);
    ~NormativaPage() override;

    // The settings a result was asked with: its next page is asked with them too.
    struct Ajustes
    {
        QString division;
        QString texto;
        FiltrosDeNormativa filtros;
    };

    const QString &division() const { return division_; }
    const QString &texto() const { return texto_; }
    const FiltrosDeNormativa &filtros() const { return filtros_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &fallo() const { return fallo_; }

    // The pieces, for whoever drives the page as a user would.
    ListaConBuscadorFijo *pagina() const { return pagina_; }
    Pulsable *pestana(const QString &division) const;
    CajaDeBusqueda *caja() const { return caja_; }
    FilaDesplazable *chips() const { return chips_; }
    // The rows of the current division's family.
    ListaPorTandas *filas() const;
    TextoAcotado *cuenta() const { return cuenta_; }
    TextoAcotado *nada() const { return nada_; }
    EnlaceCentrado *enlaceMas() const { return mas_; }
    // The wait of the division's first result, none once it came.
    EsperaConTope *espera() const;
    QWidget *aviso() const { return aviso_; }
    TextoDeFallo *textoDeFallo() const { return textoDeFallo_; }

    void buscar();
    void cambiarDeDivision(const QString &clave);
    // Applies a change of the filters, back to the top of the list and a new query.
    void filtrar(const std::function<void(FiltrosDeNormativa &)> &cambio);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    template <typename Fila, typename Resultado>
    struct Hallazgo
    {
        QList<Fila> filas;
        Resultado pagina; // the last page: totals, next page, notices, facets
        Ajustes ajustes;
        quint64 generacion = 0;
    };
    using DeNormas = Hallazgo<NormativaFila, NormativaResultado>;
    using DeConsultas = Hallazgo<ConsultaFila, ConsultasResultado>;

    bool enConsultas() const;
    QCoro::Task<> consultar(bool mas = false);
    QCoro::Task<> abrirElPdf(NormativaFila fila);
    QCoro::Task<> desplegar(ChipDeNormativa chip);

    QWidget *titular();
    QWidget *buscador();
    QWidget *lista();
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerPestanas();
    void ponerChips();
    void ponerLista();
    QWidget *filaDeNorma(const NormativaFila &fila);
    QWidget *filaDeConsulta(const ConsultaFila &fila);

    NormativaApi api_;
    QString division_;
    QString texto_;
    FiltrosDeNormativa filtros_;
    std::optional<DeNormas> normas_;
    std::optional<DeConsultas> consultas_;
    bool cargando_ = false;
    std::optional<QString> fallo_;
    int pedido_ = 0;
    quint64 generaciones_ = 0;
    bool mostrada_ = false;

    ListaConBuscadorFijo *pagina_;
    QList<std::pair<QString, Pulsable *>> pestanas_;
    CajaDeBusqueda *caja_;
    FilaDesplazable *chips_;
    QStringList chipsPuestos_; // what the chips showed, to rebuild them only on a change
    QWidget *aviso_;
    QString avisoPuesto_;
    TextoDeFallo *textoDeFallo_;
    Carga *carga_;
    TextoAcotado *cuenta_;
    ListaPorTandas *filasDeNormas_;
    ListaPorTandas *filasDeConsultas_;
    TextoAcotado *nada_;
    EnlaceCentrado *mas_;
};
