/*
 * Offers to link the attention being written in the open medical record with a reservation the
 * patient has today. Form_Load opens the connection, applies the colours and runs
 * VerificaReservaDelDia, which fills the grid and writes the notice if there is a row. An empty
 * notice is the sign for Form_Activate to close the dialog. BOvincular_Click saves the link first
 * and then passes the reservation's data to the record and the session.
 */
#include "waitlist/FRreservasDelPacienteHoy.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/ReservasFichaBD.h"

namespace tv {
namespace {

// Names the extra connection. Form_Load opens it and VerificaReservaDelDia reads through it, so
// both must use this same name.
const QString kVentana = QStringLiteral("FRreservasDelPacienteHoy");

// The record that showed this dialog (none when it is not open).
FRfichaMedica2024* ficha() { return plat::Ventanas::existente<FRfichaMedica2024>(); }

}  // namespace

FRreservasDelPacienteHoy::FRreservasDelPacienteHoy(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Reservas del paciente para el día de hoy"));
  LBaviso->setWordWrap(true);
  kit::boton(BOvincular, QStringLiteral("Vincular"));
  kit::boton(BOsalir, QStringLiteral("Ignorar"));
  auto* botones = kit::filaDeBotones({BOvincular, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(LBaviso);
  v->addWidget(FGHreservas, 1);
  v->addLayout(botones);
  resize(plat::twips(13000), plat::twips(4500));
  connect(BOvincular, &QPushButton::clicked, this, &FRreservasDelPacienteHoy::BOvincular_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRreservasDelPacienteHoy::BOsalir_Click);
}

// The steps run in order and the first failure ends the load with the notice still empty, so the
// dialog then closes on activation.
void FRreservasDelPacienteHoy::Form_Load() {
  // The grid reads through a connection of the dialog's own.
  if (!ConReintento([] { plat::BaseDeDatos::conexionExtra(kVentana); }, Transaccion::Ninguna))
    return;
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  VerificaReservaDelDia();
}

void FRreservasDelPacienteHoy::Form_Activate() {
  // Nothing to offer: the dialog goes before the user can act on it.
  if (LBaviso->text().isEmpty()) BOsalir_Click();
}

// The patient is looked up by RUT, record number and name together, taken from the open record.
// Without a record, or when the read fails, the notice stays empty.
void FRreservasDelPacienteHoy::VerificaReservaDelDia() {
  FRfichaMedica2024* f = ficha();
  if (!f) return;
  const Sesion& s = sesion();
  const qint64 centro = NumeroInicial(s.ingreso.centroCodigo);
  const qint64 rut = NumeroInicial(f->RutPaciente());
  const qint64 numeroFicha = f->NumeroFicha();
  const QString nombre = f->TXnombre->text();
  plat::Filas reservas;
  if (!ConReintento(
          [&] {
            reservas =
                ReservasFichaBD::ReservasDeHoy(plat::BaseDeDatos::conexionExtra(kVentana),
                                               s.ingreso.gLogin, centro, rut, numeroFicha, nombre);
          },
          Transaccion::Ninguna))
    return;
  // Hidden while it is filled, so the grid does not repaint its intermediate states.
  FGHreservas->hide();
  FGHreservas->llena(reservas);
  FGHreservas->show();
  // Column 0 gets no width. The loop stops at the shorter of the two counts: a grid of 7 columns
  // uses the first 7 widths.
  const int anchos[] = {0, 700, 1500, 700, 3500, 2500, 1200, 2500, 3500};
  for (int c = 0; c < 9 && c < FGHreservas->Cols(); ++c) FGHreservas->setColWidth(c, anchos[c]);
  // The heading counts as a row, so fewer than two rows means no reservation.
  if (FGHreservas->Rows() < 2) return;
  for (const char* parte :
       {"El paciente tiene una reserva de hora médica contigo, para el día de hoy. ",
        " Si vas a crear una Atención Médica ahora mismo, entonces deberías vincularla con la "
        "Reserva de Hora. ",
        " Esto te permitirá mantener tus datos actualizados.",
        " Presiona el botón Vincular para asociar 'Atención Médica' con 'Reserva'. Botón Ignorar "
        "para No hacerlo todavía."})
    LBaviso->setText(LBaviso->text() + QString::fromUtf8(parte));
}

void FRreservasDelPacienteHoy::BOvincular_Click() {
  FRfichaMedica2024* f = ficha();
  // Also protects the read of row 1 below, which exists only from two rows on.
  if (!f || FGHreservas->Rows() < 2) return;
  // Always the first reservation of the list.
  const int id = static_cast<int>(NumeroInicial(FGHreservas->texto(1, 1)));
  const Sesion& s = sesion();
  const QString red = s.ingreso.red;
  const qint64 centro = NumeroInicial(s.ingreso.centroCodigo);
  const qint64 numeroFicha = f->NumeroFicha();
  const qint64 rut = NumeroInicial(f->RutPaciente());
  const QString vrut = f->VrutPaciente();
  const QString nombre = f->TXnombre->text();
  // A refusal of the database has been shown: nothing is handed to the record.
  if (!ConReintento([&] {
        ReservasFichaBD::VinculaReserva(id, red, centro, numeroFicha, rut, vrut, nombre);
      }))
    return;
  // A reason for the visit already typed is kept; the reservation's text from column 8 goes in
  // only when the box is empty.
  if (f->TXmotivoConsulta->toPlainText().isEmpty())
    f->TXmotivoConsulta->setPlainText(FGHreservas->texto(1, 8));
  // Reached only once the link is saved, so the session never points to a reservation whose link
  // failed. An hour of "09:15:00" is kept as "09:15".
  sesion().reserva.gHoraListaEspera = FGHreservas->texto(1, 3).left(5);
  sesion().reserva.gIdListaEspera = id;
  f->TXformulario->setText(FRfichaMedica2024::OrigenReservasHoy());
  BOsalir_Click();
}

void FRreservasDelPacienteHoy::BOsalir_Click() { Unload(); }

}  // namespace tv
