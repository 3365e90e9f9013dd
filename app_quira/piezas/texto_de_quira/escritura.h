#pragma once

#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/texto/destino.h"
#include "app_quira/texto/lo_comprobado.h"
#include "app_quira/texto/tira.h"

#include <QHash>
#include <QList>
#include <QTextCharFormat>
#include <QTextCursor>

#include <memory>
#include <optional>

// What the blocks of one answer share while they are written.
struct ContextoDeQuira
{
    Colores colores;
    // The targets of the pattern links.
    QList<lo_leido::Destino> destinos;
    // The verified citations; none in pattern mode.
    std::shared_ptr<const LoComprobado> comprobado;
    // No link at all (the answer is still arriving; or a legal text's table).
    bool sinEnlaces = false;
    // The counts of verified citations met before this block.
    QHash<QString, int> inicio;

    // The counter of a new block: from `inicio`, in verified mode only.
    std::optional<CuentaDeCitas> nueva() const;
};

// Writes styled runs and links into a document at a cursor. Each link's target is
// kept in `destinos`, and the link carries only its index there.
class Escritura
{
public:
    Escritura(QTextCursor cursor, const ContextoDeQuira &contexto) : cursor_(cursor), contexto_(contexto) {}

    QTextCursor &cursor() { return cursor_; }
    const ContextoDeQuira &contexto() const { return contexto_; }
    const QList<lo_leido::Destino> &destinos() const { return destinos_; }

    // Text as it stands; line breaks inside it stay inside the paragraph.
    void texto(const QString &texto, const QTextCharFormat &formato);
    void enlace(const QString &texto, const lo_leido::Destino &destino, QTextCharFormat formato);

    // A line of the answer: its inline marks, and the citation links of its text.
    // `cuenta` is the block's counter in verified mode.
    void enLinea(const Tira &linea, const Estilo &estilo, std::optional<CuentaDeCitas> &cuenta);

    // A run's format: the style's face, size and colour.
    static QTextCharFormat formato(const Estilo &estilo, const Colores &colores);
    // A paragraph with the style's line height.
    static QTextBlockFormat parrafo(const Estilo &estilo);

private:
    void citas(const QString &texto, const QTextCharFormat &formato, std::optional<CuentaDeCitas> &cuenta);

    QTextCursor cursor_;
    const ContextoDeQuira &contexto_;
    QList<lo_leido::Destino> destinos_;
};
