#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Listado de Pacientes": finds a patient of the login's care network and hands the chosen one
// to the window named in TXformulario (the waiting list or the clinical record).
class FRbuscarpaciente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRbuscarpaciente(QWidget* parent = nullptr);

  void Form_Load() override;

  void TXpalabra_Change();
  void BObuscaApellidos_Click();
  void BObuscaRUT_Click();
  void FGpaciente_DblClick();
  void BOsalir_Click();

  CONTROL(QTabWidget, SSTab1);
  CONTROLES(QLineEdit, TXpalabra, TXpaterno, TXmaterno, TXrut);
  CONTROLES(QPushButton, BObuscaApellidos, BObuscaRUT);
  CONTROL(plat::FlexGrid, FGpaciente);
  CONTROL(QLabel, LBrda);
  CONTROL(QLineEdit, TXformulario);  // hidden: the opener's window name
  CONTROL(QPushButton, BOsalir);

  // A search that keeps failing with a network error is tried this many times more, each after
  // a reconnection, and then left.
  static constexpr int kReintentos = 3;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construye();
  void ArmaGrillaPacientes(int filas = 1);  // layout A
  void ArmaGrillaB(int filas);              // layout B (surnames, RUT)
  void Alinea();
  void BuscaPorPalabra();
  void BuscaPorApellidos();
  void BuscaPorRut();
  void LlenaB(const plat::Filas& f);
  // The error handling of the two name searches; true when the search should run again.
  bool ErrorDeBusqueda(const plat::ErrorPrograma& e, int* intentos);
  // Whether the grid holds layout A's titles and widths already.
  bool columnasA_ = false;
};

}  // namespace tv
