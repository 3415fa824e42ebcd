/*
 * Lets the user pick a folder by volume and by folder list, and hands it to the user parameters
 * window. LBobjetivo drives it: its text must be one of the two purposes before the window is
 * activated, and it selects both the saved path to start from and the box that receives the
 * result. Accepting only fills that box; nothing is written to the database here.
 */
#include "shell/accounts/FRexplorador.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/ListaDeArchivos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/FRparametrosUsuario.h"

namespace tv {
namespace {

// These texts are compared exactly with LBobjetivo, so the opener must write them letter for
// letter, accent included.
const QString kImagenes = QStringLiteral("IMÁGENES");
const QString kPDFs = QStringLiteral("ARCHIVOS PDF");

}  // namespace

FRexplorador::FRexplorador(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Explorador"));
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && Drive1->findData(v.rootPath()) < 0)
      Drive1->addItem(v.rootPath(), v.rootPath());
  // The folder list is the toolkit's own folder chooser, laid inside this window.
  Dir1->setParent(this);
  // A dialog is a top-level window by default; the plain widget flag lets the layout hold it as a
  // child.
  Dir1->setWindowFlags(Qt::Widget);
  Dir1->setOption(QFileDialog::ShowDirsOnly, true);
  Dir1->setFileMode(QFileDialog::Directory);
  plat::PreparaDialogoDeArchivos(Dir1);
  // BOaceptar and BOsalir replace the chooser's own buttons. The search can return null, hence the
  // test.
  if (auto* propios = Dir1->findChild<QDialogButtonBox*>()) propios->hide();
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* botones = kit::filaDeBotones({BOaceptar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(LBobjetivo);
  v->addWidget(Drive1);
  v->addWidget(Dir1, 1);
  v->addLayout(botones);
  resize(plat::twips(7200), plat::twips(6000));

  // activated fires only on a user's choice. With currentIndexChanged, the setCurrentIndex in
  // MuestraUnidadDe would call Drive1_Change and throw the list from the saved folder back to the
  // volume's root.
  connect(Drive1, &QComboBox::activated, this, &FRexplorador::Drive1_Change);
  // Enter or a double click that chooses inside the list counts as "Aceptar".
  connect(Dir1, &QFileDialog::accepted, this, &FRexplorador::BOaceptar_Click);
  connect(Dir1, &QFileDialog::rejected, this, &FRexplorador::BOsalir_Click);
  connect(BOaceptar, &QPushButton::clicked, this, &FRexplorador::BOaceptar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRexplorador::BOsalir_Click);
}

void FRexplorador::Form_Activate() {
  const QString objetivo = LBobjetivo->text();
  QString columna;
  if (objetivo == kImagenes)
    columna = QStringLiteral("parusu_ruta_imagenes");
  else if (objetivo == kPDFs)
    columna = QStringLiteral("parusu_ruta_pdfs");
  else {
    // With no known purpose there is no box to return a folder to, so the window closes.
    Unload();
    return;
  }
  const plat::Filas& p = sesion().parametros.gRsParametrosUsuario;
  QString inicio = p.vacia() ? QString() : p.texto(columna);
  // A folder never saved, or one that is gone, starts at home.
  if (inicio.isEmpty() || !QFileInfo(inicio).isDir()) inicio = QDir::homePath();
  Dir1->setDirectory(inicio);
  MuestraUnidadDe(inicio);
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRexplorador::MuestraUnidadDe(const QString& carpeta) {
  // Takes the root of the volume that holds the folder: /datos/fotos on a volume mounted at /datos
  // gives /datos.
  const QString raiz = QStorageInfo(carpeta).rootPath();
  if (raiz.isEmpty()) return;
  int i = Drive1->findData(raiz);
  // A volume not found when the window was built, such as one mounted since, is added so that it
  // can be selected.
  if (i < 0) {
    Drive1->addItem(raiz, raiz);
    i = Drive1->count() - 1;
  }
  Drive1->setCurrentIndex(i);
}

// A volume that cannot be read now leaves the list where it was.
void FRexplorador::Drive1_Change() {
  const QString raiz = Drive1->currentData().toString();
  const QStorageInfo volumen(raiz);
  if (raiz.isEmpty() || !volumen.isValid() || !volumen.isReady() || !QDir(raiz).isReadable())
    return;
  Dir1->setDirectory(raiz);
}

QString FRexplorador::CarpetaElegida() const {
  // A selected entry wins if it is an existing folder; otherwise the folder being shown is the
  // choice. Native separators turn C:/Datos into C:\Datos on Windows.
  const QStringList elegidas = Dir1->selectedFiles();
  if (!elegidas.isEmpty() && QFileInfo(elegidas.first()).isDir())
    return QDir::toNativeSeparators(elegidas.first());
  return QDir::toNativeSeparators(Dir1->directory().absolutePath());
}

void FRexplorador::BOaceptar_Click() {
  const QString objetivo = LBobjetivo->text();
  if (objetivo == kImagenes || objetivo == kPDFs) {
    auto* opener = plat::Ventanas::de<FRparametrosUsuario>();
    (objetivo == kImagenes ? opener->TXrutaImagenes : opener->TXrutaPDFs)
        ->setText(CarpetaElegida());
  }
  Unload();
}

void FRexplorador::BOsalir_Click() { Unload(); }

}  // namespace tv
