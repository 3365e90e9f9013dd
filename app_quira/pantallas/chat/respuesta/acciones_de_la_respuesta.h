#pragma once

#include "app_quira/piezas/texto_acotado.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QTimer;

// The age of an answer ("hace 5 minutos"), read again every 30 seconds.
class Hace : public TextoAcotado
{
    Q_OBJECT

public:
    explicit Hace(const QDateTime &fecha, QWidget *parent = nullptr);

    using TextoAcotado::texto; // the text shown

    // The age of `fecha` at `ahora`: "hace un momento", "hace 5 minutos", "hace 1 hora",
    // "ayer", and the date from two days on.
    static QString texto(const QDateTime &fecha, const QDateTime &ahora);

private:
    void refrescar();

    QDateTime fecha_;
};

// The row of actions under a chat bubble: copy its text, read it aloud or stop reading
// it, report the answer, and its age. Under a question (`alFinal`) it is aligned to the
// end, without report and without age.
class AccionesDeLaRespuesta : public QWidget
{
    Q_OBJECT

public:
    // `texto` is the bubble's whole text, with its mark-up; no `fecha` hides the age.
    struct Opciones
    {
        bool alFinal = false;
        bool conReportar = false;
    };

    AccionesDeLaRespuesta(const QString &texto, const std::optional<QDateTime> &fecha, const Opciones &opciones,
                          QWidget *parent = nullptr);
    // The text being read is this row's: its reading stops with it.
    ~AccionesDeLaRespuesta() override;

    const QString &texto() const { return texto_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }
    bool conReportar() const { return conReportar_; }
    // The copy confirmation is shown.
    bool copiado() const { return copiado_; }

signals:
    void reportar();

private:
    class Accion;

    void copiar();
    void mostrar();
    bool leyendoEsto() const;

    QString texto_;
    std::optional<QDateTime> fecha_;
    bool conReportar_;
    bool copiado_ = false;
    QTimer *temporizador_;
    Accion *copiar_;
    Accion *leer_;
};
