/*
 * Builds a tappable row for one article of an index. The row shows how the article is cited, then
 * a column holding the heading (or the start of the text) and the matching passage. CapaDeArticulo
 * places the label beside that column or above it depending on the width. It answers
 * height-for-width by running the same placement without setting any geometry.
 * FilaDeArticulo::alLado asks that layout about the content's current width.
 */
#include "app_quira/pantallas/normativa/fila_de_articulo.h"

#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/capa_con_hijos.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/runtime/errores.h"

namespace {

// The label is at least 40 wide. Side by side it is followed by a 10 gap and at least 160 of text;
// stacked, the text sits 2 below the label.
constexpr int kMinimoDelRotulo = 40;
constexpr int kEntreLado = 10;
constexpr int kTextoMinimo = 160;
constexpr int kEntreArriba = 2;

// The label and the text: side by side when the width holds the label, 10 and 160,
// else one above the other.
class CapaDeArticulo : public CapaConHijos
{
public:
    CapaDeArticulo(QWidget *rotulo, QWidget *texto, QWidget *padre) : CapaConHijos(padre)
    {
        addWidget(rotulo);
        addWidget(texto);
    }

    // With a label hint of 60, the row needs 60 + 10 + 160 = 230: at 230 the two sit side by side,
    // at 229 they stack.
    bool alLado(int ancho) const { return anchoDelRotulo() + kEntreLado + kTextoMinimo <= ancho; }

    QSize sizeHint() const override
    {
        // The preferred width uses the wider of 160 and the text's own hint.
        const int ancho = anchoDelRotulo() + kEntreLado + std::max(kTextoMinimo, itemAt(1)->sizeHint().width());
        return conMargenes(QSize(ancho, alto(ancho)));
    }
    QSize minimumSize() const override { return conMargenes(QSize(kMinimoDelRotulo, 0)); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    // Measuring passes a null rectangle, so height and placement come from the same computation.
    int alto(int ancho) const override { return colocarEn(ancho, nullptr); }
    void colocar(const QRect &interior) override { colocarEn(interior.width(), &interior); }

private:
    int anchoDelRotulo() const { return std::max(kMinimoDelRotulo, itemAt(0)->sizeHint().width()); }

    int colocarEn(int ancho, const QRect *interior) const
    {
        QLayoutItem *rotulo = itemAt(0);
        QLayoutItem *texto = itemAt(1);
        // A hidden text column counts as empty and takes neither space nor the gap.
        const bool conTexto = !texto->isEmpty();
        if (alLado(ancho)) {
            const int a = anchoDelRotulo();
            const int resto = ancho - a - kEntreLado;
            const int altoDelRotulo = altoDe(rotulo, a);
            const int altoDelTexto = conTexto ? altoDe(texto, resto) : 0;
            if (interior) {
                rotulo->setGeometry(QRect(interior->topLeft(), QSize(a, altoDelRotulo)));
                if (conTexto)
                    texto->setGeometry(QRect(interior->topLeft() + QPoint(a + kEntreLado, 0), QSize(resto, altoDelTexto)));
            }
            // Side by side, the row is as tall as the taller of the two.
            return std::max(altoDelRotulo, altoDelTexto);
        }
        const int altoDelRotulo = altoDe(rotulo, ancho);
        const int altoDelTexto = conTexto ? altoDe(texto, ancho) : 0;
        if (interior) {
            rotulo->setGeometry(QRect(interior->topLeft(), QSize(ancho, altoDelRotulo)));
            if (conTexto)
                texto->setGeometry(
                    QRect(interior->topLeft() + QPoint(0, altoDelRotulo + kEntreArriba), QSize(ancho, altoDelTexto)));
        }
        return altoDelRotulo + (conTexto ? kEntreArriba + altoDelTexto : 0);
    }
};

Estilo cursiva(Estilo e)
{
    e.fuente.setItalic(true);
    return e;
}

} // namespace

FilaDeArticulo::FilaDeArticulo(const ArticuloDelIndice &a, QString norma, QWidget *parent)
    : QWidget(parent), articulo_(a), norma_(std::move(norma))
{
    rotulo_ = new TextoAcotado(a.comoSeCita(), Letra::mono(12, {.alto = 1.5, .color = &Colores::acento, .peso = 700}));

    auto *textos = new QWidget;
    auto *columna = capas::columna(textos, 3);
    QString texto = a.epigrafe().value_or(QString());
    // A missing or empty heading falls back to the start of the text; with neither, no line is
    // added.
    if (texto.isEmpty())
        texto = a.inicio().value_or(QString());
    if (!texto.isEmpty())
        columna->addWidget(new TextoAcotado(texto, Letra::manrope(13.5, {.alto = 1.5, .color = &Colores::textoCuerpo})));
    if (a.fragmento())
        columna->addWidget(new TextoAcotado(*a.fragmento(),
                                            cursiva(Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoApagado}))));
    // With no lines the column is hidden, so the layout treats the text as empty.
    if (columna->isEmpty())
        textos->hide();

    auto *contenido = new QWidget;
    // The layout is installed on contenido, which the Pulsable wraps; alLado relies on
    // pulsable_->child() being this widget.
    new CapaDeArticulo(rotulo_, textos, contenido);
    pulsable_ = new Pulsable(contenido, [this] {
        Errores::avisar(piezas::abrir(this, paginas::articulo(articulo_.id(), norma_, articulo_.numero(), std::nullopt),
                                      QStringLiteral("la norma")));
    }, QString(), Pulsable::kEnLinea);
    auto *capa = capas::columna(this);
    capa->setContentsMargins(0, 4, 0, 4);
    capa->addWidget(pulsable_);
}

bool FilaDeArticulo::alLado() const
{
    // The cast holds because the constructor gave the Pulsable's child a CapaDeArticulo.
    return static_cast<const CapaDeArticulo *>(pulsable_->child()->layout())->alLado(pulsable_->child()->width());
}
