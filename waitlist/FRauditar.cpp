/*
 * Lists, for one day, the rows that HistorialBD::Duplicados returns for the login's network.
 * Form_Load chooses the day and fills the grid once; after that a changed date or a click in the
 * calendar leads to LlenaCasos, which takes the day from TXfecha at each run. The titles and the
 * number of columns come from the answer itself.
 */
#include "waitlist/FRauditar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/HistorialBD.h"

namespace tv {

FRauditar::FRauditar(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("PACIENTES CON HORAS MÉDICAS DUPLICADAS"));
  kit::marco(Frame1, QStringLiteral("EVENTUALES DUPLICIDADES DE DIA:"));
  TXfecha->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  TXfecha->setCalendarPopup(true);
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* h = new QHBoxLayout(Frame1);
  h->addWidget(TXfecha);
  h->addStretch();
  auto* botones = kit::filaDeBotones({BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(FGcasos, 1);
  v->addLayout(botones);
  resize(plat::twips(13000), plat::twips(6000));

  connect(TXfecha, &QDateEdit::dateChanged, this, &FRauditar::LlenaCasos);
  // Choosing a day in the calendar runs the search also when the day stays the same.
  connect(TXfecha->calendarWidget(), &QCalendarWidget::clicked, this, &FRauditar::LlenaCasos);
  connect(BOsalir, &QPushButton::clicked, this, &FRauditar::BOsalir_Click);
}

void FRauditar::Form_Load() {
  // The day the waiting list shows, or today without it.
  QDate dia = QDate::currentDate();
  if (auto* l = plat::Ventanas::existente<FRlistaEspera>()) dia = l->TXfecha->date();
  {
    // Without the blocker a changed date would run LlenaCasos through dateChanged and the call
    // below would run it again; that call is needed because an unchanged date sends no signal.
    const QSignalBlocker b(TXfecha);
    TXfecha->setDate(dia);
  }
  LlenaCasos();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRauditar::LlenaCasos() {
  const QDate dia = TXfecha->date();
  const QString red = sesion().ingreso.red;
  HistorialBD::Resultado r;
  // A failed read returns before the grid is touched, so the former rows stay.
  if (!ConReintento([&] { r = HistorialBD::Duplicados(dia, red); }, Transaccion::Ninguna)) return;
  const plat::FlexGrid::SinPintar sinPintar(FGcasos);
  // Row 0 holds the titles and column 0 is an extra one of width 0: 3 rows of 4 fields make a grid
  // of 4 by 5.
  FGcasos->setRows(1);
  FGcasos->setCols(r.columnas.size() + 1);
  FGcasos->setRows(r.filas.size() + 1);
  const int anchos[] = {0, 4500, 1200, 5000, 1200};
  for (int c = 0; c < 5 && c < FGcasos->Cols(); ++c) FGcasos->setColWidth(c, anchos[c]);
  FGcasos->setTitulos(r.columnas);
  for (int i = 0; i < r.filas.size(); ++i) {
    const QSqlRecord& fila = r.filas.fila(i);
    for (int c = 0; c < fila.count(); ++c)
      FGcasos->setTexto(i + 1, c + 1, fila.value(c).toString());
  }
}

void FRauditar::BOsalir_Click() { Unload(); }

}  // namespace tv
