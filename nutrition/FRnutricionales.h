#pragma once
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVector>
#include <QtCharts/QChartView>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

class FRfichaMedica2024;

// "ANTECEDENTES NUTRICIONALES DE LA CONSULTA": the nutrition measurements and habits of the
// patient open in the clinical record, one evaluation per measurement date and professional.
// The dates of the patient's evaluations are listed and browsed; a new one is dated today or
// like the record's consultation; "Grabar" stores what is on screen and closes.
class FRnutricionales : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRnutricionales(QWidget* parent = nullptr);
  void Form_Load() override;

  void BOnuevo_Click();
  void BOnuevo1_Click();
  void BOizquierda_Click();
  void BOderecha_Click();
  void FGfechas_Click();
  void BOcompararDatos_Click();
  void BOcompararHabitos_Click();
  void BOcompararAntropometria_Click();
  void BOcompararAlimentacion_Click();
  void BOparametros_Click();
  void BOcancelar_Click();
  void BOgrabar_Click();

  // The patient's evaluations, newest first, and the one on screen (-1 and size() are the
  // positions one step beyond either end).
  const plat::Filas& RsMediciones() const { return RsMediciones_; }
  int posicion() const { return posicion_; }

  CONTROLES(QLabel, LBnombre, LBrda, LBfechaConsulta);

  CONTROL(QGroupBox, Frame1);
  CONTROLES(QComboBox, CBpeso, CBestatura, CBimc, CBpesoHabitual, CBpesoMinimoAceptable,
            CBpesoIdeal, CBpesoMaximoAceptable);
  CONTROL(QPushButton, BOcompararDatos);

  CONTROL(QGroupBox, Frame3);
  CONTROLES(QComboBox, CBcircunferenciaDeCintura, CBcircunferenciaBraquial, CBpliegueBicipital,
            CBpliegueTricipital, CBpliegueSubEscapular, CBpliegueSuprailiaco);
  CONTROL(QPushButton, BOcompararAntropometria);

  CONTROL(QGroupBox, Frame2);
  CONTROLES(plat::ComboCodigo, CBalcohol, CBtabaco, CBalergia, CBdigestion, CBactividad);
  CONTROL(QComboBox, CBagua);
  CONTROL(QPushButton, BOcompararHabitos);

  CONTROL(QGroupBox, Frame4);
  CONTROLES(plat::ComboCodigo, CBfrutas, CBverduras, CBlacteos, CBlegumbres, CBcarnes, CBembutidos,
            CBazucar);
  CONTROL(QPushButton, BOcompararAlimentacion);

  CONTROL(QGroupBox, FrameFechas);
  CONTROL(plat::FlexGrid, FGfechas);
  CONTROLES(QPushButton, BOizquierda, BOderecha, BOnuevo, BOnuevo1, BOparametros, BOgrabar,
            BOcancelar);
  CONTROL(QChartView, MSChart1);
  // The unit captions beside the measurements ("(Kilos)", "(cms.)"; "(Litros)").
  QVector<QLabel*> Label29;
  QLabel* Label28 = nullptr;

  // The fourteen measurement boxes and the twelve coded ones, in the order of the row's
  // columns (NutricionBD::ColumnasMedidas, ColumnasCodigos).
  QVector<QComboBox*> medidas() const;
  QVector<plat::ComboCodigo*> codificados() const;

 private:
  void construye();
  void conecta();
  void LlenaMedidas(const plat::Filas& valores);
  void MuestraMedicion();
  void HabilitaMedicion();
  void PreparaFechas();
  // The record the window works for (none when it is not open).
  FRfichaMedica2024* ficha() const;
  // The patient's stored values of some columns over time, as lines of the chart.
  void GraficaMedidas(const QString& titulo, const QStringList& columnas,
                      const QStringList& nombres);
  void GraficaFrecuencias();

  // The day of the measurement, the key it is stored under: shown in LBfechaConsulta as the
  // text given (by default "dd-mm-yyyy").
  void muestraFecha(const QDate& dia, const QString& texto = QString());

  plat::Filas RsMediciones_;
  int posicion_ = 0;
  QDate fecha_;
};

}  // namespace tv
