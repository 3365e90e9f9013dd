#pragma once

#include "app_quira/proxy/normativa/normativa_api.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class PantallaDeDetalle;
class Pulsable;
class QVBoxLayout;
class TextoAcotado;

// One tax consultation with the authority's answer: who asked and when, the
// background, the question, the answer, the legal basis with the norms it cites, the
// thread to the article the answer names, and the extract the authority published.
class ConsultaPage : public QWidget
{
    Q_OBJECT

public:
    ConsultaPage(qint64 id, NormativaApi api, QWidget *parent = nullptr);
    ~ConsultaPage() override;

    PantallaDeDetalle *pantalla() const { return pantalla_; }
    const std::optional<ConsultaFicha> &consulta() const { return consulta_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &fallo() const { return fallo_; }
    const std::optional<qint64> &cuantas() const { return cuantas_; }
    // The authority that answered: the row's, else "SRI".
    QString entidad() const;
    // The box that follows the thread to the named article, none without it.
    Pulsable *hilo() const { return hilo_; }
    // The link to the published extract, none without it.
    Pulsable *extracto() const { return extracto_; }

    QCoro::Task<> verElExtracto();

private:
    QCoro::Task<> cargar();
    // Brings the pieces in line with the state.
    void reconstruir();
    void ponerCuerpo();
    void ponerCuenta();
    QWidget *cabecera();
    QWidget *antecedentes();
    QWidget *pregunta();
    QWidget *absolucion();
    QWidget *baseJuridica();

    qint64 id_;
    NormativaApi api_;

    std::optional<ConsultaFicha> consulta_;
    bool cargando_ = true;
    std::optional<QString> fallo_;
    std::optional<qint64> cuantas_;

    PantallaDeDetalle *pantalla_;
    QVBoxLayout *contenido_;
    QWidget *esqueleto_;
    TextoAcotado *textoDeFallo_;
    QWidget *cuerpo_ = nullptr;
    Pulsable *hilo_ = nullptr;
    TextoAcotado *textoDelHilo_ = nullptr;
    Pulsable *extracto_ = nullptr;
};
