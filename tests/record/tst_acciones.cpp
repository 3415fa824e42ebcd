// The record's action buttons: a new consultation now and its save, the provisional RUT and
// its counter, the refused deletion, the refusals of the photo, notice, images, editor and
// new-set buttons, the windows opened by name, and the image editor started by its setting.
#include <QSqlQuery>
#include <QtTest>

#include <thread>

#include "comunes/AbreFormulario.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRbuscarpaciente.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

// These texts are compared whole with what the dialogs show, so a change of wording in the program
// has to be repeated here.
const QString kExito = QStringLiteral("La grabación fue un éxito!");
const QString kSinConsultas = QStringLiteral("Primero debes grabar al menos una consulta médica.");
const QString kNoActiva = QStringLiteral("Esta opción no está activa para ti.");
const QString kPaint = QStringLiteral(
    "Has cambiado la imagen, y Paint se ha desactivado hasta que grabes de nuevo la ficha.");
const QString kFotoSinFicha = QStringLiteral(
    "Primero debes crear la Ficha, grabándola, luego podrás subir la foto del paciente");
const QString kGesSinFicha = QStringLiteral(
    "Primero debes crear la Ficha, grabándola, luego podrás emitir la constancia GES.");
const QString kSinGes = QStringLiteral("Primero debes agregar la patología GES.");
const QString kEliminar = QStringLiteral("No se puede eliminar un expediente clínico.");

// María González: a stored record without consultations, GES problems or photo.
const QString kSinHistoria = QStringLiteral("11222333-9");
// Pedro Silva: a stored record with three consultations of the demo doctor.
const QString kConHistoria = QStringLiteral("9876543-3");
// In the master register only: no record in the network yet.
const QString kNuevo = QStringLiteral("12345678-5");

// Stand-ins for the windows that other parts of the program bring, opened by name; the
// names they had before come back when the object goes.
class VentanasDePrueba {
 public:
  // Replaces each name's factory with one that returns a plain dialog, so a button that opens
  // another window can be tested without it. The object has to exist before the press that opens
  // the window.
  VentanasDePrueba() {
    for (const char* n : {"FRreservasDelPacienteHoy", "FRalias", "FRlicenciamedica",
                          "FRexamenesVaresco", "FRfichaCirugia", "FRexploraFotoPerfil",
                          "FRdigitalizacionImagenes", "FRdigitalizacionPDFs", "FRconstanciaGES"}) {
      const QString nombre = QString::fromLatin1(n);
      // The current factory is read before registra puts the new one in its place; read
      // afterwards, it would be the test's own.
      antes_.insert(nombre, tv::Formularios::fabrica(nombre));
      auto* d = new QDialog;
      d->setObjectName(nombre);
      dialogos_ << d;
      // The lambda holds the pointer by value and returns the same dialog at each opening; the
      // dialog belongs to dialogos_, not to whoever opens it.
      tv::Formularios::registra(nombre, [d] { return d; });
    }
  }
  ~VentanasDePrueba() {
    for (auto it = antes_.cbegin(); it != antes_.cend(); ++it) {
      // An empty factory means that the name had none before, so the name is taken out instead of
      // being registered with nothing behind it.
      if (it.value())
        tv::Formularios::registra(it.key(), it.value());
      else
        tv::Formularios::quita(it.key());
    }
    // Deleted only after the loop has put the names back, so no registered factory can still
    // return a dialog that is gone.
    qDeleteAll(dialogos_);
  }

 private:
  // Factory by window name as found by the constructor; an empty value marks a name that was not
  // registered.
  QHash<QString, tv::Formularios::Fabrica> antes_;
  QList<QDialog*> dialogos_;
};

FRfichaMedica2024* abre(const QString& nivel = QStringLiteral("MEDICO")) {
  return ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), nivel);
}

// Calls the slot itself instead of clicking, so the load does not depend on the state of the
// accept button.
void carga(FRfichaMedica2024* w, const QString& rut) {
  w->TXrut->setText(rut);
  w->BOaceptar_Click();
}

// Pressing a button: its action runs even while it is disabled, as another window's press.
void presiona(FRfichaMedica2024* w, const QString& boton) {
  // Searched by object name. A failed QVERIFY2 leaves only this helper: the calling test goes on,
  // already marked as failed.
  auto* b = w->findChild<QPushButton*>(boton);
  QVERIFY2(b, qPrintable(boton));
  emit b->clicked(false);
}

// Takes the RUT without its check digit, 11222333 for 11222333-9. Here cuenta brings back the
// ficha number itself, not a count of rows.
int fichaDe(int rut) {
  return cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ? "
                               "AND rda_nombre = 'Red Demo'"),
                {rut});
}

QVariant contador() {
  return BaseDeDatos::escalar(QStringLiteral("SELECT par_rut_ficticio FROM parametros_sistema"));
}

}  // namespace

// Each test makes its own BaseDePrueba, and all but the concurrent one then connect the program to
// it and load the demo data before abre() logs in. Tests with a _data twin run once for each of
// its rows.
class TstAcciones : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init and cleanup around every data row too, not only around each function. The
  // rows need it because they share tv::sesion(), and some of them leave gNivelUsuario changed.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void crearNuevaConsulta_data();
  void crearNuevaConsulta();
  void crearYGrabar();
  void rutProvisorio_data();
  void rutProvisorio();
  void rutProvisorioConcurrente();
  void eliminarSoloRegistra();
  void rechazos_data();
  void rechazos();
  void ventanasPorNombre_data();
  void ventanasPorNombre();
  void constanciaGrabaAntesDeAbrir();
  void buscarEntregaLaFicha();
  void paintAbreElEditorConfigurado();
  void verHistorialYNuevoSet();
};

void TstAcciones::crearNuevaConsulta_data() {
  QTest::addColumn<int>("examenesCodificados");
  QTest::newRow("sin exámenes codificados") << 0;
  QTest::newRow("con exámenes codificados") << 1;
}

void TstAcciones::crearNuevaConsulta() {
  QFETCH(int, examenesCodificados);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Written before abre(), so that the login and the record already find the value of this row.
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET "
                          "parusu_ver_boton_examenes_codificados = ? WHERE login = "
                          "'medico@demo.cl'"),
           {examenesCodificados});
  DialogosGuionados dialogos;
  VentanasDePrueba ventanas;
  auto* w = abre();
  carga(w, kSinHistoria);
  // Without past consultations nothing of the consultation can be typed yet.
  QVERIFY(!w->TXanamnesis->isEnabled());
  QVERIFY(w->BOnuevo->isEnabled());

  ModalesGuionados modales;
  // The margin of a second is needed because the record's time has no milliseconds: a press at
  // 10:00:00.700 gives 10:00:00.000, which is earlier than the press but later than 09:59:59.700.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  w->BOnuevo->click();
  const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
  // Today's reservations are offered directly: no permission check rewrites the level.
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRreservasDelPacienteHoy")});
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
  QVERIFY(dialogos.textos().isEmpty());

  for (QWidget* campo : std::initializer_list<QWidget*>{
           w->TXanamnesis, w->TXmotivoConsulta, w->TXexamenFisico, w->TXindicaciones,
           w->TXdiagnostico, w->TXpeso, w->TXtalla, w->TXfechaConsulta, w->TXhoraConsulta})
    QVERIFY2(campo->isEnabled(), qPrintable(campo->objectName()));
  // The moment of the consultation is split between two fields; joined again, it can be compared
  // with the time of the press.
  const QDateTime clave(w->TXfechaConsulta->date(), w->TXhoraConsulta->time());
  QVERIFY(clave >= antes && clave <= despues);
  QCOMPARE(w->TXhoraConsulta->time().msec(), 0);
  QCOMPARE(w->LBcodigoProfesional->text(), tv::sesion().ingreso.codigoProfesional);
  QCOMPARE(w->LBnombreProfesional->text(), w->LBnombreUsuario->text());
  QVERIFY(!w->LBnombreProfesional->text().isEmpty());
  QCOMPARE(w->LBcentroC->text(), tv::sesion().ingreso.centroCodigo);
  QCOMPARE(w->LBcentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QVERIFY(!w->BOnuevo->isEnabled());
  QVERIFY(!w->BOabortar->isHidden());
  QVERIFY(w->FrameFechas->isHidden());
  for (QPushButton* b : {w->BOgrabar, w->BOlicencia, w->BOimagenes, w->BOpdfS})
    QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
  // Visible with 1 and hidden with 0; isHidden is asked because it tells the button's own state,
  // whatever its parents show.
  QCOMPARE(!w->BOordenExamenCodificada->isHidden(), examenesCodificados == 1);

  // Abandoned: the list is back, the consultation locked again, and the document set cleared
  // with its buttons ready for another.
  w->BOabortar->click();
  QVERIFY(!w->FrameFechas->isHidden());
  QVERIFY(w->BOnuevo->isEnabled());
  QVERIFY(!w->TXanamnesis->isEnabled());
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(w->BOnuevoSET->isEnabled() && w->BOnuevoSEThoy->isEnabled());

  // "Cancelar" in the middle of a new consultation also brings the list back.
  w->BOnuevo->click();
  QVERIFY(w->FrameFechas->isHidden());
  w->BOcancelar->click();
  QVERIFY(!w->FrameFechas->isHidden());
  // Here the two ways out differ: BOabortar leaves BOnuevo enabled for the patient still loaded,
  // BOcancelar leaves it disabled.
  QVERIFY(!w->BOnuevo->isEnabled());
}

void TstAcciones::crearYGrabar() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, kSinHistoria);
  const int ficha = fichaDe(11222333);
  // In place before BOnuevo is pressed, since that press opens FRreservasDelPacienteHoy by name.
  VentanasDePrueba ventanas;
  ModalesGuionados modales;
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  w->BOnuevo->click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRreservasDelPacienteHoy")});
  // A name the program has no window for is shown as nothing at all.
  tv::MuestraFormulario(QStringLiteral("FRnoExiste"));
  // Still the one window of the BOnuevo press: the unknown name added none.
  QCOMPARE(modales.abiertas().size(), 1);
  w->TXmotivoConsulta->setPlainText(QStringLiteral("Cefalea"));
  w->TXanamnesis->setPlainText(QStringLiteral("Cefalea de dos días"));
  w->TXpeso->setText(QStringLiteral("60"));
  w->TXtalla->setText(QStringLiteral("165"));
  w->BOgrabar->click();
  const QDateTime despues = QDateTime::currentDateTime().addSecs(1);
  QCOMPARE(dialogos.textos(), QStringList{kExito});

  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM consultas_paciente WHERE ficha_paciente = ?"), {ficha});
  // This patient starts without consultations, so a single row proves that the save inserted once
  // and not twice.
  QCOMPARE(f.size(), 1);
  const QDateTime fecha = f.valor(QStringLiteral("fecha_consulta")).toDateTime();
  QVERIFY2(fecha >= antes && fecha <= despues, qPrintable(fecha.toString(Qt::ISODate)));
  QCOMPARE(f.valor(QStringLiteral("codigo_profesional")).toInt(), codigoDemo());
  QCOMPARE(f.valor(QStringLiteral("codigo_centro")).toInt(), centroDemo());
  QCOMPARE(f.texto(QStringLiteral("login")), QStringLiteral("medico@demo.cl"));
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Cefalea de dos días"));
  QCOMPARE(f.texto(QStringLiteral("motivo")), QStringLiteral("Cefalea"));
  // The record is back to reading consultations, the new one listed first.
  QVERIFY(!w->FrameFechas->isHidden());
  QVERIFY(w->FrameFechas->isEnabled());
  QVERIFY(w->BOabortar->isHidden());
  // Rows counts the title row: one consultation gives 2, and the data begin at row 1.
  QCOMPARE(w->FGHfechas->Rows(), 2);
  // The list must show the stored moment to the second, so the expected text is made from the
  // value read back from the table and not from the fields.
  QCOMPARE(w->FGHfechas->texto(1, 1), fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// An invalid guardado stands for a parameters table without rows; otherwise it is the counter
// expected after both presses.
void TstAcciones::rutProvisorio_data() {
  QTest::addColumn<QString>("preparacion");
  QTest::addColumn<QStringList>("ruts");  // TXrut after each press
  QTest::addColumn<QVariant>("guardado");
  QTest::addColumn<QStringList>("mensajes");
  // The counter keeps the last number given, not the next one: the first press gives 80000000, the
  // second 80000001, and 80000001 is what stays stored.
  QTest::newRow("contador vacío") << QString() << QStringList{"80000000-1", "80000001-1"}
                                  << QVariant(80000001) << QStringList{};
  // From 80000457 the presses give 80000458 and 80000459, so a stored value is raised before it is
  // handed out.
  QTest::newRow("contador en uso")
      << QStringLiteral("UPDATE parametros_sistema SET par_rut_ficticio = 80000457")
      << QStringList{"80000458-1", "80000459-1"} << QVariant(80000459) << QStringList{};
  const QString sinFila = QStringLiteral(
      "No se encontraron los parámetros del sistema, por lo que no es posible asignar un RUT "
      "provisorio. Informa a soporte.");
  // Each press tells the user once and leaves TXrut empty, hence two equal messages for two
  // presses.
  QTest::newRow("sin fila de parámetros")
      << QStringLiteral("DELETE FROM parametros_sistema") << QStringList{"", ""} << QVariant()
      << QStringList{sinFila, sinFila};
}

void TstAcciones::rutProvisorio() {
  QFETCH(QString, preparacion);
  QFETCH(QStringList, ruts);
  QFETCH(QVariant, guardado);
  QFETCH(QStringList, mensajes);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  auto* w = abre();
  // Run after the record is open, because abreFicha reads the system parameters on its way. Only
  // then is the missing row met by the button's press and not by the opening.
  if (!preparacion.isEmpty()) base.sql(preparacion);
  DialogosGuionados dialogos;
  QVERIFY(w->BOsinRUT->isEnabled());
  for (const QString& rut : ruts) {
    w->BOsinRUT->click();
    QCOMPARE(w->TXrut->text(), rut);
    // RutPaciente gives the number without its ending: 80000458-1 in the box is 80000458 here.
    // With no number assigned there is nothing to compare.
    if (!rut.isEmpty()) QCOMPARE(w->RutPaciente(), rut.left(8));
  }
  QCOMPARE(dialogos.textos(), mensajes);
  if (guardado.isValid())
    QCOMPARE(contador().toInt(), guardado.toInt());
  else
    QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM parametros_sistema")), 0);
  // Without a parameters row no number was given, so there is nothing to accept.
  if (ruts.last().isEmpty()) return;

  // Accepted, the provisional RUT gets its computed check digit and prepares a new record.
  w->BOaceptar_Click();
  QCOMPARE(w->RutPaciente(), ruts.last().left(8));
  QVERIFY(!w->VrutPaciente().isEmpty());
  QVERIFY(!w->TXrut->isEnabled());
  // No system id yet: accepting the number only prepares the record, and nothing has been stored
  // for it.
  QVERIFY(w->LBidSistema->text().isEmpty());
  QCOMPARE(dialogos.textos(), mensajes);
}

// Works on the database function directly, without connecting the program or opening a window,
// because what is tested is how sp_tomarutficticio behaves under simultaneous calls.
void TstAcciones::rutProvisorioConcurrente() {
  BaseDePrueba base;
  // Four workstations taking numbers at once never share one, and none is skipped.
  constexpr int kHilos = 4, kTomas = 25;
  // Sized before the threads start, with one list for each: a thread appends only to its own, so
  // no lock is needed.
  QVector<QList<int>> tomados(kHilos);
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    // h is copied because the loop goes on changing it; the rest is taken by reference and
    // outlives the threads, which are joined further down.
    hilos.emplace_back([&, h] {
      const QString nombre = QStringLiteral("toma-%1").arg(h);
      {
        // Each thread opens a connection under its own name, since Qt allows a connection to be
        // used only in the thread that created it. The inner block ends the life of db and its
        // queries before removeDatabase, which needs the connection to be out of use.
        QSqlDatabase db = BaseDeDatos::abreConexion(nombre, base.ajustes());
        for (int i = 0; i < kTomas; ++i) {
          QSqlQuery q(db);
          // A failed call adds nothing and raises no error here; the count of numbers after the
          // join is what reveals it.
          if (q.exec(QStringLiteral("SELECT sp_tomarutficticio()")) && q.next())
            tomados[h] << q.value(0).toInt();
        }
        db.close();
      }
      QSqlDatabase::removeDatabase(nombre);
    });
  }
  // The lists may be read only once all the threads have ended.
  for (auto& t : hilos) t.join();
  QList<int> todos;
  for (const auto& l : tomados) todos += l;
  // The threads interleave in no fixed order, so the numbers are sorted before looking for gaps.
  std::sort(todos.begin(), todos.end());
  QCOMPARE(todos.size(), kHilos * kTomas);
  // 4 threads by 25 calls are 100 numbers, from 80000000 to 80000099. Once sorted, a repeated or
  // skipped one breaks the match with its position.
  for (int i = 0; i < todos.size(); ++i) QCOMPARE(todos[i], 80000000 + i);
  // The counter ends at the last number given, 80000099, and not at the next free one.
  QCOMPARE(base.valor(QStringLiteral("SELECT par_rut_ficticio FROM parametros_sistema")).toInt(),
           80000000 + kHilos * kTomas - 1);
}

// The deletion is pressed twice, to see that each attempt is refused and logged separately while
// the clinical tables stay as they were.
void TstAcciones::eliminarSoloRegistra() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, kConHistoria);
  const int ficha = fichaDe(9876543);
  const int pacientes = cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente"));
  const int consultas = cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente"));
  QVERIFY(w->BOeliminar->isEnabled());
  w->BOeliminar->click();
  w->BOeliminar->click();
  QCOMPARE(dialogos.textos(), (QStringList{kEliminar, kEliminar}));
  // The action carries the RUT with its check digit, and PC-PRUEBA is the computer name that
  // abreFicha put in the session. Two presses must leave two rows.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE ficha_paciente "
                                 "= ? AND accion = 'INTENTA ELIMINAR 9876543-3' AND login = "
                                 "'medico@demo.cl' AND nombre_computador = 'PC-PRUEBA'"),
                  {ficha}),
           2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente")), pacientes);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente")), consultas);
  // The refused record stays loaded on the screen.
  QVERIFY(!w->LBidSistema->text().isEmpty());
}

// Each row is a state of the record in which one button must answer with a message and do nothing
// else. imagenesActivas is the user's setting for the image buttons, and the rows about other
// causes leave it at 1.
void TstAcciones::rechazos_data() {
  QTest::addColumn<QString>("rut");
  QTest::addColumn<int>("imagenesActivas");
  QTest::addColumn<QString>("boton");
  QTest::addColumn<QString>("mensaje");
  QTest::newRow("foto sin ficha") << kNuevo << 1 << "BOfotoPerfil" << kFotoSinFicha;
  QTest::newRow("constancia sin ficha") << kNuevo << 1 << "BOconstanciaGES" << kGesSinFicha;
  QTest::newRow("constancia sin GES") << kSinHistoria << 1 << "BOconstanciaGES" << kSinGes;
  QTest::newRow("imágenes apagadas") << kConHistoria << 0 << "BOimagenes" << kNoActiva;
  QTest::newRow("PDF's apagados") << kConHistoria << 0 << "BOpdfS" << kNoActiva;
  // 2 is refused just as 0 is, so the setting cannot be treated as true for anything other than
  // zero.
  QTest::newRow("imágenes en 2") << kConHistoria << 2 << "BOimagenes" << kNoActiva;
  QTest::newRow("paint tras cambiar la foto") << kConHistoria << 1 << "BOpaint" << kPaint;
  QTest::newRow("set de consulta sin consultas")
      << kSinHistoria << 1 << "BOnuevoSET" << kSinConsultas;
  QTest::newRow("set de hoy sin consultas")
      << kSinHistoria << 1 << "BOnuevoSEThoy" << kSinConsultas;
  QTest::newRow("set de hoy en ficha nueva") << kNuevo << 1 << "BOnuevoSEThoy" << kSinConsultas;
}

void TstAcciones::rechazos() {
  QFETCH(QString, rut);
  QFETCH(int, imagenesActivas);
  QFETCH(QString, boton);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET parusu_boton_imagenes_activo = ? "
                          "WHERE login = 'medico@demo.cl'"),
           {imagenesActivas});
  // With these registered, a button that failed to refuse would open a window that modales
  // records.
  VentanasDePrueba ventanas;
  auto* w = abre();
  carga(w, rut);
  // A new photo was chosen: the photo chooser shows it and empties the stored name.
  w->LBnombreImagen->clear();
  // Both counts are taken after the patient is loaded, so that only what the press itself writes
  // can change them.
  const int ges = cuenta(QStringLiteral("SELECT count(*) FROM ges_paciente"));
  const int log = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // Pressed through the signal because click() does nothing on a disabled button, and the refusal
  // has to hold in that case too.
  presiona(w, boton);
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ges_paciente")), ges);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), log);
  // Even when refused, this button has already put today's date on the set.
  if (boton == QLatin1String("BOnuevoSEThoy"))
    QCOMPARE(w->LBfechaSET->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
}

void TstAcciones::ventanasPorNombre_data() {
  QTest::addColumn<QString>("boton");
  QTest::addColumn<QString>("ventana");
  QTest::newRow("alias") << "BOalias"
                         << "FRalias";
  QTest::newRow("foto") << "BOfotoPerfil"
                        << "FRexploraFotoPerfil";
  QTest::newRow("imágenes") << "BOimagenes"
                            << "FRdigitalizacionImagenes";
  QTest::newRow("PDF's") << "BOpdfS"
                         << "FRdigitalizacionPDFs";
  QTest::newRow("licencia") << "BOlicencia"
                            << "FRlicenciamedica";
  QTest::newRow("examen codificado") << "BOordenExamenCodificada"
                                     << "FRexamenesVaresco";
  QTest::newRow("parámetros") << "BOparamSET"
                              << "FRfichaCirugia";
}

// Presses each button twice: first with the doctor's permission for the window, then with that row
// deleted. The second press must react to the change without a new login.
void TstAcciones::ventanasPorNombre() {
  QFETCH(QString, boton);
  QFETCH(QString, ventana);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  VentanasDePrueba ventanas;
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, kConHistoria);
  {
    // Through the permission check of the window's own name.
    ModalesGuionados modales;
    // Created just before the press, so the last permission query it reports is the one made by
    // this button.
    PermisosObservados permisos;
    presiona(w, boton);
    QCOMPARE(modales.abiertas(), QStringList{ventana});
    // The query receives the login first and then the window's name, the same name under which the
    // window is opened.
    QCOMPARE(permisos.ultimaConsulta(), (QVariantList{QStringLiteral("medico@demo.cl"), ventana}));
    QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
    QVERIFY(dialogos.textos().isEmpty());
  }
  // Without its permission row the user is told and nothing opens.
  base.sql(QStringLiteral("DELETE FROM permisos WHERE login = 'medico@demo.cl' AND "
                          "nombre_formulario = ?"),
           {ventana});
  // The earlier recorder ended with its block, so this one starts with an empty list.
  ModalesGuionados modales;
  presiona(w, boton);
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(dialogos.textos(), QStringList{tv::MensajeSinAutorizacion()});
  // A failed check overwrites the level held in the session, which stays that way after the
  // message.
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SIN PERMISOS"));
}

// The press has to store the GES list first, read it back with its ids and only then open the
// notice; the test proves that order by looking at the grid while the notice is open.
void TstAcciones::constanciaGrabaAntesDeAbrir() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  VentanasDePrueba ventanas;
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, kSinHistoria);
  const int ficha = fichaDe(11222333);
  // Takes a code that exists in the loaded catalogue, so the test depends on no particular one.
  const QString codigo =
      BaseDeDatos::escalar(QStringLiteral("SELECT min(codigo_ges) FROM problemas_ges")).toString();
  QVERIFY(!codigo.isEmpty());
  w->AgregaGES(codigo, QStringLiteral("PROBLEMA DE PRUEBA"), QString());
  // The notice sees the list as stored, with the id of each entry.
  QString idVisto;
  ModalesGuionados modales;
  // The callback runs while the notice is open. If the save came after the opening, column 3 would
  // not yet hold the id and the comparison further down would fail.
  modales.al(QStringLiteral("FRconstanciaGES"), [&](QDialog*) {
    idVisto = w->FGHges->texto(1, 3);
    return int(QDialog::Accepted);
  });
  w->BOconstanciaGES->click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRconstanciaGES")});
  QVERIFY(dialogos.textos().isEmpty());
  const QString id =
      BaseDeDatos::escalar(QStringLiteral("SELECT id FROM ges_paciente WHERE ficha_paciente = ? "
                                          "AND codigo_ges::text = ?"),
                           {ficha, codigo})
          .toString();
  QVERIFY(!id.isEmpty());
  QCOMPARE(idVisto, id);
  // The title row and one entry: the save and the new reading must not list the problem twice.
  QCOMPARE(w->FGHges->Rows(), 2);
}

void TstAcciones::buscarEntregaLaFicha() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  QString formulario;
  ModalesGuionados modales;
  // This name is not among those VentanasDePrueba replaces, so the program's own window opens and
  // the static_cast holds. A plain dialog registered under this name would make the cast invalid.
  modales.al(QStringLiteral("FRbuscarpaciente"), [&](QDialog* d) {
    formulario = static_cast<tv::FRbuscarpaciente*>(d)->TXformulario->text();
    // Rejected closes the search without choosing a patient.
    return int(QDialog::Rejected);
  });
  QVERIFY(w->BObuscar->isEnabled());
  w->BObuscar->click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRbuscarpaciente")});
  QCOMPARE(formulario, QStringLiteral("FRfichaMedica2024"));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstAcciones::paintAbreElEditorConfigurado() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  QTemporaryDir tmp;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  tv::Sesion& s = tv::sesion();
  // The photo's source and destination are set before the patient is loaded, because it is carga
  // that brings the photo from the FTP folder to gRutaTemporal.
  s.parametros.gRutaTemporal = tmp.path();
  s.parametros.gServidorFTP = ftp.urlBase() + ftp.carpeta() + QLatin1Char('/');
  s.parametros.gUsuarioFTP = ftp.usuario();
  s.parametros.gClaveFTP = ftp.clave();
  // QImage::save does not create folders, so this one has to exist first.
  QDir(ftp.carpetaLocal()).mkpath(QStringLiteral("imagenes"));
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QVERIFY(img.save(ftp.carpetaLocal() + QStringLiteral("/imagenes/imagen_7.jpg"), "JPG"));
  base.sql(QStringLiteral(
      "UPDATE ficha_paciente SET foto = 'imagen_7.jpg' WHERE rut_paciente = 9876543"));

  // The editor: a script that writes the arguments it got, one a line.
  QTemporaryDir programas;
  const QString salida = programas.filePath(QStringLiteral("argumentos.txt"));
  // The spaces in the name are part of the test: a setting split at its spaces would not find the
  // program.
  const QString editor = programas.filePath(QStringLiteral("editor de prueba.sh"));
  {
    QFile f(editor);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Written under another name and then moved, so that the wait for the output file never finds
    // it half written.
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(salida)
                .toUtf8());
    // Closed before it is run: this writes out the buffered text, and Linux refuses to execute a
    // file still open for writing.
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  const QString ajustes = QString::fromLocal8Bit(qgetenv("TERVALON_CONFIG"));
  // The QSettings object ends with each call, which writes the value to the file before the next
  // press. The same window is used throughout, so the setting has to be read at each press.
  auto configura = [&](const QString& programa) {
    QSettings a(ajustes, QSettings::IniFormat);
    a.setValue(QStringLiteral("editor_imagenes/programa"), programa);
  };

  auto* w = abre();
  carga(w, kConHistoria);
  const QString copia = tmp.filePath(QStringLiteral("tmp_imagen_7.jpg"));
  // The local copy, with tmp_ before the stored name, is already there after the load; the editor
  // receives it, not the file on the server.
  QVERIFY(QFile::exists(copia));
  QCOMPARE(w->archivoTemporalFoto(), copia);
  QVERIFY(w->BOpaint->isEnabled());

  configura(editor);
  w->BOpaint->click();
  // The editor runs as a separate process, so its output is waited for instead of expected at
  // once.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(salida), 5000);
  QFile f(salida);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // One line means one argument: the absolute path of the copy, and nothing else.
  QCOMPARE(QString::fromUtf8(f.readAll()), QFileInfo(copia).absoluteFilePath() + QLatin1Char('\n'));
  QVERIFY(dialogos.textos().isEmpty());

  // A program that is not there is told; the one named on the PATH but missing too.
  const QString noHay = QStringLiteral(
      "No fue posible abrir el editor de imágenes \"%1\". Revisa el programa indicado en la "
      "sección [editor_imagenes] del archivo de configuración.");
  configura(QStringLiteral("/no/existe/editor"));
  w->BOpaint->click();
  configura(QString());
  const QByteArray path = qgetenv("PATH");
  // PATH is reduced to the folder of the test's script, so that a kolourpaint installed on the
  // machine is not found. It belongs to the whole process, hence its return right after the press.
  qputenv("PATH", programas.path().toLocal8Bit());
  w->BOpaint->click();
  qputenv("PATH", path);
  // With no program set, the name tried and told is kolourpaint. The earlier successful start
  // added no message, so these two are the whole list.
  QCOMPARE(dialogos.textos(), (QStringList{noHay.arg(QStringLiteral("/no/existe/editor")),
                                           noHay.arg(QStringLiteral("kolourpaint"))}));

  // A new photo chosen: the editor stays refused and nothing starts.
  configura(editor);
  // The output of the first start has to go, or it would be taken for a second one.
  QFile::remove(salida);
  w->LBnombreImagen->clear();
  w->BOpaint->click();
  // A start would show only after a moment, so its absence means something only after a wait.
  QTest::qWait(300);
  QVERIFY(!QFile::exists(salida));
  QCOMPARE(dialogos.textos().last(), kPaint);
}

void TstAcciones::verHistorialYNuevoSet() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, kConHistoria);
  QCOMPARE(w->BOhistorial->text(), QStringLiteral("Ver"));
  // Leftover rows are placed on purpose: without them, an empty list after the press would not
  // show that BOhistorial cleared anything.
  w->CBhistorialSET->addItem(QStringLiteral("Receta"));
  w->FGhistorialSET->setRows(3);
  w->BOhistorial->click();
  // No issued document is kept for the patient: the filter and the grid come back empty.
  QCOMPARE(w->CBhistorialSET->count(), 0);
  // Only the title row is left of the three.
  QCOMPARE(w->FGhistorialSET->Rows(), 1);
  QVERIFY(w->BOhistorial->isEnabled());

  // With stored consultations a set starts, dated by the consultation shown or by now.
  QCOMPARE(w->BOnuevoSET->text(), QStringLiteral("Consulta"));
  QCOMPARE(w->BOnuevoSEThoy->text(), QStringLiteral("Hoy"));
  w->BOnuevoSET->click();
  // Date and time come from the consultation shown after the load, not from the clock.
  QCOMPARE(w->LBfechaSET->text(), QStringLiteral("02-10-2024"));
  QCOMPARE(w->LBhoraSet->text(), QStringLiteral("11:15:00"));
  // The set is in progress (both buttons wait for the save or "Abortar"); the demo doctor has
  // no clinics nor medicines in his lists yet, and is told so.
  QVERIFY(!w->BOnuevoSET->isEnabled() && !w->BOnuevoSEThoy->isEnabled());
  // Exactly two notices in a fixed order, clinics before medicines; the checks below read them by
  // position.
  QCOMPARE(dialogos.textos().size(), 2);
  QVERIFY(
      dialogos.textos().at(0).startsWith(QStringLiteral("No has llenado tu Lista de Clínicas")));
  QVERIFY(dialogos.textos().at(1).startsWith(
      QStringLiteral("No has llenado tu Lista de Medicamentos")));
  const QTime antes = QTime::currentTime().addSecs(-1);
  // Called as a slot because the set in progress has disabled the button and click() would do
  // nothing.
  w->BOnuevoSEThoy_Click();
  QCOMPARE(w->LBfechaSET->text(), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
  const QTime hora = QTime::fromString(w->LBhoraSet->text(), QStringLiteral("HH:mm:ss"));
  // The label has no milliseconds, so they are taken off the limit too: 10:00:00.700 becomes
  // 10:00:00.000, and a time shown as 10:00:00 still passes.
  QVERIFY(hora.isValid() && hora >= antes.addMSecs(-antes.msec()));

  // The next patient of the same window, a new one, is not given the last one's rows.
  w->BOcancelar->click();
  carga(w, kNuevo);
  // Remembers how many messages there were, so that mid() leaves only those of the next press.
  const int vistos = dialogos.textos().size();
  w->BOnuevoSEThoy->click();
  // If the rows of the previous patient had survived, a set would start here instead of being
  // refused.
  QCOMPARE(dialogos.textos().mid(vistos), QStringList{kSinConsultas});
}

// Supplies main() with the QApplication the windows need. The .moc is included below because the
// Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TstAcciones)
#include "tst_acciones.moc"
