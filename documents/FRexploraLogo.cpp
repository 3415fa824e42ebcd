/*
 * Lets the user pick image files from the workstation, preview them and hand them to the open
 * FRmiReceta sheet as its logo. Explorador owns the browsing: it supplies the drive, folder and
 * file lists, draws the preview and returns the chosen paths. A click refreshes the preview and
 * the count, while a double click or the add button passes the images on and closes the window.
 * Nothing is stored from here.
 */
#include "documents/FRexploraLogo.h"

#include <QHBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "documents/FRmiReceta.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"

namespace tv {

// Drive1, Dir1 and File1 are shortcuts to Explorador's own controls. Members are built in the
// order they are declared, so Explorador must stay declared before them.
FRexploraLogo::FRexploraLogo(QWidget* parent)
    : plat::Ventana(parent),
      Drive1(Explorador->Drive1),
      Dir1(Explorador->Dir1),
      File1(Explorador->File1) {
  setWindowTitle(QStringLiteral("Seleccionar Logo"));
  // Several files can be selected at once, which is why the label shows a count.
  File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  kit::marco(Frame1, QStringLiteral("Nómina de imágenes"));
  kit::enColumna(Frame1, {File1, LBimagenes});
  kit::marco(FrameFoto, QStringLiteral("Vista Previa"));
  ImagenPaciente->setAlignment(Qt::AlignCenter);
  plat::fijaTamano(ImagenPaciente, 3000, 3000);
  kit::enColumna(FrameFoto, {ImagenPaciente});
  kit::boton(BOagregarImagen, QStringLiteral("&Agregar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* fila = new QHBoxLayout;
  fila->addWidget(Explorador, 1);
  fila->addWidget(Frame1, 1);
  fila->addWidget(FrameFoto);
  auto* v = new QVBoxLayout(this);
  v->addLayout(fila, 1);
  v->addLayout(kit::filaDeBotones({BOagregarImagen, BOsalir}));
  resize(plat::twips(12000), plat::twips(6000));

  connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { BOagregarImagen_Click(); });
  connect(BOagregarImagen, &QPushButton::clicked, this, &FRexploraLogo::BOagregarImagen_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRexploraLogo::BOsalir_Click);
}

void FRexploraLogo::Form_Load() {
  Explorador->setCarpeta(ExploradorJpg::CarpetaInicial());
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRexploraLogo::File1_Click() {
  const int cuenta = Explorador->MuestraElegidos(ImagenPaciente);
  LBimagenes->setText(QString::number(cuenta) + QStringLiteral(" Imágen(es) seleccionadas"));
}

void FRexploraLogo::BOagregarImagen_Click() {
  BOagregarImagen->setEnabled(false);
  Dir1->setEnabled(false);
  File1->setEnabled(false);
  // The sheet is looked up, not created. With none open the pointer is null, no image is read and
  // the window just closes. With several files chosen, PoneLogo is called once for each, in list
  // order.
  auto* hoja = plat::Ventanas::existente<FRmiReceta>();
  // A file that is no picture leaves the sheet's logo as it was.
  for (const QString& ruta : Explorador->elegidosQueExisten())
    if (hoja) hoja->PoneLogo(ExploradorJpg::LeeImagen(ruta));
  Unload();
}

void FRexploraLogo::BOsalir_Click() { Unload(); }

}  // namespace tv
