#pragma once

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class Svg;
class TextoAcotado;

// The pieces of an answer's view: its cards, status lines and notices.
namespace respuesta {

// A piece under a hairline: `arriba` of room above the line and `abajo` below it; without
// the line, neither.
class ConFilete : public QWidget
{
    Q_OBJECT

public:
    ConFilete(QWidget *hijo, int arriba, int abajo, QWidget *parent = nullptr);

    void setFilete(bool filete);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int arriba_;
    int abajo_;
    bool filete_ = true;
};

// A bordered card on the surface colour.
class Tarjeta : public Caja
{
    Q_OBJECT

public:
    explicit Tarjeta(QWidget *hijo, QWidget *parent = nullptr);
};

// The question waits for a free server: since when, and what that means.
class EnEspera : public Tarjeta
{
    Q_OBJECT

public:
    explicit EnEspera(QWidget *parent = nullptr);

    void mostrar(qint64 segundos);
    QString tiempo() const;

private:
    TextoAcotado *tiempo_;
};

// The assistant's steps while it thinks, the current one last, each with its time,
// and how long it has been at it.
class Pensando : public Tarjeta
{
    Q_OBJECT

public:
    explicit Pensando(QWidget *parent = nullptr);

    // The steps and the question's time; the elapsed times are read from the app clock.
    void mostrar(const QList<ChatPaso> &pasos, const std::optional<QDateTime> &desde);
    // The texts of the steps and their times, in order, and the total.
    QStringList textos() const;
    QStringList tiempos() const;
    QString total() const;

private:
    class Paso;

    QWidget *lista_;
    QVBoxLayout *capaDeLaLista_;
    QList<Paso *> pasos_;
    ConFilete *pie_;
    TextoAcotado *total_;
};

// A slim status line: an icon and a text on a tinted ground, bordered, or outlined
// with dashes.
class Linea : public Caja
{
    Q_OBJECT

public:
    Linea(const QString &icono, Tinta color, QWidget *contenido, bool discontinua, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool discontinua_;
};

// An inline link with the circular arrow: "Reintentar", "Volver a preguntar".
class Volver : public Pulsable
{
    Q_OBJECT

public:
    explicit Volver(const QString &texto, QWidget *parent = nullptr);
};

// A notice with its icon, its text and maybe a link; `compacto` is a size smaller.
class Aviso : public Caja
{
    Q_OBJECT

public:
    Aviso(const QString &icono, Tinta color, bool compacto, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    QString texto() const;
    // The link, when the notice offers one; made on first use.
    Volver *accion(const QString &texto);
    Volver *accion() const { return accion_; }

private:
    TextoAcotado *texto_;
    QHBoxLayout *fila_;
    bool compacto_;
    Volver *accion_ = nullptr;
};

// The card of the answer's PDF report, which opens it.
class TarjetaDelInforme : public Pulsable
{
    Q_OBJECT

public:
    explicit TarjetaDelInforme(QWidget *parent = nullptr);

    void mostrar(const QString &asunto, std::optional<int> paginas);
    QString titulo() const;
    QString detalle() const;

private:
    TextoAcotado *titulo_;
    TextoAcotado *detalle_;
};

// " · 1 página", " · 3 páginas"; empty while the count is not known.
QString textoDePaginas(std::optional<int> paginas);

} // namespace respuesta
