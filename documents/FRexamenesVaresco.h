#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVector>

#include <functional>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

class FRfichaMedica2024;

// "ORDEN DE EXÁMENES": an order of coded exams for the patient of the clinical record,
// composed on a sheet of 156 slots from the exam catalogue by type and group, saved under the
// login's next order number, browsed among the patient's orders, deleted, and printed page by
// page into a spreadsheet.
class FRexamenesVaresco : public plat::Ventana {
  Q_OBJECT
 public:
  static constexpr int kCasillas = 156;
  static constexpr int kFilasPorColumna = 39;

  explicit FRexamenesVaresco(QWidget* parent = nullptr);
  void Form_Load() override;

  void FGHtipos_Click();
  void FGHgrupos_Click();
  void FGHfechas_Click();
  void CHexamen_Click(int indice);
  void BOaceptar_Click();
  void BOeliminar_Click();
  void BOnueva_Click();
  void BOimprimir_Click();
  void BOimprimePagina_Click();
  void BOsaleImpresion_Click();
  void BOsalir_Click();

  // A slot is a group heading when its caption equals its code's caption.
  bool EsTitulo(int i) const;
  bool EsExamen(int i) const;
  const QString& modo() const { return modo_; }
  // The workbook of the last page printed (empty before any).
  const QString& ultimaPlanilla() const { return planilla_; }

  CONTROLES(QLabel, LBid, LBfechaHoraConsulta, LBficha, LBpaciente, LBrut, LBedad, LBprofesional,
            LBdireccion, LBde);
  CONTROLES(plat::FlexGrid, FGHfechas, FGHtipos, FGHgrupos, FGexamenes);
  CONTROLES(QPushButton, BOnueva, BOaceptar, BOimprimir, BOeliminar, BOsalir, BOimprimePagina,
            BOsaleImpresion);
  CONTROLES(QGroupBox, FrameExamenes, FrameImpresion);
  CONTROLES(QComboBox, CBpagina, CBlineasPorPagina);
  // The sheet's slots, index 0 to 155 down four columns of 39.
  QVector<QCheckBox*> CHexamen;
  QVector<QLabel*> LBcodigo;

 private:
  void construye();
  void LlenaDatosOrden();
  void LlenaTiposExamen();
  void LlenaHistorialOrdenes();
  void LlenaGruposVaresco();
  void LimpiaExamenesOrden();
  void LlenaExamenesOrden();
  void AgregaGrupoOrden(const QSqlRecord& fila);
  void AgregaExamenOrden(const QSqlRecord& fila);
  void CopiaFilaExamen(const QSqlRecord& fila);
  void HabilitaOrdenExamenes();
  void MuestraPrimeraOrden();
  void CalculaPaginasOrden();
  void CalculaNumeroDePaginas();
  void ImprimeOrdenExcel(int primera, int ultima);
  FRfichaMedica2024* ficha() const;

  QString modo_ = QStringLiteral("NUEVO");
  QString tipo_;
  QString grupo_;
  int filaTipo_ = 0;
  int filaHistorial_ = 0;
  QString grupoPrevio_;
  int indice_ = 0;
  // The statement the next fill runs.
  std::function<plat::Filas()> consulta_;
  // The record's patient, as LBficha shows it (0: no record open).
  qint64 ficha_ = 0;
  // The consultation's date and time, and the date of the order shown.
  QDateTime fechaConsulta_;
  QDateTime fechaOrden_;
  QString planilla_;
};

}  // namespace tv
