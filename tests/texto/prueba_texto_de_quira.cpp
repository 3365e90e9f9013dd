#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "app_quira/tema/tema.h"
#include "app_services/utilities/plazos.h"
#include "respuesta_de_muestra.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using lo_leido::Destino;

namespace {

// A field above the answer, so that Tab comes from it, in a shown, active window.
struct Ventana
{
    static QWidget *apilados(QWidget *caja, QWidget *arriba, QWidget *abajo)
    {
        auto *capa = new QVBoxLayout(caja);
        capa->addWidget(arriba);
        capa->addWidget(abajo);
        return caja;
    }
    // A new answer in place of the one shown.
    TextoDeQuira *deNuevo()
    {
        auto *otro = new TextoDeQuira;
        delete caja->layout()->replaceWidget(texto, otro);
        delete std::exchange(texto, otro);
        otro->show();
        return otro;
    }
    QWidget *caja = new QWidget;
    QLineEdit *campo = new QLineEdit;
    TextoDeQuira *texto = new TextoDeQuira;
    VentanaDePrueba ventana{apilados(caja, campo, texto), {420, 1200}};
    QWidget &marco = ventana.marco;
};

// The window laid out again, its views near the view built and those let go deleted.
void asentar()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An answer's text in a scrolling view 600 by 400, shown.
struct EnUnArea
{
    EnUnArea()
    {
        area.setWidgetResizable(true);
        area.setWidget(t);
        area.resize(600, 400);
        area.show();
    }
    // Scrolled to the start, then a screen further at each call, the views near it
    // built; false once the end was in view already.
    bool seguir()
    {
        QScrollBar *barra = area.verticalScrollBar();
        if (y >= 0 && barra->value() == barra->maximum())
            return false;
        y = y < 0 ? 0 : y + area.viewport()->height();
        barra->setValue(y);
        asentar();
        return true;
    }
    TextoDeQuira *t = new TextoDeQuira;
    QScrollArea area;
    int y = -1;
};

// A block of a few paragraphs in a window 390 wide, not placed yet.
BloqueDeTexto *bloqueEn(QWidget &ventana)
{
    ventana.resize(390, 600);
    auto *bloque = new BloqueDeTexto(BloqueDeTexto::Ancho::delBloque, &ventana);
    QTextCursor(bloque->document()).insertText(respuestaDeMuestra().left(600));
    bloque->cambiado();
    return bloque;
}

// The views of `t` once every one it builds now is built: on a busy machine those away
// from the view come a few turns of the loop later.
QStringList textos(const TextoDeQuira &t)
{
    asentar();
    if (!QTest::qWaitFor([&t] { return !t.pendiente(); }, 60000))
        return {QStringLiteral("(vistas sin terminar)")};
    asentar();
    QStringList r;
    for (const BloqueDeTexto *b : t.bloques())
        r.append(b->toPlainText());
    return r;
}

// A point inside the first letter of `palabras` in `bloque`.
QPoint dentroDe(BloqueDeTexto *bloque, const QString &palabras)
{
    QTextCursor c(bloque->document());
    c.setPosition(int(bloque->toPlainText().indexOf(palabras)) + 1);
    const QRect r = bloque->cursorRect(c);
    return bloque->viewport()->mapTo(bloque, QPoint(r.left() - 2, r.center().y()));
}

} // namespace

class PruebaTextoDeQuira : public QObject
{
    Q_OBJECT

private slots:
    // The views far from the view come at the next turn, not once the list has rested:
    // the waits below wait for the work alone.
    void initTestCase()
    {
        plazos_ = Plazos::actuales();
        Plazos::actuales().listaEnReposo = std::chrono::milliseconds(0);
    }
    void cleanupTestCase() { Plazos::actuales() = plazos_; }

    // Each link is a control of its own over its words: Tab goes from one to the next,
    // Enter opens the one reached, and screen readers meet a link named by its words
    // with its own bounds, not the paragraph's.
    void enlacesConElTeclado()
    {
        Ventana v;
        const QList<Destino> destinos{lo_leido::destinoDeArticulo(QStringLiteral("cc"), QStringLiteral("5"))};
        v.texto->poner({.texto = QStringLiteral("Sin enlaces.\n\nVer el Art. 5 y la 12-20-EP."), .destinos = destinos});
        QSignalSpy abiertos(v.texto, &TextoDeQuira::abrir);
        QVERIFY(QTest::qWaitForWindowActive(&v.marco));
        QCoreApplication::processEvents(); // new blocks show on the next turn of the loop
        v.campo->setFocus();
        // Both paragraphs in one view, its links those of the second.
        QCOMPARE(v.texto->bloques().size(), 1);
        BloqueDeTexto *bloque = v.texto->bloques().first();
        QCOMPARE(bloque->enlaces().size(), 2);

        const QStringList nombres{QStringLiteral("5"), QStringLiteral("12-20-EP")};
        const QStringList claves{QStringLiteral("art:cc:5"), QStringLiteral("causa:0012-20-EP")};
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *enfocado = QApplication::focusWidget();
            QCOMPARE(enfocado, bloque->enlaces().value(i));
            QAccessibleInterface *enlace = QAccessible::queryAccessibleInterface(enfocado);
            QCOMPARE(enlace->role(), QAccessible::Link);
            QCOMPARE(enlace->text(QAccessible::Name), nombres.at(i));
            // Over its own words: as wide as they are, one line high.
            const QRect palabras(bloque->mapToGlobal(enfocado->geometry().topLeft()), enfocado->size());
            QCOMPARE(enlace->rect(), palabras);
            QVERIFY(palabras.width() < bloque->width() / 3);
            QVERIFY(palabras.height() < 2 * QFontMetrics(bloque->font()).height() + 20);
            QVERIFY(enfocado->geometry().contains(dentroDe(bloque, nombres.at(i))));
            QTest::keyClick(enfocado, i == 0 ? Qt::Key_Return : Qt::Key_Enter);
            QCOMPARE(abiertos.size(), i + 1);
            QCOMPARE(abiertos.at(i).at(0).value<Destino>().clave, claves.at(i));
        }
    }

    // Verified mode: only the occurrence the service verified is a link, counted as
    // shown (never inside a code mark), across blocks and table cells.
    void citasComprobadas()
    {
        Ventana v;
        const QString texto = QStringLiteral("Ver `Art. 5`.\n\n- El Art. 5 dice\n- y el Art. 5 también\n\n"
                                             "| Norma | Resultado |\n|---|---|\n| Art. 5 | Con lugar |");
        const QString cita = QStringLiteral("Art. 5");
        const qsizetype segunda = texto.indexOf(cita, texto.indexOf(cita, texto.indexOf(u"El")) + 1);
        const EnlaceComprobado enlace({cita, QStringLiteral("articulo"), QStringLiteral("cc"), QStringLiteral("5"),
                                       std::nullopt, std::nullopt, {{segunda, segunda + cita.size()}}});
        // A pattern target that verified mode never uses.
        const QList<Destino> destinos{lo_leido::destinoDeArticulo(QStringLiteral("cp"), QStringLiteral("5"))};
        v.texto->poner({.texto = texto, .enlaces = QList<EnlaceComprobado>{enlace}, .destinos = destinos});
        QSignalSpy abiertos(v.texto, &TextoDeQuira::abrir);
        QStringList conEnlace;
        for (BloqueDeTexto *b : v.texto->bloques())
            if (!b->enlaces().isEmpty())
                conEnlace.append(b->toPlainText());
        QCOMPARE(conEnlace, QStringList{QStringLiteral("Ver Art. 5.\n•\tEl Art. 5 dice\n•\ty el Art. 5 también")});
        BloqueDeTexto *lista = v.texto->bloques().first();
        QVERIFY(QTest::qWaitForWindowActive(&v.marco));
        QCoreApplication::processEvents();
        QCOMPARE(lista->enlaces().size(), 1);
        Pulsable *control = lista->enlaces().first();
        QCOMPARE(control->etiqueta(), cita);
        // Over the second item's words, not the first's.
        QVERIFY(control->geometry().contains(dentroDe(lista, QStringLiteral("Art. 5 también"))));
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(abiertos.size(), 1);
        QCOMPARE(abiertos.at(0).at(0).value<Destino>().clave, QStringLiteral("art:cc:5"));
    }

    void mientrasSeEscribe()
    {
        Ventana v;
        const QList<Destino> destinos{lo_leido::destinoDeArticulo(QStringLiteral("cc"), QStringLiteral("5"))};
        v.texto->poner({.texto = QStringLiteral("Es **importante el Art. 5"), .incompleta = true,
                        .destinos = destinos, .cursor = true});
        QCOMPARE(textos(*v.texto), QStringList{QStringLiteral("Es importante el Art. 5\uFFFC")});
        QVERIFY(v.texto->bloques().first()->enlaces().isEmpty()); // no link yet

        v.texto->poner({.texto = QStringLiteral("Es **importante el Art. 5"), .destinos = destinos});
        QCOMPARE(textos(*v.texto), QStringList{QStringLiteral("Es **importante el Art. 5")});
        QCOMPARE(v.texto->bloques().first()->enlaces().size(), 1);
    }

    void soloElCursor()
    {
        Ventana v;
        v.texto->poner({.texto = QStringLiteral("  \n"), .incompleta = true, .cursor = true});
        QCOMPARE(textos(*v.texto), QStringList{QStringLiteral("\uFFFC")});
        v.texto->poner({.texto = QString()});
        QVERIFY(v.texto->bloques().isEmpty());
    }

    // A table last shows no cursor.
    void sinCursorTrasUnaTabla()
    {
        Ventana v;
        v.texto->poner({.texto = QStringLiteral("a\n\n| x |\n|---|\n| 1 |"), .incompleta = true, .cursor = true});
        const QStringList t = textos(*v.texto);
        QCOMPARE(t.size(), 2);
        QVERIFY(!t.join(QString()).contains(QChar::ObjectReplacementCharacter));
    }

    // While the answer grows, the views above the one being written are kept.
    void losBloquesEscritosSeConservan()
    {
        Ventana v;
        const QString texto = respuestaDeMuestra();
        const qsizetype enLaTabla = texto.indexOf(u"| 1234");
        v.texto->poner({.texto = texto.left(enLaTabla), .incompleta = true, .cursor = true});
        asentar();
        const QList<BloqueDeTexto *> antes = v.texto->bloques();
        QCOMPARE(antes.size(), 3); // the text before the quote, the quote, the table
        v.texto->poner({.texto = texto.left(enLaTabla + 20), .incompleta = true, .cursor = true});
        asentar();
        const QList<BloqueDeTexto *> despues = v.texto->bloques();
        for (qsizetype i = 0; i + 1 < antes.size(); ++i)
            QCOMPARE(despues.at(i), antes.at(i));
    }

    void laColumnaMientrasCrece_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("paso");
        QTest::newRow("muestra") << respuestaDeMuestra() << 7;
        // Longer than one view holds: the views fill and close one after another.
        QString larga = respuestaDeMuestra();
        for (int i = 0; i < 80; ++i)
            larga += QStringLiteral("\n\nPárrafo %1, que sigue al anterior según el Art. %2.").arg(i).arg(i + 1);
        QTest::newRow("larga") << larga << 211;
    }
    // Written piece by piece, the answer always shows every block in order, each view
    // below the gap of the block above it, as an answer built from scratch does.
    void laColumnaMientrasCrece()
    {
        QFETCH(QString, texto);
        QFETCH(int, paso);
        Ventana v, nueva;
        // Tall enough that every view is near the view.
        v.marco.resize(420, 8000);
        nueva.marco.resize(420, 8000);
        const auto columna = [](const TextoDeQuira &t) {
            QStringList r = textos(t);
            const QList<BloqueDeTexto *> vistas = t.bloques();
            for (qsizetype i = 0; i < r.size(); ++i)
                r[i].prepend(QString::number(vistas.at(i)->parentWidget()->layout()->contentsMargins().top()) + u'|');
            return r;
        };
        for (qsizetype n = 0; n <= texto.size() + paso; n += paso) {
            const TextoDeQuira::Entrada e{.texto = texto.left(n), .incompleta = true, .cursor = true};
            v.texto->poner(e);
            nueva.deNuevo()->poner(e);
            QCOMPARE(columna(*v.texto), columna(*nueva.texto));
        }
    }

    // An answer of 20,000 short paragraphs is read a slice a turn of the loop, and only
    // the views near the view are built: a few, however long the answer. Scrolled from
    // its start to its end, every paragraph shows in order, for screen readers and to
    // copy; its start written again, its views show the new text.
    void respuestaLarga()
    {
        constexpr int kParrafos = 20000;
        QString texto;
        QStringList parrafos;
        for (int i = 0; i < kParrafos; ++i) {
            parrafos.append(QStringLiteral("Punto %1: plazo corrido.").arg(i));
            texto += parrafos.last() + QStringLiteral("\n\n");
        }
        EnUnArea v;
        TextoDeQuira *t = v.t;
        constexpr int kEspera = 120000; // a build under the sanitizers, not a measure
        t->poner({.texto = texto, .incompleta = true});
        QVERIFY(t->pendiente());
        QTRY_VERIFY_WITH_TIMEOUT(!t->pendiente(), kEspera);
        const auto pocas = [&] {
            const qsizetype vistas = t->bloques().size(), widgets = t->findChildren<QWidget *>().size();
            return vistas >= 1 && vistas <= 6 && widgets <= 10 * 8
                       ? QString()
                       : QStringLiteral("%1 vistas, %2 widgets").arg(vistas).arg(widgets);
        };
        QCOMPARE(pocas(), QString());

        // Each view's text as screen readers and a copy meet it, by the paragraph it starts with.
        QMap<int, QString> leido, copiado;
        while (v.seguir()) {
            for (BloqueDeTexto *b : t->bloques()) {
                QAccessibleTextInterface *a = QAccessible::queryAccessibleInterface(b)->textInterface();
                const QString suyo = a->text(0, a->characterCount()).replace(QChar::ParagraphSeparator, u'\n');
                const int primero = parrafos.indexOf(suyo.section(u'\n', 0, 0));
                QVERIFY2(primero >= 0, qPrintable(suyo.left(80)));
                leido.insert(primero, suyo + u'\n');
                b->selectAll();
                b->copy();
                copiado.insert(primero, QApplication::clipboard()->text() + u'\n');
            }
            QCOMPARE(pocas(), QString());
        }
        const QString todo = parrafos.join(u'\n') + u'\n';
        QCOMPARE(leido.values().join(QString()), todo);
        QCOMPARE(copiado.values().join(QString()), todo);

        v.area.verticalScrollBar()->setValue(0);
        t->poner({.texto = QStringLiteral("Punto X: plazo corrido.") + texto.mid(texto.indexOf(u'\n'))});
        QTRY_VERIFY_WITH_TIMEOUT(!t->pendiente(), kEspera);
        QVERIFY(textos(*t).value(0).startsWith(QStringLiteral("Punto X: plazo corrido.\nPunto 1:")));
        QCOMPARE(pocas(), QString());
    }

    void unParrafoLargo_data()
    {
        QTest::addColumn<bool>("comprobada");
        QTest::newRow("citas por patrón") << false;
        QTest::newRow("citas comprobadas") << true;
    }
    // One paragraph of 100,000 characters, with no blank line, shows as views of a few
    // thousand characters, each right below the one before, as the lines of one
    // paragraph. Scrolled from its start to its end, screen readers and a copy meet its
    // whole text in order, and its citations are links: each one by pattern, or the
    // one the service verified, counted across the views.
    void unParrafoLargo()
    {
        QFETCH(bool, comprobada);
        QString texto;
        int frases = 0;
        for (; texto.size() < 100000; ++frases)
            texto += QStringLiteral("Plazo %1 de **tres** días según el Art. 5 del Código. ").arg(frases);
        texto.chop(1);
        const QString cita = QStringLiteral("Art. 5");
        const qsizetype ultima = texto.lastIndexOf(cita);
        const QList<EnlaceComprobado> enlaces{EnlaceComprobado({cita, QStringLiteral("articulo"), QStringLiteral("cc"),
                                                                QStringLiteral("5"), std::nullopt, std::nullopt,
                                                                {{ultima, ultima + cita.size()}}})};
        EnUnArea v;
        TextoDeQuira *t = v.t;
        t->poner({.texto = texto,
                  .enlaces = comprobada ? std::optional(enlaces) : std::nullopt,
                  .destinos = {lo_leido::destinoDeArticulo(QStringLiteral("cc"), QStringLiteral("5"))}});
        QTRY_VERIFY_WITH_TIMEOUT(!t->pendiente(), 120000); // a build under the sanitizers, not a measure

        // Each view by where it stands: its text as read and copied, its links, its height.
        struct Vista
        {
            QString leido, copiado;
            int enlaces = 0, alto = 0;
        };
        QMap<int, Vista> vistas;
        while (v.seguir()) {
            for (BloqueDeTexto *b : t->bloques()) {
                QAccessibleTextInterface *a = QAccessible::queryAccessibleInterface(b)->textInterface();
                b->selectAll();
                b->copy();
                QVERIFY2(b->toPlainText().size() < 10000, qPrintable(QString::number(b->toPlainText().size())));
                vistas.insert(b->mapTo(t, QPoint()).y(), {a->text(0, a->characterCount()),
                                                          QApplication::clipboard()->text(),
                                                          int(b->enlaces().size()), b->height()});
            }
        }
        QString leido, copiado;
        int enlacesVistos = 0, abajo = 0;
        for (auto [y, v] : vistas.asKeyValueRange()) {
            QCOMPARE(y, abajo);
            abajo = y + v.alto;
            leido += v.leido;
            copiado += v.copiado;
            enlacesVistos += v.enlaces;
        }
        QCOMPARE(abajo, t->height());
        const QString mostrado = QString(texto).remove(QStringLiteral("**"));
        QCOMPARE(leido, mostrado);
        QCOMPARE(copiado, mostrado);
        QCOMPARE(enlacesVistos, comprobada ? 1 : frases);
        if (comprobada)
            QCOMPARE(vistas.last().enlaces, 1);
    }

    void cadaBloqueCabe_data()
    {
        QTest::addColumn<int>("ancho");
        for (int ancho : {390, 767, 768, 1023, 1024, 1280, 1920})
            QTest::addRow("%d", ancho) << ancho;
    }
    // In the chat's column of a scrolling page, at every window width: while the answer
    // is written, once it is whole and after a resize, every block wraps inside the
    // width it shows.
    void cadaBloqueCabe()
    {
        QFETCH(int, ancho);
        auto *texto = new TextoDeQuira;
        auto *contenido = new QWidget;
        contenido->setLayout(new Columna(texto, 720));
        QScrollArea vista;
        vista_de_pagina::preparar(&vista, contenido);
        vista.resize(ancho, 800);
        vista.show();
        const QString muestra = respuestaDeMuestra();
        const auto cortes = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            // A layout above weighs the text at other widths before it settles.
            texto->heightForWidth(texto->width() - 15);
            texto->heightForWidth(texto->width() + 120);
            return lo_cortado::en(&vista).join(u'\n');
        };
        for (qsizetype n = 0; n < muestra.size(); n += 97) {
            texto->poner({.texto = muestra.left(n), .incompleta = true, .cursor = true});
            QCOMPARE(cortes(), QString());
        }
        texto->poner({.texto = muestra});
        QCOMPARE(cortes(), QString());
        vista.resize(ancho * 3 / 4, 800);
        QCOMPARE(cortes(), QString());
        vista.resize(ancho, 800);
        QCOMPARE(cortes(), QString());
    }

    // Layouts above a block weigh it at widths no window gives (a title's unwrapped width
    // beside it), and each width measured lays the whole text out: a block is measured
    // at most at its window's width.
    void nuncaSeMideMasAnchoQueSuVentana()
    {
        QWidget ventana;
        BloqueDeTexto *bloque = bloqueEn(ventana);
        const int alAnchoDeLaVentana = bloque->heightForWidth(390);
        for (int ancho : {614, 1776, 5000})
            QCOMPARE(bloque->heightForWidth(ancho), alAnchoDeLaVentana);
    }

    // Placed at the width it was last measured at, a block keeps that layout: Qt lays
    // the whole text out again for any new width of its own.
    void colocadoAlAnchoMedidoNoSeRehace()
    {
        QWidget ventana;
        BloqueDeTexto *bloque = bloqueEn(ventana);
        ventana.show();
        QCoreApplication::sendPostedEvents();
        const int alto = bloque->heightForWidth(300);
        QSignalSpy rehecho(bloque->document()->documentLayout(), &QAbstractTextDocumentLayout::update);
        bloque->setGeometry(0, 0, 300, alto);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(rehecho.count(), 0);
        QCOMPARE(bloque->heightForWidth(bloque->width()), alto);
    }

    // Built again in another theme, in a column that lays it out at its height: the
    // column learns the height of the new views, not the guess made before they were
    // measured, and the last one ends the answer.
    void otroTemaTomaSuAlto()
    {
        Ventana v;
        v.texto->poner({.texto = respuestaDeMuestra()});
        asentar();
        const auto alFinal = [&] {
            QWidget *ultima = v.texto->bloques().last()->parentWidget();
            return ultima->mapTo(v.texto, QPoint(0, ultima->height())).y() == v.texto->height();
        };
        QTRY_VERIFY(alFinal());
        Tema::actual().forzar(true);
        QTRY_VERIFY(alFinal());
        Tema::actual().forzar(std::nullopt);
        QTRY_VERIFY(alFinal());
    }

    // Revealed whole at the end of its writing, an answer is written again in the mode
    // that links it: its rows keep the heights measured for them and stay shown, so
    // that the view neither jumps nor shows a frame with part of it blank.
    void alMostrarseEnteraNoSalta()
    {
        QString texto;
        for (int i = 0; i < 10; ++i)
            texto += respuestaDeMuestra() + QStringLiteral("\n\n");
        EnUnArea v;
        v.t->poner({.texto = texto, .incompleta = true});
        while (v.seguir()) {
        }
        QTRY_VERIFY(!v.t->pendiente());
        asentar();
        QScrollBar *barra = v.area.verticalScrollBar();
        const int alto = v.t->height(), y = barra->value();
        // The rows shown, top to bottom, in the answer's coordinates.
        const auto filas = [&] {
            QList<std::pair<int, int>> r;
            for (BloqueDeTexto *b : v.t->bloques())
                if (const QWidget *fila = b->parentWidget(); fila->isVisible())
                    r.append({fila->mapTo(v.t, QPoint()).y(), fila->mapTo(v.t, QPoint()).y() + fila->height()});
            std::sort(r.begin(), r.end());
            return r;
        };
        const int fin = filas().last().second;
        // Every line of the view that the answer reaches lies in a row shown.
        const auto vistaCubierta = [&] {
            int hasta = barra->value();
            const int abajo = std::min(hasta + v.area.viewport()->height(), fin);
            for (const auto &[desde, a] : filas())
                if (a > hasta && desde <= hasta)
                    hasta = a;
            return hasta >= abajo;
        };
        QVERIFY(vistaCubierta());

        v.t->poner({.texto = texto});
        for (int vuelta = 0; vuelta < 10; ++vuelta) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(v.t->height(), alto);
            QCOMPARE(barra->value(), y);
            QVERIFY(vistaCubierta());
            QTest::qWait(10);
        }
        QTRY_VERIFY(!v.t->pendiente());
        asentar();
        QCOMPARE(v.t->height(), alto);
        QVERIFY(vistaCubierta());
    }

    // Copy gives plain text, the pills as their words.
    void copiar()
    {
        Ventana v;
        v.texto->poner({.texto = QStringLiteral("| Causa | Resultado |\n|---|---|\n| **Art. 5** | Con lugar |")});
        BloqueDeTexto *tabla = v.texto->bloques().first();
        tabla->selectAll();
        tabla->copy();
        const QString copiado = QApplication::clipboard()->text();
        QVERIFY2(copiado.contains(u"Con lugar"), qPrintable(copiado));
        QVERIFY(copiado.contains(u"CAUSA"));
    }

    void capturas_data()
    {
        QTest::addColumn<bool>("oscuro");
        QTest::addColumn<int>("ancho");
        QTest::newRow("claro estrecha") << false << 360;
        QTest::newRow("oscuro ancha") << true << 900;
    }
    // QUIRA_CAPTURAS=folder writes what a user sees, to look at.
    void capturas()
    {
        QFETCH(bool, oscuro);
        QFETCH(int, ancho);
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS not set");
        Tema::actual().forzar(oscuro);
        QWidget marco;
        marco.setAutoFillBackground(true);
        auto *capa = new QVBoxLayout(&marco);
        capa->setContentsMargins(20, 20, 20, 20);
        auto *texto = new TextoDeQuira;
        capa->addWidget(texto);
        capa->addStretch(1);
        const QList<Destino> destinos{
            lo_leido::destinoDeArticulo(QStringLiteral("ct"), QStringLiteral("188")),
            lo_leido::destinoDeArticulo(QStringLiteral("ct"), QStringLiteral("635")),
        };
        texto->poner({.texto = respuestaDeMuestra(), .destinos = destinos});
        marco.resize(ancho, 1400);
        marco.show();
        QTRY_VERIFY(!texto->pendiente());
        asentar();
        marco.resize(ancho, marco.heightForWidth(ancho));
        asentar();
        QVERIFY(marco.grab().save(carpeta + QStringLiteral("/respuesta-%1-%2.png").arg(oscuro ? "oscuro" : "claro").arg(ancho)));
        texto->poner({.texto = respuestaDeMuestra().left(700), .incompleta = true, .cursor = true});
        QCoreApplication::processEvents();
        QVERIFY(marco.grab().save(carpeta + QStringLiteral("/escribiendo-%1.png").arg(oscuro ? "oscuro" : "claro")));
        Tema::actual().forzar(std::nullopt);
    }

private:
    Plazos plazos_;
};

QTEST_MAIN(PruebaTextoDeQuira)
#include "prueba_texto_de_quira.moc"
