/*
 * Starts the Qt application, prepares language, painting and the form registry, then shows FRmenu
 * as the main window and runs the event loop, whose result is the exit code.
 */
#include <QApplication>

#include "platform/windows/Idioma.h"
#include "platform/windows/Pintura.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/RegistraFormularios.h"

int main(int argc, char** argv) {
  // Qt needs this object before any widget exists, so it precedes the menu.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tervalon"));
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                          .arg(TERVALON_VERSION_MAJOR)
                                          .arg(TERVALON_VERSION_MINOR)
                                          .arg(TERVALON_VERSION_PATCH));
  plat::InstalaIdiomaEspanol();
  plat::PreparaPintura();
  tv::RegistraFormularios();
  auto* menu = plat::Ventanas::de<tv::FRmenu>();
  plat::Ventanas::setPrincipal(menu, menu);
  menu->show();
  plat::Ventanas::activaPrincipal();
  return app.exec();
}
