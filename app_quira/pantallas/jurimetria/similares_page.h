#pragma once

#include "app_quira/proxy/compendio/causa_fila.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/compendio/rotulos.h"
#include "app_quira/proxy/compendio/similares.h"

#include <QCoro/QCoroTask>

#include <QHash>
#include <QWidget>

#include <optional>

class Carga;
class FilaDeCausa;
class FilaDesplazable;
class Pulsable;
class QVBoxLayout;
class TextoAcotado;
class TextoDeFallo;

// The cases the service finds similar to one case, along the axis the user picks
// (the whole case, the arguments, the court's criterion, the case law), each as a
// case row with what it has in common. Answers are kept per axis, and rows per case
// number, for the life of the page.
class SimilaresPage : public QWidget
{
    Q_OBJECT

public:
    SimilaresPage(QString numero, CompendioCausa causa, Compendio compendio, QWidget *parent = nullptr);
    ~SimilaresPage() override;

    const QString &eje() const { return eje_; }
    const std::optional<Similares> &mostrado() const { return mostrado_; }
    bool cargando() const { return cargando_; }
    const std::optional<QString> &error() const { return error_; }
    // The rows shown, in order.
    QList<FilaDeCausa *> filas() const;
    const QList<Pulsable *> &chips() const { return chips_; }

    // Picks an axis; the one already picked does nothing.
    void elegirEje(const QString &eje);
    QCoro::Task<> traer();

private:
    // Brings the pieces in line with the state.
    void reconstruir();
    void pintarChips();

    QString numero_;
    CompendioCausa causa_;
    Compendio compendio_;

    QString eje_ = QStringLiteral("todo");
    std::optional<Similares> mostrado_;
    bool cargando_ = true;
    std::optional<QString> error_;
    int pedido_ = 0;
    QHash<QString, Similares> porEje_;
    QHash<QString, CausaFila> filasPorNumero_;
    QHash<QString, Rotulos> rotulosPorMateria_;

    FilaDesplazable *fila_;
    QList<Pulsable *> chips_;
    TextoDeFallo *textoDeError_;
    Carga *carga_;
    TextoAcotado *es_;
    QWidget *lista_;
    QVBoxLayout *capaDeLaLista_;
    std::optional<Similares> pintado_; // what the list holds
};
