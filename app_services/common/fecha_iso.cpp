#include "app_services/common/fecha_iso.h"

namespace fecha_iso {

namespace {

// Reads `n` digits at `i`, moving past them; -1 when one is not a digit.
int digitos(QStringView t, qsizetype &i, int n)
{
    if (i + n > t.size())
        return -1;
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const char16_t c = t[i + k].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    i += n;
    return v;
}

bool es(QStringView t, qsizetype i, char16_t c)
{
    return i < t.size() && t[i].unicode() == c;
}

// The shapes the service writes ("2024-03-11", "2024-03-11T09:30:00",
// "2024-03-11T09:30:00.123", with "Z" or "-05:00" or nothing after), read
// without building a string; none for any other shape.
std::optional<QDateTime> leerRapido(QStringView t)
{
    qsizetype i = 0;
    const int anio = digitos(t, i, 4);
    if (anio < 0 || !es(t, i++, u'-'))
        return std::nullopt;
    const int mes = digitos(t, i, 2);
    if (mes < 0 || !es(t, i++, u'-'))
        return std::nullopt;
    const int dia = digitos(t, i, 2);
    const QDate fecha(anio, mes, dia);
    if (dia < 0 || !fecha.isValid())
        return std::nullopt;
    if (i == t.size())
        return QDateTime(fecha, QTime(0, 0), Qt::LocalTime);
    if (!es(t, i++, u'T'))
        return std::nullopt;
    const int hora = digitos(t, i, 2);
    if (hora < 0 || !es(t, i++, u':'))
        return std::nullopt;
    const int minuto = digitos(t, i, 2);
    int segundo = 0, ms = 0;
    if (es(t, i, u':')) {
        ++i;
        segundo = digitos(t, i, 2);
        if (es(t, i, u'.')) {
            ++i;
            const qsizetype desde = i;
            while (i < t.size() && i - desde < 3 && t[i].isDigit())
                ms = ms * 10 + (t[i++].unicode() - u'0');
            if (i == desde || (i < t.size() && t[i].isDigit()))
                return std::nullopt; // none, or more than milliseconds: Qt's reader rounds them
            for (qsizetype k = i - desde; k < 3; ++k)
                ms *= 10;
        }
    }
    const QTime hora_(hora, minuto, segundo, ms);
    if (minuto < 0 || segundo < 0 || !hora_.isValid())
        return std::nullopt;
    if (i == t.size())
        return QDateTime(fecha, hora_, Qt::LocalTime);
    if (es(t, i, u'Z') && i + 1 == t.size())
        return QDateTime(fecha, hora_, Qt::UTC);
    if (!es(t, i, u'+') && !es(t, i, u'-'))
        return std::nullopt;
    const int signo = es(t, i++, u'-') ? -1 : 1;
    const int horas = digitos(t, i, 2);
    if (horas < 0 || !es(t, i++, u':'))
        return std::nullopt;
    const int minutos = digitos(t, i, 2);
    if (minutos < 0 || i != t.size() || horas > 23 || minutos > 59)
        return std::nullopt;
    return QDateTime(fecha, hora_, Qt::OffsetFromUTC, signo * (horas * 3600 + minutos * 60));
}

} // namespace

std::optional<QDateTime> leer(QStringView texto)
{
    if (auto rapida = leerRapido(texto))
        return rapida;
    // Every other shape ISO 8601 allows, through Qt's own reader.
    QDateTime fecha = QDateTime::fromString(texto.toString(), Qt::ISODateWithMs);
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

} // namespace fecha_iso
