/*
 * Drives the menu window through its own widgets against a test database and checks which window
 * each entry opens, which permission it asks for and what level that leaves in the session. The
 * kEntradas table feeds the registration of plain windows under the real names, their removal and
 * the main loop, so a new entry needs only a row there. Tests that need a user log in through
 * entra(), then trigger actions while scripted helpers record dialogs, modal windows and
 * permission lookups. The session and the window registry are shared by the tests, so init() and
 * cleanup() run around each one.
 */
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Formularios.h"
#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Compared as a whole with the dialog's text, so any change in the program's wording must be
// repeated here.
const QString kNegado =
    QStringLiteral("No tiene autorización para ver esta información, contácte a su administrador");

// Stands in for the messages window: counts its loads, unloads when it closes.
class FRmensajesDePrueba : public plat::Ventana {
  Q_OBJECT
 public:
  // Static, so the count outlives each instance: the messages test needs it to tell a reused
  // window from a new one.
  static inline int cargas = 0;
  void Form_Load() override { ++cargas; }
};

struct Entrada {
  // The action's object name, as findChild() looks it up; it holds accents, hence the conversion
  // with fromUtf8().
  const char* control;
  const char* ventana;
  // Kept apart from the window's name because the two can differ in letter case: MiReceta opens
  // FRmiReceta but asks for FRMiReceta, and the comparison is case-sensitive.
  const char* permiso;
};

// The menu bar as the user sees it: control, window opened, permission name asked for.
const Entrada kEntradas[] = {
    {"FichaClínica", "FRfichaMedica2024", "FRfichaMedica2024"},
    {"Agenda", "FRlistaEspera", "FRlistaEspera"},
    {"Coloresyaspecto", "FRcoloresAspectoyMas", "FRcoloresAspectoyMas"},
    {"MiListaDeClinicas", "FRmiListaDeClinicas", "FRmiListadeClinicas"},
    {"Milistadeformasdepago", "FRmiListadeFormasDePago", "FRmiListadeFormasDePago"},
    {"Milistademedicamentos", "FRmiListadeMedicamentos", "FRmiListadeMedicamentos"},
    {"MiInformaciónProfesional", "FRprofesionales", "FRprofesionales"},
    {"MiReceta", "FRmiReceta", "FRMiReceta"},
    {"MiRoldeusuario", "FRprofesionales", "FRprofesionales"},
    {"MisParámetrosdelSet", "FRfichaCirugia", "FRfichaCirugia"},
    {"MisParámetrosdeUsuario", "FRparametrosUsuario", "FRparametrosUsuario"},
    {"NóminadeAtenciones", "FRatencionesMedicas", "FRatencionesMedicas"},
    {"MisIngresos", "FRmisIngresos", "FRmisIngresos"},
    {"ResumendeAtenciones", "FRcuadroDeAtencionesmedicas", "FRcuadroDeAtencionesmedicas"},
    {"ResumendeDiagnósticos", "FRcuadroDeDiagnosticos", "FRcuadroDeDiagnosticos"},
    {"PacientesporPrevisión", "FRpacientesXprevision", "FRpacientesXprevision"},
    {"PacientesporDiagnóstico", "FRpacientesXdiagnostico", "FRpacientesXdiagnostico"},
    {"PacientesporOcupación", "FRpacientesXocupacionPrevisionyFechas",
     "FRpacientesXocupacionPrevisionyFechas"},
    {"PacientesporAnamnésis", "FRpacientesXanamnesisFechaYprevision",
     "FRpacientesXanamnesisFechaYprevision"},
    {"PacientesconLicenciaMédica", "FRpacientesConLicenciaMedica", "FRpacientesConLicenciaMedica"},
    {"CambiarMiContraseña", "FRcambioContraseña", "FRcambioContraseña"},
    {"CrearHorasMédicas", "FRcrearAgenda", "FRcrearAgenda"},
    {"corrigehorasmédicas", "FRagendaMedica", "FRagendaMedica"},
    {"Descargarfichasrespaldadas", "FRdescargaFichasRespaldadas", "FRdescargaFichasRespaldadas"},
    {"RespaldodeInformación", "FRrespaldoFichas", "FRrespaldoFichas"},
};

}  // namespace

// Qt Test runs the private slots in the order declared, with init() before and cleanup() after
// each test.
class TstMenu : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cadaEntradaPideSuPermiso();
  void entradasRechazadas();
  void barraComoSeVe();
  void enlacesAntesDelLogin();
  void mensajesDejaUnaVentanaOcultaNueva();

 private:
  tv::FRmenu* entra(BaseDePrueba& base, const QString& login, const QString& clave);
  void registraVentanas();
  QStringList mostradas_;
  QTemporaryDir datos_;
};

void TstMenu::initTestCase() {
  // On Linux, Qt derives the user's data folder from this variable, so it is set before any window
  // exists; the temporary folder lasts as long as the test object.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
}

void TstMenu::init() {
  reiniciaPrograma();
  mostradas_.clear();
  FRmensajesDePrueba::cargas = 0;
  registraVentanas();
}

// Runs after a failed test too, so no registration reaches the next one.
void TstMenu::cleanup() {
  for (const Entrada& e : kEntradas) tv::Formularios::quita(QString::fromUtf8(e.ventana));
  // These three names are registered outside the table, so the loop above misses them.
  for (const char* n : {"FRmensajes", "FRrecuperaContraseña", "FRregistroDeCliente"})
    tv::Formularios::quita(QString::fromUtf8(n));
}

// Every window of the menu, as a plain window that says which one it is.
void TstMenu::registraVentanas() {
  QStringList nombres;
  // FRprofesionales serves two entries, so its name is registered twice, with the same kind of
  // window, and removed twice.
  for (const Entrada& e : kEntradas) nombres << QString::fromUtf8(e.ventana);
  nombres << QStringLiteral("FRrecuperaContraseña") << QStringLiteral("FRregistroDeCliente");
  // The factory runs long after this loop has ended, so it holds its own copy of the name.
  for (const QString& n : nombres)
    tv::Formularios::registra(n, [n]() -> QDialog* {
      auto* d = new plat::Ventana;
      d->setObjectName(n);
      return d;
    });
  // This factory returns the instance that Ventanas manages instead of a new window, so the test
  // can ask Ventanas about the very window the menu opened.
  tv::Formularios::registra(QStringLiteral("FRmensajes"),
                            [] { return plat::Ventanas::de<FRmensajesDePrueba>(); });
}

// Logs in as a user would and returns the menu. The network and the settings are written before
// the window is obtained. It does not check that the login worked: the callers see that from what
// the entries do.
tv::FRmenu* TstMenu::entra(BaseDePrueba& base, const QString& login, const QString& clave) {
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  return m;
}

void TstMenu::cadaEntradaPideSuPermiso() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  ModalesGuionados modales;
  PermisosObservados permisos;
  // A reference, so the checks below read what the trigger has just written.
  tv::Sesion& s = tv::sesion();
  for (const Entrada& e : kEntradas) {
    const QString control = QString::fromUtf8(e.control);
    auto* a = m->findChild<QAction*>(control);
    QVERIFY2(a, qPrintable(control));
    // trigger() does nothing on a disabled action, so without this check the failure would show up
    // later as a missing lookup.
    QVERIFY2(a->isEnabled(), qPrintable(control));
    permisos.limpia();
    // Each successful entry leaves the same level, so without clearing it a value from the
    // previous turn would pass for this one's.
    s.ingreso.gNivelUsuario.clear();
    s.documento.gFormularioOrigenReceta.clear();
    // The list grows through the loop: at the fourth entry it holds 3 windows before the trigger
    // and must hold 4 after it.
    const int antes = modales.abiertas().size();
    a->trigger();
    QCOMPARE(permisos.ultimaConsulta(),
             (QVariantList{QStringLiteral("admin@demo.cl"), QString::fromUtf8(e.permiso)}));
    QCOMPARE(modales.abiertas().size(), antes + 1);
    QCOMPARE(modales.abiertas().last(), QString::fromUtf8(e.ventana));
    QCOMPARE(s.ingreso.gNivelUsuario, QStringLiteral("SUPERUSUARIO"));
    // Only "Mi Receta" hands anything over, and it stays after the sheet closes.
    QCOMPARE(s.documento.gFormularioOrigenReceta,
             control == QLatin1String("MiReceta") ? QStringLiteral("FRmenu") : QString());
  }
  QVERIFY(dialogos.textos().isEmpty());

  // "Mi lista de cirugías" does nothing.
  permisos.limpia();
  const int antes = modales.abiertas().size();
  m->milistadecirugias->trigger();
  // Not even a permission lookup takes place.
  QVERIFY(permisos.vistos().isEmpty());
  QCOMPARE(modales.abiertas().size(), antes);
}

void TstMenu::entradasRechazadas() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026"));
  ModalesGuionados modales;
  m->FichaClinica->trigger();
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QVERIFY(modales.abiertas().isEmpty());
  // A refusal also writes the level. It belongs to the latest lookup, not to the login: the Agenda
  // entry below replaces it with SECRETARIA.
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SIN PERMISOS"));
  m->Agenda->trigger();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRlistaEspera")});
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SECRETARIA"));
}

void TstMenu::barraComoSeVe() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QStringList barra;
  for (QAction* a : m->menuBar()->actions()) barra << a->text();
  QCOMPARE(barra,
           (QStringList{"Ficha Clínica", "Agenda", "Colores y aspecto", "Configuración", "Informes",
                        "Cambiar Mi Contraseña", "Crear horas médicas", "Corrige horas médicas",
                        "Descargar o eliminar respaldo", "Respaldo de Información", "Acerca de"}));
  QStringList configuracion;
  for (QAction* a : m->Configuracion->actions()) configuracion << a->text();
  // The order counts as well as the texts. "Mi lista de cirugías" is shown although it has no row
  // in kEntradas.
  QCOMPARE(configuracion, (QStringList{"Mi lista de clínicas", "Mi lista de cirugías",
                                       "Mi lista de formas de pago", "Mi lista de medicamentos",
                                       "Mi perfil y horarios", "Mi Receta", "Mi Rol de usuario",
                                       "Mis Parámetros del Set", "Mis Parámetros de Usuario"}));
  QStringList informes;
  for (QAction* a : m->Informes->actions()) informes << a->text();
  QCOMPARE(informes, (QStringList{"Nómina de Atenciones", "Mis Ingresos", "Resumen de Atenciones",
                                  "Resumen de Diagnósticos", "Pacientes por Previsión",
                                  "Pacientes por Diagnóstico", "Pacientes por Ocupación",
                                  "Pacientes por Anamnésis", "Pacientes con Licencia Médica"}));
  // Disabled until a login: a click does nothing.
  ModalesGuionados modales;
  m->FichaClinica->trigger();
  QVERIFY(modales.abiertas().isEmpty());
  // A refused permission would have shown a message; silence tells a disabled entry from a refused
  // one.
  QVERIFY(dialogos.textos().isEmpty());
}

void TstMenu::enlacesAntesDelLogin() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  PermisosObservados permisos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  ModalesGuionados modales;
  m->BOolvido->click();
  // Checked before the second click, so the level can only come from BOolvido.
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("PACIENTE"));
  m->BOregistrarse->click();
  QCOMPARE(modales.abiertas(), (QStringList{QStringLiteral("FRrecuperaContraseña"),
                                            QStringLiteral("FRregistroDeCliente")}));
  QVERIFY(permisos.ultimaConsulta().isEmpty());  // no lookup at all
  QVERIFY(dialogos.textos().isEmpty());
}

void TstMenu::mensajesDejaUnaVentanaOcultaNueva() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
  ModalesGuionados modales;
  // This window is given no object name, unlike the plain ones, and is recorded under its class
  // name.
  const QString nombre = QString::fromLatin1(FRmensajesDePrueba::staticMetaObject.className());
  // Runs each time the window opens, so it also unloads the one shown by the second click.
  modales.al(nombre, [](QDialog* d) {
    static_cast<plat::Ventana*>(d)->Unload();
    return int(QDialog::Rejected);
  });
  m->BOmensajes->click();
  QCOMPARE(modales.abiertas(), QStringList{nombre});
  // Closed and unloaded, then touched again: a fresh one, loaded and hidden.
  QCOMPARE(FRmensajesDePrueba::cargas, 2);
  // Asked before de(), which creates the window when there is none and would make this check pass
  // by itself.
  QVERIFY(plat::Ventanas::cargada<FRmensajesDePrueba>());
  QVERIFY(plat::Ventanas::de<FRmensajesDePrueba>()->isHidden());
  // The next open shows that instance, whose load has already run.
  m->IMmensajes->click();
  QCOMPARE(modales.abiertas().size(), 2);
  // The second click shows the waiting instance without a load; the handler unloads it and the
  // menu's next touch makes the third. A load on opening would have given 4.
  QCOMPARE(FRmensajesDePrueba::cargas, 3);
  QVERIFY(dialogos.textos().isEmpty());
}

// The moc file included next is needed because the Q_OBJECT classes are defined in this .cpp and
// not in a header.
QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
