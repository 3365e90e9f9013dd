#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

#include <optional>

// A section label: the text upper-cased in Space Mono 9, spaced 0.1 em, in `color`
// (`Colores.acento` unless given), bold when `negrita`. With a trailing piece, or else
// a value (`dato`), the two share the row, 8 apart.
class Rotulo : public QWidget
{
    Q_OBJECT

public:
    Rotulo(const QString &texto, std::optional<Tinta> color = std::nullopt, bool negrita = false,
           std::optional<QString> dato = std::nullopt, QWidget *cola = nullptr, QWidget *parent = nullptr);
};
