// The stand-in assistant's scripts against the stand-in's own data: every source an
// answer says it read is there to open, and the answer that shows citations found by
// their pattern carries what the answer view can show of them.
#include "app_services/common/json.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/guiones_del_chat.h"
#include "servicio/normativa_de_prueba.h"

#include <QRegularExpression>
#include <QTest>

namespace cdp = compendio_de_prueba;
namespace ndp = normativa_de_prueba;

namespace {

QString soloDigitos(QString numero)
{
    return numero.remove(QRegularExpression(QStringLiteral("\\D")));
}

const cdp::Causa *causaDe(const QString &numero)
{
    for (const cdp::Causa &c : cdp::CompendioDePrueba::unico().causas())
        if (soloDigitos(c.numero) == soloDigitos(numero))
            return &c;
    return nullptr;
}

// Why a reading names nothing the stand-in can open; empty when it does.
QString faltaLoLeido(const QString &tipo, const Json &contenido)
{
    const auto &normativa = ndp::NormativaDePrueba::unica();
    if (tipo == u"leer_articulo") {
        if (const auto id = contenido.entero(u"id_articulo"))
            return normativa.articulo(*id) ? QString() : QStringLiteral("artículo %1").arg(*id);
        const QString norma = contenido.texto(u"norma").value_or(QString());
        const QString numero = contenido.texto(u"numero").value_or(QString());
        const ndp::Norma *n = normativa.norma(norma);
        return n && !normativa.articulos(*n, numero).isEmpty() ? QString() : norma + u' ' + numero;
    }
    if (tipo == u"ficha_de_norma")
        return normativa.norma(contenido.texto(u"norma").value_or(QString())) ? QString() : QStringLiteral("norma");
    if (tipo == u"leer_consulta") {
        const qint64 id = contenido.entero(u"id_consulta").value_or(0);
        return normativa.consulta(id) ? QString() : QStringLiteral("consulta %1").arg(id);
    }
    if (tipo == u"leer_sentencia") {
        const qint64 id = contenido.entero(u"id_actuacion").value_or(0);
        return cdp::CompendioDePrueba::unico().resolucion(id) ? QString() : QStringLiteral("sentencia %1").arg(id);
    }
    if (tipo == u"expediente") {
        const QString id = contenido.texto(u"id_juicio").value_or(QString());
        return causaDe(id) ? QString() : QStringLiteral("causa ") + id;
    }
    return QStringLiteral("lectura desconocida ") + tipo;
}

const GuionDelChat &guion(const QString &clave)
{
    for (const GuionDelChat &g : GuionDelChat::todos())
        if (g.clave == clave)
            return g;
    qFatal("no hay guion %s", qPrintable(clave));
}

} // namespace

class PruebaGuionesDelChat : public QObject
{
    Q_OBJECT

private slots:
    void cadaLecturaExiste()
    {
        QStringList faltan;
        for (const GuionDelChat &g : GuionDelChat::todos())
            for (const auto &[tipo, contenido] : g.lecturas)
                if (const QString falta = faltaLoLeido(tipo, Json::decode(contenido.toUtf8())); !falta.isEmpty())
                    faltan.append(g.clave + QStringLiteral(": ") + falta);
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(QStringLiteral("; "))));
    }

    // "precedentes" lists no verified citations, so the app finds them by pattern;
    // its sources include two rulings of one case, an article known only by its id
    // and a consultation; its text cites articles of its one norm that it did not
    // read, a result column and a code mark.
    void losPrecedentesSeEnlazanPorPatron()
    {
        const GuionDelChat &g = GuionDelChat::para(QStringLiteral("¿Qué precedentes hay sobre la jubilación?"));
        QCOMPARE(g.clave, QStringLiteral("precedentes"));
        QVERIFY(!g.enlaces);
        QVERIFY(guion(QStringLiteral("despido")).enlaces.has_value());

        QStringList normas;
        QList<const cdp::Causa *> causasDeLasSentencias;
        bool porId = false, consulta = false;
        for (const auto &[tipo, contenido] : g.lecturas) {
            const Json c = Json::decode(contenido.toUtf8());
            if (const auto n = c.texto(u"norma"))
                normas.append(*n);
            porId |= c.entero(u"id_articulo").has_value();
            consulta |= tipo == u"leer_consulta";
            if (tipo == u"leer_sentencia")
                causasDeLasSentencias.append(cdp::CompendioDePrueba::unico().resolucion(*c.entero(u"id_actuacion"))->first);
        }
        QCOMPARE(normas, QStringList {QStringLiteral("codigo-del-trabajo")});
        QVERIFY(porId && consulta);
        QCOMPARE(causasDeLasSentencias.size(), 2);
        QCOMPARE(causasDeLasSentencias.first(), causasDeLasSentencias.last());

        // Articles cited and not read, which exist in that norm.
        const auto &normativa = ndp::NormativaDePrueba::unica();
        for (const char *numero : {"188", "185", "42"}) {
            QVERIFY(g.respuesta.contains(QString::fromLatin1(numero)));
            QVERIFY(!normativa.articulos(*normativa.norma(QStringLiteral("codigo-del-trabajo")), QString::fromLatin1(numero)).isEmpty());
        }
        QVERIFY(g.respuesta.contains(QStringLiteral("| Con lugar |")));
        QVERIFY(g.respuesta.contains(QStringLiteral("| Sin lugar |")));
        QVERIFY(g.respuesta.contains(QStringLiteral("`Art. 216`")));
        // The case numbers of the table are of the stand-in's cases.
        const QRegularExpression numero(QStringLiteral("\\b\\d{14}\\b"));
        for (auto it = numero.globalMatch(g.respuesta); it.hasNext();) {
            const QString n = it.next().captured();
            QVERIFY2(causaDe(n), qPrintable(n));
        }
    }
};

QTEST_MAIN(PruebaGuionesDelChat)
#include "prueba_guiones_del_chat.moc"
