#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

// A speech recognizer for dictation: the platform's, or a test's double. Failures
// are exceptions of its operations; what it hears and how it goes come as signals.
// The platform's lies in the module QuiraDictado, which App exports this class to.
class Q_DECL_EXPORT Reconocedor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The status texts that mean it stopped listening.
    static const QString kTerminado;   // "done"
    static const QString kSinEscuchar; // "notListening"

    // Prepares recognition; false when it cannot be used here (no microphone, no model).
    virtual QCoro::Task<bool> iniciar() = 0;
    // The ids of the locales it recognizes ("es_EC", "en_US"), in its own order.
    virtual QCoro::Task<QStringList> idiomas() = 0;
    // Starts listening in the locale (empty: its own choice), with partial results and
    // no time limit: every `resultado` carries all the words recognized so far.
    virtual QCoro::Task<> escuchar(QString idioma) = 0;
    // Stops listening; the final result may still come.
    virtual QCoro::Task<> detener() = 0;
    // Stops listening without any further result.
    virtual QCoro::Task<> cancelar() = 0;

    // The platform's one recognizer, made at its first use; without the module, one
    // that is never available.
    static Reconocedor *delProceso();
    // Puts `otro` in its place (tests: a double; null: the platform's again). The
    // caller keeps it alive while it is in use.
    static void usar(Reconocedor *otro);

signals:
    void resultado(const QString &palabras);
    void error(const QString &error);
    void estado(const QString &estado);
};
