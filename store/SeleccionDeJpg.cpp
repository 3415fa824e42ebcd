/*
 * Works on the controls of whichever chooser window passes them in SeleccionDeJpg; it owns none of
 * them and keeps no state.
 */
#include "store/SeleccionDeJpg.h"

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Controles.h"

namespace tv {

void ArmaNominaDeImagenes(const SeleccionDeJpg& s) {
  kit::marco(s.Frame1, QStringLiteral("Nómina de imágenes"));
  kit::enColumna(s.Frame1, {s.Explorador->File1, s.LBimagenes});
  kit::boton(s.BOagregarImagen, QStringLiteral("&Agregar"));
  kit::boton(s.BOsalir, QStringLiteral("Salir"));
}

void AbreSeleccion(const SeleccionDeJpg& s, QWidget* ventana) {
  s.Explorador->setCarpeta(ExploradorJpg::CarpetaInicial());
  ConReintento([ventana] { AplicaColores(ventana); }, Transaccion::Ninguna);
}

void MuestraCuentaDeElegidos(const SeleccionDeJpg& s, int cuenta) {
  s.LBimagenes->setText(QString::number(cuenta) + QStringLiteral(" Imágen(es) seleccionadas"));
}

// BOsalir stays enabled, so the window can still be closed. Nothing here turns the other three
// controls back on.
void BloqueaSeleccion(const SeleccionDeJpg& s) {
  s.BOagregarImagen->setEnabled(false);
  s.Explorador->Dir1->setEnabled(false);
  s.Explorador->File1->setEnabled(false);
}

}  // namespace tv
