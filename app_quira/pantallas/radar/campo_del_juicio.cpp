/*
 * Builds the case-number field: a line edit and a digit counter inside a sunken box. Each user
 * edit passes through MascaraDelJuicio, which reshapes the text and the cursor, and then `editado`
 * is emitted. Every text change, whether from the user or from `limpiar`, refreshes the counter
 * through `contar`. Enter emits `listo` only when `completo` holds.
 */
#include "app_quira/pantallas/radar/campo_del_juicio.h"

#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>

CampoDelJuicio::CampoDelJuicio(QWidget *parent)
    : QWidget(parent), linea_(new LineaDeTexto(Letra::mono(15, {.color = &Colores::textoFuerte}), 10)),
      contador_(new TextoAcotado(QString(), Letra::mono(11, {.color = &Colores::textoApagado})))
{
    linea_->setPlaceholderText(QStringLiteral("17230-2024-01458"));
    linea_->setAccessibleName(QStringLiteral("Número de juicio"));
    linea_->setInputMethodHints(Qt::ImhDigitsOnly);
    linea_->setAccion(Qt::EnterKeyDone);
    // The mask runs on the user's edits only, so a paste with blanks or more digits is
    // cut to the number instead of being refused whole.
    connect(linea_, &QLineEdit::textEdited, this, &CampoDelJuicio::aplicarMascara);
    connect(linea_, &QLineEdit::textChanged, this, &CampoDelJuicio::contar);
    connect(linea_, &QLineEdit::returnPressed, this, [this] {
        if (completo())
            emit listo();
    });

    auto *fila = new QWidget;
    auto *capa = capas::fila(fila, 10);
    capa->addWidget(linea_, 1);
    // As wide as the widest count, so that the field does not shift while typing.
    contador_->setTexto(QStringLiteral("14 / 14"));
    contador_->setFixedWidth(contador_->sizeHint().width());
    contador_->setAlineacion(Qt::AlignRight);
    capa->addWidget(contador_, 0, Qt::AlignVCenter);
    capas::columna(this)->addWidget(
        new Caja(fila, &Colores::superficieHundida, Tinta(&Colores::borde), 10, QMargins(12, 0, 12, 0)));
    // Replaces the sizing text with the real count, "0 / 14" for an empty field.
    contar();
}

QString CampoDelJuicio::texto() const
{
    return linea_->text();
}

void CampoDelJuicio::limpiar()
{
    linea_->clear();
}

int CampoDelJuicio::digitos() const
{
    // Only digits count, so the separators never do: "17230-2024" gives 9.
    return int(lectura::soloDigitos(linea_->text()).size());
}

QString CampoDelJuicio::cuenta() const
{
    return QString::number(digitos()) + QStringLiteral(" / ") + QString::number(kDigitos);
}

void CampoDelJuicio::aplicarMascara(const QString &texto)
{
    QString formado = texto;
    int cursor = linea_->cursorPosition();
    // validate rewrites both the copy and the cursor in place; its verdict is discarded, so the
    // reshaped text is always the one kept.
    MascaraDelJuicio().validate(formado, cursor);
    if (formado != texto)
        linea_->setText(formado);
    // setText moves the cursor to the end, so the position the mask chose is restored afterwards,
    // also when the text was left as it was.
    linea_->setCursorPosition(cursor);
    emit editado();
}

void CampoDelJuicio::contar()
{
    contador_->setTexto(cuenta());
    contador_->setAccessibleName(QString::number(digitos()) + QStringLiteral(" de ") + QString::number(kDigitos)
                                 + QStringLiteral(" dígitos"));
}
