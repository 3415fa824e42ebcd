#pragma once
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Enlace.h"
#include "platform/windows/Formulario.h"

class QChartView;

namespace tv {

// The main window: the login side first, the menus once a user is in. It lives for the whole
// run; closing it ends the program.
class FRmenu : public QMainWindow, public plat::Formulario {
  Q_OBJECT
 public:
  explicit FRmenu(QWidget* parent = nullptr);

  // The window's designed size, in twips, where no screen tells better.
  static constexpr int kAnchoTwips = 19800;
  static constexpr int kAltoTwips = 9000;
  // What the window takes of the given screen (the zoom scales from it).
  static QSize TamanoEnPantalla(const QScreen* pantalla);

  void Form_Load() override;
  void Form_Activate() override;

  void LeeParametrosSistema();
  void Timer1_Timer();
  void LBsalir_Click();
  void cmdCancel_Click();
  void BOestablecerZoom_Click();

  // Login and centre choice.
  void cmdOK_Click();
  void VerificaRedDeAtencion();
  // Answers true when the user check ran to its end with the right password.
  bool ValidaLogin();
  void VerificaAceptacionEnRed();
  void GrabaRecordarContrasena();
  void anticipaSesion();
  void enviaPaneles();
  void MuestraDatosUsuario();
  void LlenaCentrosSalud();
  void COcentro_Click();
  void BOcentro_Click();
  void LeeCreadorRed();
  void LeeParametrosSintonia();
  void MuestraDireccionCentro();
  void LeePrevisiones();
  void LeeEspecialidades();
  void LeeTiposDeSangre();
  void GrabaLogLogin();
  void AbreSitioWeb();
  void RestauraEstiloEnlaces();

  // Steps of the login whose parts are built elsewhere; each does nothing until then.
  void AplicaColoresAlMenu();
  void MuestraControlesZoom();
  void CalculaEspacioUsado();
  void MuestraIndicadores();
  void CHdashboard_Click();
  // Shows the dashboard when CHdashboard is ticked and hides it otherwise.
  void DashBoard();

  // The professional's indicators of one day (level "MEDICO" only).
  void LlenaIndicadores();
  void TXfechaIndicadores_Change();
  CONTROL(plat::FlexGrid, FGHindicadores);

  // The dashboard: attentions per month of the last three years, and per payment form in the
  // year chosen in CBaños.
  void LlenaDashBoard();
  void GraficaAtencionesAnoActual();
  void GraficaAtencionesAnoAnterior();
  void GraficaAtencionesAnoAntepenultimo();
  void GraficaAtencionesPorFormaDePago();
  void CBanos_Click();
  CONTROL(QGroupBox, FrameDashBoard);
  CONTROL(QLabel, Label15);
  CONTROL_NOMBRADO(QComboBox, CBanos, "CBaños");
  QChartView* GRatencionesAnoActual;
  QChartView* GRatencionesAnoAnterior;
  QChartView* GRatencionesAnoAntepenultimo;
  QChartView* GRatencionesXprevisionAnoActual;
  CONTROL(QLabel, LBano);
  QString anoActual;
  int anoAnterior = 0;
  qint16 anoAntepenultimo = 0;
  int anoElegido = 0;

  // Storage statistics.
  void BOrecalcularEspacio_Click();
  CONTROL(QGroupBox, Frame1);
  QLabel* LBbytesFichas;
  QLabel* LBbytesRespaldos;
  QLabel* LBbytesPDFs;
  QLabel* LBbytesImagenes;
  CONTROLES(QLabel, LBespacioUsado, LBusadoEnGB);
  CONTROL(plat::Enlace, BOrecalcularEspacio);
  double gBytesUsados = 0;

  // System messages put to the user at each tick, and the answers to join requests.
  void LeeMensajesDelSistema();
  void GrabaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo, const QString& de,
                    const QString& para, int leido, qint64 idRespuesta);
  void MarcaMensajeRespondido(qint64 idRespuesta);
  void ApruebaUsuarioenRedDeAtencion(const QString& login);
  qint64 idMensajeActual = 0;
  qint64 idMensajeNuevo = 0;

  // Main menu and links: each opens its window through the permission check.
  struct EntradaMenu {
    QAction* FRmenu::*control;
    const char* ventana;  // window opened
    const char* permiso;  // permission name asked for
  };
  static const QList<EntradaMenu>& entradasMenu();
  void MiReceta_Click();
  void BOmensajes_Click();
  void IMmensajes_Click();
  void BOolvido_Click();
  void BOregistrarse_Click();

  // Login side.
  CONTROLES(QGroupBox, FrameLogin, FrameNoTienesCuenta, FrameCentro, FrameCentroSalud, FrameRDA,
            FrameUsuario, FrameProfesional, FrameMensajes, FrameIndicadores, FrameServidor,
            FrameEspacio);
  CONTROLES(QLineEdit, TXrda, txtUserName, txtPassword, TXcentro, TXcentroC, TXrda2, TXhosting);
  CONTROLES(QCheckBox, CHrecordar, CHdashboard);
  CONTROLES(plat::Enlace, cmdOK, cmdCancel, BOregistrarse, BOolvido, BOcentro, BOmensajes,
            IMmensajes, LBsalir);
  CONTROLES(QLabel, LBnoTienesCuenta, LBdireccionCentro, LBcomunaCentro, LBregionCentro,
            LBregionCentroC, LBusuID, LBlogin, LBnombreUsuario, LBrut, LBvrut, LBrol,
            LBcodigoProfesional, LBespecialidad, LBloginCreador, XLBversion);
  CONTROL(plat::ComboCodigo, COcentro);
  CONTROL(QDateEdit, TXfechaIndicadores);
  QTimer* Timer1;

  // Zoom of the main window; shown once a user is in.
  CONTROL(QLabel, LBzoom);
  CONTROL(QComboBox, CBzoom);
  CONTROL(QPushButton, BOestablecerZoom);

  // Menu bar, by control name (captions as shown).
  QAction* FichaClinica;
  QAction* Agenda;
  QAction* Coloresyaspecto;
  QMenu* Configuracion;
  QAction* MiListaDeClinicas;
  QAction* milistadecirugias;
  QAction* Milistadeformasdepago;
  QAction* Milistademedicamentos;
  QAction* MiInformacionProfesional;
  QAction* MiReceta;
  QAction* MiRoldeusuario;
  QAction* MisParametrosdelSet;
  QAction* MisParametrosdeUsuario;
  QMenu* Informes;
  QAction* NominadeAtenciones;
  QAction* MisIngresos;
  QAction* ResumendeAtenciones;
  QAction* ResumendeDiagnosticos;
  QAction* PacientesporPrevision;
  QAction* PacientesporDiagnostico;
  QAction* PacientesporOcupacion;
  QAction* PacientesporAnamnesis;
  QAction* PacientesconLicenciaMedica;
  QAction* CambiarMiContrasena;
  QAction* CrearHorasMedicas;
  QAction* corrigehorasmedicas;
  QAction* Descargarfichasrespaldadas;
  QAction* RespaldodeInformacion;
  QAction* AcercaDe;

  // The ten entries that wait for a completed login.
  QList<QAction*> entradasDeSesion() const;

  // Remembered at load.
  QString rutaRecordarme;
  bool recordarmeEncontrado = false;
  QString redRecordada, loginRecordado, claveRecordada;
  qint16 intentosFallidos = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construyeMenu();
  void construyeLogin();
  void conectaLogin();
  void conectaMenu();
  void abreEntrada(const QString& ventana, const QString& permiso);
  void estiloEnlace(QWidget* w, const QColor& color, int puntos, bool subrayado, bool negrita);
  void cargaDatosCompartidos();
  // The panels' answers, once they come: only for the login that sent them.
  void completaPaneles(quint64 entrada);
  bool claveValida_ = false;
  // Counts the clicks on "Entrar": a panels' answer of an earlier one fills nothing.
  quint64 entradas_ = 0;
  // The moment the login's log entry carries, fixed when it is read ahead so that its turn
  // finds the same statement.
  QDateTime momentoEntrada_;
  void construyeZoom();
  void construyeIndicadores();
  void construyeDashBoard();
  void construyeEspacio();
  void graficaMeses(QChartView* grafico, int ano);
  void ZoomAlCargar();
  void OcupaLaPantalla();
  void CabeEnLaPantalla();
  void AltoDeIndicadores();
};

}  // namespace tv
