#pragma once

#include <QList>
#include <QString>

#include <optional>

// A legal text as the service writes it: running text, pipe tables, scanned passages
// between fence lines, quoted lines, a bold caption over a table or a scanned
// passage, and source notes "_(…)_". Pure functions of the text.
namespace texto_con_tablas {

// A span of the text: a line as written, or a table cell trimmed and without "**".
struct Trozo
{
    QString texto;
    qsizetype inicio = 0; // offset of its first unit in the whole text
    qsizetype fin = 0;    // offset just after its last unit
    bool operator==(const Trozo &) const = default;
};

enum class ClaseDePieza { texto, titulo, tabla, ocr, cita, procedencia };

struct PiezaDelTexto : Trozo
{
    ClaseDePieza clase = ClaseDePieza::texto;
    QList<QList<Trozo>> celdas; // tabla: the header row, then the body rows
    bool operator==(const PiezaDelTexto &) const = default;
};

// The pieces of a text, in order.
QList<PiezaDelTexto> piezasDelTexto(const QString &texto);

// The room between two pieces, one after the other.
qreal espacioEntre(ClaseDePieza antes, ClaseDePieza despues);

// One side of a comparison of two wordings: its segments in order, each with its
// span in the text they make joined. "sale" marks text the other wording drops,
// "entra" text it adds.
class Cambios
{
public:
    struct Tramo
    {
        std::optional<QString> que;
        QString texto;
        bool operator==(const Tramo &) const = default;
    };

    void anadir(const std::optional<QString> &que, const QString &texto);
    bool vacio() const { return segmentos_.isEmpty(); }
    // The segments' texts joined in order.
    const QString &texto() const { return texto_; }

    // The change of the first "sale" or "entra" segment that touches the span from
    // `inicio` to `fin` with more than white space, or none.
    std::optional<QString> queLePasa(qsizetype inicio, qsizetype fin) const;
    // The parts of the segments inside the span, each with its segment's change.
    QList<Tramo> tramosEntre(qsizetype inicio, qsizetype fin) const;

private:
    struct Segmento
    {
        std::optional<QString> que;
        qsizetype inicio;
        qsizetype fin;
    };
    QList<Segmento> segmentos_;
    QString texto_;
};

} // namespace texto_con_tablas
