#include "servicio/cuentas_de_prueba.h"

#include <QRandomGenerator>

#include <cstdio>

CuentasDePrueba::CuentasDePrueba()
{
    using namespace cuentas_de_prueba;
    cuentas_ = {
        {101, kUsuaria, kClaveDeUsuaria, QStringLiteral("María José Salazar Andrade"), true,
         {{11, QStringLiteral("Salazar & Asociados Estudio Jurídico")}}, QStringLiteral("482913"), QStringLiteral("602417")},
        {102, kUsuario, kClaveDeUsuario, QStringLiteral("Andrés Cevallos Ruiz"), true,
         {{21, QStringLiteral("Cevallos Ruiz Abogados")},
          {22, QStringLiteral("Consultora Tributaria del Pacífico")},
          {23, QStringLiteral("Fundación Acceso a la Justicia")}},
         QStringLiteral("730156"), QStringLiteral("318864")},
        {103, kSinVerificar, kClaveSinVerificar, QStringLiteral("Lucía Paredes Vintimilla"), false,
         {{31, QStringLiteral("Paredes Vintimilla Abogada")}}, QStringLiteral("215874"), QStringLiteral("905362")},
    };
}

CuentaDePrueba *CuentasDePrueba::buscar(const QString &usuario)
{
    const QString buscado = usuario.trimmed();
    for (CuentaDePrueba &c : cuentas_)
        if (c.usuario.compare(buscado, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString CuentasDePrueba::enviarCodigo(CuentaDePrueba &cuenta, Codigo codigo, bool eco)
{
    // bounded(1000000) yields 0 to 999999, left-padded to six digits: 42 becomes "000042".
    const QString nuevo = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    (codigo == Codigo::verificacion ? cuenta.codigoDeVerificacion : cuenta.codigoDeRecuperacion) = nuevo;
    // One expiry serves both codes, so sending either one restarts the hour for the other.
    cuenta.vencenLosCodigos = QDateTime::currentDateTimeUtc().addSecs(3600);
    if (eco) {
        std::printf("Código de %s para %s: %s\n", codigo == Codigo::verificacion ? "verificación" : "recuperación",
                    qPrintable(cuenta.usuario), qPrintable(nuevo));
        std::fflush(stdout);
    }
    return nuevo;
}

bool CuentasDePrueba::vencidos(const CuentaDePrueba &cuenta)
{
    // An account never sent a code has an invalid time and counts as not expired.
    return cuenta.vencenLosCodigos.isValid() && cuenta.vencenLosCodigos <= QDateTime::currentDateTimeUtc();
}

void CuentasDePrueba::vencerCodigos()
{
    for (CuentaDePrueba &c : cuentas_)
        c.vencenLosCodigos = QDateTime::currentDateTimeUtc().addSecs(-1);
}

bool CuentasDePrueba::admitirPedido(const QString &correo)
{
    constexpr int kPorMinuto = 3;
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    QList<QDateTime> &pedidos = pedidos_[correo.trimmed().toLower()];
    // Requests at 0, 20 and 40 seconds refuse a fourth at 59; at 60 the first drops out and it is
    // admitted. Refused requests are not recorded.
    pedidos.removeIf([&ahora](const QDateTime &t) { return t.secsTo(ahora) >= 60; });
    if (pedidos.size() >= kPorMinuto)
        return false;
    pedidos.append(ahora);
    return true;
}
