// Printing a saved order one page at a time: the page is written into a new workbook that the
// desktop's spreadsheet program opens, and the user prints from there.
#include <QFontMetrics>

#include "comunes/Excel.h"
#include "comunes/ValorNumerico.h"
#include "documents/FRexamenesVaresco.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

// Column indexes count from zero, so A is 0, B is 1, C is 2 and E is 4. D has no constant because
// no text is written there.
constexpr int kColumnaB = 1, kColumnaC = 2, kColumnaE = 4;

}  // namespace

void FRexamenesVaresco::BOimprimir_Click() {
  BOimprimir->hide();
  // An order counts as saved only once LBid shows a number above zero.
  if (NumeroInicial(LBid->text()) <= 0) {
    plat::Dialogos::mensaje(
        QStringLiteral("PRIMERO DEBE GRABAR LA ORDEN DE EXAMEN, LUEGO IMPRIMIRLA"));
    return;
  }
  CalculaPaginasOrden();
  FrameImpresion->show();
}

void FRexamenesVaresco::CalculaPaginasOrden() {
  {
    // The blocker keeps the combo box silent while it is emptied and refilled. It ends with the
    // inner block, before the page count is worked out once from the finished list.
    const QSignalBlocker quieto(CBlineasPorPagina);
    CBlineasPorPagina->clear();
    for (int n = 18; n <= 50; ++n) CBlineasPorPagina->addItem(QString::number(n));
    CBlineasPorPagina->setCurrentIndex(0);
  }
  CalculaNumeroDePaginas();
}

void FRexamenesVaresco::CalculaNumeroDePaginas() {
  // Counts what the order would print: each captioned heading, ticked or not, plus each ticked
  // exam. Slots without a caption add nothing.
  int lineas = 0;
  for (int i = 0; i < kCasillas; ++i)
    if (!CHexamen[i]->text().isEmpty() && (EsTitulo(i) || CHexamen[i]->isChecked())) ++lineas;
  // An empty or non-numeric choice reads as 0, and the floor of 1 keeps the division below valid.
  const int porPagina = qMax(1, CBlineasPorPagina->currentText().toInt());
  // Rounds up: 40 lines at 18 per page give (40 + 17) / 18 = 3 pages. An order with no lines still
  // gets one page.
  const int paginas = qMax(1, (lineas + porPagina - 1) / porPagina);
  LBde->setText(QString::number(paginas));
  CBpagina->clear();
  for (int p = 1; p <= paginas; ++p) CBpagina->addItem(QString::number(p));
  CBpagina->setCurrentIndex(0);
}

void FRexamenesVaresco::BOimprimePagina_Click() {
  FrameImpresion->hide();
  const int pagina = qMax(1, CBpagina->currentText().toInt());
  const int lineas = qMax(1, CBlineasPorPagina->currentText().toInt());
  // Pages count from 1 and slots from 0, with both ends included. Page 2 at 18 lines covers slots
  // 18 to 35.
  const int primera = (pagina - 1) * lineas;
  ImprimeOrdenExcel(primera, primera + lineas - 1);
  FrameImpresion->show();
}

void FRexamenesVaresco::BOsaleImpresion_Click() {
  BOimprimir->show();
  FrameImpresion->hide();
}

void FRexamenesVaresco::ImprimeOrdenExcel(int primera, int ultima) {
  plat::HojaXlsx hoja;
  hoja.titulos.clear();
  hoja.fuente = QStringLiteral("Arial");
  hoja.tamanoFuente = 10;
  // Takes the row as the spreadsheet shows it, from 1, and stores it from 0; the column is already
  // zero-based.
  auto celda = [&hoja](int fila, int columna, const QString& t) {
    hoja.celdas << plat::CeldaXlsx{fila - 1, columna, t};
  };
  celda(8, kColumnaC, LBpaciente->text());
  celda(9, kColumnaC, LBrut->text());
  celda(9, kColumnaE, LBedad->text());
  celda(10, kColumnaC, LBdireccion->text());
  celda(12, kColumnaB, QStringLiteral("Código"));
  celda(12, kColumnaC, QStringLiteral("Nombre del Exámen"));
  celda(12, kColumnaE, QStringLiteral("Bonos"));
  int fila = 12;
  // A starting value meant to differ from the first group, so that each page opens with its
  // group's heading.
  QString grupoImpreso = QStringLiteral("Z");
  for (int i = primera; i <= ultima && i < FGexamenes->Rows(); ++i) {
    const QString grupo = FGexamenes->texto(i, 5);
    if (grupo != grupoImpreso && i < ultima) {
      celda(++fila, kColumnaC, grupo);
      grupoImpreso = grupo;
    }
    // Grid row i and check box i are read as the same exam, so both must be filled in the same
    // order.
    if (!CHexamen[i]->text().isEmpty() && CHexamen[i]->isChecked() && !EsTitulo(i)) {
      ++fila;
      const double nota = ValorNumerico(FGexamenes->texto(i, 10));
      // A positive value in column 10 goes before the name: "3" gives "(*3)".
      const QString marca =
          nota > 0 ? QStringLiteral("(*") + FGexamenes->texto(i, 10).trimmed() + QLatin1Char(')')
                   : QString();
      celda(fila, kColumnaB, FGexamenes->texto(i, 8));
      celda(fila, kColumnaC, marca + FGexamenes->texto(i, 9));
      celda(fila, kColumnaE, FGexamenes->texto(i, 11));
    }
  }
  // Columns B to E as wide as their longest text; A and F keep the default, in the same font.
  QList<double> anchos(6, -1);
  // A longest text of 20 characters gives 20 * 1.1 + 2 = 24.
  for (const plat::CeldaXlsx& c : hoja.celdas)
    if (c.columna >= kColumnaB && c.columna <= kColumnaE)
      anchos[c.columna] = qMax(anchos[c.columna], double(c.texto.size()) * 1.1 + 2);
  // A width still at -1 had no text in its column, as happens with D.
  for (int c = kColumnaB; c <= kColumnaE; ++c)
    if (anchos[c] < 0) anchos[c] = 8.43;
  hoja.anchos = anchos;
  // On failure planilla_ keeps the path of the previous page.
  try {
    planilla_ = AbreHojaEnExcel(hoja);
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

}  // namespace tv
