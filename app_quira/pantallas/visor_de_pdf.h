#pragma once

#include "app_quira/proxy/comun/pdf_del_servidor.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class BuscadorDeTexto;
class CabeceraDeDetalle;
class Carga;
class EsperaConTope;
class LineaDeTexto;
class Pulsable;
class PaginasDelPdf;
class QLabel;
class Svg;
class TextoAcotado;
class VistaDePaginas;

// How a document is fetched: none when it could not be. The action is called
// again on every retry; it should hand back the API's task (not be a coroutine
// itself that captures what may be gone when the screen closes).
using TraerPdf = std::function<QCoro::Task<std::optional<PdfDelServidor>>()>;

// The document viewer: fetches a PDF, shows its pages, searches its text and
// shares the file. Every fetch counts; the result of any but the latest is dropped.
// The pages come from a module loaded with the first viewer; without it, the
// viewer shows its failure.
class VisorDePdf : public QWidget
{
    Q_OBJECT

public:
    VisorDePdf(QString titulo, TraerPdf traer, std::optional<int> pagina = std::nullopt,
               QWidget *parent = nullptr);
    ~VisorDePdf() override;

    CabeceraDeDetalle *cabecera() const { return cabecera_; }
    // The pages' own view and searcher (none until the document is ready).
    VistaDePaginas *vista() const;
    BuscadorDeTexto *buscador() const;
    // The waiting box of the current fetch, none once it ended.
    EsperaConTope *espera() const;
    bool fallido() const { return fallo_; }
    const std::optional<PdfDelServidor> &documento() const { return pdf_; }
    bool barraAbierta() const { return barraAbierta_; }
    LineaDeTexto *campo() const { return campo_; }
    QString estado() const;
    Pulsable *botonBuscar() const { return buscar_; }
    Pulsable *botonCompartir() const { return compartir_; }
    Pulsable *botonAnterior() const { return anterior_; }
    Pulsable *botonSiguiente() const { return siguiente_; }
    Pulsable *botonCerrar() const { return cerrar_; }
    // The failure's own "Reintentar", none without a failure.
    Pulsable *botonReintentar() const;

    void abrirBusqueda();
    void cerrarBusqueda();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QCoro::Task<> traer();
    QCoro::Task<> compartirPdf();
    void soltarBuscador();
    bool conBusqueda() const;
    void alListo();
    void fallar();
    void reconstruir();
    void ponerEstado();
    void ponerColores();

    QString titulo_;
    TraerPdf traer_;
    int pagina_;
    std::optional<PdfDelServidor> pdf_;
    bool fallo_ = false;
    int pedido_ = 0;
    bool barraAbierta_ = false;

    CabeceraDeDetalle *cabecera_;
    Pulsable *buscar_;
    Pulsable *compartir_;
    QWidget *barra_;
    LineaDeTexto *campo_;
    TextoAcotado *estado_;
    Pulsable *anterior_;
    Pulsable *siguiente_;
    Pulsable *cerrar_;
    Svg *iconoAnterior_;
    Svg *iconoSiguiente_;
    QWidget *arriba_;        // the waiting line or the failure, at the top centre
    Carga *carga_;
    PaginasDelPdf *paginas_; // none without the module
};

namespace visor_de_pdf {

// Opens the viewer on the stack of `desde`, under the origin label `deDonde`; done
// when the viewer is closed.
QCoro::Task<> verPdf(QWidget *desde, QString deDonde, TraerPdf traer, QString titulo,
                     std::optional<int> pagina = std::nullopt);

} // namespace visor_de_pdf
