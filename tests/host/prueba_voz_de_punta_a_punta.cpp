#include "app_quira/main/entrada.h"
#include "app_quira/pantallas/chat/voz/la_voz.h"
#include "app_quira/texto/texto_limpio.h"
#include "motor_de_prueba.h"
#include "tests/comun/bus_privado.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "ventana_principal.h"
#include "voz/canal_de_voz.h"
#include "voz/hilo_de_la_voz.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kTexto = QStringLiteral("Corresponde **una indemnización**.");
const QString kOtro = QStringLiteral("Otra respuesta.");

QString dice(const QString &texto)
{
    return QStringLiteral("dice \"%1\" es_EC").arg(texto_limpio::textoLimpio(texto));
}

} // namespace

// The app's reading aloud through the host as the program wires it: `quira_entrada`
// is given the host's channel, whose reader runs on its own thread over an engine
// double. What the engine hears and what the app shows are checked from both ends.
class PruebaVozDePuntaAPunta : public QObject
{
    Q_OBJECT

    QTemporaryDir carpetaDeEjecucion_; // the socket of "one Quira per user", apart from a Quira in use
    std::unique_ptr<BusPrivado> bus_;  // a desktop without any keyring
    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<VentanaPrincipal> ventana_;
    anfitrion::HiloDeLaVoz *hilo_ = nullptr;
    QObject *canal_ = nullptr;
    std::unique_ptr<QSignalSpy> terminos_;

    // The engine and its transcript belong to the reader's thread: the test reaches
    // them there only, and waits for the call to be done.
    QStringList acta_;
    MotorDePrueba *motor_ = nullptr;

    void enElHilo(const std::function<void()> &f)
    {
        QVERIFY(QMetaObject::invokeMethod(hilo_->voz(), f, Qt::BlockingQueuedConnection));
    }
    QStringList acta()
    {
        QStringList copia;
        enElHilo([&] { copia = std::exchange(acta_, {}); });
        return copia;
    }
    void motor(anfitrion::Motor::Estado estado)
    {
        enElHilo([&] { motor_->cambiar(estado); });
    }
    // What the host has already posted to the app is delivered: the reader's thread
    // posted it before its call returned, and the channel delivers it a turn later.
    static void entregar()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // The ids of the "termino" calls the host made to the app.
    QStringList terminos()
    {
        QStringList ids;
        for (const QList<QVariant> &llamada : std::as_const(*terminos_)) {
            if (llamada.at(0).toString() == QLatin1String("termino"))
                ids << llamada.at(1).toString();
        }
        terminos_->clear();
        return ids;
    }

    static const std::optional<QString> &leyendo() { return en_voz_alta::LaVoz::leyendo().valor(); }

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", carpetaDeEjecucion_.path().toUtf8());
        bus_ = std::make_unique<BusPrivado>(BusPrivado::Servicios::ninguno);
        QVERIFY(bus_->listo());
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->direccion().toUtf8());
        entorno_ = std::make_unique<Entorno>();

        // As the program does: the window, then the reader and the channel, then the app.
        ventana_ = std::make_unique<VentanaPrincipal>();
        hilo_ = new anfitrion::HiloDeLaVoz(
            [this] {
                auto m = std::make_unique<MotorDePrueba>(acta_, QList<QLocale> {QLocale(QStringLiteral("es_EC"))});
                motor_ = m.get();
                return m;
            },
            ventana_.get());
        canal_ = new anfitrion::CanalDeVoz(hilo_->voz(), ventana_.get());
        terminos_ = std::make_unique<QSignalSpy>(canal_, SIGNAL(llamado(QString, QVariant)));
        const QStringList argumentos {QStringLiteral("quira")};
        QCOMPARE(quira_entrada(ventana_.get(), &argumentos, canal_), kQuiraSigue);
        QVERIFY(ventana_->centralWidget());
    }

    void cleanupTestCase()
    {
        terminos_.reset();
        ventana_.reset();
        entorno_.reset();
        bus_.reset();
    }

    // Nothing is created for speech until the app reads something.
    void sinLecturaNoHayMotor()
    {
        bool hay = true;
        enElHilo([&] { hay = motor_; });
        QVERIFY(!hay);
    }

    void laLecturaLlegaAlMotorYTerminaConEl()
    {
        esperar(en_voz_alta::LaVoz::leer(kTexto));
        QCOMPARE(leyendo(), kTexto);
        QCOMPARE(acta(), QStringList({"para", dice(kTexto)}));

        motor(anfitrion::Motor::Estado::Hablando);
        entregar();
        QCOMPARE(leyendo(), kTexto);
        motor(anfitrion::Motor::Estado::Listo);
        QTRY_COMPARE(leyendo(), std::nullopt);
        QCOMPARE(terminos(), QStringList({"v1"}));
    }

    // The first reading's end and the engine's late Ready of its stop come after the
    // second began: neither ends the second.
    void unaSegundaLecturaSobreviveALaPrimera()
    {
        esperar(en_voz_alta::LaVoz::leer(kTexto));
        motor(anfitrion::Motor::Estado::Hablando);
        esperar(en_voz_alta::LaVoz::leer(kOtro));
        QCOMPARE(acta(), QStringList({"para", dice(kTexto), "para", dice(kOtro)}));
        QTRY_COMPARE(terminos_->size(), 1);
        QCOMPARE(terminos(), QStringList({"v2"}));
        QCOMPARE(leyendo(), kOtro);

        motor(anfitrion::Motor::Estado::Listo); // late: the stopped first one
        entregar();
        QCOMPARE(terminos(), QStringList());
        QCOMPARE(leyendo(), kOtro);

        motor(anfitrion::Motor::Estado::Hablando);
        motor(anfitrion::Motor::Estado::Listo);
        QTRY_COMPARE(leyendo(), std::nullopt);
        QCOMPARE(terminos(), QStringList({"v3"}));
    }

    void callarDetieneElMotor()
    {
        esperar(en_voz_alta::LaVoz::leer(kOtro));
        motor(anfitrion::Motor::Estado::Hablando);
        esperar(en_voz_alta::LaVoz::callar());
        QCOMPARE(leyendo(), std::nullopt);
        QCOMPARE(acta(), QStringList({"para", dice(kOtro), "para"}));
        QTRY_COMPARE(terminos_->size(), 1);
        QCOMPARE(terminos(), QStringList({"v4"}));

        // The stop's own Ready ends nothing more; a new reading is heard again.
        motor(anfitrion::Motor::Estado::Listo);
        esperar(en_voz_alta::LaVoz::leer(kTexto));
        entregar();
        QCOMPARE(terminos(), QStringList());
        QCOMPARE(leyendo(), kTexto);
        QCOMPARE(acta(), QStringList({"para", dice(kTexto)}));
    }
};

QTEST_MAIN(PruebaVozDePuntaAPunta)
#include "prueba_voz_de_punta_a_punta.moc"
