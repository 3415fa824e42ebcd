// Coded exam orders: composing from the catalogue by type and heading, saving under the
// login's next number (created when the login has no counter yet, refused when empty), two
// workstations numbering at once, the history and the delete confined to the patient's order
// of that date, and a page of the order written into a spreadsheet read back cell by cell.
#include <QJsonArray>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

#include "comunes/Sesion.h"
#include "documents/ExamenesVarescoBD.h"
#include "documents/FRexamenesVaresco.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRexamenesVaresco;

namespace {

const QDateTime kConsulta(QDate(2024, 10, 2), QTime(11, 15));

// The window on the laboratory's catalogue: BIOQUÍMICA at slot 0 (exams 1-5), HEMATOLOGÍA at
// 6 (7-9), HORMONAS at 10 (11-12), ORINA at 13 (14-15, and more when the test adds them).
FRexamenesVaresco* conLaboratorio() {
  auto* w = abre<FRexamenesVaresco>();
  for (int r = 1; r < w->FGHtipos->Rows(); ++r)
    if (w->FGHtipos->texto(r, 1) == QLatin1String("LABORATORIO")) w->FGHtipos->setRow(r);
  w->FGHtipos_Click();
  return w;
}

void marca(FRexamenesVaresco* w, int i) {
  w->CHexamen[i]->setChecked(!w->CHexamen[i]->isChecked());
  w->CHexamen_Click(i);
}

int lineas(const QString& donde = QStringLiteral("true")) {
  return cuenta(QStringLiteral("SELECT count(*) FROM examenes_varesco_paciente WHERE ") + donde);
}

int contador() {
  return cuenta(
      QStringLiteral("SELECT parusu_id_examenes_varesco FROM parametros_de_usuarios "
                     "WHERE login = 'medico@demo.cl'"));
}

struct SinEscritorio {
  SinEscritorio() {
    plat::Escritorio::setManejador([](const QUrl&) { return true; });
  }
  ~SinEscritorio() { plat::Escritorio::setManejador(nullptr); }
};

}  // namespace

class TstExamenesVaresco : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void componeGrabaYMuestraLaOrden();
  void ordenVaciaYUsuarioSinParametros();
  void dosPuestosNoRepitenNumero();
  void historialYEliminacionDeLaOrdenMostrada();
  void imprimePaginasEnPlanilla();
  void hojaDe156Casillas();
};

void TstExamenesVaresco::componeGrabaYMuestraLaOrden() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  auto* w = abre<FRexamenesVaresco>();
  QCOMPARE(w->LBid->text(), QStringLiteral("Nuevo"));
  QCOMPARE(w->modo(), QStringLiteral("NUEVO"));
  QCOMPARE(w->LBfechaHoraConsulta->text(), QStringLiteral("02/10/2024 11:15:00"));
  QCOMPARE(w->FGHtipos->Rows(), 3);
  for (int i = 0; i < FRexamenesVaresco::kCasillas; ++i) QVERIFY(w->CHexamen[i]->isHidden());

  w = conLaboratorio();
  QCOMPARE(w->LBid->text(), QString());
  QCOMPARE(w->FGHgrupos->Rows(), 5);
  QVERIFY(w->EsTitulo(0) && w->EsTitulo(6) && w->EsTitulo(13));
  QCOMPARE(w->CHexamen[0]->text(), QStringLiteral("BIOQUÍMICA"));
  QVERIFY(w->LBcodigo[0]->isHidden() && !w->LBcodigo[1]->isHidden());
  QCOMPARE(w->CHexamen[1]->text(), QStringLiteral("GLICEMIA EN AYUNAS"));
  QCOMPARE(w->LBcodigo[1]->text(), QStringLiteral("0302047"));
  QVERIFY(w->CHexamen[16]->text().isEmpty() && w->CHexamen[16]->isHidden());
  // A heading ticks its group up to the next heading; an exam only itself.
  marca(w, 0);
  for (int i = 1; i <= 5; ++i) QVERIFY(w->CHexamen[i]->isChecked());
  QVERIFY(!w->CHexamen[6]->isChecked() && !w->CHexamen[7]->isChecked());
  marca(w, 14);
  QVERIFY(!w->CHexamen[15]->isChecked());
  // A group chosen alone shows that group only.
  w->FGHgrupos->setRow(4);
  w->FGHgrupos_Click();
  QCOMPARE(w->CHexamen[0]->text(), QStringLiteral("ORINA"));
  QVERIFY(w->CHexamen[3]->text().isEmpty());
  w = conLaboratorio();
  marca(w, 0);
  marca(w, 14);

  w->BOaceptar_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(contador(), 1);
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM examenes_varesco_paciente ORDER BY correlativo"));
  QCOMPARE(f.size(), 6);
  QList<int> casillas;
  for (int r = 0; r < f.size(); ++r) casillas << f.valor(r, QStringLiteral("correlativo")).toInt();
  QCOMPARE(casillas, (QList<int>{1, 2, 3, 4, 5, 14}));
  QCOMPARE(f.valor(QStringLiteral("id_examen")).toInt(), 1);
  QCOMPARE(f.valor(QStringLiteral("fecha_orden")).toDateTime(), kConsulta);
  QCOMPARE(f.valor(QStringLiteral("ficha_paciente")).toInt(), numeroFichaDemo());
  QCOMPARE(f.texto(QStringLiteral("grupo")), QStringLiteral("BIOQUÍMICA"));
  QCOMPARE(f.texto(QStringLiteral("codigo_examen")), QStringLiteral("0302047"));
  QCOMPARE(f.valor(QStringLiteral("nota")).toInt(), 1);
  QCOMPARE(f.valor(QStringLiteral("valor")).toInt(), 1900);
  QCOMPARE(f.valor(QStringLiteral("activo")).toInt(), 1);
  QCOMPARE(f.texto(5, QStringLiteral("nombre_examen")), QStringLiteral("ORINA COMPLETA"));

  // The order saved is shown: its lines under their headings, ticked, not editable.
  QCOMPARE(w->modo(), QStringLiteral("HISTORIAL"));
  QCOMPARE(w->LBid->text(), QStringLiteral("1"));
  QCOMPARE(w->FGHfechas->Rows(), 2);
  QCOMPARE(w->FGHfechas->texto(1, 1), QStringLiteral("02/10/2024 11:15:00"));
  QCOMPARE(w->CHexamen[0]->text(), QStringLiteral("BIOQUÍMICA"));
  QCOMPARE(w->CHexamen[6]->text(), QStringLiteral("ORINA"));
  QCOMPARE(w->CHexamen[7]->text(), QStringLiteral("ORINA COMPLETA"));
  QVERIFY(w->CHexamen[7]->isChecked());
  QVERIFY(!w->FrameExamenes->isEnabled());
  QVERIFY(w->BOaceptar->isHidden() && !w->BOeliminar->isHidden() && !w->BOimprimir->isHidden());
  QVERIFY(w->FGHtipos->isHidden() && w->FGHgrupos->isHidden());

  // Opened again, the window shows the newest order.
  w = abre<FRexamenesVaresco>();
  QCOMPARE(w->LBid->text(), QStringLiteral("1"));
  QCOMPARE(w->modo(), QStringLiteral("HISTORIAL"));
}

// Nothing ticked: refused, no number taken. A login without its parameter row gets one with
// the first number.
void TstExamenesVaresco::ordenVaciaYUsuarioSinParametros() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios WHERE login = 'medico@demo.cl'"));
  auto* w = conLaboratorio();
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM parametros_de_usuarios WHERE login = "
                                 "'medico@demo.cl'")),
           0);
  QCOMPARE(lineas(), 0);
  QVERIFY(!w->BOaceptar->isHidden());
  marca(w, 7);
  dialogos.limpia();
  w->BOaceptar_Click();
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(contador(), 1);
  QCOMPARE(lineas(QStringLiteral("id_examen = 1 AND codigo_examen = '0301045'")), 1);
}

// Two workstations of the same login save at once: the second waits for the first and takes
// the next number; each order's lines carry its own.
void TstExamenesVaresco::dosPuestosNoRepitenNumero() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  tv::OrdenExamenes orden;
  orden.fecha = kConsulta;
  orden.ficha = numeroFichaDemo();
  orden.lineas << tv::LineaOrdenExamenes{
      4, {"LABORATORIO", "HEMATOLOGÍA", "1", "1", "0301045", "HEMOGRAMA", "", "1", "3500"}};
  QSqlDatabase a = BaseDeDatos::conexionExtra(QStringLiteral("puesto_a"));
  QVERIFY(a.transaction());
  QCOMPARE(tv::ExamenesVarescoBD::GrabaOrden(orden, QStringLiteral("medico@demo.cl"), a), 1);
  const plat::AjustesConexion ajustes = BaseDeDatos::ajustes();
  tv::OrdenExamenes otra = orden;
  otra.fecha = kConsulta.addSecs(60);
  std::atomic<int> numeroB = -1;
  std::thread b([&] {
    {
      QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("puesto_b"), ajustes);
      db.transaction();
      numeroB = tv::ExamenesVarescoBD::GrabaOrden(otra, QStringLiteral("medico@demo.cl"), db);
      db.commit();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("puesto_b"));
  });
  const bool esperando = base.esperaSesionBloqueada();
  const int mientrasEspera = numeroB.load();
  QVERIFY(a.commit());
  b.join();
  QVERIFY(esperando);
  QCOMPARE(mientrasEspera, -1);
  QCOMPARE(numeroB.load(), 2);
  QCOMPARE(contador(), 2);
  QCOMPARE(lineas(QStringLiteral("id_examen = 1 AND fecha_orden = '2024-10-02 11:15:00'")), 1);
  QCOMPARE(lineas(QStringLiteral("id_examen = 2 AND fecha_orden = '2024-10-02 11:16:00'")), 1);
}

// Another patient's order and another date of this patient carry the same number: showing and
// deleting touch only the order shown. Deleting the last order leaves the sheet as it was.
void TstExamenesVaresco::historialYEliminacionDeLaOrdenMostrada() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  const QString inserta = QStringLiteral(
      "INSERT INTO examenes_varesco_paciente (id_examen, correlativo, fecha_orden, "
      "ficha_paciente, tipo_examen, grupo, orden, linea, codigo_examen, nombre_examen, nota, "
      "cant_bonos, valor, activo, login) SELECT 7, ?, ?::timestamp, ?, tipo_examen, grupo, "
      "orden, linea, codigo_examen, nombre_examen, nota, cant_bonos, valor, 1, "
      "'medico@demo.cl' FROM examenes_varesco WHERE codigo_examen = ?");
  const int otraFicha =
      cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE "
                            "rut_paciente = 11222333"));
  base.sql(inserta, {1, QStringLiteral("2024-10-02 11:15:00"), numeroFichaDemo(),
                     QStringLiteral("0303024")});
  base.sql(inserta, {2, QStringLiteral("2024-10-02 11:15:00"), numeroFichaDemo(),
                     QStringLiteral("0303026")});
  base.sql(inserta, {1, QStringLiteral("2024-05-01 09:00:00"), numeroFichaDemo(),
                     QStringLiteral("0301045")});
  base.sql(inserta,
           {1, QStringLiteral("2024-10-02 11:15:00"), otraFicha, QStringLiteral("0401070")});
  // The colours, the exam types and the orders in one round trip, the newest order's lines in
  // another.
  const auto antes = plat::BaseDeDatos::trafico();
  auto* w = abre<FRexamenesVaresco>();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(2));
  QVERIFY(w->FGHtipos->Rows() > 1);
  QCOMPARE(w->FGHfechas->Rows(), 3);
  QCOMPARE(w->LBid->text(), QStringLiteral("7"));
  QCOMPARE(w->CHexamen[0]->text(), QStringLiteral("HORMONAS"));
  QCOMPARE(w->CHexamen[1]->text(), QStringLiteral("TSH"));
  QCOMPARE(w->CHexamen[2]->text(), QStringLiteral("T4 LIBRE"));
  QVERIFY(w->CHexamen[3]->text().isEmpty());

  dialogos.responde(QMessageBox::No);
  w->BOeliminar_Click();
  QCOMPARE(lineas(), 4);
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar_Click();
  const plat::Dialogos::Mensaje& pregunta = dialogos.mensajes().last();
  QCOMPARE(pregunta.texto, QStringLiteral("Realmente Quiere Eliminar el Examen ?"));
  QCOMPARE(pregunta.titulo, QStringLiteral("Mensaje de Alerta"));
  QCOMPARE(pregunta.botones, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(lineas(), 2);
  QCOMPARE(lineas(QStringLiteral("fecha_orden = '2024-05-01 09:00:00'")), 1);
  QCOMPARE(lineas(QStringLiteral("ficha_paciente = ") + QString::number(otraFicha)), 1);
  // The patient's other order is shown now.
  QCOMPARE(w->FGHfechas->Rows(), 2);
  QCOMPARE(w->LBfechaHoraConsulta->text(), QStringLiteral("01/05/2024 09:00:00"));
  QCOMPARE(w->CHexamen[1]->text(), QStringLiteral("HEMOGRAMA"));

  // The last one: "Nuevo", the deleted order still on the disabled sheet.
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar_Click();
  QCOMPARE(lineas(), 1);
  QCOMPARE(w->LBid->text(), QStringLiteral("Nuevo"));
  QCOMPARE(w->CHexamen[1]->text(), QStringLiteral("HEMOGRAMA"));
  QVERIFY(!w->FrameExamenes->isEnabled() && w->BOaceptar->isHidden());
  w->BOnueva_Click();
  QCOMPARE(w->LBid->text(), QStringLiteral("NUEVO"));
  QVERIFY(w->CHexamen[1]->text().isEmpty() && w->FrameExamenes->isEnabled());
  QVERIFY(!w->BOaceptar->isHidden() && w->BOimprimir->isHidden());
}

// An unsaved order is not printed. A saved one of 21 lines is two pages of 18 (one of 25
// when the lines per page change); each page's workbook holds the patient's header and the
// lines as the order lays them, the first line of a page heading its group, every written
// cell in Arial 10.
void TstExamenesVaresco::imprimePaginasEnPlanilla() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(QStringLiteral(
      "INSERT INTO examenes_varesco (tipo_examen, grupo, orden, linea, codigo_examen, "
      "nombre_examen, nota, cant_bonos, valor) SELECT 'LABORATORIO', 'ORINA', 2 + n, '', "
      "'03090' || n, 'EXAMEN DE ORINA ' || n, 0, 1, 1000 FROM generate_series(1, 5) n"));
  DialogosGuionados dialogos;
  SinEscritorio escritorio;
  QTemporaryDir temporal;
  tv::sesion().parametros.gRutaTemporal = temporal.path();
  tv::FRfichaMedica2024* ficha = fichaDemo();
  auto* w = conLaboratorio();
  w->BOimprimir_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("PRIMERO DEBE GRABAR LA ORDEN DE EXAMEN, LUEGO IMPRIMIRLA")});
  QVERIFY(w->BOimprimir->isHidden() && w->FrameImpresion->isHidden());
  for (int i : {0, 6, 10, 13}) marca(w, i);
  w->BOaceptar_Click();
  QCOMPARE(lineas(), 17);

  w->BOimprimir_Click();
  QVERIFY(!w->FrameImpresion->isHidden());
  QCOMPARE(w->CBlineasPorPagina->currentText(), QStringLiteral("18"));
  QCOMPARE(w->CBlineasPorPagina->count(), 33);
  QCOMPARE(w->LBde->text(), QStringLiteral("2"));
  w->CBlineasPorPagina->setCurrentText(QStringLiteral("25"));
  QCOMPARE(w->LBde->text(), QStringLiteral("1"));
  QCOMPARE(w->CBpagina->count(), 1);
  w->CBlineasPorPagina->setCurrentText(QStringLiteral("18"));
  QCOMPARE(w->CBpagina->count(), 2);

  w->BOimprimePagina_Click();
  QVERIFY(!w->FrameImpresion->isHidden());
  QJsonObject libro = LeeLibro(w->ultimaPlanilla());
  const QList<QPair<QString, QString>> pagina1 = {
      {"C8", ficha->TXnombre->text()},
      {"C9", QStringLiteral("9876543-3")},
      {"E9", ficha->LBedad1->text()},
      {"C10", ficha->TXdireccion->text() + " " + ficha->TXcomuna->text()},
      {"B12", "Código"},
      {"C12", "Nombre del Exámen"},
      {"E12", "Bonos"},
      {"C13", "BIOQUÍMICA"},
      {"B14", "0302047"},
      {"C14", "(*1)GLICEMIA EN AYUNAS"},
      {"E14", "1"},
      {"C16", "CREATININA"},
      {"C18", "PERFIL HEPÁTICO"},
      {"E18", "2"},
      {"C19", "HEMATOLOGÍA"},
      {"B20", "0301045"},
      {"C26", "ORINA"},
      {"C28", "(*2)UROCULTIVO"},
      {"C30", "EXAMEN DE ORINA 2"}};
  for (const auto& [celda, valor] : pagina1)
    QVERIFY2(ValorCelda(libro, celda) == valor,
             qPrintable(celda + ": " + ValorCelda(libro, celda) + " ≠ " + valor));
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 30);
  QVERIFY(ValorCelda(libro, QStringLiteral("B13")).isEmpty());
  QVERIFY(ValorCelda(libro, QStringLiteral("A1")).isEmpty());
  const QJsonObject celdas = libro[QStringLiteral("celdas")].toObject();
  for (auto it = celdas.begin(); it != celdas.end(); ++it) {
    const QJsonArray c = it.value().toArray();
    QVERIFY2(c.at(2).toString() == QLatin1String("Arial") && c.at(3).toDouble() == 10,
             qPrintable(it.key()));
  }

  // Page 2 begins with the heading of the group that goes on from page 1.
  w->CBpagina->setCurrentIndex(1);
  w->BOimprimePagina_Click();
  libro = LeeLibro(w->ultimaPlanilla());
  QCOMPARE(ValorCelda(libro, QStringLiteral("C13")), QStringLiteral("ORINA"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("C14")), QStringLiteral("EXAMEN DE ORINA 3"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("C16")), QStringLiteral("EXAMEN DE ORINA 5"));
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 16);
  w->BOsaleImpresion_Click();
  QVERIFY(w->FrameImpresion->isHidden() && !w->BOimprimir->isHidden());
}

// A type with more rows than slots: the sheet holds the first 156; a group whose heading falls
// on the last slot shows no exam; a heading's walk never reaches slots 154 and 155.
void TstExamenesVaresco::hojaDe156Casillas() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(QStringLiteral(
      "INSERT INTO examenes_varesco (tipo_examen, grupo, orden, codigo_examen, nombre_examen) "
      "SELECT 'GRANDE', CASE WHEN n <= 154 THEN 'A' ELSE 'B' END, n, 'C' || n, 'EXAMEN ' || n "
      "FROM generate_series(1, 160) n"));
  DialogosGuionados dialogos;
  fichaDemo();
  auto* w = abre<FRexamenesVaresco>();
  for (int r = 1; r < w->FGHtipos->Rows(); ++r)
    if (w->FGHtipos->texto(r, 1) == QLatin1String("GRANDE")) w->FGHtipos->setRow(r);
  w->FGHtipos_Click();
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(w->EsTitulo(0));
  QCOMPARE(w->CHexamen[154]->text(), QStringLiteral("EXAMEN 154"));
  QVERIFY(w->EsTitulo(155));
  QCOMPARE(w->CHexamen[155]->text(), QStringLiteral("B"));
  QCOMPARE(w->FGexamenes->Rows(), 156);
  marca(w, 0);
  QVERIFY(w->CHexamen[1]->isChecked() && w->CHexamen[153]->isChecked());
  QVERIFY(!w->CHexamen[154]->isChecked() && !w->CHexamen[155]->isChecked());
}

QTEST_MAIN(TstExamenesVaresco)
#include "tst_examenesvaresco.moc"
