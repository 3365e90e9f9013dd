#include "app_services/utilities/clientes_de_red.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// A manager that counts its requests in flight and, once set aside, deletes itself
// after the last of them.
class Cliente : public QNetworkAccessManager
{
public:
    void apartar()
    {
        apartado_ = true;
        if (enVuelo_ == 0)
            sondear();
    }

protected:
    QNetworkReply *createRequest(Operation operacion, const QNetworkRequest &peticion, QIODevice *datos) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(operacion, peticion, datos);
        ++enVuelo_;
        connect(reply, &QNetworkReply::finished, this, [this] {
            if (--enVuelo_ == 0 && apartado_)
                sondear();
        });
        return reply;
    }

private:
    // Nobody listens on port 0: the manager's thread is refused at once, and the
    // request never leaves the machine. Its answer comes only once that thread has
    // taken everything asked of it before, the abort that set the manager aside too.
    void sondear()
    {
        if (sondeado_)
            return;
        sondeado_ = true;
        QNetworkReply *sonda = get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:0/"))));
        connect(sonda, &QNetworkReply::finished, this, &QObject::deleteLater);
    }

    int enVuelo_ = 0;
    bool apartado_ = false;
    bool sondeado_ = false;
};

Cliente *&vigente()
{
    static Cliente *cliente = nullptr;
    return cliente;
}

} // namespace

QNetworkAccessManager &ClientesDeRed::actual()
{
    Cliente *&cliente = vigente();
    // Never destroyed while it carries new requests: coroutines may still be resuming
    // from its replies' signals at exit.
    if (!cliente)
        cliente = new Cliente;
    return *cliente;
}

void ClientesDeRed::apartar(QNetworkAccessManager &cliente)
{
    if (&cliente == vigente())
        vigente() = nullptr;
    if (auto *propio = dynamic_cast<Cliente *>(&cliente))
        propio->apartar();
}
