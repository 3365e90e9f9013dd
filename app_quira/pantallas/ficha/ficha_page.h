#pragma once

#include "app_quira/pantallas/ficha/secciones.h"
#include "app_quira/proxy/compendio/compendio_causa.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class CuerpoDelExpediente;
class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class TextoAcotado;

namespace ficha {
class Acciones;
class Acordeon;
class Cabecera;
} // namespace ficha

// The record of one court case: its tags, title and key data, stage axes and
// timeline, the actions on it (favourite, report, similar cases), the service's
// notices, and its rulings round by round, each a card that opens to the ruling's
// data and reading and offers its official PDF. A case without rulings shows its
// court file instead. Its arrows step to the neighbouring cases of the list it was
// opened from, in its place.
class FichaPage : public QWidget
{
    Q_OBJECT

public:
    FichaPage(QString numero, CompendioCausa api, QStringList numeros, QWidget *parent = nullptr);
    ~FichaPage() override;

    const QString &numero() const { return numero_; }
    const QStringList &numeros() const { return numeros_; }
    const CompendioCausa &api() const { return api_; }

    const std::optional<Causa> &causa() const { return causa_; }
    const std::optional<QString> &error() const { return error_; }
    const QHash<qint64, bool> &abiertas() const { return abiertas_; }
    std::optional<bool> favorita() const { return favorita_; }
    bool alternandoFavorita() const { return alternandoFavorita_; }
    bool abriendoSentencia() const { return abriendoSentencia_; }
    const std::optional<QString> &aviso() const { return aviso_; }

    ficha::Cabecera *cabecera() const { return cabecera_; }
    QScrollArea *vista() const { return vista_; }
    // The action row; null before the case or for a case without rulings.
    ficha::Acciones *acciones() const { return acciones_; }
    // The cards of the rulings made so far, in the order shown.
    QList<ficha::Acordeon *> acordeones() const;
    // The court file of a case without rulings, else null.
    CuerpoDelExpediente *cuerpoDelExpediente() const { return expediente_; }
    // How the case block stands on a tablet: the side column beside the header card.
    bool lateralAlLado() const;
    // The header card of the case on a tablet; none on a phone.
    QWidget *tarjetaDeLaCausa() const { return tarjeta_; }

    // Shows this case as loaded, with its first open rulings; a reply still awaited
    // is then dropped.
    void aplicar(const Causa &causa);

    // The actions of the page.
    void alternar(qint64 idActuacion);
    QCoro::Task<> alternarFavorita();
    QCoro::Task<> resumen();
    QCoro::Task<> abrirSentencia(Resolucion resolucion);
    QCoro::Task<> verSimilares();
    QCoro::Task<> irA(QString numero);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // A ruling shown: its card and, on phones, the holder of its sections under it,
    // once made.
    struct DeUnaResolucion
    {
        Resolucion resolucion;
        ficha::Acordeon *acordeon = nullptr;
        QWidget *debajo = nullptr;
    };

    QCoro::Task<> cargar();
    QCoro::Task<> mirarSiEsFavorita();

    // Brings the column in line with the state: notice, loading line, failure, body.
    void reconstruir();
    void ponerAviso();
    void construirCuerpo();
    void phone(const Causa &c, QVBoxLayout *capa);
    void tableta(const Causa &c, QVBoxLayout *capa);
    void sinSentencia(const Causa &c, QVBoxLayout *capa);
    void rondas(const Causa &c, QVBoxLayout *capa, bool enTableta);
    // The card of ruling `i` of `resoluciones_` and, on phones, the place of its sections.
    QWidget *tarjeta(qsizetype i, bool enTableta);
    // The sections of an open ruling, or none when it is closed.
    void ponerSecciones(DeUnaResolucion &d);
    QList<QWidget *> secciones(const Resolucion &r, bool enAcordeon) const;
    QList<QWidget *> deInstancia(const Resolucion &r, const ficha::Donde &donde) const;
    QList<QWidget *> deCasacion(const Resolucion &r, const ficha::Donde &donde) const;
    ficha::Acciones *nuevasAcciones();
    void ponerAcciones();
    void ponerPdfs();
    // The window crossed 700, 768 or 900: only what depends on it changes.
    void alCambiarLaVentana();
    void colocarBloqueDeLaCausa();
    int anchoDeVentana() const;

    QString numero_;
    CompendioCausa api_;
    QStringList numeros_;

    std::optional<Causa> causa_;
    std::optional<QString> error_;
    QHash<qint64, bool> abiertas_;
    std::optional<bool> favorita_;
    bool alternandoFavorita_ = false;
    bool abriendoSentencia_ = false;
    std::optional<QString> aviso_;

    int pedido_ = 0;
    bool empezada_ = false;
    // Stepped to from the previous record by the keyboard: the arrow it takes on showing.
    std::optional<ficha::Paso::Sentido> pasoConFoco_;
    bool enTableta_ = false;
    bool ancha_ = false;
    bool alLado_ = false;

    ficha::Cabecera *cabecera_;
    QScrollArea *vista_;
    QWidget *lugarDelAviso_;
    TextoAcotado *abriendo_;
    QWidget *lugarDelError_;
    QWidget *lugarDelCuerpo_;
    QWidget *cuerpo_ = nullptr;
    ficha::Acciones *acciones_ = nullptr;
    QBoxLayout *bloqueDeLaCausa_ = nullptr;
    QWidget *lateral_ = nullptr;
    QWidget *tarjeta_ = nullptr;
    CuerpoDelExpediente *expediente_ = nullptr;
    QList<DeUnaResolucion> resoluciones_;
};
