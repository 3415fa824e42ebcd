#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"
#include "store/VentanaDeAlmacen.h"

namespace tv {

// "Digitalización de Imágenes": the images of the patient open in the clinical record, each a
// row plus a JPEG file on the file store, filed in the user's albums; shown in a scrollable
// viewport, zoomed, noted, edited in the image editor and deleted; added from picture files
// and from the scanner.
class FRdigitalizacionImagenes : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRdigitalizacionImagenes(QWidget* parent = nullptr);

  void Form_Load() override;

  // Public procedures, in the order other windows know them.
  void SeccionImagenes();
  // Stores one picture file as a new image of the album chosen, with the note in TXnota.
  // Answers whether it was stored (the row exists only once the file is on the store).
  bool GrabaNuevaImagen(const QString& ruta);
  void Reescala();

  // Event handlers.
  void BOrefreshImagenes_Click();
  void BOver_Click();
  void FGimagenes_Click();
  void BOsalir_Click();
  void BOgrupos_Click();
  void BOagregarImagen_Click();
  void BOescaner_Click();
  void BOmas_Click();
  void BOmenos_Click();
  void Image2_MouseUp(Qt::MouseButton boton);
  void BOacordeon_Click();
  void BOgrabaNota_Click();
  void BOimprimir_Click();
  void BOborraImagen_Click();
  // The edit check: a local copy saved since it was loaded goes to the store again.
  void SubeImagenModificada();

  // The shown image's local copy (empty before any).
  const QString& archivoTemporal() const { return archivoTemporal_; }
  // The picture the viewport holds (what the last load or store left there).
  QImage imagenMostrada() const;
  // The rows shown, read by position.
  static constexpr int kColFecha = 1, kColGrupo = 2, kColLargo = 3, kColNombre = 4, kColId = 5,
                       kColImagen = 6, kColNota = 7;

  CONTROLES(QGroupBox, Frame3, Frame5, FrameRDA, Frame1, FrameCategoria, FrameDetalle, FrameNota,
            Frame2, FrameImagenActual);
  CONTROLES(QLineEdit, TXnombre, TXnota);
  CONTROLES(QLabel, Label13, LBidSistema, LBnombreUsuario, LBlogin, LBrda, LBnombreImagen, LBcarga,
            LBcambio);
  CONTROL(QDateEdit, TXfecIng);
  CONTROL(QComboBox, CBtipoImagen);
  CONTROLES(QPushButton, BOver, BOgrabaNota);
  CONTROL(plat::FlexGrid, FGimagenes);
  // The viewport; Image2 inside it carries the displayed picture, its scroll bars are HScroll1
  // and VScroll1.
  CONTROL(QScrollArea, ImagenActual);
  CONTROL(QLabel, Image2);
  QScrollBar* const HScroll1;
  QScrollBar* const VScroll1;
  CONTROLES(QGroupBox, Frame4, FrameMandosPrincipales);
  CONTROLES(QPushButton, BOmenos, BOmas, BOacordeon, BOborraImagen, BOimprimir, BOescaner, BOgrupos,
            BOrefreshImagenes, BOagregarImagen, BOsalir);

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The record's patient the window files for, as LBidSistema shows it (0: none).
  qint64 ficha_ = 0;
  CabeceraDeAlmacen cabecera() const;
  void LlenaGrillaImagenes();
  void MuestraImagenActiva();
  void TraeImagenSeleccionada();
  void CargaImagen();
  void AjustaVistaImagen();
  void MarcaFilaActiva();
  // The picture of the viewport itself (ImagenActual's own picture).
  void vaciaVista();
  void muestraMandos(bool visibles);
  // The scanner SANE should use: the only one found, or the one the user names.
  QString eligeEscaner();
  static QString rutaImagenes();
  // The time a file was last written (empty when it is not there).
  static QString horaDeArchivo(const QString& archivo);

  int filaSeleccionada_ = 0;
  int filaMarcada_ = 0;
  bool mostrando_ = false;
  bool expandida_ = false;
  QImage imagenActual_;
  QImage imagen2_;
  QString archivoTemporal_;
  QString rutaArchivo_;
};

}  // namespace tv
