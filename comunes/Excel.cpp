/*
 * Turns the text of a grid into a spreadsheet file and opens it with the desktop's program for
 * such files. The grid export only fills a sheet in memory; writing and opening are left to the
 * second function, which also takes a sheet built elsewhere. Both return the path of the written
 * file, and a failed write or opening leaves as an ErrorPrograma.
 */
#include "comunes/Excel.h"

#include <QDebug>
#include <QDir>
#include <QUrl>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/xlsx/LibroXlsx.h"

namespace tv {

QString ExportaGrillaAExcel(QTableWidget* grilla, const QString& titulo1, const QString& titulo2,
                            const QString& titulo3) {
  plat::HojaXlsx hoja;
  hoja.titulos = {titulo1, titulo2, titulo3};
  hoja.primeraFilaTabla = 4;
  const int columnas = grilla->columnCount();
  hoja.filas.reserve(grilla->rowCount());
  for (int f = 0; f < grilla->rowCount(); ++f) {
    QStringList fila;
    // With no columns the subtraction gives -1, so the reserve is held at 0.
    fila.reserve(qMax(0, columnas - 1));
    // Column 0 of the grid is left out: a grid of 6 columns gives rows of 5 texts.
    for (int c = 1; c < columnas; ++c) {
      const QTableWidgetItem* it = grilla->item(f, c);
      // A cell without an item still adds an empty text, otherwise the later cells of the row
      // would shift left.
      fila << (it ? it->text() : QString());
    }
    hoja.filas << fila;
  }

  // Columns A to J of the two summary grids of the waiting list; -1 keeps the default.
  QList<double> anchos;
  if (grilla->objectName() == QLatin1String("FGHresumenListaDeEspera"))
    anchos = {10, 5, 7, 25, 11, 14, 10, -1, 16, -1};
  else if (grilla->objectName() == QLatin1String("FGHlistaDeEsperaSelectiva"))
    anchos = {5, 7, 25, 15, 17, 14, 8, 14, 10, 3};
  // Grids with other names keep the sheet's own widths and font.
  if (!anchos.isEmpty()) {
    while (anchos.size() < 26) anchos << -1;  // the font reaches column Z
    hoja.anchos = anchos;
    hoja.fuente = QStringLiteral("Arial");
    hoja.tamanoFuente = 9;
  }

  return AbreHojaEnExcel(hoja);
}

QString AbreHojaEnExcel(const plat::HojaXlsx& hoja) {
  const QString carpeta = sesion().parametros.gRutaTemporal.isEmpty()
                              ? QDir::tempPath()
                              : sesion().parametros.gRutaTemporal;
  const QString ruta = QDir(carpeta).filePath(QStringLiteral("planilla_") + GeneraIdUnico() +
                                              QStringLiteral(".xlsx"));
  QString error;
  if (!plat::escribeLibroXlsx(ruta, hoja, &error)) {
    // The technical cause goes only to the log; the user's message names the folder.
    qWarning().noquote() << "planilla:" << error;
    throw plat::ErrorPrograma(
        plat::kErrorArchivo,
        QStringLiteral("No se pudo escribir la planilla en la carpeta %1. Revisa que la carpeta "
                       "exista y que se pueda escribir en ella.")
            .arg(QDir::toNativeSeparators(carpeta)));
  }
  // The file is already on disk here and stays there if opening fails, so the message gives its
  // full path.
  if (!plat::Escritorio::abre(QUrl::fromLocalFile(ruta)))
    throw plat::ErrorPrograma(
        plat::kErrorArchivo,
        QStringLiteral("La planilla quedó grabada en %1, pero no se pudo abrir: no hay un "
                       "programa de planillas que la abra.")
            .arg(QDir::toNativeSeparators(ruta)));
  return ruta;
}

}  // namespace tv
