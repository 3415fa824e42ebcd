#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// The list's refresh timer. Enabled or not, it ticks only with an interval above 0 (0 stops
// the refresh); the interval is held between 0 and 65535 milliseconds.
class TimerLista : public QTimer {
  Q_OBJECT
 public:
  explicit TimerLista(QObject* parent = nullptr) : QTimer(parent) {}
  void setInterval(int ms);
  void setEnabled(bool si);
  bool Enabled() const { return habilitado_; }

 private:
  void aplica();
  bool habilitado_ = false;
};

// "  LISTA DE ESPERA": the reservations of one professional at one centre on one day, the
// free hours and the note of that day, the booking area and the actions on a reservation.
class FRlistaEspera : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRlistaEspera(QWidget* parent = nullptr);

  void Form_Load() override;

  // The columns of FGHconsultas other windows read by position.
  enum Columna {
    colNumero = 0,
    colFecha = 1,
    colHora = 2,
    colFicha = 3,
    colNombre = 4,
    colTipo = 5,
    colPrevision = 6,
    colPrevisionC = 7,
    colEstado = 8,
    colMotivo = 9,
    colRevision = 10,
    colCodigoEstado = 11,
    colDoctor = 12,
    colValor = 13,
    colEmail = 14,
    colCodPres = 15,
    colPrestacion = 16,
    colLlegada = 17,
    colBono = 18,
    colTelefono = 19,
    colRut = 20,
    colDv = 21,
    colBonoElectronico = 22,
    colReferido = 23,
    colTemperatura = 24,
    colHgt = 25,
    colPresion = 26,
    colPulso = 27,
    colSaturometria = 28,
    colPeso = 29,
    colTalla = 30,
    colImc = 31,
    colId = 32,
    colVacia = 33,
    kColumnas = 34
  };

  // Public procedures.
  void LlenaHoras();
  void LlenaPrevisiones2(const QString& login);
  void LlenaPrevisionPaciente(int codigo, const QString& login);
  bool HoraDisponible(const QString& hora);
  // The name of a state code; empty for a code the state table lacks.
  QString CambiaEstado(int codigo);

  // Services and booking fields.
  void LlenaPrestaciones();
  void LlenaGrillaPrestaciones();
  void BuscaPrestacionPorCodigo();
  void CHordenPrestaciones_Click();
  void COprestaciones_Change();
  void CalculaImcEnPantalla();

  // Booking.
  void BOnueva_Click();
  void BOaceptar_Click();
  void BOaceptar_LostFocus();
  void BOasigna_Click();
  void BOok_Click();
  void BObuscarPaciente_Click();
  // False when the professional has no login (the user was told) or the reading failed.
  bool BuscaLoginProfesional();

  // Reservation states.
  void BOconfirmar_Click();
  void BOeliminar_Click();
  void BOcancelar_Click();
  void ConfirmaReserva();
  void DesconfirmaReserva();
  void CambiaEstadoSegunLlegada();

  // Sending the patient to the box.
  void BOatender_Click();

  // Editing under the edit lock.
  void BOeditar_Click();

  // Overbooking, moving a reservation, and the export of the day's list.
  void BOsobreCupo_Click();
  void BOmuevePaciente_Click();
  void BOexcel_Click();
  void ArmaListaDeEsperaSelectiva();
  void LlenaResumenListaDeEspera();

  // The reservation history, the duplicate reservations and the deletion of the record.
  void BOubica_Click();
  void BOauditar_Click();
  void BOeliminaFicha_Click();
  // Pressed by the deletion dialog once the record is gone.
  void BOeliminaDatos_Click();

  // The day's list.
  void PreparaGrillaListaDeEspera();
  void ArmaGrillaListaDeEspera();
  void LlenaListaDeEspera();
  void PoneFichaAListaDeEspera();
  void LimpiaReserva();

  // What "Actualizar" runs, for a caller that sent it (LecturasDelRefresco) in one flight after
  // its own write.
  void RefrescaLista();
  // "Actualizar"'s statements in their order: the records put on the list, the list and the
  // day's hours.
  std::vector<plat::Sentencia> LecturasDelRefresco() const;

  // Event handlers.
  void BOrefresh_Click();
  void BOdatos_Click();
  void BOagenda_Click();
  void BOausencias_Click();
  void BOmensajes_Click();
  void BOsemana_Click();
  void BOestablecerZoom_Click();
  void BOsalir_Click();
  void BOgrabaNotas_Click();
  void TXfecha_Change();
  void COdoctor_Foco();
  void COhoras_GotFocus();
  void FGHconsultas_Click(int fila);
  void FGHconsultas_DblClick();
  void Timer1_Timer();

  // Selection and day.
  CONTROL(QLabel, Label1);                // "Centro:"
  CONTROL(plat::ComboCodigo, COcentros);  // its codes are COcentrosC
  CONTROL(QLabel, Label2);                // "Profesionales disponibles para el día:"
  CONTROL(plat::ComboCodigo, COdoctor);   // its codes are COdoctorC
  CONTROL(QLabel, Label3);                // "Fecha:"
  CONTROL(QDateEdit, TXfecha);
  CONTROLES(QLabel, LBrda, LBusuario, LBdoctor, LBdoctorC);
  TimerLista* Timer1;
  CONTROL(QComboBox, CBzoom);
  CONTROL(QPushButton, BOestablecerZoom);

  // The day's list.
  CONTROL(plat::FlexGrid, FGHconsultas);
  // Hidden grids that only the export fills: the visible columns and the summary.
  CONTROLES(plat::FlexGrid, FGHlistaDeEsperaSelectiva, FGHresumenListaDeEspera);

  // Free hours, absence notice, day note.
  CONTROL(QComboBox, COhoras);
  CONTROL(QLabel, LBausencia);
  CONTROL(QLineEdit, TXnota);
  CONTROL(QPushButton, BOgrabaNotas);

  // Booking area.
  CONTROLES(QGroupBox, FrameReserva, FrameDatos, FrameBono, FrameLlegada, FrameSignosVitales);
  CONTROLES(QLabel, LBproceso, LBhoraReserva, LBestado, LBimc);
  CONTROLES(QLineEdit, TXhora, TXrut, TXpaciente, TXtipoPaciente, TXficha, TXfilaConsultas,
            TXfilaControles, TXfono, TXemail, TXmotivo, TXreferido, TXcodPres, TXprestacion,
            TXvalor, TXbono, TXllegada, TXtemperaturaAxilar, TXhgt, TXpresionArterial, TXpulso,
            TXsaturometria, TXpeso, TXtalla);
  CONTROLES(plat::ComboCodigo, COprevision, COprestaciones);
  CONTROLES(QCheckBox, CHelectronico, CHllego);
  CONTROLES(QPushButton, BOaceptar, BObuscarPaciente, BOasigna, BOok, BOcancelar, BOdatos,
            BOeliminaFicha);
  CONTROL(QPushButton, BOeliminaDatos);  // hidden
  CONTROL(QCheckBox, CHordenPrestaciones);

  // Actions.
  CONTROL(QWidget, FrameBotones);
  CONTROLES(QPushButton, BOnueva, BOconfirmar, BOeditar, BOatender, BOeliminar, BOmuevePaciente,
            BOsobreCupo, BOagenda, BOsemana, BOausencias, BOubica, BOauditar, BOmensajes, BOexcel,
            BOrefresh, BOsalir);

  // Window values, read by the tests and the neighbouring windows.
  int EstadoReserva = 0;
  QString LoginProfesional;
  int PosicionProfesional = 0;
  QString RutReserva;
  QString VrutReserva;
  qint64 IdEdicion = 0;
  // The lock a change writes under: this window's own while it edits a reservation, else 0.
  qint64 edicionEnCurso() const;
  int rdacdsId() const { return rdacds_id_; }
  const plat::Filas& estados() const { return estados_; }
  const plat::Filas& prestaciones() const { return prestaciones_; }
  const plat::Filas& listaDelDia() const { return lista_; }
  const QDate& diaDeLaLista() const { return diaLista_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void AnchoDeLaLista();
  void LlenaProfesionales();
  // From the professionals already read when leidos, else reading them again.
  void LlenaProfesionalesDelDia(bool leidos = false);
  bool LeeProfesionales2();
  void LlenaCentros();
  bool AnticipaApertura();
  // The day's list and hours (and the zoom's statements) of a professional, the one chosen by
  // default.
  std::vector<plat::Sentencia> LecturasDelDia(bool conZoom, int profesional = -1) const;
  // What follows a saved booking, in its order, to go in one flight.
  std::vector<plat::Sentencia> LecturasTrasGrabar() const;
  plat::Sentencia CambioDeEstadoSegunLlegada() const;
  void BuscaIdCentroEnRda();
  void CambiaFechaLista();
  void VerificaHorasDelDia();
  void GrabaNotasAgenda();
  // Every cell's text emptied, rows and widths kept.
  void VaciaGrilla();
  // The list, hours and professionals of a day without professionals: nothing.
  void DiaSinProfesionales();
  int codigoCentro() const;
  int codigoProfesional() const;
  void CentraEnPantalla();
  // The seven vital-sign fields of the booking area, in the order they are shown.
  QList<QLineEdit*> camposSignosVitales() const;
  // Booking.
  bool CampoDeReserva(QObject* o, QEvent* e);
  void ChequeaIncumplimientos();
  // HoraTomada: the hour was taken meanwhile and nothing was written.
  enum class Grabacion { Grabada, HoraTomada, SinConexion };
  Grabacion PreparaGrabacionReserva(const QString& hora, const QString& nombreComoSeDigito);
  Grabacion GrabaListaDeEspera(const QString& hora, const QString& nombreComoSeDigito);
  void FinComunDeGrabar();
  // Editing: the lock, and its end after a save or a cancel.
  bool GrabaReservaEnEdicion();
  void FinDeEdicion();
  bool CierraReserva(const QString& hora);
  // The selected row, 0 when it is no longer in the grid.
  int filaSeleccionada() const;

  plat::Filas prestaciones_;
  plat::Filas estados_;
  plat::Filas profesionales_;
  plat::Filas lista_;
  // A doctor's own professional, read with his opening of the list.
  plat::Filas propio_;
  // The day's professionals were read during this load (with the centre's id).
  bool profesionalesLeidos_ = false;
  // The login whose payment forms the combo holds, read by "Nueva" for the booking open.
  QString previsionesDe_;
  int profesionalAnterior_ = 0;
  int rdacds_id_ = 0;
  QDate diaLista_;
  QDate diaMostrado_;
  // The level the window loaded with: opening another window from here rewrites the session's
  // level, not which lists this user may see.
  QString nivel_;
  bool cargando_ = false;
  // Enter in TXcodPres looks the code up before it moves on.
  bool saleConEnter_ = false;
};

}  // namespace tv
