#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QList>
#include <QPair>
#include <QWidget>

#include <optional>

class EnlaceCentrado;
class ListaDeHitos;
class TextoAcotado;

// One movement on the court file's time line: a dot (magenta when it is news of
// today, violet otherwise) with a line down to the next movement, and beside it
// the date, its kind and marks, its text clamped to 10 lines and when it was
// detected.
class HitoDelExpediente : public QWidget
{
    Q_OBJECT

public:
    HitoDelExpediente(const RadarMovimiento &movimiento, bool ultimo, QWidget *parent = nullptr);

    // News: detected today, not by the first load of the file.
    bool nuevo() const { return nuevo_; }
    bool ultimo() const { return ultimo_; }
    // The last one listed has no line below its dot and no gap after it.
    void setUltimo(bool ultimo);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool nuevo_;
    bool ultimo_ = false;
    QWidget *primeraLinea_;
};

// A card of labelled values: the title, one row per value (the label at the left,
// the value at the right, "No consta" without one), and the notes below a hairline.
class TarjetaDeDatos : public QWidget
{
    Q_OBJECT

public:
    using Fila = QPair<QString, std::optional<QString>>;

    TarjetaDeDatos(const QString &titulo, const QList<Fila> &filas, std::optional<QString> nota,
                   const QStringList &notas, QWidget *parent = nullptr);
};

// The body of a court file: the route through courts and the movements, newest
// first, five at a time and ten more on each "Ver 10 más"; beside them (above them
// on a narrow window) the file's data and its parties. A new file keeps how many
// movements are listed, and only the new rows of "Ver 10 más" are laid out.
class CuerpoDelExpediente : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPrimeros = 5;
    static constexpr int kMas = 10;

    explicit CuerpoDelExpediente(const RadarFicha &ficha, QWidget *parent = nullptr);

    void setFicha(const RadarFicha &ficha);
    const RadarFicha &ficha() const { return ficha_; }

    // How many movements are listed at most.
    int visibles() const { return visibles_; }
    // Lists ten more.
    void verMas();

    QList<HitoDelExpediente *> hitos() const;
    // "Ver 10 más", shown while some movement is not listed.
    EnlaceCentrado *enlaceVerMas() const { return verMas_; }

private:
    // Brings the cards in line with the file; the rows too when `conHitos`.
    void ponerTodo(bool conHitos);
    void ponerHitos(qsizetype desde);

    RadarFicha ficha_;
    QList<RadarMovimiento> ordenados_;
    int visibles_ = kPrimeros;

    QWidget *recorrido_;          // the route card's slot
    QWidget *actuaciones_;        // the movements card
    QWidget *lateral_;            // data and parties
    TextoAcotado *cuantas_;
    TextoAcotado *constancia_;
    ListaDeHitos *lista_;
    QWidget *sinActuaciones_;
    QWidget *pieDeLista_;         // hairline and "Ver 10 más"
    EnlaceCentrado *verMas_;
    TextoAcotado *comoSeRecoge_;
};
