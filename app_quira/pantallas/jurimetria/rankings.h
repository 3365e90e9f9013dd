#pragma once

#include "app_quira/pantallas/jurimetria/seccion.h"
#include "app_quira/proxy/compendio/rotulos.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"

#include <QList>
#include <QSet>

class FilaDeCifra;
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
    // The rows shown now, in order.
    QList<FilaDeCifra *> filas() const;
};

// "Categorías más litigadas": parents that unfold into their children.
class JurimetriaCategorias : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaCategorias(const QList<JurimetriaGrupo> &categorias, const QList<JurimetriaGrupo> &ramas, qint64 comparables,
                         QWidget *parent = nullptr);

    void alternarTodas();
    void alternar(const QString &codigo);
    bool todas() const { return todas_; }

private:
    void armar();

    QList<rankings::GrupoDeCategorias> grupos_;
    qint64 comparables_;
    QSet<QString> desplegadas_;
    bool todas_ = false;
    QVBoxLayout *contenido_;
    QWidget *armado_ = nullptr;
};

// An outcome ranking: "Resultado global" or "Resultado en casación".
class JurimetriaRanking : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaRanking(const QString &titulo, const QList<JurimetriaGrupo> &grupos, bool deCasacion, QWidget *parent = nullptr);
};

// "Resultado por tribunal": the favourable share by court, in three stage groups.
class JurimetriaTribunales : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaTribunales(const QList<JurimetriaTribunal> &tribunales, const QString &favorablesA, QWidget *parent = nullptr);

    void alternarGrupo(const QString &titulo);

private:
    void armar();

    QList<std::pair<QString, QList<JurimetriaTribunal>>> grupos_;
    QSet<QString> enteros_;
    QVBoxLayout *contenido_;
    QWidget *armado_ = nullptr;
};

// "Resultado por ponente": the favourable share by reporting judge.
class JurimetriaPonentes : public SeccionDeFilas
{
    Q_OBJECT

public:
    JurimetriaPonentes(const QList<JurimetriaPonente> &ponentes, const QString &favorablesA, QWidget *parent = nullptr);

    void alternarTodos();

private:
    void armar();

    QList<JurimetriaPonente> ponentes_;
    bool vacia_;
    QString favorablesA_;
    bool todos_ = false;
    QVBoxLayout *contenido_ = nullptr;
    QWidget *armado_ = nullptr;
};
