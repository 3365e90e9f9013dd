#pragma once

#include "app_quira/notificadores/valor.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AvisosDelRadar;
class CompendioCausa;
class QWidget;
class Sesion;

// Where the pages that one feature opens for another are built: the tabs' root pages
// for the main screen and the legislation pages that
// citations open. Each one is this file's business alone, so that a screen takes its
// place here in one line.
namespace paginas {

// What the chat tab holds that its user would lose with it: the conversation open and
// what was written and not yet sent.
struct ChatAbierto
{
    std::optional<qint64> conversacion;
    QString borrador;
};

// The tabs' root pages. The chat takes up `retomado`.
QWidget *chat(Valor<std::optional<QString>> &preguntaDeFuera, Valor<int> &vueltasAlChat,
              std::function<void()> alMiCuenta, const QString &nombre, const ChatAbierto &retomado = {});
// What the chat page inside `pestana` holds; empty when there is none.
ChatAbierto chatAbierto(const QWidget *pestana);
QWidget *compendio();
QWidget *normativa(const QString &division);
QWidget *radar(Valor<int> &vueltasAlRadar, std::function<void(bool)> alSinRevisar, AvisosDelRadar &avisos);
QWidget *jurimetria();
QWidget *perfil(Sesion &sesion, std::function<void()> alSalir, AvisosDelRadar &avisos);

// An article by its id, or by its norm and number as of a date.
QWidget *articulo(std::optional<qint64> id, std::optional<QString> norma, std::optional<QString> numero,
                  std::optional<QString> al);
QWidget *norma(const QString &identificador, std::optional<QString> nombre);
QWidget *redaccion(qint64 id, std::optional<QString> encabezado);
QWidget *consulta(qint64 id);
// The record of a case; `numeros`: the cases of the list it was opened from, in order.
QWidget *ficha(const QString &numero, const CompendioCausa &api, const QStringList &numeros);
// The cases similar to a case (its record's "Similares").
QWidget *similares(const QString &numero);

// The radar's court file of a followed case, and its alert settings: both show and
// change the tab's alert settings.
QWidget *expediente(const QString &idJuicio, AvisosDelRadar &avisos);
QWidget *avisos(AvisosDelRadar &avisos);

// A cited text opened on the tab `desde` is shown in (piezas::abrir), with the origin
// label `deDonde`; each completes when the page is closed.
// A wording of an article; with `reemplazar` in the place of the current page and
// with its label (`deDonde` is then not used).
QCoro::Task<> abrirRedaccion(QWidget *desde, qint64 version, std::optional<QString> encabezado,
                             std::optional<QString> deDonde, bool reemplazar = false);
QCoro::Task<> abrirConsulta(QWidget *desde, qint64 consulta, std::optional<QString> deDonde);
// The article `articulo` of the norm when it is given and not empty, else the norm.
QCoro::Task<> abrirNormaCitada(QWidget *desde, std::optional<QString> deDonde, QString norma,
                               std::optional<QString> articulo = std::nullopt,
                               std::optional<QString> al = std::nullopt);

} // namespace paginas
