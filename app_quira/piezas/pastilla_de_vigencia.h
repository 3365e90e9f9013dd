#pragma once

#include "app_quira/proxy/normativa/normativa_resultado.h"

#include <QWidget>

#include <optional>

// The validity pill of a norm: a green dot and the validity on a tinted pill, or for a
// norm that no longer applies a red X and the validity on a bordered one. Without a
// validity it is nothing at all.
class PastillaDeVigencia : public QWidget
{
    Q_OBJECT

public:
    PastillaDeVigencia(std::optional<NormativaEstado> estado, bool grande, QWidget *parent = nullptr);
};
