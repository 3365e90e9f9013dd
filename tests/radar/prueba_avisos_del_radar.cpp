// The radar's alert settings held once for the tab, against the stand-in and without
// a widget: the read, the save and its late replies, the failures, and the silenced
// cases that a court file changes.
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Percance)

namespace {
const QString kAvisos = QStringLiteral("/api/radar/avisos");
} // namespace

class PruebaAvisosDelRadar : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<AvisosDelRadar> avisos_;

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    qsizetype guardados()
    {
        qsizetype n = 0;
        for (const Peticion &p : servicio().peticionesA(kAvisos))
            n += p.metodo == "POST";
        return n;
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        avisos_ = std::make_unique<AvisosDelRadar>(Radar());
    }
    void cleanup()
    {
        avisos_.reset();
        entorno_.reset();
    }

    void leeYCambia()
    {
        QCOMPARE(avisos_->carga(), AvisosDelRadar::Carga::esperando);
        QSignalSpy cambios(avisos_.get(), &AvisosDelRadar::cambio);
        QCOMPARE(esperar(avisos_->leer()), std::nullopt);
        QCOMPARE(avisos_->carga(), AvisosDelRadar::Carga::lista);
        QVERIFY(avisos_->avisos() && !avisos_->avisos()->telefono());
        QCOMPARE(cambios.size(), 1);

        // Shown at once, before the answer; then the server's.
        auto tarea = avisos_->cambiar(avisos_->avisos()->con({.telefono = true}));
        QVERIFY(avisos_->avisos()->telefono());
        const AvisosDelRadar::Guardado g = esperar(std::move(tarea));
        QVERIFY(g.vigente && g.respondio && !g.fallo);
        QVERIFY(avisos_->avisos()->telefono());
        QVERIFY(cambios.size() >= 3);
    }

    // The answer to an older change, and a read asked for before a change, arrive
    // late: the newest change stays.
    void lasRespuestasTardias()
    {
        esperar(avisos_->leer());
        servicio().programar(kAvisos, Percance::retraso(300));
        auto primera = avisos_->cambiar(avisos_->avisos()->con({.correo = false}));
        QTRY_COMPARE(guardados(), 1);
        const AvisosDelRadar::Guardado segunda = esperar(avisos_->cambiar(avisos_->avisos()->con({.correo = true})));
        QVERIFY(segunda.vigente);
        QVERIFY(!esperar(std::move(primera)).vigente);
        QVERIFY(avisos_->avisos()->correo());

        servicio().programar(kAvisos, Percance::retraso(300));
        auto lectura = avisos_->leer();
        QVERIFY(!esperar(avisos_->cambiar(avisos_->avisos()->con({.telefono = true}))).fallo);
        esperar(std::move(lectura));
        QVERIFY(avisos_->avisos()->telefono());
    }

    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("alLeer");
        QTest::addColumn<QString>("alGuardar");
        const QString abrir = AvisosDelRadar::kNoSeAbrieron;
        const QString guardar = AvisosDelRadar::kNoSeGuardaron;
        QTest::newRow("500") << Percance::conEstado(500) << abrir << guardar;
        QTest::newRow("json roto") << Percance::jsonRoto() << abrir << guardar;
        QTest::newRow("rechazo con palabras")
            << Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Hoy no.","MessageType":1}],"Data":null})")
            << "Hoy no." << "Hoy no.";
        QTest::newRow("rechazo mudo") << Percance::conCuerpo(R"({"Messages":[],"Data":null})") << abrir << guardar;
    }
    // A failed read keeps what was known; a failed save keeps what was shown. Each
    // says why, in its own words or the sentence.
    void fallos()
    {
        QFETCH(Percance, percance);
        servicio().programar(kAvisos, percance);
        QTEST(esperar(avisos_->leer()).value_or(QString()), "alLeer");
        QCOMPARE(avisos_->carga(), AvisosDelRadar::Carga::fallida);
        QVERIFY(!avisos_->avisos());

        esperar(avisos_->leer());
        QVERIFY(avisos_->avisos()->movimientos());
        servicio().programar(kAvisos, percance, 2);
        QVERIFY(esperar(avisos_->leer()));
        QCOMPARE(avisos_->carga(), AvisosDelRadar::Carga::lista);
        const AvisosDelRadar::Guardado g = esperar(avisos_->cambiar(avisos_->avisos()->con({.movimientos = false})));
        QVERIFY(g.vigente);
        QTEST(g.fallo.value_or(QString()), "alGuardar");
        QVERIFY(!avisos_->avisos()->movimientos());
    }

    // Silencing a case from the dashboard or its court file puts it among the silenced
    // cases the settings show; a change shown meanwhile stays.
    void lasSilenciadas()
    {
        esperar(avisos_->leer());
        const qsizetype antes = avisos_->avisos()->silenciadas().size();
        const QString id = esperar(Radar().tablero()).data()->causas().first().idJuicio();
        servicio().programar(QStringLiteral("/api/radar/silenciar"), Percance::retraso(200));
        auto silencio = avisos_->silenciar(id, true);
        auto cambio = avisos_->cambiar(avisos_->avisos()->con({.hora = QStringLiteral("18:00")}));
        esperar(std::move(cambio));
        esperar(std::move(silencio));
        QCOMPARE(avisos_->avisos()->silenciadas().size(), antes + 1);
        QCOMPARE(avisos_->avisos()->hora(), QStringLiteral("18:00"));

        esperar(avisos_->silenciar(id, false));
        QCOMPARE(avisos_->avisos()->silenciadas().size(), antes);
        // A refusal changes nothing.
        servicio().programar(QStringLiteral("/api/radar/reactivar"),
                             Percance::conCuerpo(R"({"Messages":[{"TextMessage":"No.","MessageType":1}],"Data":{"Silenciadas":[]}})"));
        const auto r = esperar(avisos_->silenciar(avisos_->avisos()->silenciadas().first().idJuicio(), false));
        QVERIFY(r.hasErrors());
        QCOMPARE(avisos_->avisos()->silenciadas().size(), antes);
    }
};

QTEST_MAIN(PruebaAvisosDelRadar)
#include "prueba_avisos_del_radar.moc"
