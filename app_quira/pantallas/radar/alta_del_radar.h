#pragma once

#include <QWidget>

#include <optional>

class BotonDelRadar;
class CampoDelJuicio;
class TextoAcotado;

// The dashboard's add form: the number field, its confirmation and the service's
// word under it.
class AltaDelRadar : public QWidget
{
    Q_OBJECT

public:
    struct Estado
    {
        bool ocupada = false;
        // The number waiting to be confirmed, as typed.
        std::optional<QString> porConfirmar;
        // What following a case means, in the service's words.
        std::optional<QString> altaEs;
        std::optional<QString> aviso;
    };

    explicit AltaDelRadar(QWidget *parent = nullptr);

    CampoDelJuicio *campo() const { return campo_; }

    void poner(const Estado &estado);

signals:
    // "Seguir una causa".
    void pedir();
    // "Seguir esta causa".
    void confirmar();
    // "No es ésta".
    void noEsEsta();

private:
    CampoDelJuicio *campo_;
    BotonDelRadar *boton_;
    QWidget *confirmar_;
    TextoAcotado *numero_;
    TextoAcotado *altaEs_;
    BotonDelRadar *seguir_;
    TextoAcotado *aviso_;
    QWidget *lugarDelAviso_;
};
