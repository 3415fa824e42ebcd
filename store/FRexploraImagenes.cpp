/*
 * Lets the user mark several JPEG files and has the open image store window save them one by one
 * with the same note. The files come from the shared explorer, and the saving itself is done by
 * FRdigitalizacionImagenes, which must be open for anything to be stored. After the last file that
 * window's list is refreshed once and this one closes.
 */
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
  ArmaNominaDeImagenes(seleccion());
  kit::marco(FrameNota, QStringLiteral("Nota común para las imágenes:"));
  kit::enFila(FrameNota, {TXnota});
  auto* listas = new QHBoxLayout;
  listas->addWidget(Explorador, 1);
  listas->addWidget(Frame1, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(listas, 1);
  v->addWidget(FrameNota);
  v->addLayout(kit::filaDeBotones({BOagregarImagen, BOsalir}));
  resize(plat::twips(10000), plat::twips(7000));

  ConectaSeleccion(this);
}

SeleccionDeJpg FRexploraImagenes::seleccion() const {
  return {Explorador, Frame1, LBimagenes, BOagregarImagen, BOsalir};
}

void FRexploraImagenes::Form_Load() {
  TXnota->clear();
  AbreSeleccion(seleccion(), this);
}

void FRexploraImagenes::File1_Click() {
  // This counts the files marked; accepting stores the ones elegidosQueExisten returns, which may
  // be fewer if a file has gone meanwhile.
  MuestraCuentaDeElegidos(seleccion(), int(Explorador->elegidos().size()));
}

void FRexploraImagenes::BOagregarImagen_Click() {
  BloqueaSeleccion(seleccion());
  auto* almacen = plat::Ventanas::existente<FRdigitalizacionImagenes>();
  for (const QString& ruta : Explorador->elegidosQueExisten()) {
    if (!almacen) break;
    // GrabaNuevaImagen receives only the path, so the note travels through the store window's own
    // TXnota and has to be set before the call.
    almacen->TXnota->setText(TXnota->text());
    almacen->GrabaNuevaImagen(ruta);
  }
  if (almacen) almacen->BOrefreshImagenes_Click();
  Unload();
}

void FRexploraImagenes::BOsalir_Click() { Unload(); }

}  // namespace tv
