#pragma once

#include "app_quira/pantallas/ficha/logica_de_la_ficha.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_con_enlaces.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class TextoAcotado;

// The sections of a case record: the section card, label/value rows, the case's
// tags, axes, timeline and key data, and of one ruling its data rows, parties,
// paragraphs with links to the norms they cite, evidence and impugned acts.
namespace ficha {

// Where a section is built: the page it opens other pages from, the record's
// case number, whether it sits inside a ruling's card, and the window's classes.
struct Donde
{
    QPointer<QWidget> pagina;
    QString numero;
    bool enAcordeon = false;
    bool tableta = false; // at least 768 wide
    bool ancha = false;   // at least 700 wide: two columns inside a ruling's sections
};

// A text of the record.
TextoAcotado *texto(const QString &t, const Estilo &estilo, int maximoDeLineas = 0);

// The section card: the title upper-cased in the stage's colour, an explanation,
// the content or a 2-bar placeholder without it. Inside a ruling card it is only
// set apart by space, unless `mantenerMarco`.
struct Seccion
{
    QString titulo;
    QWidget *contenido = nullptr;
    bool casacion = false;
    bool apelacion = false;
    std::optional<Tinta> borde;
    std::optional<QString> explicacion;
    bool mantenerMarco = false;
};
class Bloque : public QWidget
{
    Q_OBJECT

public:
    Bloque(const Donde &donde, const Seccion &seccion, QWidget *parent = nullptr);

    const QString &titulo() const { return titulo_; }
    // The content, or null when the placeholder stands in.
    QWidget *contenido() const { return contenido_; }

private:
    QString titulo_;
    QWidget *contenido_;
};

// Builders of the pieces that stand in place of a row's value, by row label.
using Enlaces = QHash<QString, std::function<QWidget *()>>;

// The rows one under another, 9 apart: label at the left, value at the right
// ("—" without one, shown only `conHueco`).
QList<QWidget *> filasDeDatos(const QList<FilaDeDato> &filas, bool conHueco = false, const Enlaces &enlaces = {});
// A section of label/value rows; inside a ruling card a grid of cells, or chips.
QWidget *filas(const Donde &donde, const QString &titulo, const QList<FilaDeDato> &filas, bool casacion,
               const Enlaces &enlaces = {}, bool enChips = false);
// "This ruling does not have…".
QWidget *noTiene(const QString &frase);
// A notice on a red-bordered tinted box with a warning sign.
QWidget *aviso(const QString &texto);
QWidget *avisoDeEscaneo(bool enAcordeon);

QWidget *marcas(const Causa &c);
QWidget *ejes(const Causa &c, bool tableta);
QWidget *categorias(const Donde &donde, const QStringList &categorias);
QWidget *cronologia(const Causa &c, bool tableta);
QWidget *datosClave(const Causa &c);
QWidget *partes(const QList<Parte> &partes, const Rotulos &rotulos);
// The case number as a link ("Abrir la causa …"), then " · " and `detras`.
QWidget *numeroQueAbre(const QString &numero, const std::optional<QString> &detras, std::function<void()> alTocar,
                       bool enAcordeon);

// The previous or next arrow of the record header.
class Paso : public Pulsable
{
    Q_OBJECT

public:
    enum Sentido { atras, adelante };

    // Greyed out and without action unless `activo`.
    Paso(Sentido sentido, bool activo, std::function<void()> alTocar, QWidget *parent = nullptr);
};

// The data rows of a ruling that is not a cassation, with the link to the case of
// origin; null without any row.
QWidget *datosDeLaResolucion(const Donde &donde, const Resolucion &r);
// A paragraph of the reading; null when blank.
QWidget *parrafo(const std::optional<QString> &texto, bool principal = false);
// A paragraph made of its spans, those that cite a norm as links; null when blank.
QWidget *enlazado(const Donde &donde, const std::optional<QString> &texto, const QList<Tramo> &tramos,
                  bool principal = false);
// One span: plain, or with a norm a dashed link that opens it.
TextoConEnlaces::Tramo tramo(const Donde &donde, const Tramo &t);
TextoConEnlaces::Tramo tramo(const Donde &donde, const QString &texto, const std::optional<QString> &slug,
                             const std::optional<QString> &articulo, const std::optional<QString> &aFecha);
// The style of the paragraphs of the reading.
Estilo estiloDeParrafo(bool principal);
// The evidence of one side; null without any.
QWidget *pruebas(const QString &etiqueta, const QList<Prueba> &lista, bool tableta);

// The impugned acts, ten at first and "Ver los N" for all.
class ActosImpugnados : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPrimeros = 10;

    explicit ActosImpugnados(const QStringList &actos, QWidget *parent = nullptr);

    bool verTodos() const { return verTodos_; }
    // "Ver los N" or "Ver menos"; null with ten acts or fewer.
    Pulsable *enlace() const { return enlace_; }
    TextoAcotado *cuerpo() const { return cuerpo_; }

private:
    void mostrar();

    QStringList actos_;
    bool verTodos_ = false;
    TextoAcotado *cuerpo_;
    TextoAcotado *rotuloDelEnlace_ = nullptr;
    Pulsable *enlace_ = nullptr;
};

} // namespace ficha
