#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVector>

#include <optional>

#include "comunes/Controles.h"
#include "documents/PanelDocumentos.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"
#include "record/FichaMedicaBD.h"
#include "record/PanelConsultaActiva.h"
#include "record/PanelConsultas.h"
#include "record/PanelPaciente.h"
#include "record/PanelPieDeFicha.h"

class QChartView;
class QChart;
class QLineSeries;

namespace tv {

// "Ficha Médica del Paciente": one patient of the current care network at a time, his data
// along the top and down the left side, the consultations below them on the left, the active
// consultation and the document tab below them on the right.
class FRfichaMedica2024 : public plat::Ventana {
  Q_OBJECT
  // The panels, made first: the members below that name their controls read them from them.
  PanelPaciente* const paciente_ = new PanelPaciente;
  PanelConsultas* const consultas_ = new PanelConsultas;
  PanelConsultaActiva* const consulta_ = new PanelConsultaActiva;
  PanelPieDeFicha* const pie_ = new PanelPieDeFicha;
  // The document tab, a panel of its own that reads this window's fields.
  PanelDocumentos* const documentos_ = new PanelDocumentos(*this);

 public:
  explicit FRfichaMedica2024(QWidget* parent = nullptr);
  ~FRfichaMedica2024() override;

  void Form_Load() override;

  // What the record has open, typed: its panels and the windows it opens read this, never the
  // labels that show it.
  struct FichaAbierta {
    qint64 ficha = 0;    // the patient's record number in the network; 0 = none stored yet
    QDateTime consulta;  // the key of the consultation on screen: its date and time, to the second
    int reserva = 0;     // the reservation handed to the record (its id); 0 = none
  };
  FichaAbierta Abierta() const { return {NumeroFicha(), ConsultaActual(), ReservaDeOrigen()}; }
  qint64 NumeroFicha() const { return numeroFicha_; }
  QDateTime ConsultaActual() const;
  // The list's reservation while the record was opened for it ("Al box"), or today's linked by
  // "Crear"; 0 otherwise.
  int ReservaDeOrigen() const;
  // The one place the record's number changes: LBidSistema shows it (empty for 0) and the
  // record log follows it.
  void MuestraNumeroFicha(qint64 ficha);
  // A record number as the record shows it: nothing for 0.
  static QString TextoFicha(qint64 ficha);

  // The patient on screen; the record log reads them.
  QString RutPaciente() const { return RutPaciente_; }
  void setRutPaciente(const QString& v);
  QString VrutPaciente() const { return VrutPaciente_; }
  void setVrutPaciente(const QString& v);

  // Public procedures, in the order other windows know them.
  // Fetches the photo of that name from the file store and shows it (none when the store
  // lacks it).
  void MuestraFotoPaciente(const QVariant& nombreArchivo);
  void BuscaLicenciasMedicas();
  // The statement BuscaLicenciasMedicas runs, for reading it ahead.
  plat::Sentencia LecturaDeLicencias() const;
  // "LM" on its button, with how many certificates the record holds.
  void MuestraLicenciasMedicas(int cuantas);
  void LlenaPrevisionPaciente(qint64 codigo, const QString& login);
  void LlenaPrevisiones2(const QString& login);
  void HeredaPrevisionListaDeEspera(qint64 codigo);
  void LlenaTiposDeSangre();
  // Marks the reservation attended and clears the id it was given.
  void ActualizaListaDeEsperaComoAtendida(int& idListaEspera);
  // The document tab's procedures (its panel does the work).
  void AjustaImpresion() { documentos_->AjustaImpresion(); }
  void ArmaGrillaExaSET() { documentos_->ArmaGrillaExaSET(); }
  void ArmaGrillaEvalSET() { documentos_->ArmaGrillaEvalSET(); }
  void ArmaGrillaCirugiaSET() { documentos_->ArmaGrillaCirugiaSET(); }
  void LlenaGrillaExaSET() { documentos_->LlenaGrillaExaSET(); }
  void LlenaCirugias() { documentos_->LlenaCirugias(); }
  void LlenaClinicas() { documentos_->LlenaClinicas(); }
  void LlenaMedicamentos() { documentos_->LlenaMedicamentos(); }
  void Llenaposologia() { documentos_->Llenaposologia(); }
  void LlenaPlazo() { documentos_->LlenaPlazo(); }
  void LlenaGrillaCirugiaSET() { documentos_->LlenaGrillaCirugiaSET(); }
  void LlenaGrillaEvalSET() { documentos_->LlenaGrillaEvalSET(); }
  void AjustaPlantillas() { documentos_->AjustaPlantillas(); }
  QString CalculaEdad(const QDate& nacimiento) const;
  // The age of the birth date in LBedad1; nothing while no birth date is given.
  void MuestraEdad();
  bool ValidaHora(const QString& hora) const;

  // Event handlers.
  void BOaceptar_Click();
  void BOgrabar_Click();
  void BOcancelar_Click();
  void BOabortar_Click();
  void BOestablecerZoom_Click();
  void BOsalir_Click();
  void COprevisiones_GotFocus();
  void COregiones_LostFocus();

  // Age, BMI and the BMI chart.
  static qint16 CalculaDiasFebrero(qint16 ano);
  // The age text of a birth date on a given day (CalculaEdad uses today).
  QString CalculaEdadAl(const QDate& nacimiento, const QDate& hoy) const;
  void CalculaIMC();
  void GraficaIMC();
  // The BMI as computed last (0 before any).
  double imc() const { return imc_; }
  // The chart's twelve places as drawn last (empty places are null).
  QVector<QVariant> puntosIMC() const { return puntosIMC_; }

  // Code twins: the code of the chosen item (none when nothing is chosen), and choosing the
  // item of a code by walking the list (numeric codes compare by their numeric value).
  static QVariant CodigoElegido(const plat::ComboCodigo* combo);
  static bool SeleccionaPorCodigo(plat::ComboCodigo* combo, qint64 codigo);
  static bool SeleccionaPorCodigoTexto(plat::ComboCodigo* combo, const QString& codigo);
  // The fill-once catalogues.
  void LlenaOrientacionSexual();
  void LlenaEstadoCivil();
  void LlenaRegiones();
  void LlenaTabaco();
  void LlenaOH();

  // Loading a patient.
  // The record number, former record and network record of RutPaciente after a save.
  void BuscaNumeroFicha();
  // The same numbers from rows already read.
  void MuestraNumerosDeFicha(const plat::Filas& f);
  // The patient row of the last load (empty for a new patient).
  const plat::Filas& pacienteAbierto() const { return rsPaciente_; }
  // The first doctor of a record being created.
  void AsignaPrimerMedico();

  // Screen states.
  void IniciaFicha();
  void LimpiaFicha();
  void LimpiaFechas();
  void DeshabilitaBusqueda();
  void HabilitaBusqueda();
  void HabilitaBotonesFicha();
  void HabilitaBotonesConsulta();
  void DeshabilitaBotonesConsulta();
  void DesbloqueaFichaNueva();
  void DesbloqueaFicha();
  const QString& CaracteresValidos() const { return CaracteresValidos_; }
  int FilaConsulta = 0;
  QString FechaConsultaSQL;  // the shown consultation's date, "yyyy/mm/dd"

  // Past consultations: the list, the choice of one, who may change it.
  void LlenaConsultasPaciente();
  void EligeConsulta();
  void FGHfechas_Click() { EligeConsulta(); }
  void SeleccionaConsulta();
  void MuestraConsulta();
  // The shown consultation's texts, vital signs, version and sick-leave hint, in one reading.
  void LeeConsulta();
  void HabilitaEdicionConsulta();
  void MarcaPosibleLicencia();
  void LimpiaConsulta();
  void LimpiaCamposDeConsulta();

  // Allergies and GES problems. The two saves run inside the caller's transaction when the
  // caller runs them under ConReintento; they answer false when the work was left undone.
  void LlenaAlergiasPaciente();
  void LlenaGESPaciente();
  bool GrabaAlergiasPaciente();
  bool GrabaGESPaciente();
  // The two grids as the patient's save sends them, with the save's statement.
  FichaMedicaBD::Listas ListasParaGrabar() const;
  void BOagregarAlergia_Click();
  void BOagregarGES_Click();
  // Delete key in either grid: blanks and hides the chosen rows.
  void BorraFilasSeleccionadas(plat::FlexGrid* grilla);
  // What the catalogue dialogs hand over: one new row at the end of the grid.
  void AgregaAlergia(const QString& alergia, const QString& nombre);
  void AgregaGES(const QString& codigo, const QString& nombre, const QString& onco);
  QString CodigoOrientacionSexual;

  // Text entry: Enter as Tab, the characters each field accepts, aliases, the comuna search
  // and the consultation time.
  // Replaces the word before the caret of a free-text box by the user's alias text.
  void ExpandeAlias(QWidget* caja);
  void LlenaListaComunas();
  // Sets the region of the comuna written in TXcomuna; false when there is no such comuna.
  bool BuscaRegionDeComuna();
  void ListComunas_Click(QListWidgetItem* item);
  void TXcomuna_LostFocus();
  void TXrut_LostFocus();
  // False when the time was refused (only checked while "Grabar" is being pressed).
  bool TXhoraConsulta_LostFocus();
  CONTROL(QCheckBox, CHalias);
  CONTROL(QListWidget, ListComunas);  // the comunas found, their codes as item data

  // What a load adds to the message of a code it could not show.
  static const QString kCampoVacio;

  // Saving the patient. GrabaFichaPaciente checks the patient part, then stores the row, the
  // record log and, for a doctor or a superuser, the allergies and GES problems in one
  // transaction; FichaGrabada is 1 once that was stored. A failed save leaves the screen as
  // it was typed.
  bool GrabaFichaPaciente();
  void GrabaFotoPaciente();
  int FichaGrabada = 0;
  // The version of the patient row loaded (null for a patient new to the network): a save
  // over a row changed since is refused. A change this window made itself is taken on when
  // the row's version shows that nothing else came between.
  const QVariant& versionPaciente() const { return versionPaciente_; }
  void AdoptaVersionPaciente(int nueva);
  // After a save refused because another workstation changed the row: the patient read again,
  // keeping what the record was opened for.
  void RecargaPaciente();

  // Saving a consultation: the row, its vital signs, its five texts and the waiting list's
  // attended mark go in one transaction; false when nothing of it was kept (refused to a
  // professional other than its author, or the connection lost).
  bool GrabaConsultaCompleta();
  // The version of the consultation shown (null for a new one) and the key it belongs to.
  const QVariant& versionConsulta() const { return versionConsulta_; }
  // After a save refused because the consultation changed meanwhile: the list and that
  // consultation read again.
  void RecargaConsulta(const QDateTime& clave);

  // Record to PDF: the record's PDF made by FichaPdf, registered, logged and shown in the
  // program's viewer (refused to the secretary).
  void BOimprimir_Click();

  // Upper part: the patient, laid out by its panel; the window drives its controls.
  QGroupBox* const FrameRUT = paciente_->FrameRUT;
  QLineEdit* const TXrut = paciente_->TXrut;
  QLabel* const LBsinPuntos = paciente_->LBsinPuntos;
  QPushButton* const BOaceptar = paciente_->BOaceptar;
  QPushButton* const BObuscar = paciente_->BObuscar;
  QPushButton* const BOsinRUT = paciente_->BOsinRUT;
  QLabel* const LBzoom = paciente_->LBzoom;
  QComboBox* const CBzoom = paciente_->CBzoom;
  QPushButton* const BOestablecerZoom = paciente_->BOestablecerZoom;
  QGroupBox* const FrameNombre = paciente_->FrameNombre;
  QLineEdit* const TXnombre = paciente_->TXnombre;
  QGroupBox* const FrameContacto = paciente_->FrameContacto;
  QLineEdit* const TXemail = paciente_->TXemail;
  QLineEdit* const TXtelefono1 = paciente_->TXtelefono1;
  QLineEdit* const TXtelefono2 = paciente_->TXtelefono2;
  QGroupBox* const FrameGrupoSanguineo = paciente_->FrameGrupoSanguineo;
  QComboBox* const COtiposDeSangre = paciente_->COtiposDeSangre;
  QGroupBox* const FrameBotones = paciente_->FrameBotones;
  QPushButton* const BOgrabar = paciente_->BOgrabar;
  QPushButton* const BOcancelar = paciente_->BOcancelar;
  QPushButton* const BOeliminar = paciente_->BOeliminar;
  QPushButton* const BOimprimir = paciente_->BOimprimir;
  QPushButton* const BOalias = paciente_->BOalias;
  QPushButton* const BOfotoPerfil = paciente_->BOfotoPerfil;
  QPushButton* const BOpaint = paciente_->BOpaint;
  QPushButton* const BOsalir = paciente_->BOsalir;
  QGroupBox* const FrameUsuario = paciente_->FrameUsuario;
  QLabel* const LBlogin = paciente_->LBlogin;
  QLabel* const LBrol = paciente_->LBrol;
  QLabel* const LBnombreUsuario = paciente_->LBnombreUsuario;
  QLabel* const LBcodigoUsuario = paciente_->LBcodigoUsuario;
  QGroupBox* const FrameIdentificacion = paciente_->FrameIdentificacion;
  QDateEdit* const TXfecnac = paciente_->TXfecnac;
  QLabel* const LBedad1 = paciente_->LBedad1;
  plat::ComboCodigo* const COsexo = paciente_->COsexo;
  plat::ComboCodigo* const COeCivil = paciente_->COeCivil;
  QLineEdit* const TXdireccion = paciente_->TXdireccion;
  QLineEdit* const TXcomuna = paciente_->TXcomuna;
  plat::ComboCodigo* const COregiones = paciente_->COregiones;
  plat::ComboCodigo* const COprevisiones = paciente_->COprevisiones;
  QLineEdit* const TXocupacion = paciente_->TXocupacion;
  QDateEdit* const TXfecIng = paciente_->TXfecIng;
  QLabel* const LBidSistema = paciente_->LBidSistema;
  QLabel* const LBlogin_paciente = paciente_->LBlogin_paciente;
  QLineEdit* const TXfichaRDA = paciente_->TXfichaRDA;
  QGroupBox* const FrameHistoria = paciente_->FrameHistoria;
  QLineEdit* const TXfichaHistorica = paciente_->TXfichaHistorica;
  QGroupBox* const Frame6 = paciente_->Frame6;
  QLabel* const LBcentroActual = paciente_->LBcentroActual;
  QLabel* const LBcentroActualC = paciente_->LBcentroActualC;
  QGroupBox* const FrameRDA = paciente_->FrameRDA;
  QLabel* const LBrda = paciente_->LBrda;
  QGroupBox* const FrameFoto = paciente_->FrameFoto;
  QLabel* const ImagenActual = paciente_->ImagenActual;
  QLabel* const LBnombreImagen = paciente_->LBnombreImagen;
  QGroupBox* const Frame8 = paciente_->Frame8;
  QLineEdit* const TXnombreSocial = paciente_->TXnombreSocial;
  QGroupBox* const FrameAlergias = paciente_->FrameAlergias;
  plat::FlexGrid* const FGHalergias = paciente_->FGHalergias;
  QPushButton* const BOagregarAlergia = paciente_->BOagregarAlergia;
  QGroupBox* const FrameGES = paciente_->FrameGES;
  plat::FlexGrid* const FGHges = paciente_->FGHges;
  QPushButton* const BOagregarGES = paciente_->BOagregarGES;
  QPushButton* const BOconstanciaGES = paciente_->BOconstanciaGES;
  QGroupBox* const FrameOtros = paciente_->FrameOtros;
  QPlainTextEdit* const TXantecedentes = paciente_->TXantecedentes;
  plat::ComboCodigo* const COtabaco = paciente_->COtabaco;
  plat::ComboCodigo* const COoh = paciente_->COoh;
  QGroupBox* const FrameObstetricos = paciente_->FrameObstetricos;
  QLineEdit* const TXgestaciones = paciente_->TXgestaciones;
  QLineEdit* const TXpartos = paciente_->TXpartos;
  QLineEdit* const TXabortos = paciente_->TXabortos;
  QLabel* const TXformulario = paciente_->TXformulario;  // how the window was opened
  // The opener markers TXformulario holds when a reservation was handed to the record: by the
  // waiting list's "Al box", or by linking today's reservation after "Crear".
  static QString OrigenListaEspera() { return QStringLiteral("LISTA ESPERA"); }
  static QString OrigenReservasHoy() { return QStringLiteral("FRreservasDelPacienteHoy"); }

  // Lower part: consultations, active consultation, documents. The list and the active
  // consultation are laid out by their panels; the window drives their controls.
  QGroupBox* const FrameFechas = consultas_->FrameFechas;
  plat::FlexGrid* const FGHfechas = consultas_->FGHfechas;
  CONTROL(QTabWidget, SSTab1);
  QGroupBox* const FrameConsultaActiva = consulta_->FrameConsultaActiva;
  QDateEdit* const TXfechaConsulta = consulta_->TXfechaConsulta;
  QTimeEdit* const TXhoraConsulta = consulta_->TXhoraConsulta;
  QLineEdit* const TXtemperaturaAxilar = consulta_->TXtemperaturaAxilar;
  QLineEdit* const TXpresion = consulta_->TXpresion;
  QLineEdit* const TXhgt = consulta_->TXhgt;
  QLineEdit* const TXpulso = consulta_->TXpulso;
  QLineEdit* const TXsaturometria = consulta_->TXsaturometria;
  QLineEdit* const TXpeso = consulta_->TXpeso;
  QLineEdit* const TXtalla = consulta_->TXtalla;
  QLabel* const LBimc = consulta_->LBimc;
  QChartView* const GRimc = consulta_->GRimc;
  QLabel* const LBnombreProfesional = consulta_->LBnombreProfesional;
  QLabel* const LBcodigoProfesional = consulta_->LBcodigoProfesional;
  QGroupBox* const FrameCentroConsulta = consulta_->FrameCentroConsulta;
  QLabel* const LBcentro = consulta_->LBcentro;
  QLabel* const LBcentroC = consulta_->LBcentroC;
  QPushButton* const BOordenExamenCodificada = consulta_->BOordenExamenCodificada;
  QPushButton* const BOnutricion = consulta_->BOnutricion;
  QGroupBox* const FrameAnamnesis = consulta_->FrameAnamnesis;
  QPlainTextEdit* const TXanamnesis = consulta_->TXanamnesis;
  QGroupBox* const FrameMotivo = consulta_->FrameMotivo;
  QPlainTextEdit* const TXmotivoConsulta = consulta_->TXmotivoConsulta;
  QGroupBox* const Frame1 = consulta_->Frame1;
  QPlainTextEdit* const TXexamenFisico = consulta_->TXexamenFisico;
  QGroupBox* const FrameIndicaciones = consulta_->FrameIndicaciones;
  QPlainTextEdit* const TXindicaciones = consulta_->TXindicaciones;
  QGroupBox* const Frame3 = consulta_->Frame3;
  QPlainTextEdit* const TXdiagnostico = consulta_->TXdiagnostico;

  // The document tab: laid out and driven by its panel.
  QGroupBox* const Frame4 = documentos_->Frame4;
  QLabel* const LBfechaSET = documentos_->LBfechaSET;
  QLabel* const LBhoraSet = documentos_->LBhoraSet;
  QGroupBox* const Frame2 = documentos_->Frame2;
  QPushButton* const BOnuevoSET = documentos_->BOnuevoSET;
  QPushButton* const BOnuevoSEThoy = documentos_->BOnuevoSEThoy;
  QPushButton* const BOparamSET = documentos_->BOparamSET;
  QLabel* const LBavisoSET = documentos_->LBavisoSET;
  plat::FlexGrid* const FGvacia = documentos_->FGvacia;
  QLineEdit* const TXedicion = documentos_->TXedicion;
  QTabWidget* const SSset = documentos_->SSset;
  plat::FlexGrid* const FGexaSET = documentos_->FGexaSET;
  QCheckBox* const CHecgSET = documentos_->CHecgSET;
  QPlainTextEdit* const TXglosaECG = documentos_->TXglosaECG;
  QDateEdit* const TXfechaCirugiaSET = documentos_->TXfechaCirugiaSET;
  QTimeEdit* const TXhoraCirugiaSET = documentos_->TXhoraCirugiaSET;
  QComboBox* const CBcirugiaSET = documentos_->CBcirugiaSET;
  QComboBox* const CBclinicaSET = documentos_->CBclinicaSET;
  QLineEdit* const TXayunoSET = documentos_->TXayunoSET;
  QPlainTextEdit* const TXindCirSET = documentos_->TXindCirSET;
  const QVector<QComboBox*>& CBmedSET = documentos_->CBmedSET;
  const QVector<QComboBox*>& CBposologiaSET = documentos_->CBposologiaSET;
  const QVector<QComboBox*>& CBplazoSET = documentos_->CBplazoSET;
  const QVector<QLineEdit*>& TXglosaRecetaSET = documentos_->TXglosaRecetaSET;
  QCheckBox* const CHcontrolSET = documentos_->CHcontrolSET;
  QDateEdit* const TXfechaControlSET = documentos_->TXfechaControlSET;
  QPlainTextEdit* const TXcontrolSET = documentos_->TXcontrolSET;
  plat::FlexGrid* const FGccSET = documentos_->FGccSET;
  plat::FlexGrid* const FGcuentaSET = documentos_->FGcuentaSET;
  QCheckBox* const CHbancariosSET = documentos_->CHbancariosSET;
  plat::FlexGrid* const FGevalSET = documentos_->FGevalSET;
  QPlainTextEdit* const TXobsEvalSET = documentos_->TXobsEvalSET;
  plat::FlexGrid* const FGcirugiaSET = documentos_->FGcirugiaSET;
  QComboBox* const CBhistorialSET = documentos_->CBhistorialSET;
  QPushButton* const BOhistorial = documentos_->BOhistorial;
  plat::FlexGrid* const FGhistorialSET = documentos_->FGhistorialSET;
  const QVector<QPushButton*>& BOimprimirSET = documentos_->BOimprimirSET;
  // The cell being edited in the surgery detail or the budget, and its closing.
  int& FilaEdicionSET = documentos_->FilaEdicionSET;
  qint16& ColumnaEdicionSET = documentos_->ColumnaEdicionSET;
  void EditaCeldaSET() { documentos_->EditaCeldaSET(); }
  // The document tab's panel (what the record's hooks and the tests drive).
  PanelDocumentos* documentos() const { return documentos_; }

  // Bottom, laid out by its panel.
  QGroupBox* const FrameNuevaAtencion = pie_->FrameNuevaAtencion;
  QPushButton* const BOnuevo = pie_->BOnuevo;
  QPushButton* const BOabortar = pie_->BOabortar;
  QGroupBox* const Frame7 = pie_->Frame7;
  QPushButton* const BOlicencia = pie_->BOlicencia;
  QGroupBox* const FrameDigitalizacion = pie_->FrameDigitalizacion;
  QPushButton* const BOimagenes = pie_->BOimagenes;
  QPushButton* const BOpdfS = pie_->BOpdfS;

  // Record actions: the buttons that act on the patient on screen.
  void BOnuevo_Click();
  void BOsinRUT_Click();
  void BObuscar_Click();
  void BOalias_Click();
  void BOeliminar_Click();
  void BOfotoPerfil_Click();
  void BOpaint_Click();
  void BOimagenes_Click();
  void BOpdfS_Click();
  void BOlicencia_Click();
  void BOconstanciaGES_Click();
  void BOordenExamenCodificada_Click();
  void BOparamSET_Click() { documentos_->BOparamSET_Click(); }
  void BOnuevoSET_Click() { documentos_->BOnuevoSET_Click(); }
  void BOnuevoSEThoy_Click() { documentos_->BOnuevoSEThoy_Click(); }
  void BOhistorial_Click() { documentos_->BOhistorial_Click(); }
  // The local copy of the photo shown, which "Paint" opens.
  const QString& archivoTemporalFoto() const { return archivoTemporalFoto_; }

 private:
  void conectaAcciones();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The birth date's calendar, once it was built and watched (see eventFilter).
  QObject* calendarioFecnac_ = nullptr;
  void conecta();
  void ArmaCaracteresValidos();
  // False when the login is not a professional of the network (the window then unloads).
  bool CargaUsuarioSesion();
  // Where the session keeps the user's own row.
  static QString ClaveUsuarioSesion();
  void AplicaParametrosUsuario();
  void ArmaGrillaHistorialSET() { documentos_->ArmaGrillaHistorialSET(); }
  void OcultaGrillaFechas();
  void OcultaGrillaAlergias();
  void OcultaGrillaGES();
  // Saving a consultation, each inside the transaction of GrabaConsultaCompleta.
  // The consultation under its key with its vital signs and texts, in one call.
  plat::Sentencia SentenciaConsulta();
  void GrabaConsulta(const plat::Sentencia& graba);
  // Whether the set's tab holds a document the save would store.
  bool HayDocumentosQueGrabar() const;
  // The key of the consultation being saved, to the second.
  QDateTime claveGrabacion();
  // The version a save under that key sends: the one loaded for it, null for a new key.
  QVariant versionParaGrabar(const QDateTime& clave) const;
  // Loading a patient.
  void MuestraDatosPaciente();
  void BuscaEnMaestro();
  void BuscaOrientacionSexual();
  void CargaImagenFoto();
  void HabilitaConsultaActiva();
  // A coded combo chosen by the stored code; an unknown code stops the program with the
  // message naming it.
  // Selects the code; one missing from the catalogue leaves the field empty and says so.
  void eligeCodigoOAvisa(plat::ComboCodigo* combo, qint64 codigo, const QString& queCodigo);
  // The payment-history dialog, shown directly (no permission check); it closes itself when
  // it has nothing to offer.
  void MuestraComoHaPagadoElCliente();
  // After a patient's loading: the payment-history dialog when the newest reservation's
  // payment form (pagos, as the server answered it) is newer than the record's and not its own.
  void OfreceFormasDePago(const plat::Sentencia& pagos);
  // The centre of the reservation handed to this window: the waiting list's when it sent the
  // patient, else the current centre (where today's reservations are linked).
  qint64 centroDeLaReserva() const;
  void leeMemo(int cual, QPlainTextEdit* destino);
  void pintaIndicaciones(bool conLicencia);
  // The allergy and GES grids always have their data columns, bound or not.
  void preparaColumnasAlergias();
  void preparaColumnasGES();
  // Keeps the record log's patient in step with the screen.
  void publicaPaciente();
  // A fill-once catalogue into a combo pair; false when the reading was left undone.
  // What the record keeps for the session: the coded lists, the user's own row, the regions
  // of comunas. Emptied when the server, database, login or network changes.
  static QMap<QString, plat::Filas>& GuardadosDeSesion();
  // The session's coded lists not read yet, as statements to read them ahead.
  static std::vector<plat::Sentencia> CatalogosSinLeer();
  // A coded list kept for the session under its code column's name (null: not read).
  static const plat::Filas* CatalogoDeSesion(const QString& clave, plat::Filas (*lectura)());
  void llenaUnaVez(plat::ComboCodigo* combo, plat::Filas (*lectura)(), const QString& nombre,
                   const QString& codigo, bool posicionaGemelo);
  // Enter in a coded combo moves on; the blood group also drops characters outside the set.
  bool teclaEnCombo(QObject* o, QKeyEvent* k);
  void construyeEntradaDeTexto();
  // The key rules of the text fields; true when the key is consumed.
  bool teclaEnTexto(QObject* o, QKeyEvent* k);
  bool focoSaleDeTexto(QObject* o);
  // Under light validation, a combo without a choice gets the default of its parameter.
  void eligePorOmision(QComboBox* combo, const QString& porOmision, bool porCodigo);

  qint64 numeroFicha_ = 0;
  plat::Filas rsPaciente_;  // the open patient row, kept until the next load
  // The newest consultation as the opening read it, until LeeConsulta takes it.
  struct ConsultaLeida {
    qint64 ficha = 0;
    QDateTime clave;
    plat::Filas filas;
  };
  std::optional<ConsultaLeida> consultaLeida_;
  QVariant versionPaciente_;
  QVariant versionConsulta_;
  QDateTime claveVersionConsulta_;
  // The sick-leave hint read with the consultation under claveVersionConsulta_.
  bool licenciaLeida_ = false;
  QString archivoTemporalFoto_;  // the local copy of the photo shown
  QString RutPaciente_ = QStringLiteral("0");
  QString VrutPaciente_;
  QString CaracteresValidos_;
  double imc_ = 0;
  QVector<QVariant> puntosIMC_;
  QLineSeries* serieIMC_ = nullptr;
  void construyeGraficoIMC();
  void DibujaIMC();
  void LimpiaGraficoIMC();
  QWidget* zonaInferior_ = nullptr;
  QWidget* zonaIzquierda_ = nullptr;
};

}  // namespace tv
