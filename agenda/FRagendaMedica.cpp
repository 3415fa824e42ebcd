/*
 * Runs the window where a month's bookable hours are corrected: pick a centre, professional and
 * day, then insert, move or delete hours. Form_Load checks the user's level, fills the lists and
 * draws the month; choosing a day makes LlenaHorasDelDia read its hours into FGhoras. Edits change
 * HORA while HORIG keeps the stored start, and GrabaHoras sends the rows where the two differ. A
 * change of centre, professional, month or year blanks the hours and lowers diaCargado_, which
 * stops writes until a day is read again. With CHgrabar ticked, the edit frame saves on OK.
 */
#include "agenda/FRagendaMedica.h"
#include "agenda/Calendario.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "agenda/AgendaMedicaBD.h"
#include "agenda/FRcrearAgenda.h"
#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Horas.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Nombrado.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

using nivel::kMedico;
using nivel::kSecretaria;
using plat::Dialogos;
const QString kSuperusuario = QStringLiteral("SUPERUSUARIO");

// Writes the FECHA cells and parses them back in GrabaHoras by way of LBfecha, so both directions
// must share this one format.
const QString kFormatoFecha = QStringLiteral("dd-MM-yyyy");
const QString kSinJornada = QStringLiteral(
    "No puedes insertar horas un día sin jornada horaria. Debes editar el horario y crear las "
    "horas vía proceso de creación de horas.");
// Shown both for an insertion on an existing start and for a move onto one.
const QString kHoraExiste =
    QStringLiteral("ESA HORA YA EXISTE Y NO PUEDE SER RE-ASIGNADA, INTENTE AGREGANDOLE 1 MINUTO");
// An hour of 0 minutes is an overbooking hour, which only the waiting list adds.
const QString kDuracionInvalida = QStringLiteral(
    "La duración de la hora debe ser un número de minutos mayor que cero. No se ha insertado "
    "la hora.");

QString noModificable(const QString& hora) {
  return QStringLiteral("NO SE PUEDE MODIFICAR LA HORA ") + hora +
         QStringLiteral(" POR QUE YA ESTÁ RESERVADA");
}

QString noBorrable(const QString& hora) {
  return QStringLiteral("NO SE PUEDE BORRAR LA HORA ") + hora +
         QStringLiteral(" POR QUE YA ESTÁ RESERVADA");
}

// A value that Qt cannot read as a time falls back to its first five characters, enough for an
// "hh:mm" start.
QString textoHora(const QVariant& v) {
  const QTime t = v.toTime();
  return t.isValid() ? FormatoHora(v) : v.toString().left(5);
}

}  // namespace

// The signals are connected here, before Form_Load fills the lists, so filling them already runs
// the combo handlers; mesCargado_ keeps the month from being drawn too early.
FRagendaMedica::FRagendaMedica(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("CALENDARIZACION DE HORAS MÉDICAS"));
  kit::etiqueta(Label1, QStringLiteral("Centro:"));
  kit::etiqueta(Label2, QStringLiteral("Prestador:"));
  kit::boton(BOprevioPrestador, QStringLiteral("<--"));
  kit::boton(BOproximoPrestador, QStringLiteral("-->"));
  kit::etiqueta(Label3, QStringLiteral("Mes:"));
  kit::boton(BOprevioMes, QStringLiteral("<--"));
  kit::boton(BOproximoMes, QStringLiteral("-->"));
  kit::etiqueta(Label4, QStringLiteral("Año:"));

  FGdias->setSelectionBehavior(QAbstractItemView::SelectItems);
  FGdias->setSelectionMode(QAbstractItemView::SingleSelection);
  FGdias->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
  // 10850 is the sum of the seven column widths set in ArmaCalendarioMes (five of 1500, one of
  // 1750, one of 1600), with 400 to spare; change them together.
  FGdias->setMinimumWidth(plat::twips(10850 + 400));
  // Five week rows of 1300, the height given in ArmaCalendarioMes, plus 900 more.
  FGdias->setMinimumHeight(plat::twips(5 * 1300 + 900));

  FGhoras->setSelectionBehavior(QAbstractItemView::SelectItems);
  // One block of cells at a time, since FGhoras_KeyDown accepts a single range and checks that it
  // spans the row.
  FGhoras->setSelectionMode(QAbstractItemView::ContiguousSelection);
  FGhoras->setFont(QFont(QStringLiteral("Arial"), 9));
  FGhoras->setToolTip(QStringLiteral("Selecciona fila y presiona SUPR para borrar hora"));
  FGhoras->setMinimumWidth(plat::twips(5800));
  kit::etiqueta(LBaviso,
                QStringLiteral("*** Selecciona fila completa y presiona SUPR para borrar hora"));
  CHgrabar->setText(QStringLiteral("Grabar automáticamente"));
  kit::boton(BOinsercion, QStringLiteral("Insertar"));

  kit::etiqueta(Label5, QStringLiteral("Día de Atención:"));
  kit::etiqueta(Label6, QStringLiteral("Fecha de Atención:"));
  kit::etiqueta(Label7, QStringLiteral("Hora Médica:"));
  TXhora->setDisplayFormat(kFormatoHora);
  TXhora->setTime(QTime(0, 0));
  kit::etiqueta(Label8, QStringLiteral("Duración:"));
  plat::soloDigitos(TXduracion);
  kit::boton(BOok, QStringLiteral("&OK"));
  kit::boton(BOcancelarHora, QStringLiteral("&Cancelar"));
  kit::etiqueta(
      Label9, QStringLiteral("Nota: No olvide que el botón Grabar mantiene cambios permanentes."));
  Label9->setWordWrap(true);
  auto* gf = new QGridLayout(FrameHoras);
  gf->addWidget(Label5, 0, 0);
  gf->addWidget(LBdia, 0, 1);
  gf->addWidget(Label6, 1, 0);
  gf->addWidget(LBfecha, 1, 1);
  gf->addWidget(Label7, 2, 0);
  gf->addWidget(TXhora, 2, 1);
  gf->addWidget(Label8, 3, 0);
  gf->addWidget(TXduracion, 3, 1);
  auto* bf = kit::filaDeBotones({BOok, BOcancelarHora});
  gf->addLayout(bf, 4, 0, 1, 2);
  gf->addWidget(Label9, 5, 0, 1, 2);
  // The edit frame stays hidden until BOinsercion_Click or FGhoras_DblClick opens it.
  FrameHoras->hide();

  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOcrearAgenda, QStringLiteral("&Crear Agenda"));
  kit::boton(BOcancelar, QStringLiteral("&Cancelar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* arriba = new QGridLayout;
  arriba->addWidget(Label1, 0, 0);
  arriba->addWidget(CBcentros, 0, 1, 1, 3);
  arriba->addWidget(Label2, 1, 0);
  arriba->addWidget(CBprestadores, 1, 1);
  arriba->addWidget(BOprevioPrestador, 1, 2);
  arriba->addWidget(BOproximoPrestador, 1, 3);
  arriba->addWidget(Label3, 2, 0);
  arriba->addWidget(CBmeses, 2, 1);
  arriba->addWidget(BOprevioMes, 2, 2);
  arriba->addWidget(BOproximoMes, 2, 3);
  arriba->addWidget(Label4, 3, 0);
  arriba->addWidget(CBanos, 3, 1);
  auto* izquierda = new QVBoxLayout;
  izquierda->addLayout(arriba);
  izquierda->addWidget(FGdias, 1);
  auto* opciones = new QHBoxLayout;
  opciones->addWidget(CHgrabar);
  opciones->addStretch();
  opciones->addWidget(BOinsercion);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(FGhoras, 1);
  derecha->addWidget(LBaviso);
  derecha->addLayout(opciones);
  derecha->addWidget(FrameHoras);
  auto* centro = new QHBoxLayout;
  centro->addLayout(izquierda, 3);
  centro->addLayout(derecha, 2);
  auto* botones = kit::filaDeBotones({BOgrabar, BOcrearAgenda, BOcancelar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addLayout(centro, 1);
  v->addLayout(botones);

  connect(FGdias, &QTableWidget::cellClicked, this, &FRagendaMedica::FGdias_Click);
  connect(CBcentros, &QComboBox::currentIndexChanged, this, &FRagendaMedica::CBcentros_Click);
  connect(CBprestadores, &QComboBox::currentIndexChanged, this,
          &FRagendaMedica::CBprestadores_Click);
  connect(CBmeses, &QComboBox::currentIndexChanged, this, &FRagendaMedica::CBmeses_Click);
  connect(CBanos, &QComboBox::currentIndexChanged, this, &FRagendaMedica::CBanos_Click);
  connect(BOcrearAgenda, &QPushButton::clicked, this, &FRagendaMedica::BOcrearAgenda_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRagendaMedica::BOcancelar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRagendaMedica::BOsalir_Click);
  connect(BOinsercion, &QPushButton::clicked, this, &FRagendaMedica::BOinsercion_Click);
  connect(FGhoras, &QTableWidget::cellDoubleClicked, this,
          [this](int fila, int) { FGhoras_DblClick(fila); });
  connect(FGhoras, &QTableWidget::cellClicked, this, [this] { FGhoras_Click(); });
  connect(BOok, &QPushButton::clicked, this, &FRagendaMedica::BOok_Click);
  connect(BOcancelarHora, &QPushButton::clicked, this, &FRagendaMedica::BOcancelarHora_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRagendaMedica::BOgrabar_Click);
  // clicked is not emitted by setChecked, so setting the box from code would not run the handler.
  connect(CHgrabar, &QCheckBox::clicked, this, &FRagendaMedica::CHgrabar_Click);
  connect(BOprevioPrestador, &QPushButton::clicked, this, &FRagendaMedica::BOprevioPrestador_Click);
  connect(BOproximoPrestador, &QPushButton::clicked, this,
          &FRagendaMedica::BOproximoPrestador_Click);
  connect(BOprevioMes, &QPushButton::clicked, this, &FRagendaMedica::BOprevioMes_Click);
  connect(BOproximoMes, &QPushButton::clicked, this, &FRagendaMedica::BOproximoMes_Click);
  // These three widgets pass their key presses through eventFilter; loading a day by key and
  // deleting with SUPR depend on it.
  FGdias->installEventFilter(this);
  FGhoras->installEventFilter(this);
  TXhora->installEventFilter(this);
}

// Returning true consumes the key, so the widget never sees it; whatever is not handled goes on to
// the base window.
bool FRagendaMedica::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return plat::Ventana::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  // Arrow keys carry no printable text, so they still move through the grid.
  if (o == FGdias && !k->text().isEmpty() && k->text().at(0).isPrint()) {
    // A typed character loads the current day; it does not search the grid's texts.
    FGdias_KeyPress();
    return true;
  }
  if (o == FGhoras && k->key() == Qt::Key_Delete) {
    FGhoras_KeyDown(k->key());
    return true;
  }
  // Of the printable characters only digits and the colon reach the time field. Backspace passes
  // by its key code, and other control keys because their text is empty or not printable.
  if (o == TXhora && !k->text().isEmpty() && k->key() != Qt::Key_Backspace &&
      k->text().at(0).isPrint() && !QStringLiteral("0123456789:").contains(k->text().at(0)))
    return true;
  return plat::Ventana::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------
// Opening

void FRagendaMedica::Form_Load() {
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  // Pasos may unload the window and return, so descargado() has to be asked before anything is
  // drawn.
  Pasos();
  if (descargado()) return;  // refused
  ArmaCalendarioMes();
}

// Decides who may use the window and fills its lists. The level checks come before the queries,
// and the month and year lists come last because LlenaMesesYAnos raises mesCargado_.
void FRagendaMedica::Pasos() {
  const Sesion& s = sesion();
  const QDate hoy = QDate::currentDate();
  anoActual_ = hoy.toString(QStringLiteral("yyyy"));
  mesActual_ = hoy.toString(QStringLiteral("MM"));
  // The four step buttons wait for CHgrabar_Click, and insertion is enabled elsewhere only while
  // that box is ticked.
  for (QPushButton* b :
       {BOproximoMes, BOprevioMes, BOproximoPrestador, BOprevioPrestador, BOinsercion})
    b->setEnabled(false);
  nivel_ = s.ingreso.gNivelUsuario;
  const int propio = ValorEntero(s.ingreso.codigoProfesional);
  // A user who may not work here is refused this window, not the whole program.
  if (nivel_ == kMedico && propio == 0) {
    Dialogos::mensaje(
        QStringLiteral("Su cuenta de usuario presenta problemas, tiene perfil de Médico pero no "
                       "cuenta con ficha profesional en el sistema."));
    Unload();
    return;
  }
  if (nivel_ != kSuperusuario && nivel_ != kSecretaria && nivel_ != kMedico) {
    Dialogos::mensaje(QStringLiteral("Usted no está autorizado para ejecutar esta opción"));
    Unload();
    return;
  }
  const bool medico = nivel_ == kMedico;
  // The two reads share one step, and the combos are touched only after it succeeds. A doctor gets
  // just the own record and centres; the other two levels get those of the network.
  if (!ConReintento(
          [&] {
            profesionales_ = medico ? AgendaMedicaBD::Profesional(propio)
                                    : AgendaMedicaBD::ProfesionalesDeLaRed(s.ingreso.red);
            centros_ = medico ? AgendaMedicaBD::CentrosDelProfesional(propio)
                              : AgendaMedicaBD::CentrosDeLaRed(s.ingreso.red);
          },
          Transaccion::Ninguna))
    return;
  CBprestadores->clear();
  for (int i = 0; i < profesionales_.size(); ++i)
    CBprestadores->agrega(profesionales_.texto(i, QStringLiteral("Nombre_profesional")),
                          profesionales_.valor(i, QStringLiteral("CODIGO_PROFESIONAL")));
  if (CBprestadores->count() > 0) CBprestadores->setCurrentIndex(0);
  // Having no centres is reported but does not close the window; the centre list stays empty.
  if (centros_.vacia()) {
    Dialogos::mensaje(medico ? QStringLiteral("No has creado tu horario de atención !.")
                             : QStringLiteral("Ooops !, no hemos podido encontrar centros de "
                                              "salud para la red de atencion ") +
                                   s.ingreso.red);
  }
  CBcentros->clear();
  for (int i = 0; i < centros_.size(); ++i)
    CBcentros->agrega(centros_.texto(i, QStringLiteral("nombre_centro")),
                      centros_.valor(i, QStringLiteral("codigo_centro")));
  if (CBcentros->count() > 0) CBcentros->setCurrentIndex(0);
  LlenaMesesYAnos();
}

void FRagendaMedica::LlenaMesesYAnos() {
  {
    const QSignalBlocker b(CBanos);
    CBanos->clear();
    // The list runs from 2013 to next year, so the current year is second from the end: in 2025 it
    // ends at 2026, and count - 2 points to 2025.
    for (int a = 2013; a <= anoActual_.toInt() + 1; ++a) CBanos->addItem(QString::number(a));
    CBanos->setCurrentIndex(CBanos->count() - 2);
  }
  // The month loaded flag is still false: this choice only empties the hours.
  CBmeses->clear();
  CBmeses->addItems(MesesDelAno());
  CBmeses->setCurrentIndex(mesActual_.toInt() - 1);
  // Raised last: from here on a change of month or year redraws the grid.
  mesCargado_ = true;
}

// ---------------------------------------------------------------------------------------
// Month grid and day's hours

int FRagendaMedica::DiasDelMes(int mes, int ano) {
  switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      // 2024 gives 29; 1900 gives 28, being divisible by 100 but not by 400; 2000 gives 29.
      return ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0) ? 29 : 28;
    default:
      return 31;
  }
}

// Falls back to the current year while the list has no usable choice, so a date can still be
// built.
int FRagendaMedica::anoElegido() const {
  const int a = ValorEntero(CBanos->currentText());
  return a > 0 ? a : QDate::currentDate().year();
}

int FRagendaMedica::codigoCentro() const { return ValorEntero(CBcentros->codigoTexto()); }

int FRagendaMedica::codigoProfesional() const { return ValorEntero(CBprestadores->codigoTexto()); }

// Callers test for a value above 0: the title row, the hidden first column and the absence of a
// current cell (-1) give 0, and a negative number is raised to 0.
int FRagendaMedica::diaDeLaCelda() const {
  const int f = FGdias->currentRow(), c = FGdias->currentColumn();
  if (f < 1 || c < 1) return 0;
  return qMax(0, ValorEntero(FGdias->texto(f, c)));
}

// Draws the chosen month as weeks from Monday to Sunday and records numeroMes_ and diasDelMes_. It
// leaves the hours alone; the combo handlers blank those themselves.
void FRagendaMedica::ArmaCalendarioMes() {
  numeroMes_ = CBmeses->currentIndex() + 1;
  // An empty month list has index -1, which gives month 0 and no valid date; January is used
  // instead.
  if (numeroMes_ < 1 || numeroMes_ > 12) {
    numeroMes_ = 1;
    // Blocked so that correcting the index does not call this method again through CBmeses_Click.
    const QSignalBlocker b(CBmeses);
    CBmeses->setCurrentIndex(0);
  }
  const int ano = anoElegido();
  diasDelMes_ = DiasDelMes(numeroMes_, ano);

  // The current cell is kept across the rebuild by position, not by day number: the same cell may
  // hold another day in the new month.
  const int filaActual = FGdias->currentRow(), colActual = FGdias->currentColumn();
  FGdias->clearContents();
  FGdias->setRows(1);
  FGdias->setCols(8);
  FGdias->setRows(7);
  FGdias->setTitulos(DiasDeLaSemana());
  FGdias->setColWidth(0, 0);
  const int anchos[] = {1500, 1500, 1750, 1500, 1500, 1500, 1600};
  for (int c = 1; c <= 7; ++c) FGdias->setColWidth(c, anchos[c - 1]);
  for (int f = 1; f <= 5; ++f) FGdias->setRowHeight(f, plat::twips(1300));
  for (int f = 1; f <= 6; ++f)
    for (int c = 1; c <= 7; ++c) FGdias->setTexto(f, c, QString());
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, the same as the columns. March 2025 starts
  // on a Saturday, so day 1 goes to column 6, day 2 to column 7, day 3 to row 2, column 1, and day
  // 31 to row 6, column 1: hence six week rows.
  int col = QDate(ano, numeroMes_, 1).dayOfWeek();
  int fila = 1;
  for (int d = 1; d <= diasDelMes_; ++d) {
    FGdias->setTexto(fila, col, QString::number(d));
    if (col == 7) {
      col = 1;
      ++fila;
    } else {
      ++col;
    }
  }
  for (int f = 0; f <= 6; ++f)
    for (int c = 1; c <= 7; ++c)
      if (QTableWidgetItem* it = FGdias->item(f, c))
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
  if (filaActual >= 0 && colActual >= 0) FGdias->setCurrentCell(filaActual, colActual);
}

// Repaints the day cells so that only the clicked one carries the list colour, then loads that
// day. A title or blank cell leaves just the title row of the hours.
void FRagendaMedica::FGdias_Click(int fila, int col) {
  const QColor lista = ColorDelPerfil(QStringLiteral("combobox"));
  const QColor grilla = ColorDelPerfil(QStringLiteral("flexgrid"));
  for (int f = 1; f <= 6 && f < FGdias->Rows(); ++f)
    for (int c = 1; c <= 7 && c < FGdias->Cols(); ++c)
      if (QTableWidgetItem* it = FGdias->item(f, c))
        it->setBackground(f == fila && c == col ? lista : grilla);
  // Set before diaDeLaCelda is called, which reads the grid's current cell and not the arguments.
  FGdias->setCurrentCell(fila, col);
  if (diaDeLaCelda() > 0) {
    LlenaHorasDelDia();
  } else {
    SoloTitulosHoras();
  }
}

void FRagendaMedica::FGdias_KeyPress() {
  if (diaDeLaCelda() > 0) {
    LlenaHorasDelDia();
  } else {
    SoloTitulosHoras();
  }
}

// Removes the hour rows, whereas VaciaHoras keeps them with blank text.
void FRagendaMedica::SoloTitulosHoras() {
  FGhoras->setRows(1);
  diaCargado_ = false;
}

// The rows remain, so Rows() can still exceed 1; the empty ID cells and diaCargado_ tell the other
// methods that no hour is there.
void FRagendaMedica::VaciaHoras() {
  for (int f = 0; f < FGhoras->Rows(); ++f)
    for (int c = 0; c < FGhoras->Cols(); ++c)
      if (QTableWidgetItem* it = FGhoras->item(f, c)) it->setText(QString());
  diaCargado_ = false;
}

// Reads the hours of the current day cell and rebuilds FGhoras from them. If the read fails it
// returns before touching the grid, so a caller that wants the old rows gone calls
// SoloTitulosHoras first.
void FRagendaMedica::LlenaHorasDelDia() {
  numeroMes_ = CBmeses->currentIndex() + 1;
  if (numeroMes_ < 1 || numeroMes_ > 12) numeroMes_ = 1;
  const int ano = anoElegido();
  diasDelMes_ = DiasDelMes(numeroMes_, ano);
  int dia = diaDeLaCelda();
  // The day is forced into the month so that the QDate below is valid: no day becomes 1, and 31 in
  // a month of 30 becomes 30.
  if (dia <= 0) dia = 1;
  if (dia > diasDelMes_) dia = diasDelMes_;
  dia_ = dia;
  fechaSeleccionada_ = QDate(ano, numeroMes_, dia_);
  const int centro = codigoCentro(), profesional = codigoProfesional();
  plat::Filas horas;
  if (!ConReintento(
          [&] { horas = AgendaMedicaBD::HorasDelDia(centro, profesional, fechaSeleccionada_); },
          Transaccion::Ninguna))
    return;
  // Insertion needs an existing hour, as the frame takes its date from a row, and automatic
  // saving, as BOok_Click inserts only then.
  BOinsercion->setEnabled(!horas.vacia() && CHgrabar->isChecked());

  // The guard lives until the method returns, so it covers the whole rebuild.
  const plat::FlexGrid::SinPintar sinPintar(FGhoras);
  FGhoras->clearContents();
  FGhoras->setRows(1);
  FGhoras->setCols(7);
  FGhoras->setRows(horas.size() + 1);
  FGhoras->setTexto(0, R, QStringLiteral("R"));
  FGhoras->setTitulos({QStringLiteral("FECHA"), QStringLiteral("HORA"), QStringLiteral("MIN"),
                       QStringLiteral("H-ORIG"), QStringLiteral("TIPO"), QStringLiteral("ID")});
  // Hidden from the user: R carries "S" for a reserved hour and is read by the edit and delete
  // checks.
  FGhoras->setColWidth(R, 0);
  FGhoras->setColWidth(FECHA, 1100);
  FGhoras->setColWidth(HORA, 700);
  FGhoras->setColWidth(MIN, 600);
  FGhoras->setColWidth(HORIG, 800);
  FGhoras->setColWidth(ID, 800);
  const QColor lista = ColorDelPerfil(QStringLiteral("combobox"));
  QPalette p = FGhoras->palette();
  p.setColor(QPalette::Base, lista);
  FGhoras->setPalette(p);
  for (int i = 0; i < horas.size(); ++i) {
    const int f = i + 1;
    // A null patient means a free hour; an empty but non-null name still counts as reserved.
    const bool reservada = !horas.valor(i, QStringLiteral("nombre_paciente")).isNull();
    FGhoras->setTexto(
        f, FECHA, horas.valor(i, QStringLiteral("fecha_agenda")).toDate().toString(kFormatoFecha));
    FGhoras->setTexto(f, R, reservada ? QStringLiteral("S") : QString());
    const QString hora = textoHora(horas.valor(i, QStringLiteral("hora_medica")));
    FGhoras->setTexto(f, HORA, hora);
    // Starts out equal to HORA. An edit changes only HORA, so a difference marks a row to save and
    // this cell still names the stored start.
    FGhoras->setTexto(f, HORIG, hora);
    FGhoras->setTexto(f, MIN, horas.texto(i, QStringLiteral("minutos_de_duracion")));
    FGhoras->setTexto(f, TIPO, QStringLiteral("NORMAL"));
    FGhoras->setTexto(f, ID, horas.texto(i, QStringLiteral("ID")));
    for (int c = FECHA; c <= ID; ++c)
      FGhoras->item(f, c)->setBackground(reservada ? lista : QColor(Qt::white));
    // Each row becomes current in turn, so the last hour ends up as the current row.
    FGhoras->setRow(f);
  }
  // Raised only once the grid is filled, since saving and deleting rely on it.
  diaCargado_ = true;
}

// The hours shown belong to the former centre, so they are blanked and not reloaded: a day has to
// be chosen again.
void FRagendaMedica::CBcentros_Click() { VaciaHoras(); }

void FRagendaMedica::CBprestadores_Click() { VaciaHoras(); }

// While the lists are being filled mesCargado_ is false, and the grid is left for Form_Load to
// draw.
void FRagendaMedica::CBmeses_Click() {
  if (mesCargado_) ArmaCalendarioMes();
  VaciaHoras();
}

// A new year is a new layout of the month: without it the grid's weekdays would belong to
// the previous year while the hours were read for this one.
void FRagendaMedica::CBanos_Click() {
  if (mesCargado_) ArmaCalendarioMes();
  VaciaHoras();
}

void FRagendaMedica::BOcrearAgenda_Click() {
  AbreFormulario<FRcrearAgenda>(QStringLiteral("FRcrearAgenda"));
}

void FRagendaMedica::BOcancelar_Click() { Unload(); }

void FRagendaMedica::BOsalir_Click() { Unload(); }

// ---------------------------------------------------------------------------------------
// Editing and saving

bool FRagendaMedica::puedeGrabar() const {
  // The same three levels that Pasos lets in; the two conditions must change together.
  return nivel_ == kMedico || nivel_ == kSecretaria || nivel_ == kSuperusuario;
}

void FRagendaMedica::LimpiaHora() {
  LBdia->clear();
  LBfecha->clear();
  TXhora->setTime(QTime(0, 0));
  TXduracion->clear();
}

// Opens the frame for a new hour on the day shown. The duration starts at 0, which BOok_Click
// refuses under automatic saving, so a real length has to be typed.
void FRagendaMedica::BOinsercion_Click() {
  modoInsercion_ = true;
  FrameHoras->setTitle(QStringLiteral("INSERCIÓN DE HORA MÉDICA: "));
  FrameHoras->show();
  BOinsercion->setEnabled(false);
  LBdia->setText(FGdias->texto(0, FGdias->currentColumn()));
  // The rows come from one day's query, so whichever is current gives the date. Without a loaded
  // day the text is empty, and GrabaHoras writes nothing.
  LBfecha->setText(diaCargado_ ? FGhoras->texto(FGhoras->Row(), FECHA) : QString());
  TXhora->setTime(QTime(0, 0));
  TXduracion->setText(QStringLiteral("0"));
  TXduracion->setReadOnly(false);
}

void FRagendaMedica::FGhoras_DblClick(int fila) {
  // The title row and the blank rows left by a change of centre, professional or month hold
  // no hour.
  if (fila < 1 || fila >= FGhoras->Rows() || FGhoras->texto(fila, ID).isEmpty()) return;
  if (FGhoras->texto(fila, R) == QLatin1String("S")) {
    Dialogos::mensaje(noModificable(FGhoras->texto(fila, HORA)));
    return;
  }
  BOinsercion->setEnabled(false);
  modoInsercion_ = false;
  FrameHoras->setTitle(QStringLiteral("MODIFICACIÓN DE HORA MÉDICA: "));
  FrameHoras->show();
  // Remembered because the grid's current row may move while the frame is open; BOok_Click writes
  // to this one.
  filaFrame_ = fila;
  LBdia->setText(FGdias->texto(0, FGdias->currentColumn()));
  LBfecha->setText(FGhoras->texto(fila, FECHA));
  TXhora->setTime(QTime::fromString(FGhoras->texto(fila, HORA), kFormatoHora));
  TXduracion->setText(FGhoras->texto(fila, MIN));
  // The length is read-only here because ActualizaHora sends only the id, the new start and the
  // login.
  TXduracion->setReadOnly(true);
}

// Confirms the frame. With automatic saving GrabaHoras runs at once; without it a modification
// stays in its grid row until BOgrabar_Click. The fields and modoInsercion_ are cleared last
// because GrabaHoras reads them.
void FRagendaMedica::BOok_Click() {
  const bool automatico = CHgrabar->isChecked();
  if (modoInsercion_ && automatico && ValorEntero(TXduracion->text()) <= 0) {
    // The frame stays open with what was typed, to be corrected.
    Dialogos::mensaje(kDuracionInvalida);
    return;
  }
  BOinsercion->setEnabled(automatico);
  FrameHoras->hide();
  if (modoInsercion_) {
    if (automatico && GrabaHoras() == Grabacion::Enviada) {
      // The rows are cut first, so a failed reload leaves just the titles and not the hours as
      // they were before the insertion.
      SoloTitulosHoras();
      LlenaHorasDelDia();
      Dialogos::mensaje(QStringLiteral("Inserción correcta de la hora."));
    }
  } else if (filaFrame_ >= 1 && filaFrame_ < FGhoras->Rows()) {
    // HORIG is left alone: moving 09:00 to 09:15 gives HORA 09:15 and HORIG 09:00, and that
    // difference makes GrabaHoras send the row.
    FGhoras->setTexto(filaFrame_, HORA, TXhora->time().toString(kFormatoHora));
    FGhoras->setTexto(filaFrame_, MIN, TXduracion->text());
    if (automatico) {
      const Grabacion g = GrabaHoras();
      // Nada leaves the typed start in the grid, so it can be sent again.
      if (g != Grabacion::Nada) {
        // Also after a refusal: the grid shows again what is stored.
        SoloTitulosHoras();
        LlenaHorasDelDia();
        if (g == Grabacion::Enviada)
          Dialogos::mensaje(QStringLiteral("Modificación correcta de la hora."));
      }
    }
  }
  LimpiaHora();
  modoInsercion_ = false;
  filaFrame_ = 0;
}

// Leaves edit mode without touching the grid. modoInsercion_ must drop, or a later BOgrabar_Click
// would try to insert instead of saving the changed rows.
void FRagendaMedica::BOcancelarHora_Click() {
  BOinsercion->setEnabled(CHgrabar->isChecked());
  FrameHoras->hide();
  LimpiaHora();
  modoInsercion_ = false;
  filaFrame_ = 0;
}

// Saves either the new hour in the frame or the changed grid rows, depending on modoInsercion_.
// Nada means that a check stopped it or the write did not go through, Rechazada that at least one
// hour was refused, and Enviada that none was.
FRagendaMedica::Grabacion FRagendaMedica::GrabaHoras() {
  if (FGhoras->Rows() <= 1) {
    Dialogos::mensaje(kSinJornada);
    return Grabacion::Nada;
  }
  const int centro = codigoCentro(), profesional = codigoProfesional();
  // No day picked, or the grid blank after a change of centre, professional or month: there
  // is no day to write to.
  if (diaDeLaCelda() <= 0 || !diaCargado_) return Grabacion::Nada;
  const QString login = sesion().ingreso.gLogin;

  if (modoInsercion_) {
    // The date comes from the frame's label, not from the day cell; an empty label parses as an
    // invalid date.
    const QDate fecha = QDate::fromString(LBfecha->text(), kFormatoFecha);
    if (!fecha.isValid()) return Grabacion::Nada;
    const QTime hora = TXhora->time();
    const int minutos = ValorEntero(TXduracion->text());
    // BOgrabar_Click can get here with the frame still open, without the check of BOok_Click, so
    // the length is tested again.
    if (minutos <= 0) {
      Dialogos::mensaje(kDuracionInvalida);
      return Grabacion::Rechazada;
    }
    const QString dia = FGdias->texto(0, FGdias->currentColumn());
    int id = 0;
    if (!ConReintento(
            [&] {
              id = AgendaMedicaBD::InsertaHora(centro, profesional, fecha, hora, minutos, dia,
                                               login);
            },
            Transaccion::Una))
      return Grabacion::Nada;
    // -1 and 0 are refusals and must be sorted out first; any other answer is taken as the new
    // hour's id.
    if (id == AgendaMedicaBD::kSinDuracion) {
      Dialogos::mensaje(kDuracionInvalida);
      return Grabacion::Rechazada;
    }
    if (id == 0) {
      Dialogos::mensaje(kHoraExiste);
      return Grabacion::Rechazada;
    }
    Dialogos::mensaje(QStringLiteral("Inserción correcta de la hora !"));
    return Grabacion::Enviada;
  }

  // fila leads from the server's answer back to the grid row, and id to the stored hour.
  struct Cambio {
    int fila;
    int id;
    QTime hora;
    AgendaMedicaBD::Resultado resultado = AgendaMedicaBD::NoExiste;
  };
  QList<Cambio> cambios;
  for (int f = 1; f < FGhoras->Rows(); ++f) {
    // Only a start that differs from the stored one makes a row a change. Rows without an ID have
    // nothing to update.
    if (FGhoras->texto(f, HORA) == FGhoras->texto(f, HORIG) || FGhoras->texto(f, ID).isEmpty())
      continue;
    cambios.append({f, ValorEntero(FGhoras->texto(f, ID)),
                    QTime::fromString(FGhoras->texto(f, HORA), kFormatoHora)});
  }
  // All changes go in one call, and the messages wait until it has succeeded, so no outcome is
  // announced for writes that failed.
  if (!ConReintento(
          [&] {
            for (Cambio& c : cambios)
              c.resultado = AgendaMedicaBD::ActualizaHora(c.id, c.hora, login);
          },
          Transaccion::Una))
    return Grabacion::Nada;
  bool rechazos = false;
  for (const Cambio& c : cambios) {
    const QString original = FGhoras->texto(c.fila, HORIG);
    // Each row has its own outcome. For a move from 09:00 to 09:15, Hecho sets HORIG to 09:15,
    // while a refusal leaves it at 09:00, the start that the messages name.
    switch (c.resultado) {
      case AgendaMedicaBD::Hecho:
        // The stored time is the new one now: a later deletion of this row must find it.
        FGhoras->setTexto(c.fila, HORIG, FGhoras->texto(c.fila, HORA));
        break;
      case AgendaMedicaBD::Reservada:
        rechazos = true;
        Dialogos::mensaje(noModificable(original));
        break;
      case AgendaMedicaBD::HoraTomada:
        rechazos = true;
        Dialogos::mensaje(kHoraExiste);
        break;
      case AgendaMedicaBD::NoExiste:
        rechazos = true;
        Dialogos::mensaje(QStringLiteral("NO SE PUEDE MODIFICAR LA HORA ") + original +
                          QStringLiteral(" POR QUE YA NO EXISTE"));
        break;
    }
  }
  // One refusal is enough to answer Rechazada, even when other rows were stored. With no changed
  // rows the loops do nothing and the answer is Enviada.
  if (rechazos) return Grabacion::Rechazada;
  Dialogos::mensaje(QStringLiteral("Grabación exitosa !"));
  return Grabacion::Enviada;
}

// A click enables insertion while automatic saving is on; otherwise a hint appears, and only if
// the grid has no hour rows.
void FRagendaMedica::FGhoras_Click() {
  if (CHgrabar->isChecked()) {
    BOinsercion->setEnabled(true);
  } else if (FGhoras->Rows() <= 1) {
    Dialogos::mensaje(
        QStringLiteral("Para activar Botón de inserción debes activar grabación automática"));
  }
}

// Deletes the hours marked as full rows, several at once if the block spans them. Reserved hours
// are kept and reported.
void FRagendaMedica::FGhoras_KeyDown(int tecla) {
  if (tecla != Qt::Key_Delete) return;
  const QList<QTableWidgetSelectionRange> rangos = FGhoras->selectedRanges();
  // The whole row must be marked: its first shown column to the last one.
  if (rangos.size() != 1 || rangos.first().leftColumn() > FECHA ||
      rangos.first().rightColumn() < ID) {
    Dialogos::mensaje(
        QStringLiteral("PARA ELIMINAR DEBES MARCAR INTEGRAMENTE LA FILA CON LOS DATOS A ELIMINAR"));
  } else {
    const QTableWidgetSelectionRange rango = rangos.first();
    const int centro = codigoCentro(), profesional = codigoProfesional();
    const int dia = diaDeLaCelda();
    // Without a day the date is invalid, and the loop below then skips the rows.
    const QDate fecha = dia > 0 ? QDate(anoElegido(), numeroMes_, dia) : QDate();
    struct Borrado {
      QString hora;      // as shown
      QString horaOrig;  // as stored
      bool reservada;
      AgendaMedicaBD::Resultado resultado = AgendaMedicaBD::NoExiste;
    };
    QList<Borrado> filas;
    // Starting at 1 leaves out a marked title row. The texts are copied before the write, so the
    // messages can use them afterwards.
    for (int f = qMax(1, rango.topRow()); f <= rango.bottomRow() && f < FGhoras->Rows(); ++f)
      filas.append({FGhoras->texto(f, HORA), FGhoras->texto(f, HORIG),
                    FGhoras->texto(f, R) == QLatin1String("S")});
    const bool hecho = ConReintento(
        [&] {
          for (Borrado& b : filas) {
            // Skipped rows keep NoExiste, which gives no message; reserved ones are reported
            // through b.reservada.
            if (b.reservada || b.horaOrig.isEmpty() || !fecha.isValid() || !diaCargado_) continue;
            // The stored start is sent because the hour is found by it: a row edited to 09:15 but
            // not saved is still 09:00 on the server.
            b.resultado = AgendaMedicaBD::EliminaHora(centro, profesional, fecha,
                                                      QTime::fromString(b.horaOrig, kFormatoHora));
          }
        },
        Transaccion::Una);
    // The server may answer Reservada for a row shown as free, when a booking came after the day
    // was read; both cases get the same message.
    if (hecho)
      for (const Borrado& b : filas)
        if (b.reservada || b.resultado == AgendaMedicaBD::Reservada)
          Dialogos::mensaje(noBorrable(b.hora));
  }
  // Done after a refused selection too, so the grid shows what is stored.
  LlenaHorasDelDia();
}

void FRagendaMedica::BOgrabar_Click() {
  if (puedeGrabar()) GrabaHoras();
}

// pasaAlPrestador saves before it moves, so the step buttons follow the automatic saving box.
void FRagendaMedica::CHgrabar_Click() {
  if (!puedeGrabar()) return;
  const bool si = CHgrabar->isChecked();
  for (QPushButton* b : {BOprevioPrestador, BOproximoPrestador, BOprevioMes, BOproximoMes})
    b->setEnabled(si);
}

void FRagendaMedica::pasaAlPrestador(int paso) {
  // Saved before the index moves: a change of professional blanks the hours through
  // CBprestadores_Click, and GrabaHoras takes the code from the combo. Its answer does not stop
  // the move.
  GrabaHoras();
  const int i = CBprestadores->currentIndex() + paso;
  // At either end of the list the professional stays, but the day is still chosen and read again.
  if (i >= 0 && i < CBprestadores->count() && i != CBprestadores->currentIndex()) {
    CBprestadores->setCurrentIndex(i);
    SoloTitulosHoras();
  }
  // Today's day number in the month shown; the month's last day when it has no such day.
  const QString hoy = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).left(2);
  // Both days are looked for in one pass. On the 31st with April shown no cell holds 31, so the
  // cell of day 30 is taken.
  int fila = -1, col = -1, filaUltimo = -1, colUltimo = -1;
  for (int f = 1; f <= 6 && f < FGdias->Rows(); ++f)
    for (int c = 1; c <= 7 && c < FGdias->Cols(); ++c) {
      const QString t = FGdias->texto(f, c);
      if (t.isEmpty()) continue;
      // Compared as numbers, since "05" from the date must match the cell text "5".
      if (t.toInt() == hoy.toInt()) {
        fila = f;
        col = c;
      }
      if (t.toInt() == diasDelMes_) {
        filaUltimo = f;
        colUltimo = c;
      }
    }
  if (fila < 0) {
    fila = filaUltimo;
    col = colUltimo;
  }
  if (fila > 0) FGdias->setCurrentCell(fila, col);
  // setCurrentCell does not emit cellClicked, so the hours have to be loaded explicitly.
  LlenaHorasDelDia();
  FGdias->setFocus();
}

void FRagendaMedica::BOprevioPrestador_Click() { pasaAlPrestador(-1); }

void FRagendaMedica::BOproximoPrestador_Click() { pasaAlPrestador(+1); }

// The month buttons step the month shown, across the turn of the year within the year list.
void FRagendaMedica::BOprevioMes_Click() {
  // January 2025 goes to December 2024; at January of the first year in the list nothing happens.
  if (CBmeses->currentIndex() > 0) {
    CBmeses->setCurrentIndex(CBmeses->currentIndex() - 1);
  } else if (CBanos->currentIndex() > 0) {
    {
      // The year changes silently, so the month is drawn once, by the CBmeses change below, and
      // not first as January of the earlier year.
      const QSignalBlocker b(CBanos);
      CBanos->setCurrentIndex(CBanos->currentIndex() - 1);
    }
    CBmeses->setCurrentIndex(11);
  }
}

void FRagendaMedica::BOproximoMes_Click() {
  // December 2025 goes to January 2026; in the last year of the list December stays.
  if (CBmeses->currentIndex() < 11) {
    CBmeses->setCurrentIndex(CBmeses->currentIndex() + 1);
  } else if (CBanos->currentIndex() < CBanos->count() - 1) {
    {
      // Without the blocker, December of the next year would be drawn first and January after it.
      const QSignalBlocker b(CBanos);
      CBanos->setCurrentIndex(CBanos->currentIndex() + 1);
    }
    CBmeses->setCurrentIndex(0);
  }
}

}  // namespace tv
