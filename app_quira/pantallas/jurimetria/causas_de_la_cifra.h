#pragma once

#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class CajaDeBusqueda;
class Carga;
class EnlaceCentrado;
class ListaDeCausas;
class Pulsable;
class TextoAcotado;
class TextoDeFallo;

// The header of the cases behind a figure: "Jurimetría" to go back, whatever the
// page was opened with, the title and the subtitle.
class CabeceraDeLaCifra : public QWidget
{
    Q_OBJECT

public:
    CabeceraDeLaCifra(const QString &titulo, const QString &subtitulo, QWidget *parent = nullptr);

    Pulsable *volver() const { return volver_; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Pulsable *volver_;
};

// The cases a figure of the jurimetrics counts, 30 at a time, narrowed down by words.
class CausasDeLaCifra : public QWidget
{
    Q_OBJECT

public:
    CausasDeLaCifra(QString titulo, QString subtitulo, FiltroDeLaCifra filtro, Compendio api, QWidget *parent = nullptr);
    ~CausasDeLaCifra() override;

    const FiltroDeLaCifra &filtro() const { return filtro_; }
    const std::optional<CausasResultado> &resultado() const { return resultado_; }
    // The words the rows on screen were searched with.
    const QString &textoDelResultado() const { return textoDelResultado_; }
    bool ocupada() const { return ocupada_; }
    const std::optional<QString> &error() const { return error_; }
    CajaDeBusqueda *caja() const { return caja_; }
    ListaDeCausas *lista() const { return lista_; }
    // The count line and the sentence of an empty list, as shown.
    QString cuenta() const;
    QString vacia() const;
    // The link under the list; none shown on the last page.
    EnlaceCentrado *cargarMas() const;

    // A search with the box's words; a new list.
    void buscar(std::optional<QString> texto = std::nullopt);
    QCoro::Task<> pedir(qint64 desde = 0);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Brings the pieces in line with the state.
    void reconstruir();

    QString titulo_;
    FiltroDeLaCifra filtro_;
    Compendio api_;

    QString textoBuscado_;
    QString textoDelResultado_;
    std::optional<CausasResultado> resultado_;
    bool ocupada_ = false;
    std::optional<QString> error_;
    int pedido_ = 0;
    bool mostrada_ = false;

    CajaDeBusqueda *caja_;
    TextoDeFallo *textoDeError_;
    Carga *carga_;
    TextoAcotado *cuenta_;
    ListaDeCausas *lista_;
    TextoAcotado *vacia_;
    EnlaceCentrado *cargarMas_;
    EnlaceCentrado *cargando_;
};
