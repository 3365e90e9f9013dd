#pragma once

#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/seccion.h"
#include "app_quira/proxy/compendio/rotulos.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"

#include <QList>
#include <QSet>

#include <functional>

class EnlaceCentrado;
class QBoxLayout;
class QVBoxLayout;

namespace rankings {

// A parent category with its count and children, as the categories section lists it.
struct GrupoDeCategorias
{
    QString codigo;
    qint64 cuantas = 0;
    QList<JurimetriaGrupo> hijas;
    QString nombre;
};
// The categories grouped by parent (a branch's own count replaces the sum of its
// children), without the empty ones, largest first.
QList<GrupoDeCategorias> agrupar(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas);
// A court with a share before one without; then the higher share, the larger base,
// the larger total.
bool porFavorables(const JurimetriaTribunal &a, const JurimetriaTribunal &b);
// The short name, else the name, else the code; with the canton when the name lacks it.
QString nombreDelTribunal(const JurimetriaTribunal &t);
// The group named by the subject's label of its code, when the subject has one.
JurimetriaGrupo conNombre(const JurimetriaGrupo &g, const Rotulos &rotulos);

} // namespace rankings

// Common ground of the sections that list rows and may show them all.
class SeccionDeFilas : public SeccionDeJurimetria
{
    Q_OBJECT

public:
    using SeccionDeJurimetria::SeccionDeJurimetria;
    // The lists of rows shown now, in order.
    QList<FilasDeCifra *> listas() const;

protected:
    // The link that shows all the rows or only the first ones, put in place of the
    // previous one (which keeps the keyboard focus on it).
    static void ponerEnlace(QBoxLayout *capa, EnlaceCentrado *&enlace, const QString &texto, std::function<void()> alternar);
};

// "Categorías más litigadas": parents that unfold into their children.
class JurimetriaCategorias : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaCategorias(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas, qint64 comparables,
                         QWidget *parent = nullptr);

    void alternarTodas();
    // Unfolds or folds the parent of that code: only its row and its children change.
    void alternar(const QString &codigo);
    bool todas() const { return todas_; }

private:
    QString porcientoDeComparables(qint64 n) const;
    QList<JurimetriaGrupo> hijasDe(qsizetype grupo) const;
    QList<DatosDeFila> filasDeLasHijas(qsizetype grupo) const;
    QList<DatosDeFila> filasDeLosGrupos(qsizetype desde, qsizetype hasta) const;
    void ponerElEnlace();
    void abrir(const DatosDeFila &d);

    QList<rankings::GrupoDeCategorias> grupos_;
    qint64 comparables_;
    QSet<QString> desplegadas_;
    bool todas_ = false;
    QVBoxLayout *contenido_;
    FilasDeCifra *filas_ = nullptr;
    EnlaceCentrado *enlace_ = nullptr;
};

// An outcome ranking: "Resultado global" or "Resultado en casación".
class JurimetriaRanking : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaRanking(const QString &titulo, const QList<JurimetriaGrupo> &grupos, bool deCasacion, QWidget *parent = nullptr);

private:
    QString titulo_;
    bool deCasacion_;
    QList<JurimetriaGrupo> grupos_;
};

// "Resultado por tribunal": the favourable share by court, in three stage groups.
class JurimetriaTribunales : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaTribunales(const QList<JurimetriaTribunal> &tribunales, const QString &favorablesA, QWidget *parent = nullptr);

    void alternarGrupo(const QString &titulo);

private:
    struct Grupo
    {
        QString titulo;
        QList<qsizetype> orden; // the group's courts, by their places
        FilasDeCifra *filas;
        QVBoxLayout *capa;
        EnlaceCentrado *enlace;
        bool entero = false; // shown whole
    };

    QList<DatosDeFila> filasDe(const Grupo &g, qsizetype desde, qsizetype hasta) const;
    void ponerElEnlace(Grupo &g);
    void abrir(qsizetype grupo, qsizetype fila, bool laBase);

    const QList<JurimetriaTribunal> tribunales_;
    QList<Grupo> grupos_;
};

// "Resultado por ponente": the favourable share by reporting judge.
class JurimetriaPonentes : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaPonentes(const QList<JurimetriaPonente> &ponentes, const QString &favorablesA, QWidget *parent = nullptr);

    void alternarTodos();

private:
    QList<DatosDeFila> filasDe(qsizetype desde, qsizetype hasta) const;
    void ponerElEnlace();
    void abrir(qsizetype fila, bool laBase);

    const QList<JurimetriaPonente> ponentes_;
    QList<qsizetype> orden_; // the judges with a base, sorted, by their places
    bool todos_ = false;
    QVBoxLayout *contenido_ = nullptr;
    FilasDeCifra *filas_ = nullptr;
    EnlaceCentrado *enlace_ = nullptr;
};
