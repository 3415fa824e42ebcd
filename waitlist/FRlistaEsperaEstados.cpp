// The states of a reservation on the waiting list: confirming and withdrawing a confirmation,
// the state a save leaves by the arrival time, deleting a reservation and cancelling an open
// booking or edit. The database re-checks each change against the reservation as it is now.
#include <QTime>

#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "waitlist/EstadosBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

using plat::Dialogos;

const QString kNoPermiteConfirmar =
    QStringLiteral("El actual estado de la reserva activa no permite efectuar la confirmaación");

QString formatoHora(const QString& h) {
  const QTime t = QTime::fromString(h.trimmed(), QStringLiteral("H:mm"));
  return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : h;
}

}  // namespace

int FRlistaEspera::filaSeleccionada() const {
  // A refresh may have left fewer rows than the one clicked.
  return sesion().reserva.gFilaListaEspera > 0 &&
                 sesion().reserva.gFilaListaEspera < FGHconsultas->Rows()
             ? sesion().reserva.gFilaListaEspera
             : 0;
}

QString FRlistaEspera::CambiaEstado(int codigo) {
  for (int i = 0; i < estados_.size(); ++i)
    if (estados_.valor(i, QStringLiteral("codigo_estado")).toInt() == codigo)
      return estados_.texto(i, QStringLiteral("nombre_estado"));
  return QString();
}

// ---------------------------------------------------------------------------------------
// "Confirmar"

void FRlistaEspera::BOconfirmar_Click() {
  Timer1->setEnabled(false);
  const int fila = filaSeleccionada();
  sesion().reserva.gIdListaEspera = ValorEntero(FGHconsultas->texto(fila, colId));
  const int estado = ValorEntero(FGHconsultas->texto(fila, colCodigoEstado));
  if (estado == 2 || estado == 3) {
    Dialogos::mensaje(kNoPermiteConfirmar);
  } else if (estado == 7) {
    if (Dialogos::mensaje(QStringLiteral("La hora ya fue confirmada, ¿quieres desconfirmarla?"),
                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
      DesconfirmaReserva();
  } else {
    ConfirmaReserva();
  }
  if (!descargado()) Timer1->setEnabled(true);
}

void FRlistaEspera::ConfirmaReserva() {
  const int id = sesion().reserva.gIdListaEspera;
  // The confirmation and the refresh after it in one flight; one statement is atomic by itself.
  std::vector<plat::Sentencia> vuelo = {EstadosBD::ConfirmaReservaSql(id)};
  for (plat::Sentencia& r : LecturasDelRefresco()) vuelo.push_back(std::move(r));
  const plat::Anticipadas alcance(vuelo);
  bool escrita = false;
  if (!ConReintento([&] { escrita = EstadosBD::ConfirmaReserva(id); }, Transaccion::Ninguna))
    return;
  RefrescaLista();
  // Another workstation moved it to the waiting room or the box since the list was shown.
  if (!escrita && id != 0) Dialogos::mensaje(kNoPermiteConfirmar);
}

void FRlistaEspera::DesconfirmaReserva() {
  const int id = sesion().reserva.gIdListaEspera;
  bool escrita = false;
  if (!ConReintento([&] { escrita = EstadosBD::DesconfirmaReserva(id); }, Transaccion::Una)) return;
  BOrefresh_Click();
  if (!escrita && id != 0) Dialogos::mensaje(kNoPermiteConfirmar);
}

// ---------------------------------------------------------------------------------------
// The state after a save

plat::Sentencia FRlistaEspera::CambioDeEstadoSegunLlegada() const {
  const QString llegada = TXllegada->text().trimmed();
  const int id = sesion().reserva.gIdListaEspera;
  const qint64 edicion = edicionEnCurso();
  if (!llegada.isEmpty() && llegada != QLatin1String("00:00"))
    return EstadosBD::CambiaEstadoEnSalaDeEsperaSql(id, edicion);
  return EstadosBD::CambiaEstadoHoraReservadaSql(id, edicion);
}

void FRlistaEspera::CambiaEstadoSegunLlegada() {
  const plat::Sentencia cambio = CambioDeEstadoSegunLlegada();
  // One statement: atomic by itself.
  ConReintento([&] { plat::BaseDeDatos::escalar(cambio); }, Transaccion::Ninguna);
}

// ---------------------------------------------------------------------------------------
// "Eliminar"

void FRlistaEspera::BOeliminar_Click() {
  const int fila = filaSeleccionada();
  if (fila <= 0) return;
  sesion().reserva.gIdListaEspera = ValorEntero(FGHconsultas->texto(fila, colId));
  const int id = sesion().reserva.gIdListaEspera;
  const int estado = ValorEntero(FGHconsultas->texto(fila, colCodigoEstado));
  const QString pregunta = QStringLiteral("¿ Confirmas eliminación de reserva horaria de las ") +
                           formatoHora(FGHconsultas->texto(fila, colHora)) +
                           QStringLiteral(" horas, a nombre del paciente ") +
                           FGHconsultas->texto(fila, colNombre) + QStringLiteral("?");
  if (Dialogos::mensaje(pregunta, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) return;
  int resultado = 0;
  if (!ConReintento([&] { resultado = EstadosBD::BorraReserva(id, estado); }, Transaccion::Una))
    return;
  BOeliminar->setEnabled(false);
  BOrefresh_Click();
  // The reservation the user agreed to delete is no longer the one shown.
  if (resultado == 0)
    Dialogos::mensaje(
        QStringLiteral("La reserva cambió en otro puesto mientras decidías y no fue eliminada; "
                       "revisa la lista actualizada."));
  else if (resultado < 0)
    Dialogos::mensaje(
        QStringLiteral("No podrás eliminar la reserva seleccionada porque se encuentra en "
                       "edición por otro usuario, inténtalo más tarde."));
}

// ---------------------------------------------------------------------------------------
// "Cancelar"

void FRlistaEspera::BOcancelar_Click() {
  if (!CierraReserva(formatoHora(COhoras->currentText()))) return;
  BOrefresh_Click();
  FinDeEdicion();
  FrameBotones->setEnabled(true);
  TXrut->setEnabled(true);
  sesion().reserva.gFilaListaEspera = 0;
}

// What "Grabar" and "Cancelar" both leave behind: the list's choices open again, the hour box
// back, the booking frame closed. False when the list unloaded meanwhile.
bool FRlistaEspera::CierraReserva(const QString& hora) {
  TXfecha->setEnabled(true);
  // A doctor's list stays locked on his own professional.
  if (nivel_ != nivel::kMedico) COdoctor->setEnabled(true);
  COcentros->setEnabled(true);
  CHllego->hide();
  CHllego->setChecked(false);
  if (!COhoras->isHidden()) {
    TXhora->setText(hora);
  } else {
    COhoras->show();
    TXhora->hide();
  }
  COprestaciones->setEnabled(true);
  LlenaProfesionalesDelDia();
  if (descargado()) return false;
  COhoras->setCurrentIndex(-1);
  FrameReserva->hide();
  return true;
}

qint64 FRlistaEspera::edicionEnCurso() const {
  // "EDITANDO" outlives the edit (a save or a cancel closes the frame and ends the lock).
  return LBproceso->text() == QLatin1String("EDITANDO") && !FrameReserva->isHidden() ? IdEdicion
                                                                                     : 0;
}

void FRlistaEspera::FinDeEdicion() {
  const qint64 id = IdEdicion;
  ConReintento([&] { EstadosBD::FinDeEdicion(id); }, Transaccion::Ninguna);
}

}  // namespace tv
