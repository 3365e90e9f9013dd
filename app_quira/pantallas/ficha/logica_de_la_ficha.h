#pragma once

#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/tema/colores.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the case record shows, worked out from the case's records without a widget:
// the data rows, the first open rulings, the wording of cards and axes, the
// grouping of reasoning points and of separate votes, the columns of a grid.
namespace ficha {

// A label and its value; a row "has a value" when the value is present and not empty.
struct FilaDeDato
{
    QString etiqueta;
    std::optional<QString> valor;

    bool conValor() const { return valor && !valor->isEmpty(); }
    bool operator==(const FilaDeDato &) const = default;
};

// Whether two names denote one person: every word of the shorter name, without
// accents and in any case, is among the other's words.
bool esLaMismaPersona(const std::optional<QString> &a, const std::optional<QString> &b);

// The data rows of a ruling that is not a cassation, those with a value.
QList<FilaDeDato> filasDeLaResolucion(const Resolucion &r);
// The data rows of a cassation ruling, all four (some may lack a value).
QList<FilaDeDato> filasDeLaCasacion(const Resolucion &r);
// "El recurso": who appealed and the grounds invoked.
QList<FilaDeDato> filasDelRecurso(const Resolucion &r);
// The key data of the case without its decision row.
QList<FilaDeDato> filasClave(const Causa &c);
// The amount of the first-instance ruling that stands (`Causa::deInstancia`), as shown.
std::optional<QString> cuantiaDeLaCausa(const Causa &c);

// Whether each ruling starts open: the latest stage reached in the current round
// (cassation, else appeal, else every ruling), all else closed.
QHash<qint64, bool> primerasAbiertas(const Causa &c);

// "VUELTA 2 · TRAS LA CASACIÓN DEL 05/03/2021".
QString textoDeLaVuelta(qint64 vuelta, const std::optional<QDateTime> &fecha);

// How a ruling card names its ruling.
QString fraseDeEtapa(const Resolucion &r); // "de casación", "de la Corte Constitucional"...
QString tituloDelAcordeon(const Resolucion &r);
QString tribunalDelAcordeon(const Resolucion &r);
QString lineaDelAcordeon(const Resolucion &r);
std::optional<QString> notaDeCasacion(const Resolucion &r);
// The colour of the ruling's stage: the dot, the timeline, the open card's border.
QColor colorDeEtapa(const QString &etapa, const Colores &colores);
QColor bordeAbierto(const Resolucion &r, const Colores &colores);
// The PDF title of the viewer: "Sentencia oficial de apelación".
QString tituloDelPdf(const Resolucion &r);

// The case's decision and its colour (as the outcome pills read outcomes).
QString textoDeLaDecision(const Causa &c);
// The colour is a member of the theme's set, so that it follows the theme.
QColor Colores::*colorDeLaDecision(const std::optional<QString> &resultado);

// The entity tag of the case: subject, entity, action, upper-cased.
QString entidadDeLasMarcas(const Causa &c);
bool hayMarcas(const Causa &c);

// One stage axis of the case and its badge.
struct Eje
{
    enum class Insignia { pildora, burbuja };
    QString etiqueta;
    QString estado;
    Insignia insignia = Insignia::pildora;
    std::optional<QString> resultado; // the pill's result, or the bubble's text
    std::optional<QString> rotulo;    // the pill's label
    bool casacion = false;
    bool apelacion = false;
};
QList<Eje> ejesDe(const Causa &c);

// A run of reasoning points under one heading: their indices in the reading's
// list, and their common location when the run has at least two points.
struct Apartado
{
    QList<qsizetype> puntos;
    std::optional<QString> titulo;
    bool operator==(const Apartado &) const = default;
};
QList<Apartado> porApartado(const QList<Fundamento> &fundamento);
// "01", "05", "12".
QString numeroDelPunto(qsizetype indice);

// The separate votes of one kind ("salvado", "concurrente"), and their title.
struct VotosDeUnTipo
{
    QString titulo;
    QList<VotoSeparado> votos;
};
QList<VotosDeUnTipo> votosSeparados(const std::optional<Lectura> &lectura);
// The votes grouped by number, in the order the numbers first appear.
struct GrupoDeVotos
{
    QStringList jueces;
    std::optional<QString> literal; // the first vote's, trimmed, when not empty
};
QList<GrupoDeVotos> gruposDeVotos(const QList<VotoSeparado> &votos);
// The distinct literal texts of the votes, trimmed, empty ones left out.
QStringList literalesDe(const QList<VotoSeparado> &votos);
// "Ana", "Ana y Luis", "Ana, Luis y Eva".
QString enLista(const QStringList &nombres);

// The label of the decisive norm: its `Etiqueta`, else "art. N · Cuerpo".
std::optional<QString> etiquetaDeLaNorma(const Norma &n);

// The side labels of the arguments of a cassation ruling, by the side that appealed.
std::pair<QString, QString> ladosDeLaCasacion(const Resolucion &r);

// The verdict badge of an analysed ground: text colour, fill (none: outlined), opacity.
struct AspectoDelVeredicto
{
    QColor Colores::*color;
    bool relleno;
    qreal opacidad;
};
AspectoDelVeredicto aspectoDelVeredicto(const std::optional<QString> &veredicto);

} // namespace ficha
