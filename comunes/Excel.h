#pragma once
#include <QString>
#include <QTableWidget>

#include "platform/xlsx/LibroXlsx.h"

namespace tv {

// Exports a grid as a workbook in the temporary folder and opens it with the desktop's
// spreadsheet program: the three titles in A1:A3 in bold, the grid from A4 (its title row
// first), column 0 left out. The waiting list's two summary grids get their fixed column
// widths and Arial 9. The clipboard is not touched. Answers the workbook's path; a workbook
// that cannot be written or opened throws plat::ErrorPrograma (kErrorArchivo) whose text
// tells the user so, and where the workbook is when it was written. It is not a database
// error: callers show it and go on, never through the connection-error routine.
QString ExportaGrillaAExcel(QTableWidget* grilla, const QString& titulo1, const QString& titulo2,
                            const QString& titulo3);

// Writes a sheet as a workbook in the temporary folder and opens it with the desktop's
// spreadsheet program. Answers the workbook's path; fails as ExportaGrillaAExcel does.
QString AbreHojaEnExcel(const plat::HojaXlsx& hoja);

}  // namespace tv
