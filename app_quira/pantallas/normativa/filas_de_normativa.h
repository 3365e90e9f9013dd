#pragma once

#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"

#include <QWidget>

class Pulsable;

// One norm of the legislation index: a card with its tags, name, size, gazette and,
// for a scanned norm, the scan notice with a link to the original PDF (and a gold
// border). The card and the link each report their own tap.
class FilaDeNorma : public QWidget
{
    Q_OBJECT

public:
    explicit FilaDeNorma(const NormativaFila &fila, QWidget *parent = nullptr);

    const NormativaFila &fila() const { return fila_; }
    Pulsable *tarjeta() const { return tarjeta_; }
    // "Abrir el PDF original", on a scanned norm only.
    Pulsable *enlaceAlPdf() const { return pdf_; }

signals:
    void abrir();
    void abrirPdf();

private:
    NormativaFila fila_;
    Pulsable *tarjeta_;
    Pulsable *pdf_ = nullptr;
};

// One tax consultation of the legislation index: its letter and date, reference,
// consultant, how many norms it cites and the citations by norm (each a link to the
// norm or article it cites).
class FilaDeConsulta : public QWidget
{
    Q_OBJECT

public:
    explicit FilaDeConsulta(const ConsultaFila &fila, QWidget *parent = nullptr);

    const ConsultaFila &fila() const { return fila_; }
    Pulsable *tarjeta() const { return tarjeta_; }

signals:
    void abrir();

private:
    ConsultaFila fila_;
    Pulsable *tarjeta_;
};
