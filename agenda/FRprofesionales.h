#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Mi perfil y horarios": a professional's identification data and his week of attention
// hours at a centre of the network.
class FRprofesionales : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRprofesionales(QWidget* parent = nullptr);

  void Form_Load() override;

  // Loads the professional whose code is in TXcodigo (also pressed by the search window).
  void BOcargar_Click();
  // "Buscar": the professional search, which loads the chosen one here.
  void BObuscar_Click();
  // "&Grabar": the profile and the week, in one transaction.
  void BOaceptar_Click();
  void BOcancelar_Click();
  void BOsalir_Click();

  // The week.
  void ArmaGrillaHorario();
  void LlenaCentros();
  void LlenaHorario();
  void GrabaHorario();
  void CBcentros_Click();
  void FGhorarios_DblClick();

  static constexpr int kFilaLunes = 1;

  // Upper half.
  CONTROL(QGroupBox, Frame1);
  CONTROLES(QLineEdit, TXcodigo, TXtratamiento, TXnombre, TXrut, TXvrut, TXdireccion, TXemail,
            TXfono, TXcelular, TXrcm, TXlogin);
  CONTROLES(QPushButton, BOcargar, BObuscar, BOaceptar, BOcancelar, BOsalir);
  CONTROL(QComboBox, CBespecialidades);
  CONTROL(QCheckBox, CHactivo);

  // Lower half: the week (the centre combo keeps the centre codes as item data).
  CONTROL(QGroupBox, FrameHorario);
  CONTROL(plat::ComboCodigo, CBcentros);
  CONTROL(plat::FlexGrid, FGhorarios);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construye();
  void LlenaEspecialidades();
  int codigo() const;
  int centro() const;
  bool semanaConHoras() const;
  void avisaVariosCentros(const plat::Filas& centros);
};

}  // namespace tv
