#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Descargar Fichas respaldadas": the backups of the network that the user may reach (his own,
// and those of records he may back up: a secretary's or a superuser's, the network's; a
// doctor's, his own records') and that still have files; a backup's files are downloaded into
// the Downloads folder or removed from the store, and then it is marked deleted.
class FRdescargaFichasRespaldadas : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRdescargaFichasRespaldadas(QWidget* parent = nullptr);

  void Form_Load() override;
  void LlenaRespaldos();
  void BOdescargar_Click();
  void BOeliminar_Click();
  void BOsalir_Click();

  // Where downloads go: the user's Downloads folder.
  QString carpetaDescargas;

  CONTROLES(QGroupBox, FrameRDA, FrameUsuario, FrameTipo, FrameRespaldos);
  CONTROLES(QLabel, LBrda, LBusuID, LBnombreUsuario);
  CONTROLES(QCheckBox, CHmasivo, CHfichaApdf);
  // The backups' ids are the items' data (the code twin CBrespaldosC).
  CONTROL(plat::ComboCodigo, CBrespaldos);
  CONTROLES(QPushButton, BOdescargar, BOeliminar, BOsalir);
  CONTROLES(QLabel, LBletrero, LBaviso, LBaviso1);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The chosen backup's file pattern from its row; empty when it has no files left.
  QString patronDe(const QSqlRecord& fila) const;
};

}  // namespace tv
