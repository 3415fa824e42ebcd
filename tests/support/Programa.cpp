/*
 * Drives the program's windows from a test without a user: it resets the global state between
 * tests, stands in for the modal loop through a hook in plat::Ventanas, and logs in by filling and
 * clicking the main window's own controls.
 */
#include "tests/support/Programa.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/RegistraFormularios.h"

namespace prueba {

void captura(QWidget* w, const QString& nombre) {
  if (const QString dir = qEnvironmentVariable("TERVALON_CAPTURAS"); !dir.isEmpty())
    w->grab().save(QDir(dir).filePath(nombre + QStringLiteral(".png")));
}

void reiniciaPrograma() {
  plat::Ventanas::descargaTodas();
  plat::Ventanas::setPrincipal(nullptr, nullptr);
  // Windows released with deleteLater are destroyed here instead of at some later event loop,
  // while the database connections they may use are still open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  plat::BaseDeDatos::cierraTodo();
  tv::Sesion::reinicia();
  tv::RegistraFormularios();
}

ModalesGuionados::ModalesGuionados() {
  plat::Ventanas::setHookModal([this](QDialog* d) {
    abiertas_ << d->objectName();
    // The action may delete the window; the pointer then turns null and the hide below is skipped.
    const QPointer<QDialog> ventana(d);
    if (muestra_) {
      // Shown as the program shows a modal window.
      plat::Ventanas::muestraAjustada(d);
      QCoreApplication::processEvents();
    }
    // A window with no action registered counts as cancelled. The first matching entry wins, so a
    // second al() for the same name has no effect.
    int r = int(QDialog::Rejected);
    for (const auto& [nombre, accion] : acciones_)
      if (nombre == d->objectName()) {
        r = accion(d);
        break;
      }
    if (muestra_ && ventana) ventana->hide();
    return r;
  });
}

ModalesGuionados::~ModalesGuionados() { plat::Ventanas::setHookModal(nullptr); }

void ModalesGuionados::al(const QString& ventana, Accion a) {
  acciones_.append({ventana, std::move(a)});
}

tv::FRmenu* entraPorElMenu(const QString& red, const QString& login, const QString& clave,
                           bool acceder) {
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  // Must be set before the click on cmdOK, which runs the login at once.
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  m->TXrda->setText(red);
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave);
  m->cmdOK->click();
  // The panels' answers fill the menu now, as they would a moment later.
  plat::BaseDeDatos::esperaAviso();
  // The login's outcome is not checked here: with acceder true this click follows a refused login
  // too.
  if (acceder) m->BOcentro->click();
  return m;
}

}  // namespace prueba
