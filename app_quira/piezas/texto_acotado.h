#pragma once

#include "app_quira/piezas/alturas_por_ancho.h"
#include "app_quira/tema/letra.h"

#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>

// A format in a colour of the theme (one of its text or accent colours), which a
// `TextoAcotado` keeps in step as the theme changes.
QTextCharFormat enColorDelTema(QColor Colores::*color, QTextCharFormat formato = {});

// A text laid out in its style with the style's line height, cut after
// `maximoDeLineas` lines (0: never) with an ellipsis at the end of the last one. After
// each layout it tells whether the text went beyond the limit.
class TextoAcotado : public QWidget
{
    Q_OBJECT

public:
    explicit TextoAcotado(const QString &texto = QString(), const Estilo &estilo = Letra::manrope(14),
                          int maximoDeLineas = 0, QWidget *parent = nullptr);
    ~TextoAcotado() override;

    QString texto() const { return texto_; }
    // `formatos` style parts of the text (bold, colour, a link's look) over the style;
    // a colour given by `enColorDelTema` follows the theme.
    void setTexto(const QString &texto, const QList<QTextLayout::FormatRange> &formatos = {});
    const Estilo &estilo() const { return estilo_; }
    void setEstilo(const Estilo &estilo);
    int maximoDeLineas() const { return maximo_; }
    void setMaximoDeLineas(int maximo);
    void setAlineacion(Qt::Alignment alineacion);
    Qt::Alignment alineacion() const { return alineacion_; }

    // Whether the text did not fit in `maximoDeLineas` lines at the widget's width,
    // as of its last layout.
    bool desborda() const { return desborda_; }
    // The lines as shown at the widget's width, the last one with its ellipsis when cut.
    QStringList lineasMostradas() const;
    // The width of the widest run of the text no line may break: narrower, a word breaks.
    int anchoSinPartir() const;

    // Selecting within the text, on a selectable page (see `seleccion`).
    QString seleccionado() const;
    void seleccionar(int ancla, int cursor);
    void seleccionarTodo();
    void copiar() const;
    // The position in the text nearest to `punto`, among the characters shown.
    int posicion(const QPointF &punto) const;
    // Where the shown characters from `desde`, `largo` of them, lie: a rectangle per line.
    QList<QRectF> rectangulos(int desde, int largo) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    void desbordaCambio(bool desborda);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;

private:
    struct Maqueta;
    struct Natural;

    // The layout at the widget's width.
    const Maqueta &maqueta() const;
    // With `todas`, every line is laid out, also past the limit.
    std::unique_ptr<Maqueta> armar(int ancho, bool todas = false) const;
    // The text laid out where no line wraps.
    Natural natural() const;
    void medirEstilo();
    void cambiado();
    void medir();
    void recolorear();

    QString texto_;
    QList<QTextLayout::FormatRange> formatos_;
    Estilo estilo_;
    // The style's line height, baseline and ellipsis width, asked of its font once.
    struct
    {
        qreal interlineado = 0;
        qreal base = 0;
        qreal puntos = 0;
    } medidas_;
    int maximo_;
    Qt::Alignment alineacion_ = Qt::AlignLeft;
    bool desborda_ = false;
    bool conAncho_ = false;
    bool medidaPendiente_ = false;
    bool conColoresDelTema_ = false;
    // The selection, from where it began to where it ends; none while equal.
    int ancla_ = 0;
    int cursor_ = 0;
    // The layout at the widget's width, the last one made for another width, and the
    // heights last asked.
    mutable std::shared_ptr<const Maqueta> actual_;
    mutable std::shared_ptr<const Maqueta> ultima_;
    mutable AlturasPorAncho alturas_;
    mutable std::optional<QSize> natural_;
    // The widest line and the height where no line wraps.
    mutable std::optional<QSize> sinPartir_;
    // The widest run no line may break: layouts placing a text beside another ask it
    // at every width they weigh.
    mutable std::optional<int> corridaMasAncha_;
};
