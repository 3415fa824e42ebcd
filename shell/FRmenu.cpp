/*
 * Builds the main window in code, loads its starting state and runs its periodic tick. The
 * constructor lays out menu, login side, zoom controls and side panels and creates the timer
 * without starting it. Form_Load then fills in a remembered login, connects to the database,
 * disables the session's menu entries and starts the timer. Form_Activate shows the version and
 * reads the system parameters into sesion(), which the zoom code and the tick also use. LBsalir,
 * cmdCancel and closing the window all end the program with code 0, while missing start conditions
 * end it with code 1.
 */
#include "shell/FRmenu.h"
#include "platform/windows/Nombrado.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

#include "comunes/Comunes.h"
#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "comunes/Zoom.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "shell/FRmenuLoginBD.h"

namespace tv {
namespace {

using plat::nombrado;

// The object name is set apart from the caption because the two differ: names have no spaces, as
// in "MiReceta" for "Mi Receta". The action belongs to dueno, which deletes it with itself.
QAction* accion(QWidget* dueno, const QString& nombre, const QString& texto) {
  auto* a = new QAction(texto, dueno);
  a->setObjectName(nombre);
  return a;
}

}  // namespace

// The order of the steps matters. construyeMenu gives the QAction and QMenu pointers their values,
// which are indeterminate before it. construyeLogin installs the central widget and the layout of
// FrameRDA, and construyeDashBoard adds its own parts to both, so it has to come later.
FRmenu::FRmenu(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(plat::Dialogos::tituloPrograma());
  construyeMenu();
  construyeLogin();
  construyeZoom();
  construyeIndicadores();
  construyeDashBoard();
  construyeEspacio();
  // The designed size is a starting point: OcupaLaPantalla replaces it at once with the size for
  // the actual screen, and falls back to these same measures when there is none.
  resize(plat::twips(kAnchoTwips), plat::twips(kAltoTwips));
  OcupaLaPantalla();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // One minute, in milliseconds, until LeeParametrosSistema sets the interval stored in the
  // database. The timer does not run yet; Form_Load starts it.
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, &FRmenu::Timer1_Timer);
}

// Entries appear on the bar in the order they are added here. Object names keep the accents of the
// control names ("FichaClínica") while the C++ members drop them (FichaClinica), so a search by
// object name needs the accented spelling.
void FRmenu::construyeMenu() {
  QMenuBar* barra = menuBar();
  FichaClinica = accion(this, QStringLiteral("FichaClínica"), QStringLiteral("Ficha Clínica"));
  Agenda = accion(this, QStringLiteral("Agenda"), QStringLiteral("Agenda"));
  Coloresyaspecto =
      accion(this, QStringLiteral("Coloresyaspecto"), QStringLiteral("Colores y aspecto"));
  barra->addAction(FichaClinica);
  barra->addAction(Agenda);
  barra->addAction(Coloresyaspecto);

  Configuracion =
      nombrado(new QMenu(QStringLiteral("Configuración"), this), QStringLiteral("Configuración"));
  // The menu and the action that stands for it on the bar are separate objects, and both get the
  // name. The action is the one entradasDeSesion hands out, so code that goes by the name of an
  // entry finds it there too.
  Configuracion->menuAction()->setObjectName(QStringLiteral("Configuración"));
  MiListaDeClinicas =
      accion(this, QStringLiteral("MiListaDeClinicas"), QStringLiteral("Mi lista de clínicas"));
  milistadecirugias =
      accion(this, QStringLiteral("milistadecirugias"), QStringLiteral("Mi lista de cirugías"));
  Milistadeformasdepago = accion(this, QStringLiteral("Milistadeformasdepago"),
                                 QStringLiteral("Mi lista de formas de pago"));
  Milistademedicamentos = accion(this, QStringLiteral("Milistademedicamentos"),
                                 QStringLiteral("Mi lista de medicamentos"));
  MiInformacionProfesional = accion(this, QStringLiteral("MiInformaciónProfesional"),
                                    QStringLiteral("Mi perfil y horarios"));
  MiReceta = accion(this, QStringLiteral("MiReceta"), QStringLiteral("Mi Receta"));
  MiRoldeusuario =
      accion(this, QStringLiteral("MiRoldeusuario"), QStringLiteral("Mi Rol de usuario"));
  MisParametrosdelSet =
      accion(this, QStringLiteral("MisParámetrosdelSet"), QStringLiteral("Mis Parámetros del Set"));
  MisParametrosdeUsuario = accion(this, QStringLiteral("MisParámetrosdeUsuario"),
                                  QStringLiteral("Mis Parámetros de Usuario"));
  // This list fixes the order inside the menu. An action created above but left out of it would
  // exist without being shown.
  Configuracion->addActions({MiListaDeClinicas, milistadecirugias, Milistadeformasdepago,
                             Milistademedicamentos, MiInformacionProfesional, MiReceta,
                             MiRoldeusuario, MisParametrosdelSet, MisParametrosdeUsuario});
  barra->addMenu(Configuracion);

  Informes = nombrado(new QMenu(QStringLiteral("Informes"), this), QStringLiteral("Informes"));
  // Named twice for the same reason as Configuración: the menu's action is what gets disabled and
  // enabled on the bar.
  Informes->menuAction()->setObjectName(QStringLiteral("Informes"));
  NominadeAtenciones =
      accion(this, QStringLiteral("NóminadeAtenciones"), QStringLiteral("Nómina de Atenciones"));
  MisIngresos = accion(this, QStringLiteral("MisIngresos"), QStringLiteral("Mis Ingresos"));
  ResumendeAtenciones =
      accion(this, QStringLiteral("ResumendeAtenciones"), QStringLiteral("Resumen de Atenciones"));
  ResumendeDiagnosticos = accion(this, QStringLiteral("ResumendeDiagnósticos"),
                                 QStringLiteral("Resumen de Diagnósticos"));
  PacientesporPrevision = accion(this, QStringLiteral("PacientesporPrevisión"),
                                 QStringLiteral("Pacientes por Previsión"));
  PacientesporDiagnostico = accion(this, QStringLiteral("PacientesporDiagnóstico"),
                                   QStringLiteral("Pacientes por Diagnóstico"));
  PacientesporOcupacion = accion(this, QStringLiteral("PacientesporOcupación"),
                                 QStringLiteral("Pacientes por Ocupación"));
  PacientesporAnamnesis = accion(this, QStringLiteral("PacientesporAnamnésis"),
                                 QStringLiteral("Pacientes por Anamnésis"));
  PacientesconLicenciaMedica = accion(this, QStringLiteral("PacientesconLicenciaMédica"),
                                      QStringLiteral("Pacientes con Licencia Médica"));
  Informes->addActions({NominadeAtenciones, MisIngresos, ResumendeAtenciones, ResumendeDiagnosticos,
                        PacientesporPrevision, PacientesporDiagnostico, PacientesporOcupacion,
                        PacientesporAnamnesis, PacientesconLicenciaMedica});
  barra->addMenu(Informes);

  CambiarMiContrasena =
      accion(this, QStringLiteral("CambiarMiContraseña"), QStringLiteral("Cambiar Mi Contraseña"));
  CrearHorasMedicas =
      accion(this, QStringLiteral("CrearHorasMédicas"), QStringLiteral("Crear horas médicas"));
  corrigehorasmedicas =
      accion(this, QStringLiteral("corrigehorasmédicas"), QStringLiteral("Corrige horas médicas"));
  Descargarfichasrespaldadas = accion(this, QStringLiteral("Descargarfichasrespaldadas"),
                                      QStringLiteral("Descargar o eliminar respaldo"));
  RespaldodeInformacion = accion(this, QStringLiteral("RespaldodeInformación"),
                                 QStringLiteral("Respaldo de Información"));
  barra->addActions({CambiarMiContrasena, CrearHorasMedicas, corrigehorasmedicas,
                     Descargarfichasrespaldadas, RespaldodeInformacion});
  // The about window, and through it the user roles, have no other way in.
  AcercaDe = accion(this, QStringLiteral("AcercaDe"), QStringLiteral("Acerca de"));
  barra->addAction(AcercaDe);
}

// The two menus are represented by their menu actions: disabling one keeps the whole menu from
// opening, so its entries need no handling of their own. AcercaDe is not in the list, and
// Form_Load disables it separately. An entry added to the bar that must wait for the login has to
// be added here as well.
QList<QAction*> FRmenu::entradasDeSesion() const {
  return {FichaClinica,
          Agenda,
          Coloresyaspecto,
          Configuracion->menuAction(),
          Informes->menuAction(),
          CambiarMiContrasena,
          CrearHorasMedicas,
          corrigehorasmedicas,
          Descargarfichasrespaldadas,
          RespaldodeInformacion};
}

// Creates the two columns of the central widget and fills them from the controls the class already
// holds as members. Adding a control to a layout also places it inside the widget that owns the
// layout, which is why few parents are given explicitly. The signals are connected last, when
// every control has its place.
void FRmenu::construyeLogin() {
  auto* central = new QWidget(this);
  auto* raiz = new QHBoxLayout(central);

  // Left: the login.
  kit::marco(FrameLogin, QStringLiteral("Inicie Sesión de Usuario:"));
  auto* login = new QVBoxLayout(FrameLogin);
  TXrda->setPlaceholderText(QStringLiteral("Red de atención"));
  txtUserName->setPlaceholderText(QStringLiteral("correo electrónico"));
  txtPassword->setEchoMode(QLineEdit::Password);
  CHrecordar->setText(QStringLiteral("Recordar contraseña"));
  cmdOK->setText(QStringLiteral("Entrar"));
  cmdCancel->setText(QStringLiteral("Salir"));
  BOolvido->setText(QStringLiteral("Olvidé mi contraseña"));
  auto* cuenta = new QHBoxLayout(FrameNoTienesCuenta);
  kit::etiqueta(LBnoTienesCuenta, QStringLiteral("¿No tienes cuenta?"));
  BOregistrarse->setText(QStringLiteral("Obtener registro"));
  cuenta->addWidget(LBnoTienesCuenta);
  cuenta->addWidget(BOregistrarse);
  cuenta->addStretch();
  login->addWidget(TXrda);
  login->addWidget(txtUserName);
  login->addWidget(txtPassword);
  login->addWidget(CHrecordar);
  auto* botones = new QHBoxLayout;
  botones->addWidget(cmdOK);
  botones->addStretch();
  botones->addWidget(cmdCancel);
  login->addLayout(botones);
  login->addWidget(BOolvido);
  login->addWidget(FrameNoTienesCuenta);

  auto* centro = new QHBoxLayout(FrameCentro);
  BOcentro->setText(QStringLiteral("Acceder"));
  centro->addWidget(COcentro, 1);
  centro->addWidget(BOcentro);
  // The stretch goes at the end of the login's own layout, below FrameNoTienesCuenta, so spare
  // height collects there and the fields stay together at the top.
  login->addStretch();

  // Left, under the login: the user once he is in. The centre choice stays usable after the
  // login frame has gone.
  auto* izquierda = new QVBoxLayout;
  // The layout given to this frame is used again by construyeDashBoard, which adds LBano to it.
  // Without it that call would go through a null pointer.
  kit::marco(FrameRDA, QStringLiteral("Red de atención:"));
  TXrda2->setReadOnly(true);
  (new QVBoxLayout(FrameRDA))->addWidget(TXrda2);
  kit::marco(FrameUsuario, QStringLiteral("Identificación del usuario:"));
  auto* usuario = new QGridLayout(FrameUsuario);
  // Four columns: the name spans them all, the login takes three with the user's ID in the fourth,
  // and the third row uses one cell each for LBrut, the dash, LBvrut and the role.
  usuario->addWidget(LBnombreUsuario, 0, 0, 1, 4);
  usuario->addWidget(LBlogin, 1, 0, 1, 3);
  usuario->addWidget(LBusuID, 1, 3);
  usuario->addWidget(LBrut, 2, 0);
  usuario->addWidget(new QLabel(QStringLiteral("-")), 2, 1);
  usuario->addWidget(LBvrut, 2, 2);
  usuario->addWidget(LBrol, 2, 3);
  kit::marco(FrameProfesional, QStringLiteral("Profesional:"));
  auto* profesional = new QHBoxLayout(FrameProfesional);
  // Hidden by its own call, so it stays out of sight when FrameProfesional is shown; a label with
  // no room on screen can still hold its text for other code.
  LBloginCreador->hide();
  profesional->addWidget(LBcodigoProfesional);
  profesional->addWidget(LBespecialidad, 1);
  profesional->addWidget(LBloginCreador);
  kit::marco(FrameMensajes, QStringLiteral("Mensajería interna"));
  auto* mensajes = new QHBoxLayout(FrameMensajes);
  IMmensajes->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
  BOmensajes->setText(QStringLiteral("Mensajes"));
  mensajes->addWidget(IMmensajes);
  mensajes->addWidget(BOmensajes);
  mensajes->addStretch();
  new QVBoxLayout(FrameIndicadores);
  CHdashboard->setText(QStringLiteral("Ver DashBoard estadístico"));
  izquierda->addWidget(FrameLogin);
  izquierda->addWidget(FrameCentro);
  izquierda->addWidget(FrameRDA);
  izquierda->addWidget(FrameUsuario);
  izquierda->addWidget(FrameProfesional);
  izquierda->addWidget(FrameMensajes);
  izquierda->addWidget(CHdashboard);
  // The storage use goes under the user, so that the right-hand column has room for the whole
  // table of indicators.
  izquierda->addWidget(FrameEspacio);
  izquierda->addStretch();
  // An explicit hide outlasts the showing of the parent. BOmensajes sits inside FrameMensajes and
  // is hidden on its own account, so showing the frame does not bring it up: it needs its own
  // show().
  for (QWidget* w :
       std::initializer_list<QWidget*>{FrameRDA, FrameUsuario, FrameProfesional, FrameMensajes,
                                       FrameIndicadores, CHdashboard, BOmensajes})
    w->hide();

  // Right: the chosen centre, where the data are, the version.
  auto* derecha = new QVBoxLayout;
  kit::marco(FrameCentroSalud, QStringLiteral("Centro de Salud:"));
  auto* cs = new QGridLayout(FrameCentroSalud);
  TXcentro->setReadOnly(true);
  cs->addWidget(TXcentro, 0, 0);
  cs->addWidget(new QLabel(QStringLiteral("ID:")), 0, 1);
  cs->addWidget(TXcentroC, 0, 2);
  // The code is a short number: the name takes the row.
  TXcentroC->setMaximumWidth(plat::twips(1200));
  cs->setColumnStretch(0, 1);
  cs->addWidget(LBdireccionCentro, 1, 0, 1, 3);
  cs->addWidget(LBcomunaCentro, 2, 0, 1, 3);
  cs->addWidget(LBregionCentro, 3, 0, 1, 2);
  cs->addWidget(LBregionCentroC, 3, 2);
  new QVBoxLayout(FrameEspacio);
  kit::marco(FrameServidor, QStringLiteral("Tus datos están aquí:"));
  auto* srv = new QVBoxLayout(FrameServidor);
  TXhosting->setReadOnly(true);
  srv->addWidget(TXhosting);
  TXfechaIndicadores->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  TXfechaIndicadores->setCalendarPopup(true);
  LBsalir->setText(QStringLiteral("Salir"));
  derecha->addWidget(FrameCentroSalud);
  derecha->addWidget(FrameIndicadores);
  derecha->addStretch();
  derecha->addWidget(FrameServidor);
  auto* pie = new QHBoxLayout;
  pie->addWidget(XLBversion);
  pie->addStretch();
  pie->addWidget(LBsalir);
  derecha->addLayout(pie);

  // Both columns get stretch 1. construyeDashBoard later adds its frame to this same layout with
  // stretch 2, so while the dashboard shows, it aims at half the width: 1 + 1 + 2, with 2 of the 4
  // parts its own.
  raiz->addLayout(izquierda, 1);
  raiz->addLayout(derecha, 1);
  // The window takes ownership of the widget here. From this call on centralWidget() answers it,
  // which construyeDashBoard and CabeEnLaPantalla depend on.
  setCentralWidget(central);

  connect(LBsalir, &plat::Enlace::clicked, this, &FRmenu::LBsalir_Click);
  connect(cmdCancel, &plat::Enlace::clicked, this, &FRmenu::cmdCancel_Click);
  conectaLogin();
  conectaMenu();
}

// Works from the available area, which leaves out taskbars and the like. An available area of 1920
// by 1040 gives 1904 by 1000. A null screen gives the designed size instead.
QSize FRmenu::TamanoEnPantalla(const QScreen* pantalla) {
  if (!pantalla) return {plat::twips(kAnchoTwips), plat::twips(kAltoTwips)};
  const QRect util = pantalla->availableGeometry();
  // Room for the window manager's title bar and borders.
  return {util.width() - 16, util.height() - 40};
}

// The main window is the user's desk: it takes the screen it is on, so the whole menu bar, the
// indicators and the dashboard have their room.
void FRmenu::OcupaLaPantalla() {
  resize(TamanoEnPantalla(screen()));
  // The position is the corner of the available area, not of the screen, so a taskbar at the top
  // or left is not covered. With no screen the window stays where it is.
  if (screen()) move(screen()->availableGeometry().topLeft());
}

// While the login and the user's frames show together the window grows past the screen; once
// the login has gone it comes back inside it (a window never shrinks by itself).
void FRmenu::CabeEnLaPantalla() {
  // Layouts normally recompute later, from the event loop. Activating them now, the inner one
  // before the window's, makes minimumSizeHint() below count the frames just hidden or shown
  // rather than the old arrangement.
  if (QLayout* l = centralWidget()->layout()) l->activate();
  if (layout()) layout()->activate();
  // The minimum is applied last, so it wins over the screen. With room for 1904 by 1000, a window
  // of 2000 by 1100 becomes 1904 by 1000; if its contents need a height of 1050, it becomes 1904
  // by 1050.
  resize(size().boundedTo(TamanoEnPantalla(screen())).expandedTo(minimumSizeHint()));
}

// Puts the window in its state before login. The database connection comes before the zoom, since
// ZoomAlCargar gives up unless the session says "OK", and the timer starts last, once the rest is
// set.
void FRmenu::Form_Load() {
  TXfechaIndicadores->setDate(QDate::currentDate());
  TXcentroC->setEnabled(false);
  FrameCentroSalud->hide();
  FrameCentro->hide();
  FrameEspacio->hide();
  FrameNoTienesCuenta->show();
  intentosFallidos = 0;

  Sesion& s = sesion();
  rutaRecordarme = Recordarme::ruta();
  // Kept in the session because the zoom is read and saved by login, window and computer name
  // together, so the same user can have a different one on each machine.
  s.ingreso.gNombreComputador = QSysInfo::machineHostName();

  Recordarme::Datos datos;
  recordarmeEncontrado = Recordarme::lee(&datos);
  // The remembered values are put in the fields and nothing more: no login is attempted here.
  // Without them the three strings stay empty, and the empty loginRecordado makes the steps below
  // skip the zoom.
  if (recordarmeEncontrado) {
    redRecordada = datos.red;
    loginRecordado = datos.login;
    claveRecordada = datos.clave;
    TXrda->setText(redRecordada);
    txtUserName->setText(loginRecordado);
    txtPassword->setText(claveRecordada);
    CHrecordar->setChecked(true);
  }

  ConectaBaseDeDatos();
  TXhosting->setText(plat::BaseDeDatos::ajustes().servidor);

  for (QAction* a : entradasDeSesion()) a->setEnabled(false);
  // Our own entry to the about window waits for the login as well: before it, no permission
  // row could let it open.
  AcercaDe->setEnabled(false);

  // Has to come before ZoomAlCargar, which looks the zoom up by the session's gLogin.
  if (!loginRecordado.isEmpty()) s.ingreso.gLogin = loginRecordado;
  if (!loginRecordado.isEmpty()) ZoomAlCargar();
  Timer1->start();
}

// Puts the zoom controls at the right of the status bar, hidden until other code shows them. The
// plain container has no parent when created; addPermanentWidget gives it to the status bar.
void FRmenu::construyeZoom() {
  auto* zona = new QWidget;
  auto* fila = new QHBoxLayout(zona);
  fila->setContentsMargins(0, 0, 0, 0);
  kit::etiqueta(LBzoom, QStringLiteral("Zoom %"));
  BOestablecerZoom->setText(QStringLiteral("Aplicar"));
  fila->addWidget(LBzoom);
  fila->addWidget(CBzoom);
  fila->addWidget(BOestablecerZoom);
  statusBar()->addPermanentWidget(zona);
  for (QWidget* w : {static_cast<QWidget*>(LBzoom), static_cast<QWidget*>(CBzoom),
                     static_cast<QWidget*>(BOestablecerZoom)})
    w->hide();
  // Filled from the start, so a user who typed his login (no zoom read at load) still finds
  // the steps, at 100, when the controls show.
  LlenaComboZoom(this);
  connect(BOestablecerZoom, &QPushButton::clicked, this, &FRmenu::BOestablecerZoom_Click);
}

// The zoom of a remembered login, at load.
void FRmenu::ZoomAlCargar() {
  // Without a connection nothing is read now: the first activation ends the program through
  // the error routine.
  if (sesion().conexion.gEstadoConexion != QLatin1String("OK")) return;
  LlenaComboZoom(this);
  // LeeZoom returns nothing used here: the zoom is picked up from the session's gZoom afterwards.
  // When the reading does not succeed, the window keeps its present size.
  if (!ConReintento([] {
        const Sesion& s = sesion();
        LeeZoom(s.ingreso.gLogin, QStringLiteral("FRmenu"), s.ingreso.gNombreComputador);
      }))
    return;
  CBzoom->setCurrentText(QString::number(sesion().ingreso.gZoom));
  // Takes the number back from the combo instead of from gZoom, so the zoom applied is the one the
  // control shows.
  AplicaZoom(this, CBzoom->currentText().toInt());
}

void FRmenu::BOestablecerZoom_Click() {
  // Text that is not a whole number converts to 0, so the test below turns it away together with
  // zero and negatives, and nothing is applied or saved.
  const int zoom = CBzoom->currentText().toInt();
  if (zoom <= 0) return;
  // Applied before it is saved, so the window already has the new zoom while the saving is under
  // way or being retried.
  AplicaZoom(this, zoom);
  ConReintento([zoom] {
    const Sesion& s = sesion();
    GrabaZoom(s.ingreso.gLogin, QStringLiteral("FRmenu"), s.ingreso.gNombreComputador, zoom);
  });
  // Unlike the other zoomable windows this one stays open: closing the main window would end
  // the program. The new zoom is already in effect, so no "enter again" message either.
}

void FRmenu::Form_Activate() {
  XLBversion->setText(QStringLiteral("Versión %1.%2.%3")
                          .arg(TERVALON_VERSION_MAJOR)
                          .arg(TERVALON_VERSION_MINOR)
                          .arg(TERVALON_VERSION_PATCH));
  // Must come before the Acrobat test, which takes both the viewer's path and the download address
  // from the rows it leaves in the session.
  LeeParametrosSistema();
  const plat::Filas& p = sesion().parametros.gRsParametrosSistema;
  if (p.vacia()) return;  // the reading failed and was left undone
  const QString visor = RutaLocal(p.texto(QStringLiteral("par_ruta_y_nombredll_acrobat")));
  // isFile() is false for a missing file and also for a folder, so a path that stops at the
  // program's directory counts as not installed. The program then ends with code 1 after the
  // message.
  if (!QFileInfo(visor).isFile()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Hola !, No tienes instalado Acrobat Reader en tu equipo, y es un "
                       "prerequisito del sistema para visualizar ") +
        QStringLiteral("fichas y documentos en formato PDF. Es gratuito y lo puedes descargar "
                       "desde ") +
        p.texto(QStringLiteral("par_url_acrobat_reader")));
    plat::Dialogos::terminaPrograma(1);
  }
}

// Reads the system parameters, creates the home and temporary folders and sets the timer's
// interval. The work runs inside ConReintento, so the whole block may be repeated and each step
// has to bear being done again.
void FRmenu::LeeParametrosSistema() {
  ConReintento([this] {
    Sesion& s = sesion();
    // Read into a local first: the session's rows are replaced further down, once the new ones are
    // known not to be empty.
    plat::Filas leidos = FRmenuLoginBD::ParametrosSistema();
    if (leidos.vacia()) {
      plat::Dialogos::mensaje(QStringLiteral("Problemas al leer parámetros del sistema"));
      // At the start nothing can work without them; later the ones read at the start stay.
      if (s.parametros.gRsParametrosSistema.vacia()) plat::Dialogos::terminaPrograma(1);
      return;
    }
    s.parametros.gRsParametrosSistema = std::move(leidos);
    const plat::Filas& p = s.parametros.gRsParametrosSistema;
    CreaCarpetaSiNoExiste(p.texto(QStringLiteral("par_ruta_home")));
    CreaCarpetaSiNoExiste(p.texto(QStringLiteral("par_ruta_temp")));
    // Kept apart from the rows in its local form, so other code can use the folder without
    // converting the stored path again.
    s.parametros.gRutaTemporal = RutaLocal(p.texto(QStringLiteral("par_ruta_temp")));
    bool ok = false;
    // Surrounding spaces are accepted, so " 45000 " gives 45000. An empty text or "12,5" leaves ok
    // false and raises the type error. By then the session already has the new rows and the
    // temporary path, while the timer keeps its earlier interval.
    const int intervalo =
        p.valor(QStringLiteral("par_intervalo_timer_fichaclinica")).toString().trimmed().toInt(&ok);
    if (!ok)
      throw plat::ErrorPrograma(plat::kErrorTipo,
                                QStringLiteral("El intervalo del temporizador no es un número."));
    // In milliseconds. Form_Load has normally started the timer by now, and changing the interval
    // of a running QTimer restarts its count from this moment.
    Timer1->setInterval(intervalo);
    // The file store is not among them: it is the network's own, read at "Entrar".
  });
}

// Stopped while it runs, so the next tick comes one interval after this one ends however long
// a question stays open.
void FRmenu::Timer1_Timer() {
  Timer1->stop();
  LeeMensajesDelSistema();
  // Goes back to today before the indicators are shown, so a window left open overnight moves to
  // the new day. A date the user picked therefore lasts until the next tick.
  TXfechaIndicadores->setDate(QDate::currentDate());
  // The indicators are the doctor's: for any other level the frame goes.
  if (sesion().ingreso.gNivelUsuario == nivel::kMedico)
    MuestraIndicadores();
  else
    FrameIndicadores->hide();
  // Starts with whatever interval is set at this point, so a change made while the messages were
  // being handled counts from the next tick.
  Timer1->start();
}

void FRmenu::LBsalir_Click() { plat::Dialogos::terminaPrograma(0); }

// Hides the window first, so it is already off the screen while the program shuts down.
void FRmenu::cmdCancel_Click() {
  hide();
  plat::Dialogos::terminaPrograma(0);
}

// The title bar's close button takes the same way out as "Salir". The event is accepted before the
// program is ended, so the window does not refuse to close.
void FRmenu::closeEvent(QCloseEvent* e) {
  e->accept();
  plat::Dialogos::terminaPrograma(0);
}

}  // namespace tv
