#pragma once

#include <QByteArray>
#include <QString>

// Writes the stand-in's documents as PDF: a title and an HTML body laid out on
// A4 pages. Needs a QGuiApplication (fonts); the stand-in program and the tests
// that fetch documents run under one, offscreen.
namespace pdf_de_prueba {
QByteArray escribir(const QString &titulo, const QString &cuerpoHtml);
} // namespace pdf_de_prueba
