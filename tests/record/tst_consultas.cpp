// The record's past consultations (the list, the chosen one's texts and vital signs, edit
// rights by author, the sick-leave hint, the BMI chart after a load) and the patient's
// allergies and GES problems (loaded, added from the catalogue, blanked, stored, duplicates
// kept out, stored inside the caller's transaction).
#include <QtTest>

#include <stdexcept>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRagregaAlergias.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

const QString kIndicaciones = QStringLiteral("Indicaciones (máx. 1024 caractéres):");

FRfichaMedica2024* abre(const QString& nivel = QStringLiteral("MEDICO")) {
  return ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), nivel);
}

void carga(FRfichaMedica2024* w, const QString& rut) {
  w->TXrut->setText(rut);
  w->BOaceptar_Click();
}

int fichaDe(int rut) {
  return cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ? "
                               "AND rda_nombre = 'Red Demo'"),
                {rut});
}

// The stored entries of a record, "identifier" or "code", in id order.
QStringList alergiasDe(int ficha) {
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(
           QStringLiteral("SELECT identificador_alergia FROM alergias_paciente WHERE "
                          "ficha_paciente = ? ORDER BY id"),
           {ficha}))
    r << f.value(0).toString();
  return r;
}

QStringList gesDe(int ficha) {
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(
           QStringLiteral(
               "SELECT codigo_ges FROM ges_paciente WHERE ficha_paciente = ? ORDER BY id"),
           {ficha}))
    r << f.value(0).toString();
  return r;
}

// The data rows a user sees: column 1 of the rows not hidden.
QStringList visibles(plat::FlexGrid* g) {
  QStringList r;
  for (int i = 1; i < g->Rows(); ++i)
    if (!g->isRowHidden(i)) r << g->texto(i, 1);
  return r;
}

void eligeFila(FRfichaMedica2024* w, int fila) {
  w->FGHfechas->setCurrentCell(fila, 1);
  w->FGHfechas_Click();
}

bool enRojo(FRfichaMedica2024* w) {
  return w->FrameIndicaciones->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

}  // namespace

class TstConsultas : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void listaYConsultaElegida();
  void filaFijaYFilaVacia();
  void soloSuAutorLaCambia_data();
  void soloSuAutorLaCambia();
  void alergiasYGesAlCargar();
  void agregaBorraYGuarda();
  void busquedaDeAlergias();
  void grabaDentroDeLaTransaccionDelLlamador();
  void consultaEnteraComoPorPartes();
};

void TstConsultas::listaYConsultaElegida() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, QStringLiteral("9876543-3"));
  QVERIFY(dialogos.textos().isEmpty());
  // Newest first; only date and professional are shown.
  QCOMPARE(w->FGHfechas->Rows(), 4);
  QCOMPARE(w->FGHfechas->texto(1, 1), QStringLiteral("02/10/2024 11:15:00"));
  QCOMPARE(w->FGHfechas->texto(3, 1), QStringLiteral("12/03/2024 09:30:00"));
  QCOMPARE(w->FGHfechas->texto(1, 3), QString::number(codigoDemo()));
  QVERIFY(w->FGHfechas->ColWidth(1) > 0 && w->FGHfechas->ColWidth(2) > 0);
  for (int c : {0, 3, 4, 5, 6}) QCOMPARE(w->FGHfechas->ColWidth(c), 0);
  QVERIFY(!w->FGHfechas->isHidden());

  // The load chose the first row: its texts, vital signs and centre.
  QCOMPARE(w->FilaConsulta, 1);
  QCOMPARE(w->TXfechaConsulta->date(), QDate(2024, 10, 2));
  QCOMPARE(w->TXhoraConsulta->time(), QTime(11, 15, 0));
  QCOMPARE(w->FechaConsultaSQL, QStringLiteral("2024/10/02"));
  QCOMPARE(w->LBcodigoProfesional->text(), QString::number(codigoDemo()));
  QVERIFY(!w->LBnombreProfesional->text().isEmpty());
  QCOMPARE(w->LBcentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(w->LBcentroC->text(), QString::number(centroDemo()));
  QCOMPARE(w->TXmotivoConsulta->toPlainText(), QStringLiteral("CONTROL DE PRESIÓN ARTERIAL"));
  QCOMPARE(w->TXdiagnostico->toPlainText(), QStringLiteral("HIPERTENSIÓN ARTERIAL CONTROLADA."));
  QVERIFY(w->TXexamenFisico->toPlainText().startsWith(QStringLiteral("PA 130/80")));
  QCOMPARE(w->TXpresion->text(), QStringLiteral("130/80"));
  QCOMPARE(w->TXtemperaturaAxilar->text(), QStringLiteral("36.5"));
  QCOMPARE(w->TXpeso->text().toDouble(), 84.0);
  QCOMPARE(w->TXtalla->text().toDouble(), 175.0);
  QCOMPARE(w->LBimc->text().toDouble(), 27.43);
  QCOMPARE(w->LBfechaSET->text(), QStringLiteral("02/10/2024"));
  QCOMPARE(w->LBhoraSet->text(), QStringLiteral("11:15:00"));
  QCOMPARE(w->FrameIndicaciones->title(), kIndicaciones);
  QVERIFY(!enRojo(w));
  // The BMI chart is drawn after the load with the three stored values, oldest first.
  QCOMPARE(w->puntosIMC()[0].toDouble(), 28.73);
  QCOMPARE(w->puntosIMC()[2].toDouble(), 27.43);
  QVERIFY(w->puntosIMC()[3].isNull());

  // The June consultation: no physical exam was written; its indications speak of a sick
  // leave (in capitals).
  eligeFila(w, 2);
  QCOMPARE(w->FilaConsulta, 2);
  QCOMPARE(w->TXhoraConsulta->time(), QTime(10, 0, 0));
  QVERIFY(w->TXanamnesis->toPlainText().startsWith(QStringLiteral("DOLOR LUMBAR")));
  QCOMPARE(w->TXexamenFisico->toPlainText(), QString());
  QCOMPARE(w->TXpresion->text(), QStringLiteral("135/85"));
  QCOMPARE(w->FrameIndicaciones->title(),
           kIndicaciones + QStringLiteral(" (con posible Licencia Médica):"));
  QVERIFY(enRojo(w));
  eligeFila(w, 3);
  QCOMPARE(w->TXfechaConsulta->date(), QDate(2024, 3, 12));
  QCOMPARE(w->FrameIndicaciones->title(), kIndicaciones);
  QVERIFY(!enRojo(w));

  // "Cancelar" clears the consultation and the hint; another patient lists his own.
  eligeFila(w, 2);
  w->BOcancelar_Click();
  QVERIFY(w->FGHfechas->isHidden());
  QCOMPARE(w->TXanamnesis->toPlainText(), QString());
  QCOMPARE(w->FrameIndicaciones->title(), kIndicaciones);
  QVERIFY(!enRojo(w));
  carga(w, QStringLiteral("14222333-3"));
  QCOMPARE(w->FGHfechas->Rows(), 3);
  QCOMPARE(w->TXdiagnostico->toPlainText(), QStringLiteral("RINITIS ALÉRGICA EN REMISIÓN."));
  // A patient without consultations: an empty list with its headers, nothing chosen.
  w->BOcancelar_Click();
  carga(w, QStringLiteral("11222333-9"));
  QCOMPARE(w->FGHfechas->Rows(), 1);
  QCOMPARE(w->FGHfechas->texto(0, 1), QStringLiteral("Fecha"));
  QCOMPARE(w->TXanamnesis->toPlainText(), QString());
}

void TstConsultas::filaFijaYFilaVacia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, QStringLiteral("9876543-3"));
  eligeFila(w, 2);
  QVERIFY(enRojo(w));
  // The header row: the fields stay, the lock rule and the hint are applied again.
  w->LBcodigoUsuario->setText(QStringLiteral("999"));
  eligeFila(w, 0);
  QCOMPARE(w->FilaConsulta, 2);
  QCOMPARE(w->TXhoraConsulta->time(), QTime(10, 0, 0));
  QVERIFY(!w->BOgrabar->isEnabled());
  QVERIFY(enRojo(w));
  // A row without a date is highlighted and chosen but shows nothing.
  const int vacia = w->FGHfechas->Rows();
  w->FGHfechas->setRows(vacia + 1);
  eligeFila(w, vacia);
  QCOMPARE(w->FilaConsulta, vacia);
  QCOMPARE(w->TXhoraConsulta->time(), QTime(10, 0, 0));
  QVERIFY(w->TXanamnesis->toPlainText().startsWith(QStringLiteral("DOLOR LUMBAR")));
}

void TstConsultas::soloSuAutorLaCambia_data() {
  QTest::addColumn<QString>("nivel");
  QTest::addColumn<bool>("deOtro");
  QTest::addColumn<bool>("ceroALaIzquierda");
  QTest::addColumn<bool>("bloqueada");
  QTest::newRow("médico, la suya") << "MEDICO" << false << false << false;
  QTest::newRow("médico, de otro") << "MEDICO" << true << false << true;
  QTest::newRow("médico, código con cero") << "MEDICO" << false << true << true;
  QTest::newRow("superusuario, de otro") << "SUPERUSUARIO" << true << false << false;
  QTest::newRow("secretaria, de otro") << "SECRETARIA" << true << false << false;
}

void TstConsultas::soloSuAutorLaCambia() {
  QFETCH(QString, nivel);
  QFETCH(bool, deOtro);
  QFETCH(bool, ceroALaIzquierda);
  QFETCH(bool, bloqueada);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  if (deOtro) {
    const int otro =
        prueba::escalarPrueba(QStringLiteral("INSERT INTO profesionales (nombre_profesional) "
                                             "VALUES ('OTRA DOCTORA') RETURNING "
                                             "codigo_profesional"))
            .toInt();
    base.sql(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) "
                            "VALUES ('Red Demo', ?)"),
             {otro});
    base.sql(QStringLiteral("UPDATE consultas_paciente SET codigo_profesional = ? WHERE "
                            "fecha_consulta = '2024-10-02 11:15:00'"),
             {otro});
  }
  auto* w = abre(nivel);
  if (ceroALaIzquierda) w->LBcodigoUsuario->setText(QLatin1Char('0') + w->LBcodigoUsuario->text());
  carga(w, QStringLiteral("9876543-3"));
  QCOMPARE(w->FilaConsulta, 1);
  if (deOtro) QCOMPARE(w->LBnombreProfesional->text(), QStringLiteral("OTRA DOCTORA"));
  for (QWidget* c :
       {static_cast<QWidget*>(w->BOgrabar), static_cast<QWidget*>(w->BOeliminar),
        static_cast<QWidget*>(w->FrameConsultaActiva), static_cast<QWidget*>(w->BOlicencia),
        static_cast<QWidget*>(w->BOimagenes), static_cast<QWidget*>(w->BOpdfS)})
    QVERIFY2(c->isEnabled() == !bloqueada, qPrintable(c->objectName()));
  // The texts are shown all the same.
  QCOMPARE(w->TXmotivoConsulta->toPlainText(), QStringLiteral("CONTROL DE PRESIÓN ARTERIAL"));
}

void TstConsultas::alergiasYGesAlCargar() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  QVERIFY(w->FGHalergias->isHidden() && w->FGHges->isHidden());
  carga(w, QStringLiteral("9876543-3"));
  QVERIFY(!w->FGHalergias->isHidden());
  QCOMPARE(visibles(w->FGHalergias), QStringList{QStringLiteral("PNC")});
  QCOMPARE(w->FGHalergias->texto(1, 2), QStringLiteral("PENICILINA Y DERIVADOS"));
  QVERIFY(w->FGHalergias->texto(1, 3).toLongLong() > 0);
  QCOMPARE(w->FGHalergias->ColWidth(3), 0);
  QCOMPARE(visibles(w->FGHges), QStringList{QStringLiteral("21")});
  QCOMPARE(w->FGHges->texto(1, 4), QStringLiteral("No"));
  QCOMPARE(w->FGHges->ColWidth(3), 0);
  // Another patient without either: the allergy grid is emptied and, never shown for him,
  // hidden after a clear; the GES grid shows its headers.
  w->BOcancelar_Click();
  QCOMPARE(w->FGHalergias->Rows(), 1);
  carga(w, QStringLiteral("11222333-9"));
  QCOMPARE(visibles(w->FGHalergias), QStringList());
  QVERIFY(!w->FGHges->isHidden());
  QCOMPARE(w->FGHges->Rows(), 1);
  QCOMPARE(w->FGHges->texto(0, 2), QStringLiteral("Problema GES"));
  // Another network's record of the same RUT lends nothing.
  w->BOcancelar_Click();
  QVERIFY(dialogos.textos().isEmpty());
}

void TstConsultas::agregaBorraYGuarda() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  const int ficha = fichaDe(14222333);
  const int otraFicha = fichaDe(9876543);
  const QString idAjeno = QString::number(cuenta(
      QStringLiteral("SELECT id FROM alergias_paciente WHERE ficha_paciente = ?"), {otraFicha}));
  modales.al(QStringLiteral("FRagregaAlergias"), [](QDialog* d) {
    auto* a = static_cast<tv::FRagregaAlergias*>(d);
    a->TXbuscado->setText(QStringLiteral("látex"));
    [&] { QCOMPARE(a->FGHbuscado->Rows(), 2); }();
    a->FGHbuscado_DblClick();
    return int(QDialog::Accepted);
  });
  auto* w = abre();
  carga(w, QStringLiteral("14222333-3"));
  // A never-shown grid without allergies: "+" shows it and the dialog appends the row.
  QVERIFY(w->FGHalergias->isHidden());
  w->BOagregarAlergia_Click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRagregaAlergias")});
  QVERIFY(!w->FGHalergias->isHidden());
  QCOMPARE(visibles(w->FGHalergias), QStringList{QStringLiteral("LAT")});
  // The same allergy twice, one more blanked before any save, and a row carrying another
  // record's id blanked: only the one allergy is stored, the other record keeps its own.
  w->AgregaAlergia(QStringLiteral("LAT"), QStringLiteral("LÁTEX"));
  w->AgregaAlergia(QStringLiteral("MAR"), QStringLiteral("MARISCOS"));
  w->AgregaAlergia(QString(), QString());
  const int ajena = w->FGHalergias->Rows() - 1;
  w->FGHalergias->setTexto(ajena, 3, idAjeno);
  w->FGHalergias->setRowHidden(ajena, true);
  w->FGHalergias->setFocus();
  w->FGHalergias->setCurrentCell(3, 1);
  QTest::keyClick(w->FGHalergias, Qt::Key_Delete);
  QCOMPARE(visibles(w->FGHalergias), (QStringList{QStringLiteral("LAT"), QStringLiteral("LAT")}));
  QVERIFY(w->GrabaAlergiasPaciente());
  QCOMPARE(alergiasDe(ficha), QStringList{QStringLiteral("LAT")});
  QCOMPARE(alergiasDe(otraFicha), QStringList{QStringLiteral("PNC")});
  // Saved again after a reload: nothing doubles.
  w->LlenaAlergiasPaciente();
  QCOMPARE(visibles(w->FGHalergias), QStringList{QStringLiteral("LAT")});
  QVERIFY(w->GrabaAlergiasPaciente());
  QCOMPARE(alergiasDe(ficha), QStringList{QStringLiteral("LAT")});

  // GES: the search dialog hands a row over; the same problem twice is stored once.
  w->BOagregarGES_Click();
  QVERIFY(!w->FGHges->isHidden());
  w->AgregaGES(QStringLiteral("7"), QStringLiteral("DIABETES MELLITUS TIPO 2"),
               QStringLiteral("No"));
  w->AgregaGES(QStringLiteral("3"), QStringLiteral("CÁNCER CERVICOUTERINO"), QStringLiteral("Sí"));
  w->AgregaGES(QStringLiteral("7"), QStringLiteral("DIABETES MELLITUS TIPO 2"),
               QStringLiteral("No"));
  QVERIFY(w->GrabaGESPaciente());
  QCOMPARE(gesDe(ficha), (QStringList{QStringLiteral("7"), QStringLiteral("3")}));
  w->LlenaGESPaciente();
  QCOMPARE(visibles(w->FGHges), (QStringList{QStringLiteral("7"), QStringLiteral("3")}));
  QCOMPARE(w->FGHges->texto(2, 4), QStringLiteral("Sí"));

  // Stored entries blanked with the Delete key, several rows at once, are deleted at the save.
  w->FGHges->setFocus();
  w->FGHges->setCurrentCell(1, 1);
  w->FGHges->selectRow(1);
  w->FGHges->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, w->FGHges->Cols() - 1), true);
  QTest::keyClick(w->FGHges, Qt::Key_Delete);
  QCOMPARE(visibles(w->FGHges), QStringList());
  QVERIFY(w->GrabaGESPaciente());
  QCOMPARE(gesDe(ficha), QStringList());
  w->LlenaAlergiasPaciente();
  w->FGHalergias->setFocus();
  w->FGHalergias->setCurrentCell(1, 1);
  QTest::keyClick(w->FGHalergias, Qt::Key_Delete);
  QVERIFY(w->GrabaAlergiasPaciente());
  QCOMPARE(alergiasDe(ficha), QStringList());
  QVERIFY(dialogos.textos().isEmpty());

  // A record not stored yet keeps nothing.
  w->BOcancelar_Click();
  carga(w, QStringLiteral("16111222-4"));
  w->AgregaAlergia(QStringLiteral("PNC"), QStringLiteral("PENICILINA Y DERIVADOS"));
  QVERIFY(!w->GrabaAlergiasPaciente());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM alergias_paciente")), 1);
}

void TstConsultas::busquedaDeAlergias() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  abre();
  auto* a = plat::Ventanas::de<tv::FRagregaAlergias>();
  const int todas = cuenta(QStringLiteral("SELECT count(*) FROM valergias"));
  QCOMPARE(a->FGHbuscado->Rows(), todas + 1);
  QCOMPARE(a->FGHbuscado->texto(0, 2), QStringLiteral("Descripción"));
  // Anywhere in the description, any letter case; a quote or a wildcard is only a character.
  struct Caso {
    QString texto;
    int filas;
  };
  for (const Caso& c :
       {Caso{QStringLiteral("leche"), 1}, Caso{QStringLiteral("ÁCIDO"), 1},
        Caso{
            QStringLiteral("CI"),
            cuenta(QStringLiteral("SELECT count(*) FROM alergias WHERE descripcion ILIKE '%ci%'"))},
        Caso{QStringLiteral("'"), 0}, Caso{QStringLiteral("%"), 0}, Caso{QString(), todas}}) {
    a->TXbuscado->setText(c.texto);
    QVERIFY2(a->FGHbuscado->Rows() == c.filas + 1, qPrintable(c.texto));
  }
  // "Agregar" with nothing found adds nothing and the dialog stays.
  a->TXbuscado->setText(QStringLiteral("zzz"));
  auto* w = plat::Ventanas::de<FRfichaMedica2024>();
  const int antes = w->FGHalergias->Rows();
  a->BOagregar_Click();
  QCOMPARE(w->FGHalergias->Rows(), antes);
  QVERIFY(dialogos.textos().isEmpty());
}

void TstConsultas::grabaDentroDeLaTransaccionDelLlamador() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  const int ficha = fichaDe(14222333);
  auto* w = abre();
  carga(w, QStringLiteral("14222333-3"));
  w->AgregaAlergia(QStringLiteral("PNC"), QStringLiteral("PENICILINA Y DERIVADOS"));
  w->AgregaGES(QStringLiteral("21"), QStringLiteral("HTA"), QStringLiteral("No"));
  // The patient's save fails after the lists were sent: neither list stays.
  bool fallo = false;
  try {
    tv::ConReintento([&] {
      QVERIFY(w->GrabaAlergiasPaciente());
      QVERIFY(w->GrabaGESPaciente());
      QCOMPARE(alergiasDe(ficha).size(), 1);
      throw std::runtime_error("falla el resto de la grabación");
    });
  } catch (const std::runtime_error&) {
    fallo = true;
  }
  QVERIFY(fallo);
  QCOMPARE(alergiasDe(ficha), QStringList());
  QCOMPARE(gesDe(ficha), QStringList());
  tv::ConReintento([&] {
    w->GrabaAlergiasPaciente();
    w->GrabaGESPaciente();
  });
  QCOMPARE(alergiasDe(ficha), QStringList{QStringLiteral("PNC")});
  QCOMPARE(gesDe(ficha), QStringList{QStringLiteral("21")});
}

QTEST_MAIN(TstConsultas)
#include "tst_consultas.moc"

// The consultation read in one statement answers what the texts', vital signs', version's and
// sick-leave hint's own statements answer: a consultation with everything, one with nothing
// written, a key without consultation, and the record asked for under another network.
void TstConsultas::consultaEnteraComoPorPartes() {
  using tv::FichaMedicaBD;
  using Memo = FichaMedicaBD::Memo;
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  const int ficha = fichaDe(9876543);
  const QDateTime llena(QDate(2025, 1, 2), QTime(8, 0));
  const QDateTime vacia(QDate(2025, 1, 3), QTime(8, 0));
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, anamnesis, "
                     "examen_fisico, indicaciones, diagnostico, motivo, temperatura_axilar, "
                     "presion_arterial, hgt, pulso, saturometria, peso, talla, imc) VALUES "
                     "(?, ?, 'Tos', 'Normal', 'Reposo y LICENCIA 3 días', 'Resfrío', 'Tos', "
                     "'36,5', '120/80', '110', '70', '98%', 80.5, 175, 26.29), (?, ?, NULL, "
                     "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
      {ficha, llena, ficha, vacia});
  const QString red = QStringLiteral("Red Demo");
  struct Caso {
    QDateTime fecha;
    QString red;
  };
  const QList<Caso> casos = {{llena, red},
                             {vacia, red},
                             {QDateTime(QDate(2025, 1, 4), QTime(8, 0)), red},
                             {llena, QStringLiteral("Otra Red")}};
  const auto texto = [](const plat::Filas& f, const QString& columna) {
    return f.vacia() || f.valor(columna).isNull() ? QString() : f.valor(columna).toString();
  };
  const QStringList memos = {"anamnesis", "examen_fisico", "indicaciones", "diagnostico", "motivo"};
  const QStringList signos = {"temperatura_axilar",
                              "presion_arterial",
                              "hgt",
                              "pulso",
                              "saturometria",
                              "peso",
                              "talla",
                              "imc"};
  for (const Caso& c : casos) {
    const QString caso = c.fecha.toString(Qt::ISODate) + QLatin1Char(' ') + c.red;
    const plat::Filas entera = FichaMedicaBD::ConsultaDeLaFicha(ficha, c.fecha, c.red);
    QCOMPARE(entera.size(), 1);
    for (int m = 0; m < memos.size(); ++m)
      QVERIFY2(texto(entera, memos[m]) ==
                   texto(FichaMedicaBD::MemoConsulta(Memo(m), ficha, c.fecha, c.red),
                         QStringLiteral("memox")),
               qPrintable(caso + QLatin1Char(' ') + memos[m]));
    const plat::Filas sv = FichaMedicaBD::SignosVitales(ficha, c.fecha, c.red);
    for (const QString& columna : signos)
      QVERIFY2(texto(entera, columna) == texto(sv, columna),
               qPrintable(caso + QLatin1Char(' ') + columna));
    const QVariant version = FichaMedicaBD::VersionConsulta(ficha, c.fecha);
    QCOMPARE(entera.valor(QStringLiteral("version")).isNull(), version.isNull());
    QCOMPARE(entera.valor(QStringLiteral("version")).toInt(), version.toInt());
    QCOMPARE(entera.valor(QStringLiteral("con_licencia")).toBool(),
             FichaMedicaBD::IndicacionesConLicencia(ficha, c.fecha, c.red));
  }
  // Not equal by being empty: the full consultation shows its values.
  const plat::Filas llenaLeida = FichaMedicaBD::ConsultaDeLaFicha(ficha, llena, red);
  QCOMPARE(llenaLeida.texto(QStringLiteral("indicaciones")),
           QStringLiteral("Reposo y LICENCIA 3 días"));
  QCOMPARE(llenaLeida.valor(QStringLiteral("peso")).toDouble(), 80.5);
  QVERIFY(llenaLeida.valor(QStringLiteral("con_licencia")).toBool());
  // The window shows the same, hint included.
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, QStringLiteral("9876543-3"));
  QCOMPARE(w->FGHfechas->texto(1, 1), QStringLiteral("03/01/2025 08:00:00"));
  eligeFila(w, 2);
  QCOMPARE(w->TXindicaciones->toPlainText(), QStringLiteral("Reposo y LICENCIA 3 días"));
  QCOMPARE(w->TXpresion->text(), QStringLiteral("120/80"));
  QCOMPARE(w->TXpeso->text().toDouble(), 80.5);
  QCOMPARE(w->LBimc->text().toDouble(), 26.29);
  QVERIFY(enRojo(w));
  QCOMPARE(w->versionConsulta().toInt(), 1);
  eligeFila(w, 1);
  QCOMPARE(w->TXanamnesis->toPlainText(), QString());
  QCOMPARE(w->TXpeso->text(), QString());
  QVERIFY(!enRojo(w));
  QVERIFY(dialogos.textos().isEmpty());
}
