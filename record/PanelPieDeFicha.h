#pragma once
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include "comunes/Controles.h"

namespace tv {

// The foot of the record: a new consultation ("Crear", "Abortar"), the medical leave and the
// patient's scanned images and PDF files. It only lays its buttons out; the record window
// drives them.
class PanelPieDeFicha : public QWidget {
 public:
  explicit PanelPieDeFicha(QWidget* parent = nullptr);

  CONTROLES(QGroupBox, FrameNuevaAtencion, Frame7, FrameDigitalizacion);
  CONTROLES(QPushButton, BOnuevo, BOabortar, BOlicencia, BOimagenes, BOpdfS);
};

}  // namespace tv
