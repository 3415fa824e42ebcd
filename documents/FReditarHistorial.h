#pragma once
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace plat {
class FlexGrid;
}

namespace tv {

// "Vista de Historial SET del profesional": one issued document of the record's history list,
// stepped through and reprinted. It keeps no list of its own: it shows and moves the current
// row of the record window's FGhistorialSET.
class FReditarHistorial : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FReditarHistorial(QWidget* parent = nullptr);
  void Form_Load() override;

  void BOanterior_Click();
  void BOsiguiente_Click();
  void BOimprimeCopia_Click();
  void BOaceptar_Click();

  // The text the sheet prints for a document: the text it was issued with; for an item stored
  // without one, its name line unless the name is a record marker ("Ficha Tervalon:"), its
  // clarification and a blank line unless that is an id marker ("ID Tervalon"), then its glosa.
  static QString TextoReimpresion(const QVariant& emitido, const QString& nombre,
                                  const QString& aclaracion, const QString& glosa);

  CONTROL(QGroupBox, FrameHistorial);  // "Información detallada del Historial del SET:"
  CONTROLES(QLabel, LBficha, LBfechaConsulta, LBprofesional, LBtipo, LBnombre, LBaclaracion,
            LBglosa);
  CONTROLES(QPushButton, BOanterior, BOsiguiente, BOimprimeCopia, BOaceptar);

 private:
  void MuestraFilaHistorial();
  // The record window's history list; nullptr while the record is closed.
  static plat::FlexGrid* grilla();
  // The date stored with the document shown (null when none is shown).
  QDate fechaMostrada_;
  // The text the document shown was issued with (null when it has none).
  QVariant textoEmitido_;
};

}  // namespace tv
