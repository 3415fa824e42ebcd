/*
 * Checks when tv::AbreFormulario lets a window open, which access level it leaves in the session,
 * and how it copes with refusals, unregistered windows and a cut connection. Each test creates a
 * database, loads the demo network, connects the program, puts the dialog and modal recorders in
 * place, and only then calls the opener and compares what was heard and shown. The window class
 * and the permission name are separate arguments, so one small window can stand behind many names.
 * The windows report through static members because the opener, not the test, creates them; those
 * members and the program's session outlive a single test.
 */
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"
#include "platform/windows/Ventanas.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Compared character by character with the message heard, so a change to the program's wording
// must be made here too.
const QString kNegado =
    QStringLiteral("No tiene autorización para ver esta información, contácte a su administrador");

// A window that notes the level it saw while loading.
class FRventanaA : public plat::Ventana {
  Q_OBJECT
 public:
  // Gets one entry per load: an empty list proves the window was not loaded, and the entry shows
  // which level was already in force at that moment.
  static inline QStringList nivelesAlCargar;
  void Form_Load() override { nivelesAlCargar << tv::sesion().ingreso.gNivelUsuario; }
};

// A second class with a meta-object name of its own, so that a script can be attached to it
// separately from FRventanaA when one window opens the other.
class FRventanaB : public plat::Ventana {
  Q_OBJECT
};

// Notes when it is built and when it loads, among the checks heard.
class FRbitacora : public plat::Ventana {
  Q_OBJECT
 public:
  // The constructor, the load step and the permission listener all append here, which makes their
  // relative order comparable as one list.
  static inline QStringList pasos;
  // Constructions minus destructions. Zero after a refusal proves the object was really destroyed,
  // not merely hidden or forgotten by the window registry.
  static inline int vivas = 0;
  FRbitacora() {
    pasos << QStringLiteral("construida");
    ++vivas;
  }
  ~FRbitacora() override { --vivas; }
  void Form_Load() override { pasos << QStringLiteral("cargada"); }
};

// Refuses the user in its own load step, as a window below its level does.
class FRrechaza : public plat::Ventana {
  Q_OBJECT
 public:
  // Unloads itself while the opener is still in the middle of loading it, so the opener has to
  // notice that there is no window left to show.
  void Form_Load() override {
    plat::Dialogos::mensaje(QStringLiteral("No es para ti."));
    Unload();
  }
};

}  // namespace

class TstAbreFormulario : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void exentosSinLogin_data();
  void exentosSinLogin();
  void rechazoYNivel();
  void nombresSinDistinguirMayusculas();
  void nivelDeLaUltimaVentana();
  void ventanaQueRechazaAlCargar();
  void ventanaAunNoConstruida();
  void conexionPerdidaEnLaConsulta();
  void construidaMientrasViajaElPermiso();

 private:
  void conPermiso(BaseDePrueba& base, const QString& login, const QString& nombre, int nivel);
};

// Qt Test runs this before every test function and every data row. FRbitacora::pasos is not
// cleared here; the test that uses it clears it before each opening.
void TstAbreFormulario::init() {
  reiniciaPrograma();
  FRventanaA::nivelesAlCargar.clear();
}

// Adds one permission row for a login. The tests use two level codes: 1 comes back in the session
// as SUPERUSUARIO and 4 as MEDICO.
void TstAbreFormulario::conPermiso(BaseDePrueba& base, const QString& login, const QString& nombre,
                                   int nivel) {
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES "
                          "(?, ?, ?)"),
           {login, nombre, nivel});
}

void TstAbreFormulario::exentosSinLogin_data() {
  QTest::addColumn<QString>("permiso");
  // Drives every expectation of the row: the windows shown, the level left, the messages heard and
  // the result's concedido.
  QTest::addColumn<bool>("abre");
  QTest::newRow("registro") << "FRregistroDeCliente" << true;
  QTest::newRow("recuperación") << "FRrecuperaContraseña" << true;
  // Only the exact names are exempt; anything else needs a login.
  QTest::newRow("registro en otra caja") << "FRRegistroDeCliente" << false;
  QTest::newRow("otra ventana") << "FRventanaA" << false;
}

void TstAbreFormulario::exentosSinLogin() {
  QFETCH(QString, permiso);
  QFETCH(bool, abre);
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaComoPublico();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // The precondition of every row: with a login present, the refused names would be testing that
  // user's permissions instead of the lack of a login.
  QVERIFY(tv::sesion().ingreso.gLogin.isEmpty());
  // The window is FRventanaA in every row; only the name passed for checking changes, so the
  // exemption hangs on that name and not on the class.
  const tv::ResultadoPermiso r = tv::AbreFormulario<FRventanaA>(permiso);
  QCOMPARE(modales.abiertas().size(), abre ? 1 : 0);
  QCOMPARE(r.concedido, abre);
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario,
           abre ? QStringLiteral("PACIENTE") : QStringLiteral("SIN PERMISOS"));
  QCOMPARE(dialogos.textos(), abre ? QStringList() : QStringList{kNegado});
  if (abre) {
    QCOMPARE(FRventanaA::nivelesAlCargar, QStringList{QStringLiteral("PACIENTE")});
    QVERIFY(!r.consultado);  // no lookup at all
  }
}

void TstAbreFormulario::rechazoYNivel() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::sesion().ingreso.gLogin = QStringLiteral("secretaria@demo.cl");
  // Set to a real level beforehand, so that finding SIN PERMISOS later proves the refusal
  // overwrote it.
  tv::sesion().ingreso.gNivelUsuario = QStringLiteral("SECRETARIA");
  const tv::ResultadoPermiso r =
      tv::AbreFormulario<FRventanaA>(QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QCOMPARE(dialogos.mensajes().first().icono, QMessageBox::Information);
  QCOMPARE(dialogos.mensajes().first().botones, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(FRventanaA::nivelesAlCargar.isEmpty());  // not even loaded
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SIN PERMISOS"));
  QVERIFY(!r.concedido);
  QVERIFY(r.consultado);
  QCOMPARE(r.login, QStringLiteral("secretaria@demo.cl"));
  QCOMPARE(r.permiso, QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(r.nivel, QStringLiteral("SIN PERMISOS"));

  // A row: its level becomes the current level, seen by the window's load.
  dialogos.limpia();
  conPermiso(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("FRventanaA"), 1);
  tv::AbreFormulario<FRventanaA>(QStringLiteral("FRventanaA"));
  QVERIFY(dialogos.textos().isEmpty());
  // The recorder also covers the refused call above, so a count of 1 means only the second call
  // showed a window.
  QCOMPARE(modales.abiertas().size(), 1);
  QCOMPARE(FRventanaA::nivelesAlCargar, QStringList{QStringLiteral("SUPERUSUARIO")});
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SUPERUSUARIO"));
}

void TstAbreFormulario::nombresSinDistinguirMayusculas() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // The demo rows are written with the windows' own names; the login too may differ in case.
  tv::sesion().ingreso.gLogin = QStringLiteral("MEDICO@demo.cl");
  tv::AbreFormulario<FRventanaA>(QStringLiteral("FRMiReceta"));
  tv::AbreFormulario<FRventanaA>(QStringLiteral("FRmiListadeClinicas"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(modales.abiertas().size(), 2);
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
}

void TstAbreFormulario::nivelDeLaUltimaVentana() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::sesion().ingreso.gLogin = QStringLiteral("medico@demo.cl");
  // The two levels differ on purpose: 4 for the outer window and 1 for the inner one, so the final
  // level tells which check was the last to write it.
  conPermiso(base, QStringLiteral("medico@demo.cl"), QStringLiteral("FRventanaA"), 4);
  conPermiso(base, QStringLiteral("medico@demo.cl"), QStringLiteral("FRventanaB"), 1);
  bool bAbierta = false;
  // Stands in for the user's time in FRventanaA: the second window is opened while the first is
  // still in its modal run. Both scripts must be registered before the outer window opens.
  modales.al(QString::fromLatin1(FRventanaA::staticMetaObject.className()), [&](QDialog*) {
    tv::AbreFormulario<FRventanaB>(QStringLiteral("FRventanaB"));
    return int(QDialog::Rejected);
  });
  modales.al(QString::fromLatin1(FRventanaB::staticMetaObject.className()), [&](QDialog*) {
    bAbierta = true;
    return int(QDialog::Rejected);
  });
  tv::AbreFormulario<FRventanaA>(QStringLiteral("FRventanaA"));
  QVERIFY(bAbierta);
  QCOMPARE(modales.abiertas().size(), 2);
  // Closing the inner window does not bring back the outer one's MEDICO; the level of the last
  // check stays.
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SUPERUSUARIO"));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstAbreFormulario::ventanaQueRechazaAlCargar() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::sesion().ingreso.gLogin = QStringLiteral("medico@demo.cl");
  // Permission is granted, so the only refusal left is the one the window makes while loading.
  conPermiso(base, QStringLiteral("medico@demo.cl"), QStringLiteral("FRrechaza"), 4);
  tv::AbreFormulario<FRrechaza>(QStringLiteral("FRrechaza"));
  // Only the window's own message; it is never shown and the program goes on.
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No es para ti.")});
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(!plat::Ventanas::cargada<FRrechaza>());
  // A window that unloads itself is not taken for a lost connection, so no reconnection attempt is
  // counted.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
}

void TstAbreFormulario::ventanaAunNoConstruida() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::sesion().ingreso.gLogin = QStringLiteral("secretaria@demo.cl");
  // Guards the premise that no factory is registered under this name; otherwise the calls below
  // could open something.
  QVERIFY(!tv::Formularios::fabrica(QStringLiteral("FRventanaQueNoExiste")));
  // Checked, then nothing to show.
  tv::AbreFormulario(QStringLiteral("FRventanaQueNoExiste"), QStringLiteral("FRlistaEspera"));
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(modales.abiertas().isEmpty());
  // The level changed although nothing was shown, which proves the permission was looked up before
  // the missing window was noticed.
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SECRETARIA"));
  tv::AbreFormulario(QStringLiteral("FRventanaQueNoExiste"), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SIN PERMISOS"));

  // Once the window exists, the same call opens it.
  tv::Formularios::registra(QStringLiteral("FRventanaQueNoExiste"),
                            [] { return plat::Ventanas::de<FRventanaA>(); });
  tv::AbreFormulario(QStringLiteral("FRventanaQueNoExiste"), QStringLiteral("FRlistaEspera"));
  // The registry is reached through static calls and outlives this test's objects, so the name is
  // taken out again.
  tv::Formularios::quita(QStringLiteral("FRventanaQueNoExiste"));
  QCOMPARE(modales.abiertas().size(), 1);
}

void TstAbreFormulario::conexionPerdidaEnLaConsulta() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::sesion().ingreso.gLogin = QStringLiteral("medico@demo.cl");
  tv::sesion().conexion.gEstadoConexion = QStringLiteral("OK");
  conPermiso(base, QStringLiteral("medico@demo.cl"), QStringLiteral("FRventanaA"), 4);
  // Puts the program's session to use before the cut, so that the lookup meets a broken connection
  // rather than opening its first one.
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT 1"));
  // The server cuts the program's session: the lookup is the first statement to notice.
  base.sql(
      QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname "
                     "= current_database() AND pid <> pg_backend_pid()"));
  // The cut spared only the connection that ordered it, the test's own. The permission row was
  // inserted earlier, so the repeated check can find it.
  tv::AbreFormulario<FRventanaA>(QStringLiteral("FRventanaA"));
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral(
                                  "Se ha producido un error de conexión NO atribuible al "
                                  "sistema sino a tu Red interna o conexión Internet (40002)")});
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  // The check went through after the reconnection: the count starts again.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  QCOMPARE(modales.abiertas().size(), 1);  // checked again, shown once
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
}

// The window builds itself while the check's lookup travels, and loads only once it is granted;
// refused, it is dropped unseen and unloaded, while a window already open stays.
void TstAbreFormulario::construidaMientrasViajaElPermiso() {
  BaseDePrueba base;
  cargaRedDemo(base);
  base.conectaPrograma();
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  tv::EscuchaPermisos([](const tv::ResultadoPermiso& r) {
    FRbitacora::pasos << (r.concedido ? QStringLiteral("concedida") : QStringLiteral("negada"));
  });
  tv::sesion().ingreso.gLogin = QStringLiteral("secretaria@demo.cl");
  conPermiso(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("FRbitacora"), 4);
  // Opens the window under the given name and returns how many round trips to the server that
  // took: a counter going from 7 to 8 gives 1.
  const auto abre = [](const QString& permiso) {
    FRbitacora::pasos.clear();
    const qint64 antes = plat::BaseDeDatos::trafico().idasYVueltas;
    tv::AbreFormulario<FRbitacora>(permiso);
    // A window released with deleteLater is destroyed only when its event is delivered. Forcing
    // that here makes the count of living windows right as soon as the call returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return plat::BaseDeDatos::trafico().idasYVueltas - antes;
  };

  QCOMPARE(abre(QStringLiteral("FRfichaMedica2024")), 1);
  // Built but without "cargada": the load step waits for the answer, so a refused user never
  // triggers it.
  QCOMPARE(FRbitacora::pasos, (QStringList{"construida", "negada"}));
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(!plat::Ventanas::existente<FRbitacora>());
  QCOMPARE(FRbitacora::vivas, 0);

  dialogos.limpia();
  QCOMPARE(abre(QStringLiteral("FRbitacora")), 1);  // the lookup's answer taken, not asked again
  QCOMPARE(FRbitacora::pasos, (QStringList{"construida", "concedida", "cargada"}));
  QCOMPARE(modales.abiertas().size(), 1);
  QVERIFY(dialogos.textos().isEmpty());

  // Already open (loaded): not built again, and a refusal leaves it as it was.
  plat::Ventanas::de<FRbitacora>();
  FRbitacora::pasos.clear();
  abre(QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(FRbitacora::pasos, QStringList{"negada"});
  QVERIFY(plat::Ventanas::existente<FRbitacora>());
  QCOMPARE(FRbitacora::vivas, 1);
  // Clears away the open window; if it stayed, the next opening would reuse it and "construida"
  // would be missing from the steps.
  plat::Ventanas::descargaTodas();

  // A name that opens without a lookup builds the window only when it shows it.
  tv::sesion().ingreso.gLogin.clear();
  base.conectaComoPublico();
  QCOMPARE(abre(QStringLiteral("FRregistroDeCliente")), 0);
  // The order is reversed from the looked-up case: with no answer to wait for, the grant comes
  // first and the building after it.
  QCOMPARE(FRbitacora::pasos, (QStringList{"concedida", "construida", "cargada"}));
  // Replaces the listener with an empty one, so that later checks no longer write into pasos.
  tv::EscuchaPermisos({});
}

// Supplies main and the application object the windows need. The .moc file included after it is
// required because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TstAbreFormulario)
#include "tst_abreformulario.moc"
