#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Registro de clientes": a person without an account creates his user, a care network with
// its first professional (or asks to join an existing one) and his parameter row.
class FRregistroDeCliente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRregistroDeCliente(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOgrabar_Click();
  void BOsalir_Click();
  // Leaving the RUT box puts the hyphen before the check digit.
  void TXrut_LostFocus();
  // Entering the empty name box offers the name the register holds for the RUT.
  void TXnombre_GotFocus();

  // Result in resultadoCreaUsuario: 0 created, 1 login in use, 2 RUT in use.
  void CreaUsuario(const QString& login, qint64 rut, const QString& dv, const QString& nombre,
                   const QString& clave, int ocultaCampos, const QString& rol, const QDate& fecha,
                   int activo);
  void CreaRedDeAtencionYprofesional(const QString& red, const QString& email, const QDate& fecha,
                                     const QString& nombre, qint64 rut, const QString& dv,
                                     const QString& domicilio, const QString& emailProfesional,
                                     const QString& fono, const QString& celular,
                                     const QString& rcm, const QString& especialidad, int activo);
  bool ValidacionRedDeAtencion();
  bool ValidacionRUT();
  bool ValidacionEmail();
  // The join request to the creator of the network asked for; the server writes its text.
  void GrabaMensaje(const QString& red);

  CONTROL(QGroupBox, Frame1);
  CONTROLES(QLineEdit, TXemail, TXrut, TXnombre);
  CONTROL_NOMBRADO(QLineEdit, TXcontrasena, "TXcontraseña");
  CONTROL_NOMBRADO(QLineEdit, TXcontrasenaR, "TXcontraseñaR");
  CONTROL(QComboBox, CBespecialidades);
  CONTROL(QLineEdit, TXrda);
  CONTROLES(QPushButton, BOgrabar, BOsalir);
  CONTROL(QLabel, Anuncio1);

  // Window state.
  qint64 rutNumero = 0;
  QString rutDigito;
  int resultadoCreaUsuario = 0;
  int nuevoIdMensaje = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LlenaEspecialidades();
  void CreaParametrosUsuario();
  void GrabaRutasPorDefecto();
  // Writes the account and everything that goes with it, all or nothing.
  bool GrabaCuenta(const QString& hashClave);

  // The user agreed to ask the network's creator; the request goes with the account.
  bool pideUnion_ = false;
};

}  // namespace tv
