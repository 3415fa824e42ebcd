/*
 * Searches the reservation history by patient name while the user types, and exports the grid to a
 * workbook. TXpalabra_Change starts BuscaHistorialPaciente once the text is long enough, and the
 * rows come from HistorialBD over the window's own connection. BOexcel_Click first records the
 * export in the database and then writes the workbook, so the order of those two steps matters.
 */
#include "waitlist/FRubicaPaciente.h"

#include <algorithm>

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/HistorialBD.h"
#include "waitlist/ListaEsperaBD.h"

namespace tv {
namespace {

// Null when the waiting list is not open; it is used here just for the titles of the export.
FRlistaEspera* lista() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

FRubicaPaciente::FRubicaPaciente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Historial de reservas de un paciente"));
  kit::marco(Frame1, QStringLiteral("Búsqueda de pacientes en la lista de espera histórica"));
  kit::etiqueta(Label1, QStringLiteral("Apellidos del Paciente:"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* h = new QHBoxLayout(Frame1);
  h->addWidget(Label1);
  h->addWidget(TXpalabra, 1);
  auto* botones = kit::filaDeBotones({BOexcel, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(FGHpaciente, 1);
  v->addLayout(botones);
  resize(plat::twips(14000), plat::twips(7000));

  connect(TXpalabra, &QLineEdit::textChanged, this, [this] { TXpalabra_Change(); });
  connect(BOexcel, &QPushButton::clicked, this, &FRubicaPaciente::BOexcel_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRubicaPaciente::BOsalir_Click);
}

// The connection name is the one HistorialBD::HistorialPaciente asks for, so both must change
// together. A retry runs the opening and the colours again.
void FRubicaPaciente::Form_Load() {
  // The grid's own connection opens with the window.
  ConReintento(
      [this] {
        plat::BaseDeDatos::conexionExtra(QStringLiteral("FRubicaPaciente"));
        AplicaColores(this);
      },
      Transaccion::Ninguna);
}

void FRubicaPaciente::TXpalabra_Change() {
  // With a minimum of 3, "ga" sends nothing, while "gar" and then "garc" run one search each.
  // Shortening the text below the minimum leaves the last result in the grid.
  if (TXpalabra->text().size() >= kMinimo) BuscaHistorialPaciente();
}

void FRubicaPaciente::BuscaHistorialPaciente() {
  const QString red = sesion().ingreso.red;
  const QString texto = TXpalabra->text();
  HistorialBD::Resultado r;
  // A failed search returns before the grid is touched, so the earlier rows stay.
  if (!ConReintento([&] { r = HistorialBD::HistorialPaciente(red, texto); }, Transaccion::Ninguna))
    return;
  FGHpaciente->hide();
  // The column names go along with the rows, so the headings appear even when nothing was found.
  FGHpaciente->llena(r.filas, r.columnas);
  FGHpaciente->show();
  // Column 0 gets no width, and the second test protects a result with fewer than six columns.
  const int anchos[] = {0, 3000, 3000, 1800, 800, 4000};
  for (int c = 0; c < 6 && c < FGHpaciente->Cols(); ++c) FGHpaciente->setColWidth(c, anchos[c]);
}

void FRubicaPaciente::BOexcel_Click() {
  // The titles name what the waiting list shows, though the history is not limited to it.
  const FRlistaEspera* l = lista();
  // Without the list the titles carry an empty centre and professional, and the export still goes
  // on.
  const QString centro = l ? l->COcentros->currentText() : QString();
  const QString profesional = l ? l->COdoctor->currentText() : QString();
  const QString titulo2 = QStringLiteral("Centro de Salud: ") + centro +
                          QStringLiteral(" Profesional: ") + profesional +
                          QStringLiteral(" Fecha: ") +
                          QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  // No patient row leaves the program without its access row.
  const int filas = std::max(FGHpaciente->Rows() - 1, 0);
  // The heading is not counted: 12 grid rows are recorded as 11, and a grid with no rows as 0
  // instead of -1. If the recording fails, the method returns and no workbook is made.
  if (!ConReintento([&] {
        ListaEsperaBD::RegistraExportacion(sesion().ingreso.red,
                                           QStringLiteral("HISTORIAL ") + TXpalabra->text(), filas);
      }))
    return;
  // An error raised while the workbook is made is shown as a message and does not leave the click
  // handler.
  try {
    ExportaGrillaAExcel(FGHpaciente, QStringLiteral("HISTORIAL DE RESERVAS DE HORA MÉDICA"),
                        titulo2, QStringLiteral("Patrón de búsqueda: ") + TXpalabra->text());
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRubicaPaciente::BOsalir_Click() { Unload(); }

}  // namespace tv
