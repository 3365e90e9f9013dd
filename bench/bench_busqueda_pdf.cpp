// The PDF viewer against fair baselines, A/B alternated in one run, medians:
// - searching two documents (300 light pages; 1,000 full pages of text) for a
//   word, to the last match in a shown view, next to Qt's QPdfSearchModel forced
//   to search every page at once (its own pace is a timer, not its work) and to
//   `pdftotext | grep -c` (poppler), with the longest stall of the event loop (ours
//   splits a long search across reader processes, as the app does);
// - the floor of any search through Qt PDF in one process: reading every page's
//   text with getAllText and searching nothing (Qt PDF lets one PDFium call run
//   at a time in the whole process, and each call parses its page anew);
// - how long a page asked for during a search waits for its render;
// - paging through the full document in a shown view, next to QPdfView: the
//   longest stall, the stalls over 50 ms and the time to the first page;
// - where the reader processes start to pay: documents of either kind at several
//   lengths, by the app's rule as a person meets it (the search bar opened before
//   the first key, the pages' text read meanwhile) and cold, in process only,
//   always with readers, and by Qt's forced model (`bench_busqueda_pdf umbral`
//   prints that table alone).
// Each stall is printed beside the longest stall of an idle event loop over the
// same time, the machine's own share (a busy machine deschedules the UI thread).
// Exits non-zero when a goal is missed. --corto: a round of each on short documents,
// a page asked for every ten during the search, ten pages down.
#include "bench/medida.h"

#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "servicio/pdf_de_prueba.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QPdfView>
#include <QPdfSelection>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Medians of five rounds (one in the short mode).
int rondas = 5;
int rondasDelUmbral = 3; // twelve documents, five searches each
// From opening the search bar to the search, in the app's own measure: the time a
// person takes to reach the first key. The worker reads ahead meanwhile, as in the app.
constexpr int kHastaLaPrimeraTecla = 300;
const QString kPalabra = QStringLiteral("tribunal");

QByteArray documentoLigero(int paginas)
{
    using A = pdf_de_prueba::Apartado;
    return pdf_de_prueba::escribir(
        QStringLiteral("Sentencias de casación"),
        {A {QStringLiteral("Antecedentes"),
            {QStringLiteral("El tribunal de instancia negó la demanda por falta de prueba del vínculo laboral. "
                            "La parte actora interpuso recurso de apelación dentro del término legal."),
             QStringLiteral("Concedido el recurso, el proceso subió al tribunal de alzada, que convocó a "
                            "audiencia y escuchó los alegatos de ambas partes.")}},
         A {QStringLiteral("Consideraciones"),
            {QStringLiteral("La motivación exige que la decisión enuncie las normas en que se funda y explique "
                            "su pertinencia a los antecedentes de hecho."),
             QStringLiteral("El Tribunal observa que la sentencia impugnada cumple con esa exigencia.")}},
         A {QStringLiteral("Decisión"),
            {QStringLiteral("Por lo expuesto, se rechaza el recurso y se confirma la sentencia subida en grado. "
                            "Devuélvase el proceso al juzgado de origen.")}}},
        paginas);
}

// Every page filled with justified prose, "tribunal" in it several times.
QByteArray documentoLleno(int paginas)
{
    const QStringList parrafos = {
        QStringLiteral("El tribunal de instancia negó la demanda por falta de prueba del vínculo laboral. La parte "
                       "actora interpuso recurso de apelación dentro del término legal, y el proceso siguió su "
                       "curso ordinario hasta la audiencia de fundamentación."),
        QStringLiteral("Concedido el recurso, el proceso subió al tribunal de alzada, que convocó a audiencia y "
                       "escuchó los alegatos de ambas partes, que expusieron sus argumentos con amplitud y "
                       "presentaron los documentos que estimaron pertinentes."),
        QStringLiteral("La motivación exige que la decisión enuncie las normas en que se funda y explique su "
                       "pertinencia a los antecedentes de hecho, como lo ha dicho la Corte en reiterados fallos "
                       "sobre la garantía del debido proceso."),
    };
    QStringList pagina;
    for (int i = 0; i < 12; ++i)
        pagina.append(parrafos[i % parrafos.size()]);
    return pdf_de_prueba::escribir(QStringLiteral("Sentencias de casación"),
                                   {pdf_de_prueba::Apartado {QStringLiteral("Consideraciones"), pagina}}, paginas);
}

// The longest time the event loop went without serving a timer of 2 ms, while running.
class Vigia : public QObject
{
public:
    Vigia()
    {
        tic_.setTimerType(Qt::PreciseTimer);
        tic_.setInterval(2);
        connect(&tic_, &QTimer::timeout, this, [this] {
            const qint64 ahora = reloj_.nsecsElapsed();
            const double ms = (ahora - ultimo_) / 1e6;
            mayor_ = std::max(mayor_, ms);
            if (ms > 50)
                ++sobre50_;
            ultimo_ = ahora;
        });
    }
    void empezar()
    {
        mayor_ = 0;
        sobre50_ = 0;
        reloj_.start();
        ultimo_ = 0;
        tic_.start();
    }
    void parar() { tic_.stop(); }
    double mayor() const { return mayor_; }
    int sobre50() const { return sobre50_; }

private:
    QTimer tic_;
    QElapsedTimer reloj_;
    qint64 ultimo_ = 0;
    double mayor_ = 0;
    int sobre50_ = 0;
};

// The longest stall of the event loop doing nothing for `ms`.
double enReposo(double ms, Vigia &vigia)
{
    QEventLoop bucle;
    QTimer::singleShot(int(ms), &bucle, &QEventLoop::quit);
    vigia.empezar();
    bucle.exec();
    vigia.parar();
    return vigia.mayor();
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v[v.size() / 2];
}

struct Busqueda
{
    double ms = -1;
    qsizetype coincidencias = 0;
    double estancamiento = 0;
};

// The view's reader processes, from the build tree (the app finds them beside App).
AjustesDeLectores lectores()
{
    AjustesDeLectores a = AjustesDeLectores::porOmision();
    a.programa = QStringLiteral(QUIRA_LECTOR_DE_PDF);
    return a;
}

// A fresh view, shown, with its reader processes, opening `pdf`.
void abrirConLectores(VistaDePaginas &vista, const QByteArray &pdf, const AjustesDeLectores &ajustes = lectores())
{
    vista.resize(1280, 800);
    vista.show();
    vista.taller().encargar([ajustes](ObreroDePdf &o) { o.usarLectores(ajustes); });
    vista.abrir(pdf, QStringLiteral("banco"));
}

// Ours: a fresh view, shown, and its searcher, timed from the search to the batch
// that ends it. As the app: the bar opened `kHastaLaPrimeraTecla` ms before the
// search; `abriendoLaBarra` false: nothing read before the search.
Busqueda conElBuscador(const QByteArray &pdf, Vigia &vigia, const AjustesDeLectores &ajustes = lectores(),
                       bool abriendoLaBarra = true)
{
    VistaDePaginas vista;
    abrirConLectores(vista, pdf, ajustes);
    BuscadorDeTexto buscador(vista);
    QEventLoop bucle;
    QObject::connect(&buscador, &BuscadorDeTexto::cambio, &bucle, [&] {
        if (!buscador.buscando())
            bucle.quit();
    });
    // The pages in view rendered: the view as a user meets it, who searches what
    // is shown. The view has drawn them all once a tenth of a second passes with
    // no new page.
    {
        QEventLoop dibujo;
        QTimer quieto;
        quieto.setSingleShot(true);
        quieto.setInterval(100);
        QObject::connect(&quieto, &QTimer::timeout, &dibujo, &QEventLoop::quit);
        QObject::connect(&vista, &VistaDePaginas::paginaDibujada, &quieto, qOverload<>(&QTimer::start));
        QTimer::singleShot(10000, &dibujo, &QEventLoop::quit); // a page that never comes
        dibujo.exec();
    }
    if (abriendoLaBarra) {
        buscador.adelantar();
        QEventLoop tecla;
        QTimer::singleShot(kHastaLaPrimeraTecla, &tecla, &QEventLoop::quit);
        tecla.exec();
    }
    Busqueda m;
    QElapsedTimer reloj;
    vigia.empezar();
    reloj.start();
    buscador.buscar(visor_de_pdf::patronDeBusqueda(kPalabra));
    bucle.exec();
    m.ms = reloj.nsecsElapsed() / 1e6;
    vigia.parar();
    m.coincidencias = buscador.coincidencias().size();
    m.estancamiento = vigia.mayor();
    return m;
}

struct DeQt
{
    explicit DeQt(const QByteArray &pdf) : bytes(pdf), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        doc.load(&buffer);
    }
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument doc;
};

// Qt's model searching every page at once: asking for its last row does that.
Busqueda conElModeloForzado(const QByteArray &pdf, qsizetype esperadas)
{
    DeQt qt(pdf);
    QPdfSearchModel modelo;
    modelo.setDocument(&qt.doc);
    QElapsedTimer reloj;
    reloj.start();
    modelo.setSearchString(kPalabra);
    modelo.resultAtIndex(int(esperadas) - 1);
    Busqueda m;
    m.ms = reloj.nsecsElapsed() / 1e6;
    m.coincidencias = modelo.rowCount({});
    m.estancamiento = m.ms;
    return m;
}

// Every page's text read through Qt PDF, nothing searched: no search in this
// process can take less.
Busqueda soloLeer(const QByteArray &pdf)
{
    DeQt qt(pdf);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < qt.doc.pageCount(); ++i)
        qt.doc.getAllText(i);
    Busqueda m;
    m.ms = reloj.nsecsElapsed() / 1e6;
    return m;
}

// Pages far ahead asked for while the search runs: ms from the jump to each one's
// render, and how many of them came before the search ended.
struct DibujoEnBusqueda
{
    QList<double> ms;
    int antesDelFin = 0;
};

DibujoEnBusqueda dibujarDuranteLaBusqueda(const QByteArray &pdf, int cada)
{
    VistaDePaginas vista;
    abrirConLectores(vista, pdf);
    BuscadorDeTexto buscador(vista);
    QEventLoop bucle;
    QObject::connect(&buscador, &BuscadorDeTexto::cambio, &bucle, &QEventLoop::quit);
    buscador.buscar(visor_de_pdf::patronDeBusqueda(kPalabra));
    bucle.exec(); // the first batch: the search is under way
    QObject::disconnect(&buscador, nullptr, &bucle, nullptr);
    // The view goes to the first match once the worker tells where it lies; a page
    // asked for before that would leave the view, and its render would be dropped.
    QTimer mirar;
    QObject::connect(&mirar, &QTimer::timeout, &bucle, [&] {
        if (!buscador.zonas(0).isEmpty())
            bucle.quit();
    });
    mirar.start(1);
    bucle.exec();
    mirar.stop();
    DibujoEnBusqueda d;
    for (int pagina = cada; pagina < vista.documento().pageCount(); pagina += cada) {
        int esperada = pagina;
        QObject::connect(&vista, &VistaDePaginas::paginaDibujada, &bucle, [&](int indice) {
            if (indice == esperada)
                bucle.quit();
        });
        QElapsedTimer reloj;
        reloj.start();
        vista.verticalScrollBar()->setValue(vista.verticalScrollBar()->value() + vista.zonaDePagina(pagina).top()
                                            - VistaDePaginas::kMargen);
        bucle.exec();
        d.ms.append(reloj.nsecsElapsed() / 1e6);
        if (buscador.buscando())
            ++d.antesDelFin;
        QObject::disconnect(&vista, &VistaDePaginas::paginaDibujada, &bucle, nullptr);
    }
    return d;
}

// poppler's pdftotext piped to grep, from a file.
Busqueda conPdftotext(const QString &archivo)
{
    QProcess sh;
    QElapsedTimer reloj;
    reloj.start();
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("pdftotext \"$0\" - | grep -oi %1 | wc -l").arg(kPalabra), archivo});
    sh.waitForFinished(-1);
    Busqueda m;
    m.ms = reloj.nsecsElapsed() / 1e6;
    m.coincidencias = sh.readAllStandardOutput().trimmed().toLongLong();
    return m;
}

struct Paginado
{
    double primera = -1; // ms to the first page shown
    double estancamiento = 0;
    int sobre50 = 0;
};

// Pages down `veces` times, a key every 30 ms, as a user holding Page Down.
void paginar(QWidget *destino, int veces, Vigia &vigia)
{
    QEventLoop bucle;
    QTimer tecla;
    int faltan = veces;
    QObject::connect(&tecla, &QTimer::timeout, &bucle, [&] {
        QKeyEvent abajo(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(destino, &abajo);
        if (--faltan == 0) {
            tecla.stop();
            QTimer::singleShot(300, &bucle, &QEventLoop::quit); // the last renders land
        }
    });
    vigia.empezar();
    tecla.start(30);
    bucle.exec();
    vigia.parar();
}

Paginado paginarConLaVista(const QByteArray &pdf, int veces, Vigia &vigia)
{
    VistaDePaginas vista;
    vista.resize(1280, 800);
    vista.show();
    QEventLoop bucle;
    QObject::connect(&vista, &VistaDePaginas::paginaDibujada, &bucle, &QEventLoop::quit);
    QElapsedTimer reloj;
    reloj.start();
    vista.abrir(pdf, QStringLiteral("banco"));
    bucle.exec();
    Paginado p;
    p.primera = reloj.nsecsElapsed() / 1e6;
    paginar(&vista, veces, vigia);
    p.estancamiento = vigia.mayor();
    p.sobre50 = vigia.sobre50();
    return p;
}

Paginado paginarConQPdfView(const QByteArray &pdf, int veces, Vigia &vigia)
{
    DeQt qt(pdf);
    QPdfView vista;
    vista.setPageMode(QPdfView::PageMode::MultiPage);
    vista.setZoomMode(QPdfView::ZoomMode::FitToWidth);
    vista.resize(1280, 800);
    vista.setDocument(&qt.doc);
    vista.show();
    // QPdfView tells nothing when a page is rendered: no time to its first page.
    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, &QEventLoop::quit);
    bucle.exec();
    Paginado p;
    paginar(&vista, veces, vigia);
    p.estancamiento = vigia.mayor();
    p.sobre50 = vigia.sobre50();
    return p;
}

void imprimirBusqueda(const char *nombre, const QList<Busqueda> &v, bool conEstancamiento)
{
    QList<double> ms, est;
    for (const Busqueda &b : v) {
        ms.append(b.ms);
        est.append(b.estancamiento);
    }
    std::printf("  %-40s %8.0f ms  (%lld coincidencias)", nombre, mediana(ms),
                static_cast<long long>(v.isEmpty() ? 0 : v.first().coincidencias));
    if (conEstancamiento)
        std::printf("  estancamiento máximo %.0f ms", mediana(est));
    std::printf("\n");
}

// Where the readers start to pay: documents of either kind at several lengths,
// searched by the app's rule, in process only, always with readers, and by Qt's
// forced model. The app's rule must never be slower than Qt's, at any length,
// cold or not.
void umbralDeLosLectores(Vigia &vigia, medida::Metas &metas)
{
    AjustesDeLectores soloAqui = lectores();
    soloAqui.programa.clear();
    AjustesDeLectores siempre = lectores();
    siempre.arranque = std::chrono::milliseconds(0);
    siempre.medir = std::chrono::milliseconds(0);
    siempre.nucleos = siempre.procesos + 2;
    const struct {
        const char *nombre;
        QByteArray (*hacer)(int);
        QList<int> largos;
    } tipos[] = {{"ligeras", documentoLigero, metas.corto() ? QList<int> {5} : QList<int> {25, 50, 100, 200, 300, 600}},
                 {"llenas", documentoLleno, metas.corto() ? QList<int> {5} : QList<int> {5, 10, 25, 50, 100, 200}}};
    std::printf("Umbral de los lectores (medianas de %d rondas alternadas, ms):\n", rondasDelUmbral);
    std::printf("  la app: la barra abierta %d ms antes de buscar, como quien llega a la primera tecla; "
                "en frío: la misma regla sin nada leído antes\n", kHastaLaPrimeraTecla);
    std::printf("  %-18s %9s %9s %9s %9s %9s %12s\n", "páginas", "la app", "en frío", "aquí", "lectores", "Qt",
                "Qt / la app");
    for (const auto &tipo : tipos) {
        for (const int largo : tipo.largos) {
            const QByteArray pdf = tipo.hacer(largo);
            QList<double> app, enFrio, aqui, conLectores, qt;
            for (int r = 0; r < rondasDelUmbral; ++r) {
                const Busqueda b = conElBuscador(pdf, vigia);
                app.append(b.ms);
                enFrio.append(conElBuscador(pdf, vigia, lectores(), false).ms);
                aqui.append(conElBuscador(pdf, vigia, soloAqui, false).ms);
                conLectores.append(conElBuscador(pdf, vigia, siempre, false).ms);
                qt.append(conElModeloForzado(pdf, b.coincidencias).ms);
            }
            const double razon = mediana(qt) / mediana(app);
            std::printf("  %4d %-13s %9.0f %9.0f %9.0f %9.0f %9.0f %11.2fx\n", largo, tipo.nombre, mediana(app),
                        mediana(enFrio), mediana(aqui), mediana(conLectores), mediana(qt), razon);
            metas.fila(QStringLiteral("buscar en %1 páginas %2, la barra abierta antes: veces más rápido que Qt forzado")
                           .arg(medida::cifra(largo))
                           .arg(QLatin1String(tipo.nombre)),
                       medida::alMenos(1), razon);
            metas.fila(QStringLiteral("buscar en %1 páginas %2, en frío: veces más rápido que Qt forzado")
                           .arg(medida::cifra(largo))
                           .arg(QLatin1String(tipo.nombre)),
                       medida::alMenos(1), mediana(qt) / mediana(enFrio));
        }
    }
    std::printf("  Meta: la app nunca más lenta que Qt forzado, en frío o no (1.00x o más en cada largo)\n");
}

} // namespace

int main(int argc, char *argv[])
{
    medida::Metas metas(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Vigia vigia;
    const bool hayPdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    metas.exigir(hayPdftotext || !metas.corto(), "falta pdftotext (poppler-utils)");
    metas.exigir(QFileInfo(QStringLiteral(QUIRA_LECTOR_DE_PDF)).isExecutable(), "falta el lector de PDF aparte");
    if (metas.corto()) {
        rondas = 1;
        rondasDelUmbral = 1;
    }
    const int ligeras = metas.corto() ? 30 : 300, llenas = metas.corto() ? 30 : 1000;
    const int cadaCuantas = metas.corto() ? 10 : 100, veces = metas.corto() ? 10 : 60;

    // The readers' gain is kept where the app's rule puts them to work, the long
    // document; in the light one the search runs in process, where nothing beats
    // the floor of reading each page once (the break-even table judges it).
    const struct {
        QByteArray nombre;
        QByteArray pdf;
        bool conLectores;
    } documentos[] = {{QStringLiteral("%1 páginas ligeras").arg(medida::cifra(ligeras)).toUtf8(), documentoLigero(ligeras), false},
                      {QStringLiteral("%1 páginas llenas").arg(medida::cifra(llenas)).toUtf8(), documentoLleno(llenas), true}};

    std::printf("Lectores aparte: hasta %d procesos, donde acaban antes (arranque estimado en %lld ms; %s)\n",
                lectores().procesos, static_cast<long long>(lectores().arranque.count()),
                QStringLiteral(QUIRA_LECTOR_DE_PDF).toUtf8().constData());
    umbralDeLosLectores(vigia, metas);
    // `bench_busqueda_pdf umbral`: that table alone.
    if (app.arguments().contains(QStringLiteral("umbral")))
        return metas.estado();
    for (const auto &d : documentos) {
        QTemporaryFile archivo;
        metas.exigir(archivo.open() && archivo.write(d.pdf) == d.pdf.size() && archivo.flush(),
                     "no se pudo escribir el PDF para pdftotext");
        QList<Busqueda> nuestras, forzadas, poppler, lectura;
        QList<double> reposo;
        for (int r = 0; r < rondas; ++r) {
            nuestras.append(conElBuscador(d.pdf, vigia, lectores(), false));
            reposo.append(enReposo(nuestras.last().ms, vigia));
            forzadas.append(conElModeloForzado(d.pdf, nuestras.last().coincidencias));
            if (hayPdftotext)
                poppler.append(conPdftotext(archivo.fileName()));
            lectura.append(soloLeer(d.pdf));
        }
        std::printf("%s, \"%s\" (medianas de %d rondas alternadas):\n", d.nombre.constData(), qPrintable(kPalabra),
                    rondas);
        imprimirBusqueda("BuscadorDeTexto, vista mostrada", nuestras, true);
        imprimirBusqueda("QPdfSearchModel forzado (bloquea)", forzadas, false);
        if (hayPdftotext)
            imprimirBusqueda("pdftotext | grep", poppler, false);
        QList<double> a, b, c, est, leer;
        for (int r = 0; r < rondas; ++r) {
            a.append(nuestras[r].ms);
            b.append(forzadas[r].ms);
            est.append(nuestras[r].estancamiento);
            leer.append(lectura[r].ms);
            if (hayPdftotext)
                c.append(poppler[r].ms);
        }
        std::printf("  %-40s %8.0f ms  (el piso en un proceso: a lo sumo %.2fx frente a Qt forzado)\n",
                    "Solo leer cada página (getAllText)", mediana(leer), mediana(b) / mediana(leer));
        // With the readers, a long search must gain on Qt; in this process alone it
        // must at least not lose (the floor bounds what it can gain).
        const double frenteAQt = mediana(b) / mediana(a), metaFrenteAQt = d.conLectores ? 1.5 : 1;
        std::printf("  Razón frente a Qt forzado: %.2fx (meta: %.1fx o más%s)\n", frenteAQt, metaFrenteAQt,
                    d.conLectores ? "" : "; en este proceso, a lo sumo el piso");
        metas.fila(QStringLiteral("buscar en %1: veces más rápido que Qt forzado").arg(QString::fromUtf8(d.nombre)),
                   medida::alMenos(metaFrenteAQt), frenteAQt);
        if (hayPdftotext) {
            // The long document must be faster than poppler; the light one within half again its time.
            const medida::Meta meta = d.conLectores ? medida::menosDe(1) : medida::comoMucho(1.5);
            std::printf("  Frente a pdftotext | grep: %.2fx su tiempo (meta: %s)\n", mediana(a) / mediana(c),
                        qPrintable(medida::escrita(meta)));
            metas.fila(QStringLiteral("buscar en %1: su tiempo frente a pdftotext | grep").arg(QString::fromUtf8(d.nombre)),
                       meta, mediana(a) / mediana(c));
        }
        std::printf("  Estancamiento máximo del bucle: %.0f ms (meta: 16 ms o menos; en reposo, el mismo tiempo: %.0f ms)\n",
                    mediana(est), mediana(reposo));
        metas.fila(QStringLiteral("buscar en %1: estancamiento máximo del bucle").arg(QString::fromUtf8(d.nombre)),
                   medida::comoMucho(16, medida::Unidad::ms), mediana(est));
    }
    if (!hayPdftotext)
        std::printf("(sin pdftotext: instale poppler-utils para esa referencia)\n");

    const QByteArray lleno = documentos[1].pdf;
    {
        QList<double> ms;
        int antes = 0, total = 0;
        for (int r = 0; r < rondas; ++r) {
            const DibujoEnBusqueda d = dibujarDuranteLaBusqueda(lleno, cadaCuantas);
            ms.append(d.ms);
            antes += d.antesDelFin;
            total += int(d.ms.size());
        }
        metas.exigir(!ms.isEmpty(), "ninguna página pedida durante la búsqueda");
        std::printf("Páginas pedidas durante la búsqueda en las %d páginas llenas: dibujadas en %.0f ms (mediana), "
                    "%.0f ms (máximo); %d de %d antes del fin de la búsqueda\n",
                    llenas, mediana(ms), *std::max_element(ms.cbegin(), ms.cend()), antes, total);
    }
    QList<Paginado> nuestro, deQt;
    QList<double> reposo;
    for (int r = 0; r < rondas; ++r) {
        nuestro.append(paginarConLaVista(lleno, veces, vigia));
        deQt.append(paginarConQPdfView(lleno, veces, vigia));
        reposo.append(enReposo(veces * 30 + 300, vigia));
    }
    const auto imprimir = [](const char *nombre, const QList<Paginado> &v) {
        QList<double> primera, est, sobre;
        for (const Paginado &p : v) {
            primera.append(p.primera);
            est.append(p.estancamiento);
            sobre.append(p.sobre50);
        }
        std::printf("  %-18s estancamiento máximo %4.0f ms, %2.0f sobre 50 ms", nombre, mediana(est), mediana(sobre));
        if (mediana(primera) >= 0)
            std::printf(", primera página a los %.0f ms", mediana(primera));
        std::printf("\n");
        return mediana(est);
    };
    std::printf("Paginando %d veces las %d páginas llenas (medianas de %d rondas alternadas):\n", veces, llenas, rondas);
    const double nuestroEst = imprimir("VistaDePaginas", nuestro);
    imprimir("QPdfView", deQt);
    std::printf("  Meta: ningún estancamiento de más de 16 ms (en reposo, el mismo tiempo: %.0f ms)\n", mediana(reposo));
    metas.fila(QStringLiteral("paginar %1 páginas llenas: estancamiento máximo del bucle").arg(medida::cifra(llenas)),
               medida::comoMucho(16, medida::Unidad::ms), nuestroEst);
    return metas.estado();
}
