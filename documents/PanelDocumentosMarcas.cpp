// While a set is composed: the marks of the exam and imaging lists, the ECG and control boxes
// and the cell editor over the surgery detail and the budget.
#include "documents/PanelDocumentos.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

const QString kSinCirugia =
    QStringLiteral(
        "Usted debe seleccionar Una Cirugía en la aleta Hospital y estos campos serán llenados por "
        "el "
        "Sistema en forma automática. ") +
    QStringLiteral(
        " Si no llegan a llenarse es porque usted no ha completado la ficha de la cirugía en los "
        "Parámetros del SET.");
const QString kParaComenzar = QStringLiteral(
    "Para comenzar, Usted debe presionar el Botón Nuevo SET, así se llenará esta lista en forma "
    "automática. ");
const QString kSinSetEvaluacion =
    kParaComenzar + QStringLiteral(
                        " Si lo que quiere es agregar algo nuevo a su SET de uso frecuente, "
                        "entonces use el botón Parámetros SET");
const QString kSinSetExamenes =
    kParaComenzar +
    QStringLiteral(" Si lo que quiere es agregar una nueva, entonces use el botón Parámetros SET");

void aviso(const QString& texto) { plat::Dialogos::mensaje(texto); }

}  // namespace

void PanelDocumentos::FGexaSET_Click() {
  if (!SETenCurso()) {
    aviso(kSinSetExamenes);
    return;
  }
  MarcaExamenSET(FGexaSET);
}

void PanelDocumentos::FGevalSET_Click() {
  if (!SETenCurso()) {
    aviso(kSinSetEvaluacion);
    return;
  }
  MarcaExamenSET(FGevalSET);
}

void PanelDocumentos::MarcaExamenSET(plat::FlexGrid* grilla) {
  const int r = grilla->currentRow();
  // Only the mark column of a listed row switches; the header is no entry.
  if (grilla->currentColumn() != 2 || r < 1) return;
  grilla->setTexto(
      r, 2,
      grilla->texto(r, 2) == QLatin1String("NO") ? QStringLiteral("SI") : QStringLiteral("NO"));
}

void PanelDocumentos::FGcirugiaSET_Click() {
  if (CBcirugiaSET->currentText().isEmpty()) {
    aviso(kSinCirugia);
    return;
  }
  GrillaEdicionSET = QStringLiteral("FGcirugiaSET");
  FilaEdicionSET = FGcirugiaSET->currentRow();
  ColumnaEdicionSET = static_cast<qint16>(FGcirugiaSET->currentColumn());
  AbreEdicionCirugiaSET();
}

void PanelDocumentos::FGccSET_Click() {
  if (CBcirugiaSET->currentText().isEmpty()) {
    aviso(kSinCirugia);
    return;
  }
  GrillaEdicionSET = QStringLiteral("FGccSET");
  FilaEdicionSET = FGccSET->currentRow();
  ColumnaEdicionSET = static_cast<qint16>(FGccSET->currentColumn());
  AbreEdicionCostoSET();
}

void PanelDocumentos::FGcuentaSET_Click() {
  if (CBcirugiaSET->currentText().isEmpty()) aviso(kSinCirugia);
}

void PanelDocumentos::CHcontrolSET_Click() {
  const bool marcado = CHcontrolSET->isChecked();
  TXfechaControlSET->setEnabled(marcado);
  TXcontrolSET->setEnabled(marcado);
  BOimprimirSET[4]->setEnabled(marcado);
}

void PanelDocumentos::CHecgSET_Click() {
  if (!SETenCurso()) return;
  const bool marcado = CHecgSET->isChecked();
  TXglosaECG->setEnabled(marcado);
  BOimprimirSET[1]->setEnabled(marcado);
}

void PanelDocumentos::AbreEdicionCirugiaSET() {
  if (FGcirugiaSET->currentColumn() == 2 && FGcirugiaSET->currentRow() >= 1)
    abreEditorSobre(FGcirugiaSET);
}

void PanelDocumentos::AbreEdicionCostoSET() {
  const int r = FGccSET->currentRow();
  // A cost, not the header nor the total.
  if (FGccSET->currentColumn() == 2 && r > 0 && r < FGccSET->Rows() - 1) abreEditorSobre(FGccSET);
}

void PanelDocumentos::abreEditorSobre(plat::FlexGrid* grilla) {
  const int r = grilla->currentRow();
  const int c = grilla->currentColumn();
  TXedicion->setText(grilla->texto(r, c));
  TXedicion->setParent(grilla->viewport());
  TXedicion->setGeometry(grilla->visualRect(grilla->model()->index(r, c)));
  TXedicion->show();
  TXedicion->raise();
  TXedicion->setFocus();
}

void PanelDocumentos::EditaCeldaSET() {
  if (FilaEdicionSET <= 0 || ColumnaEdicionSET < 1) return;
  plat::FlexGrid* grilla = GrillaEdicionSET == QLatin1String("FGccSET") ? FGccSET : FGcirugiaSET;
  const int fila = FilaEdicionSET;
  const int columna = ColumnaEdicionSET;
  // The cell is closed before the editor hides, since hiding it also takes its focus away.
  FilaEdicionSET = 0;
  ColumnaEdicionSET = 0;
  GrillaEdicionSET.clear();
  if (fila < grilla->Rows() && columna < grilla->Cols())
    grilla->setTexto(fila, columna, TXedicion->text());
  TXedicion->hide();
  TXedicion->clear();
  // An edited cost is shown as money and counted in the total the budget prints and checks.
  if (grilla == FGccSET) FormateaCostosCirugia();
}

}  // namespace tv
