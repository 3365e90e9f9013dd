#pragma once

#include <QMainWindow>

// The program's one window. It keeps the desktop's own title bar and remembers
// its frame between runs.
class VentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr QSize kContenido {1280, 832};
    static constexpr QSize kMinimo {390, 600};

    explicit VentanaPrincipal(QWidget *parent = nullptr);

    // Restores the saved frame, or centres a new one on the screen.
    void colocar();

protected:
    void closeEvent(QCloseEvent *evento) override;
};
