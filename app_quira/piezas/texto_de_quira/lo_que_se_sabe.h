#pragma once

#include "app_quira/proxy/chat/rotulos_del_turno.h"
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"
#include "app_quira/proxy/normativa/articulo.h"
#include "app_quira/proxy/normativa/consulta_ficha.h"
#include "app_quira/proxy/normativa/normativa_norma.h"
#include "app_quira/texto/destino.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

class CompendioCausa;
class NormativaApi;

// What the app has found out about legal references while it runs, for every answer
// alike; never cleared (it holds public references only): the articles known only by
// id, the slugs of norms known by name, which article numbers exist in a norm, and the
// records looked up. Identical look-ups in flight share one request; a look-up that
// failed or found nothing is asked again the next time.
class LoQueSeSabe
{
public:
    LoQueSeSabe() = delete;

    // Learns from the turn's labels and looks up what the targets still lack. True:
    // the targets may have changed, the caller should apply `conLoSabido` again.
    static QCoro::Task<bool> resolver(QList<lo_leido::Destino> destinos, std::optional<RotulosDelTurno> rotulos);
    // The targets with what is known applied: an article known by id gets its norm and
    // number, a "Fuentes" article its norm's slug. Keys stay as they were.
    static QList<lo_leido::Destino> conLoSabido(const QList<lo_leido::Destino> &destinos);
    // The first target of each identity (norm and number when both are known, else
    // the key), in order.
    static QList<lo_leido::Destino> sinRepetir(const QList<lo_leido::Destino> &destinos);

    // True or false once found out; none until then.
    static std::optional<bool> existe(const QString &norma, const QString &numero);
    // Finds out which of the numbers exist in the norm, asking only for those not known
    // yet; gives the answer for each distinct number, in order. A failed look-up counts
    // as absent for the rest of the run.
    static QCoro::Task<QList<bool>> comprobar(QString norma, QStringList numeros);

    static QCoro::Task<std::optional<Articulo>> articulo(QString norma, QString numero);
    static QCoro::Task<std::optional<Articulo>> articuloPorId(qint64 id);
    static QCoro::Task<std::optional<NormativaNorma>> norma(QString norma);
    static QCoro::Task<std::optional<FichaDeResolucion>> ficha(qint64 idActuacion);
    static QCoro::Task<std::optional<ConsultaFicha>> consulta(qint64 idConsulta);
    // The slug of the one norm of that name, or none (kept: a name that names no
    // single norm is not searched again).
    static QCoro::Task<std::optional<QString>> slugDeLaNorma(QString nombre);

    // The APIs it asks; the case records include those not reviewed yet.
    static const NormativaApi &normativa();
    static const CompendioCausa &compendio();
};
