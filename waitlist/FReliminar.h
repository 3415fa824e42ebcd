#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// " Eliminación de Ficha": deletes the patient record whose number the waiting list holds in
// TXficha, after the user has typed a reason, and then has the list clear that record away.
// Only a superuser may delete.
class FReliminar : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FReliminar(QWidget* parent = nullptr);

  void Form_Load() override;

  void BOeliminar_Click();
  void BONoEliminar_Click();

  static QString MensajeNoEliminada();
  static QString MensajeSoloSuperusuario();

  CONTROL(QLabel, Label2);  // the warning
  CONTROL(QLabel, Label1);  // "Motivo de la eliminación:"
  CONTROL(QLineEdit, TXmotivoEliminacion);
  CONTROLES(QPushButton, BOeliminar, BONoEliminar);
};

}  // namespace tv
