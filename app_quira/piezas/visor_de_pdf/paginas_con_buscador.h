/*
 * A PaginasDelPdf that holds a page view and a pointer to a text searcher; the searcher pointer
 * starts null, and hayBusqueda and buscador() both read it.
 */
#pragma once

#include "app_quira/piezas/visor_de_pdf/paginas_del_pdf.h"

// The module's pages: a page view and, once its document is ready, a searcher.
class PaginasConBuscador : public PaginasDelPdf
{
    Q_OBJECT

public:
    explicit PaginasConBuscador(QWidget *parent = nullptr);
    ~PaginasConBuscador() override;

    void abrir(const QByteArray &bytes, const QString &identidad, int pagina) override;
    void setColores(const ColoresDelVisor &colores) override;
    void setLetraDeLaManija(const QFont &letra) override;
    void setNombre(const QString &nombre) override;

    void prepararBusqueda() override;
    void soltarBusqueda() override;
    // True only while buscador_ is set, so a newly made object reports no search until a searcher
    // is assigned.
    bool hayBusqueda() const override { return buscador_ != nullptr; }
    void adelantarBusqueda() override;
    void buscar(const QRegularExpression &patron) override;
    void siguiente() override;
    void anterior() override;
    void reiniciar() override;
    bool buscando() const override;
    bool sinLeer() const override;
    qsizetype coincidencias() const override;
    std::optional<qsizetype> actual() const override;

    VistaDePaginas *vista() const override { return vista_; }
    // Both accessors return the held pointers as they stand; buscador() gives null whenever
    // hayBusqueda is false.
    BuscadorDeTexto *buscador() const override { return buscador_; }

private:
    VistaDePaginas *vista_;
    BuscadorDeTexto *buscador_ = nullptr;
};
