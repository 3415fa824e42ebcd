#pragma once
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"
#include "reports/InformesBD.h"

namespace tv {

// The frame every report window stands on: the network and centre at the top, the filters,
// "Procesar", "Otra", "Excel" and "Salir", and the result below. A window is open (after its
// load and after "Otra") or locked (after a "Procesar" whose checks passed).
class FRinforme : public plat::Ventana {
  Q_OBJECT
 public:
  // What the table of report windows says of one of them.
  struct Forma {
    QString nombre;        // the window's name, also its permission name
    QString titulo;        // caption, and first line of the export
    QString marcoFiltros;  // caption of FRparametros
    enum class Lista { Ninguna, L1, L2 } profesionales = Lista::Ninguna;
    enum class Previsiones { Ninguna, P1, P2, P3 } previsiones = Previsiones::Ninguna;
    enum class Fechas { Ninguna, HoyAmbas, Desde2021 } fechas = Fechas::Ninguna;
  };

  CONTROLES(QLabel, LBrda, LBcentro, LBcentroC, LBregistros, LBanuncios);
  CONTROL(QGroupBox, FRparametros);
  CONTROLES(plat::ComboCodigo, CBprofesionales, CBprevisiones);
  CONTROLES(QDateEdit, TXfechaDesde, TXfechaHasta);
  CONTROLES(QPushButton, BOprocesar, BOotraConsulta, BOexcel, BOsalir);

  void Form_Load() override;
  void Form_Activate() override;

  // The login's permission row for this window; without it the user is told and the window
  // closes. False then.
  bool VerificaPermisoFormulario();
  // The statement of that check, for reading it ahead.
  plat::Sentencia NivelDelFormularioSql() const;
  void LlenaProfesionales();
  void LlenaComboPrevisiones();
  void PreparaNuevaConsulta();
  void BloqueaParametros();

  virtual void BOprocesar_Click() = 0;
  void BOotraConsulta_Click();
  void BOexcel_Click();
  void BOsalir_Click();

  virtual plat::FlexGrid* grilla() const = 0;
  // The level of the permission row read last (0 before any).
  int nivel() const { return nivel_; }
  // Whether the level sees the network's professionals (1 and 9; the secretary, 3, those of
  // her centre) rather than the login's own.
  bool veLaRed() const;
  const Forma& forma() const { return forma_; }

 protected:
  FRinforme(Forma forma, QWidget* parent);

  // What each window adds to the frame's steps.
  virtual void ArmaGrillaReporte() = 0;
  // The reads reiniciaPropio and ArmaGrillaReporte make, and those cargaPropia starts with,
  // read ahead with the lists.
  virtual std::vector<plat::Sentencia> LecturasPropias() const { return {}; }
  virtual std::vector<plat::Sentencia> LecturasDeLaCarga() const { return {}; }
  virtual QString terceraLinea() const = 0;
  virtual void reiniciaPropio() {}
  virtual void cargaPropia() {}

  // The filters as the window shows them.
  InformesBD::Filtro filtro() const;
  // "Hasta" before "Desde": the message, and false.
  bool rangoValido(const QString& mensaje);
  // Runs a report's query while the window's events go on; nullopt when cancelled or refused.
  // mientras: the window's own reads that need no answer of it, run while it travels.
  std::optional<plat::FilasConColumnas> corre(const InformesBD::Sentencia& s,
                                              const std::function<void()>& mientras = {});
  // The period of the third line: " Período: " D " a " H.
  QString periodo() const;
  void copiaEtiquetas();
  // Has the window grow with its result: every row, not only the first ones.
  void muestraElResultadoEntero();
  // The permission message, and the window closes: for a login the report could only fail.
  void rehusa();

  // Where each window puts its own filters and its result.
  QVBoxLayout* const filtrosPropios;
  QVBoxLayout* const resultado;
  // What the lock disables besides the buttons, in order.
  QList<QWidget*> bloqueables;

 private:
  // The reads that follow the level's check, in one round trip, while a load or "Otra"
  // bounds what was read ahead.
  void leeAdelante();
  // What LlenaProfesionales and LlenaComboPrevisiones read first, for the level read last;
  // none where they read nothing.
  std::optional<plat::Sentencia> LecturaDeProfesionales() const;
  std::optional<plat::Sentencia> LecturaDePrevisiones() const;

  Forma forma_;
  int nivel_ = 0;
  // Within the load or "Otra": what leeAdelante reads is taken by the steps that follow.
  enum class Adelante { No, Carga, Otra } adelante_ = Adelante::No;
  // The load has just read the level: the first activation that follows needs no second read.
  bool nivelDeLaCarga_ = false;
};

// Sets a grid to headings only, with the column plan: (heading, width in twips), column 0
// first.
void PlanDeColumnas(plat::FlexGrid* g, const QList<std::pair<QString, int>>& plan);
// The rows of a result below the headings, from column 1, dates and hours as the user reads
// them.
void LlenaFilas(plat::FlexGrid* g, const plat::Filas& filas);
QString TextoCelda(const QVariant& v);

}  // namespace tv
