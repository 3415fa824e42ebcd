#pragma once
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Acerca de …": what the program is, the system-information program, and the way to the
// user-roles window.
class frmAbout : public plat::Ventana {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  void Form_Load() override;
  void cmdOK_Click();
  void cmdSysInfo_Click();
  // Starts the system-information program, or says it is not available.
  void StartSysInfo();
  // Opens the user-roles window through the permission check.
  void AbreUsuarios();
  // Opens the single-file upload window (a superuser's only) through the permission check.
  void AbreTraspaso();

  // The system-information program and its arguments, from the [info_sistema] group of the
  // settings file ("programa", "argumentos"); without a setting, the first of a few known
  // programs found on the PATH. Answers false when there is none.
  static bool ProgramaInfoSistema(QString* programa, QStringList* argumentos);

  CONTROLES(QLabel, Image1, lblDescription);
  CONTROLES(QPushButton, cmdOK, cmdSysInfo, BOusuarios);
  CONTROL(QPushButton, BOtraspaso);  // shown to a superuser only
};

}  // namespace tv
