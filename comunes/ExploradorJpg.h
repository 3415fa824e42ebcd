#pragma once
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include "comunes/Controles.h"

namespace tv {

// The drive, folder and file lists that both picture choosers chain together: the JPEG files
// ("*.jp*g") of the folder shown. A double click on a folder enters it.
class ExploradorJpg : public QWidget {
  Q_OBJECT
 public:
  explicit ExploradorJpg(QWidget* parent = nullptr);

  // The start folder: the user's images folder when it names an existing folder, otherwise
  // his home folder.
  static QString CarpetaInicial();

  void setCarpeta(const QString& carpeta);
  QString carpeta() const { return carpeta_; }
  // The full paths of the selected files, in list order.
  QStringList elegidos() const;
  // Selects a file of the list by name (as a click would).
  bool elige(const QString& nombre);

  CONTROL(QComboBox, Drive1);
  CONTROLES(QListWidget, Dir1, File1);

 signals:
  void carpetaCambiada();

 private:
  void Drive1_Change();
  void Dir1_Change();
  QString carpeta_;
  QLabel* ruta_;
};

}  // namespace tv
