#pragma once
#include <QString>
#include <QTableWidget>

namespace tv {

// Exports a grid as a workbook in the temporary folder and opens it with the desktop's
// spreadsheet program: the three titles in A1:A3 in bold, the grid from A4 (its title row
// first), column 0 left out. The waiting list's two summary grids get their fixed column
// widths and Arial 9. The clipboard is not touched. Answers the workbook's path; a workbook
// that cannot be written or opened is an error of the caller (plat::ErrorPrograma).
QString ExportaGrillaAExcel(QTableWidget* grilla, const QString& titulo1, const QString& titulo2,
                            const QString& titulo3);

}  // namespace tv
