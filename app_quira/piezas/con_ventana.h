#pragma once

#include <QMargins>
#include <QWidget>

// The wrapper the root puts around every page: its content fills it, and every page
// below it that keeps clear of the window's safe area also keeps clear of a title bar
// that lies over the top of the content. Pages read the insets with `zonaSegura`.
//
// On Linux the window keeps the desktop's own title bar, drawn above the content,
// so the inset added here is 0; a window whose title bar is drawn over the content
// (a full-size content view) adds `kBarraSobreElContenido`.
class ConVentana : public QWidget
{
    Q_OBJECT

public:
    // The height of a transparent title bar that lies over the content.
    static constexpr int kBarraSobreElContenido = 28;
    // What each ConVentana adds to the top inset on this platform.
#ifdef Q_OS_MACOS
    static constexpr int kArriba = kBarraSobreElContenido;
#else
    static constexpr int kArriba = 0;
#endif

    explicit ConVentana(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return child_; }

    // The safe-area insets at `w`: what the ConVentana wrappers above it add (the
    // desktop window has no other unsafe edge).
    static QMargins zonaSegura(const QWidget *w);

private:
    QWidget *child_;
};
