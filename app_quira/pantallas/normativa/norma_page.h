#pragma once

#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/proxy/normativa/normativa_api.h"


#include <QCoro/QCoroTask>

#include <optional>

class BotonDeTarjeta;
class CajaDeBusqueda;
class Carga;
class EnlaceCentrado;
class EsperaConTope;

class ListaPorTandas;
class QVBoxLayout;
class TextoAcotado;
class TextoDeFallo;

// One norm: its name, validity and gazette data, the scan notice of a scanned one,
// its article index loaded a page at a time with a search inside it, what the court
// declared about it, a card of its data, and its official PDF.
class NormaPage : public QWidget
{
    Q_OBJECT

public:
    NormaPage(QString norma, std::optional<QString> nombre, NormativaApi api, QWidget *parent = nullptr);
    ~NormaPage() override;

    PantallaDeDetalle *pantalla() const { return pantalla_; }
    const std::optional<NormativaNorma> &norma() const { return norma_; }
    const std::optional<Articulado> &articulado() const { return articulado_; }
    const std::optional<Articulado> &hallados() const { return busqueda_; }
    bool buscando() const { return buscando_; }
    bool abriendoPdf() const { return abriendoPdf_; }
    bool pdfFallido() const { return pdfFallido_; }

    // The pieces, for whoever drives the page as a user would.
    // The wait of the norm, none once it or its failure came.
    EsperaConTope *espera() const;
    TextoDeFallo *falloDeLaNorma() const { return falloNorma_; }
    CajaDeBusqueda *cajaDeBusqueda() const { return caja_; }
    ListaPorTandas *filasDelArticulado() const { return filasDelArticulado_; }
    ListaPorTandas *filasHalladas() const { return filasHalladas_; }
    EnlaceCentrado *masArticulos() const { return masArticulos_; }
    EnlaceCentrado *masHallados() const { return masHallados_; }
    // The card's section label, as written (before capitals).
    QString rotuloDelArticulado() const { return rotuloPuesto_; }
    // The lines of the header under the name ("Publicación: …").
    QStringList lineasDeCabecera() const;
    // The PDF buttons shown: the scan notice's, the empty index's, the data card's.
    QList<BotonDeTarjeta *> botonesDePdf() const;

    QCoro::Task<> masArticulado();
    QCoro::Task<> buscarDentro(qint64 desde = 0);
    QCoro::Task<> verPdf();

private:
    QCoro::Task<> cargar();
    void soltarBusqueda();
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerCuerpo();
    void ponerArticulado();
    QWidget *cabecera();
    QWidget *tarjetaDelArticulado();
    QWidget *datos();
    BotonDeTarjeta *botonDePdf(const QString &texto, bool dorado);
    QString nombre() const;
    QString tituloDelPdf() const;

    QString slug_;
    std::optional<QString> nombre_;
    NormativaApi api_;

    std::optional<NormativaNorma> norma_;
    std::optional<QString> falloDeLaNorma_;
    std::optional<Articulado> articulado_;
    bool cargandoMas_ = false;
    std::optional<QString> falloDelArticulado_;
    std::optional<Articulado> busqueda_;
    QString buscado_;
    bool buscando_ = false;
    bool abriendoPdf_ = false;
    bool pdfFallido_ = false;
    int pedidoDeBusqueda_ = 0; // every search, its next page and every clearing
    quint64 generacionDeBusqueda_ = 0;

    PantallaDeDetalle *pantalla_;
    QVBoxLayout *contenido_;
    Carga *carga_;
    TextoDeFallo *falloNorma_;
    QWidget *cuerpo_ = nullptr;
    QList<std::pair<BotonDeTarjeta *, QString>> botones_;
    TextoDeFallo *falloDelPdf_ = nullptr;
    QWidget *rotulo_ = nullptr;
    QString rotuloPuesto_;
    CajaDeBusqueda *caja_ = nullptr;
    TextoAcotado *escaneoEs_ = nullptr;
    TextoAcotado *vacioDeLaBusqueda_ = nullptr;
    ListaPorTandas *filasHalladas_ = nullptr;
    EnlaceCentrado *masHallados_ = nullptr;
    TextoDeFallo *textoDelFalloDelArticulado_ = nullptr;
    QWidget *esqueleto_ = nullptr;
    ListaPorTandas *filasDelArticulado_ = nullptr;
    EnlaceCentrado *masArticulos_ = nullptr;
    TextoAcotado *vacioDelArticulado_ = nullptr;
    BotonDeTarjeta *documentoOriginal_ = nullptr;
    QStringList lineas_;
};
