/*
 * Warns that a patient's payment form may have changed and lets the user adopt one found in the
 * reservations. The patient's data come from the open FRfichaMedica2024 window, without which
 * nothing is read or written. Form_Load fills the grid only when a reservation is later than the
 * record's last update; Form_Activate then looks at the grid and closes the window if there is
 * nothing to offer. A double click stores the chosen form, brings the record window up to date and
 * closes this one.
 */
#include "waitlist/FRcomoTeHaPagadoElcliente.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/ReservasFichaBD.h"

namespace tv {
namespace {

// Name of the extra connection, shared by Form_Load, which asks for it first, and
// LlenaFormasDePagoUsadas, which reads through it.
const QString kVentana = QStringLiteral("FRcomoTeHaPagadoElcliente");

// The record that showed this dialog (none when it is not open).
FRfichaMedica2024* ficha() { return plat::Ventanas::existente<FRfichaMedica2024>(); }

// The statement's arguments, from the record on screen.
struct Paciente {
  qint64 rut = 0, ficha = 0, profesional = 0;
};

// Taken again from the record window for each reading, so the statement's arguments are those on
// screen at that moment.
Paciente pacienteDe(const FRfichaMedica2024* f) {
  return {NumeroInicial(f->RutPaciente()), f->NumeroFicha(),
          NumeroInicial(f->LBcodigoProfesional->text())};
}

}  // namespace

FRcomoTeHaPagadoElcliente::FRcomoTeHaPagadoElcliente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Cómo te ha pagado el paciente"));
  LBaviso->setWordWrap(true);
  kit::marco(Frame1, QStringLiteral("Historial de reservas horarias del paciente:"));
  auto* marco = new QVBoxLayout(Frame1);
  marco->addWidget(FGHbuscado);
  kit::boton(BOsalir, QStringLiteral("Ignorar"));
  auto* botones = kit::filaDeBotones({BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(LBaviso);
  v->addWidget(Frame1, 1);
  v->addLayout(botones);
  resize(plat::twips(8600), plat::twips(4800));
  // The handlers get no row from the signals: both ask the grid for its current row.
  connect(FGHbuscado, &QTableWidget::cellClicked, this, [this] { FGHbuscado_Click(); });
  connect(FGHbuscado, &QTableWidget::cellDoubleClicked, this, [this] { FGHbuscado_DblClick(); });
  connect(BOsalir, &QPushButton::clicked, this, &FRcomoTeHaPagadoElcliente::BOsalir_Click);
}

// Each early return leaves the grid unfilled, and Form_Activate takes that as the reason to close
// the window.
void FRcomoTeHaPagadoElcliente::Form_Load() {
  FRfichaMedica2024* f = ficha();
  if (!f) return;
  // Two periods in a row, as the notice has always read.
  LBaviso->setText(QStringLiteral("La forma de pago o sistema de salud del paciente, ") +
                   f->COprevisiones->currentText() + QStringLiteral(", pudo haber cambiado."));
  LBaviso->setText(LBaviso->text() +
                   QStringLiteral(". Revisa la tabla y da Doble Click sobre la forma de pago "
                                  "vigente y así actualizaremos la Ficha."));
  if (!ConReintento([] { plat::BaseDeDatos::conexionExtra(kVentana); }, Transaccion::Ninguna))
    return;
  const Paciente p = pacienteDe(f);
  plat::Filas primera;
  if (!ConReintento(
          [&] {
            primera = ReservasFichaBD::FormasDePagoUsadas(plat::BaseDeDatos::conexion(), p.rut,
                                                          p.ficha, p.profesional);
          },
          Transaccion::Ninguna))
    return;
  // Without a row there is no date to compare. The test that follows lets only a strictly later
  // day through: with the form updated on 10 May, a reservation of 10 May ends the load and one of
  // 11 May goes on.
  if (primera.vacia()) return;
  // Only a reservation after the record's last payment-form update may tell of a change.
  if (primera.valor(QStringLiteral("FECHA")).toDate() <=
      primera.valor(QStringLiteral("Actualizacion_prevision")).toDate())
    return;
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  LlenaFormasDePagoUsadas();
}

void FRcomoTeHaPagadoElcliente::LlenaFormasDePagoUsadas() {
  FRfichaMedica2024* f = ficha();
  if (!f) return;
  const Paciente p = pacienteDe(f);
  plat::Filas formas;
  if (!ConReintento(
          [&] {
            formas = ReservasFichaBD::FormasDePagoUsadas(plat::BaseDeDatos::conexionExtra(kVentana),
                                                         p.rut, p.ficha, p.profesional);
          },
          Transaccion::Ninguna))
    return;
  // Hidden while it is refilled, so the user does not see the rows and the title change one by
  // one.
  FGHbuscado->hide();
  FGHbuscado->llena(formas);
  if (FGHbuscado->Cols() > 4) FGHbuscado->setTexto(0, 4, QStringLiteral("Actualización previsión"));
  FGHbuscado->show();
  // Column 5 has no width but must stay in the answer: FGHbuscado_DblClick reads the payment
  // form's code from it. Form_Activate likewise relies on column 3 holding the form's name, so a
  // change in the query's column order touches all three places.
  const int anchos[] = {0, 1200, 600, 4000, 1800, 0};
  for (int c = 0; c < 6 && c < FGHbuscado->Cols(); ++c) FGHbuscado->setColWidth(c, anchos[c]);
}

void FRcomoTeHaPagadoElcliente::Form_Activate() {
  FRfichaMedica2024* f = ficha();
  // Not filled, no payment row, or the newest already shows the record's form: nothing to say.
  if (!f || FGHbuscado->Cols() < 3 || FGHbuscado->Rows() < 2 ||
      FGHbuscado->texto(1, 3) == f->COprevisiones->currentText())
    Unload();
}

void FRcomoTeHaPagadoElcliente::FGHbuscado_Click() { ColoreaGrilla(FGHbuscado, FGHbuscado->Row()); }

void FRcomoTeHaPagadoElcliente::FGHbuscado_DblClick() {
  FRfichaMedica2024* f = ficha();
  const int fila = FGHbuscado->Row();
  // Row 0 is the title row and carries no code.
  if (!f || fila < 1) return;
  const qint64 codigo = NumeroInicial(FGHbuscado->texto(fila, 5));
  // Copied before the write, so the statement and the refill below work with the same code and the
  // number read here.
  const qint64 numeroFicha = f->NumeroFicha();
  const Sesion& s = sesion();
  // The form and its change-log row together; a refusal has been shown and nothing changed.
  int version = 0;
  if (!ConReintento([&] {
        version = ReservasFichaBD::AdoptaFormaDePago(numeroFicha, codigo, s.ingreso.red,
                                                     s.ingreso.gLogin);
      }))
    return;
  // The record keeps up with the change it asked for.
  f->AdoptaVersionPaciente(version);
  plat::Dialogos::mensaje(QStringLiteral("Ficha actualizada"));
  // The record window is given the code just stored, after its version, so that it does not go on
  // with the former payment form.
  f->LlenaPrevisionPaciente(codigo, f->LBlogin_paciente->text());
  BOsalir_Click();
}

void FRcomoTeHaPagadoElcliente::BOsalir_Click() { Unload(); }

}  // namespace tv
