// Printing on a workstation without a printer, the same on every road: the printed GES form,
// the printable sheet and a stored PDF (tests/store) each write a PDF and hand it to the
// desktop's viewer; where nothing can open it, the user is told where the file is. The file
// is read back either way.
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FRimprimirGES.h"
#include "documents/FRmiReceta.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using namespace documentos_prueba;

namespace {

// The desktop as the case says: it opens the files handed to it, or has nothing to open them.
struct Escritorio {
  explicit Escritorio(bool abre) {
    // The handler captures this object, so it must live for as long as anything may print. It
    // opens nothing itself: it records the local path and returns the case's answer, and a false
    // makes the program believe that no viewer took the file.
    plat::Escritorio::setManejador([this, abre](const QUrl& u) {
      entregados << u.toLocalFile();
      return abre;
    });
  }
  // Without this reset, a later print would call a handler pointing at a destroyed object.
  ~Escritorio() { plat::Escritorio::setManejador(nullptr); }
  QStringList entregados;
};

// The whole message is compared, so any change of wording in the program must be repeated here.
// The caller passes the path already in native separators.
QString avisoSinVisor(const QString& ruta) {
  return QStringLiteral(
             "No hay impresora instalada: el documento impreso quedó en %1, pero no se pudo "
             "abrir: este equipo no tiene un programa que muestre archivos PDF. Cópielo a un "
             "equipo con impresora o con un visor de PDF para imprimirlo.")
      .arg(ruta);
}

}  // namespace

class TstImpresionSinImpresora : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }
  void cadaImpresionEntregaElPdf_data();
  void cadaImpresionEntregaElPdf();
};

void TstImpresionSinImpresora::cadaImpresionEntregaElPdf_data() {
  QTest::addColumn<QString>("ventana");
  QTest::addColumn<bool>("hayVisor");
  // Two windows by two desktops give four rows, such as "FRmiReceta sin visor". The window's name
  // also picks the branch the test takes.
  for (const char* v : {"FRimprimirGES", "FRmiReceta"}) {
    QTest::addRow("%s con visor", v) << QString::fromLatin1(v) << true;
    QTest::addRow("%s sin visor", v) << QString::fromLatin1(v) << false;
  }
}

void TstImpresionSinImpresora::cadaImpresionEntregaElPdf() {
  QFETCH(QString, ventana);
  QFETCH(bool, hayVisor);
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  agenda_prueba::entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QTemporaryDir temporal;
  tv::Sesion& s = tv::sesion();
  // Set before either window prints, since the GES branch expects its PDF under this folder. The
  // folder goes away with the test's scope, so the PDF has to be read before then.
  s.parametros.gRutaTemporal = temporal.path();
  fichaDemo();
  DialogosGuionados dialogos;
  Escritorio escritorio(hayVisor);

  QString pdf, seLee;
  if (ventana == QLatin1String("FRimprimirGES")) {
    auto* w = abre<tv::FRimprimirGES>();
    w->resize(900, 1000);
    w->show();
    w->BOimprimir_Click();
    pdf = w->ultimoPdf();
    QVERIFY(pdf.startsWith(temporal.path()));
    // Runs of spaces and line breaks become single spaces, so the comparison does not depend on
    // how the source text is broken into lines.
    seLee = tv::FRimprimirGES::TextoConstancia().simplified();
  } else {
    // No record hands over a document here, so the test fills the session itself, before the sheet
    // is opened.
    s.parametros.gRsParametrosSistema =
        plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
    s.catalogos.gRsUsuario = plat::BaseDeDatos::consulta(
        QStringLiteral("SELECT * FROM vusuarios WHERE login = ? AND rda_nombre = 'Red Demo'"),
        {s.ingreso.gLogin});
    s.documento.gFormularioOrigenReceta = QStringLiteral("FRfichaMedica2024");
    s.documento.gTextoAImprimir = QStringLiteral("PARACETAMOL 500 MG");
    s.documento.gTipoDocumento = QStringLiteral("Receta");
    s.documento.fecha = QDate(2024, 10, 2);
    auto* h = abre<tv::FRmiReceta>();
    h->show();
    ModalesGuionados modales;
    const QString elegido = temporal.filePath(QStringLiteral("receta.pdf"));
    // Registered before the click, because the file dialog is answered while printing runs.
    modales.al(QStringLiteral("DialogoArchivoPdf"), [elegido](QDialog* d) {
      static_cast<QFileDialog*>(d)->selectFile(elegido);
      return int(QDialog::Accepted);
    });
    h->BOimprimir_Click();
    pdf = h->ultimoPdf();
    QCOMPARE(pdf, elegido);
    seLee = QStringLiteral("PARACETAMOL 500 MG");
  }
  // Exactly one delivery is expected, also when the desktop refuses the file.
  QCOMPARE(escritorio.entregados, QStringList{pdf});
  if (hayVisor)
    QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  else
    QCOMPARE(dialogos.textos(), QStringList{avisoSinVisor(QDir::toNativeSeparators(pdf))});
  // Read in both cases: a refused opening must still leave a complete PDF at the path told to the
  // user.
  const QString papel = textoDelPdf(pdf);
  QVERIFY2(papel.contains(seLee), qPrintable(papel.left(600)));
}

QTEST_MAIN(TstImpresionSinImpresora)
#include "tst_impresionsinimpresora.moc"
