#pragma once

#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/principal.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class Navegador;
class Sesion;

// The root of the app. Its stack only ever holds the start-up splash, the welcome
// screen, the access screen (above the welcome screen) and the main screen. Once
// shown it takes the link it was started with, hands a failed renewal of the sign-in
// back to the welcome screen, and starts the session, whose result chooses between
// the main screen and the welcome screen. A session that ends under its user is said
// on the welcome screen, and where the user was (the tab, the chat's conversation and
// what they were writing) is kept in memory for that same user's next sign-in.
class QuiraApp : public QWidget
{
    Q_OBJECT

public:
    // `rutaInicial`: the address the program was started with ("/" without one).
    QuiraApp(Sesion &sesion, QString rutaInicial = QStringLiteral("/"), QWidget *parent = nullptr);
    ~QuiraApp() override;

    Navegador &navegador() const { return *navegador_; }

    // An address handed to the app: a radar link becomes the pending one; any other
    // address does nothing.
    static void atender(const QString &direccion);

signals:
    // The splash has given way to the first screen.
    void arranco();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Where a user was when their session ended.
    struct DondeQuedo
    {
        QString usuario; // whose it is (User::identidad)
        principal::Destino puesto = principal::Destino::inicio;
        paginas::ChatAbierto chat;
    };

    QCoro::Task<> arrancar();
    static QCoro::Task<> renovacionFallida(QPointer<QuiraApp> yo);
    void recordarDondeQuedo();

    // Every page of the root stack: a tap outside a text field takes the focus from it,
    // and the page keeps clear of a title bar over the content.
    QWidget *ruta(QWidget *pagina) const;
    QWidget *bienvenida();
    QWidget *acceso(bool crear);
    QWidget *principal();

    Sesion &sesion_;
    QString rutaInicial_;
    Navegador *navegador_;
    bool empezado_ = false;
    std::optional<DondeQuedo> dondeQuedo_;
};
