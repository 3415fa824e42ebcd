#pragma once
#include <QComboBox>
#include <QImage>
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
  // The same, without the files that are gone since the folder was listed: the user is told of
  // each of those by its name.
  QStringList elegidosQueExisten() const;
  // The picture of a file, or none when it cannot be read as one.
  static QImage LeeImagen(const QString& ruta);
  // Shows the selected files one after another in vista, fitted to it (the last readable one
  // stays), telling of each file that is gone; returns how many were selected.
  int MuestraElegidos(QLabel* vista) const;
  // Selects a file of the list by name (as a click would).
  bool elige(const QString& nombre);

  CONTROL(QComboBox, Drive1);
  CONTROLES(QListWidget, Dir1, File1);

 signals:
  void carpetaCambiada();

 private:
  static void YaNoExiste(const QString& ruta);
  void Drive1_Change();
  void Dir1_Change();
  QString carpeta_;
  QLabel* ruta_;
};

}  // namespace tv
