#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "catalogues/SetBD.h"
#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "PARÁMETROS DEL SET CON EL QUE TRABAJA FRECUENTEMENTE EL PROFESIONAL": the login's SET lists
// the record's document tab composes its documents from, one tab each, and the print
// defaults. Every list tab follows one pattern (grid, detail, Nuevo/Editar/Cancelar/Grabar/
// Eliminar/Salir); after a save or delete the record's document tab is brought up to date
// while a set is being composed there.
class FRfichaCirugia : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRfichaCirugia(QWidget* parent = nullptr);
  void Form_Load() override;
  void reject() override;

  // The opener marker of the exam-results window.
  static QString OrigenResultados() { return QStringLiteral("FRresultadoExamenesSET"); }

  // One list tab: its controls and the grid row last clicked (0: none since it opened or
  // since "Nuevo").
  struct Pestana {
    ListaSet lista;
    plat::FlexGrid* grilla;
    QLineEdit* nombre;
    QList<QWidget*> campos;        // the detail fields (the name among them)
    QList<QLabel*> etiquetas;      // cleared with the detail
    QList<QLineEdit*> requeridos;  // a save needs every one of them filled
    QPushButton *nueva, *editar, *cancelar, *grabar, *eliminar, *salir;
    int ancho;  // of the name column, twips
    bool alIzquierda;
    int filaSeleccionada = 0;
  };
  Pestana& pestana(ListaSet l);

  // The pattern's procedures, on any list tab.
  void ArmaGrilla(Pestana& p);
  void LlenaGrilla(Pestana& p);
  void MarcaFila(Pestana& p);
  void LimpiaDetalle(Pestana& p);
  void HabilitaDetalle(Pestana& p);
  void DeshabilitaDetalle(Pestana& p);
  void Grilla_Click(Pestana& p);
  void Nuevo(Pestana& p);
  void Editar(Pestana& p);
  void Cancelar(Pestana& p);
  void Grabar(Pestana& p);
  void Eliminar(Pestana& p);

  // The handlers by the controls' names.
  void FGcirugias_Click() { Grilla_Click(cir_); }
  void BOnueva_Click() { Nuevo(cir_); }
  void BOeditar_Click() { Editar(cir_); }
  void BOcancelar_Click() { Cancelar(cir_); }
  void BOgrabar_Click() { Grabar(cir_); }
  void BOeliminar_Click() { Eliminar(cir_); }
  void FGexamenes_Click() { Grilla_Click(exa_); }
  void BOnuevaE_Click() { Nuevo(exa_); }
  void BOeditarE_Click() { Editar(exa_); }
  void BOcancelarE_Click() { Cancelar(exa_); }
  void BOgrabarE_Click() { Grabar(exa_); }
  void BOeliminarE_Click() { Eliminar(exa_); }
  void BOsalirE_Click();
  void BObuscarExamenes_Click();
  void BOgrilla_Click();
  void BOresultados_Click();
  void FGmedicamentos_Click() { Grilla_Click(med_); }
  void BOnuevaM_Click() { Nuevo(med_); }
  void BOeditarM_Click() { Editar(med_); }
  void BOcancelarM_Click() { Cancelar(med_); }
  void BOgrabarM_Click() { Grabar(med_); }
  void BOeliminarM_Click() { Eliminar(med_); }
  void FGposologias_Click() { Grilla_Click(pos_); }
  void BOnuevaP_Click() { Nuevo(pos_); }
  void BOeditarP_Click() { Editar(pos_); }
  void BOcancelarP_Click() { Cancelar(pos_); }
  void BOgrabarP_Click() { Grabar(pos_); }
  void BOeliminarP_Click() { Eliminar(pos_); }
  void FGplazos_Click() { Grilla_Click(pla_); }
  void BOnuevaPL_Click() { Nuevo(pla_); }
  void BOeditarPL_Click() { Editar(pla_); }
  void BOcancelarPL_Click() { Cancelar(pla_); }
  void BOgrabarPL_Click() { Grabar(pla_); }
  void BOeliminarPL_Click() { Eliminar(pla_); }
  void FGevaluaciones_Click() { Grilla_Click(eva_); }
  void BOnuevaEV_Click() { Nuevo(eva_); }
  void BOeditarEV_Click() { Editar(eva_); }
  void BOcancelarEV_Click() { Cancelar(eva_); }
  void BOgrabarEV_Click() { Grabar(eva_); }
  void BOeliminarEV_Click() { Eliminar(eva_); }
  void FGclinicas_Click() { Grilla_Click(cli_); }
  void BOnuevaCL_Click() { Nuevo(cli_); }
  void BOeditarCL_Click() { Editar(cli_); }
  void BOcancelarCL_Click() { Cancelar(cli_); }
  void BOgrabarCL_Click() { Grabar(cli_); }
  void BOeliminarCL_Click() { Eliminar(cli_); }
  // Every other "Salir".
  void BOsalir_Click() { Sale(); }

  // Print defaults.
  void CargaImpresion();
  void BOeditarIM_Click();
  void BOgrabarIM_Click();

  CONTROL(QTabWidget, SSTab1);
  // Surgeries.
  CONTROL(plat::FlexGrid, FGcirugias);
  CONTROLES(QGroupBox, FrameDetalleCirugia, FrameCostosCirugia);
  CONTROLES(QLineEdit, TXnom, TXcod, TXhos, TXane, TXpab, TXequ, TXpre, TXayu, TXhon, TXcli, TXpro,
            TXpaq);
  CONTROLES(QPushButton, BOnueva, BOeditar, BOcancelar, BOgrabar, BOeliminar, BOsalir);
  // Exams.
  CONTROL(plat::FlexGrid, FGexamenes);
  CONTROL(QGroupBox, FrameExamen);
  CONTROL(QLineEdit, TXnomE);
  CONTROLES(QPushButton, BOnuevaE, BOeditarE, BOcancelarE, BOgrabarE, BOeliminarE, BOsalirE,
            BObuscarExamenes, BOgrilla, BOresultados);
  // Medicines.
  CONTROL(plat::FlexGrid, FGmedicamentos);
  CONTROL(QGroupBox, FrameMedicamento);
  CONTROL(QLineEdit, TXnomM);
  CONTROL(QLabel, LBid);
  CONTROLES(QPushButton, BOnuevaM, BOeditarM, BOcancelarM, BOgrabarM, BOeliminarM, BOsalirM);
  // Posologies.
  CONTROL(plat::FlexGrid, FGposologias);
  CONTROL(QGroupBox, FramePosologia);
  CONTROL(QLineEdit, TXnomP);
  CONTROLES(QPushButton, BOnuevaP, BOeditarP, BOcancelarP, BOgrabarP, BOeliminarP, BOsalirP);
  // Deadlines.
  CONTROL(plat::FlexGrid, FGplazos);
  CONTROL(QGroupBox, FramePlazo);
  CONTROL(QLineEdit, TXnomPL);
  CONTROLES(QPushButton, BOnuevaPL, BOeditarPL, BOcancelarPL, BOgrabarPL, BOeliminarPL, BOsalirPL);
  // Imaging studies.
  CONTROL(plat::FlexGrid, FGevaluaciones);
  CONTROL(QGroupBox, FrameEvaluacion);
  CONTROL(QLineEdit, TXnomEV);
  CONTROLES(QPushButton, BOnuevaEV, BOeditarEV, BOcancelarEV, BOgrabarEV, BOeliminarEV, BOsalirEV);
  // Clinics.
  CONTROL(plat::FlexGrid, FGclinicas);
  CONTROL(QGroupBox, FrameClinica);
  CONTROL(QLineEdit, TXnomCL);
  CONTROLES(QLabel, LBidCL, LBcodigoCL, LBcodigoAntiguoCL);
  CONTROLES(QPushButton, BOnuevaCL, BOeditarCL, BOcancelarCL, BOgrabarCL, BOeliminarCL, BOsalirCL);
  // Print defaults.
  CONTROL(QComboBox, CBnuevoSet);
  CONTROLES(QGroupBox, FrameImagenologia, FrameCirugia, FrameControl);
  CONTROLES(QPlainTextEdit, TXimagenologia, TXcirugia, TXcontrol);
  CONTROLES(QPushButton, BOeditarIM, BOgrabarIM, BOsalirIM);

 private:
  QWidget* armaPestanaCirugias();
  QWidget* armaPestanaLista(Pestana& p, QGroupBox* marco, const QString& titulo,
                            const QList<QPair<QString, QWidget*>>& filas,
                            const QList<QPushButton*>& extras = {});
  QWidget* armaPestanaImpresion();
  void conecta(Pestana& p);
  void TerminaCambio(Pestana& p);
  // Brings the record's document tab up to date while a set is being composed there.
  void RefrescaFicha(ListaSet l);
  bool GrabaSimple(Pestana& p);
  bool GrabaCirugia();
  void Sale();

  Pestana cir_, exa_, med_, pos_, pla_, eva_, cli_;
};

}  // namespace tv
