#pragma once
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <QPdfView>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

class QPdfDocument;

namespace tv {

// The program's own PDF viewer: shows one PDF file, page by page or scrolling, with zoom, and
// closes with "Cerrar". It only reads the file.
class FRvisorPdf : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRvisorPdf(QWidget* parent = nullptr);
  void Form_Load() override;

  // Loads the file and captions the window; false with the reason when the file is not a PDF
  // that can be read.
  bool Abre(const QString& ruta, const QString& titulo, QString* motivo = nullptr);
  const QString& archivo() const { return archivo_; }
  QPdfDocument* documento() const { return documento_; }

  void BOanterior_Click();
  void BOsiguiente_Click();
  void BOacercar_Click();
  void BOalejar_Click();
  void BOajustar_Click();
  void BOcerrar_Click();

  CONTROL(QPdfView, VisorPdf);
  CONTROLES(QPushButton, BOanterior, BOsiguiente, BOalejar, BOacercar, BOajustar, BOcerrar);
  CONTROLES(QLabel, LBpagina, LBarchivo);

 private:
  void irAPagina(int pagina);
  void muestraPagina(int pagina);

  QPdfDocument* documento_;
  QString archivo_;
};

}  // namespace tv
