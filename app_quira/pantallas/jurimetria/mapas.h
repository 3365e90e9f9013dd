#pragma once

#include "app_quira/pantallas/jurimetria/seccion.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

class FilaDesplazable;
class Giro;
class Pulsable;
class QVBoxLayout;

namespace mapas {

// What a column is made of: one cell's outcome, code and count.
struct CeldaDeColumna
{
    QString sentido;
    std::optional<QString> codigo;
    qint64 cuantas = 0;
};
// The outcome columns in order of first occurrence; when `reordenar`, the column
// whose first cell is "cc-365" goes last and the others by total, largest first.
QStringList columnas(const QList<CeldaDeColumna> &celdas, bool reordenar);
// How strong a cell's shade is.
qreal opacidad(qint64 n, qint64 max);

struct GrupoDeCriterio
{
    QString codigo;
    QStringList hijas;
    QString nombre;
    qint64 suma = 0;
};
// The reading of a category code: its indexed label, else the label of its first
// cell, else the code.
QString comoSeLee(const QString &codigo, const QList<JurimetriaCelda> &mapa, const QList<JurimetriaGrupo> &categorias);
// The groups of the criterion map, largest first.
QList<GrupoDeCriterio> gruposDeCriterio(const QList<JurimetriaCelda> &mapa, const QList<JurimetriaGrupo> &categorias);

} // namespace mapas

// A heat table: a names column and one column per outcome; every cell with a count
// is a button over the painting that opens its cases; a name that unfolds is one too.
class TablaDeMapa : public QWidget
{
    Q_OBJECT

public:
    struct Celda
    {
        qint64 n = 0;
        QString etiqueta;
        std::function<void()> abrir;
    };
    struct Fila
    {
        QString nombre;
        bool hija = false;
        std::optional<bool> desplegada; // a row that unfolds
        std::function<void()> desplegar;
        QList<Celda> celdas;
        bool alinear = false; // keeps the chevron's room on a row without one
        bool recienAlternada = false; // its chevron turns now from the other side
    };

    TablaDeMapa(QStringList columnas, QList<Fila> filas, qint64 max, QWidget *parent = nullptr);

    // The names column for a room this wide.
    void setAnchoDisponible(qreal ancho);
    // The cells' buttons, row by row.
    const QList<Pulsable *> &celdas() const { return celdas_; }
    const QList<Pulsable *> &nombres() const { return nombres_; }
    const QStringList &columnas() const { return columnas_; }
    // The chevron turning now, with its row; none when none turns.
    std::optional<std::pair<int, const Giro *>> giro() const;

    static constexpr qreal kColumna = 78;
    static constexpr qreal kAltoDeFila = 33;
    // The header's least height; a caption that wraps to more lines makes it taller.
    static constexpr qreal kCabecera = 38;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QRectF rectDeCelda(int fila, int columna) const;
    void colocar();

    QStringList columnas_;
    QList<Fila> filas_;
    qint64 max_;
    qreal primera_ = 140;
    qreal cabecera_ = kCabecera;
    QList<Pulsable *> celdas_, nombres_;
    QList<std::pair<int, int>> dondeCelda_;
    int filaQueGira_ = -1;
    Giro *giro_ = nullptr;
};

// Common ground of the two maps: a table in a row that scrolls sideways, and the link
// that shows every row.
class SeccionDeMapa : public SeccionDeJurimetria
{
    Q_OBJECT

public:
    using SeccionDeJurimetria::SeccionDeJurimetria;
    TablaDeMapa *tabla() const { return tabla_; }

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void ponerTabla(TablaDeMapa *tabla);
    // Shows the table of these rows under the outcome columns, with the link that shows
    // every row under it when there is one, in place of what was shown.
    void mostrarTabla(const QStringList &columnas, const std::function<QString(const QString &)> &nombreDelSentido,
                      const QList<TablaDeMapa::Fila> &filas, qint64 max, QWidget *verTodos);

    QVBoxLayout *contenido_ = nullptr;
    QWidget *armado_ = nullptr;
    TablaDeMapa *tabla_ = nullptr;
    FilaDesplazable *desplazable_ = nullptr;
};

// "Resultado por ponente" of the Constitutional Court: judges by outcome.
class MapaDePonentes : public SeccionDeMapa
{
    Q_OBJECT

public:
    MapaDePonentes(QList<JurimetriaCeldaDePonente> celdas, std::function<QString(const QString &)> nombreDelSentido,
                   QWidget *parent = nullptr);

    void alternarTodos();

private:
    void armar();

    QList<JurimetriaCeldaDePonente> celdas_;
    std::function<QString(const QString &)> nombreDelSentido_;
    QStringList columnas_;
    QList<std::pair<QString, QString>> ponentes_; // code and label, largest first
    qint64 max_ = 1;
    bool todos_ = false;
};

// "Mapa de criterio": categories by outcome, parents unfolding into their children.
class MapaDeCriterio : public SeccionDeMapa
{
    Q_OBJECT

public:
    MapaDeCriterio(QList<JurimetriaCelda> mapa, QList<JurimetriaCelda> mapaDeRamas, QList<JurimetriaGrupo> categorias,
                   std::function<QString(const QString &)> nombreDelSentido, QWidget *parent = nullptr);

    void alternarTodas();
    void alternar(const QString &codigo);

private:
    void armar();
    TablaDeMapa::Celda celda(const QString &nombre, const QString &codigo, const QString &sentido, qint64 n, bool hija,
                             const JurimetriaCelda *origen);

    QList<JurimetriaCelda> mapa_, mapaDeRamas_;
    QList<JurimetriaGrupo> categorias_;
    std::function<QString(const QString &)> nombreDelSentido_;
    QStringList columnas_;
    QList<mapas::GrupoDeCriterio> grupos_;
    qint64 max_ = 1;
    QSet<QString> desplegadas_;
    QString alternada_; // the group whose chevron turns in the table being made
    bool todas_ = false;
};
