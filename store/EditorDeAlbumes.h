#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"
#include "store/AlbumesBD.h"

namespace tv {

// The one design of the two album editors: the login's albums in a grid, names edited in
// place, new rows added, rows marked for deletion with the Delete key; "Aceptar" applies them
// all in one transaction (an album that still holds files is neither deleted nor renamed), then
// the store window reloads its albums.
class EditorDeAlbumes : public plat::Ventana {
  Q_OBJECT
 public:
  void Form_Load() override;

  void BOnuevo_Click();
  void BOok_Click();
  void BOsalir_Click();
  // Lays the in-place editor over the current cell of the visible grid.
  void EditaCeldaGrupo();
  // Enter in the editor: the cell takes its text and the editor walks down the names.
  void TXedicion_Enter();
  // The Delete key in the grid: marks or unmarks the current row.
  void FGgrupos_Suprimir();

  CONTROL(QGroupBox, Frame2);
  CONTROLES(QLabel, LBlogin, LBnombreUsuario);
  CONTROL(QLineEdit, TXedicion);
  CONTROLES(QPushButton, BOnuevo, BOok, BOsalir);

 protected:
  EditorDeAlbumes(AlbumesBD::Tipo tipo, QWidget* parent);
  // Builds the window around the two grids of the derived window.
  void arma(plat::FlexGrid* visible, plat::FlexGrid* oculta, const QString& tituloNombre);
  bool eventFilter(QObject* o, QEvent* e) override;
  // The store window reloads its albums.
  virtual void recargaAlmacen() = 0;

 private:
  void ArmaGrillas();
  void LlenaGrillas();
  QString mensajeRefusa(bool renombrar, const QString& nombre, qint64 cantidad) const;
  QString mensajeChoque(const QString& nombre) const;

  AlbumesBD::Tipo tipo_;
  plat::FlexGrid* visible_ = nullptr;
  plat::FlexGrid* oculta_ = nullptr;
  QString tituloNombre_;
};

// "ALBUMES DE IMÁGENES".
class FRgruposImagenes : public EditorDeAlbumes {
  Q_OBJECT
 public:
  explicit FRgruposImagenes(QWidget* parent = nullptr);
  CONTROLES(plat::FlexGrid, FGgruposImagenes, FGgruposImagenesI);

 protected:
  void recargaAlmacen() override;
};

// "Album de archivos PDF".
class FRgruposPDFs : public EditorDeAlbumes {
  Q_OBJECT
 public:
  explicit FRgruposPDFs(QWidget* parent = nullptr);
  CONTROLES(plat::FlexGrid, FGgruposPDFs, FGgruposPDFsI);

 protected:
  void recargaAlmacen() override;
};

}  // namespace tv
