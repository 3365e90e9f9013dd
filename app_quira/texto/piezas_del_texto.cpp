#include "app_quira/texto/piezas_del_texto.h"

#include "app_quira/texto/marcado.h"
#include "app_services/common/expresion_ecma.h"

#include <algorithm>

namespace texto_con_tablas {

namespace {

const QRegularExpression &patron(const QString &ecma)
{
    static QHash<QString, QRegularExpression> hechos;
    auto it = hechos.find(ecma);
    if (it == hechos.end())
        it = hechos.insert(ecma, expresion_ecma::compilar(ecma));
    return *it;
}

const QRegularExpression &titulo() { return patron(QStringLiteral(R"(^\s*\*\*(.+)\*\*\s*$)")); }
const QRegularExpression &valla() { return patron(QStringLiteral(R"(^\s*```)")); }
const QRegularExpression &cita() { return patron(QStringLiteral(R"(^\s*>\s?)")); }
const QRegularExpression &procedencia() { return patron(QStringLiteral(R"(^\s*_\((.+)\)_\s*$)")); }
const QRegularExpression &fila() { return patron(QStringLiteral(R"(^\s*\|.*\|\s*$)")); }
const QRegularExpression &raya() { return patron(QStringLiteral(R"(^\s*+)") + marcado::rayaDeTabla()); }

bool enBlanco(const QString &s)
{
    return s.trimmed().isEmpty();
}

// The cells between the first and the last "|" of a row line starting at `inicio`.
QList<Trozo> celdas(const QString &linea, qsizetype inicio)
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
        const QStringView celda = QStringView(linea).mid(desde, barra - desde);
        const QStringView recortada = celda.trimmed();
        if (recortada.isEmpty()) {
            r.append({QString(), inicio + barra, inicio + barra});
        } else {
            const qsizetype a = inicio + desde + (recortada.data() - celda.data());
            r.append({recortada.toString().remove(QStringLiteral("**")), a, a + recortada.size()});
        }
        desde = barra + 1;
    }
    return r;
}

} // namespace

QList<PiezaDelTexto> piezasDelTexto(const QString &texto)
{
    QList<Trozo> lineas;
    for (qsizetype desde = 0;;) {
        const qsizetype fin = texto.indexOf(u'\n', desde);
        const qsizetype hasta = fin < 0 ? texto.size() : fin;
        lineas.append({texto.mid(desde, hasta - desde), desde, hasta});
        if (fin < 0)
            break;
        desde = fin + 1;
    }
    const qsizetype n = lineas.size();

    // Looked up once, so that no line is scanned forward more than once.
    QList<bool> esFila(n), esRaya(n), esValla(n);
    for (qsizetype i = 0; i < n; ++i) {
        esFila[i] = fila().match(lineas.at(i).texto).hasMatch();
        esRaya[i] = raya().match(lineas.at(i).texto).hasMatch();
        esValla[i] = valla().match(lineas.at(i).texto).hasMatch();
    }
    QList<qsizetype> vallaSiguiente(n, -1), noBlancaSiguiente(n, -1);
    for (qsizetype i = n - 2; i >= 0; --i) {
        vallaSiguiente[i] = esValla[i + 1] ? i + 1 : vallaSiguiente[i + 1];
        noBlancaSiguiente[i] = !enBlanco(lineas.at(i + 1).texto) ? i + 1 : noBlancaSiguiente[i + 1];
    }
    const auto empiezaTabla = [&](qsizetype i) { return i + 1 < n && esFila[i] && esRaya[i + 1]; };
    const auto cierreDeValla = [&](qsizetype i) { return esValla[i] ? vallaSiguiente[i] : -1; };

    QList<PiezaDelTexto> r;
    QList<qsizetype> corrido; // indexes of the running text's lines
    const auto cerrarCorrido = [&] {
        qsizetype a = 0, b = corrido.size();
        while (a < b && enBlanco(lineas.at(corrido.at(a)).texto))
            ++a;
        while (b > a && enBlanco(lineas.at(corrido.at(b - 1)).texto))
            --b;
        if (a < b) {
            const qsizetype inicio = lineas.at(corrido.at(a)).inicio;
            const qsizetype fin = lineas.at(corrido.at(b - 1)).fin;
            r.append({{texto.mid(inicio, fin - inicio), inicio, fin}, ClaseDePieza::texto, {}});
        }
        corrido.clear();
    };

    qsizetype j = 0;
    while (j < n) {
        const Trozo &l = lineas.at(j);
        if (const auto m = titulo().match(l.texto); m.hasMatch()) {
            const qsizetype k = noBlancaSiguiente[j];
            if (k >= 0 && (empiezaTabla(k) || cierreDeValla(k) != -1)) {
                cerrarCorrido();
                r.append({{m.captured(1).trimmed(), l.inicio, l.fin}, ClaseDePieza::titulo, {}});
                ++j;
                continue;
            }
        }
        if (empiezaTabla(j)) {
            cerrarCorrido();
            PiezaDelTexto t{{QString(), l.inicio, lineas.at(j + 1).fin}, ClaseDePieza::tabla, {}};
            t.celdas.append(celdas(l.texto, l.inicio));
            for (j += 2; j < n && esFila[j]; ++j) {
                t.celdas.append(celdas(lineas.at(j).texto, lineas.at(j).inicio));
                t.fin = lineas.at(j).fin;
            }
            r.append(std::move(t));
            continue;
        }
        if (const qsizetype c = cierreDeValla(j); c != -1) {
            cerrarCorrido();
            if (c == j + 1) {
                r.append({{QString(), l.fin, l.fin}, ClaseDePieza::ocr, {}});
            } else {
                const qsizetype inicio = lineas.at(j + 1).inicio;
                const qsizetype fin = lineas.at(c - 1).fin;
                r.append({{texto.mid(inicio, fin - inicio), inicio, fin}, ClaseDePieza::ocr, {}});
            }
            j = c + 1;
            continue;
        }
        if (cita().match(l.texto).hasMatch()) {
            cerrarCorrido();
            QStringList citadas;
            qsizetype fin = l.fin;
            for (; j < n; ++j) {
                const auto m = cita().match(lineas.at(j).texto);
                if (!m.hasMatch())
                    break;
                citadas.append(lineas.at(j).texto.mid(m.capturedEnd()));
                fin = lineas.at(j).fin;
            }
            r.append({{citadas.join(u'\n'), l.inicio, fin}, ClaseDePieza::cita, {}});
            continue;
        }
        if (const auto m = procedencia().match(l.texto); m.hasMatch()) {
            cerrarCorrido();
            r.append({{m.captured(1).trimmed(), l.inicio, l.fin}, ClaseDePieza::procedencia, {}});
            ++j;
            continue;
        }
        corrido.append(j);
        ++j;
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
