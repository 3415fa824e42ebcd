#pragma once
// What a PDF says, read back by pdftotext (poppler-utils), as a reader of the sheet would see it.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace prueba {

// The text as pdftotext writes it; empty when the file cannot be read. With `columnas`, the
// page's layout is kept (lines side by side stay on one line).
inline QString textoCrudoDelPdf(const QString& ruta, bool columnas = false) {
  QStringList argumentos;
  if (columnas) argumentos << QStringLiteral("-layout");
  argumentos << ruta << QStringLiteral("-");
  QProcess p;
  p.start(QStringLiteral("pdftotext"), argumentos);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The same with spaces folded and ligatures (the "fi" of "notifica") read as their letters.
inline QString textoDelPdf(const QString& ruta, bool columnas = false) {
  return textoCrudoDelPdf(ruta, columnas).normalized(QString::NormalizationForm_KC).simplified();
}

}  // namespace prueba
