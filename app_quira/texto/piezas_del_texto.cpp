#include "app_quira/texto/piezas_del_texto.h"

#include "app_quira/texto/marca_de_linea.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/marcas_de_bloque.h"

#include <algorithm>
#include <limits>

namespace texto_con_tablas {

namespace {

const MarcaDeLinea &titulo()
{
    static const MarcaDeLinea m(QStringLiteral(R"(^\s*\*\*(.+)\*\*\s*$)"), {u"**"});
    return m;
}
const MarcaDeLinea &valla()
{
    static const MarcaDeLinea m(QStringLiteral(R"(^\s*```)"), {u"```"});
    return m;
}
const MarcaDeLinea &procedencia()
{
    static const MarcaDeLinea m(QStringLiteral(R"(^\s*_\((.+)\)_\s*$)"), {u"_("});
    return m;
}

// The cells between the first and the last "|" of a row line starting at `inicio`.
QList<Trozo> celdas(QStringView linea, qsizetype inicio)
{
    QList<Trozo> r;
    const qsizetype primera = linea.indexOf(u'|');
    const qsizetype ultima = linea.lastIndexOf(u'|');
    if (primera < 0 || primera == ultima)
        return r;
    qsizetype desde = primera + 1;
    while (desde <= ultima) {
        qsizetype barra = linea.indexOf(u'|', desde);
        if (barra < 0 || barra > ultima)
            barra = ultima;
        const QStringView celda = linea.mid(desde, barra - desde);
        const QStringView recortada = celda.trimmed();
        if (recortada.isEmpty()) {
            r.append({QString(), inicio + barra, inicio + barra});
        } else {
            const qsizetype a = inicio + desde + (recortada.data() - celda.data());
            r.append({marcado::sinDobleAsterisco(recortada), a, a + recortada.size()});
        }
        desde = barra + 1;
    }
    return r;
}

// A line of the text: where it starts, where it ends (at its "\n" or at the text's
// end) and its units.
struct Linea
{
    qsizetype inicio = 0;
    qsizetype fin = 0;
    QStringView texto;
};

// The text's lines, read forwards as they are asked for: none is cut out of the text,
// so that a long run of blank lines costs no more than its units.
class Lineas
{
public:
    explicit Lineas(const QString &texto) : texto_(texto) {}

    Linea en(qsizetype inicio) const
    {
        const qsizetype salto = texto_.indexOf(u'\n', inicio);
        const qsizetype fin = salto < 0 ? texto_.size() : salto;
        return {inicio, fin, texto_.sliced(inicio, fin - inicio)};
    }
    // The start of the line after `l`, or -1 after the last one.
    qsizetype tras(const Linea &l) const { return l.fin < texto_.size() ? l.fin + 1 : -1; }

    // A table starts at `l`: a row line with a rule line under it.
    bool empiezaTabla(const Linea &l) const
    {
        const qsizetype siguiente = tras(l);
        return siguiente >= 0 && marcas_de_bloque::fila(l.texto)
            && marcado::rayaDeLaTabla().casa(en(siguiente).texto);
    }

    // The fence line that closes a scanned passage opened at `l`, or -1 when `l` opens
    // none. The search after a fence is kept, and so is where no fence is left: each
    // line is looked at as a fence's closing once.
    qsizetype cierreDeValla(const Linea &l)
    {
        if (!valla().casa(l.texto))
            return -1;
        if (l.inicio == buscadaDesde_)
            return hallada_;
        buscadaDesde_ = l.inicio;
        hallada_ = -1;
        for (qsizetype b = tras(l); b >= 0 && b < sinVallas_; b = tras(en(b)))
            if (valla().casa(en(b).texto))
                return hallada_ = b;
        sinVallas_ = l.inicio + 1;
        return -1;
    }

private:
    QStringView texto_;
    qsizetype buscadaDesde_ = -1; // the fence line the last search started after
    qsizetype hallada_ = -1;      // and the fence it found
    qsizetype sinVallas_ = std::numeric_limits<qsizetype>::max(); // no fence line starts here or later
};

} // namespace

QList<PiezaDelTexto> piezasDelTexto(const QString &texto)
{
    Lineas lineas(texto);
    QList<PiezaDelTexto> r;
    // The running text's first and last lines that are not blank.
    std::optional<Linea> primera, ultima;
    const auto cerrarCorrido = [&] {
        if (primera)
            r.append({{texto.mid(primera->inicio, ultima->fin - primera->inicio), primera->inicio, ultima->fin},
                      ClaseDePieza::texto,
                      {}});
        primera.reset();
    };

    // Blank lines go on the running text, where only its ends are trimmed, and start
    // no piece: each step starts at the next line that is not blank.
    for (qsizetype j = marcado::primeraNoBlanca(texto, 0); j >= 0; j = marcado::primeraNoBlanca(texto, j)) {
        const Linea l = lineas.en(j);
        if (const auto m = titulo().en(l.texto)) {
            const qsizetype tras = lineas.tras(l);
            const qsizetype k = tras < 0 ? -1 : marcado::primeraNoBlanca(texto, tras);
            if (k >= 0 && (lineas.empiezaTabla(lineas.en(k)) || lineas.cierreDeValla(lineas.en(k)) != -1)) {
                cerrarCorrido();
                r.append({{m->captured(1).trimmed(), l.inicio, l.fin}, ClaseDePieza::titulo, {}});
                j = tras;
                continue;
            }
        }
        if (lineas.empiezaTabla(l)) {
            cerrarCorrido();
            const Linea raya = lineas.en(lineas.tras(l));
            PiezaDelTexto t{{QString(), l.inicio, raya.fin}, ClaseDePieza::tabla, {}};
            t.celdas.append(celdas(l.texto, l.inicio));
            for (j = lineas.tras(raya); j >= 0; j = lineas.tras(lineas.en(j))) {
                const Linea f = lineas.en(j);
                if (!marcas_de_bloque::fila(f.texto))
                    break;
                t.celdas.append(celdas(f.texto, f.inicio));
                t.fin = f.fin;
            }
            r.append(std::move(t));
            if (j < 0)
                break;
            continue;
        }
        if (const qsizetype c = lineas.cierreDeValla(l); c != -1) {
            cerrarCorrido();
            const qsizetype dentro = lineas.tras(l);
            if (c == dentro) {
                r.append({{QString(), l.fin, l.fin}, ClaseDePieza::ocr, {}});
            } else {
                // Up to the end of the line before the closing fence, at its "\n".
                const qsizetype fin = c - 1;
                r.append({{texto.mid(dentro, fin - dentro), dentro, fin}, ClaseDePieza::ocr, {}});
            }
            j = lineas.tras(lineas.en(c));
            if (j < 0)
                break;
            continue;
        }
        if (marcas_de_bloque::cita(l.texto) >= 0) {
            cerrarCorrido();
            QStringList citadas;
            qsizetype fin = l.fin;
            for (; j >= 0; j = lineas.tras(lineas.en(j))) {
                const Linea c = lineas.en(j);
                const qsizetype marca = marcas_de_bloque::cita(c.texto);
                if (marca < 0)
                    break;
                citadas.append(c.texto.sliced(marca).toString());
                fin = c.fin;
            }
            r.append({{citadas.join(u'\n'), l.inicio, fin}, ClaseDePieza::cita, {}});
            if (j < 0)
                break;
            continue;
        }
        if (const auto m = procedencia().en(l.texto)) {
            cerrarCorrido();
            r.append({{m->captured(1).trimmed(), l.inicio, l.fin}, ClaseDePieza::procedencia, {}});
        } else {
            if (!primera)
                primera = l;
            ultima = l;
        }
        j = lineas.tras(l);
        if (j < 0)
            break;
    }
    cerrarCorrido();
    return r;
}

qreal espacioEntre(ClaseDePieza antes, ClaseDePieza despues)
{
    const auto delante = [](ClaseDePieza c) -> qreal {
        switch (c) {
        case ClaseDePieza::titulo:
            return 16;
        case ClaseDePieza::tabla:
        case ClaseDePieza::ocr:
        case ClaseDePieza::cita:
            return 12;
        default:
            return 0;
        }
    };
    const auto detras = [](ClaseDePieza c) -> qreal {
        switch (c) {
        case ClaseDePieza::tabla:
        case ClaseDePieza::ocr:
        case ClaseDePieza::cita:
            return 5;
        case ClaseDePieza::procedencia:
            return 14;
        default:
            return 0;
        }
    };
    return std::max(detras(antes), delante(despues));
}

void Cambios::anadir(const std::optional<QString> &que, const QString &texto)
{
    segmentos_.append({que, texto_.size(), texto_.size() + texto.size()});
    texto_ += texto;
}

std::optional<QString> Cambios::queLePasa(qsizetype inicio, qsizetype fin) const
{
    for (const Segmento &s : segmentos_) {
        if (s.que != u"sale" && s.que != u"entra")
            continue;
        if (!(s.inicio < fin && s.fin > inicio))
            continue;
        const qsizetype a = std::max(s.inicio, inicio);
        const qsizetype b = std::min(s.fin, fin);
        if (!QStringView(texto_).mid(a, b - a).trimmed().isEmpty())
            return s.que;
    }
    return std::nullopt;
}

QList<Cambios::Tramo> Cambios::tramosEntre(qsizetype inicio, qsizetype fin) const
{
    QList<Tramo> r;
    for (const Segmento &s : segmentos_) {
        const qsizetype a = std::max(s.inicio, inicio);
        const qsizetype b = std::min(s.fin, fin);
        if (a < b)
            r.append({s.que, texto_.mid(a, b - a)});
    }
    return r;
}

} // namespace texto_con_tablas
