#pragma once

#include "app_quira/pantallas/ficha/secciones.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Giro;
class Svg;

// What frames a case record: the page's header with its arrows, the case's header
// card on tablets, the action row, the label of a round and a ruling's card.
namespace ficha {

// The back link (the origin label, "Compendio" without one), the case number and,
// within a list of two or more, the arrows around "N de M".
class Cabecera : public QWidget
{
    Q_OBJECT

public:
    Cabecera(const QString &titulo, const QStringList &numeros, qsizetype posicion, QWidget *parent = nullptr);

    Pulsable *volver() const { return volver_; }
    QString etiqueta() const;
    // Null without arrows.
    Paso *anterior() const { return anterior_; }
    Paso *siguiente() const { return siguiente_; }
    // The arrow that has the keyboard focus, if one has it.
    std::optional<Paso::Sentido> pasoConFoco() const;
    // Gives the focus to the arrow towards `sentido`, or at the end of the list to the other one.
    void enfocarPaso(Paso::Sentido sentido);

signals:
    void atras();
    void irA(const QString &numero);

protected:
    void showEvent(QShowEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void ponerEtiqueta();

    TextoAcotado *etiqueta_;
    Pulsable *volver_;
    Paso *anterior_ = nullptr;
    Paso *siguiente_ = nullptr;
};

QWidget *cabeceraDeLaCausa(const Causa &c);

// Favourite, report and similar cases, three buttons of one width.
class Acciones : public QWidget
{
    Q_OBJECT

public:
    // `favorita`: none until the favourites are known; `favoritoActivo`: a tap acts.
    Acciones(std::optional<bool> favorita, bool favoritoActivo, QWidget *parent = nullptr);

    void setFavorita(std::optional<bool> favorita, bool activo);

    Pulsable *favorito() const { return favorito_; }
    Pulsable *resumen() const { return resumen_; }
    Pulsable *similares() const { return similares_; }

signals:
    void alternarFavorita();
    void verResumen();
    void verSimilares();

private:
    Pulsable *favorito_;
    Svg *estrella_;
    Pulsable *resumen_;
    Pulsable *similares_;
};

QWidget *rotuloDeLaVuelta(qint64 vuelta, const std::optional<QDateTime> &fecha);

// A ruling's card: its kind, court, date and ponente, a cassation's note, the
// outcome pill, its PDF button and the chevron; on tablets its sections inside.
class Acordeon : public QWidget
{
    Q_OBJECT

public:
    struct Opciones
    {
        bool abierta = false;
        // The PDF button acts (it shows whenever the ruling has a document).
        bool conPdf = false;
        bool tableta = false;
    };

    Acordeon(const Resolucion &r, Opciones opciones, QWidget *parent = nullptr);

    bool abierta() const { return abierta_; }
    qint64 idActuacion() const { return id_; }
    // The areas that open or close it.
    QList<Pulsable *> alternadores() const { return alternadores_; }
    // The turns of its chevrons: half a turn while open.
    QList<Giro *> giros() const { return giros_; }
    // Null without a document.
    Pulsable *botonPdf() const { return pdf_; }
    void setConPdf(bool conPdf);
    // Where the sections go on tablets, shown while open.
    QWidget *dentro() const { return dentro_; }
    // Puts these sections inside, in place of those there were.
    void setDentro(const QList<QWidget *> &piezas);
    void setAbierta(bool abierta);

signals:
    void alternar();
    void abrirPdf();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    qint64 id_;
    QColor Colores::*bordeAbierto_ = nullptr;
    QColor fijoAbierto_;
    bool abierta_;
    QList<Pulsable *> alternadores_;
    QList<Giro *> giros_; // of the chevrons
    Pulsable *pdf_ = nullptr;
    QWidget *dentro_;
    QWidget *raya_;
};

} // namespace ficha
