#include "store/FRexploraImagenes.h"

#include <QHBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "store/FRdigitalizacionImagenes.h"

namespace tv {

FRexploraImagenes::FRexploraImagenes(QWidget* parent)
    : plat::Ventana(parent),
      Drive1(Explorador->Drive1),
      Dir1(Explorador->Dir1),
      File1(Explorador->File1) {
  setWindowTitle(QStringLiteral("Selección de imágenes"));
  File1->setSelectionMode(QAbstractItemView::MultiSelection);
  kit::marco(Frame1, QStringLiteral("Nómina de imágenes"));
  kit::enColumna(Frame1, {File1, LBimagenes});
  kit::marco(FrameNota, QStringLiteral("Nota común para las imágenes:"));
  kit::enFila(FrameNota, {TXnota});
  kit::boton(BOagregarImagen, QStringLiteral("&Agregar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* listas = new QHBoxLayout;
  listas->addWidget(Explorador, 1);
  listas->addWidget(Frame1, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(listas, 1);
  v->addWidget(FrameNota);
  v->addLayout(kit::filaDeBotones({BOagregarImagen, BOsalir}));
  resize(plat::twips(10000), plat::twips(7000));

  connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { BOagregarImagen_Click(); });
  connect(BOagregarImagen, &QPushButton::clicked, this, &FRexploraImagenes::BOagregarImagen_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRexploraImagenes::BOsalir_Click);
}

void FRexploraImagenes::Form_Load() {
  Explorador->setCarpeta(ExploradorJpg::CarpetaInicial());
  TXnota->clear();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRexploraImagenes::File1_Click() {
  LBimagenes->setText(QString::number(Explorador->elegidos().size()) +
                      QStringLiteral(" Imágen(es) seleccionadas"));
}

void FRexploraImagenes::BOagregarImagen_Click() {
  BOagregarImagen->setEnabled(false);
  Dir1->setEnabled(false);
  File1->setEnabled(false);
  auto* almacen = plat::Ventanas::existente<FRdigitalizacionImagenes>();
  for (const QString& ruta : Explorador->elegidosQueExisten()) {
    if (!almacen) break;
    almacen->TXnota->setText(TXnota->text());
    almacen->GrabaNuevaImagen(ruta);
  }
  if (almacen) almacen->BOrefreshImagenes_Click();
  Unload();
}

void FRexploraImagenes::BOsalir_Click() { Unload(); }

}  // namespace tv
