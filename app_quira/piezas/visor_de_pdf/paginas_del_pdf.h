#pragma once

#include "app_quira/piezas/visor_de_pdf/colores_del_visor.h"

#include <QRegularExpression>
#include <QWidget>

#include <optional>

class BuscadorDeTexto;
class VistaDePaginas;

// The pages of a PDF and the search in their text, as the viewer screen uses them.
// They are made by the module QuiraVisor, which alone links Qt PDF and PDFium, so
// that those load with the first document opened and not at start; App exports
// this class to the module.
class Q_DECL_EXPORT PaginasDelPdf : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // New pages, from the module; none, with a log line, when it is missing.
    static PaginasDelPdf *nuevas(QWidget *parent = nullptr);

    // Shows the PDF held in `bytes` from page `pagina`; `documentoListo` or
    // `documentoIlegible` follows. A document under the `identidad` already
    // shown stays as it is.
    virtual void abrir(const QByteArray &bytes, const QString &identidad, int pagina) = 0;
    virtual void setColores(const ColoresDelVisor &colores) = 0;
    virtual void setLetraDeLaManija(const QFont &letra) = 0;
    // What screen readers call the pages, the stop the keys scroll: the document.
    virtual void setNombre(const QString &nombre) = 0;

    // The search in the document shown: prepared once the document is ready,
    // dropped before another one or a failure. Without it, the calls below do
    // nothing and find nothing.
    virtual void prepararBusqueda() = 0;
    virtual void soltarBusqueda() = 0;
    virtual bool hayBusqueda() const = 0;
    // The search bar opened: the pages' text is read while the query is typed.
    virtual void adelantarBusqueda() = 0;
    virtual void buscar(const QRegularExpression &patron) = 0;
    virtual void siguiente() = 0;
    virtual void anterior() = 0;
    virtual void reiniciar() = 0;
    virtual bool buscando() const = 0;
    virtual bool sinLeer() const = 0; // the search ended without reading the whole document
    virtual qsizetype coincidencias() const = 0;
    virtual std::optional<qsizetype> actual() const = 0;

    // What the pages and the search are made of, for the tests that link the
    // module's objects in.
    virtual VistaDePaginas *vista() const = 0;
    virtual BuscadorDeTexto *buscador() const = 0;

signals:
    void documentoListo();
    void documentoIlegible();
    void cambioDeBusqueda(); // the search's progress, a move or a reset
};
