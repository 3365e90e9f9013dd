#pragma once

#include "app_quira/proxy/chat/enlace_comprobado.h"
#include "app_quira/texto/destino.h"
#include "app_quira/texto/tira.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A run of shown text: plain, or a link to a target. The target is held apart, shared
// by the run's copies: a long answer has hundreds of thousands of runs, most of them
// plain, and each would otherwise carry the room of a whole target.
struct Corrido
{
    Corrido() = default;
    Corrido(QString texto, std::optional<lo_leido::Destino> destino = std::nullopt)
        : texto(std::move(texto)),
          destino(destino ? std::make_shared<const lo_leido::Destino>(std::move(*destino)) : nullptr)
    {
    }

    QString texto;
    std::shared_ptr<const lo_leido::Destino> destino; // none for plain text

    bool operator==(const Corrido &otro) const
    {
        return texto == otro.texto && (destino && otro.destino ? *destino == *otro.destino : destino == otro.destino);
    }
};
// Their list grows by reallocating its memory, not by moving each one.
Q_DECLARE_TYPEINFO(Corrido, Q_RELOCATABLE_TYPE);

class CuentaDeCitas;

// The citations of an answer that the service verified, as occurrences: the service
// places each by offsets in the whole answer, mark-up included, while the answer is
// shown block by block; each verified position becomes "the k-th occurrence of this
// cited text", which the renderer finds again by counting as it goes.
class LoComprobado
{
public:
    struct Coincidencia
    {
        QString cita;
        qsizetype inicio;
        bool operator==(const Coincidencia &) const = default;
    };

    // `contables` are the texts that the renderer counts in, in its order, each with
    // its offsets in `texto`: occurrences are numbered over exactly those, so that the
    // numbers agree with the renderer's (an occurrence in a code mark or a table
    // header counts on neither side).
    LoComprobado(const QString &texto, const QList<EnlaceComprobado> &enlaces, const QList<Tira> &contables);

    // The distinct cited texts that have a target, longest first.
    const QStringList &citas() const { return citas_; }
    // A counter starting from `inicio`.
    CuentaDeCitas cuenta(const QHash<QString, int> &inicio = {}) const;
    // The target of occurrence `k` (from 0) of `cita`, when the service verified it.
    std::optional<lo_leido::Destino> destinoDe(const QString &cita, int k) const;
    // The occurrences of the cited texts in `texto`, left to right, never overlapping;
    // at one offset the longer text wins.
    QList<Coincidencia> coincidencias(QStringView texto) const;

private:
    struct Verificada
    {
        lo_leido::Destino destino;
        int k;
    };
    QStringList citas_;
    QHash<QString, QList<Verificada>> porCita_;
};

// The running count of the verified cited texts met so far.
class CuentaDeCitas
{
public:
    explicit CuentaDeCitas(const LoComprobado &loComprobado, QHash<QString, int> vistas = {})
        : loComprobado_(&loComprobado), vistas_(std::move(vistas))
    {
    }

    const QHash<QString, int> &vistas() const { return vistas_; }
    // Counts the occurrences in `texto`.
    void avanzar(QStringView texto);
    // `texto` cut into plain runs and links at its verified occurrences; every
    // occurrence counts, linked or not.
    QList<Corrido> partir(const QString &texto);

private:
    const LoComprobado *loComprobado_;
    QHash<QString, int> vistas_;
};

namespace lo_comprobado {

// The target of a verified citation, or none for another kind or missing ids.
std::optional<lo_leido::Destino> destinoDeEnlace(const EnlaceComprobado &enlace);

// The source cards of a turn that read nothing: one per target, in the order of the
// citations' first positions, a norm left out when one of its articles is cited.
QList<lo_leido::Destino> destinosDeLoComprobado(const QList<EnlaceComprobado> &enlaces);

// Whether a source card is backed by a verified citation.
bool estaComprobado(const lo_leido::Destino &destino, const QList<EnlaceComprobado> &enlaces);

} // namespace lo_comprobado
