// The first doctor of a record being created: the doctor himself, the network's only
// professional, or the one a non-doctor picks.
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRasignaLoginPaciente.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {

void FRfichaMedica2024::AsignaPrimerMedico() {
  const Sesion& s = sesion();
  if (s.ingreso.gNivelUsuario == nivel::kMedico) {
    LBlogin_paciente->setText(s.ingreso.gLogin);
    return;
  }
  // Errors go to the caller's retry, as the load's own statements do.
  const qint64 total = FichaMedicaBD::ProfesionalesConHorario(s.ingreso.red);
  // Nobody to name: the first doctor stays empty and the save refuses the record until the
  // network has one; the rest of the program goes on.
  if (total == 0) {
    plat::Dialogos::mensaje(
        QStringLiteral("Oops !, no pudimos encontrar médicos en la Red de atención"));
    return;
  }
  if (total > 1) {
    plat::Ventanas::muestraModal(plat::Ventanas::de<FRasignaLoginPaciente>());
    return;
  }
  // One professional counted: the list decides; with nobody listed the doctor stays empty and
  // is asked for again when the payment forms are chosen.
  const plat::Filas f = FichaMedicaBD::ProfesionalesDeLaRed(s.ingreso.red);
  if (!f.vacia()) LBlogin_paciente->setText(f.texto(QStringLiteral("Login")));
}

}  // namespace tv
