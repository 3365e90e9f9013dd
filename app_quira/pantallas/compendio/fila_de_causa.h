#pragma once

#include "app_quira/piezas/caja.h"
#include "app_quira/proxy/compendio/causa_fila.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class Pulsable;
class Svg;

// "ARCHIVADO" on a grey stadium: the case was archived.
class Archivado : public Caja
{
    Q_OBJECT

public:
    explicit Archivado(QWidget *parent = nullptr);
};

// One case of a result list as a card that opens its record: the affinity to the
// query, the stage and subject of its most telling ruling, its date, the case number
// with the parties, why it matched, the court, the amount and the outcome of each
// stage. Rows are wide unless the window is of the phone class: wide rows add the
// entity and action tag, the favourite star and a column of the first categories;
// narrow ones show the categories under the top line.
class FilaDeCausa : public QWidget
{
    Q_OBJECT

public:
    // `deDonde`: the origin label of the record; `numeros`: the case numbers of the
    // caller's list, for the record's previous and next. `conEstrella`: the caller
    // keeps favourites (then `favorita` is their flag, none until it knows them).
    FilaDeCausa(CausaFila fila, Rotulos rotulos, QString deDonde, QStringList numeros,
                std::optional<bool> favorita = std::nullopt, bool conEstrella = false, QWidget *parent = nullptr);
    ~FilaDeCausa() override;

    const CausaFila &fila() const { return fila_; }
    bool ancha() const { return ancha_; }
    Pulsable *tarjeta() const { return tarjeta_; }
    // The star of a wide row with favourites; null otherwise.
    Pulsable *estrella() const { return estrella_; }

    // In place, without building the row again.
    void setFavorita(std::optional<bool> favorita);
    void setNumeros(QStringList numeros);

signals:
    // The star was tapped.
    void alternarFavorita();

private:
    void armar();
    void pintarEstrella();
    QWidget *contenido();

    CausaFila fila_;
    Rotulos rotulos_;
    QString deDonde_;
    QStringList numeros_;
    std::optional<bool> favorita_;
    bool conEstrella_;
    bool ancha_ = true;
    Pulsable *tarjeta_ = nullptr;
    Pulsable *estrella_ = nullptr;
    Svg *dibujoDeLaEstrella_ = nullptr;
};

namespace fila_de_causa {
// The bubble of a case that did not go up to cassation, by its `EstadoDeCasacion`;
// none for any other state.
std::optional<QString> estadoGris(const std::optional<QString> &estadoDeCasacion);
// The affinity as a whole percentage, halves away from zero.
int porciento(double afinidad);
} // namespace fila_de_causa
