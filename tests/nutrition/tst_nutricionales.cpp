// The nutrition evaluation of a consultation: its lists filled by value ranges, the patient's
// evaluations browsed, saving and saving again under the same key, the completeness check,
// stored values outside the lists, the comparison chart, and the whole road as the demo
// doctor's own login role from the record's button.
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "shell/FRmenu.h"
#include "tests/nutrition/EvaluacionDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace nutricion_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRnutricionales;

namespace {

const QString kFaltan = QStringLiteral("REVISE LA INFORMACIÓN !, FALTAN VALORES POR INDICAR");

// A stored evaluation of the demo patient by the demo doctor, every value given.
void guarda(const QDate& fecha, const QString& peso, const QString& agua = QStringLiteral("2"),
            const QString& frecuencia = QStringLiteral("NUNCA")) {
  BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT sp_grabaconsultanutricional('medico@demo.cl', ?, ?, ?, ?, '170', '27', '78', "
          "'70', '68', '75', '90', '30', '10', '12', '14', '16', ?, 1, 1, 1, "
          "(SELECT min(codigo_digestion) FROM digestion), "
          "(SELECT min(codigo_actividad) FROM actividad), f, f, f, f, f, f, f) "
          "FROM (SELECT codigo_frecuencia AS f FROM frecuencias_de_consumo "
          "      WHERE nombre_frecuencia = ? AND rda_nombre = 'Red Demo') x"),
      {numeroFichaDemo(), fecha, agenda_prueba::centroDemo(), peso, agua, frecuencia});
}

QStringList items(QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

QLineSeries* serie(FRnutricionales* w, const QString& nombre) {
  for (QAbstractSeries* s : w->MSChart1->chart()->series())
    if (s->name() == nombre) return qobject_cast<QLineSeries*>(s);
  return nullptr;
}

}  // namespace

class TstNutricionales : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void listasPorRangoDeValor_data();
  void listasPorRangoDeValor();
  void grabaYVuelveAGrabarLaMismaClave();
  void faltaUnValorOLaAnamnesis();
  void grabacionRechazadaSeInforma();
  void valorGuardadoFueraDeLaLista();
  void recorreLasMediciones();
  void comparaLoGrabado();
  void comoElMedicoDesdeLaFicha();
  void anchoFijoAlElegirValores();
};

// Each value of the network's list reaches the boxes whose range holds it, "," written ".".
void TstNutricionales::listasPorRangoDeValor_data() {
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QString>("enLista");
  QTest::addColumn<QStringList>("cajas");
  const QStringList pesos = {"CBpeso", "CBpesoHabitual", "CBpesoMinimoAceptable", "CBpesoIdeal",
                             "CBpesoMaximoAceptable"};
  const QStringList pliegues = {"CBpliegueBicipital", "CBpliegueTricipital",
                                "CBpliegueSubEscapular", "CBpliegueSuprailiaco"};
  const QStringList circunferencias = {"CBcircunferenciaDeCintura", "CBcircunferenciaBraquial"};
  QTest::newRow("75,5") << "75,5"
                        << "75.5"
                        << pesos + QStringList{"CBestatura", "CBimc"} + circunferencias + pliegues;
  QTest::newRow("300") << "300"
                       << "300" << pesos + circunferencias;
  QTest::newRow("301") << "301"
                       << "301" << circunferencias;
  QTest::newRow("20") << "20"
                      << "20"
                      << pesos + QStringList{"CBimc"} + circunferencias + pliegues +
                             QStringList{"CBagua"};
  QTest::newRow("151") << "151"
                       << "151" << pesos + QStringList{"CBestatura"} + circunferencias;
  QTest::newRow("25,9") << "25,9"
                        << "25.9"
                        << pesos + QStringList{"CBestatura", "CBimc"} + circunferencias + pliegues +
                               QStringList{"CBagua"};
  QTest::newRow("0") << "0"
                     << "0" << pliegues + QStringList{"CBagua"};
  QTest::newRow("abc") << "abc"
                       << "abc" << pliegues + QStringList{"CBagua"};
}

void TstNutricionales::listasPorRangoDeValor() {
  QFETCH(QString, valor);
  QFETCH(QString, enLista);
  QFETCH(QStringList, cajas);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(QStringLiteral("DELETE FROM valores_de_medidas"));
  base.sql(QStringLiteral("INSERT INTO valores_de_medidas (nombre_medida, rda_nombre) VALUES "
                          "(?, 'Red Demo'), ('100', 'Red Demo'), ('21', 'Red Demo')"),
           {valor});
  fichaDemo();
  auto* w = abre();
  for (QComboBox* c : w->medidas()) {
    const bool debe = cajas.contains(c->objectName());
    QVERIFY2(items(c).contains(enLista) == debe, qPrintable(c->objectName()));
    QCOMPARE(c->currentText(), QString());
  }
  // Text order, as the list is kept: 100 before 21.
  QVERIFY(items(w->CBpeso).indexOf("100") < items(w->CBpeso).indexOf("21"));
}

// A save stores the row under the patient, the consultation's date and the session's
// professional; saving the same key again rewrites that row; the window closes after each.
void TstNutricionales::grabaYVuelveAGrabarLaMismaClave() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  auto* w = abre();
  QCOMPARE(w->LBfechaConsulta->text(), QStringLiteral("02/10/2024 11:15:00"));
  QCOMPARE(w->FGfechas->Rows(), 2);
  w->BOnuevo1_Click();
  QCOMPARE(w->LBfechaConsulta->text(), QStringLiteral("02-10-2024"));
  llena(w, QStringLiteral("84.5"));
  w->CBalcohol->setCurrentIndex(1);
  w->CBfrutas->setCurrentIndex(2);
  const QVariant alcohol = w->CBalcohol->codigo(), frutas = w->CBfrutas->codigo();
  w->BOgrabar_Click();
  // Nothing confirms the save: the window just closes.
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY(!plat::Ventanas::cargada<FRnutricionales>());
  const plat::Filas fila =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM consultas_paciente_nutricionales"));
  QCOMPARE(fila.size(), 1);
  QCOMPARE(fila.valor(QStringLiteral("ficha_paciente")).toInt(), numeroFichaDemo());
  QCOMPARE(fila.valor(QStringLiteral("fecha_consulta")).toDate(), QDate(2024, 10, 2));
  QCOMPARE(fila.valor(QStringLiteral("codigo_profesional")).toInt(), agenda_prueba::codigoDemo());
  QCOMPARE(fila.valor(QStringLiteral("codigo_centro")).toInt(), agenda_prueba::centroDemo());
  QCOMPARE(fila.texto(QStringLiteral("peso")), QStringLiteral("84.5"));
  QCOMPARE(fila.texto(QStringLiteral("agua")), QStringLiteral("23"));
  QCOMPARE(fila.valor(QStringLiteral("alcohol")).toString(), alcohol.toString());
  QCOMPARE(fila.valor(QStringLiteral("frutas")).toString(), frutas.toString());

  // Opened again: the evaluation is listed and shown; changed and saved, the row is rewritten.
  w = abre();
  QCOMPARE(w->FGfechas->texto(1, 1), QStringLiteral("02-10-2024"));
  QCOMPARE(w->LBfechaConsulta->text(), QStringLiteral("02-10-2024"));
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("84.5"));
  QCOMPARE(w->CBalcohol->codigo().toString(), alcohol.toString());
  QCOMPARE(w->CBfrutas->codigo().toString(), frutas.toString());
  w->CBpeso->setEditText(QStringLiteral("83"));
  base.sql(QStringLiteral("UPDATE consultas_paciente_nutricionales SET codigo_centro = 0"));
  w->BOgrabar_Click();
  QCOMPARE(evaluaciones(), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente_nutricionales WHERE "
                                 "peso = '83' AND codigo_centro = ?"),
                  {agenda_prueba::centroDemo()}),
           1);

  // A new measurement of the day is a second row, keyed by today.
  w = abre();
  w->BOnuevo_Click();
  QCOMPARE(w->CBpeso->currentText(), QString());
  QVERIFY(!w->FGfechas->isEnabled() && !w->BOizquierda->isEnabled() && !w->BOnuevo1->isEnabled());
  llena(w);
  w->BOgrabar_Click();
  QCOMPARE(evaluaciones(), 2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente_nutricionales "
                                 "WHERE fecha_consulta = current_date")),
           1);
}

// Any one value missing is told with the one refusal; a consultation without anamnesis stops
// the save without a word. Nothing is stored and the window stays open with what was given.
void TstNutricionales::faltaUnValorOLaAnamnesis() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* ficha = fichaDemo();
  auto* w = abre();
  QList<QComboBox*> cajas = w->medidas();
  for (plat::ComboCodigo* c : w->codificados()) cajas << c;
  QCOMPARE(cajas.size(), 26);
  for (QComboBox* vacia : cajas) {
    llena(w);
    if (vacia->isEditable())
      vacia->setEditText(QStringLiteral("  "));
    else
      vacia->setCurrentIndex(-1);
    dialogos.limpia();
    w->BOgrabar_Click();
    QVERIFY2(dialogos.textos() == QStringList{kFaltan}, qPrintable(vacia->objectName()));
    QVERIFY(plat::Ventanas::cargada<FRnutricionales>());
  }
  QCOMPARE(evaluaciones(), 0);
  // Several missing at once: the same one refusal, naming none of them.
  llena(w);
  w->CBpeso->setEditText(QString());
  w->CBagua->setEditText(QString());
  w->CBactividad->setCurrentIndex(-1);
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kFaltan});

  llena(w, QStringLiteral("77"));
  ficha->TXanamnesis->setPlainText(QString());
  dialogos.limpia();
  w->BOgrabar_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(evaluaciones(), 0);
  QVERIFY(plat::Ventanas::cargada<FRnutricionales>());
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("77"));
}

// A save the database refuses (the login is no professional of the patient's network) is told
// once; nothing is stored and the window stays with what was given.
void TstNutricionales::grabacionRechazadaSeInforma() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  auto* w = abre();
  llena(w, QStringLiteral("81"));
  // The server takes who saves from the session: the program logs in as the secretary.
  entraComo(QStringLiteral("secretaria@demo.cl"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY2(dialogos.textos()[0].contains(QStringLiteral("Solo un profesional")),
           qPrintable(dialogos.textos()[0]));
  QCOMPARE(evaluaciones(), 0);
  QVERIFY(plat::Ventanas::cargada<FRnutricionales>());
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("81"));
}

// A stored value that no list offers (typed, or its entry gone) is shown as stored; with the
// lists empty too; a stored code no entry has leaves its box unchosen, the code as a hint.
void TstNutricionales::valorGuardadoFueraDeLaLista() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  guarda(QDate(2025, 7, 10), QStringLiteral("72,35"), QStringLiteral("dos vasos"));
  for (bool vacias : {false, true}) {
    if (vacias) base.sql(QStringLiteral("DELETE FROM valores_de_medidas"));
    fichaDemo();
    auto* w = abre();
    QCOMPARE(w->CBpeso->currentIndex(), -1);
    QCOMPARE(w->CBpeso->currentText(), QStringLiteral("72,35"));
    QCOMPARE(w->CBagua->currentText(), QStringLiteral("dos vasos"));
    QCOMPARE(w->CBestatura->currentText(), QStringLiteral("170"));
    QCOMPARE(w->CBestatura->currentIndex() >= 0, !vacias);
  }
  base.sql(
      QStringLiteral("ALTER TABLE consultas_paciente_nutricionales "
                     "DROP CONSTRAINT consultas_paciente_nutricionales_tabaco_fkey"));
  base.sql(QStringLiteral("UPDATE consultas_paciente_nutricionales SET tabaco = 0"));
  auto* w = abre();
  QCOMPARE(w->CBtabaco->currentIndex(), -1);
  QCOMPARE(w->CBtabaco->placeholderText(), QStringLiteral("0"));
  QVERIFY(w->CBalcohol->currentIndex() >= 0);
}

// Three evaluations, newest first in the grid over one empty row; the arrows step to either
// end and one beyond it, the grid's dates choose one, its empty row nothing.
void TstNutricionales::recorreLasMediciones() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  guarda(QDate(2025, 3, 1), QStringLiteral("90"));
  guarda(QDate(2025, 7, 10), QStringLiteral("80"));
  guarda(QDate(2025, 6, 5), QStringLiteral("85"));
  fichaDemo();
  auto* w = abre();
  QCOMPARE(w->FGfechas->Rows(), 5);
  QCOMPARE(w->FGfechas->texto(0, 1), QStringLiteral("FECHA MEDICIÓN"));
  QCOMPARE(w->FGfechas->texto(1, 1), QStringLiteral("10-07-2025"));
  QCOMPARE(w->FGfechas->texto(3, 1), QStringLiteral("01-03-2025"));
  QCOMPARE(w->FGfechas->texto(4, 1), QString());
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("80"));
  const QList<QPair<void (FRnutricionales::*)(), QString>> pasos = {
      {&FRnutricionales::BOderecha_Click, "85"},   {&FRnutricionales::BOderecha_Click, "90"},
      {&FRnutricionales::BOderecha_Click, "90"},   {&FRnutricionales::BOizquierda_Click, "90"},
      {&FRnutricionales::BOizquierda_Click, "85"}, {&FRnutricionales::BOizquierda_Click, "80"},
      {&FRnutricionales::BOizquierda_Click, "80"}, {&FRnutricionales::BOderecha_Click, "80"}};
  for (const auto& [paso, peso] : pasos) {
    (w->*paso)();
    QCOMPARE(w->CBpeso->currentText(), peso);
  }
  QCOMPARE(w->LBfechaConsulta->text(), QStringLiteral("10-07-2025"));
  w->FGfechas->setCurrentCell(4, 1);
  w->FGfechas_Click();
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("80"));
  w->FGfechas->setCurrentCell(2, 1);
  w->FGfechas_Click();
  QCOMPARE(w->CBpeso->currentText(), QStringLiteral("85"));
  QCOMPARE(w->LBfechaConsulta->text(), QStringLiteral("05-06-2025"));
}

// "Comparar" draws the patient's stored values over time, oldest first: the data frame's
// measures, the water, the food groups on the frequency list's entries.
void TstNutricionales::comparaLoGrabado() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  fichaDemo();
  auto* w = abre();
  w->BOcompararDatos_Click();
  QVERIFY(w->MSChart1->chart()->series().isEmpty());
  QVERIFY(w->MSChart1->chart()->title().contains(QStringLiteral("no tiene mediciones")));

  guarda(QDate(2025, 3, 1), QStringLiteral("90,5"), QStringLiteral("1,5"), QStringLiteral("NUNCA"));
  guarda(QDate(2025, 7, 10), QStringLiteral("80"), QStringLiteral("2"),
         QStringLiteral("1 VEZ AL DÍA"));
  w = abre();
  w->BOcompararDatos_Click();
  QLineSeries* peso = serie(w, QStringLiteral("Peso"));
  QVERIFY(peso);
  QCOMPARE(peso->count(), 2);
  QCOMPARE(peso->at(0).y(), 90.5);
  QCOMPARE(peso->at(1).y(), 80.0);
  QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(peso->at(0).x())).date(), QDate(2025, 3, 1));
  QCOMPARE(w->MSChart1->chart()->series().size(), 7);

  w->BOcompararHabitos_Click();
  QLineSeries* agua = serie(w, QStringLiteral("Agua (Litros)"));
  QVERIFY(agua);
  QCOMPARE(agua->at(0).y(), 1.5);

  w->BOcompararAntropometria_Click();
  QCOMPARE(w->MSChart1->chart()->series().size(), 6);
  QCOMPARE(serie(w, QStringLiteral("Pliegue Suprailiaco"))->at(1).y(), 16.0);

  w->BOcompararAlimentacion_Click();
  QLineSeries* frutas = serie(w, QStringLiteral("Frutas"));
  QVERIFY(frutas);
  QCOMPARE(w->CBfrutas->itemText(int(frutas->at(0).y()) - 1), QStringLiteral("NUNCA"));
  QCOMPARE(w->CBfrutas->itemText(int(frutas->at(1).y()) - 1), QStringLiteral("1 VEZ AL DÍA"));
}

// The demo doctor logs in as his own login role, loads the demo patient, and the record's
// "Nutrición" opens the evaluation over the consultation on screen: saved, shown again when
// opened again, and drawn by "Comparar".
void TstNutricionales::comoElMedicoDesdeLaFicha() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  auto* m = prueba::entraPorElMenu(QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                                   QStringLiteral("Medico.2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = session_user "
                                 "AND NOT rolsuper AND NOT rolbypassrls")),
           1);
  auto* ficha = plat::Ventanas::de<tv::FRfichaMedica2024>();
  QVERIFY(!ficha->BOnutricion->isEnabledTo(ficha));
  ficha->TXrut->setText(QStringLiteral("9876543-3"));
  ficha->BOaceptar_Click();
  QVERIFY(ficha->BOnutricion->isEnabledTo(ficha));
  // The demo doctor orders coded exams from the demo catalogue.
  QVERIFY(ficha->BOordenExamenCodificada->isVisibleTo(ficha));

  // The first opening saves; the second reads what was saved and compares.
  ModalesGuionados modales;
  QString peso;
  int puntos = -1;
  modales.al(QStringLiteral("FRnutricionales"), [&](QDialog* d) {
    auto* w = qobject_cast<FRnutricionales*>(d);
    if (modales.abiertas().size() == 1) {
      llena(w, QStringLiteral("84"));
      w->BOgrabar_Click();
      return int(QDialog::Accepted);
    }
    peso = w->CBpeso->currentText();
    w->BOcompararDatos_Click();
    if (QLineSeries* s = serie(w, QStringLiteral("Peso"))) puntos = s->count();
    // "Parámetros" opens the lists' editor for him.
    w->BOparametros->click();
    return int(QDialog::Rejected);
  });
  QString titulo;
  modales.al(QStringLiteral("FRtablas"), [&](QDialog* d) {
    titulo = d->windowTitle();
    return int(QDialog::Rejected);
  });
  ficha->BOnutricion->click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(evaluaciones(), 1);
  ficha->BOnutricion->click();
  QCOMPARE(peso, QStringLiteral("84"));
  QCOMPARE(puntos, 1);
  QCOMPARE(modales.abiertas().count(QStringLiteral("FRnutricionales")), 2);
  QCOMPARE(modales.abiertas().count(QStringLiteral("FRtablas")), 1);
  QCOMPARE(titulo, QStringLiteral("PARÁMETROS NUTRICIONALES"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
}

// The window drawn at its narrowest keeps its width while every entry of every list is
// chosen in turn: a longer entry never pushes the window wider.
void TstNutricionales::anchoFijoAlElegirValores() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // A long entry in each kind of list, as a clinic may add.
  base.sql(
      QStringLiteral("INSERT INTO frecuencias_de_consumo (nombre_frecuencia, rda_nombre) "
                     "VALUES ('DOS O TRES VECES POR SEMANA, SIEMPRE AL ALMUERZO', "
                     "'Red Demo')"));
  base.sql(
      QStringLiteral("INSERT INTO actividad (nombre_actividad, rda_nombre) VALUES "
                     "('CAMINATA DIARIA DE MÁS DE UNA HORA Y BICICLETA', 'Red Demo')"));
  fichaDemo();
  auto* w = abre();
  w->show();
  w->resize(w->minimumSizeHint());
  QCoreApplication::processEvents();
  const int ancho = w->width();
  for (plat::ComboCodigo* c : w->codificados()) {
    for (int i = 0; i < c->count(); ++i) {
      c->setCurrentIndex(i);
      QCoreApplication::processEvents();
      QVERIFY2(w->width() == ancho, qPrintable(c->objectName() + ": " + c->currentText()));
    }
  }
  for (QComboBox* c : w->medidas()) {
    c->setCurrentIndex(c->count() - 1);
    QCoreApplication::processEvents();
    QCOMPARE(w->width(), ancho);
  }
  // The longest entry is read whole in its box.
  w->CBactividad->setCurrentIndex(
      w->CBactividad->findText(QStringLiteral("CAMINATA DIARIA DE MÁS DE UNA HORA Y BICICLETA")));
  QVERIFY(w->CBactividad->width() >=
          plat::tamanoParaTexto(w->CBactividad, w->CBactividad->currentText()).width());
  prueba::captura(w, QStringLiteral("nutricion_ancho"));
}

QTEST_MAIN(TstNutricionales)
#include "tst_nutricionales.moc"
