/*
 * Edits two shifts held in one row of a grid that belongs to another window. editaDia must come
 * first: it remembers the grid and row, copies the cells into the controls and disables the grid.
 * BOok_Click computes both end times and writes the shifts back, while BOcancelarDia_Click writes
 * nothing. Both finish in termina, which enables the grid again and closes the window.
 */
#include "agenda/FRdia.h"
#include "platform/windows/Nombrado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "comunes/Horas.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Twips.h"

namespace tv {
FRdia::FRdia(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Día de la Semana"));
  QFont negrita = LBdia->font();
  negrita.setBold(true);
  LBdia->setFont(negrita);

  // Builds one shift's frame and is called once for each shift, so the two stay alike. The length
  // limits allow up to 99 attentions of up to 999 minutes.
  auto turno = [&](QGroupBox* frame, const QString& titulo, QTimeEdit* desde, QLineEdit* cantidad,
                   QLineEdit* duracion, QLabel* hasta) {
    kit::marco(frame, titulo);
    desde->setDisplayFormat(kFormatoHora);
    plat::soloDigitos(cantidad)->setMaxLength(2);
    plat::soloDigitos(duracion)->setMaxLength(3);
    auto* g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("Desde:")), 0, 0);
    g->addWidget(desde, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cantidad de Consultas:")), 1, 0);
    g->addWidget(cantidad, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Duración Consultas:")), 2, 0);
    g->addWidget(duracion, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("(minutos)")), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Hasta:")), 3, 0);
    g->addWidget(hasta, 3, 1);
  };
  turno(Frame3, QStringLiteral("Primera Jornada del día:"), TXamdesde, TXamCantidad, TXamDuracion,
        LBamHasta);
  turno(Frame4, QStringLiteral("Segunda Jornada del día:"), TXpmDesde, TXpmCantidad, TXpmDuracion,
        LBpmHasta);

  kit::boton(BOok, QStringLiteral("&Ok"));
  kit::boton(BOcancelarDia, QStringLiteral("&Cancelar"));
  kit::boton(BOprevioDia, QStringLiteral("<"));
  kit::boton(BOproximoDia, QStringLiteral(">"));
  connect(BOok, &QPushButton::clicked, this, &FRdia::BOok_Click);
  connect(BOcancelarDia, &QPushButton::clicked, this, &FRdia::BOcancelarDia_Click);

  auto* cabeza = new QHBoxLayout;
  cabeza->addWidget(BOprevioDia);
  cabeza->addWidget(new QLabel(QStringLiteral("Día de la Semana:")));
  cabeza->addWidget(LBdia, 1);
  cabeza->addWidget(BOproximoDia);
  auto* turnos = new QHBoxLayout;
  turnos->addWidget(Frame3);
  turnos->addWidget(Frame4);
  auto* botones = kit::filaDeBotones({BOok, BOcancelarDia});
  auto* v = new QVBoxLayout(this);
  v->addLayout(cabeza);
  v->addLayout(turnos);
  v->addLayout(botones);

  // These six fields send their key presses through eventFilter, which moves the focus on Enter.
  for (QWidget* w : {static_cast<QWidget*>(TXamCantidad), static_cast<QWidget*>(TXamDuracion),
                     static_cast<QWidget*>(TXamdesde), static_cast<QWidget*>(TXpmCantidad),
                     static_cast<QWidget*>(TXpmDuracion), static_cast<QWidget*>(TXpmDesde)})
    w->installEventFilter(this);
}

// Starting at 08:30, 10 attentions of 20 minutes are 200 minutes, so the shift ends at 11:50;
// starting at 22:00 it ends at 01:20. A count below 1 returns the start unchanged, and an invalid
// start counts as 00:00. The product is made in 64 bits and reduced to less than a day before it
// is narrowed to int.
QTime FRdia::HoraTermino(const QTime& desde, const QString& cantidad, const QString& duracion) {
  const int n = ValorEntero(cantidad);
  const int m = ValorEntero(duracion);
  const QTime inicio = desde.isValid() ? desde : QTime(0, 0);
  if (n < 1) return inicio;
  // addSecs runs on past midnight and keeps only the time of day.
  return inicio.addSecs(static_cast<int>((static_cast<qint64>(n) * m * 60) % 86400));
}

// Column 1 holds the day's name. Columns 2 to 5 hold the first shift as count, duration, start and
// end, and columns 6 to 9 hold the second in the same order. BOok_Click writes by this layout, so
// the two must change together.
void FRdia::editaDia(plat::FlexGrid* grilla, int fila) {
  grilla_ = grilla;
  fila_ = fila;
  // Row 0 is not accepted as a day. On a null grid or a row out of range the controls keep their
  // contents and the grid is not disabled.
  if (!grilla || fila < 1 || fila >= grilla->Rows()) return;
  LBdia->setText(grilla->texto(fila, 1));
  auto hora = [&](int col) {
    // A text shorter than five characters after formatting, such as an empty one, is taken as
    // midnight.
    const QString t = FormatoHora(grilla->texto(fila, col));
    return t.size() < 5 ? QTime(0, 0) : QTime::fromString(t, kFormatoHora);
  };
  TXamCantidad->setText(TextoNumero(ValorEntero(grilla->texto(fila, 2))));
  TXamDuracion->setText(TextoNumero(ValorEntero(grilla->texto(fila, 3))));
  TXamdesde->setTime(hora(4));
  LBamHasta->setText(FormatoHora(grilla->texto(fila, 5)));
  TXpmCantidad->setText(TextoNumero(ValorEntero(grilla->texto(fila, 6))));
  TXpmDuracion->setText(TextoNumero(ValorEntero(grilla->texto(fila, 7))));
  TXpmDesde->setTime(hora(8));
  LBpmHasta->setText(FormatoHora(grilla->texto(fila, 9)));
  // While disabled, the grid takes no user input, so the row being edited cannot be changed there
  // until termina enables it.
  grilla->setEnabled(false);
}

void FRdia::BOok_Click() {
  // The end times are computed again from the current fields, so the values loaded into the two
  // end labels are never written back.
  const QTime amHasta = HoraTermino(TXamdesde->time(), TXamCantidad->text(), TXamDuracion->text());
  const QTime pmHasta = HoraTermino(TXpmDesde->time(), TXpmCantidad->text(), TXpmDuracion->text());
  LBamHasta->setText(amHasta.toString(kFormatoHora));
  LBpmHasta->setText(pmHasta.toString(kFormatoHora));
  // grilla_ is a QPointer and turns null if the grid is destroyed meanwhile. The row is checked
  // again because the grid may have fewer rows by now.
  if (grilla_ && fila_ >= 1 && fila_ < grilla_->Rows()) {
    const QStringList celdas = {TextoNumero(ValorEntero(TXamCantidad->text())),
                                TextoNumero(ValorEntero(TXamDuracion->text())),
                                TXamdesde->time().toString(kFormatoHora),
                                amHasta.toString(kFormatoHora),
                                TextoNumero(ValorEntero(TXpmCantidad->text())),
                                TextoNumero(ValorEntero(TXpmDuracion->text())),
                                TXpmDesde->time().toString(kFormatoHora),
                                pmHasta.toString(kFormatoHora)};
    // The list follows the column order from column 2: entry 0, the first count, goes to column 2
    // and entry 7, the second end, to column 9.
    for (int i = 0; i < celdas.size(); ++i) grilla_->setTexto(fila_, i + 2, celdas[i]);
    // The four time columns are never left blank; an empty one becomes 00:00.
    for (int col : {4, 5, 8, 9})
      if (grilla_->texto(fila_, col).isEmpty())
        grilla_->setTexto(fila_, col, QStringLiteral("00:00"));
  }
  termina();
}

void FRdia::BOcancelarDia_Click() { termina(); }

void FRdia::termina() {
  if (grilla_) grilla_->setEnabled(true);
  Unload();
}

// Enter moves through the first shift's count, duration and start, then the second's. Returning
// true consumes the key, so neither the field nor the newly focused button acts on it. Other keys
// and events go on to the base class.
bool FRdia::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // A fixed order through the two shifts, ending on "Ok" without pressing it.
      QWidget* siguiente = nullptr;
      if (o == TXamCantidad)
        siguiente = TXamDuracion;
      else if (o == TXamDuracion)
        siguiente = TXamdesde;
      else if (o == TXamdesde)
        siguiente = TXpmCantidad;
      else if (o == TXpmCantidad)
        siguiente = TXpmDuracion;
      else if (o == TXpmDuracion)
        siguiente = TXpmDesde;
      else if (o == TXpmDesde)
        siguiente = BOok;
      if (siguiente) {
        siguiente->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
  }
  return plat::Ventana::eventFilter(o, e);
}

}  // namespace tv
