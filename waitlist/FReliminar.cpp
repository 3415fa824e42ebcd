/*
 * Deletes the patient record whose number stands in the waiting list's TXficha and reports the
 * outcome. The level is tested twice: Form_Load turns away whoever is not SUPERUSUARIO, and
 * EliminaFicha can still answer SinAutorizacion. The record and the edit in progress come from the
 * open list window, the reservation from the session. An answer of either kind closes the window;
 * only a failed call leaves it open.
 */
#include "waitlist/FReliminar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/EliminaFichaBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

using plat::Dialogos;

// The window that offers the deletion.
FRlistaEspera* ofrece() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

// Kept apart because it is shown alone when the user declines and also ends both refusal messages.
QString FReliminar::MensajeNoEliminada() { return QStringLiteral("La ficha NO HA SIDO ELIMINADA"); }

// Used by Form_Load and by BOeliminar_Click, so a refusal reads the same whether it comes from the
// session's level or from the database.
QString FReliminar::MensajeSoloSuperusuario() {
  return QStringLiteral("Solo un SUPERUSUARIO puede eliminar fichas de pacientes. ") +
         MensajeNoEliminada();
}

FReliminar::FReliminar(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral(" Eliminación de Ficha"));
  kit::etiqueta(
      Label2,
      QStringLiteral(
          "Esta acción eliminará definitivamente al paciente de la base de datos Clínica. Esta "
          "operación es irreversible. Sino está seguro de esto, entonces presione el botón \"No "
          "Eliminar\"."));
  Label2->setWordWrap(true);
  kit::etiqueta(Label1, QStringLiteral("Motivo de la eliminación:"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BONoEliminar, QStringLiteral("No Eliminar"));

  auto* botones = kit::filaDeBotones({BOeliminar, BONoEliminar});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Label2);
  v->addWidget(Label1);
  v->addWidget(TXmotivoEliminacion);
  v->addLayout(botones);
  resize(plat::twips(7000), plat::twips(3000));

  connect(BOeliminar, &QPushButton::clicked, this, &FReliminar::BOeliminar_Click);
  connect(BONoEliminar, &QPushButton::clicked, this, &FReliminar::BONoEliminar_Click);
}

void FReliminar::Form_Load() {
  // The level of this window's own permission row; the database checks the network's too.
  if (sesion().ingreso.gNivelUsuario != QLatin1String("SUPERUSUARIO")) {
    Dialogos::mensaje(MensajeSoloSuperusuario(), QMessageBox::Ok, QMessageBox::Warning);
    Unload();
    // Unload does not leave the method; the return keeps the colours from being read for a window
    // that is closing.
    return;
  }
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FReliminar::BOeliminar_Click() {
  FRlistaEspera* l = ofrece();
  // Without the list window the record number and the edit are both 0, and EliminaFicha is still
  // the one to answer.
  const int ficha = l ? ValorEntero(l->TXficha->text()) : 0;
  // The list's reservation open for editing is this user's to change.
  const qint64 edicion = l ? l->edicionEnCurso() : 0;
  const int reserva = sesion().reserva.gIdListaEspera;
  const QString motivo = TXmotivoEliminacion->text();
  const Sesion& s = sesion();
  // Only a starting value: the switch is reached after a successful call, which has replaced it.
  auto r = EliminaFichaBD::Resultado::NoExiste;
  // A failure leaves the record whole and the reason typed.
  if (!ConReintento(
          [&] {
            r = EliminaFichaBD::EliminaFicha(ficha, motivo, s.ingreso.gLogin, s.ingreso.red,
                                             reserva, edicion);
          },
          Transaccion::Una))
    return;
  switch (r) {
    case EliminaFichaBD::Resultado::Eliminada:
      // The list still holds the deleted patient's data, so it is told before the message makes
      // the user wait. The two refusals leave the list as it was.
      if (l) l->BOeliminaDatos_Click();
      Dialogos::mensaje(QStringLiteral("Información eliminada con éxito"), QMessageBox::Ok,
                        QMessageBox::Information);
      break;
    case EliminaFichaBD::Resultado::SinAutorizacion:
      Dialogos::mensaje(MensajeSoloSuperusuario(), QMessageBox::Ok, QMessageBox::Warning);
      break;
    case EliminaFichaBD::Resultado::NoExiste:
      // For record 1234 the text reads "La ficha N° 1234 no existe en la red de atención", then
      // the network's name and the sentence that nothing was deleted.
      Dialogos::mensaje(QStringLiteral("La ficha N° ") + QString::number(ficha) +
                            QStringLiteral(" no existe en la red de atención ") + s.ingreso.red +
                            QStringLiteral(". ") + MensajeNoEliminada(),
                        QMessageBox::Ok, QMessageBox::Warning);
      break;
  }
  // Reached after all three answers, so a refusal also discards the typed reason.
  Unload();
}

// Declining makes no database call; it only confirms that the record remains.
void FReliminar::BONoEliminar_Click() {
  Dialogos::mensaje(MensajeNoEliminada());
  Unload();
}

}  // namespace tv
