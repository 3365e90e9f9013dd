#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace en_voz_alta {

// The app's end of the speech channel "quira/voz" to the host. The host hands over
// a QObject that the app reaches by name through Qt's meta-object system alone (the
// app includes no header of the host):
//     Q_INVOKABLE void llamar(quint64 id, const QString &metodo, const QVariant &argumento);
//     signal respondido(quint64 id, bool implementado, const QVariant &valor);  // the reply to one call
//     signal llamado(const QString &metodo, const QVariant &argumento);       // the host calls the app
class CanalDeVoz : public QObject
{
    Q_OBJECT

public:
    static const QString kNombre;

    // `canal` may be null: then every call fails as a method the host does not offer.
    explicit CanalDeVoz(QObject *canal, QObject *parent = nullptr);
    ~CanalDeVoz() override;

    // Calls `metodo` on the host and completes with its reply. Raises a `Falla` when the
    // host does not implement the method, and when the channel is missing or goes before
    // it replied: a reply that never comes must not leave the caller waiting for ever.
    QCoro::Task<QVariant> llamar(QString metodo, QVariant argumento = {});

signals:
    // The host called the app.
    void llamado(const QString &metodo, const QVariant &argumento);

private slots:
    void alResponder(quint64 id, bool implementado, const QVariant &valor);

private:
    struct Respuesta
    {
        bool implementado = false;
        QVariant valor;
    };
    using Promesa = QPromise<std::optional<Respuesta>>;

    void completar(quint64 id, std::optional<Respuesta> respuesta);
    void soltarTodas();

    QPointer<QObject> canal_;
    quint64 siguiente_ = 0;
    QHash<quint64, std::shared_ptr<Promesa>> pendientes_;
};

} // namespace en_voz_alta
