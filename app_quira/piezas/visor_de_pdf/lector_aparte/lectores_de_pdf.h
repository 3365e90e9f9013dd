#pragma once

#include "app_quira/piezas/visor_de_pdf/lector_aparte/texto_de_pagina.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QProcess;

// When and how a long search is split across reader processes.
struct AjustesDeLectores
{
    QString programa; // quira-lector-de-pdf; empty: none, every search in process
    int desdePaginas = 150; // shorter documents are searched in process
    int procesos = 2;

    // The program beside App (and its modules), and a process for every two cores,
    // two to four.
    static AjustesDeLectores porOmision();
};

// A search of a document's pages in a few processes of quira-lector-de-pdf, each
// with its own copy of the document, sent through its standard input: Qt PDF
// runs one PDFium call at a time in a whole process, and each call parses its
// page anew, so one process cannot read a long document much faster. Process k
// of n reads pages k, k + n, …, so the pages come back roughly in order. Lives on
// the thread of its owner, which takes each page's matches as they come.
//
// A process that cannot start, ends early, fails or writes what is not a page's
// line marks the search as failed: the owner stops the rest and reads the pages
// still unknown itself. The processes end with the search or with this object.
class LectoresDePdf : public QObject
{
    Q_OBJECT
public:
    explicit LectoresDePdf(QObject *parent = nullptr);
    ~LectoresDePdf() override;

    // Starts searching `paginas` pages of `bytes`, in place of any search under way.
    // False, with the reason in fallo(), if the program is missing.
    bool empezar(const AjustesDeLectores &ajustes, const QByteArray &bytes, int paginas,
                 const QRegularExpression &patron);
    // Ends the processes; the pages already read stay to be taken.
    void parar();
    // Forgets everything, processes and pages.
    void olvidar();

    bool activos() const { return !procesos_.empty(); }
    const QString &fallo() const { return fallo_; }
    bool leida(int indice) const { return leidas_.contains(indice); }
    // The matches of a page once read, given once.
    std::optional<QList<Coincidencia>> tomar(int indice);

signals:
    // Pages read, or a failure: the owner looks again.
    void novedad();

private:
    struct Proceso;
    void leer(Proceso &p);
    void alTerminar(Proceso &p);
    void fallar(const QString &motivo);

    std::vector<std::unique_ptr<Proceso>> procesos_;
    QHash<int, QList<Coincidencia>> leidas_;
    int paginas_ = 0;
    QString fallo_;
};
