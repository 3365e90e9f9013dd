/*
 * Draws one conversation row of the history panel and runs its menu, rename field and delete
 * confirmation. Three flags, menu_, renombrando_ and confirmando_, hold what is open. Every
 * handler changes them and then calls mostrar(). mostrar() builds a part the first time it is
 * needed through hacerMenu, hacerRenombrar or hacerBorrar, refreshes the texts from conversacion_,
 * and shows or hides the parts while keeping the keyboard focus inside the row. poner() brings in
 * a newer copy of the conversation. Pinning, renaming and deleting await the Chat service, then
 * emit refrescar, or borrada after a successful delete.
 */
#include "app_quira/pantallas/chat/historial/fila_de_conversacion.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/historial/reglas_del_historial.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace historial {

// The mark before a title: a magenta dot while a turn runs, else a ring while unread.
class Punto : public QWidget
{
public:
    // The size is fixed at 8×8, and paintEvent draws in the rect inset by one pixel on each side,
    // so the mark spans 6×6.
    Punto() { setFixedSize(8, 8); }

    void poner(bool enCurso, bool sinLeer)
    {
        enCurso_ = enCurso;
        sinLeer_ = sinLeer;
        // When neither state holds, the mark is hidden, and a hidden widget takes no room in the
        // row's layout.
        setVisible(enCurso || sinLeer);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF caja = QRectF(rect()).adjusted(1, 1, -1, -1);
        // enCurso_ wins when both states hold: a running turn shows the filled dot even if the
        // conversation is also unread. sinLeer_ only decides visibility.
        if (enCurso_) {
            p.setPen(Qt::NoPen);
            p.setBrush(magentaDeMarca);
        } else {
            // The ring's colour is looked up at each paint rather than stored.
            p.setPen(QPen(Colores::de().acento, 1.5));
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(caja);
    }

private:
    bool enCurso_ = false;
    bool sinLeer_ = false;
};

} // namespace historial

namespace {

// One option of a row's menu: its icon and text, red when it is dangerous.
Pulsable *opcion(const QString &dibujo, TextoAcotado *texto, bool peligro, std::function<void()> alPulsar)
{
    // The text and the icon share one tinta, so a dangerous option is red in both.
    const Tinta tinta = peligro ? Tinta(&Colores::rojo) : Tinta(&Colores::textoCuerpo);
    texto->setEstilo(Letra::manrope(13, {.color = tinta, .peso = 600}));
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 8);
    fila->setContentsMargins(10, 0, 10, 0);
    fila->addWidget(Svg::icono(dibujo, tinta, 15), 0, Qt::AlignVCenter);
    fila->addWidget(texto, 1, Qt::AlignVCenter);
    return new Pulsable(contenido, std::move(alPulsar), QString(), 36);
}

// The two buttons of the delete confirmation.
Pulsable *botonDeBorrar(const QString &texto, Tinta fondo, Tinta tinta, std::optional<Tinta> borde,
                        std::function<void()> alPulsar)
{
    auto *t = new TextoAcotado(texto, Letra::manrope(13, {.color = tinta, .peso = 700}), 1);
    t->setAlineacion(Qt::AlignCenter);
    // The border is optional: Eliminar passes none and Cancelar passes the border colour.
    auto *caja = new Caja(t, fondo, borde, 8, QMargins(8, 7, 8, 7));
    return new Pulsable(caja, std::move(alPulsar), QString(), 34);
}

} // namespace

FilaDeConversacion::FilaDeConversacion(Chat chat, const ChatConversacion &conversacion, bool actual,
                                       QWidget *parent)
    : QWidget(parent), chat_(chat), conversacion_(conversacion), actual_(actual)
{
    chincheta_ = Svg::icono(icono::chinchetaLlena, &Colores::acento, 13);
    punto_ = new historial::Punto;
    titulo_ = new TextoAcotado(QString(), Letra::manrope(13.5, {.peso = 600}), 1);
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 7);
    fila->setContentsMargins(10, 0, 4, 0);
    fila->addWidget(chincheta_, 0, Qt::AlignVCenter);
    fila->addWidget(punto_, 0, Qt::AlignVCenter);
    fila->addWidget(titulo_, 1, Qt::AlignVCenter);
    // The lambda reads conversacion_ at click time, so after poner() replaces the conversation the
    // signal carries the current id.
    abrir_ = new Pulsable(contenido, [this] { emit abrir(conversacion_.idConversacion()); }, QString(), 38);

    opciones_ = new Pulsable(Svg::icono(icono::tresPuntos, &Colores::textoApagado, 16),
                             [this] {
                                 // Toggling the menu always drops a pending delete confirmation,
                                 // so the two never show together.
                                 menu_ = !menu_;
                                 confirmando_ = false;
                                 mostrar();
                             },
                             QString(), 38);
    opciones_->setFixedWidth(32);

    linea_ = new QWidget;
    auto *filaDeLinea = capas::fila(linea_);
    filaDeLinea->addWidget(abrir_, 1);
    filaDeLinea->addWidget(opciones_);

    // At first columna_ holds only linea_, at index 0. The late parts are inserted around it by
    // sumar.
    columna_ = capas::columna(this, 4);
    columna_->addWidget(linea_);
    // A theme change repaints the row, whose background tint is looked up at paint time.
    connect(&Tema::actual(), &Tema::cambio, this, qOverload<>(&QWidget::update));
    // With all flags false, this first call only fills the title, the pin and the mark, and builds
    // no late part.
    mostrar();
}

// The menu, the rename field and the delete confirmation are made the first time they
// show: most rows never open them, and a history of thousands builds rows as it scrolls.
void FilaDeConversacion::hacerMenu()
{
    // textoDeFijar_ is kept because mostrar() flips its text between Fijar and Desfijar on each
    // call.
    textoDeFijar_ = new TextoAcotado;
    auto *menu = new QWidget;
    auto *columnaDelMenu = capas::columna(menu);
    columnaDelMenu->addWidget(opcion(icono::chincheta, textoDeFijar_, false, [this] { Errores::avisar(fijar()); }));
    columnaDelMenu->addWidget(opcion(icono::lapiz, new TextoAcotado(QStringLiteral("Renombrar")), false,
                                     [this] { renombrar(); }));
    // Eliminar closes the menu and opens the confirmation in one mostrar(), which hands the focus
    // to Cancelar if it was in the menu.
    columnaDelMenu->addWidget(opcion(icono::papelera, new TextoAcotado(QStringLiteral("Eliminar")), true, [this] {
        menu_ = false;
        confirmando_ = true;
        mostrar();
    }));
    cajaDelMenu_ = new Caja(menu, &Colores::superficieElevada, &Colores::borde, 10, QMargins(0, 4, 0, 4));
    // Index 1 is right under linea_. The rename field goes at 2 and the confirmation at the end,
    // so the column reads line, menu, rename field, confirmation, whatever order they are made in.
    sumar(cajaDelMenu_, 1);
}

void FilaDeConversacion::hacerRenombrar()
{
    campo_ = new LineaDeTexto(Letra::manrope(13.5), 6);
    campo_->setAccessibleName(QStringLiteral("Título de la conversación"));
    campo_->setAccion(Qt::EnterKeyDone);
    campo_->setMaxLength(int(historial::kLargoDelTitulo));
    // The field is seeded once here. Later, poner() keeps it in step with the title only while no
    // rename is under way.
    campo_->setText(conversacion_.titulo());
    // The filter lets eventFilter save the title when the field loses the focus.
    campo_->installEventFilter(this);
    // Return does not save by itself: it drops the focus, and the FocusOut that follows saves
    // through eventFilter. The guardar button does the same.
    connect(campo_, &QLineEdit::returnPressed, campo_, [this] { campo_->clearFocus(); });
    auto *guardar = new QWidget;
    auto *filaDeGuardar = capas::fila(guardar, 4);
    filaDeGuardar->addWidget(new TextoAcotado(QStringLiteral("guardar"),
                                              Letra::manrope(12, {.color = magentaDeMarca, .peso = 700}), 1),
                             0, Qt::AlignVCenter);
    filaDeGuardar->addWidget(Svg::icono(icono::volverLinea, magentaDeMarca, 13), 0, Qt::AlignVCenter);
    auto *botonGuardar = new Pulsable(guardar, [this] { campo_->clearFocus(); }, QStringLiteral("guardar"), 30);
    botonGuardar->setRol(QAccessible::Link);
    botonGuardar->setFocusPolicy(Qt::TabFocus);
    auto *renombrar = new QWidget;
    auto *filaDeRenombrar = capas::fila(renombrar, 6);
    filaDeRenombrar->addWidget(campo_, 1);
    filaDeRenombrar->addWidget(botonGuardar);
    cajaDeRenombrar_ = new Caja(renombrar, &Colores::superficie, magentaDeMarca, 8, QMargins(8, 0, 8, 0));
    sumar(cajaDeRenombrar_, cajaDelMenu_ ? 2 : 1);
}

void FilaDeConversacion::hacerBorrar()
{
    // pregunta_ starts empty. mostrar() fills it with the title right after this part is built.
    pregunta_ = new TextoAcotado(QString(), Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 700}));
    auto *borrar = new QWidget;
    auto *columnaDeBorrar = capas::columna(borrar, 6);
    columnaDeBorrar->addWidget(pregunta_);
    columnaDeBorrar->addWidget(new TextoAcotado(QStringLiteral("Se borra para siempre, con sus respuestas."),
                                                Letra::manrope(12, {.color = &Colores::textoApagado})));
    auto *botones = new QWidget;
    auto *filaDeBotones = capas::fila(botones, 8);
    // this->borrar names the member coroutine, because the local widget here is also called
    // borrar.
    filaDeBotones->addWidget(botonDeBorrar(QStringLiteral("Eliminar"), &Colores::rojo, QColor(Qt::white), std::nullopt,
                                           [this] { Errores::avisar(this->borrar()); }),
                             1);
    // cancelar_ is kept because mostrar() gives it the focus when the confirmation replaces a
    // focused menu, so a key press there deletes nothing.
    cancelar_ = botonDeBorrar(QStringLiteral("Cancelar"), &Colores::tinte, &Colores::textoFuerte,
                              Tinta(&Colores::borde), [this] {
                                  confirmando_ = false;
                                  mostrar();
                              });
    filaDeBotones->addWidget(cancelar_, 1);
    columnaDeBorrar->addWidget(botones);
    cajaDeBorrar_ = new Caja(borrar, &Colores::superficie, &Colores::rojo, 10, QMargins(10, 10, 10, 10));
    sumar(cajaDeBorrar_, columna_->count());
}

// A part made late joins the end of the window's Tab order: it goes after the line's
// buttons, the parts in the order they show.
void FilaDeConversacion::sumar(QWidget *parte, int lugar)
{
    columna_->insertWidget(lugar, parte);
    // The walk starts from opciones_ and goes through the late parts in column order, feeding each
    // foco::trasDe call the previous result. Every existing part is passed again on each call, so
    // a part made later still keeps column order.
    QWidget *previo = opciones_;
    for (QWidget *p : {cajaDelMenu_, cajaDeRenombrar_, cajaDeBorrar_})
        if (p)
            previo = foco::trasDe(previo, p);
}

void FilaDeConversacion::poner(const ChatConversacion &conversacion, bool actual)
{
    // The field takes a title changed elsewhere only while it is not being edited, so a list that
    // arrives mid-rename does not overwrite what is being typed.
    if (campo_ && conversacion.titulo() != conversacion_.titulo() && !renombrando_)
        campo_->setText(conversacion.titulo());
    conversacion_ = conversacion;
    actual_ = actual;
    mostrar();
}

void FilaDeConversacion::mostrar()
{
    // The focus is read before anything is hidden. conFoco may be null, and isAncestorOf then
    // returns false.
    QWidget *conFoco = window()->focusWidget();
    const auto cierraConElFoco = [conFoco](QWidget *parte, bool queda) {
        return parte && !queda && parte->isVisible() && parte->isAncestorOf(conFoco);
    };
    // Only the menu and the confirmation are checked. The rename field closes in guardarTitulo,
    // after it has already lost the focus.
    const bool pasarElFoco = cierraConElFoco(cajaDelMenu_, menu_) || cierraConElFoco(cajaDeBorrar_, confirmando_);
    const QString &t = conversacion_.titulo();
    titulo_->setTexto(t);
    // The open conversation gets the stronger colour and weight 700; the others get weight 500.
    titulo_->setEstilo(Letra::manrope(13.5, {.color = actual_ ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::textoCuerpo),
                                             .peso = actual_ ? 700 : 500}));
    abrir_->setEtiqueta(t);
    opciones_->setEtiqueta(QStringLiteral("Opciones de «") + t + QStringLiteral("»"));
    chincheta_->setVisible(conversacion_.fijada());
    punto_->poner(conversacion_.enCurso(), conversacion_.sinLeer());
    // Each late part is built on the first call that needs it, so a row that is never opened holds
    // only its line.
    if (menu_ && !cajaDelMenu_)
        hacerMenu();
    if (renombrando_ && !cajaDeRenombrar_)
        hacerRenombrar();
    if (confirmando_ && !cajaDeBorrar_)
        hacerBorrar();
    // The texts of built parts are refreshed on every call, hidden or not, so they match the
    // newest conversation when they next show.
    if (cajaDelMenu_)
        textoDeFijar_->setTexto(conversacion_.fijada() ? QStringLiteral("Desfijar") : QStringLiteral("Fijar"));
    if (cajaDeBorrar_)
        pregunta_->setTexto(QStringLiteral("¿Eliminar «") + t + QStringLiteral("»?"));
    // The field takes the line's place: the title is not shown twice.
    const std::pair<QWidget *, bool> partes[] = {
        {cajaDelMenu_, menu_}, {linea_, !renombrando_}, {cajaDeRenombrar_, renombrando_}, {cajaDeBorrar_, confirmando_}};
    // What opens shows before what closes hides: a menu or confirmation that closes
    // with the focus in it hands it to the confirmation (on "Cancelar", which deletes
    // nothing) or the rename field that opens in its place, else back to "Opciones".
    // Hidden with it, it would hand it to the next row.
    for (const auto &[parte, ver] : partes)
        if (parte && ver)
            parte->setVisible(true);
    // Example: Eliminar is pressed in the menu. menu_ is false and confirmando_ is true with the
    // focus in the menu, so Cancelar, already shown, gets the focus before the menu hides. With
    // Renombrar the field gets it; with Escape in the menu, Opciones gets it.
    if (pasarElFoco)
        (confirmando_ ? cancelar_ : renombrando_ ? static_cast<QWidget *>(campo_) : opciones_)
            ->setFocus(Qt::OtherFocusReason);
    for (const auto &[parte, ver] : partes)
        if (parte && !ver)
            parte->setVisible(false);
    // This repaints the tint behind the line when actual_ changes.
    update();
}

void FilaDeConversacion::paintEvent(QPaintEvent *)
{
    // Only the conversation open on the chat screen gets a background.
    if (!actual_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Colores::de().tinte);
    // The tint covers linea_'s geometry only, not the menu or the confirmation below it.
    p.drawRoundedRect(QRectF(linea_->geometry()), 8, 8);
}

void FilaDeConversacion::keyPressEvent(QKeyEvent *evento)
{
    // Escape closes the menu, or cancels the confirmation, open under the line.
    if (evento->key() == Qt::Key_Escape && (menu_ || confirmando_)) {
        // Both flags drop together. A rename under way is not touched here.
        menu_ = false;
        confirmando_ = false;
        mostrar();
        evento->accept();
        return;
    }
    // Any other key, and Escape with nothing open, goes on to QWidget, so a parent can act on it.
    QWidget::keyPressEvent(evento);
}

bool FilaDeConversacion::eventFilter(QObject *objeto, QEvent *evento)
{
    // The renombrando_ test keeps a FocusOut after the rename has ended from saving again.
    // guardarTitulo clears the flag before its first await.
    if (objeto == campo_ && evento->type() == QEvent::FocusOut && renombrando_)
        Errores::avisar(guardarTitulo());
    // The event is never consumed here, so the field still handles its own focus change.
    return QWidget::eventFilter(objeto, evento);
}

void FilaDeConversacion::renombrar()
{
    menu_ = false;
    renombrando_ = true;
    mostrar();
    // Once the field is shown.
    QTimer::singleShot(0, campo_, [c = campo_] {
        c->setFocus(Qt::OtherFocusReason);
        c->selectAll();
    });
}

QCoro::Task<> FilaDeConversacion::fijar()
{
    // The menu closes at once, before the service answers.
    menu_ = false;
    mostrar();
    // vigia is taken before the await and tested after it. Nothing on the row is touched when it
    // tests false.
    const Vigia<FilaDeConversacion> vigia(this);
    // This asks for the opposite of the pin state the row holds now.
    auto cambio = chat_.cambiar(conversacion_.idConversacion(), {.fijada = !conversacion_.fijada()});
    co_await std::move(cambio);
    // Whatever the answer: the list shows the service's state.
    if (vigia)
        emit refrescar();
}

QCoro::Task<> FilaDeConversacion::guardarTitulo()
{
    // tituloAGuardar turns the raw text into the title to store. An empty result means there is
    // nothing to save.
    const QString titulo = historial::tituloAGuardar(campo_->text());
    // The flag is cleared first, so the FocusOut caused by hiding the field does not start a
    // second save.
    renombrando_ = false;
    mostrar();
    // An empty or unchanged title puts the stored title back and calls no service. For example, a
    // title edited back to the same text returns here without a request.
    if (titulo.isEmpty() || titulo == conversacion_.titulo()) {
        campo_->setText(conversacion_.titulo());
        co_return;
    }
    const Vigia<FilaDeConversacion> vigia(this);
    auto cambio = chat_.cambiar(conversacion_.idConversacion(), {.titulo = titulo});
    const bool hecho = co_await std::move(cambio);
    if (!vigia)
        co_return;
    // On failure the field shows the old title again. Either way, refrescar reloads the list.
    campo_->setText(hecho ? titulo : conversacion_.titulo());
    emit refrescar();
}

QCoro::Task<> FilaDeConversacion::borrar()
{
    confirmando_ = false;
    mostrar();
    // The id is taken before the await, and the signal after it carries that copy.
    const qint64 id = conversacion_.idConversacion();
    const Vigia<FilaDeConversacion> vigia(this);
    auto peticion = chat_.borrar(id);
    const bool hecho = co_await std::move(peticion);
    if (!vigia)
        co_return;
    // Success emits borrada with the id. Failure only asks for a reload, so the list goes by the
    // service's state.
    if (hecho)
        emit borrada(id);
    else
        emit refrescar();
}
