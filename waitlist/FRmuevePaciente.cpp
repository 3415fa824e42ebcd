/*
 * Moves the reservation selected on the waiting list to another free hour. Form_Load shows the
 * current hour and the list's date, and LlenaHorasDisponibles offers the free hours for that date
 * and for the centre and professional chosen on the list. BOgrabar_Click sends the move through
 * MuevePacienteBD, whose answer decides the message, whether the list is refreshed and whether the
 * dialog closes. The reservation's id and row come from the session, so they must be set before
 * the dialog opens.
 */
#include "waitlist/FRmuevePaciente.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/MuevePacienteBD.h"

namespace tv {
namespace {

using plat::Dialogos;

// The list is looked up at each use instead of being kept, and callers test for null because it
// may not be open.
FRlistaEspera* lista() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

FRmuevePaciente::FRmuevePaciente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Cambio de hora médica"));
  kit::marco(Frame1, QStringLiteral("Usted moverá esta reserva:"));
  kit::marco(Frame2, QStringLiteral("Nueva hora:"));
  TXfecha->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  TXfecha->setCalendarPopup(true);
  fechaGuardable(TXfecha);
  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* f1 = new QFormLayout(Frame1);
  f1->addRow(QStringLiteral("Número de Lista:"), LBcorr);
  f1->addRow(QStringLiteral("Hora de Cita:"), LBhora);
  f1->addRow(QStringLiteral("Nombre del Paciente:"), LBnombre);
  auto* f2 = new QFormLayout(Frame2);
  f2->addRow(QStringLiteral("Fecha:"), TXfecha);
  f2->addRow(QStringLiteral("Nueva Hora:"), COhoras);
  auto* botones = kit::filaDeBotones({BOgrabar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(botones);

  // A date change reloads the hours at once, so the combo matches the day that BOgrabar_Click will
  // send.
  connect(TXfecha, &QDateEdit::dateChanged, this, &FRmuevePaciente::TXfecha_Change);
  connect(BOgrabar, &QPushButton::clicked, this, &FRmuevePaciente::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRmuevePaciente::BOsalir_Click);
}

void FRmuevePaciente::Form_Load() {
  FRlistaEspera* l = lista();
  if (l) {
    // The list's timer is off while its row is copied, and is turned on again after the last label
    // is set.
    l->Timer1->setEnabled(false);
    {
      // Setting the date would emit dateChanged and load the hours here, before the explicit load
      // further down. The inner braces end the block right after, so the user's own changes are
      // heard.
      const QSignalBlocker b(TXfecha);
      TXfecha->setDate(l->TXfecha->date());
    }
    const int fila = sesion().reserva.gFilaListaEspera;
    LBcorr->setText(l->FGHconsultas->texto(fila, FRlistaEspera::colNumero));
    LBhora->setText(l->FGHconsultas->texto(fila, FRlistaEspera::colHora));
    LBnombre->setText(l->FGHconsultas->texto(fila, FRlistaEspera::colNombre));
    l->Timer1->setEnabled(true);
  }
  // The free hours and the colours in one flight.
  const plat::Anticipadas alcance;
  // The hours statement is built from the same centre, professional and date that
  // LlenaHorasDisponibles reads next, with 0 for both codes when the list is not open. The scope
  // object above lives to the end of the method and so covers both reads.
  if (!sesion().parametros.gRsParametrosUsuario.vacia())
    plat::BaseDeDatos::anticipa(
        {MuevePacienteBD::HorasDisponiblesSql(l ? ValorEntero(l->COcentros->codigoTexto()) : 0,
                                              l ? ValorEntero(l->COdoctor->codigoTexto()) : 0,
                                              TXfecha->date()),
         LecturaDeColores(this)});
  // Needed because the signal was blocked while the date was set.
  LlenaHorasDisponibles();
  ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRmuevePaciente::TXfecha_Change() { LlenaHorasDisponibles(); }

// Reloads the combo when the dialog opens, when the date changes and after an hour turns out to be
// taken. If the read fails it returns before clearing, so the earlier hours stay in place.
void FRmuevePaciente::LlenaHorasDisponibles() {
  FRlistaEspera* l = lista();
  const int centro = l ? ValorEntero(l->COcentros->codigoTexto()) : 0;
  const int profesional = l ? ValorEntero(l->COdoctor->codigoTexto()) : 0;
  const QDate dia = TXfecha->date();
  plat::Filas horas;
  if (!ConReintento([&] { horas = MuevePacienteBD::HorasDisponibles(centro, profesional, dia); },
                    Transaccion::Ninguna))
    return;
  COhoras->clear();
  if (horas.vacia()) {
    COhoras->setEnabled(false);
    return;
  }
  // The text is cut to hours and minutes: "08:30:00" is listed as "08:30", and that short form is
  // what BOgrabar_Click later sends.
  for (int i = 0; i < horas.size(); ++i)
    COhoras->addItem(horas.texto(i, QStringLiteral("hora_medica")).left(5));
  // No hour is chosen until the user picks one.
  COhoras->setCurrentIndex(-1);
  COhoras->setEnabled(true);
}

void FRmuevePaciente::BOgrabar_Click() {
  // Both a combo with no choice (index -1) and one with no free hours give an empty text, so they
  // end here and the dialog closes after the message.
  if (COhoras->currentText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("Te falta seleccionar una nueva hora !"));
    Unload();
    return;
  }
  const int id = sesion().reserva.gIdListaEspera;
  const QDate dia = TXfecha->date();
  const QString hora = COhoras->currentText();
  // Existence, state and the free hour are checked with the change itself, under the row
  // locks of the reservation and of the hour.
  // The move is one statement (atomic by itself); it and the list's refresh go in one flight.
  const plat::Anticipadas alcance;
  {
    // The move goes first and the list's refresh reads are added behind it. It is built from the
    // same id, day and hour as the MueveReserva call below.
    std::vector<plat::Sentencia> vuelo = {MuevePacienteBD::MueveReservaSql(id, dia, hora)};
    if (const FRlistaEspera* l = lista())
      for (plat::Sentencia& r : l->LecturasDelRefresco()) vuelo.push_back(std::move(r));
    plat::BaseDeDatos::anticipaSinEsperar(vuelo);
  }
  auto r = MuevePacienteBD::Movida::NoExiste;
  // On a failure the dialog stays open with the chosen date and hour untouched.
  if (!ConReintento([&] { r = MuevePacienteBD::MueveReserva(id, dia, hora); },
                    Transaccion::Ninguna))
    return;
  // A taken hour is the one answer that keeps the dialog open, with the hours reloaded for another
  // choice. A done move, a state that forbids it and a reservation in edition refresh the list and
  // close. A reservation not found closes without a refresh.
  switch (r) {
    case MuevePacienteBD::Movida::Movida:
      if (FRlistaEspera* l = lista()) l->RefrescaLista();
      Unload();
      return;
    case MuevePacienteBD::Movida::HoraTomada:
      Dialogos::mensaje(QStringLiteral(
          "La hora seleccionada ya fue tomada por otro usuario, debes seleccionar otra hora !"));
      LlenaHorasDisponibles();
      return;
    case MuevePacienteBD::Movida::EstadoNoPermite:
      Dialogos::mensaje(QStringLiteral(
          "El actual estado de la reserva activa no permite cambiar la hora de reserva"));
      if (FRlistaEspera* l = lista()) l->RefrescaLista();
      Unload();
      return;
    case MuevePacienteBD::Movida::EnEdicion:
      Dialogos::mensaje(QStringLiteral(
          "No podrás mover la reserva seleccionada porque se encuentra en edición por otro "
          "usuario, inténtalo más tarde."));
      if (FRlistaEspera* l = lista()) l->RefrescaLista();
      Unload();
      return;
    case MuevePacienteBD::Movida::NoExiste:
      Dialogos::mensaje(QStringLiteral(
          "La reserva no fue encontrada en la base de datos, probablemente está siendo editada "
          "por otro usuario"));
      Unload();
      return;
  }
}

void FRmuevePaciente::BOsalir_Click() { Unload(); }

}  // namespace tv
