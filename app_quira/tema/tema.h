#pragma once

#include "app_quira/tema/colores.h"

#include <QObject>
#include <QPalette>

#include <optional>

class AjustesDelEscritorio;
class QVariantAnimation;
class QWidget;

// The theme in force: light or dark, chosen by QUIRA_TEMA ("claro" or "oscuro") when
// it is set, else by the desktop's colour-scheme setting, else by the lightness of the
// desktop's palette. It follows the desktop while it runs, moving every colour over
// 200 ms, and keeps the application palette in its colours so that Qt's own controls
// match the app's.
class Tema : public QObject
{
    Q_OBJECT

public:
    // `escritorio` may be null: then only the forcing and the palette decide.
    Tema(AjustesDelEscritorio *escritorio, bool paletaOscura, QObject *parent = nullptr);

    // The one of the process, created on first use.
    static Tema &actual();

    bool oscuro() const { return oscuro_; }
    const Colores &colores() const { return colores_; }

    // Forces a theme at once, or (none) gives the choice back to the desktop.
    void forzar(std::optional<bool> oscuro);

    // Keeps the window's own Window colour at the page background, now and at every
    // change: a window that set that colour itself would hide the application
    // palette from every page inside it.
    void vestir(QWidget *ventana);

    // The application palette of a colour set.
    static QPalette paleta(const Colores &colores);

    // The theme that QUIRA_TEMA forces: "oscuro", "claro", or none.
    static std::optional<bool> forzadoPor(const QString &texto);
    // The rule of choice: forced, else the desktop's preference, else its palette.
    static bool decidir(std::optional<bool> forzado, std::optional<bool> delEscritorio, bool paletaOscura);

signals:
    // After every change of the colours, including each step of a transition.
    void cambio();

private:
    bool elegido() const;
    void reconsiderar();
    void poner(const Colores &colores);

    AjustesDelEscritorio *escritorio_;
    bool paletaOscura_;
    std::optional<bool> forzado_;
    bool oscuro_ = false;
    Colores colores_;
    QVariantAnimation *transicion_ = nullptr;
};
