/*
 * Shows one month of a professional's hours as a calendar and, beside it, the hours of the day
 * clicked in it. The centre and the professional are not kept here: they are read from the open
 * waiting list whenever a query needs them. Form_Load picks the list's month and year and then
 * calls CBanos_Click. That handler, like the month's, has ArmaCalendarioMes lay out the bare day
 * numbers before LlenaEstadoDelMes writes the counts over them. A click on a day goes through
 * ColoreaCalendario to LlenaHorasDelDia, which reads the day back from the cell's text, so that
 * text must begin with the day number.
 */
#include "agenda/FRagendaSemanal.h"
#include "agenda/Calendario.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "agenda/AgendaSemanalBD.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

// Separates the lines inside a calendar cell; two in a row leave a blank line under the day
// number.
const QString kCrLf = QStringLiteral("\r\n");
// Compared letter by letter with column 2 of the day's hours to tell a free hour from a patient's
// name, so it has to match the text the query returns.
const QString kDisponible = QStringLiteral("HORA DISPONIBLE");

// Null when no waiting list is open, so each caller tests it before use.
FRlistaEspera* lista() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

FRagendaSemanal::FRagendaSemanal(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Agenda Semanal"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));
  kit::marco(Frame2, QStringLiteral("Calendario con estado de horas médicas:"));
  FGHdias->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Room for the seven day columns of 1500 and the six week rows of 1300 that ArmaCalendarioMes
  // sets, plus some slack: 10900 by 8400 twips. Change the sizes in both places together.
  FGHdias->setMinimumWidth(plat::twips(7 * 1500 + 400));
  FGHdias->setMinimumHeight(plat::twips(6 * 1300 + 600));
  kit::marco(FramePacientes, QStringLiteral("Detalle de Horas Médicas:"));
  FGHreservadas->setMinimumWidth(plat::twips(6400));

  auto* l1 = new QGridLayout(Frame1);
  l1->addWidget(new QLabel(QStringLiteral("Mes:")), 0, 0);
  l1->addWidget(CBmeses, 0, 1);
  l1->addWidget(new QLabel(QStringLiteral("Año:")), 0, 2);
  l1->addWidget(CBanos, 0, 3);
  l1->addWidget(new QLabel(QStringLiteral("Centro:")), 1, 0);
  l1->addWidget(LBnombreCentro, 1, 1, 1, 3);
  l1->addWidget(new QLabel(QStringLiteral("Profesional:")), 2, 0);
  l1->addWidget(LBnombreProfesional, 2, 1, 1, 3);
  l1->addWidget(Image4, 0, 4, 3, 1);
  l1->addWidget(BOsalir, 0, 5);
  auto* l2 = new QVBoxLayout(Frame2);
  l2->addWidget(FGHdias);
  auto* lp = new QVBoxLayout(FramePacientes);
  // Beside the calendar the day's hours have what is left of a laptop's screen: thin margins
  // keep their two columns whole, also once a full day adds its scroll bar.
  lp->setContentsMargins(2, 2, 2, 2);
  lp->addWidget(FGHreservadas);
  auto* abajo = new QHBoxLayout;
  // The calendar keeps the width its seven days need; the rest goes to the hours of the day,
  // whose patients' names are the longer texts.
  abajo->addWidget(Frame2);
  abajo->addWidget(FramePacientes, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addLayout(abajo, 1);

  // These connections exist before Form_Load fills the combos, so filling them already fires the
  // handlers; cargado_ and the signal blockers keep those early calls from doing work.
  connect(CBmeses, &QComboBox::currentIndexChanged, this, &FRagendaSemanal::CBmeses_Click);
  connect(CBanos, &QComboBox::currentIndexChanged, this, &FRagendaSemanal::CBanos_Click);
  connect(FGHdias, &QTableWidget::cellClicked, this, &FRagendaSemanal::FGHdias_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRagendaSemanal::BOsalir_Click);
}

// Gives 0 when the list is not open, and the queries then run with code 0.
int FRagendaSemanal::codigoCentro() const {
  const FRlistaEspera* l = lista();
  return l ? ValorEntero(l->COcentros->codigoTexto()) : 0;
}

int FRagendaSemanal::codigoProfesional() const {
  const FRlistaEspera* l = lista();
  return l ? ValorEntero(l->COdoctor->codigoTexto()) : 0;
}

// ---------------------------------------------------------------------------------------
// Opening

void FRagendaSemanal::Form_Load() {
  QString fecha;
  if (const FRlistaEspera* l = lista()) fecha = l->TXfecha->text();
  // The list's day reads "dd-mm-yyyy".
  const QString mes = fecha.mid(3, 2);
  // For "15-03-2024", mid(3, 2) gives "03" and mid(6, 4) gives "2024". Without a list both stay
  // empty.
  const QString ano = fecha.mid(6, 4);
  // The colours, the years and the month's counts (the list's month) in one flight.
  const plat::Anticipadas alcance;
  // The month asked for in advance must be the one the window will show: a month outside 1 to 12
  // becomes 1, the same fallback ArmaCalendarioMes applies, and the "yyyy-mm" text is built as in
  // LlenaEstadoDelMes.
  if (!sesion().parametros.gRsParametrosUsuario.vacia()) {
    const int numero = ValorEntero(mes) >= 1 && ValorEntero(mes) <= 12 ? ValorEntero(mes) : 1;
    plat::BaseDeDatos::anticipaSinEsperar(
        {LecturaDeColores(this), AgendaSemanalBD::AnosSql(),
         AgendaSemanalBD::EstadoDelMesSql(codigoCentro(), codigoProfesional(),
                                          QStringLiteral("%1-%2")
                                              .arg(ValorEntero(ano), 4, 10, QLatin1Char('0'))
                                              .arg(numero, 2, 10, QLatin1Char('0')))});
  }
  // Leaving here keeps cargado_ false, so the month and year combos stay without effect.
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  fondo_ = ColorDelPerfil(QStringLiteral("flexgrid"));

  if (const FRlistaEspera* l = lista()) {
    LBnombreCentro->setText(l->COcentros->currentText());
    LBnombreProfesional->setText(l->COdoctor->currentText());
  }

  CBmeses->clear();
  CBmeses->addItems(MesesDelAno());
  // Month "03" selects index 2. cargado_ is still false at this point, so the change of index does
  // not build a calendar before the years are there. A month out of range leaves nothing selected,
  // which ArmaCalendarioMes later turns into January.
  CBmeses->setCurrentIndex(ValorEntero(mes) - 1);
  cargado_ = true;

  plat::Filas anos;
  if (!ConReintento([&] { anos = AgendaSemanalBD::Anos(); }, Transaccion::Ninguna)) return;
  // With no year that has hours there is nothing to show, so the window closes before any calendar
  // is built.
  if (anos.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("No existen horas médicas, crealas !"));
    Unload();
    return;
  }
  {
    // Adding the first item to an empty combo already changes its index; unblocked, that would run
    // CBanos_Click here and again below. The list's own year goes in first and is the one
    // selected, whatever years the server returns.
    const QSignalBlocker b(CBanos);
    CBanos->clear();
    CBanos->addItem(ano);
    for (int i = 0; i < anos.size(); ++i) CBanos->addItem(anos.texto(i, QStringLiteral("ano")));
    CBanos->setCurrentIndex(0);
  }
  // The year's choice builds the month and reads its counts: once is enough on opening.
  CBanos_Click();
}

// ---------------------------------------------------------------------------------------
// The month

int FRagendaSemanal::DiasDelMes(const QString& mes, int ano) {
  // Months are told apart by name, so these spellings have to agree with MesesDelAno. A name that
  // is neither here nor FEBRERO counts as 30 days. For February, 2024 and 2000 give 29 days, while
  // 1900 and 2023 give 28.
  static const QStringList treintaYUno = {QStringLiteral("ENERO"),    QStringLiteral("MARZO"),
                                          QStringLiteral("MAYO"),     QStringLiteral("JULIO"),
                                          QStringLiteral("AGOSTO"),   QStringLiteral("OCTUBRE"),
                                          QStringLiteral("DICIEMBRE")};
  if (treintaYUno.contains(mes)) return 31;
  if (mes == QLatin1String("FEBRERO"))
    return ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0) ? 29 : 28;
  return 30;
}

// Order matters: the counts are written into the cells that ArmaCalendarioMes has just cleared,
// and use the numeroMes_ it sets.
void FRagendaSemanal::CBmeses_Click() {
  if (!cargado_) return;
  ArmaCalendarioMes();
  LlenaEstadoDelMes();
}

void FRagendaSemanal::CBanos_Click() {
  if (!cargado_) return;
  ArmaCalendarioMes();
  LlenaEstadoDelMes();
}

// Rebuilds the calendar for the chosen month and year without touching the database. The hours
// beside it are cleared first, since they belong to a day of the month being left.
void FRagendaSemanal::ArmaCalendarioMes() {
  FGHreservadas->clearContents();
  FGHreservadas->setRows(2);

  numeroMes_ = CBmeses->currentIndex() + 1;
  // With no month selected the index is -1 and numeroMes_ comes out as 0; January is taken
  // instead. The blocker stops the corrected index from calling CBmeses_Click and building the
  // month a second time.
  if (numeroMes_ < 1 || numeroMes_ > 12) {
    numeroMes_ = 1;
    const QSignalBlocker b(CBmeses);
    CBmeses->setCurrentIndex(0);
  }
  const int ano = ValorEntero(CBanos->currentText());
  diasDelMes_ = DiasDelMes(MesesDelAno().at(numeroMes_ - 1), ano);

  const plat::FlexGrid::SinPintar sp(FGHdias);
  FGHdias->clearContents();
  // Shrinking to the title row before growing again drops the rows of the previous month. Column 0
  // is given no width, so the weekday number 1 to 7 serves directly as the column.
  FGHdias->setRows(1);
  FGHdias->setCols(8);
  FGHdias->setRows(7);
  FGHdias->setTitulos(DiasDeLaSemana());
  FGHdias->setColWidth(0, 0);
  for (int c = 1; c <= 7; ++c) FGHdias->setColWidth(c, 1500);
  for (int f = 1; f <= 6; ++f) FGHdias->setRowHeight(f, plat::twips(1300));
  for (int f = 0; f <= 6; ++f)
    for (int c = 0; c <= 7; ++c) {
      // Row 0 keeps its weekday titles; the other cells receive an empty text, so they have an
      // item to align and colour.
      if (f > 0) FGHdias->setTexto(f, c, QString());
      if (QTableWidgetItem* it = FGHdias->item(f, c))
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }

  const QDate primero(ano, numeroMes_, 1);
  // Six week rows are enough for the longest case: a 31-day month starting on Sunday puts day 1 in
  // row 1, days 2 to 8 in row 2, and days 30 and 31 in row 6. March 2024 starts on a Friday, so
  // day 1 goes to column 5, day 3 to column 7 and day 4 to row 2, column 1. An invalid year starts
  // at column 1.
  int col = primero.isValid() ? primero.dayOfWeek() : 1;  // Monday 1 ... Sunday 7
  int fila = 1;
  for (int d = 1; d <= diasDelMes_; ++d) {
    FGHdias->setTexto(fila, col, QString::number(d));
    if (col == 7) {
      col = 1;
      ++fila;
    } else {
      ++col;
    }
  }
}

void FRagendaSemanal::LlenaEstadoDelMes() {
  const QString mes = QStringLiteral("%1-%2")
                          .arg(ValorEntero(CBanos->currentText()), 4, 10, QLatin1Char('0'))
                          .arg(numeroMes_, 2, 10, QLatin1Char('0'));
  const int centro = codigoCentro(), profesional = codigoProfesional();
  plat::Filas estado;
  // If the read fails, the calendar keeps the plain day numbers and its days can still be clicked.
  if (!ConReintento([&] { estado = AgendaSemanalBD::EstadoDelMes(centro, profesional, mes); },
                    Transaccion::Ninguna))
    return;
  const plat::FlexGrid::SinPintar sp(FGHdias);
  for (int i = 0; i < estado.size(); ++i) {
    const int f = estado.valor(i, QStringLiteral("pos_fila")).toInt();
    const int c = estado.valor(i, QStringLiteral("pos_columna")).toInt();
    // A position off the calendar has no cell to hold it.
    if (f < 1 || f > 6 || c < 1 || c > 7) continue;
    // The day comes first because LlenaHorasDelDia takes the first two characters of the cell as
    // the day. A fecha_agenda of "20240315" gives "15", followed by a blank line and the two
    // counts.
    const QString texto =
        estado.texto(i, QStringLiteral("fecha_agenda")).mid(6, 2) + kCrLf + kCrLf +
        QStringLiteral("Disponibles: ") + estado.texto(i, QStringLiteral("disponibles")) + kCrLf +
        QStringLiteral("Reservadas: ") + estado.texto(i, QStringLiteral("reservadas"));
    FGHdias->setTexto(f, c, texto);
    if (QTableWidgetItem* it = FGHdias->item(f, c))
      it->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
  }
}

// ---------------------------------------------------------------------------------------
// A day

void FRagendaSemanal::FGHdias_Click(int fila, int col) {
  // A click on a cell with no day moves the highlight there but loads nothing, so the hours of the
  // last day loaded stay on view.
  const plat::FlexGrid::SinPintar sp(FGHdias);
  if (fila >= 1 && col >= 1) FGHdias->setCurrentCell(fila, col);
  ColoreaCalendario();
  const int f = FGHdias->currentRow(), c = FGHdias->currentColumn();
  if (f >= 1 && c >= 1 && !FGHdias->texto(f, c).isEmpty()) LlenaHorasDelDia();
}

void FRagendaSemanal::ColoreaCalendario() {
  const int fila = FGHdias->currentRow(), col = FGHdias->currentColumn();
  for (int f = 1; f < FGHdias->Rows(); ++f)
    for (int c = 1; c < FGHdias->Cols(); ++c) {
      // The item is dereferenced on the next line, so a cell that has none is given an empty text
      // first to create it.
      if (!FGHdias->item(f, c)) FGHdias->setTexto(f, c, QString());
      FGHdias->item(f, c)->setBackground(fondo_);
    }
  if (fila >= 1 && col >= 1) {
    FGHdias->setCurrentCell(fila, col);
    FGHdias->item(fila, col)->setBackground(ColorDelPerfil(QStringLiteral("textbox")));
  }
}

void FRagendaSemanal::LlenaHorasDelDia() {
  // Reads both kinds of cell: a bare "5" and a text starting with "05" both give day 5. The month
  // comes from numeroMes_ and the year from its combo.
  const int dia =
      ValorEntero(FGHdias->texto(FGHdias->currentRow(), FGHdias->currentColumn()).left(2));
  fechaDia_ = QDate(ValorEntero(CBanos->currentText()), numeroMes_, dia);
  if (!fechaDia_.isValid()) return;
  const int centro = codigoCentro(), profesional = codigoProfesional();
  plat::Filas horas;
  if (!ConReintento(
          [&] {
            horas = AgendaSemanalBD::HorasDelDia(
                plat::BaseDeDatos::conexionExtra(QStringLiteral("FRagendaSemanal")), centro,
                profesional, fechaDia_);
          },
          Transaccion::Ninguna))
    return;
  const plat::FlexGrid::SinPintar sp(FGHreservadas);
  FGHreservadas->clearContents();
  FGHreservadas->setRows(2);
  FGHreservadas->llena(horas);
  FGHreservadas->setColWidth(0, 0);
  FGHreservadas->setColWidth(1, 500);
  // The result decides how many columns the grid has, so the third is sized only when it exists.
  if (FGHreservadas->Cols() > 2) FGHreservadas->setColWidth(2, 5500);
  const QColor ventana = QApplication::palette().color(QPalette::Base);
  for (int f = 1; f < FGHreservadas->Rows(); ++f) {
    // Free hours get the palette's plain window background and the others keep the grid's own,
    // which sets the two apart.
    if (FGHreservadas->Cols() < 3 || FGHreservadas->texto(f, 2) != kDisponible) continue;
    for (int c = 1; c < FGHreservadas->Cols(); ++c)
      if (QTableWidgetItem* it = FGHreservadas->item(f, c)) it->setBackground(ventana);
  }
}

// ---------------------------------------------------------------------------------------
// Exit

void FRagendaSemanal::BOsalir_Click() {
  // The list's Timer1 is switched on before this window goes; with no list open there is just the
  // closing.
  if (FRlistaEspera* l = lista()) l->Timer1->setEnabled(true);
  Unload();
}

}  // namespace tv
