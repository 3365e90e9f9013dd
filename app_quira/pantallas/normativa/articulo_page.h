#pragma once

#include "app_quira/proxy/normativa/normativa_api.h"

#include <QDateTime>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class PantallaDeDetalle;
class QVBoxLayout;
class TextoDeFallo;

// The texts the article and wording screens share.
namespace articulo_page {

// "05/03/2019 → 12/01/2021"; "05/03/2019 →" while in force; "— →" without dates.
QString intervaloDe(const std::optional<QDateTime> &desde, const std::optional<QDateTime> &hasta);
// The date as "05/03/2019", or "—".
QString primeraFechaDe(const std::optional<QDateTime> &fecha);
// The start of a text for a row: none when blank; the text when 90 characters or
// fewer; else cut at its last blank within the first 90, and "…".
std::optional<QString> comienzoDe(const std::optional<QString> &texto);

} // namespace articulo_page

// One article of a norm: its heading, its text today or as of a date, what the
// court declared about it, what the tax authority answered about it, its wordings
// over time, the other articles of that number and its neighbours. Built by its id,
// or by its norm and number with the as-of date `al` passed on unread.
class ArticuloPage : public QWidget
{
    Q_OBJECT

public:
    ArticuloPage(std::optional<qint64> id, std::optional<QString> norma, std::optional<QString> numero,
                 std::optional<QString> al, NormativaApi api, QWidget *parent = nullptr);
    ~ArticuloPage() override;

    PantallaDeDetalle *pantalla() const { return pantalla_; }
    const std::optional<Articulo> &articulo() const { return articulo_; }
    const std::optional<QString> &fallo() const { return fallo_; }
    const std::optional<LineaDeTiempo> &lineaDeTiempo() const { return linea_; }
    const std::optional<QList<ConsultaFila>> &consultas() const { return consultas_; }
    qint64 totalDeConsultas() const { return totalDeConsultas_; }

    // The wait before the article, none once it or its failure came.
    QWidget *espera() const { return espera_; }
    // The cards of the body, none while not shown.
    QWidget *tarjetaDeVersiones() const;
    QWidget *tarjetaDeConsultas() const;
    QWidget *tarjetaDeVecinos() const { return vecinos_; }
    QWidget *tarjetaDeHermanos() const { return hermanos_; }
    QWidget *tarjetaDelTexto() const { return tarjetaDelTexto_; }
    QWidget *cajaALaFecha() const { return aLaFechaDicha_; }
    QWidget *cajaDeHoy() const { return deHoyDicha_; }

    QCoro::Task<> cargar();

private:
    QCoro::Task<> versiones();
    QCoro::Task<> consultasSobreEl();
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerCuerpo();
    void ponerVersiones();
    void ponerConsultas();
    std::optional<QString> textoALaFecha() const;
    const std::optional<RedaccionDeHoy> &redaccionDeHoy() const;
    QWidget *cabecera();
    QWidget *armarElTexto();
    QWidget *aLaFechaDicha();
    QWidget *hermanos();
    QWidget *vecinos();
    // The page's own origin label, which the pages it pushes or puts in its place keep.
    std::optional<QString> deDonde() const;

    std::optional<qint64> id_;
    std::optional<QString> norma_, numero_, al_;
    NormativaApi api_;

    std::optional<Articulo> articulo_;
    std::optional<QString> fallo_;
    std::optional<LineaDeTiempo> linea_;
    std::optional<QList<ConsultaFila>> consultas_;
    qint64 totalDeConsultas_ = 0;
    std::optional<ALaFecha> aLaFecha_;

    PantallaDeDetalle *pantalla_;
    QVBoxLayout *contenido_;
    QWidget *espera_ = nullptr;
    TextoDeFallo *textoDeFallo_;
    QWidget *cuerpo_ = nullptr;
    QWidget *huecoDeConsultas_ = nullptr;
    QWidget *huecoDeVersiones_ = nullptr;
    QWidget *vecinos_ = nullptr;
    QWidget *hermanos_ = nullptr;
    QWidget *tarjetaDelTexto_ = nullptr;
    QWidget *aLaFechaDicha_ = nullptr;
    QWidget *deHoyDicha_ = nullptr;
};
