#include "record/FRasignaLoginPaciente.h"

#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {

using plat::twips;

FRasignaLoginPaciente::FRasignaLoginPaciente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Asigna profesional creador de la ficha:"));
  kit::marco(Frame1, QStringLiteral("Profesionales de la Red de atención:"));
  auto* vf = new QVBoxLayout(Frame1);
  vf->addWidget(FGHbuscado);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1, 1);
  v->addWidget(LBaviso);
  resize(twips(9000), twips(4500));
  connect(FGHbuscado, &QTableWidget::cellClicked, this, [this] { FGHbuscado_Click(); });
  connect(FGHbuscado, &QTableWidget::cellDoubleClicked, this, [this] { FGHbuscado_DblClick(); });
}

void FRasignaLoginPaciente::Form_Load() {
  LBaviso->setText(
      QStringLiteral("Selecciona el profesional que motiva la creación de esta ficha."));
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  LlenaProfesionalesDeLaRed();
}

void FRasignaLoginPaciente::LlenaProfesionalesDeLaRed() {
  plat::Filas f;
  if (!ConReintento([&] { f = FichaMedicaBD::ProfesionalesDeLaRed(sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  FGHbuscado->hide();
  FGHbuscado->llena(f, {QStringLiteral("Nombre del profesional"), QStringLiteral("R.U.T."),
                        QStringLiteral("DV"), QStringLiteral("Código"), QStringLiteral("Login")});
  FGHbuscado->show();
  const int anchos[] = {0, 3500, 900, 400, 800, 3000};
  for (int c = 0; c < 6 && c < FGHbuscado->Cols(); ++c) FGHbuscado->setColWidth(c, anchos[c]);
}

void FRasignaLoginPaciente::Form_Activate() {
  // Nobody to choose: nothing to show.
  if (FGHbuscado->Rows() < 2) Unload();
}

void FRasignaLoginPaciente::FGHbuscado_Click() { ColoreaGrilla(FGHbuscado, FGHbuscado->Row()); }

void FRasignaLoginPaciente::FGHbuscado_DblClick() {
  const int fila = FGHbuscado->Row();
  if (fila < 1) return;
  plat::Ventanas::de<FRfichaMedica2024>()->LBlogin_paciente->setText(FGHbuscado->texto(fila, 5));
  Unload();
}

}  // namespace tv
