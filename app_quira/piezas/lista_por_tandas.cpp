#include "app_quira/piezas/lista_por_tandas.h"

#include <QHash>
#include <QLayout>

namespace {

// A column of items `separacion` apart that remembers its height for every width it
// is asked about until something in it changes. Within one pass the layouts above
// ask at several widths; a memory of one width would measure every row again at
// each of them, and each new page would cost as much as all the rows shown.
class ColumnaConMemoria : public QLayout
{
public:
    ColumnaConMemoria(int separacion, QWidget *padre) : QLayout(padre)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(separacion);
    }
    ~ColumnaConMemoria() override
    {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override
    {
        items_.append(item);
        invalidate();
    }
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int indice) const override { return items_.value(indice); }
    QLayoutItem *takeAt(int indice) override
    {
        if (indice < 0 || indice >= items_.size())
            return nullptr;
        QLayoutItem *item = items_.takeAt(indice);
        invalidate();
        return item;
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override
    {
        const auto hallado = altos_.constFind(ancho);
        if (hallado != altos_.constEnd())
            return *hallado;
        const int alto = apilar(ancho, nullptr);
        altos_.insert(ancho, alto);
        return alto;
    }
    int minimumHeightForWidth(int ancho) const override { return heightForWidth(ancho); }
    QSize sizeHint() const override
    {
        int ancho = 0;
        for (const QLayoutItem *item : items_)
            if (!item->isEmpty())
                ancho = std::max(ancho, item->sizeHint().width());
        return {ancho, heightForWidth(ancho)};
    }
    QSize minimumSize() const override
    {
        int ancho = 0;
        for (const QLayoutItem *item : items_)
            if (!item->isEmpty())
                ancho = std::max(ancho, item->minimumSize().width());
        return {ancho, 0};
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        apilar(r.width(), &r);
    }
    void invalidate() override
    {
        altos_.clear();
        QLayout::invalidate();
    }

private:
    // The height of the column at `ancho`; with `r`, it also places the items there.
    int apilar(int ancho, const QRect *r) const
    {
        int y = 0;
        bool primero = true;
        for (QLayoutItem *item : items_) {
            if (item->isEmpty())
                continue;
            if (!primero)
                y += spacing();
            primero = false;
            const int alto = item->hasHeightForWidth() ? item->heightForWidth(ancho) : item->sizeHint().height();
            if (r)
                item->setGeometry(QRect(r->x(), r->y() + y, ancho, alto));
            y += alto;
        }
        return y;
    }

    QList<QLayoutItem *> items_;
    mutable QHash<int, int> altos_;
};

} // namespace

ListaPorTandas::ListaPorTandas(int separacion, QWidget *parent)
    : QWidget(parent), separacion_(separacion), capa_(new ColumnaConMemoria(separacion, this))
{
}

void ListaPorTandas::vaciar()
{
    for (QWidget *t : std::as_const(tandas_))
        delete t;
    tandas_.clear();
    filas_.clear();
    generacion_ = 0;
}

void ListaPorTandas::mostrar(quint64 generacion, qsizetype cuantas, const HacerFila &hacer)
{
    if (generacion != generacion_ || cuantas < filas_.size()) {
        vaciar();
        generacion_ = generacion;
    }
    if (cuantas == filas_.size())
        return;
    auto *tanda = new QWidget;
    auto *columna = new ColumnaConMemoria(separacion_, tanda);
    for (qsizetype i = filas_.size(); i < cuantas; ++i) {
        QWidget *fila = hacer(i);
        columna->addWidget(fila);
        filas_.append(fila);
    }
    capa_->addWidget(tanda);
    tandas_.append(tanda);
}
