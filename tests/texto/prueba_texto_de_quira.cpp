#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "app_quira/tema/tema.h"
#include "respuesta_de_muestra.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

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
    QWidget *caja = new QWidget;
    QLineEdit *campo = new QLineEdit;
    TextoDeQuira *texto = new TextoDeQuira;
    VentanaDePrueba ventana{apilados(caja, campo, texto), {420, 1200}};
    QWidget &marco = ventana.marco;
};

QStringList textos(const TextoDeQuira &t)
{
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
        const QList<BloqueDeTexto *> antes = v.texto->bloques();
        QCOMPARE(antes.size(), 3); // the text before the quote, the quote, the table
        v.texto->poner({.texto = texto.left(enLaTabla + 20), .incompleta = true, .cursor = true});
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
    // Written piece by piece, the column always holds every block in order with the
    // gap of its kind below it, as a view built from scratch does.
    void laColumnaMientrasCrece()
    {
        QFETCH(QString, texto);
        QFETCH(int, paso);
        Ventana v;
        for (qsizetype n = 0; n <= texto.size() + paso; n += paso) {
            const TextoDeQuira::Entrada e{.texto = texto.left(n), .incompleta = true, .cursor = true};
            v.texto->poner(e);
            TextoDeQuira nueva;
            nueva.poner(e);
            QCOMPARE(textos(*v.texto), textos(nueva));
            const auto columna = [](const TextoDeQuira &t) {
                QList<int> huecos;
                for (int i = 0; i < t.layout()->count(); ++i)
                    if (QSpacerItem *s = t.layout()->itemAt(i)->spacerItem())
                        huecos.append(s->sizeHint().height());
                    else
                        huecos.append(t.bloques().indexOf(t.layout()->itemAt(i)->widget()) == i / 2 ? -1 : -2);
                return huecos;
            };
            QCOMPARE(columna(*v.texto), columna(nueva));
        }
    }

    // An answer of 20,000 short paragraphs: a few views, read and built a slice a turn
    // of the loop; once built, every paragraph is in them, for screen readers and to
    // copy. Built again (the answer finished, its start written again), the views of the
    // last build stay shown until their turn comes.
    void respuestaLarga()
    {
        constexpr int kParrafos = 20000;
        QString texto;
        QStringList parrafos;
        for (int i = 0; i < kParrafos; ++i) {
            parrafos.append(QStringLiteral("Punto %1: plazo corrido.").arg(i));
            texto += parrafos.last() + QStringLiteral("\n\n");
        }
        TextoDeQuira t;
        t.resize(600, 400);
        constexpr int kEspera = 120000; // a build under the sanitizers, not a measure
        t.poner({.texto = texto, .incompleta = true});
        QVERIFY(t.pendiente());
        QTRY_VERIFY_WITH_TIMEOUT(!t.pendiente(), kEspera);
        const QList<BloqueDeTexto *> vistas = t.bloques();
        QVERIFY2(vistas.size() <= texto.size() / 3000, qPrintable(QString::number(vistas.size())));
        QVERIFY(t.findChildren<QWidget *>().size() <= 10 * vistas.size());

        parrafos.first() = QStringLiteral("Punto X: plazo corrido.");
        t.poner({.texto = parrafos.first() + texto.mid(texto.indexOf(u'\n'))});
        QVERIFY(t.pendiente());
        QCOMPARE(t.bloques(), vistas);
        QTRY_VERIFY_WITH_TIMEOUT(!t.pendiente(), kEspera);
        QCOMPARE(t.bloques().size(), vistas.size());
        QString leido, copiado;
        for (BloqueDeTexto *b : t.bloques()) {
            QAccessibleTextInterface *a = QAccessible::queryAccessibleInterface(b)->textInterface();
            leido += a->text(0, a->characterCount()).replace(QChar::ParagraphSeparator, u'\n') + u'\n';
            b->selectAll();
            b->copy();
            copiado += QApplication::clipboard()->text() + u'\n';
        }
        const QString todo = parrafos.join(u'\n') + u'\n';
        QCOMPARE(leido, todo);
        QCOMPARE(copiado, todo);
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
        QCoreApplication::processEvents();
        marco.resize(ancho, marco.sizeHint().height());
        QCoreApplication::processEvents();
        QVERIFY(marco.grab().save(carpeta + QStringLiteral("/respuesta-%1-%2.png").arg(oscuro ? "oscuro" : "claro").arg(ancho)));
        texto->poner({.texto = respuestaDeMuestra().left(700), .incompleta = true, .cursor = true});
        QCoreApplication::processEvents();
        QVERIFY(marco.grab().save(carpeta + QStringLiteral("/escribiendo-%1.png").arg(oscuro ? "oscuro" : "claro")));
        Tema::actual().forzar(std::nullopt);
    }
};

QTEST_MAIN(PruebaTextoDeQuira)
#include "prueba_texto_de_quira.moc"
