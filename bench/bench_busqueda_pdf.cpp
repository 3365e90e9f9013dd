// Searches a 300-page document for a regular expression with the viewer's
// searcher, next to QPdfSearchModel for the same plain word, and prints the time
// each takes to its last match and how many times faster ours is.
#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "servicio/pdf_de_prueba.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPaginas = 300;
const QString kPalabra = QStringLiteral("tribunal");

QByteArray documento()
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
        kPaginas);
}

struct Medida
{
    qint64 ms = -1; // to the last match; -1 when it never came
    qsizetype coincidencias = 0;
};

// Ours: a fresh view and searcher (nothing read yet), timed until the search ends;
// the time is that of the slice that found the last match.
Medida buscarConElBuscador(const QByteArray &pdf)
{
    VistaDePaginas vista;
    vista.resize(1280, 800);
    vista.abrir(pdf, QStringLiteral("banco"));
    BuscadorDeTexto buscador(vista);
    QEventLoop bucle;
    Medida m;
    QElapsedTimer reloj;
    QObject::connect(&buscador, &BuscadorDeTexto::cambio, &bucle, [&] {
        if (buscador.coincidencias().size() > m.coincidencias) {
            m.coincidencias = buscador.coincidencias().size();
            m.ms = reloj.elapsed();
        }
        if (!buscador.buscando())
            bucle.quit();
    });
    reloj.start();
    buscador.buscar(visor_de_pdf::patronDeBusqueda(kPalabra));
    bucle.exec();
    return m;
}

// Qt's search model over a document of its own.
struct ModeloDeQt
{
    explicit ModeloDeQt(const QByteArray &pdf) : bytes(pdf), buffer(&bytes)
    {
        buffer.open(QIODevice::ReadOnly);
        doc.load(&buffer);
        modelo.setDocument(&doc);
    }

    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument doc;
    QPdfSearchModel modelo;
};

// Qt's own: the model finds the word as it goes, a page per tick of its timer.
Medida buscarConElModelo(const QByteArray &pdf, qsizetype esperadas)
{
    ModeloDeQt qt(pdf);
    QPdfSearchModel &modelo = qt.modelo;
    QEventLoop bucle;
    Medida m;
    QElapsedTimer reloj;
    QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, &bucle, [&] {
        m.coincidencias = modelo.rowCount({});
        m.ms = reloj.elapsed();
        if (m.coincidencias >= esperadas)
            bucle.quit();
    });
    QTimer::singleShot(std::chrono::minutes(5), &bucle, &QEventLoop::quit);
    reloj.start();
    modelo.setSearchString(kPalabra);
    bucle.exec();
    if (m.coincidencias < esperadas)
        m.ms = -1;
    return m;
}

// The model can also be made to search every page at once, blocking the loop:
// asking for its last row does that. Not how a view sees it, but its raw cost.
qint64 forzarElModelo(const QByteArray &pdf, qsizetype esperadas)
{
    ModeloDeQt qt(pdf);
    QElapsedTimer reloj;
    reloj.start();
    qt.modelo.setSearchString(kPalabra);
    qt.modelo.resultAtIndex(int(esperadas) - 1);
    return reloj.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray pdf = documento();

    QList<Medida> nuestras;
    for (int i = 0; i < 5; ++i)
        nuestras.append(buscarConElBuscador(pdf));
    std::sort(nuestras.begin(), nuestras.end(), [](const Medida &a, const Medida &b) { return a.ms < b.ms; });
    const Medida nuestra = nuestras[nuestras.size() / 2];
    std::printf("Documento de %d páginas; \"%s\": %lld coincidencias\n", kPaginas, qPrintable(kPalabra),
                static_cast<long long>(nuestra.coincidencias));
    std::printf("BuscadorDeTexto, expresión regular: %lld ms hasta la última (mediana de %lld)\n",
                static_cast<long long>(nuestra.ms), static_cast<long long>(nuestras.size()));
    std::fflush(stdout);

    const Medida suya = buscarConElModelo(pdf, nuestra.coincidencias);
    if (suya.ms < 0) {
        std::printf("QPdfSearchModel, palabra: no llegó a la última (%lld de %lld)\n",
                    static_cast<long long>(suya.coincidencias), static_cast<long long>(nuestra.coincidencias));
        return 1;
    }
    std::printf("QPdfSearchModel, palabra: %lld ms hasta la última (%lld coincidencias)\n",
                static_cast<long long>(suya.ms), static_cast<long long>(suya.coincidencias));
    std::printf("(QPdfSearchModel forzado a buscar todo de una vez, bloqueando: %lld ms)\n",
                static_cast<long long>(forzarElModelo(pdf, nuestra.coincidencias)));
    const double razon = double(suya.ms) / std::max<qint64>(nuestra.ms, 1);
    std::printf("Razón: %.1fx (mínimo exigido: 20x)\n", razon);
    return razon >= 20 ? 0 : 1;
}
