#pragma once

#include "app_quira/piezas/visor_de_pdf/lector_aparte/texto_de_pagina.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QProcess;

// When and how a search is split across reader processes: only where they end it
// sooner than the worker alone. Starting them costs about `arranque` before their
// first page (each process starts and parses the whole document); the worker goes
// on reading beside them meanwhile and after, so they pay as soon as the pages left
// would take the worker longer than that. The worker's own pace is measured on the
// first pages of each search, and against its own processor time, so that what the
// pages hold and a busy machine both count. A worker that was idle is served first
// by the system for a while after it wakes, so its pace over the first pages hides
// how long a new process waits for a core: the machine's load tells that.
struct AjustesDeLectores
{
    QString programa; // quira-lector-de-pdf; empty: none, every search in process
    int procesos = 2; // at most
    // On a machine that runs nothing else: a reader's first page, as timed on
    // documents where the choice matters (300 to 600 light pages, 25 to 200 full
    // ones), came mostly 60 to 105 ms after its start, later the longer the document.
    std::chrono::milliseconds arranque {80};
    // How long the worker reads pages itself before the readers are weighed.
    std::chrono::milliseconds medir {30};
    // Cores the app may use, the UI thread's and the worker's included; none: those
    // this process may run on.
    std::optional<int> nucleos;
    // Tasks that want a core on the machine, as its load average over the last
    // minute counts them; none: the system's.
    std::optional<double> carga;

    // How many readers to start beside the worker for `paginas` pages that it would
    // read at `msPorPagina` each, `lentitud` times as long as its processor time on
    // them (a busy machine lends it only part of a core): 0 when they would not end
    // the search sooner.
    int cuantos(double msPorPagina, int paginas, double lentitud) const;
    // A start on the clock, in ms: processor work, slowed by a busy machine as much
    // as the worker's own, or as much as the machine's load slows a process that
    // only now joins the queue for a core, whichever is more.
    double msDeArranque(double lentitud) const;

    // The program beside App (and its modules), and a process for every two cores,
    // two to four.
    static AjustesDeLectores porOmision();
};

// A search of a document's pages in a few processes of quira-lector-de-pdf, each
// with its own copy of the document, sent through its standard input: Qt PDF
// runs one PDFium call at a time in a whole process, and each call parses its
// page anew, so one process cannot read a long document much faster. Process k
// of n reads pages k, k + n, … from the first page it is given, so the pages come
// back roughly in order. Lives on the thread of its owner, which takes each page's
// matches as they come.
//
// A process that cannot start, ends early, fails or writes what is not a page's
// line marks the search as failed: the owner stops the rest and reads the pages
// still unknown itself. One that ends by a signal marks the document unreadable:
// a page took more memory than a reader is given, or crashed PDFium, and would do
// as much to the app; the owner then reads no more of it. The processes end with
// the search or with this object.
class LectoresDePdf : public QObject
{
    Q_OBJECT
public:
    explicit LectoresDePdf(QObject *parent = nullptr);
    ~LectoresDePdf() override;

    // Starts `procesos` readers on the pages from `desde` to `paginas` of `bytes`, in
    // place of any search under way. False, with the reason in fallo(), if the
    // program is missing.
    bool empezar(const AjustesDeLectores &ajustes, int procesos, const QByteArray &bytes, int desde,
                 int paginas, const QRegularExpression &patron);
    // Ends the processes; the pages already read stay to be taken.
    void parar();
    // Forgets everything, processes and pages.
    void olvidar();

    bool activos() const { return !procesos_.empty(); }
    const QString &fallo() const { return fallo_; }
    bool ilegible() const { return ilegible_; } // the failure is the document's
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
    bool ilegible_ = false;
};
