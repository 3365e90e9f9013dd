#pragma once

#include <QWidget>

class LineaDeTexto;
class TextoAcotado;

// The case-number field of the radar's add form: a sunken box with the number, kept in
// its 5-4-5 form as the user types or pastes, and at its right how many of the 14
// digits are in. Enter asks to add the number, only once it is complete.
class CampoDelJuicio : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDigitos = 14;

    explicit CampoDelJuicio(QWidget *parent = nullptr);

    LineaDeTexto *linea() const { return linea_; }
    QString texto() const;
    void limpiar();

    int digitos() const;
    bool completo() const { return digitos() == kDigitos; }
    // "9 / 14".
    QString cuenta() const;

signals:
    // The user changed the text (not `limpiar`).
    void editado();
    // Enter with the 14 digits in.
    void listo();

private:
    void aplicarMascara(const QString &texto);
    void contar();

    LineaDeTexto *linea_;
    TextoAcotado *contador_;
};
