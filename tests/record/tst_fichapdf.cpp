// "a PDF" in the record: the secretary refused with nothing sent, a doctor's request
// registered and logged once with the record's PDF shown in the program's viewer, the PDF's
// text read back (patient, allergy, GES problem, consultations newest first with their vital
// signs and texts, across pages, special characters intact), a patient without consultations,
// a patient not yet saved, a PDF that cannot be made undoing its registration, and the
// renderer's own refusals.
#include <QFileInfo>
#include <QPdfDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FRvisorPdf.h"
#include "record/FichaPdf.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

// Compared whole with the dialogue's text, so a change of wording in the program must be repeated
// here.
const QString kRechazo = QStringLiteral(
    "Disculpa, pero sólo el médico o el superusuario pueden traspasar la ficha médica a "
    "formato PDF.");
// preparaPaciente gives this name to the demo patient. Its accented capitals must survive the
// database, the viewer's title and the PDF's text.
const QString kNombre = QStringLiteral("ÑANDÚ PEÑA MÚÑOZ");
// Holds characters that markup reserves (<, & and quotes): text left unescaped, or escaped twice,
// would not be found again. It is looked for as one piece, so it also has to stay short enough for
// the PDF not to break it over two lines.
const QString kAnamnesisNueva = QStringLiteral("Dolor < 3 días & fiebre \"alta\"; niño con tos");

// Runs a program and gives its standard output. A missing program, one that does not start or end
// within 30 seconds, and an exit code other than 0 all give an empty string, so each caller needs
// a check that an empty text fails.
QString ejecuta(const QString& programa, const QStringList& argumentos) {
  const QString ruta = QStandardPaths::findExecutable(programa);
  if (ruta.isEmpty()) {
    qWarning("%s no está instalado (poppler-utils)", qPrintable(programa));
    return {};
  }
  QProcess p;
  // Program and arguments go separately, without a shell, so a path with spaces needs no quoting.
  p.start(ruta, argumentos);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoPdf(const QString& ruta) {
  // The final "-" sends the text to standard output, where ejecuta reads it; without it pdftotext
  // would write a .txt file beside the PDF. The encoding asked for is the one ejecuta decodes.
  return ejecuta(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
}

// The record's number, not a count: cuenta hands back the single value selected. The search is
// tied to Red Demo, so a record moved to another network is not found, which pdfFallidoNoDejaNada
// relies on.
int fichaDemo(int rut = 9876543) {
  return cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = "
                               "? AND rda_nombre = 'Red Demo'"),
                {rut});
}

// The demo patient renamed, with two consultations of the demo doctor: one older, whose
// indications run over more than a page, and one newer with special characters.
void preparaPaciente(BaseDePrueba& base) {
  const int ficha = fichaDemo();
  QStringList lineas;
  // Numbered lines let the test look for the first and the last one, and so notice text lost where
  // a page ends.
  for (int i = 1; i <= 120; ++i) lineas << QStringLiteral("Indicación línea %1.").arg(i);
  base.sql(QStringLiteral("UPDATE ficha_paciente SET nombre_paciente = ? WHERE ficha_paciente = ?"),
           {kNombre, ficha});
  // Leaves the two consultations below as the patient's only ones; the checks on their order in
  // the PDF count on it.
  base.sql(QStringLiteral("DELETE FROM consultas_paciente WHERE ficha_paciente = ?"), {ficha});
  // The 17 values are bound by position, so both calls below must keep the order of this column
  // list.
  const QString inserta = QStringLiteral(
      "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
      "codigo_centro, temperatura_axilar, presion_arterial, hgt, pulso, saturometria, peso, "
      "talla, imc, motivo, anamnesis, examen_fisico, diagnostico, indicaciones) VALUES "
      "(?, ?::timestamp, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // The older consultation goes in first, so a PDF that followed the order of insertion would fail
  // the newest-first check. The figures agree with each other: 90.25 kg at 1.70 m is 90.25 / 2.89
  // = 31.23. They are stored with a decimal point and expected in the PDF with a comma, as "90,25"
  // and "31,23".
  base.sql(inserta, {ficha, QStringLiteral("2025-01-12 08:15:00"), codigoDemo(), centroDemo(),
                     QStringLiteral("37,8"), QStringLiteral("150/95"), QStringLiteral("140"),
                     QStringLiteral("91"), QStringLiteral("95%"), 90.25, 170, 31.23,
                     QStringLiteral("Motivo antiguo"), QStringLiteral("Anamnesis antigua"),
                     QStringLiteral("Examen antiguo"), QStringLiteral("Diagnóstico antiguo"),
                     lineas.join(QLatin1Char('\n'))});
  // Here 80.5 kg at 1.75 m is 80.5 / 3.0625 = 26.29. The seconds of the date are not zero, so the
  // heading "09:45:30" shows that they are printed too.
  base.sql(inserta, {ficha, QStringLiteral("2026-03-04 09:45:30"), codigoDemo(), centroDemo(),
                     QStringLiteral("36,5"), QStringLiteral("120/80"), QStringLiteral("110"),
                     QStringLiteral("70"), QStringLiteral("98%"), 80.5, 175, 26.29,
                     QStringLiteral("Control año nuevo"), kAnamnesisNueva,
                     QStringLiteral("Pulmones limpios"), QStringLiteral("Bronquitis aguda"),
                     QStringLiteral("Reposo y líquidos")});
}

int filasGeneradas() { return cuenta(QStringLiteral("SELECT count(*) FROM fichas_generadas")); }

// Counts only the PDF entries, so whatever else is logged while a record is opened does not alter
// the result.
int filasLog() {
  return cuenta(
      QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion LIKE 'GENERA PDF%'"));
}

// What the viewer was given while it was "open".
struct Visto {
  QString archivo, titulo, pagina, texto;
  int paginas = 0;
};

// Scripts the viewer: when it opens, its state is copied to visto and it is closed. visto is
// captured by reference, so it must still exist when the button is pressed. If no viewer opens, it
// keeps its empty strings and 0 pages.
void registraVisor(ModalesGuionados& modales, Visto& visto) {
  modales.al(QStringLiteral("FRvisorPdf"), [&visto](QDialog* d) {
    // The cast is unchecked; it holds because this script is registered under the viewer's own
    // name.
    auto* v = static_cast<tv::FRvisorPdf*>(d);
    visto.archivo = v->archivo();
    visto.titulo = v->windowTitle();
    visto.pagina = v->LBpagina->text();
    visto.paginas = v->documento()->pageCount();
    // The text is taken from the very file the viewer shows, not from a second rendering.
    visto.texto = textoPdf(v->archivo());
    v->BOcerrar_Click();
    return int(QDialog::Rejected);
  });
}

}  // namespace

class TstFichaPdf : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init before each case and cleanup after it, even when a comparison has ended the
  // case early, so session values set by one case do not reach the next.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void secretariaRechazada();
  void medicoGeneraYVe();
  void pacienteSinConsultas();
  void pacienteSinGrabarNoRegistraNada();
  void pdfFallidoNoDejaNada();
  void rendererRehusa();
};

void TstFichaPdf::secretariaRechazada() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  QTemporaryDir tmp;
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  auto* w = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("SECRETARIA"));
  // An empty folder of the test's own: the last check can then tell that not even a temporary file
  // was written.
  tv::sesion().parametros.gRutaTemporal = tmp.path();
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  QVERIFY(!w->LBidSistema->text().isEmpty());
  // Forgets what was said while the record was loading, so that the comparison below sees only the
  // button's dialogues.
  dialogos.limpia();
  // The whole log is counted, and before the click, because loading the record may have written
  // entries of its own.
  const int log = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  // click() goes through the button's signal and does nothing on a disabled button, so the refusal
  // also shows that the button is enabled and connected. Other cases call the handler directly.
  w->BOimprimir->click();
  QCOMPARE(dialogos.textos(), QStringList{kRechazo});
  QCOMPARE(filasGeneradas(), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), log);
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(QDir(tmp.path()).isEmpty());
}

void TstFichaPdf::medicoGeneraYVe() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Has to come before the record is opened, so that the window loads the new name.
  preparaPaciente(base);
  QTemporaryDir tmp;
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  Visto visto;
  registraVisor(modales, visto);
  auto* w = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::sesion().parametros.gRutaTemporal = tmp.path();
  QTemporaryDir almacen;  // the network's file store, which keeps the PDF as a backup
  tv::sesion().parametros.gServidorFTP = QStringLiteral("file://") + almacen.path();
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  dialogos.limpia();
  w->BOimprimir->click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRvisorPdf")});

  // One request of kind "Ficha a PDF" for this record, user and day, and one log row.
  const plat::Filas g = BaseDeDatos::consulta(QStringLiteral("SELECT * FROM fichas_generadas"));
  QCOMPARE(g.size(), 1);
  QCOMPARE(g.valor(QStringLiteral("ficha_paciente")).toInt(), fichaDemo());
  QCOMPARE(g.texto(QStringLiteral("usu_id")), tv::sesion().ingreso.usuId);
  QCOMPARE(g.texto(QStringLiteral("rda_nombre")), QStringLiteral("Red Demo"));
  QCOMPARE(g.texto(QStringLiteral("ficgen_motivo")), QStringLiteral("F"));
  QCOMPARE(g.valor(QStringLiteral("ficgen_fecemi")).toDate(), QDate::currentDate());
  // The registered size must be that of the finished file. The file is still there after the
  // viewer has closed, and the checks below read it again.
  QCOMPARE(g.valor(QStringLiteral("ficgen_bytes")).toLongLong(), QFileInfo(visto.archivo).size());
  QCOMPARE(filasLog(), 1);
  const plat::Filas l = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM log_ficha_paciente WHERE accion LIKE 'GENERA PDF%'"));
  QCOMPARE(l.texto(QStringLiteral("accion")), QStringLiteral("GENERA PDF 9876543-3"));
  QCOMPARE(l.valor(QStringLiteral("ficha_paciente")).toInt(), fichaDemo());
  QCOMPARE(l.texto(QStringLiteral("login")), QStringLiteral("medico@demo.cl"));

  // The file: in the temporary folder, owner-only, under a name of its own; shown whole.
  const QFileInfo archivo(visto.archivo);
  QCOMPARE(archivo.absolutePath(), QDir(tmp.path()).absolutePath());
  QVERIFY(archivo.fileName().startsWith(QStringLiteral("ficha_")));
  QVERIFY(archivo.fileName().endsWith(QStringLiteral(".pdf")));
  // Qt also reports the current user's rights through the User flags, so these are masked out
  // first. What remains must be exactly the owner's read and write: one bit for group or others
  // makes the comparison fail.
  QCOMPARE(archivo.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
           QFile::ReadOwner | QFile::WriteOwner);
  QVERIFY(visto.titulo.contains(kNombre));
  QVERIFY2(visto.paginas >= 2, qPrintable(QString::number(visto.paginas)));
  QCOMPARE(visto.pagina, QStringLiteral("Página 1 de %1").arg(visto.paginas));
  const QString info = ejecuta(QStringLiteral("pdfinfo"), {visto.archivo});
  QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
  // The line end after the number keeps a count of 2 from matching "Pages: 25".
  QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(visto.paginas))),
           qPrintable(info));

  // Its text: everything there, special characters intact, the newest consultation first.
  const QString& t = visto.texto;
  QVERIFY(!t.isEmpty());
  for (const QString& s : {kNombre,
                           QStringLiteral("9876543-3"),
                           QStringLiteral("PENICILINA Y DERIVADOS"),
                           QStringLiteral("HIPERTENSIÓN ARTERIAL PRIMARIA O ESENCIAL"),
                           kAnamnesisNueva,
                           QStringLiteral("Control año nuevo"),
                           QStringLiteral("Pulmones limpios"),
                           QStringLiteral("Bronquitis aguda"),
                           QStringLiteral("Reposo y líquidos"),
                           QStringLiteral("36,5"),
                           QStringLiteral("120/80"),
                           QStringLiteral("98%"),
                           QStringLiteral("80,5"),
                           QStringLiteral("26,29"),
                           QStringLiteral("37,8"),
                           QStringLiteral("150/95"),
                           QStringLiteral("90,25"),
                           QStringLiteral("31,23"),
                           QStringLiteral("Anamnesis antigua"),
                           QStringLiteral("Diagnóstico antiguo"),
                           QStringLiteral("Indicación línea 1."),
                           QStringLiteral("Indicación línea 120.")})
    QVERIFY2(t.contains(s), qPrintable(s));
  const qsizetype nueva = t.indexOf(QStringLiteral("Consulta del 04/03/2026 09:45:30"));
  const qsizetype antigua = t.indexOf(QStringLiteral("Consulta del 12/01/2025 08:15:00"));
  // This also proves that both headings exist: indexOf gives -1 for a missing one, and -1 is not
  // greater than a position from 0 upwards.
  QVERIFY(nueva >= 0 && antigua > nueva);
  // A missing text would pass here with -1, but the loop above has already found it. Together with
  // the next two checks, this shows that each text stands under its own consultation's heading.
  QVERIFY(t.indexOf(QStringLiteral("Bronquitis aguda")) < antigua);
  QVERIFY(t.indexOf(QStringLiteral("Diagnóstico antiguo")) > antigua);
  QVERIFY(t.indexOf(QStringLiteral("Motivo antiguo")) > antigua);
}

void TstFichaPdf::pacienteSinConsultas() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  QTemporaryDir tmp;
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  Visto visto;
  registraVisor(modales, visto);
  // Opened as superuser, the other role that the refusal message allows.
  auto* w =
      ficha_prueba::abreFicha(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
  tv::sesion().parametros.gRutaTemporal = tmp.path();
  QTemporaryDir almacen;
  tv::sesion().parametros.gServidorFTP = QStringLiteral("file://") + almacen.path();
  w->TXrut->setText(QStringLiteral("11222333-9"));
  w->BOaceptar_Click();
  // Guards the premise: if the demo data ever gave this patient a consultation, the case would
  // fail here and not at the texts below.
  QCOMPARE(
      cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE ficha_paciente = ?"),
             {fichaDemo(11222333)}),
      0);
  dialogos.limpia();
  w->BOimprimir_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(filasGeneradas(), 1);
  QCOMPARE(filasLog(), 1);
  QCOMPARE(visto.paginas, 1);
  for (const QString& s : {QStringLiteral("MARÍA GONZÁLEZ ROJAS"),
                           QStringLiteral("El paciente no tiene consultas registradas."),
                           QStringLiteral("Sin alergias registradas."),
                           QStringLiteral("Sin problemas de salud GES registrados.")})
    QVERIFY2(visto.texto.contains(s), qPrintable(s));
}

void TstFichaPdf::pacienteSinGrabarNoRegistraNada() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  QTemporaryDir tmp;
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  auto* w = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::sesion().parametros.gRutaTemporal = tmp.path();
  // From the master register: on screen, but no record yet.
  w->TXrut->setText(QStringLiteral("16111222-4"));
  w->BOaceptar_Click();
  // The button stays enabled for such a patient, so it is the handler that has to stop, and it
  // does so without a dialogue.
  QVERIFY(w->BOimprimir->isEnabled());
  dialogos.limpia();
  w->BOimprimir_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(filasGeneradas(), 0);
  QCOMPARE(filasLog(), 0);
  QVERIFY(modales.abiertas().isEmpty());
  // The file made for it is gone again.
  QVERIFY(QDir(tmp.path()).isEmpty());
}

void TstFichaPdf::pdfFallidoNoDejaNada() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // The record leaves the network as soon as its request is registered, so the PDF cannot be
  // made after the registration.
  base.sql(QStringLiteral(
      // Another session's doing, not the user's: with the test's own rights.
      "CREATE FUNCTION se_va() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN "
      "UPDATE "
      "ficha_paciente SET rda_nombre = 'Otra Red' WHERE ficha_paciente = NEW.ficha_paciente; "
      "RETURN NEW; END $$; CREATE TRIGGER se_va AFTER INSERT ON fichas_generadas FOR EACH ROW "
      "EXECUTE FUNCTION se_va()"));
  QTemporaryDir tmp;
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  auto* w = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::sesion().parametros.gRutaTemporal = tmp.path();
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  dialogos.limpia();
  w->BOimprimir_Click();
  // The program's sentence is followed by the renderer's reason. The expected number is looked up
  // after the failure, when the record must be back in Red Demo to be found.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No se pudo generar el PDF de la ficha. La ficha N° %1 no "
                                      "existe en la red de atención Red Demo.")
                           .arg(fichaDemo())});
  // Registration, log and the record's move all undone; no viewer, no file left.
  QCOMPARE(filasGeneradas(), 0);
  QCOMPARE(filasLog(), 0);
  QCOMPARE(fichaDemo(), w->LBidSistema->text().toInt());
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(QDir(tmp.path()).isEmpty());
}

void TstFichaPdf::rendererRehusa() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Only the session is needed here: the cases below call Genera directly, without window or
  // button, and read its result.
  ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QTemporaryDir tmp;
  // Another network's record is not this network's to print.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion (rda_nombre, login_creador) VALUES "
                     "('Otra Red', 'admin@demo.cl')"));
  const int ajena = base.valor(QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, "
                                              "rut_paciente, vrut_paciente, nombre_paciente) "
                                              "VALUES ('Otra Red', 5126663, '3', 'AJENO') "
                                              "RETURNING ficha_paciente"))
                        .toInt();
  const QString ruta = tmp.filePath(QStringLiteral("ajena.pdf"));
  tv::FichaPdf::Resultado r = tv::FichaPdf::Genera(ajena, ruta);
  QVERIFY(!r.hecho);
  QVERIFY2(r.motivo.contains(QStringLiteral("no existe en la red de atención")),
           qPrintable(r.motivo));
  QVERIFY(!QFile::exists(ruta));
  QVERIFY(BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_ficha_generada_f(current_date, "
                                               "'Red Demo', ?, ?)"),
                                {ajena, tv::sesion().ingreso.usuId.toInt()})
              .vacia());

  // A folder that cannot be written.
  r = tv::FichaPdf::Genera(fichaDemo(), tmp.filePath(QStringLiteral("no/existe/ficha.pdf")));
  // The folders "no/existe" were never created, so the file cannot be opened. The failure comes
  // back in hecho and motivo.
  QVERIFY(!r.hecho);
  QVERIFY2(r.motivo.startsWith(QStringLiteral("No se pudo escribir el archivo")),
           qPrintable(r.motivo));

  // A good one, written afresh over an existing file, which becomes owner-only.
  QFile previo(ruta);
  QVERIFY(previo.open(QIODevice::WriteOnly));
  // Filled with 100000 bytes so that a shorter PDF written without truncating would leave a tail,
  // and the size on disk would differ from r.bytes.
  previo.write(QByteArray(100000, 'x'));
  previo.close();
  // Reading by others is granted on purpose: rights given at creation do not apply to a file that
  // already exists, so Genera has to take this one away.
  QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  r = tv::FichaPdf::Genera(fichaDemo(), ruta);
  QVERIFY2(r.hecho, qPrintable(r.motivo));
  QCOMPARE(r.bytes, QFileInfo(ruta).size());
  QVERIFY(!(QFileInfo(ruta).permissions() & QFile::ReadOther));
  // The demo patient's original name, as preparaPaciente is not called in this case.
  QVERIFY(textoPdf(ruta).contains(QStringLiteral("PEDRO SILVA MORALES")));
}

// Creates the application object that the windows need before any case runs. The moc file is
// included after it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TstFichaPdf)
#include "tst_fichapdf.moc"
