// The professional's indicators: a small table of his agenda for one day, filled at login, at
// every tick of the main timer and when the user picks another day. Only a doctor sees it.
#include <QHeaderView>
#include <QVBoxLayout>

#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuPanelesBD.h"

namespace tv {
namespace {

struct Indicador {
  const char* nombre;
  const char* columna;
};

const Indicador kIndicadores[] = {
    {"Jornada mas larga por horario", "dia_de_hora_maxima"},
    {"Última hora larga por horario", "hora_maxima"},
    {"Próxima reserva fuera de horario", "proxima_fecha_fuera_horario"},
    {"Hora de reserva fuera de horario", "proxima_hora_fuera_horario"},
    {"Obs. de reserva fuera de horario", "aclaracion_reserva"},
    {"Próxima fecha fuera de horario", "proxima_fecha_fuera_horariohm"},
    {"Hora fuera de horario", "proxima_hora_fuera_horariohm"},
    {"Sobrecupos del día total", "sobrecupos_del_dia"},
    {"Sobrecupos del día reservados", "sobrecupos_del_dia_reservados"},
    {"Horas insertadas  para el día", "horas_insertadas_para_hoy"},
    {"Horas modificadas para el día", "Horas_modificadas_para_hoy"},
};

}  // namespace

void FRmenu::construyeIndicadores() {
  FrameIndicadores->setTitle(QStringLiteral("Tus Indicadores del día:"));
  auto* caja = static_cast<QVBoxLayout*>(FrameIndicadores->layout());
  caja->addWidget(TXfechaIndicadores);
  caja->addWidget(FGHindicadores);
  // A short table read whole: every row in view, none behind a scroll bar.
  FGHindicadores->setProperty("todasLasFilas", true);
  FGHindicadores->setFilasVisibles(12);
  FGHindicadores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // As wide as its columns: a scroll bar along the bottom would cover the last row.
  FGHindicadores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGHindicadores->verticalHeader()->setDefaultSectionSize(FGHindicadores->fontMetrics().height() +
                                                          6);
  connect(TXfechaIndicadores, &QDateEdit::dateChanged, this,
          [this] { TXfechaIndicadores_Change(); });
}

// The grid as tall as its rows: the frame never hides one behind a scroll bar.
void FRmenu::AltoDeIndicadores() {
  int alto = 2 * FGHindicadores->frameWidth();
  for (int fila = 0; fila < FGHindicadores->Rows(); ++fila) alto += FGHindicadores->rowHeight(fila);
  if (FGHindicadores->horizontalHeader()->isVisible())
    alto += FGHindicadores->horizontalHeader()->height();
  FGHindicadores->setFixedHeight(alto);
  int ancho = 2 * FGHindicadores->frameWidth();
  for (int col = 0; col < FGHindicadores->Cols(); ++col)
    if (!FGHindicadores->isColumnHidden(col) && FGHindicadores->ColWidth(col) > 0)
      ancho += qMax(FGHindicadores->columnWidth(col),
                    static_cast<QAbstractItemView*>(FGHindicadores)->sizeHintForColumn(col));
  FGHindicadores->setMinimumWidth(ancho);
}

void FRmenu::TXfechaIndicadores_Change() { LlenaIndicadores(); }

// The login and the timer ask for the indicators here.
void FRmenu::MuestraIndicadores() { LlenaIndicadores(); }

void FRmenu::LlenaIndicadores() {
  if (sesion().ingreso.gNivelUsuario != nivel::kMedico) {
    FrameIndicadores->hide();
    return;
  }
  ConReintento(
      [this] {
        const plat::Filas f = paneles::Indicadores(ValorEntero(LBcodigoProfesional->text()),
                                                   TXfechaIndicadores->date());
        FGHindicadores->setRowCount(0);  // the old filling goes, titles and all
        FGHindicadores->setRows(13);
        FGHindicadores->setCols(3);
        FGHindicadores->setColWidth(0, 0);
        FGHindicadores->setColWidth(1, 2500);
        FGHindicadores->setColWidth(2, 1500);
        FGHindicadores->setTexto(0, 1, QStringLiteral("Nombre del indicador"));
        FGHindicadores->setTexto(0, 2, QStringLiteral("Valor"));
        for (int fila = 1; fila < 13; ++fila)
          for (int col = 1; col < 3; ++col) FGHindicadores->setTexto(fila, col, QString());
        if (!f.vacia()) {
          int fila = 1;
          for (const Indicador& i : kIndicadores) {
            FGHindicadores->setTexto(fila, 1, QString::fromUtf8(i.nombre));
            // A value the server leaves null shows as an empty cell.
            FGHindicadores->setTexto(fila, 2, f.texto(QString::fromLatin1(i.columna)));
            ++fila;
          }
        }
        for (int fila = 1; fila < 13; ++fila)
          if (QTableWidgetItem* c = FGHindicadores->item(fila, 2))
            c->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AltoDeIndicadores();
      },
      Transaccion::Ninguna);
}

}  // namespace tv
