/*
 * Scans a folder of PocketSphinx models, one sub-folder per locale, and builds a ModeloDeVoz for
 * each sub-folder that has an acoustic model, a language model and a dictionary. Files are sought
 * extension by extension, the one named after the folder first, then the others in name order.
 */
#include "app_quira/pantallas/chat/dictado/modelos_de_voz.h"

#include <QDir>
#include <QFileInfo>

namespace modelos_de_voz {

namespace {

// The first file of the first pattern that has one, the one named after the folder
// first; a phonetic language model ("en-us-phone.lm.bin") is no language model for words.
QString primero(const QDir &dir, const QString &nombre, const QStringList &extensiones)
{
    for (const QString &extension : extensiones) {
        // For the folder "en-us" and ".lm.bin" this looks for "en-us.lm.bin".
        if (QFileInfo(dir.filePath(nombre + extension)).isFile())
            return dir.filePath(nombre + extension);
        // Since extensions are tried in order, any ".lm.bin" file wins over a ".lm" file.
        for (const QString &f : dir.entryList({u'*' + extension}, QDir::Files | QDir::Readable, QDir::Name))
            if (!f.contains(QStringLiteral("-phone")))
                return dir.filePath(f);
    }
    return QString();
}

QString acusticoEn(const QDir &dir)
{
    // The first sub-folder, by name, that holds an "mdef" file.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(dir.filePath(sub + QStringLiteral("/mdef"))).isFile())
            return dir.filePath(sub);
    return QString();
}

} // namespace

QString idiomaDeLaCarpeta(const QString &nombre)
{
    const qsizetype guion = nombre.indexOf(u'-');
    if (guion < 0)
        return nombre.toLower();
    // "en-us": the hyphen is at 2, giving "en" + "_" + "US".
    return nombre.left(guion).toLower() + u'_' + nombre.mid(guion + 1).toUpper();
}

QList<ModeloDeVoz> instalados(const QString &carpeta)
{
    QList<ModeloDeVoz> r;
    const QDir raiz(carpeta);
    for (const QString &nombre : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(raiz.filePath(nombre));
        ModeloDeVoz m {idiomaDeLaCarpeta(nombre), acusticoEn(dir),
                       primero(dir, nombre, {QStringLiteral(".lm.bin"), QStringLiteral(".lm")}),
                       primero(dir, nombre, {QStringLiteral(".dict"), QStringLiteral(".dic")})};
        // A folder missing any of the three parts is left out.
        if (!m.acustico.isEmpty() && !m.lenguaje.isEmpty() && !m.diccionario.isEmpty())
            r.append(m);
    }
    return r;
}

} // namespace modelos_de_voz
