/*
 * Shows the program's description and opens three things from it: a system-information program,
 * the users window and the file transfer window. The constructor lays out the controls and
 * connects the buttons; Form_Load then sets the title, decides whether the transfer button is seen
 * and applies the colours. For system information, ProgramaInfoSistema only chooses a program,
 * while StartSysInfo checks that it can be run and starts it.
 */
#include "shell/accounts/frmAbout.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

// Programs that show the workstation's hardware and system, tried in this order.
const char* const kProgramasConocidos[] = {"hardinfo", "hardinfo2", "gnome-system-monitor",
                                           "ksysguard"};

}  // namespace

frmAbout::frmAbout(QWidget* parent) : plat::Ventana(parent) {
  Image1->setPixmap(
      style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(plat::twips(720)));
  kit::etiqueta(
      lblDescription,
      QStringLiteral("Tervalon\n"
                     "Registro Clínico Electrónico\n\n"
                     "Desarrollado para redes de atención ambulatoria de Chile.\n"
                     "Autores: Equipo de desarrollo Tervalon y Equipo clínico Tervalon.\n\n"
                     "https://www.tervalon.cl"));
  lblDescription->setWordWrap(true);
  cmdOK->setText(QStringLiteral("Aceptar"));
  kit::boton(cmdSysInfo, QStringLiteral("&Info. del sistema..."));
  kit::boton(BOusuarios, QStringLiteral("&Usuarios y roles..."));
  kit::boton(BOtraspaso, QStringLiteral("&Traspaso de archivo..."));
  // Lets the Enter key close the window.
  cmdOK->setDefault(true);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addWidget(lblDescription, 1);
  auto* botones = new QVBoxLayout;
  botones->addWidget(cmdOK);
  botones->addWidget(cmdSysInfo);
  botones->addWidget(BOusuarios);
  botones->addWidget(BOtraspaso);
  botones->addStretch();
  arriba->addLayout(botones);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  resize(plat::twips(6500), plat::twips(3500));

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
  connect(BOusuarios, &QPushButton::clicked, this, &frmAbout::AbreUsuarios);
  connect(BOtraspaso, &QPushButton::clicked, this, &frmAbout::AbreTraspaso);
}

void frmAbout::Form_Load() {
  setWindowTitle(QStringLiteral("Acerca de ") + plat::Dialogos::tituloPrograma());
  plat::Filas permiso;
  const QString login = sesion().ingreso.gLogin;
  const QString red = sesion().ingreso.red;
  // The result is kept outside the lambda, captured by reference, so that it can be read once
  // ConReintento returns.
  ConReintento(
      [&] { permiso = ComunesBD::PermisoDeFormulario(login, QStringLiteral("FRftp"), red); },
      Transaccion::Ninguna);
  // The button appears only for a row whose level is exactly SUPERUSUARIO. No row at all, or any
  // other level, hides it.
  BOtraspaso->setVisible(!permiso.vacia() && permiso.texto(QStringLiteral("nombre_nivel")) ==
                                                 QLatin1String("SUPERUSUARIO"));
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::AbreTraspaso() { AbreFormulario(QStringLiteral("FRftp"), QStringLiteral("FRftp")); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

bool frmAbout::ProgramaInfoSistema(QString* programa, QStringList* argumentos) {
  QSettings ajustes(plat::AjustesConexion::rutaArchivo(), QSettings::IniFormat);
  ajustes.beginGroup(QStringLiteral("info_sistema"));
  const QString configurado = ajustes.value(QStringLiteral("programa")).toString().trimmed();
  // A configured program wins without a check that it exists. If the setting names a missing
  // program, StartSysInfo ends in its message and the known programs are not tried.
  if (!configurado.isEmpty()) {
    *programa = configurado;
    *argumentos = ajustes.value(QStringLiteral("argumentos")).toStringList();
    return true;
  }
  for (const char* nombre : kProgramasConocidos) {
    // Gives the full path, or an empty string when the name is not on the PATH. With hardinfo
    // absent and hardinfo2 installed, the second turn of the loop answers.
    const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
    if (!ruta.isEmpty()) {
      *programa = ruta;
      // Known programs run without arguments, so whatever the caller's list held is dropped.
      argumentos->clear();
      return true;
    }
  }
  // Both outputs are left as the caller passed them.
  return false;
}

void frmAbout::StartSysInfo() {
  QString programa;
  QStringList argumentos;
  // Success returns from inside this block. Nothing chosen, a file that is not executable and a
  // start that fails all fall through to the same message.
  if (ProgramaInfoSistema(&programa, &argumentos)) {
    // A bare name is looked up on the PATH; a path must name an executable file.
    const QString ruta =
        programa.contains(QLatin1Char('/')) ? programa : QStandardPaths::findExecutable(programa);
    const QFileInfo archivo(ruta);
    if (!ruta.isEmpty() && archivo.isFile() && archivo.isExecutable() &&
        QProcess::startDetached(ruta, argumentos))
      return;
  }
  plat::Dialogos::mensaje(
      QStringLiteral("La información del sistema no está disponible en este momento"));
}

void frmAbout::AbreUsuarios() {
  AbreFormulario(QStringLiteral("FRusuarios"), QStringLiteral("FRusuarios"));
}

}  // namespace tv
