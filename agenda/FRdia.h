#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// The day editor of the week: the two shifts of one weekday of the professional window's week
// grid. It works on the grid row it was given and touches no database.
class FRdia : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRdia(QWidget* parent = nullptr);

  // Takes the day in that row of the week grid into the editor.
  void editaDia(plat::FlexGrid* grilla, int fila);
  // Writes the day back into the grid row, with both end times, and closes.
  void BOok_Click();
  // Closes; the grid row keeps its values.
  void BOcancelarDia_Click();

  // End of a shift: the start plus the minutes of every whole attention, on a 24-hour clock.
  static QTime HoraTermino(const QTime& desde, const QString& cantidad, const QString& duracion);

  CONTROLES(QLabel, LBdia, LBamHasta, LBpmHasta);
  CONTROLES(QGroupBox, Frame3, Frame4);
  CONTROLES(QTimeEdit, TXamdesde, TXpmDesde);
  CONTROLES(QLineEdit, TXamCantidad, TXamDuracion, TXpmCantidad, TXpmDuracion);
  CONTROLES(QPushButton, BOok, BOcancelarDia, BOprevioDia, BOproximoDia);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void termina();
  QPointer<plat::FlexGrid> grilla_;
  int fila_ = 0;
};

}  // namespace tv
