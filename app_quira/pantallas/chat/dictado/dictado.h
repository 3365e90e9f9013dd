#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Reconocedor;

namespace dictado {
// The locale to dictate in: "es_EC", else the first Spanish one, else the first one,
// else "" (the recognizer's own).
QString elegirIdioma(const QStringList &idiomas);
// The composer's text for a result: the text before the dictation, a space and the
// words, either alone when the other is empty.
QString unir(const QString &base, const QString &palabras);
} // namespace dictado

// Dictation into the chat composer: it listens through the platform's recognizer and
// writes what it heard after the text the composer held when it started. `escribir`
// puts a text into the composer, `leer` gives its text. Every change of its state is
// told by `cambio`.
class Dictado : public QObject
{
    Q_OBJECT

public:
    Dictado(std::function<void(const QString &)> escribir, std::function<QString()> leer,
            QObject *parent = nullptr);
    // A running recognition is cancelled, without waiting for it.
    ~Dictado() override;

    // False only once the recognizer turned out not to be usable.
    bool puedeDictar() const { return disponible_ != false; }
    bool escuchando() const { return escuchando_; }

    QCoro::Task<> empezar();
    // Stops listening and keeps what was recognized (the final result may still come).
    QCoro::Task<> detener();
    // Ends a dictation at once, without further text: awaited before a question is sent.
    QCoro::Task<> cortar();

signals:
    void cambio();

private:
    void parado();
    void alOir(const QString &palabras);

    std::function<void(const QString &)> escribir_;
    std::function<QString()> leer_;
    QPointer<Reconocedor> reconocedor_;
    std::optional<QString> idioma_;
    std::optional<bool> disponible_;
    bool escuchando_ = false;
    bool oyendo_ = false; // results are written: from a start until it is cut off
    QString base_;
};
