// The login side of the main window: "Entrar", the centre choice, the shared data every
// window reads, and the link look of the login controls.
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QUrl>
#include <functional>

#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Parametros.h"
#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/dialogs/Escritorio.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuLoginBD.h"
#include "shell/FRmenuPanelesBD.h"

namespace tv {
namespace {

// A required value of the user's row or of a centre that is null: the row cannot be used.
constexpr int kErrorNulo = 94;

QString requerido(const plat::Filas& f, int fila, const QString& columna) {
  const QVariant v = f.valor(fila, columna);
  if (v.isNull())
    throw plat::ErrorPrograma(kErrorNulo,
                              QStringLiteral("Uso no válido de Null (%1)").arg(columna));
  return v.toString();
}

// A 0/1 column stored as null counts as neither.
bool esCero(const QVariant& v) {
  return !v.isNull() && v.toString().trimmed() == QLatin1String("0");
}

const QColor kAzulMarino(0, 0, 128);
const QColor kAzul(0, 0, 255);

}  // namespace

void FRmenu::conectaLogin() {
  connect(cmdOK, &plat::Enlace::clicked, this, &FRmenu::cmdOK_Click);
  connect(BOcentro, &plat::Enlace::clicked, this, &FRmenu::BOcentro_Click);
  connect(COcentro, &QComboBox::currentIndexChanged, this, [this] { COcentro_Click(); });
  connect(CHdashboard, &QCheckBox::toggled, this, [this] { CHdashboard_Click(); });
  // Enter moves on; it never logs in by itself.
  connect(txtUserName, &QLineEdit::returnPressed, txtPassword, [this] { txtPassword->setFocus(); });
  connect(txtPassword, &QLineEdit::returnPressed, cmdOK, [this] { cmdOK->setFocus(); });
  setTabOrder(TXrda, txtUserName);
  setTabOrder(txtUserName, txtPassword);
  setTabOrder(txtPassword, cmdOK);
  setTabOrder(cmdOK, COcentro);
  setTabOrder(COcentro, BOcentro);
  for (QWidget* w : std::initializer_list<QWidget*>{cmdOK, cmdCancel, LBsalir, BOolvido,
                                                    BOregistrarse, BOcentro, CHrecordar})
    w->installEventFilter(this);
  RestauraEstiloEnlaces();
}

// ---- "Entrar" ------------------------------------------------------------------------------

void FRmenu::cmdOK_Click() {
  // The login's reads go ahead in a few flights (each step below still runs its own, taking
  // what was read); whatever a refused login left unread goes with this click.
  const plat::Anticipadas alcance;
  ++entradas_;
  if (!TXrda->text().isEmpty() && !txtUserName->text().isEmpty())
    plat::BaseDeDatos::anticipa({FRmenuLoginBD::RedDeAtencionSql(TXrda->text()),
                                 FRmenuLoginBD::RolDeLoginSql(txtUserName->text(), TXrda->text())});
  TXrda2->setText(TXrda->text());
  VerificaRedDeAtencion();
  if (TXrda->text().isEmpty()) return;
  if (!ValidaLogin()) return;
  LeeCreadorRed();
  if (LBloginCreador->text().isEmpty()) return;
  cargaDatosCompartidos();
}

void FRmenu::cargaDatosCompartidos() {
  FrameIndicadores->show();
  FrameMensajes->show();
  FrameRDA->show();
  LeeParametrosSintonia();
  LeeParametrosUsuario(true);
  // The lists that end the program when empty are taken (read ahead with the session) before
  // the panels' flight, which carries the log entry: a login that ends here leaves none.
  LeePrevisiones();
  LeeEspecialidades();
  LeeTiposDeSangre();
  // The panels, the colours and the log entry need nothing the user waits for: they travel
  // while the menus come on and fill in when their answers come.
  enviaPaneles();
  FrameEspacio->show();
  // Only a doctor has indicators: anyone else's frame goes at once, without a statement.
  if (sesion().ingreso.gNivelUsuario != nivel::kMedico) MuestraIndicadores();
  CHdashboard->setChecked(flag(sesion().parametros.gRsParametrosUsuario,
                               QStringLiteral("parusu_mostrar_dashboard_automaticamente")));
  MuestraControlesZoom();
  for (QAction* a : entradasDeSesion()) a->setEnabled(true);
  AcercaDe->setEnabled(true);
  AbreSitioWeb();
}

void FRmenu::completaPaneles(quint64 entrada) {
  if (entrada != entradas_) return;
  // Taken first from the flight that wrote it: a statement not read ahead drops what was
  // read ahead, and the entry would be written once more.
  GrabaLogLogin();
  MuestraDireccionCentro();
  AplicaColoresAlMenu();
  CalculaEspacioUsado();
  if (sesion().ingreso.gNivelUsuario == nivel::kMedico) MuestraIndicadores();
}

void FRmenu::VerificaRedDeAtencion() {
  ConReintento(
      [this] {
        const QString red = TXrda->text();
        if (red.isEmpty()) return;
        const plat::Filas f = FRmenuLoginBD::RedDeAtencion(red);
        if (f.vacia()) {
          plat::Dialogos::mensaje(QStringLiteral("La red de atención ") + red +
                                  QStringLiteral(" no existe en el sistema"));
          TXrda->clear();
          TXrda->setFocus();
        }
      },
      Transaccion::Ninguna);
}

bool FRmenu::ValidaLogin() {
  bool completo = false;
  const bool corrio = ConReintento(
      [this, &completo] {
        completo = false;
        claveValida_ = false;
        if (txtUserName->text().isEmpty()) return;
        Sesion& s = sesion();
        s.ingreso.gLogin = txtUserName->text();
        // The public login only learns which login role the account has in that network.
        const QString rol = FRmenuLoginBD::RolDeLogin(s.ingreso.gLogin, TXrda->text());
        if (rol.isEmpty()) {
          FRmenuLoginBD::EntradaFallida(s.ingreso.gLogin);
          plat::Dialogos::mensaje(QStringLiteral("Usuario no existe"));
          if (intentosFallidos == 3) {
            plat::Dialogos::mensaje(QStringLiteral(
                "Ha superado el número de intentos fallidos para acceder al sistema."));
            plat::Dialogos::terminaPrograma(1);
          }
          ++intentosFallidos;
          s.ingreso.gLogin.clear();
          txtUserName->setFocus();
          return;
        }
        // The server checks the password: the connection from here on is the user's own.
        // The window keeps painting meanwhile but its controls take no click or key (the
        // menus' entries are still off before the login ends; disabling the menus themselves
        // would turn their entries back on when enabled again).
        bool entro = false;
        {
          QWidget* controles = centralWidget();
          const QPointer<QWidget> foco = QApplication::focusWidget();
          controles->setEnabled(false);
          const auto habilita = qScopeGuard([&] {
            controles->setEnabled(true);
            if (foco) foco->setFocus();
          });
          entro = EntraComoUsuario(rol, txtPassword->text());
        }
        if (!entro) {
          FRmenuLoginBD::EntradaFallida(s.ingreso.gLogin);
          plat::Dialogos::mensaje(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"),
                                  QMessageBox::Ok, QMessageBox::NoIcon,
                                  QStringLiteral("Inicio de sesión"));
          if (intentosFallidos == 3) {
            plat::Dialogos::mensaje(QStringLiteral(
                "Ha superado el número de intentos fallidos para acceder al sistema"));
            plat::Dialogos::terminaPrograma(1);
          }
          ++intentosFallidos;
          return;
        }
        claveValida_ = true;
        anticipaSesion();
        FRmenuLoginBD::Ingreso ingreso =
            FRmenuLoginBD::EntradaExitosa(s.ingreso.gLogin, TXrda->text());
        // Every file of the session goes to the entered network's own store.
        s.parametros.gServidorFTP = ingreso.servidorFTP;
        s.parametros.gUsuarioFTP = ingreso.usuarioFTP;
        s.parametros.gClaveFTP = ingreso.claveFTP;
        s.catalogos.gRsUsuario = std::move(ingreso.usuario);
        const plat::Filas& u = s.catalogos.gRsUsuario;
        if (esCero(u.valor(QStringLiteral("rda_activo")))) {
          plat::Dialogos::mensaje(
              QStringLiteral("Tu cuenta de usuario aún no se encuentra activa. Falta la "
                             "aprobación del creador de la Red de atención."));
          plat::Dialogos::terminaPrograma(1);
        }
        s.ingreso.gNivelUsuario = requerido(u, 0, QStringLiteral("nombre_nivel"));
        MuestraDatosUsuario();
        LlenaCentrosSalud();
        VerificaAceptacionEnRed();
        if (CHrecordar->isChecked())
          GrabaRecordarContrasena();
        else if (recordarmeEncontrado)
          Recordarme::borra();
        const int centros = COcentro->count();
        if (centros >= 2) {
          FrameCentro->show();
        } else if (centros == 1) {
          BOcentro_Click();
          FrameCentro->hide();
        } else {
          plat::Dialogos::mensaje(QStringLiteral(
              "Ooops !, no existe un centro de salud asociado a tu cuenta de usuario."));
          hide();
          plat::Dialogos::terminaPrograma(0);
        }
        if (!Timer1->isActive()) Timer1->start();
        s.ingreso.rolBD = rol;
        s.ingreso.claveBD = txtPassword->text();
        completo = true;
      },
      Transaccion::Ninguna);
  return corrio && completo && claveValida_ && !sesion().ingreso.gLogin.isEmpty();
}

// What the session reads once the password is taken, all known from the network and the
// login: the entry itself (it always follows), the centres, the network's creator and the
// lists every window shares.
void FRmenu::anticipaSesion() {
  const QString& login = sesion().ingreso.gLogin;
  const QString red = TXrda->text();
  plat::BaseDeDatos::anticipa(
      {FRmenuLoginBD::EntradaExitosaSql(login, red), FRmenuLoginBD::CentrosDeSaludSql(red),
       FRmenuLoginBD::CreadorDeRedSql(red), FRmenuLoginBD::ParametrosSintoniaSql(),
       ComunesBD::ParametrosDeUsuarioSql(login), FRmenuLoginBD::PrevisionesSql(login),
       FRmenuLoginBD::EspecialidadesSql(), FRmenuLoginBD::TiposDeSangreSql()});
}

// Then what depends on the user's row and parameters: the centre's address, the colours,
// the space used and a doctor's indicators, and last the log entry (nothing left can refuse
// the login; the space is measured before the entry is added, as when it was written last).
// Sent without waiting: the menus come on meanwhile, and the answers fill the panels when
// they come (or when the user's first action needs the connection).
void FRmenu::enviaPaneles() {
  const int codigo = ValorEntero(LBcodigoProfesional->text());
  const int usuId = ValorEntero(LBusuID->text());
  const QString& login = sesion().ingreso.gLogin;
  std::vector<plat::Sentencia> s = {
      FRmenuLoginBD::DireccionCentroSql(COcentro->codigo().toInt()),
      ComunesBD::PerfilDeColoresSql(
          sesion().parametros.gRsParametrosUsuario.texto(QStringLiteral("colfor_nombre"))),
      paneles::EspacioDeAdjuntosSql(codigo, login, usuId),
      paneles::EspacioEnBaseDeDatosSql(codigo, login, usuId)};
  if (sesion().ingreso.gNivelUsuario == nivel::kMedico)
    s.push_back(paneles::IndicadoresSql(codigo, TXfechaIndicadores->date()));
  QDateTime ahora = QDateTime::currentDateTime();
  ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  momentoEntrada_ = ahora;
  s.push_back(
      FRmenuLoginBD::GrabaLogLoginSql(login, momentoEntrada_, sesion().ingreso.gNombreComputador));
  const quint64 entrada = entradas_;
  plat::BaseDeDatos::anticipaConAviso(s, [menu = QPointer<FRmenu>(this), entrada] {
    if (menu) menu->completaPaneles(entrada);
  });
}

void FRmenu::MuestraDatosUsuario() {
  const plat::Filas& u = sesion().catalogos.gRsUsuario;
  LBusuID->setText(requerido(u, 0, QStringLiteral("usu_id")));
  LBlogin->setText(requerido(u, 0, QStringLiteral("login")));
  LBnombreUsuario->setText(requerido(u, 0, QStringLiteral("nombre")));
  LBcodigoProfesional->setText(requerido(u, 0, QStringLiteral("codigo_profesional")));
  LBrol->setText(requerido(u, 0, QStringLiteral("nombre_nivel")));
  LBrut->setText(requerido(u, 0, QStringLiteral("rut")));
  LBvrut->setText(requerido(u, 0, QStringLiteral("dv")));
  LBespecialidad->setText(u.texto(QStringLiteral("especialidad")));
  // The same login state, for the windows that read it from the session.
  Sesion& s = sesion();
  s.ingreso.red = TXrda->text();
  s.ingreso.usuId = LBusuID->text();
  s.ingreso.codigoProfesional = LBcodigoProfesional->text();
  s.ingreso.rut = LBrut->text();
  FrameUsuario->show();
  FrameProfesional->show();
}

void FRmenu::LlenaCentrosSalud() {
  Sesion& s = sesion();
  s.catalogos.gRsCentros = FRmenuLoginBD::CentrosDeSalud(TXrda->text());
  {
    const QSignalBlocker bloqueo(COcentro);
    COcentro->clear();
  }
  if (s.catalogos.gRsCentros.vacia()) {
    FrameCentro->hide();
    FrameCentroSalud->hide();
    return;
  }
  {
    const QSignalBlocker bloqueo(COcentro);
    for (int i = 0; i < s.catalogos.gRsCentros.size(); ++i)
      COcentro->agrega(requerido(s.catalogos.gRsCentros, i, QStringLiteral("nombre_centro")),
                       requerido(s.catalogos.gRsCentros, i, QStringLiteral("codigo_centro")));
    COcentro->setCurrentIndex(0);
  }
  COcentro_Click();
  FrameCentro->show();
  FrameCentroSalud->show();
}

void FRmenu::COcentro_Click() {
  TXcentro->setText(COcentro->currentText());
  TXcentroC->setText(COcentro->codigoTexto());
  sesion().ingreso.centroNombre = TXcentro->text();
  sesion().ingreso.centroCodigo = TXcentroC->text();
}

void FRmenu::BOcentro_Click() {
  FrameLogin->hide();
  FrameNoTienesCuenta->hide();
  BOmensajes->show();
  CHdashboard->show();
  CabeEnLaPantalla();
}

void FRmenu::VerificaAceptacionEnRed() {
  const plat::Filas& u = sesion().catalogos.gRsUsuario;
  if (esCero(u.valor(QStringLiteral("rda_aceptado")))) {
    plat::Dialogos::mensaje(
        QStringLiteral("Tu cuenta de usuario aún no ha sido aceptada en la Red de Atención ") +
        u.texto(QStringLiteral("red_de_atencion")) +
        QStringLiteral(". Toma contacto con el titular de la Red de atención para que te admita."));
    plat::Dialogos::terminaPrograma(1);
  }
}

void FRmenu::GrabaRecordarContrasena() {
  if (!Recordarme::graba({TXrda->text(), txtUserName->text(), txtPassword->text()}))
    qWarning("no se pudo grabar el archivo de recordar");
}

void FRmenu::LeeCreadorRed() {
  ConReintento(
      [this] {
        const plat::Filas f = FRmenuLoginBD::CreadorDeRed(TXrda->text());
        // A network whose creator is not recorded has no creator, whether empty or null.
        LBloginCreador->setText(f.vacia() ? QString() : f.texto(QStringLiteral("login_creador")));
      },
      Transaccion::Ninguna);
}

void FRmenu::LeeParametrosSintonia() {
  ConReintento(
      [] { sesion().parametros.gRsParametrosSintonia = FRmenuLoginBD::ParametrosSintonia(); },
      Transaccion::Ninguna);
}

void FRmenu::MuestraDireccionCentro() {
  ConReintento(
      [this] {
        const plat::Filas f = FRmenuLoginBD::DireccionCentro(COcentro->codigo().toInt());
        LBdireccionCentro->setText(f.vacia() ? QString()
                                             : f.texto(QStringLiteral("direccion_centro")));
        LBcomunaCentro->setText(f.vacia() ? QString() : f.texto(QStringLiteral("nombre_comuna")));
        LBregionCentro->setText(f.vacia() ? QString() : f.texto(QStringLiteral("reg_nombre")));
        LBregionCentroC->setText(f.vacia() ? QString() : f.texto(QStringLiteral("reg_numero")));
      },
      Transaccion::Ninguna);
}

namespace {
// Reads a shared list; an empty one leaves the program without data it needs everywhere.
void leeLista(plat::Filas* destino, const std::function<plat::Filas()>& lee,
              const QString& siVacia) {
  ConReintento(
      [&] {
        *destino = lee();
        if (destino->vacia()) {
          plat::Dialogos::mensaje(siVacia);
          plat::Dialogos::terminaPrograma(1);
        }
      },
      Transaccion::Ninguna);
}
}  // namespace

void FRmenu::LeePrevisiones() {
  leeLista(
      &sesion().catalogos.gRsPrevisiones,
      [] { return FRmenuLoginBD::Previsiones(sesion().ingreso.gLogin); },
      QStringLiteral("La tabla previsiones está ilegible"));
}

void FRmenu::LeeEspecialidades() {
  leeLista(&sesion().catalogos.gRsEspecialidades, &FRmenuLoginBD::Especialidades,
           QStringLiteral("La tabla Especialidades está vacía"));
}

void FRmenu::LeeTiposDeSangre() {
  leeLista(&sesion().catalogos.gRsTiposDeSangre, &FRmenuLoginBD::TiposDeSangre,
           QStringLiteral("La tabla Tipos de Sangre está vacía"));
}

void FRmenu::GrabaLogLogin() {
  // One statement, atomic by itself: no transaction around it, which would also drop the
  // entry read ahead with the panels (and write it twice).
  ConReintento(
      [this] {
        const Sesion& s = sesion();
        FRmenuLoginBD::GrabaLogLogin(s.ingreso.gLogin, momentoEntrada_,
                                     s.ingreso.gNombreComputador);
      },
      Transaccion::Ninguna);
}

void FRmenu::AbreSitioWeb() {
  const plat::Filas& p = sesion().parametros.gRsParametrosSistema;
  if (p.vacia()) return;
  const QString direccion = p.texto(QStringLiteral("par_url_sitio_web")).trimmed();
  // No page (the demo network has none): nothing to open.
  if (direccion.isEmpty()) return;
  const QUrl url(direccion, QUrl::StrictMode);
  // Only an encrypted address is opened; anything else in the parameter is ignored.
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
    qWarning().noquote() << "par_url_sitio_web no es una dirección https; no se abre";
    return;
  }
  plat::Escritorio::abre(url);
}

// ---- Steps built by other parts of the program ------------------------------------------
// Each is called at its place in the login and does nothing until its part exists.

void FRmenu::AplicaColoresAlMenu() {
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRmenu::MuestraControlesZoom() {
  LBzoom->show();
  CBzoom->show();
  BOestablecerZoom->show();
}

// CalculaEspacioUsado, MuestraIndicadores, CHdashboard_Click and DashBoard live with their
// panels (FRmenuEspacio, FRmenuIndicadores, FRmenuDashboard).

// ---- Link look of the login side ---------------------------------------------------------

void FRmenu::estiloEnlace(QWidget* w, const QColor& color, int puntos, bool subrayado,
                          bool negrita) {
  if (!w) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, color);
  w->setPalette(pal);
  QFont f = w->font();
  f.setPointSize(puntos);
  f.setUnderline(subrayado);
  f.setBold(negrita);
  w->setFont(f);
}

void FRmenu::RestauraEstiloEnlaces() {
  for (QWidget* w : std::initializer_list<QWidget*>{LBsalir, cmdOK, cmdCancel, CHrecordar,
                                                    BOregistrarse, BOolvido})
    estiloEnlace(w, kAzulMarino, 10, false, w->font().bold());
  estiloEnlace(findChild<QWidget*>(QStringLiteral("BOrecalcularEspacio")), kAzulMarino, 8, false,
               false);
}

bool FRmenu::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (w && e->type() == QEvent::Enter) {
    if (w == BOcentro) {
      estiloEnlace(w, kAzul, 11, w->font().underline(), w->font().bold());
    } else if (w == CHrecordar) {
      RestauraEstiloEnlaces();
      estiloEnlace(w, kAzul, 10, true, w->font().bold());
    } else if (w->objectName() == QLatin1String("BOrecalcularEspacio")) {
      RestauraEstiloEnlaces();
      estiloEnlace(w, kAzul, 9, true, true);
    } else {
      RestauraEstiloEnlaces();
      estiloEnlace(w, kAzul, 11, true, w->font().bold());
    }
  } else if (w && e->type() == QEvent::FocusOut) {
    if (w == cmdOK || w == cmdCancel) {
      for (QWidget* x : {static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)}) {
        QPalette pal = x->palette();
        pal.setColor(QPalette::WindowText, kAzulMarino);
        x->setPalette(pal);
      }
    } else if (w == LBsalir) {
      RestauraEstiloEnlaces();
    }
  }
  return QMainWindow::eventFilter(o, e);
}

}  // namespace tv
