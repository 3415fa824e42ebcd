#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "comunes/ExploradorJpg.h"

namespace tv {

// What the two JPEG choosers (images for the store, the record's profile photo) share: the
// list of files with its count, the two buttons and the way they answer.
struct SeleccionDeJpg {
  ExploradorJpg* Explorador;
  QGroupBox* Frame1;
  QLabel* LBimagenes;
  QPushButton *BOagregarImagen, *BOsalir;
};

// Titles the list frame and the buttons and lays the file list and its count in the frame.
void ArmaNominaDeImagenes(const SeleccionDeJpg& s);
// The workstation's starting folder and the user's colours.
void AbreSeleccion(const SeleccionDeJpg& s, QWidget* ventana);
// The count under the list.
void MuestraCuentaDeElegidos(const SeleccionDeJpg& s, int cuenta);
// While the chosen files are taken, nothing else can be chosen.
void BloqueaSeleccion(const SeleccionDeJpg& s);

// A click on a file shows the choice, a double click or "Agregar" takes it, "Salir" closes.
template <class Ventana>
void ConectaSeleccion(Ventana* v) {
  QObject::connect(v->File1, &QListWidget::itemClicked, v, [v] { v->File1_Click(); });
  QObject::connect(v->File1, &QListWidget::itemDoubleClicked, v,
                   [v] { v->BOagregarImagen_Click(); });
  QObject::connect(v->BOagregarImagen, &QPushButton::clicked, v, &Ventana::BOagregarImagen_Click);
  QObject::connect(v->BOsalir, &QPushButton::clicked, v, &Ventana::BOsalir_Click);
}

}  // namespace tv
