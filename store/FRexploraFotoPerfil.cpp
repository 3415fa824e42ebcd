/*
 * Lets the user pick one JPEG and puts it into the picture of the open clinical record window;
 * nothing is written to the database or the file store here. The window supplies its widgets
 * through seleccion() to the shared selection helpers, which are called when it is built, when it
 * loads, when the chosen file changes and when the user accepts. Accepting passes the pixmap
 * straight to the record window and then closes this one.
 */
#include "store/FRexploraFotoPerfil.h"

#include <QHBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

// Drive1, Dir1 and File1 are aliases of the explorer's own lists, so Explorador must stay declared
// before them in the class: members are initialised in declaration order.
FRexploraFotoPerfil::FRexploraFotoPerfil(QWidget* parent)
    : plat::Ventana(parent),
      Drive1(Explorador->Drive1),
      Dir1(Explorador->Dir1),
      File1(Explorador->File1) {
  setWindowTitle(QStringLiteral("Selección de foto de perfil del paciente"));
  File1->setSelectionMode(QAbstractItemView::SingleSelection);
  kit::marco(FrameFoto, QStringLiteral("Vista Previa"));
  ImagenPaciente->setAlignment(Qt::AlignCenter);
  plat::fijaTamano(ImagenPaciente, 3000, 3000);
  kit::enColumna(FrameFoto, {ImagenPaciente});
  ArmaNominaDeImagenes(seleccion());
  auto* fila = new QHBoxLayout;
  fila->addWidget(FrameFoto);
  fila->addWidget(Explorador, 1);
  fila->addWidget(Frame1, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(fila, 1);
  v->addLayout(kit::filaDeBotones({BOagregarImagen, BOsalir}));
  resize(plat::twips(12000), plat::twips(6000));

  ConectaSeleccion(this);
}

SeleccionDeJpg FRexploraFotoPerfil::seleccion() const {
  return {Explorador, Frame1, LBimagenes, BOagregarImagen, BOsalir};
}

void FRexploraFotoPerfil::Form_Load() { AbreSeleccion(seleccion(), this); }

void FRexploraFotoPerfil::File1_Click() {
  MuestraCuentaDeElegidos(seleccion(), Explorador->MuestraElegidos(ImagenPaciente));
}

void FRexploraFotoPerfil::BOagregarImagen_Click() {
  BloqueaSeleccion(seleccion());
  // Null when the record window is not open; the loop then places nothing and this window still
  // closes.
  auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>();
  for (const QString& ruta : Explorador->elegidosQueExisten()) {
    const QPixmap foto = QPixmap::fromImage(ExploradorJpg::LeeImagen(ruta));
    // Only a picture that loaded is new: the record would otherwise store its old one again.
    if (!ficha || foto.isNull()) continue;
    ficha->ImagenActual->setPixmap(foto);
    // The name shown belonged to the previous picture, so it is emptied together with the swap.
    ficha->LBnombreImagen->setText(QString());
  }
  Unload();
}

void FRexploraFotoPerfil::BOsalir_Click() { Unload(); }

}  // namespace tv
