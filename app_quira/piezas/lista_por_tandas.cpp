#include "app_quira/piezas/lista_por_tandas.h"

#include "app_quira/piezas/foco.h"
#include "app_services/utilities/plazos.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Rows put aside, hidden, before they are let go: coming back to them, or to a
// group of the same rows, finds them built.
constexpr qsizetype kAparte = 32;
// Rows in view, or this close to it, are built at once; those further, up to a
// screen away, once the view has rested (`Plazos::listaEnReposo`: the rows in view
// show first, and scrolling builds only what comes near), and then only while a
// placing has spent less than its time (`Plazos::listaPorVuelta`): the rest in the
// next turns.
constexpr int kCerca = 200;
// Widths whose heights are remembered; a window resized by dragging passes through
// many, and only the last ones matter.
constexpr int kAnchos = 4;

int altoDe(QWidget *fila, int ancho)
{
    const int alto = fila->hasHeightForWidth() ? fila->heightForWidth(ancho) : fila->sizeHint().height();
    return std::clamp(alto, fila->minimumHeight(), std::max(fila->minimumHeight(), fila->maximumHeight()));
}

} // namespace

ListaPorTandas::ListaPorTandas(int separacion, double altoSupuesto, QWidget *parent)
    : QWidget(parent), separacion_(separacion), altoSupuesto_(altoSupuesto), apartadas_(kAparte),
      lejanas_(new QTimer(this))
{
    lejanas_->setSingleShot(true);
    connect(lejanas_, &QTimer::timeout, this, [this] { colocar(true); });
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) { alEnfocar(ahora); });
}

// The rows go with the widget part of this object, which may move the focus: by
// then nothing of this part answers. The view may be going first (the list is
// inside it): its filter and connection go with this object.
ListaPorTandas::~ListaPorTandas()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QWidget *f : guardadas())
        f->removeEventFilter(this);
}

QString ListaPorTandas::clave(qsizetype indice) const
{
    return claves_.isEmpty() ? QString::number(indice) : claves_.at(indice);
}

bool ListaPorTandas::colocada() const
{
    return !pendiente_ && !lejanas_->isActive();
}

QList<QWidget *> ListaPorTandas::guardadas() const
{
    QList<QWidget *> r = puestas_.values();
    for (const auto &[c, f] : aparte_)
        r.append(f);
    return r;
}

void ListaPorTandas::mostrar(quint64 generacion, qsizetype cuantas, const HacerFila &hacer)
{
    if (generacion != generacion_ || cuantas < cuantas_ || !claves_.isEmpty()) {
        vaciar();
        generacion_ = generacion;
    }
    hacer_ = hacer;
    if (cuantas == cuantas_)
        return;
    cuantas_ = pesoTotal_ = cuantas;
    for (Medidas &m : medidas_)
        m.altos.resize(cuantas_, -1);
    colocar();
    nuevoAlto();
}

void ListaPorTandas::poner(const QStringList &claves, const HacerFila &hacer, const QList<int> &pesos)
{
    // What was measured goes with its key; every row built waits aside for its key,
    // which may come back in a later list.
    QHash<QString, qsizetype> antes;
    antes.reserve(claves_.size());
    for (qsizetype i = 0; i < claves_.size(); ++i)
        antes.insert(claves_.at(i), i);
    pesos_ = pesos;
    pesoTotal_ = pesos.isEmpty() ? claves.size() : std::accumulate(pesos.cbegin(), pesos.cend(), qint64(0));
    for (Medidas &m : medidas_) {
        Medidas nuevas;
        nuevas.altos.fill(-1, claves.size());
        for (qsizetype i = 0; i < claves.size(); ++i)
            if (const auto a = antes.constFind(claves.at(i)); a != antes.constEnd() && m.altos.at(*a) >= 0)
                medir(nuevas, i, m.altos.at(*a));
        m = std::move(nuevas);
    }
    for (auto it = puestas_.cbegin(); it != puestas_.cend(); ++it)
        aparte(it.value(), clave(it.key()));
    puestas_.clear();
    claves_ = claves;
    cuantas_ = claves.size();
    generacion_ = 0;
    hacer_ = hacer;
    colocar();
    dejarAparte();
    nuevoAlto();
}

void ListaPorTandas::vaciar()
{
    soltarTodas();
    claves_.clear();
    pesos_.clear();
    cuantas_ = pesoTotal_ = 0;
    generacion_ = 0;
    medidas_.clear();
    nuevoAlto();
}

void ListaPorTandas::soltarApartadas()
{
    for (const auto &[c, f] : std::as_const(aparte_))
        soltar(f);
    aparte_.clear();
}

// The layouts around ask the height again; the next placing tells them its own even
// if it is the one it told before, as they may have been given another since.
void ListaPorTandas::nuevoAlto()
{
    altoAnterior_ = -1;
    updateGeometry();
}

double ListaPorTandas::estimado(int ancho) const
{
    // At this width, or at one near it (the view's scroll bar shown or not): rows of
    // about as many lines.
    const Medidas *cercanas = nullptr;
    int distancia = ancho / 10 + 1;
    for (auto m = medidas_.cbegin(); m != medidas_.cend(); ++m)
        if (m->medidas > 0 && std::abs(m.key() - ancho) < distancia) {
            cercanas = &*m;
            distancia = std::abs(m.key() - ancho);
        }
    return cercanas ? double(cercanas->suma) / cercanas->medidas : altoSupuesto_;
}

ListaPorTandas::Medidas &ListaPorTandas::medidasDe(int ancho)
{
    if (auto m = medidas_.find(ancho); m != medidas_.end())
        return *m;
    if (medidas_.size() >= kAnchos) {
        const auto ultima = medidas_.constFind(anchoAnterior_);
        const std::optional<Medidas> queda = ultima != medidas_.constEnd() ? std::optional(*ultima) : std::nullopt;
        medidas_.clear();
        if (queda)
            medidas_.insert(anchoAnterior_, *queda);
    }
    Medidas nuevas;
    nuevas.altos.fill(-1, cuantas_);
    return *medidas_.insert(ancho, std::move(nuevas));
}

void ListaPorTandas::medir(Medidas &m, qsizetype indice, int alto)
{
    int &a = m.altos[indice];
    if (a >= 0) {
        m.suma -= a;
        m.medidas -= peso(indice);
    }
    a = alto;
    if (a >= 0) {
        m.suma += a;
        m.medidas += peso(indice);
    }
}

int ListaPorTandas::heightForWidth(int ancho) const
{
    if (cuantas_ == 0)
        return 0;
    const QMargins margenes = contentsMargins();
    const auto m = medidas_.constFind(ancho - margenes.left() - margenes.right());
    const Medidas *medidas = m != medidas_.constEnd() ? &*m : nullptr;
    const qint64 medidos = medidas ? medidas->medidas : 0;
    const qint64 total = (medidas ? medidas->suma : 0)
                         + qRound64((pesoTotal_ - medidos) * estimado(ancho - margenes.left() - margenes.right()))
                         + (cuantas_ - 1) * qint64(separacion_) + margenes.top() + margenes.bottom();
    return int(std::min<qint64>(total, QWIDGETSIZE_MAX));
}

QSize ListaPorTandas::sizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 600)};
}

void ListaPorTandas::resizeEvent(QResizeEvent *)
{
    colocar();
}

void ListaPorTandas::moveEvent(QMoveEvent *)
{
    pedirColocar(); // what stands above it changed: another part of it is in view
}

void ListaPorTandas::showEvent(QShowEvent *)
{
    seguirLaVista();
    pedirColocar();
}

bool ListaPorTandas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::LayoutRequest && objeto->parent() == this) {
        for (auto it = puestas_.cbegin(); it != puestas_.cend(); ++it)
            if (it.value() == objeto)
                medirOtraVez(it.key(), it.value());
    } else if (evento->type() == QEvent::Resize && vista_ && objeto == vista_->viewport()) {
        pedirColocar();
    }
    return QWidget::eventFilter(objeto, evento);
}

// A row asked to be laid out again: measured there and then at the width it stands
// at. A row as high as before changes nothing around; forgotten until the next placing,
// it would count as a guess meanwhile, and the layouts around would take the list's
// height from it and move everything below, and back at that placing.
void ListaPorTandas::medirOtraVez(qsizetype indice, QWidget *fila)
{
    const auto aqui = medidas_.find(anchoAnterior_);
    const int alto = aqui != medidas_.end() ? altoDe(fila, anchoAnterior_) : -1;
    if (alto >= 0 && aqui->altos.at(indice) == alto)
        return;
    // Its other widths are measured again once given.
    for (auto m = medidas_.begin(); m != medidas_.end(); ++m)
        medir(*m, indice, m == aqui ? alto : -1);
    // The layouts around may have been given another height since: the next placing
    // tells them its own even if it is the one it told before.
    altoAnterior_ = -1;
    pedirColocar();
}

void ListaPorTandas::seguirLaVista()
{
    QAbstractScrollArea *vista = nullptr;
    for (QWidget *w = parentWidget(); w && !vista; w = w->parentWidget())
        vista = qobject_cast<QAbstractScrollArea *>(w);
    if (vista == vista_)
        return;
    if (vista_) {
        vista_->viewport()->removeEventFilter(this);
        vista_->verticalScrollBar()->disconnect(this);
    }
    vista_ = vista;
    if (vista_) {
        vista_->viewport()->installEventFilter(this);
        connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocar(); });
    }
}

void ListaPorTandas::pedirColocar()
{
    if (pendiente_)
        return;
    pendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pendiente_ = false;
            colocar();
        },
        Qt::QueuedConnection);
}

// Hidden at the end of the placing, so that a row placed again never blinks.
void ListaPorTandas::aparte(QWidget *fila, const QString &c)
{
    aparte_.append({c, fila});
}

void ListaPorTandas::dejarAparte()
{
    while (aparte_.size() > apartadas_)
        soltar(aparte_.takeFirst().second);
    for (const auto &[c, f] : std::as_const(aparte_))
        if (!f->isHidden())
            f->hide();
}

QWidget *ListaPorTandas::sacarDeAparte(const QString &c)
{
    for (qsizetype i = 0; i < aparte_.size(); ++i)
        if (aparte_.at(i).first == c)
            return aparte_.takeAt(i).second;
    return nullptr;
}

void ListaPorTandas::soltar(QWidget *fila)
{
    fila->removeEventFilter(this);
    fila->hide();
    fila->deleteLater(); // a tap of it may be running
}

void ListaPorTandas::soltarTodas()
{
    // A row with the focus lets go of it first: hidden one after another, the rows
    // would hand it down to each other, each step scrolling the view and building rows
    // of a list on its way out.
    foco::soltar(this);
    for (QWidget *f : guardadas())
        soltar(f);
    puestas_.clear();
    aparte_.clear();
}

void ListaPorTandas::colocar(bool lejanas)
{
    const QMargins margenes = contentsMargins();
    const int ancho = width() - margenes.left() - margenes.right();
    if (ancho <= 0 || !isVisible() || !hacer_)
        return;
    if (colocando_) {
        pedirColocar(); // a scroll caused by this very placing: once it is done
        return;
    }
    const QScopedValueRollback<bool> colocando(colocando_, true);
    seguirLaVista();
    Medidas &m = medidasDe(ancho);
    anchoAnterior_ = ancho;

    // The part of the list in view, and as much again above and below.
    QRect vista = rect();
    if (vista_)
        vista = QRect(mapFrom(vista_->viewport(), QPoint(0, 0)), vista_->viewport()->size());
    // Without a view around it, the whole list is in view: nothing waits for a rest.
    const bool lejanasYa = lejanas || !vista_;
    const int margen = std::max(vista.height(), kCerca);
    const int desde = vista.top() - margen;
    const int hasta = vista.bottom() + margen;
    QElapsedTimer reloj;
    reloj.start();
    bool faltan = false;
    bool unaLejana = false;
    QWidget *conFoco = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !conFoco; w = w->parentWidget())
        if (w->parentWidget() == this)
            conFoco = w;

    const QMap<qsizetype, QWidget *> antes = std::exchange(puestas_, {});
    auto previa = antes.cbegin();
    double supuesto = estimado(ancho);
    qint64 pesoSupuesto = 0;
    bool nuevas = false;
    int y = margenes.top();
    for (qsizetype i = 0; i < cuantas_; ++i) {
        // Past the view and its margin, with every row built before dealt with, the
        // rest builds nothing and puts nothing aside: a long list costs what it shows.
        if (y > hasta && previa == antes.cend() && !todas_)
            break;
        QWidget *f = nullptr;
        if (previa != antes.cend() && previa.key() == i)
            f = (previa++).value();
        // The rows not measured take together what the list's height counts for them.
        int alto = m.altos.at(i);
        if (alto < 0) {
            alto = int(std::llround((pesoSupuesto + peso(i)) * supuesto) - std::llround(pesoSupuesto * supuesto));
            pesoSupuesto += peso(i);
        }
        if ((y + alto >= desde && y <= hasta) || todas_ || (f && f == conFoco)) {
            const bool nueva = !f;
            if (!f) {
                f = sacarDeAparte(clave(i));
                if (!f) {
                    const bool pegada = y + alto >= vista.top() - kCerca && y <= vista.bottom() + kCerca;
                    // One at least before the time counts: walking a long list can spend
                    // it alone on a busy machine, and then no turn would build any.
                    const bool sinTiempo = unaLejana && std::chrono::nanoseconds(reloj.nsecsElapsed())
                                                            >= Plazos::actuales().listaPorVuelta;
                    if (!pegada && (!lejanasYa || sinTiempo)) {
                        faltan = true;
                        y += alto + separacion_;
                        continue;
                    }
                    unaLejana = unaLejana || !pegada;
                    f = hacer_(i);
                    if (f->parentWidget() != this)
                        f->setParent(this);
                    f->installEventFilter(this);
                }
                nuevas = true;
            }
            // A row built or back from aside is measured: what it shows may have changed.
            if (nueva || m.altos.at(i) < 0) {
                medir(m, i, altoDe(f, ancho));
                supuesto = estimado(ancho);
            }
            alto = m.altos.at(i);
            const QRect lugar(margenes.left(), y, ancho, alto);
            if (f->geometry() != lugar)
                f->setGeometry(lugar);
            // Shown once in place: showing lays the row out at the size it has then.
            if (f->isHidden())
                f->show();
            puestas_.insert(puestas_.cend(), i, f);
        } else if (f) {
            aparte(f, clave(i));
        }
        y += alto + separacion_;
    }
    dejarAparte();
    if (nuevas)
        encadenar();
    // A placing that comes first (the view moved, the list changed) leaves the rows
    // further for the view's rest; a later one, out of time, for the next turn.
    if (faltan)
        lejanas_->start(lejanasYa ? std::chrono::milliseconds(0) : Plazos::actuales().listaEnReposo);
    else
        lejanas_->stop();
    const int total = heightForWidth(width());
    if (total != altoAnterior_) {
        altoAnterior_ = total;
        updateGeometry();
    }
}

// Rows are built after the rest of the page, and each new widget joins the end of
// the window's Tab order: they go where the list stands, in the order they show.
void ListaPorTandas::encadenar()
{
    QWidget *previo = this;
    for (QWidget *f : std::as_const(puestas_))
        previo = foco::conTodoTrasDe(previo, f);
}

void ListaPorTandas::alEnfocar(QWidget *ahora)
{
    // Tab scrolls a view to what it reached; a focus given otherwise (a screen
    // reader's) does not. The focus also leaves a view being deleted, which is no
    // longer a view by then.
    if (!ahora || !isAncestorOf(ahora))
        return;
    if (auto *vista = qobject_cast<QScrollArea *>(vista_.data()))
        vista->ensureWidgetVisible(ahora);
}
