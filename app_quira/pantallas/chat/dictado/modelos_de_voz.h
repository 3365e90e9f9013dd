#pragma once

#include <QList>
#include <QString>

// A PocketSphinx model of one locale, as Debian installs it: a folder named after the
// locale ("en-us") holding the acoustic model (a folder with its "mdef"), the language
// model ("*.lm.bin", or "*.lm" as text) and the pronunciation dictionary ("*.dict" or "*.dic").
struct ModeloDeVoz
{
    QString idioma; // the locale id: "en_US" for the folder "en-us"
    QString acustico;
    QString lenguaje;
    QString diccionario;
};

namespace modelos_de_voz {

// Where Debian puts the models.
inline const QString kCarpeta = QStringLiteral("/usr/share/pocketsphinx/model");

// The complete models under `carpeta`, by folder name; incomplete folders are left out.
QList<ModeloDeVoz> instalados(const QString &carpeta = kCarpeta);
// "en-us" gives "en_US", "es" gives "es".
QString idiomaDeLaCarpeta(const QString &nombre);

} // namespace modelos_de_voz
