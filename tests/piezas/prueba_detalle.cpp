#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/textos_de_detalle.h"

#include <QAccessible>
#include <QLayout>
#include <QScrollArea>
#include <QTest>

namespace {

QString vozDe(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

QStringList textos(QWidget *w)
{
    QStringList r;
    for (auto *t : w->findChildren<TextoAcotado *>())
        if (!t->isHidden())
            r.append(t->texto());
    return r;
}

PantallaDeDetalle *detalle(const QString &titulo, std::optional<qreal> ancho = 1180)
{
    return new PantallaDeDetalle(true, ancho, titulo, false, {new Explica(QStringLiteral("Texto."))},
                                 QStringLiteral("Normativa"));
}

} // namespace

// The frame of the detail pages and the cards they are made of.
class PruebaDetalle : public QObject
{
    Q_OBJECT

private slots:
    void volverALaNorma()
    {
        Navegador n(new QWidget);
        n.resize(1280, 832);
        n.show();
        PantallaDeDetalle *articulo = detalle(QStringLiteral("Artículo 12"));
        auto abierta = piezas::abrir(n.cima(), articulo, QStringLiteral("la norma"));
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        QCOMPARE(articulo->cabecera()->etiqueta(), QStringLiteral("la norma"));
        QCOMPARE(vozDe(articulo->cabecera()->volver()), QStringLiteral("Volver a la norma"));
        QVERIFY(textos(articulo->cabecera()).contains(QStringLiteral("la norma")));
        QTest::mouseClick(articulo->cabecera()->volver(), Qt::LeftButton);
        QCOMPARE(n.count(), 1);
        QVERIFY(abierta.isReady());

        // Without an origin label, `volverA`; the first page of its stack stays.
        PantallaDeDetalle *sola = detalle(QStringLiteral("Norma"));
        n.replace(sola);
        QCOMPARE(vozDe(sola->cabecera()->volver()), QStringLiteral("Volver a Normativa"));
        sola->cabecera()->volver()->tocar();
        QCOMPARE(n.cima(), sola);
    }

    void tituloEnDosLineas()
    {
        QWidget ventana;
        ventana.resize(390, 700);
        PantallaDeDetalle *p = detalle(QStringLiteral("Reglamento General a la Ley Orgánica de Transporte Terrestre, "
                                                       "Tránsito y Seguridad Vial, con sus reformas y disposiciones "
                                                       "transitorias vigentes"));
        p->setParent(&ventana);
        p->resize(ventana.size());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QTRY_VERIFY(p->cabecera()->titulo()->desborda());
        QCOMPARE(p->cabecera()->titulo()->lineasMostradas().size(), 2);
        QVERIFY(p->cabecera()->titulo()->lineasMostradas().last().endsWith(QChar(0x2026)));
    }

    void margenesDelCuerpo_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<bool>("conAncho");
        QTest::addColumn<int>("margen");
        QTest::newRow("sin ancho máximo, ancha") << QSize(1280, 832) << false << 16;
        QTest::newRow("con ancho máximo, ancha") << QSize(1280, 832) << true << 26;
        QTest::newRow("con ancho máximo, teléfono") << QSize(390, 800) << true << 16;
    }
    void margenesDelCuerpo()
    {
        QFETCH(QSize, ventana);
        QFETCH(bool, conAncho);
        QFETCH(int, margen);
        QWidget marco;
        marco.resize(ventana);
        auto *p = detalle(QStringLiteral("Norma"), conAncho ? std::optional<qreal>(1180) : std::nullopt);
        p->setParent(&marco);
        marco.show();
        const QMargins m = p->cuerpo()->vista()->widget()->layout()->contentsMargins();
        QCOMPARE(m, QMargins(margen, 14, margen, 73));
    }

    void rotulo()
    {
        auto *cola = new QWidget;
        Rotulo conAmbos(QStringLiteral("Vigencia"), std::nullopt, true, QStringLiteral("dato"), cola);
        QCOMPARE(textos(&conAmbos), QStringList {"VIGENCIA"});
        QCOMPARE(cola->parentWidget(), &conAmbos);
        Rotulo conDato(QStringLiteral("Registro"), std::nullopt, false, QStringLiteral("R.O. 180"));
        QCOMPARE(textos(&conDato), (QStringList {"REGISTRO", "R.O. 180"}));
        Rotulo solo(QStringLiteral("Texto"));
        QCOMPARE(textos(&solo), QStringList {"TEXTO"});
    }

    void parrafos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("parrafos");
        QTest::newRow("blancos y línea vacía") << QStringLiteral("  Primero.  \n\n\t Segundo. \n")
                                               << QStringList {"Primero.", "Segundo."};
        QTest::newRow("vacío") << QString() << QStringList {};
        QTest::newRow("una línea") << QStringLiteral("Solo.") << QStringList {"Solo."};
    }
    void parrafos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, parrafos);
        QCOMPARE(Parrafos::partir(texto), parrafos);
        Parrafos p(texto, Letra::manrope(13));
        QCOMPARE(textos(&p), parrafos);
    }

    void avisosYBotones()
    {
        AvisoDorado sinTitulo(std::nullopt, QStringLiteral("La norma fue reformada."));
        QCOMPARE(textos(&sinTitulo), QStringList {"La norma fue reformada."});
        int toques = 0;
        AvisoDorado conBoton(QStringLiteral("Atención"), QStringLiteral("Hay otra versión."), {},
                             new BotonDeTarjeta(QStringLiteral("Ver la versión"), [&] { ++toques; }));
        QCOMPARE(textos(&conBoton), (QStringList {"Atención", "Hay otra versión.", "Ver la versión"}));
        conBoton.findChild<Pulsable *>()->tocar();
        QCOMPARE(toques, 1);
        QCOMPARE(conBoton.findChild<Pulsable *>()->minimumHeight(), 44);

        Hundida tocable(new Explica(QStringLiteral("Caso")), std::nullopt, std::nullopt, QMargins(), [&] { ++toques; });
        tocable.findChild<Pulsable *>()->tocar();
        QCOMPARE(toques, 2);
        Hundida quieta(new Explica(QStringLiteral("Caso")), std::nullopt, std::nullopt, QMargins());
        QVERIFY(!quieta.findChild<Pulsable *>());

        EnlaceCentrado sinAccion(QStringLiteral("Ver más"), {}, 13, 4);
        sinAccion.pulsable()->tocar(); // does nothing
        QCOMPARE(vozDe(sinAccion.pulsable()), QStringLiteral("Ver más"));
    }
};

QTEST_MAIN(PruebaDetalle)
#include "prueba_detalle.moc"
