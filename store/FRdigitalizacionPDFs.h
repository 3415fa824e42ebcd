#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfView>
#include <QPushButton>

#include <functional>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"
#include "store/VentanaDeAlmacen.h"

class QPdfDocument;

namespace tv {

// "Digitalización de archivos PDF": the PDF documents of the patient open in the clinical
// record, each a row plus a file on the file store, filed in the user's PDF albums; shown,
// printed, deleted and added from the workstation's files.
class FRdigitalizacionPDFs : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRdigitalizacionPDFs(QWidget* parent = nullptr);

  void Form_Load() override;

  void SeccionPDFs();

  void BOver_Click();
  void BOrefreshPDFs_Click();
  void FGPDFs_Click();
  void BOimprimirPDF_Click();
  void BOeliminarPDF_Click();
  void BOgruposPDF_Click();
  void BOsalir_Click();
  void BOagregarPDF_Click();

  // The document the viewer holds (empty when none).
  const QString& archivoMostrado() const { return archivoMostrado_; }
  QPdfDocument* documento() const { return documento_; }
  // The id of the row the last store wrote (0 when none).
  qint64 ultimoGrabado() const { return ultimoGrabado_; }

  static constexpr int kColFecha = 1, kColGrupo = 2, kColLargo = 3, kColNombre = 4, kColId = 5,
                       kColPdf = 6;

  CONTROLES(QGroupBox, Frame5, Frame3, FrameRDA, Frame1, FrameCategoria, FrameDetalle, FramePDF,
            FrameMandosPrincipales);
  CONTROLES(QLabel, LBnombreUsuario, LBlogin, Label13, LBidSistema, LBrda);
  CONTROL(QLineEdit, TXnombre);
  CONTROL(QDateEdit, TXfecIng);
  CONTROL(QComboBox, CBtipoPDF);
  CONTROLES(QPushButton, BOver, BOagregarPDF, BOrefreshPDFs, BOeliminarPDF, BOimprimirPDF,
            BOgruposPDF, BOsalir);
  CONTROL(plat::FlexGrid, FGPDFs);
  CONTROL(QPdfView, AcroPDF1);
  // The file dialog: given the start folder, the chosen file ("" when cancelled). Tests
  // replace it.
  std::function<QString(const QString& carpeta)> CommonDialog1;

 private:
  // The record's patient the window files for, as LBidSistema shows it (0: none).
  qint64 ficha_ = 0;
  CabeceraDeAlmacen cabecera() const;
  void LlenaGrillaPDFs();
  void MuestraPDFActivo();
  void TraePDFSeleccionado();
  void CargaPDF(const QString& archivo);
  void MarcaFilaActivaPDF();
  void AgregaPDF();
  bool GrabaNuevoPDF(const QString& elegido);
  void vaciaVisor();

  QPdfDocument* documento_;
  int filaActiva_ = 0;
  QString archivoMostrado_;
  qint64 ultimoGrabado_ = 0;
};

}  // namespace tv
