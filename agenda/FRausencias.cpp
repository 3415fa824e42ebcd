/*
 * Lists a professional's hours for one date or a range of dates and records an absence for those
 * left marked. The filter's controls end in BOfiltrar_Click and from there in LlenaHoras, which
 * copies the waiting list's centre and professional into labels, queries the hours and refills the
 * grid with each row marked "Sí". Clicking a row switches its mark, and BOgrabar_Click reads the
 * marks, dates and times back from the grid's text. The grid is therefore the only store of the
 * selection, and a new filter discards marks changed by hand.
 */
#include "agenda/FRausencias.h"
#include "agenda/Calendario.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "agenda/AusenciasBD.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

// These two texts are the state of a row, not just its display: FGhoras_Click switches between
// them and BOgrabar_Click takes the rows that equal kSi.
const QString kSi = QStringLiteral("Sí");
const QString kNo = QStringLiteral("No");
// Used both to write the date into the grid and to parse it back on saving, so the two directions
// cannot drift apart.
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");

// The waiting list this window works for; null when it is not open.
FRlistaEspera* lista() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

FRausencias::FRausencias(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Declaración de ausencia del profesional:"));

  kit::marco(Frame3, QStringLiteral("Filtro de horas:"));
  kit::marco(FramePeriodo, QStringLiteral("Período:"));
  OPunaFecha->setText(QStringLiteral("Una fecha"));
  OPrangoFechas->setText(QStringLiteral("Un rango de fechas"));
  kit::marco(FrameFecha, QStringLiteral("Fecha:"));
  kit::fecha(TXfecha);
  kit::marco(FrameRango, QStringLiteral("Rango:"));
  kit::fecha(TXfecDesde);
  kit::fecha(TXfecHasta);
  kit::marco(FrameDia, QStringLiteral("Día de la semana:"));
  kit::marco(FrameTipo, QStringLiteral("Tipo de hora:"));
  OPdisponibles->setText(QStringLiteral("Sólo las disponibles"));
  OPreservadas->setText(QStringLiteral("Sólo las reservadas"));
  OPdisponiblesYreservadas->setText(QStringLiteral("Disponibles y reservadas"));
  kit::boton(BOfiltrar, QStringLiteral("Filtrar"));
  kit::marco(Frame2, QStringLiteral("Selección de Horas Médicas:"));
  FGhoras->setToolTip(QStringLiteral("Clic sobre linea para Activar / Desactivar ausencia"));
  FGhoras->setMinimumWidth(plat::twips(10000));
  FGhoras->setMinimumHeight(plat::twips(4000));
  kit::marco(Frame1, QStringLiteral("Detalles de la Ausencia:"));
  // The codes are kept in hidden labels; LlenaHoras and BOgrabar_Click read the centre and
  // professional from them.
  LBcentrosC->hide();
  LBdoctorC->hide();
  kit::boton(BOgrabar, QStringLiteral("Procesar"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  // The two groups of options are exclusive within themselves; none is chosen at first.
  auto* periodo = new QButtonGroup(this);
  // Button groups are needed because the options of a set must exclude one another whatever frame
  // they sit in, and the period must stay independent of the type of hour.
  periodo->addButton(OPunaFecha);
  periodo->addButton(OPrangoFechas);
  auto* tipo = new QButtonGroup(this);
  tipo->addButton(OPdisponibles);
  tipo->addButton(OPreservadas);
  tipo->addButton(OPdisponiblesYreservadas);

  auto* lp = new QVBoxLayout(FramePeriodo);
  lp->addWidget(OPunaFecha);
  lp->addWidget(OPrangoFechas);
  auto* lf = new QHBoxLayout(FrameFecha);
  lf->addWidget(TXfecha);
  auto* lr = new QGridLayout(FrameRango);
  lr->addWidget(new QLabel(QStringLiteral("Desde:")), 0, 0);
  lr->addWidget(TXfecDesde, 0, 1);
  lr->addWidget(new QLabel(QStringLiteral("Hasta:")), 1, 0);
  lr->addWidget(TXfecHasta, 1, 1);
  auto* ld = new QHBoxLayout(FrameDia);
  ld->addWidget(CBdias);
  auto* lt = new QVBoxLayout(FrameTipo);
  lt->addWidget(OPdisponibles);
  lt->addWidget(OPreservadas);
  lt->addWidget(OPdisponiblesYreservadas);
  auto* filtro = new QHBoxLayout(Frame3);
  for (QWidget* w : {static_cast<QWidget*>(FramePeriodo), static_cast<QWidget*>(FrameFecha),
                     static_cast<QWidget*>(FrameRango), static_cast<QWidget*>(FrameDia),
                     static_cast<QWidget*>(FrameTipo)})
    filtro->addWidget(w);
  filtro->addWidget(BOfiltrar, 0, Qt::AlignBottom);
  auto* lg = new QVBoxLayout(Frame2);
  lg->addWidget(FGhoras);
  auto* l1 = new QGridLayout(Frame1);
  l1->addWidget(new QLabel(QStringLiteral("Centro de salud:")), 0, 0);
  l1->addWidget(LBcentros, 0, 1);
  l1->addWidget(new QLabel(QStringLiteral("ID:")), 0, 2);
  l1->addWidget(LBcentrosC, 0, 3);
  l1->addWidget(new QLabel(QStringLiteral("Profesional:")), 1, 0);
  l1->addWidget(LBdoctor, 1, 1);
  l1->addWidget(new QLabel(QStringLiteral("ID:")), 1, 2);
  l1->addWidget(LBdoctorC, 1, 3);
  l1->addWidget(new QLabel(QStringLiteral("Fecha:")), 2, 0);
  l1->addWidget(LBfecha, 2, 1);
  auto* botones = kit::filaDeBotones({BOgrabar, BOexcel, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame3);
  v->addWidget(Frame2, 1);
  v->addWidget(Frame1);
  v->addLayout(botones);

  // Gives the grid its titles and widths at once, as no hours are read until a filter runs.
  PreparaGrilla();

  connect(BOfiltrar, &QPushButton::clicked, this, &FRausencias::BOfiltrar_Click);
  // toggled fires for the option being switched off as well as for the one switched on; testing
  // the flag makes a change of option run the filter once rather than twice.
  connect(OPunaFecha, &QRadioButton::toggled, this, [this](bool si) {
    if (si) OPunaFecha_Click();
  });
  connect(OPrangoFechas, &QRadioButton::toggled, this, [this](bool si) {
    if (si) OPrangoFechas_Click();
  });
  for (QRadioButton* o : {OPdisponibles, OPreservadas, OPdisponiblesYreservadas})
    connect(o, &QRadioButton::toggled, this, [this](bool si) {
      if (si) BOfiltrar_Click();
    });
  // activated answers the user's choice and not changes made by code, so filling the combo in
  // Form_Load starts no query.
  connect(CBdias, &QComboBox::activated, this, [this] { BOfiltrar_Click(); });
  // dateChanged also fires when code sets the date, which is why Form_Load blocks these signals
  // while it puts in today's date.
  for (QDateEdit* d : {TXfecha, TXfecDesde, TXfecHasta})
    connect(d, &QDateEdit::dateChanged, this, [this] { BOfiltrar_Click(); });
  connect(FGhoras, &QTableWidget::cellClicked, this,
          [this](int fila, int) { FGhoras_Click(fila); });
  connect(BOgrabar, &QPushButton::clicked, this, &FRausencias::BOgrabar_Click);
  connect(BOexcel, &QPushButton::clicked, this, &FRausencias::BOexcel_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRausencias::BOsalir_Click);
}

// ---------------------------------------------------------------------------------------
// Opening

void FRausencias::Form_Load() {
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  // The filters stay disabled until a period is chosen; OPunaFecha_Click and OPrangoFechas_Click
  // enable those that apply to it.
  for (QGroupBox* f : {FrameFecha, FrameDia, FrameRango, FrameTipo}) f->setEnabled(false);
  FrameFecha->hide();
  FrameRango->hide();
  CBdias->clear();
  CBdias->addItem(QStringLiteral("TODOS"));
  CBdias->addItems(DiasDeLaSemana());
  const QDate hoy = QDate::currentDate();
  for (QDateEdit* d : {TXfecha, TXfecDesde, TXfecHasta}) {
    const QSignalBlocker b(d);
    d->setDate(hoy);
  }
}

// Empties the grid down to its title row and sets titles and widths again. It runs from the
// constructor and before each refill, so rows of an earlier, longer result do not remain.
void FRausencias::PreparaGrilla() {
  FGhoras->clearContents();
  FGhoras->setRows(1);
  FGhoras->setCols(kColumnas);
  // Column 0 takes its title apart; the eight titles that follow go to the columns after it, and
  // the last of them heads the mark.
  FGhoras->setTexto(0, colNumero, QStringLiteral("Nro."));
  FGhoras->setTitulos({QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Día"),
                       QStringLiteral("Nombre del paciente"), QStringLiteral("E-mail"),
                       QStringLiteral("Estado"), QStringLiteral("ID reserva"),
                       QStringLiteral("Dejar Ausente")});
  // One width per column in grid order, nine in all; a new column needs its title, its width and
  // its place in the column constants changed together.
  const int anchos[kColumnas] = {500, 1200, 600, 1800, 4200, 3500, 2000, 1200, 1500};
  for (int c = 0; c < kColumnas; ++c) FGhoras->setColWidth(c, anchos[c]);
}

// ---------------------------------------------------------------------------------------
// Filtering

void FRausencias::OPunaFecha_Click() {
  // The weekday only makes sense over several days, so its frame is hidden for a single date. The
  // frames are switched first and the filter runs last.
  FrameFecha->setEnabled(true);
  FrameFecha->show();
  FrameRango->setEnabled(false);
  FrameRango->hide();
  FrameDia->setEnabled(false);
  FrameDia->hide();
  FrameTipo->setEnabled(true);
  BOfiltrar_Click();
}

// The counterpart of OPunaFecha_Click: both date limits and the weekday become available, and the
// hours are read at once for the range as it stands.
void FRausencias::OPrangoFechas_Click() {
  FrameFecha->setEnabled(false);
  FrameFecha->hide();
  FrameRango->setEnabled(true);
  FrameRango->show();
  FrameDia->setEnabled(true);
  FrameDia->show();
  FrameTipo->setEnabled(true);
  BOfiltrar_Click();
}

void FRausencias::BOfiltrar_Click() {
  // An empty choice would reach the query as the weekday, so the first entry is selected instead,
  // silently and once the combo has entries.
  if (CBdias->currentText().isEmpty() && CBdias->count() > 0) {
    const QSignalBlocker b(CBdias);
    CBdias->setCurrentIndex(0);
  }
  LlenaHoras();
}

void FRausencias::LlenaHoras() {
  // The list's selection, read afresh: the labels carry what "Procesar" will write for.
  if (FRlistaEspera* l = lista()) {
    LBfecha->setText(l->TXfecha->text());
    LBcentrosC->setText(l->COcentros->codigoTexto());
    LBdoctorC->setText(l->COdoctor->codigoTexto());
    LBcentros->setText(l->COcentros->currentText());
    LBdoctor->setText(l->COdoctor->currentText());
  } else {
    // Without a list the labels are emptied, so no code from an earlier filter is left for the
    // query or for saving.
    for (QLabel* e : {LBfecha, LBcentrosC, LBdoctorC, LBcentros, LBdoctor}) e->clear();
  }

  if (OPdisponibles->isChecked()) {
    tipoHora_ = QStringLiteral("SD");
  } else if (OPreservadas->isChecked()) {
    tipoHora_ = QStringLiteral("SR");
  } else if (OPdisponiblesYreservadas->isChecked()) {
    tipoHora_ = QStringLiteral("DYR");
  } else {
    // Choosing the option filters again, with this code.
    tipoHora_ = QStringLiteral("DYR");
    OPdisponiblesYreservadas->setChecked(true);
    // setChecked has by now run the whole filter through the option's toggled signal, down to
    // filling the grid. Going on from here would read the same hours a second time.
    return;
  }

  // A single date is sent as a range that starts and ends on the same day, so one query serves
  // both cases. With no period chosen the range fields apply, and both hold today's date after
  // opening.
  const bool unaFecha = OPunaFecha->isChecked();
  const QDate desde = unaFecha ? TXfecha->date() : TXfecDesde->date();
  const QDate hasta = unaFecha ? TXfecha->date() : TXfecHasta->date();
  const int centro = ValorEntero(LBcentrosC->text());
  const int profesional = ValorEntero(LBdoctorC->text());
  const QString dia = CBdias->currentText();
  plat::Filas horas;
  if (!ConReintento(
          [&] {
            horas =
                AusenciasBD::HorasParaAusencia(centro, profesional, desde, hasta, dia, tipoHora_);
          },
          Transaccion::Ninguna))
    return;

  const plat::FlexGrid::SinPintar sinPintar(FGhoras);
  PreparaGrilla();
  // One row more than the hours, for the titles: the hour at index 0 goes to grid row 1 and is
  // numbered 1.
  FGhoras->setRows(horas.size() + 1);
  for (int i = 0; i < horas.size(); ++i) {
    const int f = i + 1;
    FGhoras->setTexto(f, colNumero, QString::number(f));
    // A missing date gives an empty text here, and BOgrabar_Click later skips a row whose date it
    // cannot parse.
    FGhoras->setTexto(
        f, colFecha,
        horas.valor(i, QStringLiteral("fecha_agenda")).toDate().toString(kFormatoFecha));
    // Cuts a time such as "08:30:00" to "08:30", the "HH:mm" form that BOgrabar_Click parses.
    FGhoras->setTexto(f, colHora, horas.texto(i, QStringLiteral("hora_medica")).left(5));
    FGhoras->setTexto(f, colDia, horas.texto(i, QStringLiteral("dia_atencion")));
    FGhoras->setTexto(f, colPaciente, horas.texto(i, QStringLiteral("nombre_paciente")));
    FGhoras->setTexto(f, colEmail, horas.texto(i, QStringLiteral("Email")));
    FGhoras->setTexto(f, colEstado, horas.texto(i, QStringLiteral("nombre_estado")));
    FGhoras->setTexto(f, colIdReserva, horas.texto(i, QStringLiteral("IDreserva")));
    // Hours start out marked: what the user does not switch off will be recorded as absence.
    FGhoras->setTexto(f, FGhoras->Cols() - 1, kSi);
  }
}

void FRausencias::FGhoras_Click(int fila) {
  // Row 0 holds the titles and has no mark to switch.
  if (fila < 1 || fila >= FGhoras->Rows()) return;
  const int c = FGhoras->Cols() - 1;
  // A cell holding neither of the two texts is left as it is.
  const QString m = FGhoras->texto(fila, c);
  if (m == kSi) {
    FGhoras->setTexto(fila, c, kNo);
  } else if (m == kNo) {
    FGhoras->setTexto(fila, c, kSi);
  }
}

// ---------------------------------------------------------------------------------------
// Recording, export and exit

void FRausencias::BOgrabar_Click() {
  // The mark is in the last column, found from the grid's own column count as in LlenaHoras and
  // FGhoras_Click.
  const int marca = FGhoras->Cols() - 1;
  QList<AusenciasBD::Hora> horas;
  for (int f = 1; f < FGhoras->Rows(); ++f) {
    if (FGhoras->texto(f, marca) != kSi) continue;
    // The hour is rebuilt from the row's visible text, so a change to how LlenaHoras writes the
    // date, time or reservation number must be matched here.
    AusenciasBD::Hora h;
    h.fecha = QDate::fromString(FGhoras->texto(f, colFecha), kFormatoFecha);
    h.hora = QTime::fromString(FGhoras->texto(f, colHora).left(5), QStringLiteral("HH:mm"));
    h.idReserva = ValorEntero(FGhoras->texto(f, colIdReserva));
    // Every marked row came from the server; one without a date or time holds no hour.
    if (!h.fecha.isValid() || !h.hora.isValid()) continue;
    horas << h;
  }
  // Taken from the labels that the last filter filled, not from the list's present choice, so the
  // hours are saved under the codes they were queried with.
  const int centro = ValorEntero(LBcentrosC->text());
  const int profesional = ValorEntero(LBdoctorC->text());
  const Sesion& s = sesion();
  // The marked hours go in a single call under Transaccion::Una, where the reads use Ninguna. If
  // it fails, the window stays open with its marks. With no hour marked nothing is written, but
  // the list is still refreshed and the window closes.
  if (!horas.isEmpty() && !ConReintento(
                              [&] {
                                AusenciasBD::GrabaAusencias(centro, profesional, s.ingreso.gLogin,
                                                            QDate::currentDate(), horas);
                              },
                              Transaccion::Una))
    return;
  // Makes the open list read its data again, so that it reflects the absences just recorded.
  if (FRlistaEspera* l = lista()) l->BOrefresh_Click();
  Unload();
}

void FRausencias::BOexcel_Click() {
  // The two subtitles describe the filter beside the exported rows: centre, professional and
  // period in the first, type of hour in the second. They are put together from the controls, with
  // no new query.
  QString titulo2 = QStringLiteral("Centro de Salud: ") + LBcentros->text() +
                    QStringLiteral(" Profesional: ") + LBdoctor->text();
  if (OPrangoFechas->isChecked()) {
    titulo2 += QStringLiteral(" Rango de Fechas: ") + TXfecDesde->text() + QStringLiteral(" a ") +
               TXfecHasta->text();
  } else {
    titulo2 += QStringLiteral(" Fecha: ") + TXfecha->text();
  }
  // Stays without a type when none of the three options is chosen, as happens before the first
  // filter.
  QString titulo3 = QStringLiteral("Tipo de Hora: ");
  if (OPdisponibles->isChecked()) {
    titulo3 += QStringLiteral(" Sólo las disponibles");
  } else if (OPreservadas->isChecked()) {
    titulo3 += QStringLiteral(" Sólo las reservadas");
  } else if (OPdisponiblesYreservadas->isChecked()) {
    titulo3 += QStringLiteral(" Disponibles y reservadas");
  }
  // The export touches no database: a workbook that cannot be written or opened is told as
  // what it is, and the window stays.
  try {
    ExportaGrillaAExcel(FGhoras,
                        QStringLiteral("HORAS MÉDICAS PARA MARCAR COMO AUSENCIA DEL PROFESIONAL"),
                        titulo2, titulo3);
  } catch (const plat::ErrorPrograma& e) {
    // Only ErrorPrograma is handled here; any other exception passes on to the caller.
    plat::Dialogos::mensaje(e.texto(), QMessageBox::Ok, QMessageBox::Warning);
  }
}

void FRausencias::BOsalir_Click() { Unload(); }

}  // namespace tv
