#include "waitlist/FRlistaEspera.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/SignosVitales.h"
#include "comunes/ValorNumerico.h"
#include "comunes/Zoom.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Nombrado.h"
#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/ListaEsperaBD.h"

namespace tv {
namespace {

using plat::Dialogos;

using nivel::kMedico;

// A tuning parameter in milliseconds; 0 when the row or the value is missing.
int parametroSintonia(const QString& columna) {
  const plat::Filas& p = sesion().parametros.gRsParametrosSintonia;
  if (p.vacia()) return 0;
  return p.valor(columna).toInt();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The refresh timer

void TimerLista::setInterval(int ms) {
  QTimer::setInterval(qBound(0, ms, 65535));
  aplica();
}

void TimerLista::setEnabled(bool si) {
  habilitado_ = si;
  aplica();
}

void TimerLista::aplica() {
  if (habilitado_ && interval() > 0) {
    if (!isActive()) start();
  } else {
    stop();
  }
}

// ---------------------------------------------------------------------------------------
// The window

FRlistaEspera::FRlistaEspera(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("  LISTA DE ESPERA"));

  kit::etiqueta(Label1, QStringLiteral("Centro:"));
  kit::etiqueta(Label2, QStringLiteral("Profesionales disponibles para el día:"));
  kit::etiqueta(Label3, QStringLiteral("Fecha:"));
  TXfecha->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  TXfecha->setCalendarPopup(true);
  fechaGuardable(TXfecha);
  LBdoctorC->hide();
  Timer1 = new TimerLista(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  CBzoom->setToolTip(QStringLiteral("Zoom %"));
  kit::boton(BOestablecerZoom, QStringLiteral("Aplicar"));

  FGHconsultas->setMinimumWidth(plat::twips(14000));
  // Its designed height while nothing is booked; the booking frame takes part of it (see
  // eventFilter).
  FGHconsultas->setMinimumHeight(plat::twips(4500));
  FGHlistaDeEsperaSelectiva->setParent(this);
  FGHlistaDeEsperaSelectiva->hide();
  FGHresumenListaDeEspera->setParent(this);
  FGHresumenListaDeEspera->hide();

  kit::etiqueta(LBausencia, QStringLiteral("Prestador con Aviso de Ausencia"));
  LBausencia->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  kit::boton(BOgrabaNotas, QStringLiteral("Graba Nota->"), QStringLiteral("GRABA NOTA"));

  // Booking area: its fields belong to the booking; here they exist with their names.
  kit::marco(FrameReserva, QStringLiteral("Reserva de Hora Médica:"));
  kit::marco(FrameDatos, QStringLiteral("Datos de la reserva:"));
  TXhora->hide();
  plat::soloDigitos(TXficha);
  TXfilaConsultas->hide();
  TXfilaControles->hide();
  plat::soloDigitos(TXcodPres);
  TXprestacion->hide();
  plat::soloDigitos(TXvalor);
  CHelectronico->setText(QStringLiteral("¿Vendido aquí?"));
  CHllego->setText(QStringLiteral("Llegó"));
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  kit::boton(BObuscarPaciente, QStringLiteral("Buscar"));
  kit::boton(BOasigna, QStringLiteral(" Sin RUT"));
  kit::boton(BOok, QStringLiteral("Grabar"));
  kit::boton(BOcancelar, QStringLiteral("Cancelar"));
  kit::boton(BOdatos, QString());
  BOdatos->hide();
  kit::boton(BOeliminaFicha, QStringLiteral("Eliminar ficha"),
             QStringLiteral("Elimina definitivamente la ficha del paciente"));
  kit::boton(BOeliminaDatos, QString());
  BOeliminaDatos->hide();

  CHordenPrestaciones->setText(QStringLiteral("Ordenar Prestaciones x  Nombre"));
  TXrut->setToolTip(QStringLiteral("(Sin puntos ni guión)"));
  TXhora->setInputMask(QStringLiteral("99:99;_"));

  // The patient and booking data; the RUT and its buttons stay outside, so they can be used
  // while the data are locked.
  auto* gd = new QGridLayout(FrameDatos);
  int f = 0;
  auto fila = [&](const QString& titulo, QWidget* w, QWidget* extra = nullptr) {
    gd->addWidget(new QLabel(titulo), f, 0);
    gd->addWidget(w, f, 1);
    if (extra) gd->addWidget(extra, f, 2);
    ++f;
  };
  fila(QStringLiteral("Paciente:"), TXpaciente);
  fila(QStringLiteral("Ficha:"), TXficha);
  fila(QStringLiteral("Tipo de paciente:"), TXtipoPaciente, LBestado);
  fila(QStringLiteral("Fono:"), TXfono);
  fila(QStringLiteral("E-mail:"), TXemail);
  fila(QStringLiteral("Motivo:"), TXmotivo);
  fila(QStringLiteral("Referido por:"), TXreferido);
  fila(QStringLiteral("Forma de pago:"), COprevision);
  fila(QStringLiteral("Código Prestación:"), TXcodPres, COprestaciones);
  // Payment, arrival and vital signs beside the patient's data: the booking, the list above it
  // and the window's buttons read together on a laptop screen.
  auto* derecha = new QVBoxLayout;
  gd->addLayout(derecha, 0, 3, f, 1);
  gd->setVerticalSpacing(3);
  gd->setColumnStretch(1, 1);
  gd->setColumnStretch(3, 1);
  // Payment, arrival and vital signs each in their own frame.
  auto* pago = new QHBoxLayout(kit::marco(FrameBono, QStringLiteral("Bono, Boleta o Aclaración "
                                                                    "del pago:")));
  pago->addWidget(TXbono, 2);
  pago->addWidget(new QLabel(QStringLiteral("Valor $")));
  pago->addWidget(TXvalor, 1);
  pago->addWidget(CHelectronico);
  derecha->addWidget(FrameBono);
  auto* llegada = new QHBoxLayout(kit::marco(
      FrameLlegada, QStringLiteral("Información de la llegada del paciente al Centro de Salud:")));
  llegada->addWidget(new QLabel(QStringLiteral("Hora de Llegada:")));
  llegada->addWidget(TXllegada);
  llegada->addWidget(CHllego);
  llegada->addStretch();
  derecha->addWidget(FrameLlegada);
  auto* vitales =
      new QGridLayout(kit::marco(FrameSignosVitales, QStringLiteral("Signos Vitales:")));
  // The index is written here: room for its value, as for the other signs.
  LBimc->setMinimumWidth(LBimc->fontMetrics().horizontalAdvance(QStringLiteral("000,0")) + 8);
  LBimc->setFrameShape(QFrame::StyledPanel);
  SignosVitales({TXtemperaturaAxilar, TXhgt, TXpresionArterial, TXpulso, TXsaturometria, TXpeso,
                 TXtalla, LBimc},
                {QStringLiteral("T.Axi:"), QStringLiteral("HGT:"), QStringLiteral("Pr.Art.:"),
                 QStringLiteral("Pulso:"), QStringLiteral("Satur.:"), QStringLiteral("Peso:"),
                 QStringLiteral("Talla:"), QStringLiteral("IMC:")})
      .enRejilla(vitales, 0, 4);
  derecha->addWidget(FrameSignosVitales);
  derecha->addWidget(CHordenPrestaciones, 0, Qt::AlignRight);
  derecha->addStretch();
  auto* vr = new QVBoxLayout(FrameReserva);
  vr->setSpacing(3);
  // What is being booked and the RUT it is for, on one line.
  auto* rut = new QHBoxLayout;
  rut->addWidget(LBproceso);
  rut->addWidget(LBhoraReserva);
  rut->addSpacing(12);
  rut->addWidget(new QLabel(QStringLiteral("RUT:")));
  rut->addWidget(TXrut);
  rut->addWidget(BOaceptar);
  rut->addWidget(BObuscarPaciente);
  rut->addWidget(BOasigna);
  rut->addStretch();
  vr->addLayout(rut);
  vr->addWidget(FrameDatos);
  auto* br = new QHBoxLayout;
  br->addWidget(BOeliminaFicha);
  br->addStretch();
  br->addWidget(BOok);
  br->addWidget(BOcancelar);
  vr->addLayout(br);

  kit::boton(BOnueva, QStringLiteral("Reservar hora"));
  kit::boton(BOconfirmar, QStringLiteral("Confirmar"));
  kit::boton(BOeditar, QStringLiteral("Editar"),
             QStringLiteral("Ingresar la hora de llega del paciente y el pago"));
  kit::boton(BOatender, QStringLiteral("Al box"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOmuevePaciente, QStringLiteral("Cambia hora"),
             QStringLiteral("Permite cambiar la hora de reserva dentro del día activo"));
  kit::boton(BOsobreCupo, QStringLiteral("Sobrecupo"),
             QStringLiteral("Crear sobrecupo dentro del día activo"));
  kit::boton(BOagenda, QStringLiteral("Edita Agenda"),
             QStringLiteral("Permite modificar y eliminar las horas médicas disponibles"));
  kit::boton(BOsemana, QStringLiteral("Semana"));
  kit::boton(BOausencias, QStringLiteral("Ausencia"),
             QStringLiteral("Anuncia la ausencia de un profesional"));
  kit::boton(BOubica, QStringLiteral("Historial"));
  kit::boton(BOauditar, QStringLiteral("Duplicados"),
             QStringLiteral("Pacientes con más de una reserva en el día"));
  kit::boton(BOmensajes, QStringLiteral("Mensajes"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOrefresh, QStringLiteral("Refresh"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  // Layout: selection on top, the list, then free hours and note, booking and actions.
  auto* arriba = new QGridLayout;
  arriba->addWidget(LBrda, 0, 0);
  arriba->addWidget(LBusuario, 0, 1);
  arriba->addWidget(LBdoctor, 0, 2);
  arriba->addWidget(LBdoctorC, 0, 3);
  arriba->addWidget(new QLabel(QStringLiteral("Zoom %")), 0, 4);
  arriba->addWidget(CBzoom, 0, 5);
  arriba->addWidget(BOestablecerZoom, 0, 6);
  arriba->addWidget(Label1, 1, 0);
  arriba->addWidget(COcentros, 1, 1);
  arriba->addWidget(Label2, 1, 2);
  arriba->addWidget(COdoctor, 1, 3);
  arriba->addWidget(Label3, 1, 4);
  arriba->addWidget(TXfecha, 1, 5);
  auto* nota = new QHBoxLayout;
  // The free hours are chosen before the booking opens; the edit shows its hour box there.
  nota->addWidget(new QLabel(QStringLiteral("Hora:")));
  nota->addWidget(COhoras);
  nota->addWidget(TXhora);
  nota->addWidget(LBausencia);
  nota->addStretch();
  nota->addWidget(BOgrabaNotas);
  nota->addWidget(TXnota, 2);
  // Two rows of eight: a laptop screen is not wide enough for sixteen buttons in one.
  auto* acciones = new QGridLayout(FrameBotones);
  acciones->setContentsMargins(0, 0, 0, 0);
  int i = 0;
  for (QPushButton* b : {BOnueva, BOconfirmar, BOeditar, BOatender, BOeliminar, BOmuevePaciente,
                         BOsobreCupo, BOagenda, BOsemana, BOausencias, BOubica, BOauditar,
                         BOmensajes, BOexcel, BOrefresh, BOsalir}) {
    acciones->addWidget(b, i / 8, i % 8);
    ++i;
  }
  // Taller than a laptop screen while booking: the content scrolls inside the window.
  auto* v = new QVBoxLayout(plat::contenidoDesplazable(this));
  v->addLayout(arriba);
  v->addWidget(FGHconsultas, 1);
  v->addLayout(nota);
  v->addWidget(FrameReserva);
  v->addWidget(BOdatos);
  v->addWidget(BOeliminaDatos);
  // The window's buttons stay in sight below what scrolls.
  acciones->setContentsMargins(9, 3, 9, 6);
  layout()->addWidget(FrameBotones);
  FrameReserva->installEventFilter(this);

  connect(TXfecha, &QDateEdit::dateChanged, this, [this] { TXfecha_Change(); });
  connect(FGHconsultas, &QTableWidget::cellClicked, this,
          [this](int fila, int) { FGHconsultas_Click(fila); });
  connect(FGHconsultas, &QTableWidget::cellDoubleClicked, this,
          [this] { FGHconsultas_DblClick(); });
  connect(Timer1, &QTimer::timeout, this, &FRlistaEspera::Timer1_Timer);
  connect(BOrefresh, &QPushButton::clicked, this, &FRlistaEspera::BOrefresh_Click);
  connect(BOdatos, &QPushButton::clicked, this, &FRlistaEspera::BOdatos_Click);
  connect(BOagenda, &QPushButton::clicked, this, &FRlistaEspera::BOagenda_Click);
  connect(BOausencias, &QPushButton::clicked, this, &FRlistaEspera::BOausencias_Click);
  connect(BOmensajes, &QPushButton::clicked, this, &FRlistaEspera::BOmensajes_Click);
  connect(BOsemana, &QPushButton::clicked, this, &FRlistaEspera::BOsemana_Click);
  connect(BOestablecerZoom, &QPushButton::clicked, this, &FRlistaEspera::BOestablecerZoom_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRlistaEspera::BOsalir_Click);
  connect(BOgrabaNotas, &QPushButton::clicked, this, &FRlistaEspera::BOgrabaNotas_Click);
  connect(BOnueva, &QPushButton::clicked, this, &FRlistaEspera::BOnueva_Click);
  connect(BOconfirmar, &QPushButton::clicked, this, &FRlistaEspera::BOconfirmar_Click);
  connect(BOeditar, &QPushButton::clicked, this, &FRlistaEspera::BOeditar_Click);
  connect(BOatender, &QPushButton::clicked, this, &FRlistaEspera::BOatender_Click);
  connect(BOsobreCupo, &QPushButton::clicked, this, &FRlistaEspera::BOsobreCupo_Click);
  connect(BOmuevePaciente, &QPushButton::clicked, this, &FRlistaEspera::BOmuevePaciente_Click);
  connect(BOexcel, &QPushButton::clicked, this, &FRlistaEspera::BOexcel_Click);
  connect(BOubica, &QPushButton::clicked, this, &FRlistaEspera::BOubica_Click);
  connect(BOauditar, &QPushButton::clicked, this, &FRlistaEspera::BOauditar_Click);
  connect(BOeliminaFicha, &QPushButton::clicked, this, &FRlistaEspera::BOeliminaFicha_Click);
  connect(BOeliminaDatos, &QPushButton::clicked, this, &FRlistaEspera::BOeliminaDatos_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRlistaEspera::BOeliminar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRlistaEspera::BOcancelar_Click);
  connect(BOaceptar, &QPushButton::clicked, this, &FRlistaEspera::BOaceptar_Click);
  connect(BOasigna, &QPushButton::clicked, this, &FRlistaEspera::BOasigna_Click);
  connect(BOok, &QPushButton::clicked, this, &FRlistaEspera::BOok_Click);
  connect(BObuscarPaciente, &QPushButton::clicked, this, &FRlistaEspera::BObuscarPaciente_Click);
  connect(CHordenPrestaciones, &QCheckBox::clicked, this,
          &FRlistaEspera::CHordenPrestaciones_Click);
  connect(COprestaciones, &QComboBox::currentIndexChanged, this,
          &FRlistaEspera::COprestaciones_Change);
  connect(TXpeso, &QLineEdit::textChanged, this, &FRlistaEspera::CalculaImcEnPantalla);
  connect(TXtalla, &QLineEdit::textChanged, this, &FRlistaEspera::CalculaImcEnPantalla);
  for (QWidget* w : std::initializer_list<QWidget*>{
           TXpaciente, TXtipoPaciente, TXfono, TXemail, TXreferido, TXbono, TXvalor, TXllegada,
           TXrut, TXcodPres, COprestaciones, COprevision, TXhora, BOaceptar})
    w->installEventFilter(this);
  for (QLineEdit* t : camposSignosVitales()) t->installEventFilter(this);
  COdoctor->installEventFilter(this);
  COhoras->installEventFilter(this);
  FGHconsultas->installEventFilter(this);

  // The timer is on from the window's creation; the load gives it its interval.
  Timer1->setEnabled(true);
}

bool FRlistaEspera::eventFilter(QObject* o, QEvent* e) {
  if (CampoDeReserva(o, e)) return true;
  const QEvent::Type t = e->type();
  // While booking the list keeps its titles and three rows; the booking frame takes the rest.
  if (o == FrameReserva && (t == QEvent::Show || t == QEvent::Hide)) {
    const int fila = FGHconsultas->verticalHeader()->defaultSectionSize();
    FGHconsultas->setMinimumHeight(
        t == QEvent::Show ? 4 * fila + 2 * FGHconsultas->frameWidth() +
                                FGHconsultas->horizontalScrollBar()->sizeHint().height()
                          : plat::twips(4500));
  }
  if (o == COdoctor && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
    COdoctor_Foco();
  } else if (o == COdoctor && t == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) LlenaHoras();
  } else if (o == COhoras && t == QEvent::FocusIn) {
    COhoras_GotFocus();
  } else if (o == FGHconsultas && t == QEvent::Show) {
    AnchoDeLaLista();
  } else if (o == FGHconsultas && t == QEvent::FocusIn) {
    Timer1->setEnabled(false);
  } else if (o == FGHconsultas && t == QEvent::FocusOut) {
    Timer1->setEnabled(true);
  }
  return plat::Ventana::eventFilter(o, e);
}

int FRlistaEspera::codigoCentro() const { return ValorEntero(COcentros->codigoTexto()); }

int FRlistaEspera::codigoProfesional() const { return ValorEntero(COdoctor->codigoTexto()); }

QList<QLineEdit*> FRlistaEspera::camposSignosVitales() const {
  return {TXtemperaturaAxilar, TXhgt, TXpresionArterial, TXpulso, TXsaturometria, TXpeso, TXtalla};
}

// ---------------------------------------------------------------------------------------
// Load

void FRlistaEspera::Form_Load() {
  const Sesion& s = sesion();
  const QString nivel = s.ingreso.gNivelUsuario;
  nivel_ = nivel;
  cargando_ = true;
  // The opening's reads go in one flight: a doctor's all of them, another user's up to the
  // day's professionals (the list and the hours are then of the first one offered).
  const plat::Anticipadas alcance;
  {
    const QSignalBlocker b(TXfecha);
    TXfecha->setDate(QDate::currentDate());
  }
  LlenaCentros();
  const bool diaAnticipado = AnticipaApertura();
  plat::Filas apertura;
  if (nivel == kMedico) {
    // His weekly hours, his own professional and the month's hours in one statement: the
    // message on the month's hours still comes once the list is shown.
    if (!ConReintento(
            [&] {
              apertura = ListaEsperaBD::AperturaDelMedico(
                  ValorEntero(s.ingreso.codigoProfesional), s.ingreso.gLogin,
                  ValorEntero(s.ingreso.centroCodigo), QDate::currentDate());
            },
            Transaccion::Ninguna))
      return;
    if (apertura.vacia() || !apertura.valor(QStringLiteral("tiene_horario")).toBool()) {
      Dialogos::mensaje(
          QStringLiteral("No has creado tu horario de atención. Házlo en el Menú. "
                         "Configuración, Pérfil y Horario"));
      // The menu the message points to stays: only this window closes.
      Unload();
      return;
    }
  }
  propio_ = apertura;
  profesionalesLeidos_ = false;
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  BOeliminar->setEnabled(false);
  LBrda->setText(s.ingreso.red);
  diaMostrado_ = TXfecha->date();
  FrameReserva->hide();
  LBusuario->setText(s.catalogos.gRsUsuario.vacia()
                         ? QString()
                         : s.catalogos.gRsUsuario.texto(QStringLiteral("nombre")));
  CentraEnPantalla();
  COprestaciones->show();

  // The services and the states are code tables no user can write: read once for the run.
  Sesion::Catalogos& cat = sesion().catalogos;
  if (cat.gRsPrestaciones.vacia() || cat.gRsEstadosListaEspera.vacia()) {
    if (!ConReintento(
            [&] {
              cat.gRsPrestaciones = ListaEsperaBD::Prestaciones();
              cat.gRsEstadosListaEspera = ListaEsperaBD::EstadosListaEspera();
            },
            Transaccion::Ninguna))
      return;
  }
  prestaciones_ = cat.gRsPrestaciones;
  estados_ = cat.gRsEstadosListaEspera;
  LlenaPrestaciones();
  LlenaGrillaPrestaciones();

  Timer1->setInterval(
      parametroSintonia(nivel == kMedico ? QStringLiteral("intervalo_refresh_lista_medico")
                                         : QStringLiteral("intervalo_refresh_lista_secretaria")));

  LimpiaReserva();
  VaciaGrilla();
  PreparaGrillaListaDeEspera();
  LlenaProfesionales();
  if (descargado()) return;
  // A doctor's professionals were read just above, with the centre's id.
  if (!profesionalesLeidos_) LlenaProfesionalesDelDia();
  if (descargado()) return;
  if (!diaAnticipado) plat::BaseDeDatos::anticipaSinEsperar(LecturasDelDia(true));
  LlenaListaDeEspera();
  AnchoDeLaLista();

  COhoras->setEnabled(true);
  CHelectronico->setChecked(true);
  LlenaHoras();

  if (!ConReintento(
          [&] {
            LlenaComboZoom(this);
            LeeZoom(s.ingreso.gLogin, QStringLiteral("FRlistaEspera"), s.ingreso.gNombreComputador);
          },
          Transaccion::Ninguna))
    return;
  CBzoom->setCurrentText(QString::number(sesion().ingreso.gZoom));
  AplicaZoom(this, ValorEntero(CBzoom->currentText()));

  if (nivel == kMedico && apertura.valor(QStringLiteral("horas_del_mes")).isNull())
    Dialogos::mensaje(QStringLiteral("No tienes horas creadas para el mes ") +
                      TXfecha->date().toString(QStringLiteral("MM-yyyy")) +
                      QStringLiteral(" , puedes hacerlo en el Menú: Agenda"));
  cargando_ = false;
}

void FRlistaEspera::LlenaCentros() {
  const Sesion& s = sesion();
  COcentros->clear();
  for (int i = 0; i < s.catalogos.gRsCentros.size(); ++i)
    COcentros->agrega(s.catalogos.gRsCentros.texto(i, QStringLiteral("nombre_centro")),
                      s.catalogos.gRsCentros.valor(i, QStringLiteral("codigo_centro")));
  if (COcentros->count() > 0) COcentros->setCurrentIndex(0);
}

// Sends what the opening reads in its order; answers whether the day's list and hours went
// too (a doctor's, of his own professional).
bool FRlistaEspera::AnticipaApertura() {
  const Sesion& s = sesion();
  const QDate hoy = TXfecha->date();
  std::vector<plat::Sentencia> vuelo;
  if (nivel_ == kMedico)
    vuelo.push_back(ListaEsperaBD::AperturaDelMedicoSql(ValorEntero(s.ingreso.codigoProfesional),
                                                        s.ingreso.gLogin,
                                                        ValorEntero(s.ingreso.centroCodigo), hoy));
  if (!s.parametros.gRsParametrosUsuario.vacia()) vuelo.push_back(LecturaDeColores(this));
  if (s.catalogos.gRsPrestaciones.vacia() || s.catalogos.gRsEstadosListaEspera.vacia()) {
    vuelo.push_back(ListaEsperaBD::PrestacionesSql());
    vuelo.push_back(ListaEsperaBD::EstadosListaEsperaSql());
  }
  vuelo.push_back(ListaEsperaBD::ProfesionalesDelDiaYCentroSql(nivel_, s.ingreso.gLogin, hoy,
                                                               s.ingreso.red, codigoCentro()));
  const bool conDia = nivel_ == kMedico && ValorEntero(s.ingreso.codigoProfesional) > 0;
  if (conDia) {
    const std::vector<plat::Sentencia> dia =
        LecturasDelDia(true, ValorEntero(s.ingreso.codigoProfesional));
    vuelo.insert(vuelo.end(), dia.begin(), dia.end());
  }
  // Each answer is taken as it comes: the window fills itself while the server reads the rest.
  plat::BaseDeDatos::anticipaSinEsperar(vuelo);
  return conDia;
}

std::vector<plat::Sentencia> FRlistaEspera::LecturasDelDia(bool conZoom, int profesional) const {
  const Sesion& s = sesion();
  const int centro = codigoCentro();
  if (profesional < 0) profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  std::vector<plat::Sentencia> v = {ListaEsperaBD::ListaDeEsperaSql(centro, profesional, dia),
                                    ListaEsperaBD::DatosDelDiaSql(centro, profesional, dia)};
  if (conZoom)
    for (plat::Sentencia& z : ComunesBD::LecturaDeZoomSql(
             s.ingreso.gLogin, QStringLiteral("FRlistaEspera"), s.ingreso.gNombreComputador))
      v.push_back(std::move(z));
  return v;
}

// The list's columns side by side, as far as the screen allows: the window grows with it.
void FRlistaEspera::AnchoDeLaLista() {
  int ancho =
      2 * FGHconsultas->frameWidth() + FGHconsultas->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < FGHconsultas->columnCount(); ++c)
    if (!FGHconsultas->isColumnHidden(c)) ancho += FGHconsultas->columnWidth(c);
  // What the screen leaves the list: the window manager's borders (as the window is kept on
  // the screen) and the margins beside it.
  const QScreen* pantalla = screen();
  const QMargins m = FGHconsultas->parentWidget()->layout()->contentsMargins();
  const int disponible =
      pantalla ? pantalla->availableGeometry().width() - 16 - m.left() - m.right() : ancho;
  FGHconsultas->setMinimumWidth(qMax(plat::twips(14000), qMin(ancho, disponible)));
}

void FRlistaEspera::CentraEnPantalla() {
  const QScreen* pantalla = screen();
  if (!pantalla) return;
  const QRect r = pantalla->availableGeometry();
  const QSize t = sizeHint();
  move(r.x() + (r.width() - t.width()) / 2, r.y() + (r.height() - t.height()) / 2);
}

// ---------------------------------------------------------------------------------------
// Professionals

bool FRlistaEspera::LeeProfesionales2() {
  const Sesion& s = sesion();
  const QDate dia = TXfecha->date();
  const int centro = codigoCentro();
  return ConReintento(
      [&] {
        profesionales_ = ListaEsperaBD::ProfesionalesDelDiaYCentro(nivel_, s.ingreso.gLogin, dia,
                                                                   s.ingreso.red, centro);
      },
      Transaccion::Ninguna);
}

void FRlistaEspera::LlenaProfesionales() {
  if (nivel_ != kMedico) return;
  // The doctor's own professional came with the opening of the list.
  const plat::Filas& propio = propio_;
  if (propio.vacia() || propio.valor(QStringLiteral("codigo_profesional")).isNull()) {
    COdoctor->setEnabled(false);
    return;
  }
  if (COdoctor->count() == 0) LlenaProfesionalesDelDia();
  if (descargado()) return;
  const int codigo = propio.valor(QStringLiteral("CODIGO_PROFESIONAL")).toInt();
  LBdoctorC->setText(QString::number(codigo));
  LBdoctor->setText(propio.texto(QStringLiteral("Nombre_profesional")));
  // A doctor sees his own list only: when his professional is not offered, no list is shown.
  if (!COdoctor->seleccionaCodigo(codigo)) COdoctor->clear();
  COdoctor->setEnabled(false);
}

void FRlistaEspera::LlenaProfesionalesDelDia(bool leidos) {
  if (!leidos && !LeeProfesionales2()) return;
  if (cargando_) profesionalesLeidos_ = true;
  const int medicoPropio = ValorEntero(LBdoctorC->text());
  const bool medico = nivel_ == kMedico && !LBdoctorC->text().isEmpty();
  {
    const QSignalBlocker b(COdoctor);
    COdoctor->clear();
    if (profesionales_.vacia()) return;
    // A network's day runs to hundreds of professionals, refilled after every save: added at
    // once, the box hears of them once.
    COdoctor->agregaFilas(profesionales_, QStringLiteral("Nombre_profesional"),
                          QStringLiteral("CODIGO_PROFESIONAL"));
    COdoctor->setCurrentIndex(0);
    if (medico && !COdoctor->seleccionaCodigo(medicoPropio)) COdoctor->clear();
  }
  BuscaIdCentroEnRda();
}

void FRlistaEspera::BuscaIdCentroEnRda() {
  // The centre's id comes with the professionals, read for the centre now chosen.
  const QVariant id =
      profesionales_.vacia() ? QVariant() : profesionales_.valor(QStringLiteral("rdacds_id"));
  if (id.isNull()) {
    Dialogos::mensaje(
        QStringLiteral("No ha sido posible encontrar el ID del centro de salud en la Red de "
                       "atención ") +
        sesion().ingreso.red);
    // No list can be read without the centre: the window closes, the program goes on.
    Unload();
    return;
  }
  rdacds_id_ = id.toInt();
}

// ---------------------------------------------------------------------------------------
// Change of day

void FRlistaEspera::TXfecha_Change() { CambiaFechaLista(); }

void FRlistaEspera::CambiaFechaLista() {
  profesionalAnterior_ = codigoProfesional();
  if (!LeeProfesionales2()) return;
  if (profesionales_.vacia()) {
    DiaSinProfesionales();
    return;
  }
  LlenaProfesionalesDelDia(true);
  if (descargado()) return;
  BOdatos->click();
  LlenaHoras();
  LlenaListaDeEspera();
  VerificaHorasDelDia();
  diaMostrado_ = TXfecha->date();
}

void FRlistaEspera::VerificaHorasDelDia() {
  if (profesionalAnterior_ <= 0 || COdoctor->count() == 0) return;
  int i = 0;
  while (ValorEntero(COdoctor->codigo(i).toString()) != profesionalAnterior_ &&
         i < COdoctor->count() - 1)
    ++i;
  if (ValorEntero(COdoctor->codigo(i).toString()) != profesionalAnterior_)
    Dialogos::mensaje(QStringLiteral("Profesional sin horas médicas el día seleccionado."));
  if (i == COdoctor->currentIndex()) return;
  COdoctor->setCurrentIndex(i);
  // The list and the hours follow the professional now shown.
  BOdatos->click();
  LlenaHoras();
  LlenaListaDeEspera();
}

void FRlistaEspera::DiaSinProfesionales() {
  // Nobody attends that day: the former day's list must not stand under the new date.
  {
    const QSignalBlocker b(COdoctor);
    if (COdoctor->isEnabled()) COdoctor->clear();
  }
  if (nivel_ == kMedico) return;
  VaciaGrilla();
  PreparaGrillaListaDeEspera();
  lista_ = plat::Filas();
  LlenaHoras();
  diaMostrado_ = TXfecha->date();
}

// ---------------------------------------------------------------------------------------
// Focus, clicks and the timer

void FRlistaEspera::COdoctor_Foco() {
  if (cargando_) return;
  BOdatos->click();
  LlenaHoras();
  LlenaListaDeEspera();
}

void FRlistaEspera::COhoras_GotFocus() { BOok->setEnabled(true); }

void FRlistaEspera::FGHconsultas_Click(int fila) {
  sesion().reserva.gFilaListaEspera = fila;
  BOeliminar->setEnabled(true);
  ColoreaGrilla(FGHconsultas, fila);
}

void FRlistaEspera::FGHconsultas_DblClick() { BOatender->click(); }

void FRlistaEspera::Timer1_Timer() {
  if (descargado()) return;
  // The records put on the list and the list, in one flight (the tick reads no hours).
  std::vector<plat::Sentencia> vuelo = LecturasDelRefresco();
  vuelo.pop_back();
  const plat::Anticipadas alcance(vuelo);
  PoneFichaAListaDeEspera();
  VaciaGrilla();
  ArmaGrillaListaDeEspera();
  LlenaListaDeEspera();
  ColoreaGrilla(FGHconsultas, FGHconsultas->Row());
}

// ---------------------------------------------------------------------------------------
// Buttons that open other windows, zoom and exit

void FRlistaEspera::BOagenda_Click() {
  if (!TXpaciente->text().isEmpty()) {
    Dialogos::mensaje(QStringLiteral(
        "TIENE UN PACIENTE SIN GRABAR, DEBE DECIDIR SI LO GRABA O ELIMINA LA RESERVA"));
    return;
  }
  AbreFormulario(QStringLiteral("FRagendaMedica"), QStringLiteral("FRagendaMedica"));
}

void FRlistaEspera::BOausencias_Click() {
  AbreFormulario(QStringLiteral("FRausencias"), QStringLiteral("FRausencias"));
}

void FRlistaEspera::BOmensajes_Click() {
  AbreFormulario(QStringLiteral("FRmensajes"), QStringLiteral("FRmensajes"));
  if (QWidget* w = plat::Ventanas::busca(QStringLiteral("FRmensajes"))) w->hide();
}

void FRlistaEspera::BOsemana_Click() {
  Timer1->setEnabled(false);
  const QPointer<FRlistaEspera> lista(this);
  AbreFormulario(QStringLiteral("FRagendaSemanal"), QStringLiteral("FRagendaSemanal"));
  // However the calendar ended (its "Salir", the title bar's close button, a refusal before it
  // showed), the list refreshes again, unless it was closed meanwhile.
  if (lista && !descargado()) Timer1->setEnabled(true);
}

void FRlistaEspera::BOestablecerZoom_Click() {
  const Sesion& s = sesion();
  const int zoom = static_cast<qint16>(ValorEntero(CBzoom->currentText()));
  if (!ConReintento(
          [&] {
            AplicaZoom(this, zoom);
            GrabaZoom(s.ingreso.gLogin, QStringLiteral("FRlistaEspera"),
                      s.ingreso.gNombreComputador, zoom);
          },
          Transaccion::Una))
    return;
  Dialogos::mensaje(
      QStringLiteral("Para que el cambio tenga efecto debes volver a ingresar al formulario."));
  Timer1->setEnabled(false);
  Unload();
}

void FRlistaEspera::BOsalir_Click() {
  Timer1->setEnabled(false);
  Unload();
}

}  // namespace tv
