// A doctor's prescription from beginning to end, as the demo doctor's own login role through
// the program's windows: a consultation created and saved in the record, a set started today,
// two medicines chosen with their posology and deadline, the prescription printed on the
// professional's sheet to a PDF read back, the consultation saved again without storing the
// items twice, and each listed medicine reprinting the prescription as it was printed, with
// the date it was stored under.
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FReditarHistorial.h"
#include "documents/FRmiReceta.h"
#include "documents/PanelDocumentos.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "shell/FRmenu.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;

namespace {

const QString kParacetamol = QStringLiteral("PARACETAMOL 500 MG COMPRIMIDO");
const QString kAmoxicilina = QStringLiteral("AMOXICILINA 500 MG CÁPSULA");
const QString kRut = QStringLiteral(" 9876543-3");

// The sheet's date written out in Spanish, e.g. "lunes, marzo 25 2024".
QString fechaDeLaHoja(const QDate& d) {
  static const char* const dias[] = {"lunes",   "martes", "miércoles", "jueves",
                                     "viernes", "sábado", "domingo"};
  static const char* const meses[] = {"enero",      "febrero", "marzo",     "abril",
                                      "mayo",       "junio",   "julio",     "agosto",
                                      "septiembre", "octubre", "noviembre", "diciembre"};
  return QStringLiteral("%1, %2 %3 %4")
      .arg(QString::fromUtf8(dias[d.dayOfWeek() - 1]), QString::fromUtf8(meses[d.month() - 1]))
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(d.year());
}

void verificaPapel(const QString& papel, const QStringList& debe, const QStringList& noDebe) {
  for (const QString& se : debe)
    QVERIFY2(papel.contains(se), qPrintable(se + QStringLiteral(" no está en: ") + papel));
  for (const QString& no : noDebe)
    QVERIFY2(!papel.contains(no), qPrintable(no + QStringLiteral(" está en: ") + papel));
}

void elige(QComboBox* c, const QString& texto) {
  const int i = c->findText(texto);
  QVERIFY2(i >= 0, qPrintable(texto));
  c->setCurrentIndex(i);
}

// "fecha|nombre|aclaracion" of the stored prescription items, oldest first.
QStringList recetasGuardadas() {
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(
           QStringLiteral("SELECT to_char(set_fecha_consulta, 'YYYY-MM-DD') || '|' || set_nombre "
                          "|| '|' || set_aclaracion FROM set_paciente WHERE set_tipo = 'Receta' "
                          "AND set_ficha_paciente = ? ORDER BY set_id"),
           {numeroFichaDemo()}))
    r << f.value(0).toString();
  return r;
}

}  // namespace

class TstRecetaCompleta : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() {
    plat::Escritorio::setManejador(nullptr);
    reiniciaPrograma();
  }
  void recetaDesdeLaFichaHastaLaReimpresion();
};

void TstRecetaCompleta::recetaDesdeLaFichaHastaLaReimpresion() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.escribeAjustesDelPrograma();
  ejecutaPrueba(QStringLiteral("DELETE FROM set_paciente"));
  // The doctor's letterhead data and his own medicines (the demo gives him none).
  base.sql(QStringLiteral(
      "UPDATE profesionales SET rcm = '4455-6', domicilio_profesional = 'Los Leones 120, "
      "Providencia', fono_profesional = '222334455', celular_profesional = '+56 9 8765 4321' "
      "WHERE email_profesional = 'medico@demo.cl'"));
  base.sql(QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) VALUES "
                          "('medico@demo.cl', ?), ('medico@demo.cl', ?)"),
           {kParacetamol, kAmoxicilina});
  QStringList abiertos;
  plat::Escritorio::setManejador([&](const QUrl& u) {
    abiertos << u.toLocalFile();
    return true;
  });
  QTemporaryDir temporal;
  QVERIFY(temporal.isValid());

  // "Entrar" as the demo doctor, then his record on the demo patient.
  DialogosGuionados dialogos;
  auto* m = prueba::entraPorElMenu(QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                                   QStringLiteral("Medico.2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  tv::sesion().parametros.gRutaTemporal = temporal.path();
  auto* ficha = plat::Ventanas::de<tv::FRfichaMedica2024>();
  ficha->TXrut->setText(QStringLiteral("9876543-3"));
  ficha->BOaceptar_Click();
  QCOMPARE(ficha->TXnombre->text().trimmed().toUpper(), QStringLiteral("PEDRO SILVA MORALES"));

  // Today's consultation, created and saved.
  ModalesGuionados modales;  // today's reservations offered by "Crear", closed at once
  ficha->BOnuevo->click();
  ficha->TXmotivoConsulta->setPlainText(QStringLiteral("Faringitis"));
  ficha->TXanamnesis->setPlainText(QStringLiteral("Odinofagia y fiebre de dos días"));
  ficha->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("La grabación fue un éxito!")});
  const QDate hoy = QDate::currentDate();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE ficha_paciente = "
                                 "? AND fecha_consulta::date = ? AND motivo = "
                                 "'Faringitis'"),
                  {numeroFichaDemo(), hoy}),
           1);

  // A set of today, two medicines from the prescription's lists.
  ficha->BOnuevoSEThoy->click();
  tv::PanelDocumentos* p = ficha->documentos();
  QVERIFY(p->SETenCurso());
  QCOMPARE(ficha->LBfechaSET->text(), hoy.toString(QStringLiteral("dd-MM-yyyy")));
  elige(p->CBmedSET[0], kParacetamol);
  elige(p->CBposologiaSET[0], QStringLiteral("1 comprimido cada 8 horas"));
  elige(p->CBplazoSET[0], QStringLiteral("por 5 días"));
  elige(p->CBmedSET[1], kAmoxicilina);
  elige(p->CBposologiaSET[1], QStringLiteral("1 cápsula cada 8 horas"));
  elige(p->CBplazoSET[1], QStringLiteral("por 7 días"));

  // Printed: the sheet opens in print mode and, without a printer, asks where to write the PDF.
  QString pdf;         // where the next print is written
  QString impreso;     // what the sheet last printed
  QStringList vistas;  // how each sheet opened
  modales.al(QStringLiteral("FRmiReceta"), [&](QDialog* d) {
    auto* h = static_cast<tv::FRmiReceta*>(d);
    h->show();
    vistas << QStringLiteral("%1|%2").arg(h->modoImpresion()).arg(h->LBfecha->text());
    h->BOimprimir->click();
    impreso = h->ultimoPdf();
    h->BOsalir->click();
    return int(QDialog::Accepted);
  });
  modales.al(QStringLiteral("DialogoArchivoPdf"), [&](QDialog* d) {
    static_cast<QFileDialog*>(d)->selectFile(pdf);
    return int(QDialog::Accepted);
  });
  pdf = temporal.filePath(QStringLiteral("receta.pdf"));
  dialogos.limpia();
  ficha->BOimprimirSET[3]->click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(vistas, QStringList{QStringLiteral("1|") + fechaDeLaHoja(hoy)});
  QCOMPARE(impreso, pdf);
  verificaPapel(
      textoDelPdf(pdf, true),
      {QStringLiteral("Dr. JUAN PÉREZ SOTO"), QStringLiteral("MEDICINA GENERAL"),
       QStringLiteral("RUT: 12345678-5 | RCM: 4455-6"),
       QStringLiteral("Los Leones 120, Providencia"),
       QStringLiteral("T: 222334455 | M: +56 9 8765 4321 | medico@demo.cl"),
       QStringLiteral("PEDRO SILVA MORALES"), QStringLiteral("RUT: 9.876.543-3"), kParacetamol,
       QStringLiteral("1 COMPRIMIDO CADA 8 HORAS, POR 5 DÍAS."), kAmoxicilina,
       QStringLiteral("1 CÁPSULA CADA 8 HORAS, POR 7 DÍAS."), fechaDeLaHoja(hoy)},
      {QStringLiteral("Imprimir"), QStringLiteral("Salir")});
  QCOMPARE(recetasGuardadas(),
           (QStringList{hoy.toString(Qt::ISODate) + QStringLiteral("|") + kParacetamol +
                            QStringLiteral("|1 comprimido cada 8 horas / por 5 días"),
                        hoy.toString(Qt::ISODate) + QStringLiteral("|") + kAmoxicilina +
                            QStringLiteral("|1 cápsula cada 8 horas / por 7 días")}));
  QCOMPARE(acciones(QStringLiteral("GRABA Receta")),
           (QStringList{QStringLiteral("GRABA Receta ") + kParacetamol + kRut,
                        QStringLiteral("GRABA Receta ") + kAmoxicilina + kRut}));
  QCOMPARE(acciones(QStringLiteral("IMPRIME ORDEN")),
           QStringList{QStringLiteral("IMPRIME ORDEN 9876543-3")});

  // The issue refreshed the history: the prescription is listed, newest first.
  plat::FlexGrid* g = ficha->FGhistorialSET;
  QCOMPARE(g->Rows(), 3);
  const QString hoyTexto = hoy.toString(QStringLiteral("dd-MM-yyyy"));
  QCOMPARE((QStringList{g->texto(1, 1), g->texto(1, 2), g->texto(1, 3)}),
           (QStringList{hoyTexto, QStringLiteral("Receta"), kAmoxicilina}));
  QCOMPARE((QStringList{g->texto(2, 1), g->texto(2, 2), g->texto(2, 3)}),
           (QStringList{hoyTexto, QStringLiteral("Receta"), kParacetamol}));

  // The consultation saved again with its set: the items are kept once each.
  dialogos.limpia();
  ficha->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("La grabación fue un éxito!")});
  QCOMPARE(recetasGuardadas().size(), 2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(DISTINCT set_nombre) FROM set_paciente WHERE "
                                 "set_tipo = 'Receta'")),
           2);

  // The stored documents moved to another day, then each reprinted from the history's viewer:
  // the copy carries the stored date, not today's.
  ejecutaPrueba(
      QStringLiteral("UPDATE set_paciente SET set_fecha_consulta = '2024-03-25 "
                     "10:30:00' WHERE set_tipo = 'Receta'"));
  ficha->BOhistorial->click();
  QCOMPARE(g->Rows(), 3);
  QCOMPARE(g->texto(1, 1), QStringLiteral("25-03-2024"));
  QStringList mostrados;
  QStringList papeles;
  modales.al(QStringLiteral("FReditarHistorial"), [&](QDialog* d) {
    auto* v = static_cast<tv::FReditarHistorial*>(d);
    for (int i = 0; i < 2; ++i) {
      if (i == 1) v->BOsiguiente->click();
      mostrados << v->LBfechaConsulta->text() + QStringLiteral("|") + v->LBnombre->text();
      pdf = temporal.filePath(QStringLiteral("copia%1.pdf").arg(i));
      impreso.clear();
      v->BOimprimeCopia->click();
      papeles << (impreso == pdf ? textoDelPdf(pdf, true) : QString());
    }
    v->BOaceptar->click();
    return int(QDialog::Accepted);
  });
  vistas.clear();
  dialogos.limpia();
  g->setRow(1);
  emit g->cellDoubleClicked(1, 3);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(mostrados, (QStringList{QStringLiteral("25-03-2024|") + kAmoxicilina,
                                   QStringLiteral("25-03-2024|") + kParacetamol}));
  const QString marzo = QStringLiteral("lunes, marzo 25 2024");
  QCOMPARE(vistas, (QStringList{QStringLiteral("1|") + marzo, QStringLiteral("1|") + marzo}));
  QCOMPARE(papeles.size(), 2);
  // Both lines belong to one issue: either reprints the whole prescription, worded as printed.
  for (const QString& papel : papeles)
    verificaPapel(papel,
                  {kParacetamol, QStringLiteral("1 COMPRIMIDO CADA 8 HORAS, POR 5 DÍAS."),
                   kAmoxicilina, QStringLiteral("1 CÁPSULA CADA 8 HORAS, POR 7 DÍAS."), marzo,
                   QStringLiteral("PEDRO SILVA MORALES"), QStringLiteral("Dr. JUAN PÉREZ SOTO"),
                   QStringLiteral("RUT: 9.876.543-3")},
                  {QStringLiteral(" / POR"), fechaDeLaHoja(hoy)});
  QCOMPARE(papeles[0], papeles[1]);

  // Still two items, each once; every print of the record logged for its patient.
  QCOMPARE(recetasGuardadas(),
           (QStringList{QStringLiteral("2024-03-25|") + kParacetamol +
                            QStringLiteral("|1 comprimido cada 8 horas / por 5 días"),
                        QStringLiteral("2024-03-25|") + kAmoxicilina +
                            QStringLiteral("|1 cápsula cada 8 horas / por 7 días")}));
  const QString imprime = QStringLiteral("IMPRIME ORDEN 9876543-3");
  QCOMPARE(acciones(QStringLiteral("IMPRIME ORDEN")), (QStringList{imprime, imprime, imprime}));
  // The issue logs both lines; the save, storing nothing of it again, logs none.
  const QString graP = QStringLiteral("GRABA Receta ") + kParacetamol + kRut;
  const QString graA = QStringLiteral("GRABA Receta ") + kAmoxicilina + kRut;
  QCOMPARE(acciones(QStringLiteral("GRABA Receta")), (QStringList{graP, graA}));
  // Each PDF written is shown to the user.
  QCOMPARE(abiertos, (QStringList{temporal.filePath(QStringLiteral("receta.pdf")),
                                  temporal.filePath(QStringLiteral("copia0.pdf")),
                                  temporal.filePath(QStringLiteral("copia1.pdf"))}));
}

QTEST_MAIN(TstRecetaCompleta)
#include "tst_recetacompleta.moc"
