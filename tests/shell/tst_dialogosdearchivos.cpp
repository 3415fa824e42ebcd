// The program's file dialogs as a user reads them with the program's Spanish installed: the
// same words in each ("archivo", never "fichero"), the list's titles and types in Spanish, no
// text of the toolkit left in English.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "comunes/ImprimeVentana.h"
#include "platform/dialogs/ListaDeArchivos.h"
#include "platform/windows/Idioma.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/FRexplorador.h"
#include "store/FRdigitalizacionPDFs.h"

namespace {

// Words of the toolkit's English that a Spanish dialog never shows on its own.
const QStringList kIngles = {QStringLiteral("Folder"),
                             QStringLiteral("File"),
                             QStringLiteral("Name"),
                             QStringLiteral("Size"),
                             QStringLiteral("Type"),
                             QStringLiteral("Date Modified"),
                             QStringLiteral("Look in"),
                             QStringLiteral("Cancel"),
                             QStringLiteral("Open"),
                             QStringLiteral("Save"),
                             QStringLiteral("Choose"),
                             QStringLiteral("Back"),
                             QStringLiteral("Forward"),
                             QStringLiteral("Parent Directory"),
                             QStringLiteral("Detail View"),
                             QStringLiteral("List View"),
                             QStringLiteral("Create New Folder"),
                             QStringLiteral("Kind"),
                             QStringLiteral("Directories"),
                             QStringLiteral("Directory:"),
                             QStringLiteral("Files of type:")};

struct Lectura {
  QString nombreDeArchivo;  // the caption of the name box
  QString tipoDeCarpeta;    // what the list says of a folder
  QStringList textos;       // every text the dialog shows or tells on hovering
};

QString sinAtajo(QString t) { return t.remove(QLatin1Char('&')); }

// What the dialog shows in its detailed list of a folder holding a folder and a file (the
// folder alone, for a dialog of folders).
Lectura lee(QFileDialog* d, const QString& carpeta) {
  Lectura l;
  d->setViewMode(QFileDialog::Detail);
  d->setDirectory(carpeta);
  if (!d->isVisible()) d->show();
  auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!lista) return l;
  QAbstractItemModel* m = lista->model();
  // The list is read off the dialog's thread.
  if (!QTest::qWaitFor([&] { return m->rowCount(lista->rootIndex()) > 0; }, 5000)) return l;
  for (int c = 0; c < m->columnCount(lista->rootIndex()); ++c)
    if (!lista->header()->isSectionHidden(c))
      l.textos << m->headerData(c, Qt::Horizontal).toString();
  for (int r = 0; r < m->rowCount(lista->rootIndex()); ++r) {
    const QModelIndex nombre = m->index(r, 0, lista->rootIndex());
    const QString tipo = m->index(r, 2, lista->rootIndex()).data().toString();
    l.textos << tipo;
    if (nombre.data().toString() == QLatin1String("carpeta")) l.tipoDeCarpeta = tipo;
  }
  for (QLabel* e : d->findChildren<QLabel*>()) {
    if (!e->isVisibleTo(d)) continue;
    l.textos << sinAtajo(e->text());
    if (e->objectName() == QLatin1String("fileNameLabel")) l.nombreDeArchivo = sinAtajo(e->text());
  }
  for (QComboBox* c : d->findChildren<QComboBox*>())
    if (c->isVisibleTo(d))
      for (int i = 0; i < c->count(); ++i) l.textos << c->itemText(i);
  for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(d)) l.textos << sinAtajo(b->text()) << b->toolTip();
  l.textos << d->windowTitle();
  l.textos.removeAll(QString());
  return l;
}

}  // namespace

class TstDialogosDeArchivos : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cadaDialogoHablaUnEspanol_data();
  void cadaDialogoHablaUnEspanol();
  void cleanup();

 private:
  QTemporaryDir dir_;
};

void TstDialogosDeArchivos::initTestCase() {
  QVERIFY(plat::InstalaIdiomaEspanol());
  QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("carpeta")));
  QFile f(dir_.filePath(QStringLiteral("hoja.pdf")));
  QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0);
}

void TstDialogosDeArchivos::cleanup() { plat::Ventanas::setHookModal(nullptr); }

void TstDialogosDeArchivos::cadaDialogoHablaUnEspanol_data() {
  QTest::addColumn<QString>("dialogo");
  QTest::addColumn<QString>("nombre");  // the caption of the name box
  const QString archivo = QStringLiteral("Nombre del archivo:");
  QTest::newRow("guardar hoja PDF") << QStringLiteral("guardar hoja PDF") << archivo;
  QTest::newRow("agregar PDF al almacén") << QStringLiteral("agregar PDF al almacén") << archivo;
  QTest::newRow("explorador de carpetas")
      << QStringLiteral("explorador de carpetas") << QStringLiteral("Carpeta:");
}

void TstDialogosDeArchivos::cadaDialogoHablaUnEspanol() {
  QFETCH(QString, dialogo);
  QFETCH(QString, nombre);
  Lectura l;
  bool visto = false;
  // A dialog shown modally is read, then cancelled.
  plat::Ventanas::setHookModal([&](QDialog* d) {
    if (auto* archivos = qobject_cast<QFileDialog*>(d)) {
      l = lee(archivos, dir_.path());
      visto = true;
    }
    d->hide();
    return int(QDialog::Rejected);
  });
  if (dialogo == QLatin1String("guardar hoja PDF")) {
    QVERIFY(tv::EligeArchivoPdf(nullptr, QStringLiteral("hoja.pdf")).isEmpty());
  } else if (dialogo == QStringLiteral("agregar PDF al almacén")) {
    tv::FRdigitalizacionPDFs ventana;
    QVERIFY(ventana.CommonDialog1(dir_.path()).isEmpty());
  } else {
    tv::FRexplorador ventana;
    ventana.show();
    l = lee(ventana.Dir1, dir_.path());
    visto = true;
  }
  QVERIFY(visto);
  QCOMPARE(l.nombreDeArchivo, nombre);
  QCOMPARE(l.tipoDeCarpeta, QStringLiteral("Carpeta"));
  QStringList malos;
  for (const QString& t : std::as_const(l.textos))
    if (t.contains(QLatin1String("fichero"), Qt::CaseInsensitive) || kIngles.contains(t))
      malos << t;
  QVERIFY2(malos.isEmpty(), qPrintable(malos.join(QLatin1String(" | "))));
}

QTEST_MAIN(TstDialogosDeArchivos)
#include "tst_dialogosdearchivos.moc"
