// The "Informes" menu as the demo doctor uses it after a real login: every entry opens its
// report, "Procesar" fills it from the demo data and "Excel" writes a workbook whose cells are
// the grid's.
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "reports/FRcuadroDeDiagnosticos.h"
#include "reports/FRinforme.h"
#include "reports/FRpacientesConLicenciaMedica.h"
#include "reports/FRpacientesXanamnesisFechaYprevision.h"
#include "shell/FRmenu.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Turns a zero-based column index into spreadsheet letters. There is no zero digit, so the index
// is made one-based and each step takes (i - 1) % 26: 0 gives A and 25 gives Z, while 26 becomes
// 27, which yields A, carries 1 and yields A again, giving AA.
QString columna(int i) {
  QString s;
  for (++i; i > 0; i = (i - 1) / 26) s.prepend(QChar('A' + (i - 1) % 26));
  return s;
}

// Every cell of the grid from its column 1 and row 0, against the sheet from A4.
QStringList diferencias(const plat::FlexGrid* g, const QJsonObject& libro) {
  QStringList d;
  const QJsonObject celdas = libro[QStringLiteral("celdas")].toObject();
  for (int f = 0; f < g->Rows(); ++f)
    for (int c = 1; c < g->Cols(); ++c) {
      // Grid column 0 has no counterpart in the sheet, so column 1 maps to A and row 0 to sheet
      // row 4: f = 0, c = 1 is A4.
      const QString ref = columna(c - 1) + QString::number(f + 4);
      const QJsonValue v = celdas[ref].toArray().at(0);
      const QString t = g->texto(f, c);
      // A numeric cell is compared by value, so 1.50 in the grid matches 1.5 in the sheet. A cell
      // absent from the workbook reads as undefined and matches only an empty grid text.
      const bool igual = v.isDouble()
                             ? t.toDouble() == v.toDouble()
                             : (v.isNull() || v.isUndefined() ? t.isEmpty() : v.toString() == t);
      if (!igual) d << QStringLiteral("%1: «%2» en la grilla").arg(ref, t);
    }
  return d;
}

}  // namespace

class TstMenuInformes : public QObject {
  Q_OBJECT
 private slots:
  void cadaEntradaProcesaYExporta();
};

// The checks run inside handlers registered per form name before any menu entry is triggered. They
// gather findings in problemas instead of asserting, so one bad report does not hide the others,
// and the verdict comes at the end.
void TstMenuInformes::cadaEntradaProcesaYExporta() {
  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  QList<QUrl> abiertas;
  // Records each opened URL in place of a desktop application; the last one leads to the workbook
  // just exported.
  plat::Escritorio::setManejador([&](const QUrl& u) {
    abiertas << u;
    return true;
  });
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  // The demo's reservations fall on today's hours, which a weekend lacks: one paid in 2024.
  base.sql(QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "nombre_paciente, codigo_prevision, codigo_estado, valor) "
      "SELECT c.codigo_centro, p.codigo_profesional, '2024-06-18', '10:00', "
      "'PEDRO SILVA MORALES', 0, 4, 25000 FROM centros_de_salud c, profesionales p "
      "WHERE c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA' "
      "AND p.email_profesional = 'medico@demo.cl'"));
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  // findText gives -1 for a missing centre, which leaves nothing selected; the comparison after
  // the click would then fail.
  m->COcentro->setCurrentIndex(m->COcentro->findText(QStringLiteral("CENTRO MÉDICO PROVIDENCIA")));
  m->BOcentro->click();
  QCOMPARE(tv::sesion().ingreso.centroNombre, QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  tv::sesion().parametros.gRutaTemporal = datos.path();

  ModalesGuionados modales;
  QHash<QString, QStringList> problemas;
  QStringList vistas;
  for (const QString& nombre : tv::Formularios::nombres()) {
    modales.al(nombre, [&, nombre](QDialog* d) {
      auto* w = qobject_cast<tv::FRinforme*>(d);
      // A form that is not a report is dismissed without entering vistas.
      if (!w) return int(QDialog::Rejected);
      vistas << nombre;
      QStringList& p = problemas[nombre];
      // The demo consultations are of 2024.
      w->TXfechaDesde->setDate(QDate(2024, 1, 1));
      w->TXfechaHasta->setDate(QDate::currentDate());
      if (auto* a = qobject_cast<tv::FRpacientesXanamnesisFechaYprevision*>(w))
        a->TXanamnesis->setText(QStringLiteral("dolor"));
      if (auto* l = qobject_cast<tv::FRpacientesConLicenciaMedica*>(w))
        l->OPanamnesis->setChecked(true);
      if (auto* c = qobject_cast<tv::FRcuadroDeDiagnosticos*>(w))
        c->CBaños->setCurrentIndex(c->CBaños->findText(QStringLiteral("2024")));
      // isVisibleTo asks about the button relative to its dialog, so the answer does not depend on
      // the dialog being on screen.
      if (w->BOprocesar->isVisibleTo(w)) w->BOprocesar_Click();
      plat::FlexGrid* g = w->grilla();
      // A single row counts as the heading alone, so a filled grid needs at least two.
      if (g->Rows() < 2) p << QStringLiteral("la grilla quedó sin filas");
      // A cross table always has its rows: its grand total tells that it counted.
      if (g->objectName() == QLatin1String("FGcuadro") && g->texto(g->Rows() - 1, 14).isEmpty())
        p << QStringLiteral("el cuadro no contó nada");
      // The list grows across all reports, so exactly one new entry proves this export.
      const int abiertasAntes = abiertas.size();
      w->BOexcel_Click();
      if (abiertas.size() != abiertasAntes + 1) {
        p << QStringLiteral("no se escribió la planilla");
      } else {
        const QJsonObject libro = LeeLibro(abiertas.last().toLocalFile());
        if (ValorCelda(libro, QStringLiteral("A1")) != w->windowTitle())
          p << QStringLiteral("A1 no es el título");
        p << diferencias(w->grilla(), libro);
      }
      return int(QDialog::Rejected);
    });
  }
  for (QAction* a : m->Informes->actions()) {
    if (a->isSeparator()) continue;
    a->trigger();
    // Runs pending deleteLater deletions now, since control does not return to an event loop
    // between entries.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Catches entries that open no report, which would otherwise leave no finding behind.
  QCOMPARE(vistas.size(), 9);
  QStringList todos;
  for (auto it = problemas.cbegin(); it != problemas.cend(); ++it)
    for (const QString& p : it.value()) todos << it.key() + QStringLiteral(": ") + p;
  QVERIFY2(todos.isEmpty(), qPrintable(todos.join(QLatin1Char('\n'))));
  // Any message box shown along the way also fails the test, with its text as the reason.
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('\n'))));
  // The handler holds a reference to the local abiertas, so it must not outlive this function.
  plat::Escritorio::setManejador(nullptr);
}

QTEST_MAIN(TstMenuInformes)
#include "tst_menuinformes.moc"
