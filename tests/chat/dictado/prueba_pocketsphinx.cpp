/*
 * Tests the PocketSphinx backend: the mapping from model folder names to locales, and the
 * discovery of installed models in the default folder and in a temporary one. It also runs a full
 * dictation on a real recording. Grabacion parses a WAV file's chunks once at construction and
 * emits all its samples in 100 ms pieces when abrir is called, in place of a microphone. The last
 * test runs Dictado over ReconocedorPocketSphinx, waits up to two minutes for kTerminado, and
 * checks the decoded words appended to the composer text.
 */
#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/pantallas/chat/dictado/entrada_de_audio.h"
#include "app_quira/pantallas/chat/dictado/modelos_de_voz.h"
#include "app_quira/pantallas/chat/dictado/reconocedor_pocketsphinx.h"
#include "tests/comun/esperar.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

const QString kGrabacion =
    QStringLiteral("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav");

// A recording in place of the microphone: the samples of a 16 kHz mono WAV file, all
// delivered as soon as it is opened.
class Grabacion : public EntradaDeAudio
{
public:
    explicit Grabacion(const QString &ruta)
    {
        QFile f(ruta);
        // An unreadable file leaves muestras_ empty, so hay() reports false.
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray wav = f.readAll();
        // The chunks after the RIFF header: a four-letter name, a size, the bytes.
        for (qsizetype i = 12; i + 8 <= wav.size();) {
            const quint32 largo = qFromLittleEndian<quint32>(wav.constData() + i + 4);
            if (wav.mid(i, 4) == "data") {
                // mid stops at the end of the data when largo claims more bytes than remain.
                muestras_ = wav.mid(i + 8, largo);
                break;
            }
            // Chunks are padded to even length: a 5-byte chunk takes 8 + 5 + 1 = 14 bytes.
            i += 8 + largo + (largo & 1);
        }
    }

    bool hay() const override { return !muestras_.isEmpty(); }
    void abrir() override
    {
        // 3200 bytes is 1600 16-bit samples, 100 ms at 16 kHz; the pieces are emitted
        // synchronously inside abrir, and the last may be shorter.
        for (qsizetype i = 0; i < muestras_.size(); i += 3200) // 100 ms a piece
            emit muestras(muestras_.mid(i, 3200));
    }
    void cerrar() override {}

private:
    QByteArray muestras_;
};

// Makes an empty file; the model test shows that discovery counts such files.
void crear(const QString &ruta)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// The PocketSphinx backend: the installed models, and a recording decoded for real.
class PruebaPocketSphinx : public QObject
{
    Q_OBJECT

private slots:
    void idiomaDeLaCarpeta_data()
    {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<QString>("idioma");
        // Rows: the hyphen becomes an underscore, the region is upper-cased, and a folder with no
        // region keeps its bare language.
        QTest::newRow("con región") << "en-us" << "en_US";
        QTest::newRow("Ecuador") << "es-EC" << "es_EC";
        QTest::newRow("sin región") << "es" << "es";
    }
    void idiomaDeLaCarpeta()
    {
        QFETCH(QString, carpeta);
        QFETCH(QString, idioma);
        QCOMPARE(modelos_de_voz::idiomaDeLaCarpeta(carpeta), idioma);
    }

    void losModelosInstalados()
    {
        const QList<ModeloDeVoz> debian = modelos_de_voz::instalados();
        // The default folder must hold exactly one model, en-us, with its acoustic folder, binary
        // language model and dictionary.
        QCOMPARE(debian.size(), 1);
        QCOMPARE(debian[0].idioma, QStringLiteral("en_US"));
        QCOMPARE(debian[0].acustico, modelos_de_voz::kCarpeta + QStringLiteral("/en-us/en-us"));
        QCOMPARE(debian[0].lenguaje, modelos_de_voz::kCarpeta + QStringLiteral("/en-us/en-us.lm.bin"));
        QCOMPARE(debian[0].diccionario, modelos_de_voz::kCarpeta + QStringLiteral("/en-us/cmudict-en-us.dict"));

        // A Spanish model dropped beside it counts; a folder without a dictionary does not.
        QTemporaryDir dir;
        // es-ec has an acoustic folder with mdef, a .lm and a .dic, and is counted as es_EC. fr
        // has no dictionary and is skipped.
        for (const QString &sub : {QStringLiteral("es-ec/acustico"), QStringLiteral("fr/fr")})
            QVERIFY(QDir(dir.path()).mkpath(sub));
        crear(dir.filePath(QStringLiteral("es-ec/acustico/mdef")));
        crear(dir.filePath(QStringLiteral("es-ec/es.lm")));
        crear(dir.filePath(QStringLiteral("es-ec/es.dic")));
        crear(dir.filePath(QStringLiteral("fr/fr/mdef")));
        crear(dir.filePath(QStringLiteral("fr/fr.lm.bin")));
        const QList<ModeloDeVoz> propios = modelos_de_voz::instalados(dir.path());
        QCOMPARE(propios.size(), 1);
        QCOMPARE(propios[0].idioma, QStringLiteral("es_EC"));
        QCOMPARE(propios[0].lenguaje, dir.filePath(QStringLiteral("es-ec/es.lm")));
    }

    void sinModelosNoHayDictado()
    {
        QTemporaryDir vacia;
        ReconocedorPocketSphinx reconocedor(vacia.path(), std::make_unique<Grabacion>(kGrabacion));
        // With no models in the folder, iniciar resolves false.
        QVERIFY(!esperar(reconocedor.iniciar()));
    }

    void unaGrabacionDictada()
    {
        ReconocedorPocketSphinx reconocedor(modelos_de_voz::kCarpeta, std::make_unique<Grabacion>(kGrabacion));
        // Registered so that Dictado uses this recognizer, and unregistered at the end, before it
        // goes out of scope.
        Reconocedor::usar(&reconocedor);
        QString composer = QStringLiteral("Cita:");
        Dictado dictado([&](const QString &t) { composer = t; }, [&] { return composer; });
        QSignalSpy estados(&reconocedor, &Reconocedor::estado);

        esperar(dictado.empezar());
        QVERIFY(dictado.escuchando());
        esperar(dictado.detener());
        // Decoding goes on after detener, so this polls up to 120000 ms for the last estado to be
        // kTerminado.
        QTRY_VERIFY_WITH_TIMEOUT(!estados.isEmpty() && estados.last().first() == Reconocedor::kTerminado, 120'000);
        // "he was not an ill disposed young man", as this model hears it.
        QVERIFY2(composer.startsWith(QStringLiteral("Cita: he was not")), qPrintable(composer));
        QVERIFY2(composer.endsWith(QStringLiteral("young man")), qPrintable(composer));
        Reconocedor::usar(nullptr);
    }
};

QTEST_MAIN(PruebaPocketSphinx)
#include "prueba_pocketsphinx.moc"
