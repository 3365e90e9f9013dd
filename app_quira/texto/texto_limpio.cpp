#include "app_quira/texto/texto_limpio.h"

#include "app_quira/texto/marcado.h"
#include "app_services/common/expresion_ecma.h"

namespace texto_limpio {

namespace {

QRegularExpression multilinea(const char *ecma)
{
    return expresion_ecma::compilar(QString::fromUtf8(ecma), QRegularExpression::MultilineOption);
}

} // namespace

QString textoLimpio(const QString &entrada)
{
    static const QRegularExpression titulo = multilinea(R"(^\s*#{1,6}\s+)");
    static const QRegularExpression cita = multilinea(R"(^\s*>\s?)");
    static const QRegularExpression raya = multilinea(R"(^\s*(?:-{3,}|\*{3,}|_{3,})\s*$)");
    static const QRegularExpression rayaDeTabla =
        multilinea(R"(^\s*\|?\s*:?-{3,}:?\s*(\|\s*:?-{3,}:?\s*)*\|?\s*$)");
    static const QRegularExpression negrita = expresion_ecma::compilar(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    static const QRegularExpression cursiva = expresion_ecma::compilar(QStringLiteral(R"((^|[^*])\*([^*\s][^*]*)\*)"));
    static const QRegularExpression codigo = expresion_ecma::compilar(QStringLiteral(R"(`([^`]+)`)"));
    static const QRegularExpression blancas = expresion_ecma::compilar(QStringLiteral(R"(\n{3,})"));

    QString t = marcado::valido(entrada);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.remove(titulo);
    t.remove(cita);
    t.remove(raya);
    t.remove(rayaDeTabla);
    t.replace(negrita, QStringLiteral("\\1"));
    t.replace(cursiva, QStringLiteral("\\1\\2"));
    t.replace(codigo, QStringLiteral("\\1"));
    t.replace(blancas, QStringLiteral("\n\n"));
    return t.trimmed();
}

} // namespace texto_limpio
