#pragma once

#include "app_quira/proxy/normativa/normativa_api.h"

#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class PantallaDeDetalle;
class Pulsable;
class QVBoxLayout;
class TextoAcotado;

namespace redaccion_page {

// The two columns of a comparison, this wording's side first: side by side 13 apart
// with `columnas` 2, else one under the other 9 apart. The other side's column runs
// `alTocarLaOtra` when given.
QWidget *rejilla(const Comparada &esta, const Comparada &otra, int columnas, std::function<void()> alTocarLaOtra);

} // namespace redaccion_page

// A small pill that copies a text and says "Copiado" for a while after.
class BotonCopiar : public QWidget
{
    Q_OBJECT

public:
    explicit BotonCopiar(QString texto, QWidget *parent = nullptr);

    bool copiado() const { return copiado_; }
    // The time "Copiado" has left.
    const QTimer &reloj() const { return reloj_; }
    Pulsable *pulsable() const { return pulsable_; }
    void copiar();

private:
    void mostrar();

    QString texto_;
    bool copiado_ = false;
    QTimer reloj_;
    Pulsable *pulsable_;
    TextoAcotado *rotulo_;
};

// This wording beside another one of the article, with what was removed and added
// marked. It chooses the one in force (else the last) and compares at once; the sheet
// "Comparar con" chooses another. Only the reply to the latest request counts.
class Comparador : public QWidget
{
    Q_OBJECT

public:
    Comparador(const LineaDeTiempo &linea, const Redaccion &redaccion, NormativaApi api,
               std::optional<QString> encabezado, QWidget *parent = nullptr);

    // The wordings it may be compared with: those with text but this one.
    QList<Redaccion> candidatas() const;
    const std::optional<qint64> &elegida() const { return elegida_; }
    const std::optional<Comparacion> &comparacion() const { return comparacion_; }
    const std::optional<QString> &fallo() const { return fallo_; }
    // The two columns shown, this wording's first; empty while none are.
    QList<QWidget *> columnas() const;
    Pulsable *chip() const { return chip_; }

    QCoro::Task<> comparar();
    QCoro::Task<> cambiar();

private:
    void mostrar();
    std::optional<std::pair<Comparada, Comparada>> lados() const;

    LineaDeTiempo linea_;
    Redaccion redaccion_;
    NormativaApi api_;
    std::optional<QString> encabezado_;

    std::optional<qint64> elegida_;
    std::optional<Comparacion> comparacion_;
    std::optional<QString> fallo_;
    int pedido_ = 0;

    Pulsable *chip_ = nullptr;
    TextoAcotado *textoDelChip_ = nullptr;
    QVBoxLayout *resultado_ = nullptr;
    QWidget *rejilla_ = nullptr;
    int columnasPuestas_ = 0;
};

// One wording of an article: its period, whether it may be cited, where it was
// published with the gazette's PDF, its text with a copy button, every wording of
// the article, and the comparison with another one.
class RedaccionPage : public QWidget
{
    Q_OBJECT

public:
    RedaccionPage(qint64 id, std::optional<QString> encabezado, NormativaApi api, QWidget *parent = nullptr);
    ~RedaccionPage() override;

    PantallaDeDetalle *pantalla() const { return pantalla_; }
    const std::optional<Redaccion> &redaccion() const { return redaccion_; }
    const std::optional<LineaDeTiempo> &lineaDeTiempo() const { return linea_; }
    bool cargando() const { return cargando_; }
    // The title: the article's label and heading.
    QString nombreDelArticulo() const;
    Comparador *comparador() const { return comparador_; }
    BotonCopiar *copiar() const { return copiar_; }

    QCoro::Task<> verElRegistro(QString direccion);

private:
    QCoro::Task<> cargar();
    QCoro::Task<> leerLaLinea();
    QCoro::Task<> leerElArticulo();
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerCuerpo();
    void ponerLasRedacciones();
    // The heading as known now: the article's own, else the opener's.
    std::optional<QString> encabezado() const;
    QWidget *periodo();
    QWidget *estado();

    qint64 id_;
    std::optional<QString> encabezado_;
    NormativaApi api_;

    std::optional<Redaccion> redaccion_;
    std::optional<LineaDeTiempo> linea_;
    bool cargando_ = true;
    std::optional<QString> fallo_;
    std::optional<QString> etiqueta_, epigrafe_;

    PantallaDeDetalle *pantalla_ = nullptr;
    QVBoxLayout *contenido_ = nullptr;
    QWidget *esqueleto_ = nullptr;
    TextoAcotado *textoDeFallo_ = nullptr;
    QWidget *cuerpo_ = nullptr;
    QVBoxLayout *principal_ = nullptr;
    QWidget *rotuloDelTexto_ = nullptr;
    QString rotuloPuesto_;
    QWidget *huecoDeLasRedacciones_ = nullptr;
    bool lasRedaccionesConLinea_ = false;
    Comparador *comparador_ = nullptr;
    BotonCopiar *copiar_ = nullptr;
};
