#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

  QLabel* Label2;  // the warning
  QLabel* Label1;  // "Motivo de la eliminación:"
  QLineEdit* TXmotivoEliminacion;
  QPushButton* BOeliminar;
  QPushButton* BONoEliminar;
};

}  // namespace tv
